#pragma once
// The talk window of a level: two portraits and the speaking side's frame and text. Each
// click or key shows the next line (fading in; the portraits never fade), Escape skips the
// rest; it reaches the gameplay scene through g_GameplayScene.
#include "framework/screens/base_wf.h"

class cFaceCtrl;

class cTalkWF : public cBaseWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;
    WindowLook CurrentLook() const override;

  private:
    void Render(kiln::cWindow* window);
    void Update(kiln::cWindow* window, int ms);
    void Advance();

    float fade = 1.0f;
    int closeDelay = 0; // updates left until the window hides itself
    cFaceCtrl* leftFace = nullptr;
    cFaceCtrl* rightFace = nullptr;
};
