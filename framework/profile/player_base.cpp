#include "framework/profile/player_base.h"

#include <algorithm>
#include <limits>

#include "engine/fs/byte_stream.h"
#include "engine/fs/data_manager.h"
#include "engine/fs/file_system.h"
#include "engine/log/log.h"
#include "framework/game/middle.h"
#include "framework/profile/profile_folders.h"

namespace
{

// Takes the game object's next player number for a new profile. The number stays at the end
// of the int range once it gets there; the caller that could overwrite a profile (adding a
// player) refuses when that id is taken.
std::string TakeFreshId(cMiddle& game)
{
    const std::string id = FreshPlayerId(game.nextPlayerNumber);
    game.nextPlayerNumber = std::max(game.nextPlayerNumber, 0);
    if (game.nextPlayerNumber < std::numeric_limits<int>::max())
        ++game.nextPlayerNumber;
    return id;
}

} // namespace

cPlayerBase::cPlayerBase(const std::string& givenId) : id(givenId)
{
    cMiddle& game = *g_Middle;
    achieveProgress.assign(game.GetAchievementCount(), 0.0f);
    achieveNew.assign(game.GetAchievementCount(), 0);
    playerValues.assign(static_cast<size_t>(std::max(game.GetPlayerValueCount(), 0)), 0);
    levels.assign(static_cast<size_t>(std::max(game.GetLevelCount(), 0)), LevelProgress{});
    if (id.empty()) {
        id = TakeFreshId(game);
        game.players.emplace(id, std::string());
    }
    const std::string folder = game.GetPlayerFolder(id);
    if (!folder.empty() && !kiln::cFileSystem::FolderExists(kiln::PathRecord(folder)))
        kiln::cFileSystem::CreateFolder(folder);
    if (!levels.empty())
        levels[0].grade = LEVEL_READY;
}

void cPlayerBase::SetName(const std::string& newName)
{
    name = newName;
    if (IsPlayerId(id))
        g_Middle->players[id] = newName;
}

int cPlayerBase::SetCurrentLevel(int index)
{
    const int count = g_Middle->GetLevelCount();
    if (count != 0)
        currentLevel = std::clamp(index, 0, count - 1);
    return count;
}

LevelProgress* cPlayerBase::CurrentLevelProgress()
{
    if (currentLevel < 0 || static_cast<size_t>(currentLevel) >= levels.size())
        return nullptr;
    return &levels[static_cast<size_t>(currentLevel)];
}

kiln::PathRecord cPlayerBase::FilePath() const
{
    const std::string folder = g_Middle->GetPlayerFolder(id);
    if (folder.empty())
        return kiln::PathRecord();
    return kiln::PathRecord(kiln::PathRecord(folder), "middle.dat");
}

bool cPlayerBase::Load()
{
    const kiln::PathRecord path = FilePath();
    kiln::ByteStream stream;
    // A profile without its file yet is a new one: nothing to log.
    if (!ReadPlayerFile(path, &stream, "cPlayerBase"))
        return false;
    if (!ReadMiddleDat(stream, *this, path.full))
        damagedBytes.assign(stream.Data(), stream.Data() + stream.Size());
    return true;
}

bool cPlayerBase::Save()
{
    const kiln::PathRecord path = FilePath();
    if (path.IsEmpty()) {
        kiln::LogMessage("cPlayerBase", kiln::LOG_WARNING, "Player id '%s' is not a profile id; not saved",
                         id);
        return true;
    }
    // What could not be read of a damaged file is still in its bytes: they are kept first.
    if (!damagedBytes.empty() && KeepDamagedCopy(path, damagedBytes))
        damagedBytes.clear();
    kiln::ByteStream stream;
    WriteMiddleDat(stream, *this);
    kiln::cDataManager::WriteBinaryFile(&stream, path);
    return true;
}
