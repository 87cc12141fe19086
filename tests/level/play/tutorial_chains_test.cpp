// The fifteen tutorial chains on their real levels, through the real entry code: a profile
// with the level open and the hints on, the map, the level's point, the talk, and then a
// player who does what each hint asks through SDL's queue. Every step must show in chain
// order with its arrow at its target, pass, and the last step must finish. Each level's rows
// go to "tutorial_chains/NNN.csv" and the first hint's frame to "tutorial_NNN.png"; a last
// entry gathers the rows. A run of the first level with the hints off never shows the hint.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chain_watch.h"
#include "engine/gui/ctrl.h"
#include "framework/screens/window_lookup.h"
#include "goals.h"
#include "hint_player.h"
#include "level/tutorial/train.h"
#include "level_entry_run.h"
#include "level_view.h"
#include "plan.h"
#include "scripted_player.h"

namespace
{

using namespace screens_e2e;
using namespace level_e2e;
using namespace chains_test;

struct ChainLevel {
    const char* level;
    std::vector<std::string> steps;
    // How long the chain may take, in frames of one fixed step.
    int frames;
    // The level's own plan would win it before the chain is through: the workers only gather.
    bool gatherOnly = false;
    // Why the scripted player cannot yet bring the chain to its end; empty when it can.
    const char* pending = "";
};

const std::vector<ChainLevel>& ChainLevels()
{
    static const std::vector<ChainLevel> levels = {
        {"000",
         {"train000::cTakeTree", "train000::cRepairBridge0", "train000::cPanelTask", "train000::cLevelTime",
          "train000::cTakeField", "train000::cRepairBridge1", "train000::cRemoveBarrier",
          "train000::cUseAltar", "train000::cBuildHouse", "train000::cTargets", "train000::cRightClick"},
         7200,
         true},
        {"001", {"train001::cBuildTower"}, 1800},
        {"003", {"train003::cGoblinInfo"}, 5400, true},
        {"009",
         {"train009::cAltarEnemyInfo", "train009::cAltarInfo", "train009::cBellInfo",
          "train009::cUpgradeHouse"},
         5400,
         true},
        {"010", {"train010::cAchieve0", "train010::cAchieve1"}, 5400},
        {"011", {"train011::cSaveWorker", "train011::cAddWorker", "train011::cFreeWorker"}, 5400},
        {"019", {"train019::cTowerEnemyInfo", "train019::cAltarInfo"}, 1800},
        {"020", {"train020::cTankInfo", "train020::cBellInfo"}, 1800},
        {"021", {"train021::cLighthouseInfo"}, 1800},
        {"025", {"train025::cBanditInfo", "train025::cPrisonInfo"}, 1800},
        {"029", {"train029::cGoblinInfo"}, 5400},
        {"032", {"train032::cAltarEnemyInfo"}, 1800},
        {"035",
         {"train035::cNightTimer", "train035::cBonfireInfo", "train035::cBonfire0", "train035::cBonfire1",
          "train035::cBonfireStew0", "train035::cBonfireStew1"},
         9000,
         true},
        {"036", {"train036::cSuccubInfo", "train036::cAltarInfo"}, 5400},
        {"037",
         {"train037::cAddWorker", "train037::cAddedWorker", "train037::cFreeWorker", "train037::cFreedWorker",
          "train037::cKillWitch", "train037::cKilledWitch"},
         7200,
         true},
    };
    return levels;
}

std::string ChainFolder()
{
    const std::string folder = kiln_test::OutputFolder() + "/tutorial_chains";
    std::filesystem::create_directories(folder);
    return folder;
}

// The first hint of the chain, read back once it has faded in, with where its parts stood.
class FirstHintShot
{
  public:
    void Step(const ChainWatch& watch, const std::string& fileName)
    {
        if (taken_ || watch.Rows().size() != 1 || !watch.Shown())
            return;
        if (asked_) {
            plat::GetPresentedFrame(&image);
            plat::SetFrameCapture(false);
            png = kiln_test::WriteFramePng(image, fileName);
            taken_ = true;
        } else if (watch.ShownFrames() >= kFadedIn) {
            arrowShown = watch.Shown()->noTarget == false;
            arrow = Rect("arrow");
            frame = Rect("frame");
            text = Rect("text");
            plat::SetFrameCapture(true);
            asked_ = true;
        }
    }
    // The player waits while the first hint's frame is being read back, and only then: a chain
    // whose first hint waits for the player's doing (a way opened on "010") would never see it.
    bool Busy(const ChainWatch& watch) const { return !taken_ && watch.Rows().size() == 1 && watch.Shown(); }
    bool Taken() const { return taken_; }

    plat::FrameImage image;
    std::string png;
    bool arrowShown = false;
    kiln::Rect arrow, frame, text;

  private:
    static constexpr int kFadedIn = 20;
    static kiln::Rect Rect(const char* control)
    {
        kiln::cCtrl* ctrl = FindControl("train", control);
        return ctrl ? ctrl->GetRect() : kiln::Rect{};
    }
    bool asked_ = false;
    bool taken_ = false;
};

// Pixels of a rectangle of the virtual screen (sizes may be negative, as a mirrored arrow's
// are) that pass the test, out of those looked at.
template <class Test>
int CountPixels(const plat::FrameImage& image, const kiln::Rect& r, Test test, int& seen)
{
    const float x0 = std::min(r.x, r.x + r.w), x1 = std::max(r.x, r.x + r.w);
    const float y0 = std::min(r.y, r.y + r.h), y1 = std::max(r.y, r.y + r.h);
    int hits = 0;
    seen = 0;
    for (float y = y0 + 1; y < y1 - 1; y += 2)
        for (float x = x0 + 1; x < x1 - 1; x += 2) {
            ++seen;
            hits += test(PixelAt(image, {x, y})) ? 1 : 0;
        }
    return hits;
}

bool Reddish(const uint8_t* p)
{
    return p[0] > p[1] + 50 && p[0] > p[2] + 50;
}
bool Paper(const uint8_t* p)
{
    return Near(p, 0xff, 0xf6, 0xdc, 30);
}
bool Ink(const uint8_t* p)
{
    return p[0] + p[1] + p[2] < 330;
}

// The arrow's red, the frame's paper and the text's ink, each where the hint put them.
void ExpectHintPixels(const FirstHintShot& shot)
{
    ASSERT_TRUE(shot.Taken()) << "the first hint was gone before its frame was read back";
    ASSERT_GT(shot.image.width, 0);
    int seen = 0;
    const int red = CountPixels(shot.image, shot.arrow, Reddish, seen);
    if (shot.arrowShown) {
        EXPECT_GT(red, seen / 10) << "arrow pixels " << red << " of " << seen;
    }
    // The frame's border strip, between its edge and the text box.
    const kiln::Rect strip{shot.frame.x + 4, shot.frame.y + 4, shot.text.x - shot.frame.x - 6,
                           shot.frame.h - 8};
    const int paper = CountPixels(shot.image, strip, Paper, seen);
    EXPECT_GT(paper, seen * 8 / 10) << "frame pixels " << paper << " of " << seen;
    const int textPaper = CountPixels(shot.image, shot.text, Paper, seen);
    const int ink = CountPixels(shot.image, shot.text, Ink, seen);
    EXPECT_GT(ink, 20) << "text pixels " << ink << " of " << seen;
    EXPECT_GT(textPaper, seen / 2) << "paper under the text " << textPaper << " of " << seen;
}

// How long the run with the hints off plays on in the level.
constexpr int kHintsOffFrames = 600;

struct RunOutcome {
    bool finished = false;
    size_t scriptAt = 0;
    bool trainEverShown = false;
    bool levelEnded = false;
    std::string status;
};

// Where the current step stands, for a run that stops short of the chain's end.
std::string StepStatus(cVornWidget* level)
{
    if (!level || !level->tutorialStep)
        return "";
    cTrain& step = *level->tutorialStep;
    std::string out = "; step " + StepClassName(step) + " in state " + std::to_string(step.state);
    if (auto* target = dynamic_cast<cGameObject*>(step.targetObject))
        out += ", target \"" + target->GetName() + "\" in state " + std::to_string(target->GetState()) +
               (target->workFlag ? ", reached" : ", cut off") + ", work answer " +
               std::to_string(target->CanStartWork());
    std::vector<kiln::vec2> path;
    if (step.targetObject && level->homeBuilding)
        out += level->FindPath(path, level->homeBuilding, step.targetObject, false) ? ", a path from home"
                                                                                    : ", no path from home";
    if (level->hoveredObject)
        out += ", pointer over \"" + level->hoveredObject->GetName() + "\"";
    for (cGameObject* wife : level_play::ObjectsOfType(UNIT_WIFE))
        if (auto* man = dynamic_cast<cMan*>(wife))
            out += ", wife in state " + std::to_string(man->state) +
                   (man->target ? " at \"" + man->target->GetName() + "\"" : "");
    return out;
}

// The level the entry opens from the map, watched and played frame by frame by the level's
// plan and what the hints ask, until the chain's last step finished (or the level ended, or
// the frames ran out).
void PlayLevel(level_play::LevelEntryRun& entry, const std::string& name, int frames, bool gatherOnly,
               ChainWatch& watch, FirstHintShot& shot, RunOutcome& out)
{
    const bool hints = entry.Hints();
    const level_play::PlanMaker* plan = gatherOnly ? nullptr : level_play::FindPlan(name);
    level_play::ScriptedPlayer hands(plan ? (*plan)() : level_play::Plan().Beside(level_play::KeepAllBusy()));
    HintPlayer player(hands);

    Script& s = entry.script;
    auto left = std::make_shared<int>(hints ? 15 : kHintsOffFrames);
    s.Then([&, left](int) {
        cVornWidget* level = Level();
        watch.Observe(level);
        out.trainEverShown = out.trainEverShown || WindowShown("train");
        shot.Step(watch, "tutorial_" + name + ".png");
        // Hands off while the first hint is read back, so it stays as it showed.
        if (!shot.Busy(watch)) {
            if (!player.Holds())
                out.levelEnded = hands.Frame() || out.levelEnded;
            player.Act(watch, level);
        }
        if (hands.frame % 30 == 0)
            out.status = hands.Status() + StepStatus(level);
        if (out.levelEnded)
            return true;
        if (hints && !(watch.Finished() && shot.Taken()))
            return false;
        return --*left <= 0;
    });
    s.Do([&] { entry.NoteEmptyTexts(); });
    entry.Run(frames);
    out.finished = s.Finished();
    out.scriptAt = s.At();
}

class TutorialChains : public ::testing::Test
{
  public:
    explicit TutorialChains(const ChainLevel* chain) : chain_(chain) {}
    void TestBody() override;

  private:
    const ChainLevel* chain_;
};

void TutorialChains::TestBody()
{
    if (*chain_->pending)
        GTEST_SKIP() << chain_->pending;
    const std::string name = chain_->level;
    level_play::LevelEntryRun entry(std::stoi(name), true);
    ChainWatch watch(name);
    FirstHintShot shot;
    RunOutcome out;
    PlayLevel(entry, name, chain_->frames, chain_->gatherOnly, watch, shot, out);
    EXPECT_TRUE(WriteChainCsv(ChainFolder() + "/" + name + ".csv", watch.Rows()));
    std::printf("frame: %s\n", shot.png.c_str());
    for (const ChainRow& row : watch.Rows())
        std::printf("%s,%s,%d,%d\n", row.level.c_str(), row.step.c_str(), row.shown, row.passed);

    std::printf("%s\n", out.status.c_str());
    EXPECT_TRUE(out.finished) << "stopped at script step " << out.scriptAt << " after " << watch.Rows().size()
                              << " hints: " << out.status;
    EXPECT_FALSE(out.levelEnded) << "the level ended before its chain: " << out.status;
    EXPECT_EQ(watch.Steps(), chain_->steps);
    std::vector<std::string> shown;
    for (const ChainRow& row : watch.Rows()) {
        shown.push_back(row.step);
        EXPECT_GE(row.passed, row.shown) << row.step;
    }
    EXPECT_EQ(shown, chain_->steps);
    EXPECT_TRUE(watch.Finished());
    for (const std::string& fault : watch.ArrowFaults())
        ADD_FAILURE() << fault;
    ExpectHintPixels(shot);
    entry.ExpectClean();
}

// One entry per chain, named after its level, so CTest runs them side by side.
const bool kRegistered = [] {
    for (const ChainLevel& chain : ChainLevels())
        ::testing::RegisterTest("TutorialChains", ("Level" + std::string(chain.level)).c_str(), nullptr,
                                nullptr, __FILE__, __LINE__,
                                [&chain]() -> ::testing::Test* { return new TutorialChains(&chain); });
    return true;
}();

TEST(TutorialHints, OffNeverShowsTheHint)
{
    level_play::LevelEntryRun entry(0, false);
    ChainWatch watch("000");
    FirstHintShot shot;
    RunOutcome out;
    PlayLevel(entry, "000", 1800, false, watch, shot, out);
    EXPECT_TRUE(out.finished) << "stopped at script step " << out.scriptAt;
    EXPECT_FALSE(out.trainEverShown);
    EXPECT_TRUE(watch.Rows().empty());
    entry.ExpectClean();
}

// Runs after every chain entry (CTest orders it last) and makes their rows one table.
TEST(TutorialChainsTable, Gather)
{
    std::vector<std::string> levels;
    for (const ChainLevel& chain : ChainLevels())
        if (!*chain.pending)
            levels.push_back(chain.level);
    std::string missing;
    EXPECT_TRUE(
        GatherChainCsv(ChainFolder(), levels, kiln_test::OutputFolder() + "/tutorial_chains.csv", missing))
        << "no rows in " << missing;
}

} // namespace
