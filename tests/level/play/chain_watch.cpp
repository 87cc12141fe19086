/*
 * Follows a level's current tutorial step and turns what each frame shows into rows, step names
 * and arrow faults. Observe converts the level clock to a tick, closes the open row when the step
 * pointer changes, begins the new step and lets Track open, check and close its row. ExpectedArrow
 * derives the arrow's place from the step's target, and ArrowCheck compares it with the control.
 * At most one row is open at a time, and it is the last in rows_. The CSV functions work on rows
 * and files handed to them and share one header.
 */
#include "chain_watch.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "engine/fs/safe_write.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui_events.h"
#include "framework/screens/window_lookup.h"
#include "level/controller/vorn_widget.h"
#include "level/tutorial/train.h"
#include "scene/objects/object.h"

namespace chains_test
{

namespace
{

constexpr int kLeft = 1;
constexpr int kBottom = 32;
constexpr float kTolerance = 1.0f;
constexpr const char* kHeader = "level,step,tick_shown,tick_passed\n";

bool ReadWhole(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // An empty file still returns true, with empty text; the header check in GatherChainCsv then
    // turns it away.
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

bool WriteWhole(const std::string& path, const std::string& text)
{
    return kiln::SafeWriteFile(kiln::PathRecord(path), text.data(), text.size()) == kiln::SAFE_WRITE_OK;
}

} // namespace

bool ArrowCheck::Holds() const
{
    // With no arrow wanted only visibility counts. Otherwise a gap of exactly 1.0 on an axis still
    // holds: wanted 100, got 101 passes and 101.5 fails.
    if (hidden)
        return !arrowVisible;
    return arrowVisible && std::fabs(gotX - wantX) <= kTolerance && std::fabs(gotY - wantY) <= kTolerance;
}

std::string ArrowCheck::Describe() const
{
    char text[160];
    if (hidden)
        std::snprintf(text, sizeof text, "no arrow wanted, arrow %s", arrowVisible ? "shown" : "hidden");
    else
        std::snprintf(text, sizeof text, "arrow %s at (%.1f, %.1f), wanted (%.1f, %.1f)",
                      arrowVisible ? "shown" : "hidden", gotX, gotY, wantX, wantY);
    return text;
}

std::string StepClassName(const cTrain& step)
{
    const char* raw = typeid(step).name();
    int status = 0;
    // The demangler allocates with malloc, so the buffer must go back through free. The returned
    // string copies the text before that happens; a failed demangling gives the raw name.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : raw;
}

// The object's frame centre goes through the camera and its radius with the camera's zoom;
// a control stands in the GUI's own units already.
bool ExpectedArrow(cTrain& step, cVornWidget& level, ArrowCheck& check)
{
    // Without an arrow control the check keeps its defaults and counts as not visible, which fits
    // a step that wants no arrow and is a fault for one that does.
    if (kiln::cCtrl* arrow = FindControl("train", "arrow")) {
        const kiln::Rect r = arrow->GetRect();
        check.arrowVisible = arrow->TestFlags(kiln::CF_VISIBLE);
        check.gotX = r.x;
        check.gotY = r.y;
    }
    if (step.noTarget) {
        check.hidden = true;
        return true;
    }
    kiln::vec2 point;
    float radius = 0.0f;
    if (step.targetObject) {
        const kiln::Rect r = step.targetObject->GetFrameRect(-1);
        level.WorldToVirtual(point, {r.x + r.w / 2.0f, r.y + r.h / 2.0f});
        // A 60 by 90 frame at zoom 2 gives 60 / 3 * 2 = 40.
        radius = std::min(r.w, r.h) / 3.0f * level.zoom;
    } else if (step.targetControl) {
        const kiln::Rect r = step.targetControl->GetRect();
        point = {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
        radius = r.h / 2.0f;
    } else {
        return false;
    }
    // With both bits set, a target point (200, 100) and radius 40 want the arrow at (160, 60);
    // with neither, at (240, 140).
    check.wantX = (step.placement & kLeft) ? point.x - radius : point.x + radius;
    check.wantY = (step.placement & kBottom) ? point.y - radius : point.y + radius;
    return true;
}

void ChainWatch::Observe(cVornWidget* level)
{
    if (!level)
        return;
    // Rounding keeps a time just short of a tick from losing it: 1.9999 s gives 59.997 and becomes
    // 60.
    tick_ = static_cast<int>(std::lround(level->elapsedTime * 30.0f));
    cTrain* step = level->tutorialStep.get();
    if (step != current_) {
        // The old row closes before the new step is tracked, because Track opens a row only while
        // open_ is false.
        if (open_)
            Pass();
        if (step)
            Begin(step);
        current_ = step;
    }
    if (step)
        Track(*step, *level);
}

void ChainWatch::Begin(cTrain* step)
{
    steps_.push_back(StepClassName(*step));
    shown_ = nullptr;
    shownFrames_ = -1;
}

// A step's row opens on the frame its hint shows and closes when the step lets go of it;
// the arrow is checked when it shows and, for a hint that follows its target, every frame.
void ChainWatch::Track(cTrain& step, cVornWidget& level)
{
    if (step.finished)
        finished_ = true;
    // shown_ still points at the step after its row closes, so a step that comes back to
    // TRAIN_SHOWN gets no second row.
    const bool opening = step.state == TRAIN_SHOWN && !open_ && shown_ != &step;
    if (opening) {
        rows_.push_back({level_, steps_.back(), tick_, -1});
        open_ = true;
        shown_ = &step;
        shownFrames_ = 0;
    } else if (open_) {
        ++shownFrames_;
    }
    if (open_ && step.state == TRAIN_SHOWN && (opening || step.follow)) {
        ArrowCheck check;
        if (!ExpectedArrow(step, level, check))
            arrowFaults_.push_back(steps_.back() + ": shown without a target");
        else if (!check.Holds())
            arrowFaults_.push_back(steps_.back() + " at tick " + std::to_string(tick_) + ": " +
                                   check.Describe());
    }
    if (open_ && step.state != TRAIN_SHOWN)
        Pass();
}

void ChainWatch::Pass()
{
    rows_.back().passed = tick_;
    open_ = false;
    shownFrames_ = -1;
}

bool WriteChainCsv(const std::string& path, const std::vector<ChainRow>& rows)
{
    // A row that was never closed goes out with -1 as its tick_passed.
    std::string text = kHeader;
    for (const ChainRow& row : rows)
        text += row.level + "," + row.step + "," + std::to_string(row.shown) + "," +
                std::to_string(row.passed) + "\n";
    return WriteWhole(path, text);
}

bool GatherChainCsv(const std::string& folder, const std::vector<std::string>& levels, const std::string& out,
                    std::string& missing)
{
    std::string table = kHeader;
    const std::string header = kHeader;
    for (const std::string& level : levels) {
        const std::string path = folder + "/" + level + ".csv";
        std::string text;
        // The header must match to the byte, and a shorter text simply compares unequal. The table
        // is written only after every level has been read, so one bad file leaves the output
        // alone.
        if (!ReadWhole(path, text) || text.compare(0, header.size(), header) != 0) {
            missing = path;
            return false;
        }
        table += text.substr(header.size());
    }
    if (!WriteWhole(out, table)) {
        missing = out;
        return false;
    }
    return true;
}

} // namespace chains_test
