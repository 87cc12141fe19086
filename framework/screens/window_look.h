#pragma once
// How a screen window is drawn while it opens or closes: a zoom about the centre of the
// GUI's virtual screen and an alpha for all of it. Window functions with an open or close
// animation answer CurrentLook, and draw through DrawWithLook.
#include <functional>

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
