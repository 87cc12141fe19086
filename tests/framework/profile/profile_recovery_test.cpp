// Player data that survives a lost or damaged registry, a damaged profile, a killed save
// and files that are not what their names promise.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/profile/profile_folders.h"
#include "game_fixture.h"
#include "profile_fixture.h"
#include "support/log_capture.h"

namespace
{

using namespace profile_test;
namespace fs = std::filesystem;

class ProfileRecoveryTest : public GameTest
{
  protected:
    // Three players with progress on disk, as a game that ran before leaves them: plr000
    // (the current one, unnamed), plr001 Anna and plr002 Bo.
    std::map<std::string, std::vector<uint8_t>> MakeThreePlayers()
    {
        LogOnFromInfoDat();
        game->GetPlayer()->levels[0].grade = LEVEL_GOLD;
        for (const char* name : {"Anna", "Bo"}) {
            game->SwitchPlayer(game->AddPlayer(name));
            game->GetPlayer()->levels[0].grade = LEVEL_SILVER;
            game->GetPlayer()->levels[1].grade = LEVEL_READY;
        }
        game->SwitchPlayer("plr000");
        game->SaveSettings();
        std::map<std::string, std::vector<uint8_t>> files;
        for (const char* p : {"plr000", "plr001", "plr002"})
            files[p] = FileBytesOf("/profile/" + std::string(p) + "/middle.dat");
        return files;
    }
    void Overwrite(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

struct RegistryDamage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage; // null: the file is removed
};

TEST_F(ProfileRecoveryTest, ALostOrDamagedRegistryListsEveryPlayerAgainAndOverwritesNone)
{
    const RegistryDamage cases[] = {
        {"removed", nullptr},
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"next number zero", [](std::vector<uint8_t>& b) { PutInt(b, 0, 0); }},
        {"next number negative", [](std::vector<uint8_t>& b) { PutInt(b, 0, 0x80000000u); }},
        {"count zero", [](std::vector<uint8_t>& b) { PutInt(b, 4, 0); }},
        {"count huge", [](std::vector<uint8_t>& b) { PutInt(b, 4, 0x7FFFFFFFu); }},
        {"cut after the number", [](std::vector<uint8_t>& b) { b.resize(4); }},
        {"cut in the first entry", [](std::vector<uint8_t>& b) { b.resize(11); }},
        {"cut in the last entry", [](std::vector<uint8_t>& b) { b.resize(b.size() - 12); }},
        {"first string too long", [](std::vector<uint8_t>& b) { b[8] = 0xFF, b[9] = 0x7F; }},
    };
    for (const RegistryDamage& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Profile());
        fs::create_directories(Profile());
        StartGame();
        const auto before = MakeThreePlayers();
        const std::string info = Profile() + "/info.dat";
        if (c.damage) {
            std::vector<uint8_t> bytes = FileBytes(info);
            c.damage(bytes);
            Overwrite(info, bytes);
        } else {
            fs::remove(info);
        }

        StartGame();
        LogOnFromInfoDat();
        EXPECT_EQ(game->players.at("plr001"), "Anna");
        EXPECT_EQ(game->players.at("plr002"), "Bo");
        EXPECT_EQ(game->players.count("plr000"), 1u);
        const std::string added = game->AddPlayer("Cy");
        EXPECT_FALSE(before.count(added)) << added;
        for (const auto& [id, bytes] : before)
            EXPECT_EQ(FileBytesOf("/profile/" + id + "/middle.dat"), bytes) << id;
    }
}

// A folder that holds a profile is never given to a new player, whatever the next number
// says; a folder without one may be.
TEST_F(ProfileRecoveryTest, AddPlayerSkipsEveryFolderThatHoldsAProfile)
{
    LogOnFromInfoDat();
    fs::create_directories(Profile() + "/plr001");
    fs::create_directories(Profile() + "/plr002");
    std::ofstream(Profile() + "/plr002/middle.dat") << "someone's progress";
    game->nextPlayerNumber = 2;
    kiln_test::LogCapture log;
    EXPECT_EQ(game->AddPlayer("Anna"), "plr003");
    EXPECT_TRUE(log.Contains("Player id 'plr002' is taken; skipped"));
    EXPECT_EQ(FileBytesOf("/profile/plr002/middle.dat").size(), 18u);
    game->nextPlayerNumber = 1;
    EXPECT_EQ(game->AddPlayer("Bo"), "plr001");
}

// A "middle.dat" with one damaged count: the player plays on with what could be read, and
// the first save keeps the old bytes beside the file. The same for "info.dat".
TEST_F(ProfileRecoveryTest, AFileReadAsDamagedIsKeptBesideItBeforeTheFirstSave)
{
    MakeThreePlayers();
    const std::string middle = Profile() + "/plr001/middle.dat";
    std::vector<uint8_t> bytes = FileBytes(middle);
    // The count of the player values, after name (2 + 4), reserved, flag, score and 30 floats.
    PutInt(bytes, 2 + 4 + 4 + 1 + 4 + 4 + 30 * 4, 0x7FFFFFF0u);
    Overwrite(middle, bytes);
    std::vector<uint8_t> info = FileBytes(Profile() + "/info.dat");
    PutInt(info, 4, 0x7FFFFFFFu);
    Overwrite(Profile() + "/info.dat", info);

    StartGame();
    LogOnFromInfoDat();
    kiln_test::LogCapture log;
    game->SwitchPlayer("plr001");
    EXPECT_EQ(game->GetPlayer()->name, "Anna");
    EXPECT_FALSE(fs::exists(middle + ".damaged")) << "nothing is written before a save";
    game->SaveSettings();
    EXPECT_EQ(FileBytes(middle + ".damaged"), bytes);
    EXPECT_EQ(FileBytes(Profile() + "/info.dat.damaged"), info);
    EXPECT_EQ(log.Count("is kept as"), 2u);
    // The saved file is sound again, so later saves keep nothing more.
    fs::remove(middle + ".damaged");
    game->SaveSettings();
    EXPECT_FALSE(fs::exists(middle + ".damaged"));
    StartGame();
    LogOnFromInfoDat();
    game->SwitchPlayer("plr001");
    EXPECT_EQ(game->GetPlayer()->name, "Anna");
    EXPECT_TRUE(game->GetPlayer()->damagedBytes.empty());
}

TEST_F(ProfileRecoveryTest, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextStart)
{
    fs::create_directories(Profile() + "/plr000");
    fs::create_directories(root + "/conf");
    const std::vector<std::string> stale = {"/profile/plr000/middle.dat.tmpAb12Cd",
                                            "/profile/info.dat.tmp9ZxYwV", "/conf/settings.lua.tmpQwErTy"};
    const std::vector<std::string> kept = {"/profile/plr000/middle.dat", "/profile/plr000/middle.dat.tmpfoo",
                                           "/profile/plr000/notes.tmpAbCdEf1", "/conf/settings.lua"};
    for (const std::string& f : stale)
        std::ofstream(root + f) << "half";
    for (const std::string& f : kept)
        std::ofstream(root + f) << "whole";
    fs::create_directories(root + "/profile/plr000/folder.tmpAbCdEf");
    kiln_test::LogCapture log;
    game->cMiddle::Init();
    for (const std::string& f : stale)
        EXPECT_FALSE(fs::exists(root + f)) << f;
    for (const std::string& f : kept)
        EXPECT_TRUE(fs::exists(root + f)) << f;
    EXPECT_TRUE(fs::is_directory(root + "/profile/plr000/folder.tmpAbCdEf"));
    EXPECT_EQ(log.Count("left by a save that did not end"), 3u);
}

// A FIFO in the place of a profile file would block the start, a huge sparse file would
// not fit in memory, an empty one holds nothing: each is logged and the start goes on.
TEST_F(ProfileRecoveryTest, ProfileFilesThatAreNoFilesOrTooLargeOrEmptyAreLoggedAndSkipped)
{
    const std::string info = Profile() + "/info.dat";
    const std::string middle = Profile() + "/plr000/middle.dat";
    fs::create_directories(Profile() + "/plr000");
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* logged;
    } cases[] = {
        {"fifo",
         [&] {
             ASSERT_EQ(mkfifo(info.c_str(), 0644), 0);
             ASSERT_EQ(mkfifo(middle.c_str(), 0644), 0);
         },
         "is not a regular file"},
        {"sparse",
         [&] {
             for (const std::string& f : {info, middle}) {
                 std::ofstream(f) << "x";
                 ASSERT_EQ(truncate(f.c_str(), off_t(2) << 30), 0);
             }
         },
         "is larger than"},
        {"empty",
         [&] {
             std::ofstream{info};
             std::ofstream{middle};
         },
         "is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(info);
        fs::remove(middle);
        fs::remove_all(Profile() + "/plr001");
        c.make();
        StartGame();
        kiln_test::LogCapture log;
        const auto start = std::chrono::steady_clock::now();
        LogOnFromInfoDat();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        // The registry is gone, the folder is not: its number is not given again.
        EXPECT_EQ(game->GetPlayer()->id, "plr001");
        game->SwitchPlayer("plr000");
        EXPECT_EQ(game->GetPlayer()->levels[0].grade, LEVEL_READY);
        EXPECT_GE(log.Count(c.logged), 2u);
    }
}

} // namespace
