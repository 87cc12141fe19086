#pragma once
// The engine's application object: owns the widgets, the 2D batch and the GUI, creates and
// destroys the engine's singletons in a fixed order, runs the per-frame draw and step with
// the fixed 1/30 s step, routes input (console, GUI, focused widget), switches the focused
// widget by name and switches the locale.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/widget.h"

namespace kiln
{

class RenderBatch;
class cGUI;
class cConsole;

class cGame
{
  public:
    cGame();
    ~cGame();
    cGame(const cGame&) = delete;
    cGame& operator=(const cGame&) = delete;

    void Render();
    void Update(float dt);
    void Resize(int width, int height);

    bool OnKeyDown(int key);
    bool OnChar(int ch);
    bool OnMouseDown(int button, int x, int y);
    bool OnMouseUp(int button, int x, int y);
    bool OnMouseMove(int x, int y);

    void SetFocusWidget(const std::string& name);
    void SetLocale(const std::string& name);
    void SetWindowTitle(const std::string& text);

    // The console while its switch lets keys reach it, else null.
    cConsole* InputConsole() const;

    // Called by cWidget's constructor.
    void AddWidget(cWidget* widget) { widgets.push_back(widget); }

    bool WidgetInput(int kind, int value);

    // Whether the next frame can differ from the last one drawn: after a fixed step, input,
    // a resize, a focus or locale switch, or while the focused widget animates per frame.
    bool WantsFrame() const;
    void MarkFrameChanged() { frameChanged = true; }

    bool startupRunning = false;
    cWidget* focusedWidget = nullptr;
    int pauseCounter = 0;
    std::vector<cWidget*> widgets;
    bool consoleSwitch = false;
    RenderBatch* batch = nullptr;
    cGUI* gui = nullptr;
    std::string locale;
    bool cjk = false;
    float frameTime = 0.01f;
    int framesPerSecond = 0;
    int frameCounter = 0;
    bool frameChanged = true; // something changed since the last frame was drawn
};

// The process-wide application pointer: set while cGame's constructor runs, cleared at the
// end of its destructor. Log calls write only while it is set.
extern cGame* g_Game;

// Time not yet consumed by fixed steps.
extern float g_StepAccumulator;

inline constexpr float kFixedStep = 0.033333335f;

} // namespace kiln
