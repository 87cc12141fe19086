// The game object's profile operations: the registry of profiles, logging players on and
// off, "info.dat".
#include "framework/game/garden.h"

cPlayerBase* cGarden::NewPlayer(const std::string& id)
{
    return new cPlayerBase(id);
}

std::string cMiddle::AddPlayer(const std::string& displayName)
{
    (void)displayName;
    return std::string();
}

int cMiddle::DeletePlayer(const std::string& id)
{
    (void)id;
    return 1;
}

int cMiddle::SwitchPlayer(const std::string& id)
{
    if (currentPlayer && currentPlayer->id == id)
        return 0;
    currentPlayer.reset(NewPlayer(id));
    return 0;
}

std::string cMiddle::GetPlayerFolder(const std::string& id)
{
    if (id.empty())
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
    return 0;
}

bool cMiddle::ReadPlayers(std::string* currentId)
{
    currentId->clear();
    return false;
}

void cMiddle::AddPlayerValueName(const std::string& name)
{
    playerValueNames.push_back(name);
}

int cMiddle::GetPlayerValueCount()
{
    return static_cast<int>(playerValueNames.size());
}
