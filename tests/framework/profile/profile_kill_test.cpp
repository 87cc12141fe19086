// A process that keeps saving profiles is killed at random moments: after every kill each
// profile file is one of the versions it wrote, whole, and a new start loads it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/text/format.h"
#include "game_fixture.h"
#include "profile_fixture.h"

namespace
{

using namespace profile_test;

using ProfileKillTest = GameTest;

// Version g of the saved state, made from g alone: the name's length changes with g, so a
// half-written file can never pass for a whole one of another version.
void MakeVersion(cMiddle& game, int32_t g)
{
    cPlayerBase& p = *game.currentPlayer;
    p.name = kiln::FormatString("v%i", g) + std::string(static_cast<size_t>(g % 97), 'n');
    p.totalScore = g;
    for (size_t i = 0; i < p.achieveProgress.size(); ++i)
        p.achieveProgress[i] = i == static_cast<size_t>(g % 30) ? 1.0f : 0.0f;
    for (size_t i = 0; i < p.levels.size(); ++i)
        p.levels[i].plays = i == static_cast<size_t>(g % 40) ? g : 0;
    game.players["plr001"] = p.name;
}

std::vector<uint8_t> Encoded(cMiddle& game, bool info)
{
    kiln::ByteStream s;
    if (info)
        WriteInfoDat(s, PlayerRegistry{game.nextPlayerNumber, game.players, game.currentPlayer->id});
    else
        WriteMiddleDat(s, *game.currentPlayer);
    return BytesOf(s);
}

[[noreturn]] void KeepSaving(cMiddle& game, int32_t first)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int32_t g = first; std::chrono::steady_clock::now() < end; ++g) {
        MakeVersion(game, g);
        game.currentPlayer->Save();
        game.SavePlayers();
    }
    _exit(0);
}

// The version a file holds, found from its name field; -1 when it is not whole.
int32_t VersionOf(const std::vector<uint8_t>& bytes, bool info)
{
    kiln::ByteStream s = Stream(bytes);
    std::string name;
    if (info) {
        PlayerRegistry r;
        if (!ReadInfoDat(s, r, "info.dat") || !r.names.count("plr001"))
            return -1;
        name = r.names["plr001"];
    } else {
        ProfileData d = NewProfile(30, 0, 40);
        if (!ReadMiddleDat(s, d, "middle.dat"))
            return -1;
        name = d.name;
    }
    return name.size() > 1 ? std::atoi(name.c_str() + 1) : -1;
}

// The temporary files of the safe write below the profile folder.
size_t TempFilesIn(const std::string& folder)
{
    size_t n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        n += entry.path().filename().string().find(".tmp") != std::string::npos;
    return n;
}

TEST_F(ProfileKillTest, EveryFileIsTheOldOrTheNewOneWhole)
{
    LogOnFromInfoDat();
    game->AddPlayer("");
    MakeVersion(*game, 0);
    game->currentPlayer->Save();
    game->SavePlayers();
    std::mt19937 random(20261219);
    const std::string files[2] = {Profile() + "/info.dat", Profile() + "/plr000/middle.dat"};
    int32_t before[2] = {0, 0};
    int leftTemp = 0;
    for (int round = 0; round < 200; ++round) {
        const int32_t first = 1000000 * (round + 1);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            KeepSaving(*game, first);
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        // Each file is the one before the child ran or one the child wrote, byte for byte.
        for (int f = 0; f < 2; ++f) {
            const bool info = f == 0;
            const std::vector<uint8_t> bytes = FileBytes(files[f]);
            const int32_t g = VersionOf(bytes, info);
            ASSERT_TRUE(g == before[f] || (g >= first && g < first + 1000000))
                << files[f] << " round " << round;
            MakeVersion(*game, g);
            ASSERT_EQ(bytes, Encoded(*game, info)) << files[f] << " round " << round;
            before[f] = g;
        }
        // A start after the kill removes the temporary files the killed save left, and logs
        // the player on from what is on disk.
        const size_t left = TempFilesIn(Profile());
        leftTemp += left > 0;
        StartGame();
        game->cMiddle::Init();
        ASSERT_EQ(TempFilesIn(Profile()), 0u) << "round " << round;
        LogOnFromInfoDat();
        ASSERT_EQ(game->GetPlayer()->id, "plr000");
        ASSERT_EQ(VersionOf(Encoded(*game, false), false), before[1]);
        ASSERT_EQ(game->players.size(), 2u);
    }
    std::printf("kills that left a temporary file: %d of 200\n", leftTemp);
}

} // namespace
