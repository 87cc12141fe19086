#pragma once
// Watches a level's tutorial chain from outside while it is played: which step is current,
// the tick its hint showed and the tick it passed, whether the arrow stood where the step's
// target is on the screen, and whether the chain's last step finished. The rows go to a CSV
// file per level, gathered afterwards into one table.
#include <string>
#include <vector>

class cTrain;
class cVornWidget;

namespace chains_test
{

struct ChainRow {
    std::string level;
    std::string step;
    int shown = -1;
    int passed = -1;
};

// Where the arrow should stand for a step's target and where it stood, in virtual units.
struct ArrowCheck {
    bool hidden = false;        // the step points nowhere: no arrow wanted
    bool arrowVisible = false;  // what the window showed
    float wantX = 0, wantY = 0; // the arrow's corner for the target's point and radius
    float gotX = 0, gotY = 0;   // the arrow control's corner
    bool Holds() const;
    std::string Describe() const;
};

// The class name of a step as the code spells it ("train000::cTakeTree").
std::string StepClassName(const cTrain& step);

// The arrow's corner the hint must take for the step's target, measured from the target
// itself through the level's camera; false when the step has no target.
bool ExpectedArrow(cTrain& step, cVornWidget& level, ArrowCheck& check);

class ChainWatch
{
  public:
    explicit ChainWatch(std::string levelName) : level_(std::move(levelName)) {}

    // Once per frame, after the frame's play ticks.
    void Observe(cVornWidget* level);

    const std::vector<ChainRow>& Rows() const { return rows_; }
    // Every step the chain made, shown or not, in order.
    const std::vector<std::string>& Steps() const { return steps_; }
    // The arrow checks failed, one text each.
    const std::vector<std::string>& ArrowFaults() const { return arrowFaults_; }
    // The last step of the chain marked itself finished.
    bool Finished() const { return finished_; }
    // The step that is current and shown, or null.
    cTrain* Shown() const { return open_ ? shown_ : nullptr; }
    // Frames since the current step's hint showed; -1 while none shows.
    int ShownFrames() const { return shownFrames_; }
    // The tick of the level clock (elapsed time in fixed steps).
    int Tick() const { return tick_; }

  private:
    void Begin(cTrain* step);
    void Track(cTrain& step, cVornWidget& level);
    void Pass();

    std::string level_;
    std::vector<ChainRow> rows_;
    std::vector<std::string> steps_;
    std::vector<std::string> arrowFaults_;
    const cTrain* current_ = nullptr;
    cTrain* shown_ = nullptr;
    bool open_ = false;
    bool finished_ = false;
    int shownFrames_ = -1;
    int tick_ = 0;
};

// The rows as "level,step,tick_shown,tick_passed" lines under a header, written to a temp
// file beside the path and renamed over it; false when it could not be written.
bool WriteChainCsv(const std::string& path, const std::vector<ChainRow>& rows);

// The per-level files of the levels, in that order, as one table with one header; false
// with the name of the first missing or unreadable file in `missing`.
bool GatherChainCsv(const std::string& folder, const std::vector<std::string>& levels, const std::string& out,
                    std::string& missing);

} // namespace chains_test
