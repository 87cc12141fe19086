#pragma once
// A player profile: the logged-on player's progress and settings, kept in "middle.dat" in
// the profile's own folder.
#include <string>

class cPlayerBase
{
  public:
    explicit cPlayerBase(const std::string& id);
    virtual ~cPlayerBase() = default;

    virtual void SetName(const std::string& name);
    virtual int SetCurrentLevel(int index);
    virtual bool Load();
    virtual bool Save();

    std::string id;
    std::string name;
    int currentLevel = 0;
};
