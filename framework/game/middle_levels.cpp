// The level files held in memory: read at start-up, reordered, cleared and written back
// by the built-in editor.
#include "framework/game/middle.h"

#include "engine/fs/data_manager.h"
#include "engine/fs/safe_write.h"
#include "engine/text/format.h"

using namespace kiln;

namespace
{

// The format must contain one %s, which takes the level folder. The name follows that %s directly,
// so the folder string has to bring its own trailing separator.
PathRecord SceneLevelPath(const char* format)
{
    return PathRecord(Format(format, cMiddle::LevelFolder()));
}

// A missing buffer is reported as SAFE_WRITE_NO_PATH before the disk is touched, so a file already
// at that path stays as it was.
int WriteLevel(const ByteStream* buffer, const PathRecord& path)
{
    if (!buffer)
        return SAFE_WRITE_NO_PATH;
    return SafeWriteFile(path, buffer->Data(), buffer->Size());
}

} // namespace

// The number is the zero-based position in the list, padded to three digits: index 7 gives
// level007.lvl.
std::string cMiddle::LevelFileName(int index)
{
    return Format("%slevel%03i.lvl", LevelFolder(), index);
}

bool cMiddle::LoadLevels()
{
    // The size of the list decides which files are read, not what the folder holds, so the slots
    // must exist before this call.
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i]->Clear();
        cDataManager::ReadBinaryFile(PathRecord(LevelFileName(static_cast<int>(i))), levels[i].get());
    }
    cDataManager::ReadBinaryFile(SceneLevelPath("%smap.lvl"), mapLevel.get());
    cDataManager::ReadBinaryFile(SceneLevelPath("%sachieve.lvl"), achieveLevel.get());
    cDataManager::ReadBinaryFile(SceneLevelPath("%smenu.lvl"), menuLevel.get());
    cDataManager::ReadBinaryFile(SceneLevelPath("%scomics.lvl"), comicsLevel.get());
    return true;
}

// Every save goes through here, so lastLevelWrite and lastLevelWriteFile describe the latest
// attempt, whether it succeeded or not.
int cMiddle::NoteLevelWrite(const ByteStream* buffer, const PathRecord& path)
{
    lastLevelWrite = WriteLevel(buffer, path);
    lastLevelWriteFile = path.extension.empty() ? path.name : path.name + "." + path.extension;
    return lastLevelWrite;
}

void cMiddle::SaveLevels()
{
    int failed = SAFE_WRITE_OK;
    std::string failedFile;
    // The write stands first in the condition, so a failure does not stop the later levels from
    // being written. Only the first failure is remembered.
    for (size_t i = 0; i < levels.size(); ++i)
        if (NoteLevelWrite(levels[i].get(), PathRecord(LevelFileName(static_cast<int>(i)))) !=
                SAFE_WRITE_OK &&
            failed == SAFE_WRITE_OK) {
            failed = lastLevelWrite;
            failedFile = lastLevelWriteFile;
        }
    // Later writes have overwritten the noted result by now. If level 2 fails and level 3
    // succeeds, this puts level 2's code and file name back.
    if (failed != SAFE_WRITE_OK) {
        lastLevelWrite = failed;
        lastLevelWriteFile = failedFile;
    }
}

int cMiddle::SaveMapLevel()
{
    return NoteLevelWrite(mapLevel.get(), SceneLevelPath("%smap.lvl"));
}

int cMiddle::SaveAchieveLevel()
{
    return NoteLevelWrite(achieveLevel.get(), SceneLevelPath("%sachieve.lvl"));
}

int cMiddle::SaveMenuLevel()
{
    return NoteLevelWrite(menuLevel.get(), SceneLevelPath("%smenu.lvl"));
}

int cMiddle::SaveComicsLevel()
{
    return NoteLevelWrite(comicsLevel.get(), SceneLevelPath("%scomics.lvl"));
}

int cMiddle::MoveLevelUp(int index)
{
    // Level 0 has nothing above it, so its index comes back unchanged, as does one out of range.
    if (index <= 0 || index >= static_cast<int>(levels.size()))
        return index;
    // Only the pointers change places. The files follow at the next SaveLevels, which names them
    // by position.
    std::swap(levels[static_cast<size_t>(index)], levels[static_cast<size_t>(index - 1)]);
    return index - 1;
}

int cMiddle::MoveLevelDown(int index)
{
    // The size is cast before the subtraction: an empty list gives -1 and is refused, where an
    // unsigned size would wrap round.
    if (index < 0 || index >= static_cast<int>(levels.size()) - 1)
        return index;
    std::swap(levels[static_cast<size_t>(index)], levels[static_cast<size_t>(index + 1)]);
    return index + 1;
}

void cMiddle::ClearLevel(int index)
{
    // The slot itself stays, so the levels after it keep their numbers.
    if (index >= 0 && index < static_cast<int>(levels.size()))
        levels[static_cast<size_t>(index)]->Clear();
}
