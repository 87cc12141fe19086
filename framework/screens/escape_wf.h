#pragma once
// The pause window over a level: resume, restart, end the level, options. cEscapeGDWF handles
// the three level buttons and leaves the rest to cEscapeWF.
#include "framework/screens/base_wf.h"

class cEscapeWF : public cBaseWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;
};

class cEscapeGDWF : public cEscapeWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

  private:
    void OnClicked(kiln::cWindow* window, int index);
};

// Closes the window, then starts the current level again in the gameplay scene (loading mode).
void RestartLevel(kiln::cWindow* window);
