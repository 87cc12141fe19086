// The map after the forty levels: one profile made of the record each level's run saved,
// read and written through the game's own profile code, opened on the map. Every point must
// look as its grade says, and the cups that the grades earn are unlocked on entering it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/fs/byte_stream.h"
#include "framework/game/garden.h"
#include "framework/profile/player_base.h"
#include "level/e2e/level_entry.h"
#include "support/test_paths.h"

namespace
{

using namespace screens_e2e;
using namespace level_e2e;

// Indexed by grade, so the order must follow the LEVEL_ constants from closed up to gold.
const char* const kPointLooks[] = {"closed", "ready", "bronze", "silver", "gold"};

// The record of a level from the profile file its run left; false when there is none.
bool SavedRecord(int index, LevelProgress& record)
{
    // The forty-level runs leave these files behind, so they have to come first; the index picks
    // both the file and the entry read from it.
    const std::string file = kiln_test::OutputFolder() + "/forty_levels/" + LevelName(index) + ".dat";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    // The stream buffer iterators take the bytes as they are, without skipping whitespace. The
    // extra parentheses keep the line from being parsed as a function declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    kiln::ByteStream stream;
    stream.Assign(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ProfileData data = FreshProfile();
    // The record is assigned only after the file has been read and the index found inside its
    // level list, so a failure leaves the caller's record as it was.
    if (!ReadMiddleDat(stream, data, file) || static_cast<size_t>(index) >= data.levels.size())
        return false;
    record = data.levels[static_cast<size_t>(index)];
    return true;
}

bool Unlocked(const char* achievement)
{
    cPlayerBase* player = g_Garden ? g_Garden->GetPlayer() : nullptr;
    if (!player)
        return false;
    const unsigned index = g_Garden->FindAchievement(achievement);
    // An index outside the player's progress list counts as locked, and so does progress short of
    // the full 1.0.
    return index < player->achieveProgress.size() && player->achieveProgress[index] >= 1.0f;
}

// What one map point showed while the map was open, kept for the checks after the run. A point
// that was not found keeps state -1.
struct PointSeen {
    int state = -1;
    std::string look;
    kiln::vec2 onScreen;
};

TEST(FortyLevelsMap, ThePointsAndCupsOfTheFortyRecords)
{
    ProfileData profile = FreshProfile();
    // Starting from the fresh profile's grades gives a level without a saved record something to
    // be compared with: the map should show it as a fresh profile does.
    std::vector<int> grades;
    for (const LevelProgress& level : profile.levels)
        grades.push_back(level.grade);
    std::string missing;
    for (int i = 0; i < 40; ++i) {
        LevelProgress record;
        if (SavedRecord(i, record)) {
            profile.levels[static_cast<size_t>(i)] = record;
            grades[static_cast<size_t>(i)] = record.grade;
            // The total is built up from the best scores, since each saved file knows only its own
            // run.
            profile.totalScore += record.bestScore;
        } else {
            missing += " " + LevelName(i);
        }
    }
    profile.currentLevel = 39;
    DataCopy() = KILN_BUILT_DATA;
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeLevelGame;
    // The profile has to be on disk before run.Run plays the script that opens the map.
    WriteProfile(run.AppFolder(), profile);
    kiln_test::LogCapture log;
    plat::FrameImage frame;
    std::string png;
    std::vector<PointSeen> points(40);
    bool bronze = false, silver = false, gold = false;

    // These calls only line up the steps; run.Run plays them later. The lambdas hold references to
    // the locals above, which must therefore outlive the run.
    Script s;
    s.Until([] { return Playing("menu") && WindowShown("menu"); }).Wait(10);
    s.Do([] { ClickAt(ControlCentre("menu", "btStart")); });
    s.Until([] { return Playing("map") && WindowShown("map"); }).Wait(30).Do([&] {
        for (int i = 0; i < 40; ++i)
            if (cMapPoint* point = MapPointOfLevel(i))
                points[static_cast<size_t>(i)] = {point->GetState(), point->GetSpriteName(),
                                                  WorldOnScreen(point->GetPosition() + kiln::vec2(0, 28))};
        bronze = Unlocked("achieve_bronze_cup");
        silver = Unlocked("achieve_silver_cup");
        gold = Unlocked("achieve_gold_cup");
    });
    s.Capture(frame, "forty_map.png", png);
    run.Run(std::ref(s), 1200);
    // Stops here if the script fell short, as the points and cups may never have been filled in.
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    std::printf("frame: %s\n", png.c_str());

    for (int i = 0; i < 40; ++i) {
        const int grade = grades[static_cast<size_t>(i)];
        const PointSeen& seen = points[static_cast<size_t>(i)];
        EXPECT_EQ(seen.state, grade) << "level " << LevelName(i);
        if (grade > LEVEL_CLOSED && grade <= LEVEL_GOLD) {
            EXPECT_EQ(seen.look, kPointLooks[grade]) << "level " << LevelName(i);
        }
        // A gold cup on screen shows its gold in the frame, unless a neighbouring point's cup
        // stands close enough to be drawn over it.
        const bool onScreen =
            seen.onScreen.x > 20 && seen.onScreen.x < 1004 && seen.onScreen.y > 20 && seen.onScreen.y < 748;
        bool crowded = false;
        for (int j = 0; j < 40; ++j)
            if (j != i) {
                // Squared lengths spare a square root: a gap of (30, 36) gives 2196, under 48 * 48
                // = 2304, and is crowded; (40, 30) gives 2500 and is not.
                const kiln::vec2 d = points[static_cast<size_t>(j)].onScreen - seen.onScreen;
                crowded = crowded || d.x * d.x + d.y * d.y < 48.0f * 48.0f;
            }
        // The width test keeps the pixel lookup off an empty frame, which is reported once after
        // the loop.
        if (grade == LEVEL_GOLD && onScreen && !crowded && frame.width > 0) {
            const uint8_t* cup = PixelAt(frame, seen.onScreen);
            EXPECT_TRUE(Near(cup, 235, 190, 80, 60)) << "level " << LevelName(i) << " cup: " << Rgb(cup);
        }
    }
    // One low grade holds back the higher cups: thirty-nine golds and one silver must unlock
    // bronze and silver but not gold. The checks compare for equality, so a cup unlocked too early
    // fails as well.
    const int lowest = *std::min_element(grades.begin(), grades.end());
    EXPECT_EQ(bronze, lowest >= LEVEL_BRONZE);
    EXPECT_EQ(silver, lowest >= LEVEL_SILVER);
    EXPECT_EQ(gold, lowest >= LEVEL_GOLD);
    EXPECT_GT(frame.width, 0);
    ExpectCleanLog(log);
    EXPECT_TRUE(missing.empty()) << "levels without a saved record:" << missing;
}

} // namespace
