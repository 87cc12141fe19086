#include "framework/profile/player_base.h"

cPlayerBase::cPlayerBase(const std::string& id) : id(id) {}

void cPlayerBase::SetName(const std::string& newName)
{
    name = newName;
}

int cPlayerBase::SetCurrentLevel(int index)
{
    currentLevel = index;
    return 0;
}

bool cPlayerBase::Load()
{
    return false;
}

bool cPlayerBase::Save()
{
    return true;
}
