#pragma once
// The window function most screen windows use: the default handling plus an open and close
// animation (the window fades in while shrinking from 110 % to its size, and the reverse on
// closing), Escape while closing, and a report to the game object once the window is hidden.
#include <string>

#include "engine/core/tween.h"
#include "engine/gui/window_function.h"
#include "framework/screens/window_look.h"

class cBaseWF : public kiln::cWindowFunction, public cAnimatedWindow
{
  public:
    cBaseWF();

    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;
    // Marks the window as closing for good; a non-empty command is logged as a warning.
    virtual int RequestClose(kiln::cWindow* window, const std::string& command);
    // False while a close animation runs and after RequestClose.
    virtual bool IsActive();

    WindowLook CurrentLook() const override;
    float Openness() const { return open.current; }

  protected:
    // The default drawing of the window with a look.
    int RenderWithLook(kiln::cWindow* window, const WindowLook& look);

    kiln::Tween open = NewOpenness();
    bool closing = false;
};
