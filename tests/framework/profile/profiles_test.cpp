/*
 * Drives the profile code through real files: a test logs a player on, adds, switches or deletes
 * players, then compares the bytes of info.dat and middle.dat, the fields of the game and the
 * captured log. The shared state is the game object and the profile folder; after another
 * StartGame, what a test finds again has come from disk. GetPlayer gives a player to work with
 * once LogOnFromInfoDat or SwitchPlayer has run, so nearly every test starts with one of them. A
 * LogCapture is made before the step whose messages it checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/text/format.h"
#include "framework/profile/player.h"
#include "game_fixture.h"
#include "profile_fixture.h"
#include "support/log_capture.h"

namespace
{

using namespace profile_test;
namespace fs = std::filesystem;

using ProfilesTest = GameTest;

TEST_F(ProfilesTest, FirstStartMakesPlr000AndWritesTheRegistry)
{
    kiln_test::LogCapture firstLog;
    LogOnFromInfoDat();
    // Neither file is there yet, and that is no warning.
    for (const auto& line : firstLog.lines)
        EXPECT_EQ(line.level, std::string(kiln::LOG_NORMAL)) << line.message;
    ASSERT_NE(game->GetPlayer(), nullptr);
    EXPECT_EQ(game->GetPlayer()->id, "plr000");
    EXPECT_TRUE(fs::is_directory(Profile() + "/plr000"));
    game->GetPlayer()->Save();
    game->SavePlayers();

    // The layout of the registry: the next number, the count of players, an id and a name for each
    // of them, and last the id of the current player. Here that is 1, 1, "plr000" with an empty
    // name, and "plr000" again.
    FileBuilder info;
    info.I32(1).I32(1).Str("plr000").Str("").Str("plr000");
    EXPECT_EQ(FileBytes(Profile() + "/info.dat"), info.bytes);
    // The name is part of the file, so this size holds for an unnamed player; a field added to or
    // taken from the profile format shows up here.
    EXPECT_EQ(FileBytes(Profile() + "/plr000/middle.dat").size(), 1711u);

    // The next start logs the same player on again.
    StartGame();
    kiln_test::LogCapture log;
    LogOnFromInfoDat();
    EXPECT_EQ(game->GetPlayer()->id, "plr000");
    // Logging a known player on uses up no number: plr000 took 0 at the first start, and 1 is
    // still the next.
    EXPECT_EQ(game->nextPlayerNumber, 1);
    EXPECT_TRUE(log.Contains("Logon player with id 'plr000'"));
}

TEST_F(ProfilesTest, AddPlayerMakesTheNextIdAndLeavesTheCurrentPlayer)
{
    LogOnFromInfoDat();
    // A number that differs from the count of players shows that the id comes from the number: 3
    // gives plr003 and leaves 4, with only two players listed.
    game->nextPlayerNumber = 3;
    EXPECT_EQ(game->AddPlayer("Anna"), "plr003");
    EXPECT_EQ(game->GetPlayer()->id, "plr000");
    EXPECT_EQ(game->nextPlayerNumber, 4);
    EXPECT_EQ(game->players.at("plr003"), "Anna");

    // Neither Save nor SavePlayers is called in this test, so what is read back here was written
    // by AddPlayer itself, the new profile as well as the registry.
    ProfileData saved = NewProfile(30, 0, 40);
    kiln::ByteStream middle;
    ASSERT_EQ(kiln::cDataManager::ReadBinaryFile(kiln::PathRecord(Profile() + "/plr003/middle.dat"), &middle),
              kiln::DATA_OK);
    ReadMiddleDat(middle, saved, "middle.dat");
    EXPECT_EQ(saved.name, "Anna");

    kiln::ByteStream info;
    kiln::cDataManager::ReadBinaryFile(kiln::PathRecord(Profile() + "/info.dat"), &info);
    PlayerRegistry registry;
    ReadInfoDat(info, registry, "info.dat");
    EXPECT_EQ(registry.nextNumber, 4);
    EXPECT_EQ(registry.currentId, "plr000");
    EXPECT_EQ(registry.names.size(), 2u);

    EXPECT_EQ(game->FindPlayerId("Anna"), "plr003");
    // Names are compared with case, and an empty id means that nobody has the name.
    EXPECT_EQ(game->FindPlayerId("anna"), "");
}

// At the end of the number range the last number stays; adding a player then refuses
// rather than overwrite the profile that has it.
TEST_F(ProfilesTest, AddPlayerNeverReusesAnIdThatIsTaken)
{
    LogOnFromInfoDat();
    // One more than 2147483647 does not fit in an int32_t, so the number cannot move on after this
    // player and stays on an id that is now taken.
    game->nextPlayerNumber = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(game->AddPlayer("Last"), "plr2147483647");
    EXPECT_EQ(game->nextPlayerNumber, std::numeric_limits<int32_t>::max());
    kiln_test::LogCapture log;
    EXPECT_EQ(game->AddPlayer("Again"), "");
    EXPECT_TRUE(log.Contains("No free player number left for 'Again'"));
    EXPECT_EQ(game->players.at("plr2147483647"), "Last");
    EXPECT_EQ(game->FindPlayerId("Again"), "");

    // With the highest number taken, a negative next number ends in a refusal as well, not in an
    // id with a minus sign.
    game->nextPlayerNumber = -7;
    EXPECT_EQ(game->AddPlayer("Zero"), "");
}

TEST_F(ProfilesTest, SwitchPlayerSavesTheOldAndLoadsTheNew)
{
    LogOnFromInfoDat();
    const std::string anna = game->AddPlayer("Anna");
    // Changed in memory only. That 77 is there again at the end shows that SwitchPlayer saves the
    // player it leaves.
    game->GetPlayer()->totalScore = 77;
    kiln_test::LogCapture log;
    EXPECT_EQ(game->SwitchPlayer(anna), 0);
    EXPECT_TRUE(log.Contains("Logoff player with id 'plr000'"));
    EXPECT_TRUE(log.Contains("Logon player with id 'plr001'"));
    EXPECT_EQ(game->GetPlayer()->name, "Anna");
    // Switching to the player who is already on succeeds and keeps the same object, so a pointer
    // to the current player stays good across such a call.
    cPlayerBase* anna1 = game->GetPlayer();
    EXPECT_EQ(game->SwitchPlayer(anna), 0);
    EXPECT_EQ(game->GetPlayer(), anna1);

    game->SwitchPlayer("plr000");
    EXPECT_EQ(game->GetPlayer()->totalScore, 77);
}

TEST_F(ProfilesTest, DeletePlayerRemovesOnlyAnotherPlayersFolder)
{
    // The result tells the cases apart: 1 when no player is logged on, 2 for the player who is on,
    // 0 when the player was deleted.
    kiln_test::LogCapture log;
    EXPECT_EQ(game->DeletePlayer("plr000"), 1);
    EXPECT_TRUE(log.Contains("Active player not found. Delete 'plr000' canceled."));

    LogOnFromInfoDat();
    const std::string anna = game->AddPlayer("Anna");
    EXPECT_EQ(game->DeletePlayer("plr000"), 2);
    EXPECT_TRUE(log.Contains("Can't delete active player: plr000"));
    EXPECT_TRUE(fs::exists(Profile() + "/plr000"));

    EXPECT_EQ(game->DeletePlayer(anna), 0);
    EXPECT_TRUE(log.Contains("Player 'plr001' is deleted"));
    EXPECT_FALSE(fs::exists(Profile() + "/plr001"));
    EXPECT_EQ(game->players.count(anna), 0u);
    // Numbers are never given again.
    EXPECT_EQ(game->AddPlayer("Bo"), "plr002");
}

// Ids that could name something outside the profile folder are refused before any folder
// is made or removed.
TEST_F(ProfilesTest, IdsThatAreNoProfileIdsTouchNothing)
{
    // These stand where the ids below would lead. From the profile folder "../x" is root/x, and
    // "plr1/../../x" goes into plr1, up twice and ends in the same place; ".." is root itself.
    fs::create_directories(root + "/x");
    std::ofstream(root + "/x/keep.txt") << "keep";
    std::ofstream(root + "/keep.txt") << "keep";
    LogOnFromInfoDat();
    for (const std::string id : {"", "../x", "plr1/../../x", "..", "plr1\\..\\..\\x"}) {
        kiln_test::LogCapture log;
        EXPECT_NE(game->DeletePlayer(id), 0) << id;
        // An empty id is a request for a fresh profile; only the others are refused.
        if (!id.empty()) {
            // A refused switch returns 0 just as a successful one does, so only the id of the
            // current player shows that nothing changed.
            EXPECT_EQ(game->SwitchPlayer(id), 0);
            EXPECT_EQ(game->GetPlayer()->id, "plr000");
        }
        EXPECT_EQ(game->GetPlayerFolder(id), "");
        EXPECT_TRUE(log.Contains("is not a profile id")) << id;
    }
    EXPECT_TRUE(fs::exists(root + "/x/keep.txt"));
    EXPECT_TRUE(fs::exists(root + "/keep.txt"));
}

// A player folder that is a link to a folder elsewhere: deleting the player removes the
// link, never what it points to. (Relies on the folder removal not following a link given
// with a trailing separator.)
TEST_F(ProfilesTest, DeletingALinkedPlayerFolderKeepsWhatItPointsTo)
{
    fs::create_directories(root + "/elsewhere");
    std::ofstream(root + "/elsewhere/precious.txt") << "keep";
    fs::create_directory_symlink(root + "/elsewhere", Profile() + "/plr007");
    LogOnFromInfoDat();
    // The player is entered in the list by hand because the folder has to be the link made above,
    // not one that AddPlayer makes.
    game->players["plr007"] = "Linked";
    game->DeletePlayer("plr007");
    EXPECT_TRUE(fs::exists(root + "/elsewhere/precious.txt"));
}

TEST_F(ProfilesTest, DamagedInfoDatLoadsWhatIsSoundAndStaysInTheProfileFolder)
{
    // The count of 5 is right, but only plr000 and plr004 have ids that can be used; "../x",
    // "plr1/../../x" and the empty id are dropped with their names. The stored next number, 1,
    // lies below plr004, so the fresh profile has to get 5 and Eve 6.
    FileBuilder info;
    info.I32(1).I32(5).Str("plr000").Str("Anna").Str("../x").Str("Evil").Str("plr1/../../x").Str("Evil");
    info.Str("").Str("Empty").Str("plr004").Str("Dee").Str("../x");
    kiln::ByteStream s = Stream(info.bytes);
    WriteFile(Profile() + "/info.dat", s);
    kiln_test::LogCapture log;
    LogOnFromInfoDat();
    // The refused current id gives a fresh profile, with a number no profile has.
    EXPECT_EQ(game->GetPlayer()->id, "plr005");
    EXPECT_EQ(game->players,
              (std::map<std::string, std::string>{{"plr000", "Anna"}, {"plr004", "Dee"}, {"plr005", ""}}));
    EXPECT_EQ(game->AddPlayer("Eve"), "plr006");
    EXPECT_FALSE(fs::exists(root + "/x"));
    EXPECT_FALSE(fs::exists(Profile() + "/plr1"));
    // The root may hold the profile folder and the log and nothing else, which also catches a
    // folder made under a name not foreseen here.
    for (const auto& entry : fs::directory_iterator(root))
        EXPECT_TRUE(entry.path().filename() == "profile" || entry.path().filename() == "_log.html")
            << entry.path();
    // Three entries and the current id are refused, and each must leave its own message.
    EXPECT_GE(log.Count("is not a profile id"), 4u);
}

TEST_F(ProfilesTest, LevelsHintsAndWinsLiveInTheProfile)
{
    LogOnFromInfoDat();
    cPlayerBase* p = game->GetPlayer();
    // Levels out of range are moved to the nearest end: -5 becomes 0 and 99 becomes 39, the last
    // of 40.
    EXPECT_EQ(p->SetCurrentLevel(-5), 40);
    EXPECT_EQ(p->currentLevel, 0);
    p->SetCurrentLevel(99);
    EXPECT_EQ(p->currentLevel, 39);
    p->SetCurrentLevel(12);
    p->hints = false;
    p->levels[12].grade = LEVEL_READY;
    // The wins (80, 300) and (95, 200) must come back as a count of 2, the pairs 95 and 80, 200
    // and 300, and the sum 300 + 200 = 500.
    p->CurrentLevelProgress()->RecordWin(80.0f, 300, LEVEL_READY);
    p->CurrentLevelProgress()->RecordWin(95.0f, 200, LEVEL_READY);
    game->SwitchPlayer(game->AddPlayer("Other"));
    game->SwitchPlayer("plr000");
    // The pointer was taken before two switches, so it is fetched again; the checks must see the
    // player loaded from disk.
    p = game->GetPlayer();
    EXPECT_EQ(p->currentLevel, 12);
    EXPECT_FALSE(p->hints);
    EXPECT_EQ(p->levels[12], (LevelProgress{LEVEL_READY, 2, 95.0f, 80.0f, 200, 300, 500, {}, {}}));
    EXPECT_EQ(p->levels[0].grade, LEVEL_READY);
}

TEST_F(ProfilesTest, AchievementsAreRegisteredInOrderAndUnlockedOnce)
{
    EXPECT_EQ(game->GetAchievementCount(), 30u);
    int points = 0;
    for (size_t i = 0; i < game->achievements.size(); ++i) {
        EXPECT_EQ(game->achievements[i].name, kGameAchievements[i].name);
        EXPECT_EQ(game->achievements[i].descriptionKey, std::string(kGameAchievements[i].name) + "_d");
        points += game->achievements[i].points;
    }
    EXPECT_EQ(points, 1060);
    EXPECT_EQ(game->FindAchievement("achieve_wheat"), 28u);
    // The whole name has to match. Not found is given as the number of achievements, 30, one past
    // the last index, so a caller must compare before using it as an index.
    EXPECT_EQ(game->FindAchievement("wheat"), 30u);

    LogOnFromInfoDat();
    // Four calls give two popups: the repeated name and the unknown one add nothing. Goblin is
    // achievement 14 and tank is 3, the indexes checked below.
    game->UnlockAchievement("achieve_goblin");
    game->UnlockAchievement("achieve_goblin");
    game->UnlockAchievement("achieve_unknown");
    game->UnlockAchievement("achieve_tank");
    EXPECT_EQ(game->popups,
              (std::vector<std::string>{"achieve_goblin|achieve_goblin", "achieve_tank|achieve_tank"}));
    cPlayerBase* p = game->GetPlayer();
    EXPECT_EQ(p->achieveProgress[14], 1.0f);
    EXPECT_EQ(p->achieveNew[14], 1);
    EXPECT_EQ(p->achieveNew[3], 1);
    // The scene clears a flag once it has shown the achievement; both states are saved.
    p->achieveNew[3] = 0;
    p->Save();
    StartGame();
    // The player is loaded straight by id here, without LogOnFromInfoDat.
    game->SwitchPlayer("plr000");
    p = game->GetPlayer();
    for (unsigned i = 0; i < 30; ++i) {
        EXPECT_EQ(p->achieveProgress[i], i == 3 || i == 14 ? 1.0f : 0.0f) << i;
        EXPECT_EQ(p->achieveNew[i], i == 14 ? 1 : 0) << i;
    }
    // The progress read from disk already stands at 1, so an unlock from an earlier run brings no
    // second popup.
    game->UnlockAchievement("achieve_tank");
    EXPECT_TRUE(game->popups.empty());
}

// Without the popup window (or the GUI) the popup is logged and the unlock still counts.
TEST_F(ProfilesTest, AnUnlockWithoutThePopupWindowIsLoggedAndStillCounts)
{
    LogOnFromInfoDat();
    // Sends the popup through the widget's own code instead of into the popups list that the test
    // above reads.
    game->realPopups = true;
    kiln_test::LogCapture log;
    game->UnlockAchievement("achieve_wheat");
    // The second unlock must stay silent, which is why the counts below are exactly 1.
    game->UnlockAchievement("achieve_wheat");
    EXPECT_EQ(log.Count("can't find some of window's elements"), 1u);
    EXPECT_TRUE(log.Contains("window 'level_achieve' not found", "FindControl"));
    EXPECT_TRUE(log.Contains("can't find some of window's elements", "cBaseWidget::PopupAchieve"));
    // The sound is asked for once too; without the sample the sound object says so.
    EXPECT_EQ(log.Count("Play: invalid sound"), 1u);
    EXPECT_TRUE(log.Contains("Achievement 'achieve_wheat' unlocked"));
    EXPECT_EQ(game->GetPlayer()->achieveProgress[28], 1.0f);
    EXPECT_EQ(game->GetPlayer()->achieveNew[28], 1);
}

} // namespace
