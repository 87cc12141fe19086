#pragma once
// The window manager of the 2D user interface: windows by name, the stack of shown
// windows, the input walk from the top, the queue of posted events delivered once per
// tick, the mapping of window pixels onto the virtual screen and the software cursor.
//
// GUI coordinates: the virtual screen (1024 x 768 in this system) with its origin at the
// bottom-left corner and y pointing up.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/gui/window.h"

namespace kiln
{

class cTexture;

// One posted event. It keeps its window alive: a window replaced under its name may
// still have events queued.
struct GuiEvent {
    int code = 0;
    std::shared_ptr<cWindow> window;
    int32_t p1 = 0;
    int32_t p2 = 0;
};

// The software cursor: position in client pixels with y up (the hot spot), size in pixels.
struct CursorSprite {
    float x = 0.0f;
    float y = 0.0f;
    float w = 64.0f;
    float h = 64.0f;
    cTexture* texture = nullptr;
    int align = 9; // Left | Top: the picture's top-left corner sits on the pointer
};

struct GuiClientRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where the cursor picture goes: its top-left corner on the pointer for the alignment
// Left | Top, centred on it for Center | Middle, and so on.
Rect CursorRect(const CursorSprite& cursor);

class cGUI
{
  public:
    using WindowMap = std::map<std::string, std::shared_ptr<cWindow>>;

    cGUI(float virtualWidth, float virtualHeight);
    ~cGUI();
    cGUI(const cGUI&) = delete;
    cGUI& operator=(const cGUI&) = delete;

    void SetClientRect(int x, int y, int width, int height);
    const GuiClientRect& GetClientRect() const { return clientRect_; }
    // Client pixels (y down) to GUI coordinates, in place, in integer arithmetic. On a
    // window wider than 4:3 only the centred 4:3 area maps onto the virtual width.
    void ScreenToGui(int& x, int& y) const;

    void Render();
    // One GUI tick: deliver the whole queue, then queue an update event per shown window.
    void Update(float dt);

    cWindow* CreateWindow(const std::string& name, std::unique_ptr<cWindowFunction> function);
    int ShowWindow(const std::string& name);
    int HideWindow(const std::string& name);
    int CloseWindow(const std::string& name);
    bool IsWindowVisible(const std::string& name) const;
    // The window registered under the next name in name order, or null.
    cWindow* NextWindow(const cWindow* window) const;
    // The window registered under the name, or null; creates no entry.
    cWindow* FindWindow(const std::string& name) const;

    int PostEvent(int code, cWindow* window, int p1, int p2);

    bool OnKeyDown(int key);
    bool OnChar(int c);
    bool OnMouseMove(int x, int y);
    // Presses, and with the released flag the same walk with the release codes.
    bool OnMouseDown(int x, int y, int button, bool released);
    void OnLocaleChanged();

    CursorSprite& GetCursor() { return cursor_; }
    bool drawCursor = true;
    bool caretVisible = false;
    vec2 GetVirtualSize() const { return virtualSize_; }
    WindowMap& GetWindows() { return windows_; }
    const WindowMap& GetWindows() const { return windows_; }
    // Shown windows, bottom first.
    const std::vector<std::shared_ptr<cWindow>>& GetShown() const { return shown_; }
    size_t GetQueuedEventCount() const { return events_.size(); }

  private:
    bool IsShown(const cWindow* window) const;
    bool WalkInput(int code, int p1, int p2);
    void DeactivateBelowModal();
    void ActivateBelow(const cWindow* window);
    void DrawCursor();

    std::deque<GuiEvent> events_;
    WindowMap windows_;
    std::vector<std::shared_ptr<cWindow>> shown_;
    vec2 virtualSize_;
    GuiClientRect clientRect_;
    CursorSprite cursor_;
    float caretTimer_ = 0.0f;
};

} // namespace kiln
