#pragma once
// The window of a lost level: restart it or go to the map. It opens and closes without
// animation and its hiding is not reported to the game object.
#include "framework/screens/base_wf.h"

class cGameOverWF : public cBaseWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;
    WindowLook CurrentLook() const override { return {}; }
};
