// The game object's profile operations: the registry of profiles, logging players on and
// off, "info.dat".

#include <limits>

#include "engine/fs/byte_stream.h"
#include "engine/fs/data_manager.h"
#include "engine/fs/file_system.h"
#include "engine/log/log.h"
#include "framework/game/garden.h"
#include "framework/profile/player.h"
#include "framework/profile/profile_folders.h"

namespace
{

const char* const kInfoDatPath = "{AppPath}/profile/info.dat";

void RefuseId(const std::string& id)
{
    kiln::LogMessage("cMiddle", kiln::LOG_WARNING, "Player id '%s' is not a profile id; refused", id);
}

} // namespace

cPlayerBase* cGarden::NewPlayer(const std::string& id)
{
    return new cPlayer(id);
}

bool cMiddle::PlayerIdTaken(const std::string& id)
{
    return players.count(id) || ProfileFileExists(id);
}

std::string cMiddle::AddPlayer(const std::string& displayName)
{
    // The new profile's save must never go over a player's progress: numbers whose folder
    // holds a profile already (a registry that was lost or damaged forgot them) are skipped.
    // Each skip passes a taken id, so this ends; a taken id left at the end of the number
    // range refuses the new player.
    while (nextPlayerNumber >= 0 && nextPlayerNumber < std::numeric_limits<int>::max() &&
           PlayerIdTaken(FreshPlayerId(nextPlayerNumber))) {
        kiln::LogMessage("cMiddle", kiln::LOG_WARNING, "Player id '%s' is taken; skipped",
                         FreshPlayerId(nextPlayerNumber));
        ++nextPlayerNumber;
    }
    if (PlayerIdTaken(FreshPlayerId(nextPlayerNumber))) {
        kiln::LogMessage("cMiddle", kiln::LOG_ERROR, "No free player number left for '%s'", displayName);
        return std::string();
    }
    std::unique_ptr<cPlayerBase> player(NewPlayer(std::string()));
    player->SetName(displayName);
    player->Save();
    const std::string id = player->id;
    player.reset();
    SavePlayers();
    return id;
}

int cMiddle::DeletePlayer(const std::string& id)
{
    if (!currentPlayer) {
        kiln::LogMessage("cMiddle", kiln::LOG_NORMAL, "Active player not found. Delete '%s' canceled.", id);
        return 1;
    }
    if (id == currentPlayer->id) {
        kiln::LogMessage("cMiddle", kiln::LOG_NORMAL, "Can't delete active player: %s", id);
        return 2;
    }
    // The id names the folder that is removed with everything in it.
    if (!IsPlayerId(id)) {
        RefuseId(id);
        return 3;
    }
    // Without its closing separator, so a player folder that is a link is never followed:
    // a path ending in a separator names the folder the link points to.
    std::string folder = GetPlayerFolder(id);
    folder.pop_back();
    kiln::cFileSystem::RemoveFolder(kiln::PathRecord(folder));
    players.erase(id);
    SavePlayers();
    kiln::LogMessage("cMiddle", kiln::LOG_NORMAL, "Player '%s' is deleted", id);
    return 0;
}

int cMiddle::SwitchPlayer(const std::string& requested)
{
    std::string id = requested;
    if (!id.empty() && !IsPlayerId(id)) {
        RefuseId(id);
        if (currentPlayer)
            return 0;
        id.clear();
    }
    if (currentPlayer) {
        if (currentPlayer->id == id)
            return 0;
        kiln::LogMessage("cMiddle", kiln::LOG_NORMAL, "Logoff player with id '%s'", currentPlayer->id);
        currentPlayer->Save();
        currentPlayer.reset();
    }
    currentPlayer.reset(NewPlayer(id));
    currentPlayer->Load();
    kiln::LogMessage("cMiddle", kiln::LOG_NORMAL, "Logon player with id '%s'", currentPlayer->id);
    return 0;
}

std::string cMiddle::GetPlayerFolder(const std::string& id)
{
    // Only a profile id can name a folder: nothing else may reach outside the profile folder.
    if (!IsPlayerId(id))
        return std::string();
    return "{AppPath}/profile/" + id + "\\";
}

std::string cMiddle::FindPlayerId(const std::string& displayName)
{
    for (const auto& [id, name] : players)
        if (name == displayName)
            return id;
    return std::string();
}

int cMiddle::SavePlayers()
{
    if (!damagedRegistryBytes.empty() &&
        KeepDamagedCopy(kiln::PathRecord(kInfoDatPath), damagedRegistryBytes))
        damagedRegistryBytes.clear();
    PlayerRegistry registry;
    registry.nextNumber = nextPlayerNumber;
    registry.names = players;
    registry.currentId = currentPlayer ? currentPlayer->id : std::string();
    kiln::ByteStream stream;
    WriteInfoDat(stream, registry);
    kiln::cDataManager::WriteBinaryFile(&stream, kiln::PathRecord(kInfoDatPath));
    return 0;
}

bool cMiddle::ReadPlayers(std::string* currentId)
{
    currentId->clear();
    const kiln::PathRecord path(kInfoDatPath);
    PlayerRegistry registry;
    registry.names = players;
    registry.nextNumber = nextPlayerNumber;
    kiln::ByteStream stream;
    const bool read = ReadPlayerFile(path, &stream, "cMiddle");
    if (read && !ReadInfoDat(stream, registry, path.full))
        damagedRegistryBytes.assign(stream.Data(), stream.Data() + stream.Size());
    // Whatever the registry lost, the folders still tell.
    RelistProfileFolders(registry);
    players = std::move(registry.names);
    nextPlayerNumber = registry.nextNumber;
    *currentId = registry.currentId;
    return read;
}

void cMiddle::AddPlayerValueName(const std::string& name)
{
    playerValueNames.push_back(name);
}

int cMiddle::GetPlayerValueCount()
{
    return static_cast<int>(playerValueNames.size());
}
