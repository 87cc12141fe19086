/*
 * The constructor queues the entry steps, callers append theirs to the script before Run, and
 * ExpectClean compares two snapshots of empty texts, so NoteEmptyTexts has to come before it.
 */
#include "level_entry_run.h"

#include <functional>

namespace level_play
{

using namespace level_e2e;

LevelEntryRun::LevelEntryRun(int index, bool hints) : hints_(hints)
{
    DataCopy() = KILN_BUILT_DATA;
    run_.hooks.makeGameObject = &MakeLevelGame;
    ProfileData profile = ProfileWithLevelOpen(index);
    profile.hints = hints;
    WriteProfile(run_.AppFolder(), profile);
    emptyBefore_ = EmptyTexts();
    // Only queues steps ahead of the caller's; nothing plays until Run.
    PlayFromTheMap(script, index);
    ClickThroughTalk(script);
}

void LevelEntryRun::Run(int maxFrames)
{
    run_.Run(
        [this](int frame) {
            if (eachFrame)
                eachFrame(frame);
            return script(frame);
        },
        maxFrames);
}

void LevelEntryRun::NoteEmptyTexts()
{
    emptyAfter_ = EmptyTexts();
}

void LevelEntryRun::ExpectClean() const
{
    ExpectNoNewEmptyTexts(emptyBefore_, emptyAfter_);
    ExpectCleanLog(log_);
}

} // namespace level_play
