#pragma once
// This game's profile class: a cPlayerBase with nothing added.
#include "framework/profile/player_base.h"

class cPlayer : public cPlayerBase
{
  public:
    using cPlayerBase::cPlayerBase;
    ~cPlayer() override;
};
