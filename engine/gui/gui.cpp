/*
 * Routes input, posted events and drawing to windows. Input walks the shown windows from the top
 * at once, while posted events wait in a queue that Update empties. The name map, the shown stack
 * and the queued events each hold shared pointers, so a window lives as long as one of them refers
 * to it. Handlers may change the stack, so loops that send events to shown windows run over a copy
 * and ask IsShown before each send.
 */
#include "engine/gui/gui.h"

#include <algorithm>

#include "engine/gui/gui_draw.h"
#include "engine/gui/gui_events.h"
#include "engine/log/log.h"

namespace kiln
{

namespace
{

using WindowList = std::vector<std::shared_ptr<cWindow>>;

int MouseButtonCode(int button, bool released)
{
    switch (button) {
    case 0:
        return released ? WE_LBUTTON_UP : WE_LBUTTON_DOWN;
    case 1:
        return released ? WE_MBUTTON_UP : WE_MBUTTON_DOWN;
    default:
        return 0; // no window function acts on it; only a modal window keeps it
    }
}

} // namespace

cGUI::cGUI(float virtualWidth, float virtualHeight) : virtualSize_{virtualWidth, virtualHeight} {}

cGUI::~cGUI()
{
    // With the stack emptied first, a WE_DESTROYED handler finds no window shown, and HideWindow
    // returns at once.
    shown_.clear();
    // The copy keeps the loop valid if a handler changes the map, and keeps each window alive
    // until all have been told.
    WindowList registered;
    for (auto& [name, window] : windows_)
        if (window)
            registered.push_back(window);
    for (auto& window : registered)
        window->SendEvent(WE_DESTROYED, 0, 0);
    registered.clear();
    windows_.clear();
    // Events posted by the handlers above are dropped undelivered, along with the last references
    // they may hold.
    events_.clear();
}

void cGUI::SetClientRect(int x, int y, int width, int height)
{
    clientRect_ = {x, y, width, height};
}

void cGUI::ScreenToGui(int& x, int& y) const
{
    const int cw = clientRect_.width;
    const int ch = clientRect_.height;
    // An area without extent would divide by zero below; the coordinates are left in client
    // pixels.
    if (cw == 0 || ch == 0)
        return;
    // The factor lies slightly above 4/3, so truncation doesn't lose a pixel: a height of 1080
    // gives 1440, not 1439.
    const int w43 = static_cast<int>(static_cast<double>(ch) * static_cast<double>(1.3333334f));
    const bool wide = w43 < cw;
    if (wide)
        x -= (cw - w43) / 2;
    const int vw = static_cast<int>(virtualSize_.x);
    const int vh = static_cast<int>(virtualSize_.y);
    // For a 1920 x 1080 client and a 1024 x 768 screen, x 960 becomes 720 after the shift, then
    // 384 here, and the wide correction below makes it 512, the middle. A y of 270 becomes 768 -
    // 192 = 576.
    x = vw * x / cw;
    y = vh - (y * vh) / ch;
    // Replaces the division by the full client width with one by the 4:3 width. Points left of the
    // 4:3 area come out negative.
    if (wide)
        x = x * cw / w43;
}

Rect CursorRect(const CursorSprite& cursor)
{
    // The rectangle starts at its bottom-left corner with y up, so Left needs no shift, while Top
    // moves it down by its height. A 64 x 64 cursor at (100, 200) with align 9 starts at (100,
    // 136).
    Rect r(cursor.x, cursor.y, cursor.w, cursor.h);
    if (cursor.align & 2) // Center
        r.x -= cursor.w / 2.0f;
    if (cursor.align & 4) // Right
        r.x -= cursor.w;
    if (cursor.align & 16) // Middle
        r.y -= cursor.h / 2.0f;
    if (cursor.align & 8) // Top
        r.y -= cursor.h;
    return r;
}

void cGUI::Render()
{
    BeginGuiPass(virtualSize_.x, virtualSize_.y, true);
    // A window hidden by an earlier handler is skipped; one shown meanwhile waits for the next
    // frame.
    const WindowList snapshot = shown_;
    for (auto& window : snapshot)
        if (IsShown(window.get()))
            window->SendEvent(WE_RENDER, 0, 0);
    EndGuiPass();
    // The cursor is placed in client pixels.
    BeginGuiPass(static_cast<float>(clientRect_.width), static_cast<float>(clientRect_.height), false);
    if (drawCursor)
        DrawCursor();
    EndGuiPass();
}

void cGUI::DrawCursor()
{
    const Rect r = CursorRect(cursor_);
    DrawCursorQuad(cursor_.texture, r.x, r.y, r.w, r.h);
}

void cGUI::Update(float dt)
{
    // Events posted while delivering join the same queue and arrive in this tick.
    while (!events_.empty()) {
        // Taken out of the queue before delivery, because the handler may post to it; the local
        // event also keeps the window alive during the call.
        GuiEvent event = std::move(events_.front());
        events_.pop_front();
        if (event.window && event.window->function)
            event.window->function->OnEvent(event.window.get(), event.code, event.p1, event.p2);
    }
    if (!shown_.empty()) {
        // Whole milliseconds only: a dt of 0.0167 gives 16.
        const int ms = static_cast<int>(dt * 1000.0f);
        // Queued after the delivery loop, so these arrive in the next tick, topmost window first,
        // even if the window is hidden in between.
        for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
            events_.push_back({WE_UPDATE, *it, ms, 0});
    }
    caretTimer_ += dt;
    if (caretTimer_ > 0.5f) {
        // The timer restarts from zero without carrying the excess, so a long tick toggles the
        // caret only once.
        caretTimer_ = 0.0f;
        caretVisible = !caretVisible;
    }
}

cWindow* cGUI::CreateWindow(const std::string& name, std::unique_ptr<cWindowFunction> function)
{
    auto window = std::make_shared<cWindow>(this, std::move(function));
    window->name = name;
    // An earlier window of this name is released here; it lives on only while it is shown
    // or has events queued.
    windows_[name] = window;
    // Sent after registration, so the handler can already find the window by name.
    window->SendEvent(WE_CREATED, 0, 0);
    // A plain pointer without ownership: it is valid only while the window is registered, shown or
    // named by a queued event.
    return window.get();
}

int cGUI::ShowWindow(const std::string& name)
{
    auto entry = windows_.find(name);
    if (entry == windows_.end()) {
        LogMessage("cGUI", LOG_WARNING, "Window with name '%s' not found!", name);
        return 0;
    }
    // This reference keeps the window alive if a handler replaces its name.
    std::shared_ptr<cWindow> window = entry->second;
    if (!window) {
        LogMessage("cGUI", LOG_ERROR, "Window with name '%s' not found! After checking!!!", name);
        return 0;
    }
    // Done before the window joins the stack, so a newly shown modal window isn't deactivated
    // itself.
    if (window->modal)
        DeactivateBelowModal();
    // A window already shown keeps its place in the stack but still gets both events below.
    if (!IsShown(window.get()))
        shown_.push_back(window);
    window->SendEvent(WE_SHOWN, 0, 0);
    window->SendEvent(WE_ACTIVATED, 0, 0);
    return 0;
}

void cGUI::DeactivateBelowModal()
{
    const WindowList snapshot = shown_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (!IsShown(it->get()))
            continue;
        (*it)->SendEvent(WE_DEACTIVATED, 0, 0);
        // The windows beneath a modal one were told when it was shown. With menu, modal dialog and
        // hint from the bottom up, a new modal window deactivates the hint and the dialog, not the
        // menu.
        if ((*it)->modal)
            break;
    }
}

int cGUI::HideWindow(const std::string& name)
{
    std::shared_ptr<cWindow> window = windows_.count(name) ? windows_.at(name) : nullptr;
    if (!window || !IsShown(window.get()))
        return 0;
    window->SendEvent(WE_DEACTIVATED, 0, 0);
    // Must run while the window is still in the stack, since its position there decides what lies
    // below.
    if (window->modal)
        ActivateBelow(window.get());
    window->SendEvent(WE_HIDDEN, 0, 0);
    // Searched for only now, because the handlers may have moved or removed entries. Until this
    // point the window counts as visible.
    auto pos = std::find(shown_.begin(), shown_.end(), window);
    if (pos != shown_.end())
        shown_.erase(pos);
    return 0;
}

void cGUI::ActivateBelow(const cWindow* window)
{
    auto pos = std::find_if(shown_.begin(), shown_.end(), [&](const auto& w) { return w.get() == window; });
    // The reverse of DeactivateBelowModal: windows are activated downwards, up to and including
    // the first modal one.
    const WindowList below(shown_.begin(), pos);
    for (auto it = below.rbegin(); it != below.rend(); ++it) {
        if (!IsShown(it->get()))
            continue;
        (*it)->SendEvent(WE_ACTIVATED, 0, 0);
        if ((*it)->modal)
            break;
    }
}

int cGUI::CloseWindow(const std::string& name)
{
    // Only sends the request; hiding the window is left to its function.
    if (cWindow* window = FindWindow(name); window && window->function)
        window->SendEvent(WE_CLOSE, 0, 0);
    return 0;
}

bool cGUI::IsWindowVisible(const std::string& name) const
{
    const cWindow* window = FindWindow(name);
    return window && IsShown(window);
}

cWindow* cGUI::NextWindow(const cWindow* window) const
{
    // Searches by pointer, not by name. A null argument matches nothing, although the map may hold
    // null entries.
    auto it = std::find_if(windows_.begin(), windows_.end(),
                           [&](const auto& entry) { return window && entry.second.get() == window; });
    if (it == windows_.end())
        return nullptr;
    for (++it; it != windows_.end(); ++it)
        if (it->second)
            return it->second.get();
    return nullptr;
}

cWindow* cGUI::FindWindow(const std::string& name) const
{
    auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second.get();
}

int cGUI::PostEvent(int code, cWindow* window, int p1, int p2)
{
    // A window that no shared pointer holds (one being destroyed) gets nothing.
    if (std::shared_ptr<cWindow> held = window ? window->weak_from_this().lock() : nullptr)
        events_.push_back({code, std::move(held), p1, p2});
    return 0;
}

bool cGUI::IsShown(const cWindow* window) const
{
    return std::any_of(shown_.begin(), shown_.end(), [&](const auto& w) { return w.get() == window; });
}

bool cGUI::WalkInput(int code, int p1, int p2)
{
    // Window functions may show and hide windows while the walk runs: it walks the stack as
    // it was when the input came and skips windows that have been hidden since.
    const WindowList snapshot = shown_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        cWindow* window = it->get();
        if (!IsShown(window))
            continue;
        // An inactive window is passed over, and a result of 1 means the input was taken.
        if (window->active && window->function && window->SendEvent(code, p1, p2) == 1)
            return true;
        // A modal window ends the walk even if it is inactive or didn't take the input, and the
        // caller is told that the input was used.
        if (window->modal)
            return true;
    }
    return false;
}

bool cGUI::OnKeyDown(int key)
{
    return WalkInput(WE_KEY_DOWN, key, 0);
}

bool cGUI::OnChar(int c)
{
    return WalkInput(WE_CHAR, c, 0);
}

bool cGUI::OnMouseMove(int x, int y)
{
    if (drawCursor) {
        cursor_.x = static_cast<float>(x);
        // Must precede ScreenToGui, which overwrites x and y. Mouse y counts down and cursor y up:
        // 100 in a client 1080 high becomes 980.
        cursor_.y = static_cast<float>(clientRect_.height - y);
    }
    ScreenToGui(x, y);
    // Each coordinate keeps 16 bits, so a negative x such as -170 travels as 0xFF56 and has to be
    // read back as signed.
    return WalkInput(WE_MOUSE_MOVE, 0, PackGuiPoint(x, y));
}

bool cGUI::OnMouseDown(int x, int y, int button, bool released)
{
    const int code = MouseButtonCode(button, released);
    ScreenToGui(x, y);
    return WalkInput(code, 0, PackGuiPoint(x, y));
}

void cGUI::OnLocaleChanged()
{
    // Hidden windows are told too; the copy lets handlers create windows during the loop.
    WindowList registered;
    for (auto& [name, window] : windows_)
        if (window)
            registered.push_back(window);
    for (auto& window : registered)
        window->SendEvent(WE_LOCALE_CHANGED, 0, 0);
}

} // namespace kiln
