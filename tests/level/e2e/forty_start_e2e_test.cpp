// Each of the forty built levels started as a player starts it: a profile with the levels
// before it won and it ready, the map, its point, "Play", the opening talk clicked through,
// a few seconds of play. The frame is kept in the test output to be looked at; the log must
// stay clean and the level scene must hold the level's name.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "level_entry.h"

namespace
{

using namespace screens_e2e;
using namespace level_e2e;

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
