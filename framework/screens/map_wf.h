#pragma once
// The world map's window: play the chosen level (the opening comics before the first one)
// or go back to the main menu.
#include "framework/screens/base_wf.h"

class cMapWF : public cBaseWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;
};
