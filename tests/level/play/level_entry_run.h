#pragma once
// One of the forty levels entered on the built data set as a player enters it: a profile with
// the levels before it won and the hints as asked, then the map, the level's point, "Play"
// and the opening talk clicked through as the script's first steps. The caller's steps play
// the level; the run must leave no locale key read with an empty text that was not empty
// before it, and no error or missing resource in the log.
#include <functional>
#include <set>
#include <string>

#include "level/e2e/level_entry.h"
#include "support/log_capture.h"

namespace level_play
{

class LevelEntryRun
{
  public:
    LevelEntryRun(int index, bool hints);

    // Runs the script for at most `maxFrames` frames.
    void Run(int maxFrames);
    // The empty locale texts as they stand, for the check at the end; a step of the script
    // once the play is over.
    void NoteEmptyTexts();
    // The checks that end every entry: the empty texts and the log.
    void ExpectClean() const;

    bool Hints() const { return hints_; }
    std::string AppFolder() const { return run_.AppFolder(); }

    screens_e2e::Script script;
    // Called with the frame number before the script's step of every frame, when set.
    std::function<void(int)> eachFrame;

  private:
    kiln_test::LogCapture log_;
    kiln_test::EntryRun run_;
    bool hints_;
    std::set<std::string> emptyBefore_, emptyAfter_;
};

} // namespace level_play
