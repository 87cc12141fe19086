#pragma once
// How a screen window is drawn while it opens or closes: a zoom about the centre of the
// GUI's virtual screen and an alpha for all of it. Window functions with an open or close
// animation answer CurrentLook, and draw through DrawWithLook.
#include <functional>

#include "engine/core/tween.h"

namespace kiln
{
class cWindow;
}

struct WindowLook {
    float scale = 1.0f;
    float alpha = 1.0f;

    bool IsPlain() const { return scale == 1.0f && alpha == 1.0f; }
};

class cAnimatedWindow
{
  public:
    virtual ~cAnimatedWindow() = default;
    virtual WindowLook CurrentLook() const = 0;
};

// Sets the renderer's colour modulation (white with the look's alpha) and world transform
// (the zoom) when the look is not plain, runs draw, and puts both back afterwards.
void DrawWithLook(const WindowLook& look, kiln::cWindow* window, const std::function<void()>& draw);

// The openness of a window that fades (0 closed, 1 open) at 2 per second: a full open or
// close takes 0.5 s.
inline kiln::Tween NewOpenness()
{
    return kiln::Tween(0.0f, 2.0f);
}
// Advances the openness by an update of ms milliseconds and hides the window once a close
// has brought it to 0 (an update of 0 ms right after showing leaves it up).
void StepOpenness(kiln::Tween& open, kiln::cWindow* window, int ms);
// Tells the game object that the window has been hidden.
void ReportHidden(kiln::cWindow* window);
