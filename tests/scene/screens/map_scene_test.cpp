// The world map: point states from the player's records, the hints and their arguments,
// the trail's dots, the cup achievements, clicks and the editor's level indexes.
#include <cmath>
#include <limits>

#include "engine/gui/locale_texts.h"
#include "scene/screens/map_path.h"
#include "scene/screens/map_point.h"
#include "scene/screens/map_widget.h"
#include "screens_kit.h"

namespace
{

using screens_test::ScreensTest;

class MapScene : public ScreensTest
{
  protected:
    // The name carries the level's index from 0, as text: a point named "4" stands for levels[4].
    // Names that give no valid index are allowed, and several tests use them.
    cMapPoint* AddPoint(const std::string& name, float x, float y)
    {
        auto* point = static_cast<cMapPoint*>(map.CreateObject(7, 0));
        point->SetName(name);
        point->SetPositionXY(x, y);
        return point;
    }
    cMapPath* AddPath() { return static_cast<cMapPath*>(map.CreateObject(8, 0)); }

    cMapWidget map;
};

TEST_F(MapScene, PointStatesComeFromThePlayersRecords)
{
    const int grades[] = {LEVEL_GOLD, LEVEL_SILVER, LEVEL_BRONZE, LEVEL_READY};
    for (int i = 0; i < 4; ++i)
        Player().levels[static_cast<size_t>(i)].grade = grades[i];
    Player().currentLevel = 2;
    // Names "4" and "39" are real levels with no grade given, "40" is one past the last level, and
    // "-1" and the empty name are no level at all. All of these have to end up closed, without
    // reading outside the records.
    struct Case {
        const char* name;
        int state;
        bool current;
        bool drawn;
    } cases[] = {
        {"0", LEVEL_GOLD, false, true},     {"1", LEVEL_SILVER, false, true},
        {"2", LEVEL_BRONZE, true, true},    {"3", LEVEL_READY, false, true},
        {"4", LEVEL_CLOSED, false, false},  {"39", LEVEL_CLOSED, false, false},
        {"40", LEVEL_CLOSED, false, false}, {"-1", LEVEL_CLOSED, false, false},
        {"", LEVEL_CLOSED, false, false},
    };
    std::vector<cMapPoint*> points;
    for (const Case& c : cases)
        points.push_back(AddPoint(c.name, 100, 100));
    // One call after both the records and the points are in place, since this is where the points
    // take their states.
    map.AfterLoad();
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(std::string("point '") + cases[i].name + "'");
        EXPECT_EQ(points[i]->GetState(), cases[i].state);
        EXPECT_EQ(points[i]->IsCurrent(), cases[i].current);
        EXPECT_EQ(points[i]->GetSprite() != nullptr, cases[i].drawn);
        // A closed point has no frame, so it is never hit.
        EXPECT_EQ(points[i]->HitTest({100, 90}), cases[i].drawn ? 1 : 0);
    }
}

TEST_F(MapScene, HintsNameTheLevelAndItsResults)
{
    kiln::LocaleTexts.Set("MapHintReady", "ready %i");
    kiln::LocaleTexts.Set("MapHintReplay", "%i|%i|%s|%i|%s|%i");
    // The level is shown counting from 1, so index 4 reads as 5. The record holds both times first
    // and then both counts, while the hint pairs them: 75.9 with 120, then 59.99 with 300. Seconds
    // are cut, not rounded, so 59.99 stays 0:59.
    struct Case {
        LevelProgress record;
        int index;
        const char* hint;
    } cases[] = {
        {{LEVEL_READY, 0, 0, 0, 0, 0, 0, {}, {}}, 0, "ready 1"},
        {{LEVEL_BRONZE, 3, 75.9f, 59.99f, 120, 300, 0, {}, {}}, 4, "5|3|1:15|120|0:59|300"},
        {{LEVEL_GOLD, 1, 600.0f, 0.0f, 7, 8, 0, {}, {}}, 39, "40|1|10:00|7|0:00|8"},
        {{LEVEL_CLOSED, 0, 0, 0, 0, 0, 0, {}, {}}, 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapHintText(c.index, c.record), c.hint);
    // Times that are negative or not finite show as zero, and huge ones stop at 9999:59. The limit
    // matters because 1.0e12 seconds is about 1.7e10 minutes, more than a 32-bit int holds, and
    // converting an out-of-range float to an integer is undefined in C++.
    const struct {
        float seconds;
        const char* shown;
    } times[] = {
        {75.9f, "1:15"},
        {std::numeric_limits<float>::quiet_NaN(), "0:00"},
        {std::numeric_limits<float>::infinity(), "0:00"},
        {-std::numeric_limits<float>::infinity(), "0:00"},
        {-30.0f, "0:00"},
        {3.0e38f, "9999:59"},
        {1.0e12f, "9999:59"},
    };
    for (const auto& t : times)
        EXPECT_EQ(FormatLevelTime(t.seconds), t.shown) << t.seconds;

    Player().levels[4] = cases[1].record;
    // No AfterLoad runs here, so the hint must come from the player's record at the time of the
    // call and not from a state stored earlier.
    EXPECT_EQ(AddPoint("4", 0, 0)->GetHintText(), "5|3|1:15|120|0:59|300");
    EXPECT_EQ(AddPoint("", 0, 0)->GetHintText(), "");
    EXPECT_EQ(AddPoint("41", 0, 0)->GetHintText(), "");
}

// The map scrolls: the hint lands beside the point in world units wherever the camera is.
// The map scrolls: the hint lands beside the point in world units wherever the camera is.
TEST_F(MapScene, TheHintAnchorsAtTheCursorInWorldUnits)
{
    // The fixture's map does not record labels, so this test builds a scene of its own.
    screens_test::LabelRecorder<cMapWidget> scene;
    kiln::LocaleTexts.Set("MapHintReady", "ready %i");
    scene.SetLevelName("map");
    scene.SetCameraPos(0.0f, 1024.0f);
    auto* point = static_cast<cMapPoint*>(scene.CreateObject(7, 0));
    // Level 0 is open in a new profile, so the point has a hint without any grade being set.
    point->SetName("0");
    scene.AfterLoad();
    garden->cursor = {300, 450};
    kiln::vec2 expected;
    // The offset of 25 is added in cursor coordinates and the sum is then converted, in the same
    // order as the hint is expected to do it.
    scene.VirtualToWorld(expected, garden->cursor + kiln::vec2(25, 25));
    // The raw cursor y plus the offset is 475, so a hint placed without the conversion cannot
    // match an expected y above 500.
    ASSERT_GT(expected.y, 500.0f) << "the camera looks at the top of the map";
    point->OnMessage(OBJMSG_CURSOR_ENTER, 0);
    point->OnMessage(OBJMSG_CURSOR_ENTER, 0);
    ASSERT_EQ(scene.texts.size(), 1u) << "one hint while the cursor stays";
    EXPECT_EQ(scene.texts[0], "ready 1");
    EXPECT_FLOAT_EQ(scene.points[0].x, expected.x);
    EXPECT_FLOAT_EQ(scene.points[0].y, expected.y);
    point->OnMessage(OBJMSG_CURSOR_LEAVE, 0);
    EXPECT_EQ(point->hintLabel, nullptr);
}

TEST(MapTrail, DotsFollowTheKeysAndCountDistinctIndexes)
{
    // Each gap between neighbouring levels gets five dots, starting on the lower key and stopping
    // short of the upper one. Keys 0 and 1 give dots at 0, 20, 40, 60 and 80. Fewer than two
    // distinct levels leave no gap and so no dots, and keys given out of order are sorted by index
    // first.
    struct Case {
        std::vector<TrailKey> keys;
        size_t dots;
    } cases[] = {
        {{}, 0},
        {{{0, {0, 0}}}, 0},
        {{{0, {0, 0}}, {1, {100, 0}}}, 5},
        {{{2, {200, 0}}, {0, {0, 0}}, {1, {100, 0}}}, 10},
        // Two points of level 1: the first keeps the key, the second adds nothing.
        {{{0, {0, 0}}, {1, {100, 0}}, {1, {900, 900}}, {2, {200, 0}}}, 10},
    };
    for (const Case& c : cases) {
        const std::vector<kiln::vec2> dots = BuildTrailDots(c.keys);
        ASSERT_EQ(dots.size(), c.dots);
        for (size_t i = 0; i < dots.size(); ++i) {
            // Two keys with the same index leave a gap of zero, and dividing by it would give
            // infinities or NaN.
            EXPECT_TRUE(std::isfinite(dots[i].x) && std::isfinite(dots[i].y)) << i;
            // Keys on a line at 100 per level: dot i lies at 20 i, short of the last key.
            EXPECT_NEAR(dots[i].x, 20.0f * static_cast<float>(i), 0.01f) << i;
            EXPECT_NEAR(dots[i].y, 0.0f, 0.01f) << i;
        }
    }
}

TEST_F(MapScene, TheTrailJoinsTheOpenedLevelsOnly)
{
    Player().levels[1].grade = LEVEL_GOLD;
    Player().levels[2].grade = LEVEL_READY;
    AddPoint("0", 0, 0);
    AddPoint("1", 100, 0);
    AddPoint("2", 200, 0);
    AddPoint("3", 300, 0);
    cMapPath* path = AddPath();
    map.AfterLoad();
    // Levels 0, 1 and 2 are open, which makes two gaps of five dots. The closed level 3 would have
    // brought the count to 15.
    EXPECT_EQ(path->dots.size(), 10u);
    Player().levels[1].grade = LEVEL_CLOSED;
    Player().levels[2].grade = LEVEL_CLOSED;
    // The second AfterLoad works on the same path object, so it has to replace the ten dots and
    // not add to them. One open level is a single key, which gives none.
    map.AfterLoad();
    EXPECT_TRUE(path->dots.empty()) << "a new profile opens only the first level";
}

TEST(MapCups, AllLevelsAtAGradeWinItsCupAndTheLowerOnes)
{
    struct Case {
        std::vector<int> grades;
        bool bronze, silver, gold;
    } cases[] = {
        {std::vector<int>(40, LEVEL_SILVER), true, true, false},
        {std::vector<int>(40, LEVEL_GOLD), true, true, true},
        {std::vector<int>(40, LEVEL_BRONZE), true, false, false},
        {std::vector<int>(40, LEVEL_READY), false, false, false},
    };
    // Level 7 is closed before the loop runs, so this row shows that 39 gold levels win nothing: a
    // cup needs every level at its grade or better.
    cases[1].grades[7] = LEVEL_CLOSED;
    cases[1].bronze = cases[1].silver = cases[1].gold = false;
    for (const Case& c : cases) {
        const CupAchievements cups = CupsFromGrades(c.grades.data(), static_cast<int>(c.grades.size()));
        EXPECT_EQ(cups.bronze, c.bronze);
        EXPECT_EQ(cups.silver, c.silver);
        EXPECT_EQ(cups.gold, c.gold);
    }
}

TEST_F(MapScene, ClickingAPointMakesItTheCurrentLevel)
{
    Player().levels[5].grade = LEVEL_READY;
    cMapPoint* first = AddPoint("0", 0, 0);
    cMapPoint* sixth = AddPoint("5", 100, 0);
    map.AfterLoad();
    // A new player's current level is 0, so the first point starts out as the current one.
    EXPECT_TRUE(first->IsCurrent());
    // Both points must follow the click at once, since AfterLoad is not called again before they
    // are checked.
    map.OnObjectClick(sixth);
    EXPECT_FALSE(first->IsCurrent());
    EXPECT_TRUE(sixth->IsCurrent());
    EXPECT_EQ(Player().currentLevel, 5);
}

TEST_F(MapScene, PlacedPointsTakeTheLowestFreeLevelIndex)
{
    EXPECT_EQ(LowestFreeLevelIndex({0, 1, 3}, 40), 2);
    // Indexes outside 0 to 39 are ignored, so -4 and 77 take no place and the first gap is 4.
    EXPECT_EQ(LowestFreeLevelIndex({0, 1, 2, 3, -4, 77}, 40), 4);
    // With both of the two allowed indexes taken, the result is -1 instead of an index past the
    // limit.
    EXPECT_EQ(LowestFreeLevelIndex({0, 1}, 2), -1);
    for (const char* name : {"0", "1", "3"})
        AddPoint(name, 0, 0);
    map.placeType = 7;
    // The taken indexes are 0, 1 and 3, so the first click fills the gap at 2. That point then
    // counts as taken, and the second click gets 4.
    for (const char* expected : {"2", "4"}) {
        map.OnEditorMouseDown(0);
        ASSERT_EQ(map.editorSelection.size(), 1u);
        EXPECT_EQ(map.editorSelection.front()->GetName(), expected);
    }
}

TEST_F(MapScene, TheEditorShowsEveryPointAndLeavingItRestoresTheGrades)
{
    cMapPoint* closed = AddPoint("9", 0, 0);
    cMapPath* path = AddPath();
    AddPoint("0", 0, 0);
    map.AfterLoad();
    // The message carries this struct's address, so it must outlive both calls.
    ModeChange change{SCENE_PLAY, SCENE_EDITOR};
    map.InputEditor(WIDMSG_MODE_ENTER, ToParam(&change));
    EXPECT_EQ(closed->GetState(), LEVEL_READY);
    map.InputEditor(WIDMSG_MODE_LEAVE, ToParam(&change));
    EXPECT_EQ(closed->GetState(), LEVEL_CLOSED);
    // Back in play only level 0 is open, and one key makes no trail. Had level 9 kept its editor
    // state, there would be a second key and dots again.
    EXPECT_TRUE(path->dots.empty());
    screens_test::ToolbarRecorder<cMapWidget> editor;
    editor.OnEditorCommand(0, "second", 0);
    // The count is compared with the palette's own list, so adding an entry there does not break
    // the test.
    ASSERT_EQ(editor.items.size(), MapPalettePage().size());
    EXPECT_EQ(editor.items[1].icon, "map_pt");
    EXPECT_EQ(editor.items[1].type, 8);
}

} // namespace
