// Each of the forty built levels started as a player starts it: a profile with the levels
// before it won and it ready, the map, its point, "Play", the opening talk clicked through,
// a few seconds of play. The frame is kept in the test output to be looked at; the log must
// stay clean and the level scene must hold the level's name.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "level_run.h"
#include "scene/screens/map_point.h"

namespace
{

using namespace screens_e2e;
using namespace level_e2e;

std::string LevelName(int index)
{
    char name[8];
    std::snprintf(name, sizeof name, "%03d", index);
    return name;
}

// The levels before the index won with gold, the index ready and the map's current point.
ProfileData ProfileWithLevelOpen(int index)
{
    ProfileData data = FreshProfile();
    for (int i = 0; i < index; ++i) {
        LevelProgress& level = data.levels[static_cast<size_t>(i)];
        level.grade = LEVEL_GOLD;
        level.plays = 1;
        level.lastTime = level.bestTime = 100.0f;
        level.lastScore = level.bestScore = level.scoreSum = 1000;
    }
    data.levels[static_cast<size_t>(index)].grade = LEVEL_READY;
    data.currentLevel = index;
    return data;
}

cMapPoint* PointOfLevel(int index)
{
    ObjectList found;
    if (cBaseWidget* scene = FocusedScene())
        scene->FindObjectsByType(found, 7, -1);
    for (cObject* o : found)
        if (auto* p = dynamic_cast<cMapPoint*>(o); p && p->GetLevelIndex() == index && !p->GetName().empty())
            return p;
    return nullptr;
}

// The map, the level's point and "Play"; level 0 goes through the four comics pictures.
void PlayFromTheMap(Script& s, int index)
{
    s.Until([] { return Playing("menu") && WindowShown("menu"); }).Wait(10);
    s.Do([] { ClickAt(ControlCentre("menu", "btStart")); });
    s.Until([] { return Playing("map") && WindowShown("map"); }).Wait(20);
    s.Do([index] {
        if (cMapPoint* point = PointOfLevel(index))
            ClickAt(WorldOnScreen(point->GetPosition() + kiln::vec2(0, 24)));
    });
    s.Wait(5).Do([] { ClickAt(ControlCentre("map", "play")); });
    if (index == 0) {
        s.Until([] { return Playing("comics"); }).Wait(20);
        for (int i = 0; i < 4; ++i)
            s.Do([] { ClickAt({512, 384}); }).Wait(25);
    }
    s.Until([] { return Playing("level") && (WindowShown("level") || WindowShown("talk")); }).Wait(20);
}

// Clicks while the talk shows, a few frames apart so each click meets a line.
void ClickThroughTalk(Script& s)
{
    auto frames = std::make_shared<int>(0);
    s.Then([frames](int) {
        if (!WindowShown("talk"))
            return WindowShown("level");
        if (++*frames % 12 == 0)
            ClickAt({512, 384});
        return false;
    });
}

class FortyStart : public ::testing::TestWithParam<int>
{
};

TEST_P(FortyStart, Level)
{
    const int index = GetParam();
    const std::string name = LevelName(index);
    DataCopy() = KILN_BUILT_DATA;
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeLevelGame;
    WriteProfile(run.AppFolder(), ProfileWithLevelOpen(index));
    kiln_test::LogCapture log;
    plat::FrameImage frame;
    std::string png, levelName;
    const std::set<std::string> emptyBefore = EmptyTexts();
    std::set<std::string> emptyAfter;
    bool focused = false;

    Script s;
    PlayFromTheMap(s, index);
    ClickThroughTalk(s);
    s.Wait(180).Do([&] {
        cVornWidget* level = Level();
        focused = level != nullptr && Playing("level");
        if (level)
            levelName = level->GetLevelName();
        emptyAfter = EmptyTexts();
    });
    s.Capture(frame, "forty_start_" + name + ".png", png);
    run.Run(std::ref(s), 2400);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    std::printf("frame: %s\n", png.c_str());

    EXPECT_TRUE(focused);
    EXPECT_EQ(levelName, name);
    EXPECT_GT(frame.width, 0);
    ExpectNoNewEmptyTexts(emptyBefore, emptyAfter);
    ExpectCleanLog(log);
}

INSTANTIATE_TEST_SUITE_P(Forty, FortyStart, ::testing::Range(0, 40),
                         [](const ::testing::TestParamInfo<int>& info) { return LevelName(info.param); });

} // namespace
