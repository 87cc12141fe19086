#pragma once
// The two popups over a level: the achievement just unlocked (closes itself after 5 s, also
// while the game is paused) and the description of the task under the pointer (fades in and
// out in place, without the zoom).
#include "framework/screens/base_wf.h"

class cAchievePopupWF : public cBaseWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

  private:
    float displayTime = 0.0f; // seconds left before the popup closes itself
};

class cTaskPopupWF : public cBaseWF
{
  public:
    // The base's drawing takes this look: its fade without the zoom.
    WindowLook CurrentLook() const override;
};
