#pragma once
// The base of every full-screen scene, the splash and the loading screen. Exactly one
// widget, the focused one, is drawn, stepped and given input.
#include <string>

namespace kiln
{

enum WidgetInput : int {
    WI_KEY_DOWN = 1,
    WI_CHAR = 3,
    WI_MOUSE_DOWN = 4,
    WI_MOUSE_UP = 5,
    WI_MOUSE_MOVE = 6,
    WI_LOCALE_CHANGED = 8,
};

class cWidget
{
  public:
    // Appends the widget to the application object's widget list, which owns it.
    explicit cWidget(const std::string& name);
    virtual ~cWidget() = default;

    virtual void Render();
    virtual void FixedUpdate() {}
    virtual void Update(float dt) { (void)dt; }
    virtual const std::string& GetName() const { return name; }
    virtual void OnFocus() {}
    virtual void OnUnfocus() {}
    virtual int OnInput(int kind, int value)
    {
        (void)kind;
        (void)value;
        return 0;
    }
    // True while the picture changes with the variable step, between fixed steps (a camera
    // gliding, particles flying, jobs moving a progress bar): such a widget is drawn every
    // frame. Otherwise it only changes at fixed steps and input, and the main loop draws a
    // frame again only after one of those.
    virtual bool AnimatesPerFrame() const { return false; }

    std::string name;
};

} // namespace kiln
