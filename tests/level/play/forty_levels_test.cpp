// Each of the forty levels played to its results by the scripted player, as a player plays
// it: a profile with the levels before it won and the hints on, the map, the level's point,
// "Play", the talk clicked through, then the level's plan with the mouse. Each run leaves its
// row and its results frame in the test output; a last entry gathers the rows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "level_entry_run.h"
#include "scripted_player.h"
#include "state_trace.h"
#include "support/test_paths.h"

namespace
{

using namespace screens_e2e;
using namespace level_e2e;

// Enough frames for the longest level time with the way in and the results.
constexpr int kMaxFrames = 20000;

std::string RowsFolder()
{
    const std::string folder = kiln_test::OutputFolder() + "/forty_levels";
    std::filesystem::create_directories(folder);
    return folder;
}

struct LevelResult {
    int grade = -1;
    float seconds = -1.0f;
    int score = -1;
    int ticks = 0;
    double wallSeconds = 0.0;
};

void WriteRow(const std::string& name, const LevelResult& r)
{
    const std::string file = RowsFolder() + "/" + name + ".csv";
    const std::string temp = file + ".tmp";
    {
        std::ofstream out(temp);
        char row[160];
        std::snprintf(row, sizeof row, "%s,%d,%.2f,%d,%d,%.1f\n", name.c_str(), r.grade, r.seconds, r.score,
                      r.ticks, r.wallSeconds);
        out << row;
        out.flush();
    }
    std::filesystem::rename(temp, file);
}

std::string RecordFile(const std::string& name)
{
    return RowsFolder() + "/" + name + ".dat";
}

// The profile file as the run left it, kept for the map entry.
void KeepRecord(const std::string& appFolder, const std::string& name)
{
    const std::string temp = RecordFile(name) + ".tmp";
    std::filesystem::copy_file(appFolder + "/profile/plr000/middle.dat", temp,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(temp, RecordFile(name));
}

void PlayLevel(int index)
{
    const std::string name = LevelName(index);
    const level_play::PlanMaker* make = level_play::FindPlan(name);
    ASSERT_NE(make, nullptr) << "no plan for level " << name;
    level_play::LevelEntryRun entry(index, true);
    plat::FrameImage frame;
    std::string png, status;
    level_play::ScriptedPlayer player((*make)());
    // KILN_PLAY_TRACE=n prints where the run stands every n seconds of play.
    if (const char* trace = std::getenv("KILN_PLAY_TRACE"))
        player.traceFrames = std::atoi(trace) * 30;
    // KILN_PLAY_STATE=file writes the level's state line of every frame there.
    std::unique_ptr<level_play::StateTrace> states;
    if (const char* path = std::getenv("KILN_PLAY_STATE"))
        states = std::make_unique<level_play::StateTrace>(path);
    LevelResult result;

    Script& s = entry.script;
    s.Then([&](int) {
        const bool ended = player.Frame();
        // Where the run stands, for a run that stops short: once a second is enough.
        if (ended || player.frame % 30 == 0)
            status = player.Status();
        return ended;
    });
    s.Do([&] {
        if (cVornWidget* level = Level()) {
            result.grade = level->GetCupGrade();
            result.seconds = level->GetElapsedTime();
            result.score = level->GetScore();
        }
        result.ticks = player.frame;
    });
    // The results count up for a few seconds before they stand.
    s.Wait(150).Do([&] { entry.NoteEmptyTexts(); });
    s.Capture(frame, "forty_" + name + ".png", png);
    const auto started = std::chrono::steady_clock::now();
    if (states)
        entry.eachFrame = [&](int f) { states->Write(f); };
    entry.Run(kMaxFrames);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At() << ": " << status;
    WriteRow(name, result);
    KeepRecord(entry.AppFolder(), name);
    std::printf("level %s: grade %d in %.1f s, score %d, %d ticks, %.0f s wall; frame %s\n", name.c_str(),
                result.grade, result.seconds, result.score, result.ticks, result.wallSeconds, png.c_str());

    EXPECT_FALSE(player.GameOver()) << status;
    EXPECT_GE(result.grade, LEVEL_SILVER) << status;
    EXPECT_GT(frame.width, 0);
    entry.ExpectClean();
}

class FortyLevelsTest : public ::testing::Test
{
  public:
    explicit FortyLevelsTest(int index) : index_(index) {}
    void TestBody() override { PlayLevel(index_); }

  private:
    int index_;
};

// FortyLevels.Level000 ... FortyLevels.Level039.
const bool registered = [] {
    for (int i = 0; i < 40; ++i)
        ::testing::RegisterTest("FortyLevels", ("Level" + LevelName(i)).c_str(), nullptr, nullptr, __FILE__,
                                __LINE__, [i]() -> ::testing::Test* { return new FortyLevelsTest(i); });
    return true;
}();

// Runs after the forty (ordered by the test properties): one table of every row.
TEST(FortyLevelsTable, GathersTheRows)
{
    std::ostringstream table;
    table << "level,grade,seconds,score,ticks,wall_seconds\n";
    std::vector<std::string> missing;
    for (int i = 0; i < 40; ++i) {
        std::ifstream in(RowsFolder() + "/" + LevelName(i) + ".csv");
        std::string row;
        if (std::getline(in, row) && !row.empty())
            table << row << "\n";
        else
            missing.push_back(LevelName(i));
    }
    const std::string file = kiln_test::OutputFolder() + "/forty_levels.csv";
    {
        std::ofstream out(file + ".tmp");
        out << table.str();
        out.flush();
    }
    std::filesystem::rename(file + ".tmp", file);
    std::printf("%s", table.str().c_str());
    std::string list;
    for (const std::string& name : missing)
        list += " " + name;
    EXPECT_TRUE(missing.empty()) << "levels without a row:" << list;
}

} // namespace
