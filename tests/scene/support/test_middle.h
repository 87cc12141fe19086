#pragma once
// The game object the scene tests run under: the real sprite lookup, random generator and
// editor switch, with a cursor the test places.
#include "framework/game/middle.h"

namespace scene_test
{

class TestMiddle : public cMiddle
{
  public:
    cPlayerBase* NewPlayer(const std::string&) override { return nullptr; }
    int GetVersion() override { return 1; }
    int GetLevelVersion() override { return 100; }
    kiln::vec2 GetCursorPos() override { return cursor; }

    kiln::vec2 cursor;
};

} // namespace scene_test
