// A level played twice by its plan in one process, each time from the entry code on: the two
// plays must hold the same level at every frame and end with the same ticks, time and score.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level_entry_run.h"
#include "scripted_player.h"
#include "state_trace.h"

namespace
{

using namespace screens_e2e;
using namespace level_e2e;

struct Play {
    std::vector<std::string> states;
    bool finished = false;
    int ticks = 0;
    float seconds = 0.0f;
    int score = 0;
};

Play PlayOnce(int index)
{
    Play play;
    const level_play::PlanMaker* make = level_play::FindPlan(LevelName(index));
    if (!make)
        return play;
    level_play::LevelEntryRun entry(index, true);
    level_play::ScriptedPlayer player((*make)());
    Script& s = entry.script;
    s.Then([&](int) { return player.Frame(); });
    s.Do([&] {
        play.ticks = player.frame;
        if (cVornWidget* level = Level()) {
            play.seconds = level->GetElapsedTime();
            play.score = level->GetScore();
        }
    });
    entry.eachFrame = [&](int frame) {
        const std::string line = level_play::LevelStateLine();
        if (!line.empty())
            play.states.push_back(std::to_string(frame) + " " + line);
    };
    entry.Run(3000);
    play.finished = s.Finished();
    return play;
}

// The first frame at which the two plays part, with a little of both lines from where they
// differ; empty when they never do.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const auto at =
            static_cast<size_t>(std::mismatch(a[i].begin(), a[i].end(), b[i].begin()).first - a[i].begin());
        const size_t from = at > 40 ? at - 40 : 0;
        return "frame " + a[i].substr(0, a[i].find(' ')) + ": ..." + a[i].substr(from, 100) + " / ..." +
               b[i].substr(from, 100);
    }
    return a.size() == b.size() ? "" : "one play has more frames";
}

// "014" is won in well under a minute of game time.
TEST(LevelRepeat, LevelPlaysTheSameTwice)
{
    const Play first = PlayOnce(14);
    const Play second = PlayOnce(14);
    ASSERT_TRUE(first.finished);
    ASSERT_TRUE(second.finished);
    EXPECT_EQ(FirstDifference(first.states, second.states), "");
    EXPECT_EQ(first.ticks, second.ticks);
    EXPECT_EQ(first.seconds, second.seconds);
    EXPECT_EQ(first.score, second.score);
}

} // namespace
