#pragma once
// The tutorial hint: a text in a frame and an animated arrow that points at a place of the
// scene or at a control; it fades in and out in 0.5 s without the zoom.
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/tween.h"
#include "engine/gui/window_function.h"
#include "framework/screens/window_look.h"

namespace kiln
{
class cCtrl;
}

class cAnimationCtrl;

// Placement flags of ShowHint (the GUI's alignment flags).
inline constexpr int kHintLeft = 0x01;
inline constexpr int kHintBottom = 0x20;

class cTrainWF : public kiln::cWindowFunction, public cAnimatedWindow
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;
    WindowLook CurrentLook() const override;

    // Places the arrow diagonally away from the target point (Left and Bottom in flags put
    // it on those sides, mirrored) and sets the text; the caller shows the window.
    static void ShowHint(const kiln::vec2& point, cTrainWF* hint, const std::string& text, float offset,
                         bool wait, int flags);

    bool IsBroken() const { return broken; }
    bool WaitsForClick() const { return waitClick; }

  private:
    void Render(kiln::cWindow* window);
    void Place(const kiln::vec2& point, const std::string& text, float offset, bool wait, int flags);

    kiln::Tween open = NewOpenness();
    bool broken = true;
    bool waitClick = false;
    kiln::cCtrl* frame = nullptr;
    cAnimationCtrl* arrow = nullptr;
    kiln::cCtrl* text = nullptr;
};
