/*
 * Runs a Win32-style window and message system on top of SDL. SDL events are translated into
 * messages on one queue, due timers add theirs, and PeekMessage hands them out for DispatchMessage
 * to pass to the window procedure or a timer callback. A window starts as a plain record and gets
 * its SDL window when it is first shown or when the graphics device asks for it. All of this
 * shares the single State behind S(). SDL itself is started on demand by EnsureSdl, and
 * ShutdownWindowing ends it.
 */
#include "platform/window/window.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/window/sdl_window.h"

namespace plat
{

// What a window handle points to. The record outlives DestroyWindow, which clears alive and sdl.
struct NativeWindow {
    std::string className;
    WNDPROC proc = nullptr;
    std::string title;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int x = 0, y = 0, width = 0, height = 0;
    // Size limits the window procedure gave during CreateWindowEx, kept until CreateSdlWindow
    // applies them. Zero means no limit.
    POINT minTrack{0, 0}, maxTrack{0, 0};
    SDL_Window* sdl = nullptr;
    bool alive = true;
    // Set by the first successful show and kept through a later hide, so the first-appearance
    // WM_SIZE is not repeated.
    bool shown = false;
    // Position from the latest motion or handled button event, for GetCursorClientPos when SDL
    // does not have the pointer over this window.
    int lastMouseX = 0, lastMouseY = 0;
};

namespace
{

// due is in SDL_GetTicks64 milliseconds. pending is true from the posting of a WM_TIMER until its
// dispatch, so a slow loop does not fill the queue with ticks of the same timer.
struct Timer {
    HWND window;
    uintptr_t id;
    UINT interval;
    uint64_t due;
    TIMERPROC proc;
    bool pending;
};

struct State {
    bool sdlReady = false;
    // Looked up only at creation: a window keeps its own copy of the procedure, so unregistering a
    // class leaves existing windows working.
    std::map<std::string, WNDPROC> classes;
    // Windows are never freed while the process runs, so a stale handle never aliases a
    // new window; destroyed ones are only marked dead.
    std::vector<std::unique_ptr<NativeWindow>> windows;
    std::deque<MSG> queue;
    // A flag and not a queue entry, so that WM_QUIT comes out after the messages still waiting.
    bool quitPosted = false;
    int quitCode = 0;
    std::map<std::string, UINT> registered;
    // Next number for RegisterWindowMessage, which gives the same name the same number again.
    // Windows also hands out registered messages from 0xC000 up.
    UINT nextRegistered = 0xC000;
    std::vector<Timer> timers;
    // Source of ids for timers without a window, whose caller-supplied id is ignored.
    uintptr_t nextTimerId = 1;
    // Keys seen down through the event queue, by virtual key (events pushed by tests never
    // reach SDL's own keyboard state).
    bool keysDown[256] = {};
    std::optional<RECT> workAreaOverride;
};

State& S()
{
    // Built on the first call, so it does not depend on the start-up order of other globals.
    static State state;
    return state;
}

bool EnsureSdl()
{
    State& s = S();
    if (s.sdlReady)
        return true;
    // After a failure sdlReady stays false, and the next caller tries again.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        return false;
    s.sdlReady = true;
    return true;
}

bool Alive(HWND w)
{
    if (!w)
        return false;
    // Compares the pointer with the known windows before reading through it, so a handle that was
    // never a window is merely not found. The cost is a walk over every window ever created.
    for (const auto& p : S().windows)
        if (p.get() == w)
            return p->alive;
    return false;
}

// The window SDL events go to: the one with that SDL id, else the newest live shown window
// (events pushed by tests carry no window id).
HWND WindowForSdlId(uint32_t id)
{
    HWND fallback = nullptr;
    for (const auto& p : S().windows) {
        if (!p->alive || !p->sdl)
            continue;
        if (id != 0 && SDL_GetWindowID(p->sdl) == id)
            return p.get();
        // Overwritten on each pass, so the last one created wins.
        fallback = p.get();
    }
    // A nonzero id without a match gives null: a late event for a destroyed window is dropped, not
    // sent to another one.
    return id == 0 ? fallback : nullptr;
}

HWND AnyMainWindow()
{
    return WindowForSdlId(0);
}

void Post(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    // The handle is not checked here; DispatchMessage tests it again when the message is handled.
    S().queue.push_back(MSG{w, m, wp, lp});
}

void AppendUtf16Chars(HWND w, const char* utf8)
{
    // Decode UTF-8 and post each UTF-16 unit as a character (surrogate pairs as two).
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    // The lead byte gives the top bits and the number of bytes to follow. C3 A9 starts with 3 and
    // one extra byte, then (3 << 6) | 0x29 gives 0xE9.
    while (*p) {
        uint32_t cp = 0;
        int extra = 0;
        if (*p < 0x80) {
            cp = *p;
        } else if ((*p & 0xE0) == 0xC0) {
            cp = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            cp = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            cp = *p & 0x07;
            extra = 3;
        } else {
            // A byte that can't start a sequence is skipped alone.
            ++p;
            continue;
        }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i) {
            // The terminating zero fails this test as well, so a cut-off sequence can't run past
            // the end of the text. The byte that failed is not consumed and is decoded as a new
            // start.
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (*p & 0x3F);
            ++p;
        }
        if (!ok || cp > 0x10FFFF)
            continue;
        if (cp >= 0x10000) {
            // U+1F600 becomes 0xF600 here; its upper bits 0x3D give 0xD83D and its lower ten bits
            // 0x200 give 0xDE00.
            cp -= 0x10000;
            Post(w, WM_CHAR, WPARAM(0xD800 + (cp >> 10)), 1);
            Post(w, WM_CHAR, WPARAM(0xDC00 + (cp & 0x3FF)), 1);
        } else {
            Post(w, WM_CHAR, WPARAM(cp), 1);
        }
    }
}

// A minimised window reports 0 by 0, and so does one without an SDL window.
void SizeMessage(HWND w, WPARAM kind)
{
    int cw = 0, ch = 0;
    if (w->sdl && kind != SIZE_MINIMIZED)
        SDL_GetWindowSize(w->sdl, &cw, &ch);
    Post(w, WM_SIZE, kind, MakeLParam(cw, ch));
}

void TranslateWindowEvent(const SDL_WindowEvent& e)
{
    HWND w = WindowForSdlId(e.windowID);
    if (!w)
        return;
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Post(w, WM_ACTIVATE, WA_ACTIVE, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Post(w, WM_ACTIVATE, WA_INACTIVE, 0);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        SizeMessage(w, SIZE_MINIMIZED);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        SizeMessage(w, SIZE_MAXIMIZED);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        SizeMessage(w, SIZE_RESTORED);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Maximising and minimising have their own events, which post WM_SIZE with the right kind;
        // reporting them here too would announce a restored window.
        if (w->sdl && !(SDL_GetWindowFlags(w->sdl) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
            Post(w, WM_SIZE, SIZE_RESTORED, MakeLParam(e.data1, e.data2));
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Post(w, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Post(w, WM_PAINT, 0, 0);
        break;
    default:
        break;
    }
}

void TranslateKey(const SDL_KeyboardEvent& e, bool down)
{
    HWND w = WindowForSdlId(e.windowID);
    if (!w)
        return;
    int vk = VirtualKeyFromSdlKey(e.keysym.sym);
    // Keys without a virtual key are dropped: no message, no state change.
    if (vk == 0)
        return;
    // Changes when the event is pumped, so GetAsyncKeyState can be ahead of the key messages still
    // queued.
    S().keysDown[vk & 0xFF] = down;
    // The common Shift entry stays down while either side is held: releasing the left one with the
    // right still down leaves it true. Control works the same way below.
    if (vk == VK_LSHIFT || vk == VK_RSHIFT)
        S().keysDown[VK_SHIFT] = down || S().keysDown[vk == VK_LSHIFT ? VK_RSHIFT : VK_LSHIFT];
    if (vk == VK_LCONTROL || vk == VK_RCONTROL)
        S().keysDown[VK_CONTROL] = down || S().keysDown[vk == VK_LCONTROL ? VK_RCONTROL : VK_LCONTROL];
    // Windows keeps F10 and Alt combinations for its menu: they arrive as system keys.
    bool system = vk == VK_F10 || (e.keysym.mod & KMOD_ALT);
    // The low bits hold a repeat count of 1, and bit 30 says the key was already down. A release
    // sets bits 30 and 31.
    LPARAM lp = LPARAM(e.repeat ? 0x40000000 : 0) | 1;
    if (down)
        Post(w, system ? WM_SYSKEYDOWN : WM_KEYDOWN, WPARAM(vk), lp);
    else
        Post(w, system ? WM_SYSKEYUP : WM_KEYUP, WPARAM(vk), lp | LPARAM(0xC0000000));
}

void TranslateMouseButton(const SDL_MouseButtonEvent& e, bool down)
{
    HWND w = WindowForSdlId(e.windowID);
    if (!w)
        return;
    UINT m = 0;
    switch (e.button) {
    case SDL_BUTTON_LEFT:
        m = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        break;
    case SDL_BUTTON_MIDDLE:
        m = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        break;
    case SDL_BUTTON_RIGHT:
        m = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        break;
    default:
        // Other buttons leave before the stored position is touched.
        return;
    }
    w->lastMouseX = e.x;
    w->lastMouseY = e.y;
    // wParam stays 0, so a handler can't learn from it which other buttons or modifier keys are
    // held.
    Post(w, m, 0, MakeLParam(e.x, e.y));
}

void TranslateEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        // SDL turns SIGINT and SIGTERM into a quit request: the main window gets a close.
        if (HWND w = AnyMainWindow())
            Post(w, WM_CLOSE, 0, 0);
        else
            PostQuitMessage(0);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(e.window);
        break;
    case SDL_KEYDOWN:
        TranslateKey(e.key, true);
        break;
    case SDL_KEYUP:
        TranslateKey(e.key, false);
        break;
    case SDL_TEXTINPUT:
        if (HWND w = WindowForSdlId(e.text.windowID))
            AppendUtf16Chars(w, e.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (HWND w = WindowForSdlId(e.motion.windowID)) {
            w->lastMouseX = e.motion.x;
            w->lastMouseY = e.motion.y;
            Post(w, WM_MOUSEMOVE, 0, MakeLParam(e.motion.x, e.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        TranslateMouseButton(e.button, true);
        break;
    case SDL_MOUSEBUTTONUP:
        TranslateMouseButton(e.button, false);
        break;
    case SDL_DISPLAYEVENT:
        for (const auto& p : S().windows)
            if (p->alive && p->sdl)
                Post(p.get(), WM_DISPLAYCHANGE, 0, 0);
        break;
    default:
        break;
    }
}

void PumpSdl()
{
    if (!S().sdlReady)
        return;
    SDL_Event e;
    // Empties SDL's queue in one go; one event may become no message, one or several.
    while (SDL_PollEvent(&e))
        TranslateEvent(e);
}

void PostDueTimers()
{
    State& s = S();
    if (s.timers.empty())
        return;
    uint64_t now = SDL_GetTicks64();
    for (Timer& t : s.timers) {
        // A timer that fell several intervals behind still posts one message. The callback travels
        // in lParam, where DispatchMessage picks it up.
        if (!t.pending && now >= t.due) {
            t.pending = true;
            Post(t.window, WM_TIMER, t.id, LPARAM(reinterpret_cast<intptr_t>(t.proc)));
        }
    }
}

uint32_t MillisecondsToNextTimer()
{
    uint64_t now = SDL_GetTicks64();
    // Upper limit of a single wait, in milliseconds. A timer due in 30 gives 30, an overdue one
    // gives 0; pending ones don't count because their message is already posted.
    uint64_t best = 100;
    for (const Timer& t : S().timers)
        if (!t.pending)
            best = std::min<uint64_t>(best, t.due > now ? t.due - now : 0);
    return uint32_t(best);
}

bool IsFullscreenStyle(const NativeWindow& w)
{
    // The popup style stands for full screen throughout: it decides the SDL flags and whether size
    // limits apply.
    return (w.style & WS_POPUP) != 0;
}

bool CreateSdlWindow(NativeWindow& w)
{
    // Repeated calls keep the existing window, so both ShowWindow and GetSdlWindow may ask for it.
    if (w.sdl)
        return true;
    if (!EnsureSdl())
        return false;
    // Created hidden; ShowWindow makes it visible.
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (IsFullscreenStyle(w))
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    else
        flags |= SDL_WINDOW_RESIZABLE;
    if (w.exStyle & WS_EX_TOPMOST)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    int x = w.x == CW_USEDEFAULT ? int(SDL_WINDOWPOS_UNDEFINED) : w.x;
    int y = w.y == CW_USEDEFAULT ? int(SDL_WINDOWPOS_UNDEFINED) : w.y;
    // A default, zero or negative size becomes 640 by 480, each side decided separately.
    int cw = w.width == CW_USEDEFAULT || w.width <= 0 ? 640 : w.width;
    int ch = w.height == CW_USEDEFAULT || w.height <= 0 ? 480 : w.height;
    w.sdl = SDL_CreateWindow(w.title.c_str(), x, y, cw, ch, flags);
    if (!w.sdl)
        return false;
    if (!IsFullscreenStyle(w)) {
        // A limit needs both sides positive; with only one of them set it is left out.
        if (w.minTrack.x > 0 && w.minTrack.y > 0)
            SDL_SetWindowMinimumSize(w.sdl, w.minTrack.x, w.minTrack.y);
        if (w.maxTrack.x > 0 && w.maxTrack.y > 0)
            SDL_SetWindowMaximumSize(w.sdl, w.maxTrack.x, w.maxTrack.y);
    }
    return true;
}

} // namespace

SDL_Window* GetSdlWindow(HWND window)
{
    // Tested first so that a destroyed window does not get a new SDL window.
    if (!Alive(window))
        return nullptr;
    return CreateSdlWindow(*window) ? window->sdl : nullptr;
}

bool RegisterClass(const std::string& className, WNDPROC proc)
{
    if (className.empty() || !proc || !EnsureSdl())
        return false;
    // emplace does not replace: registering a name twice returns false and keeps the first
    // procedure.
    auto [it, inserted] = S().classes.emplace(className, proc);
    (void)it;
    return inserted;
}

bool UnregisterClass(const std::string& className)
{
    return S().classes.erase(className) > 0;
}

UINT RegisterWindowMessage(const std::string& name)
{
    State& s = S();
    auto it = s.registered.find(name);
    if (it != s.registered.end())
        return it->second;
    UINT id = s.nextRegistered++;
    s.registered.emplace(name, id);
    return id;
}

HWND CreateWindowEx(uint32_t exStyle, const std::string& className, const std::string& title, uint32_t style,
                    int x, int y, int width, int height)
{
    State& s = S();
    auto cls = s.classes.find(className);
    if (cls == s.classes.end())
        return nullptr;
    auto w = std::make_unique<NativeWindow>();
    w->className = className;
    w->proc = cls->second;
    w->title = title;
    w->style = style;
    w->exStyle = exStyle;
    w->x = x;
    w->y = y;
    w->width = width;
    w->height = height;
    HWND h = w.get();
    // Listed before the procedure first runs, so calls it makes with this handle pass the Alive
    // test. Only the owning pointer moves; h stays valid.
    s.windows.push_back(std::move(w));
    // Asked before the window can be shown below, because the limits are applied when the SDL
    // window is made. A procedure that ignores the message leaves zeros, which mean no limits.
    MINMAXINFO info{};
    h->proc(h, WM_GETMINMAXINFO, 0, LPARAM(reinterpret_cast<intptr_t>(&info)));
    h->minTrack = info.ptMinTrackSize;
    h->maxTrack = info.ptMaxTrackSize;
    h->proc(h, WM_CREATE, 0, 0);
    if (style & WS_VISIBLE)
        ShowWindow(h, SW_SHOWNORMAL);
    return h;
}

bool DestroyWindow(HWND window)
{
    if (!Alive(window))
        return false;
    // Sent while the window still counts as alive, so the handler can go on using the handle and
    // its SDL window.
    window->proc(window, WM_DESTROY, 0, 0);
    window->alive = false;
    if (window->sdl) {
        SDL_DestroyWindow(window->sdl);
        window->sdl = nullptr;
    }
    State& s = S();
    // Its timers go with it. Queued messages remain, and DispatchMessage does not pass them to a
    // dead window's procedure.
    s.timers.erase(
        std::remove_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) { return t.window == window; }),
        s.timers.end());
    return true;
}

bool IsWindow(HWND window)
{
    return Alive(window);
}

bool ShowWindow(HWND window, int command)
{
    if (!Alive(window))
        return false;
    // Hiding a window that has no SDL window yet succeeds without creating one.
    if (command == SW_HIDE) {
        if (window->sdl)
            SDL_HideWindow(window->sdl);
        return true;
    }
    if (!CreateSdlWindow(*window))
        return false;
    switch (command) {
    case SW_MINIMIZE:
        SDL_MinimizeWindow(window->sdl);
        break;
    case SW_RESTORE:
        SDL_RestoreWindow(window->sdl);
        break;
    default:
        SDL_ShowWindow(window->sdl);
        // Windows tells a window its size when it first appears; SDL sends nothing for a
        // window that opens at the size asked for, so the message is posted here.
        if (!window->shown)
            SizeMessage(window, SIZE_RESTORED);
        break;
    }
    // Must follow the switch, which needs the old value to tell a first appearance.
    window->shown = true;
    return true;
}

bool SetForegroundWindow(HWND window)
{
    // Needs an SDL window already made; unlike ShowWindow it does not create one.
    if (!Alive(window) || !window->sdl)
        return false;
    SDL_RaiseWindow(window->sdl);
    return true;
}

bool UpdateWindow(HWND window)
{
    // Paints nothing: WM_PAINT is posted when SDL reports the window exposed.
    return Alive(window);
}

bool SetWindowText(HWND window, const std::string& title)
{
    if (!Alive(window))
        return false;
    // Kept in the record too, so a title set before the SDL window exists is used when that is
    // created.
    window->title = title;
    if (window->sdl)
        SDL_SetWindowTitle(window->sdl, title.c_str());
    return true;
}

bool IsIconic(HWND window)
{
    return Alive(window) && window->sdl && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED);
}

bool SetWindowTopmostAt(HWND window, int x, int y)
{
    if (!Alive(window) || !window->sdl)
        return false;
    // A full-screen window keeps its place and is only raised and kept on top.
    if (!(SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP))
        SDL_SetWindowPosition(window->sdl, x, y);
    SDL_SetWindowAlwaysOnTop(window->sdl, SDL_TRUE);
    SDL_RaiseWindow(window->sdl);
    return true;
}

bool GetClientRect(HWND window, RECT* rect)
{
    if (!Alive(window) || !rect)
        return false;
    // Before the SDL window exists the answer is the size asked for at creation.
    int w = window->width, h = window->height;
    if (window->sdl)
        SDL_GetWindowSize(window->sdl, &w, &h);
    *rect = RECT{0, 0, w, h};
    return true;
}

void RestoreDisplayMode(HWND)
{
    // Full screen is the desktop's own resolution, so there is no mode to restore: the
    // desktop shows again once the window is minimised.
}

void AppendAboutMenu(HWND, UINT) {}

void ShowAboutBox(HWND owner, const std::string& title, const std::string& text)
{
    // A dead or missing owner, or one without an SDL window, gives a box without a parent.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                             Alive(owner) ? owner->sdl : nullptr);
}

void SetClassCursorArrow(bool arrow)
{
    if (!S().sdlReady)
        return;
    // Created once, on the first call that gets past the check above. Without that check an early
    // call could store null cursors for good.
    static SDL_Cursor* arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    static SDL_Cursor* gameCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_Cursor* c = arrow ? arrowCursor : gameCursor;
    if (c)
        SDL_SetCursor(c);
}

void ShowSystemCursor(bool show)
{
    if (!S().sdlReady)
        return;
    const int wanted = show ? SDL_ENABLE : SDL_DISABLE;
    // Asks first, so SDL is called only for a real change.
    if (SDL_ShowCursor(SDL_QUERY) != wanted)
        SDL_ShowCursor(wanted);
}

bool IsSystemCursorShown()
{
    return S().sdlReady && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

bool PeekMessage(MSG* msg, bool remove)
{
    State& s = S();
    // SDL input is queued before the timers, so timers falling due at this call come after it.
    // With remove false the same message is returned again next time.
    PumpSdl();
    PostDueTimers();
    if (!s.queue.empty()) {
        *msg = s.queue.front();
        if (remove)
            s.queue.pop_front();
        return true;
    }
    // Reached only with an empty queue. Taking the message clears the flag, so a single WM_QUIT is
    // delivered.
    if (s.quitPosted) {
        *msg = MSG{nullptr, WM_QUIT, WPARAM(s.quitCode), 0};
        if (remove)
            s.quitPosted = false;
        return true;
    }
    return false;
}

void WaitMessage()
{
    State& s = S();
    for (;;) {
        PumpSdl();
        PostDueTimers();
        // Without SDL there is nothing to wait on, so it returns even though no message is there.
        if (!s.queue.empty() || s.quitPosted || !s.sdlReady)
            return;
        SDL_Event e;
        // The added millisecond keeps the wait above zero, so the loop does not spin. The event
        // returned has left SDL's queue, so it must be translated here or be lost.
        if (SDL_WaitEventTimeout(&e, int(MillisecondsToNextTimer()) + 1))
            TranslateEvent(e);
    }
}

bool WaitMessageFor(UINT milliseconds)
{
    State& s = S();
    // A fixed end time, so events that produce no message don't lengthen the wait. With 0 the
    // sources are still checked once.
    const uint64_t end = SDL_GetTicks64() + milliseconds;
    for (;;) {
        PumpSdl();
        PostDueTimers();
        if (!s.queue.empty() || s.quitPosted)
            return true;
        const uint64_t now = SDL_GetTicks64();
        if (!s.sdlReady || now >= end)
            return false;
        // The nearer of deadline and next timer: with 50 ms left and a timer due in 30, it waits
        // 31. The check above guarantees that end - now is positive.
        const uint64_t wait = std::min<uint64_t>(end - now, uint64_t(MillisecondsToNextTimer()) + 1);
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, int(wait)))
            TranslateEvent(e);
    }
}

void TranslateMessage(const MSG* msg)
{
    // Windows sends characters for these keys as well; the text-input events do not.
    if (!msg || msg->message != WM_KEYDOWN)
        return;
    switch (int(msg->wParam)) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
        // Put at the front so the character comes right after its key press, ahead of input queued
        // later. The key message should already have been removed from the queue.
        S().queue.push_front(MSG{msg->hwnd, WM_CHAR, msg->wParam, msg->lParam});
        break;
    default:
        break;
    }
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER) {
        // Rearmed before the handler runs, and counted from now, not from the missed time: a 50 ms
        // timer dispatched at 120 is next due at 170. The loop is over before the callback, which
        // may therefore set or kill timers.
        for (Timer& t : S().timers)
            if (t.window == msg->hwnd && t.id == msg->wParam) {
                t.pending = false;
                t.due = SDL_GetTicks64() + t.interval;
            }
        // A callback replaces the window procedure and also serves timers without a window.
        if (msg->lParam) {
            auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
            proc(msg->hwnd, WM_TIMER, msg->wParam, uint32_t(SDL_GetTicks()));
            return 0;
        }
    }
    // The window may have been destroyed since the message was posted.
    if (!Alive(msg->hwnd))
        return 0;
    return msg->hwnd->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!Alive(window))
        return 0;
    // Calls the procedure at once, ahead of anything queued.
    return window->proc(window, message, wParam, lParam);
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null window is accepted: the message is queued for the loop to see, and dispatching it
    // does nothing unless it is a timer with a callback.
    if (window && !Alive(window))
        return false;
    Post(window, message, wParam, lParam);
    return true;
}

void PostQuitMessage(int exitCode)
{
    S().quitPosted = true;
    // A second call before WM_QUIT is taken replaces the exit code.
    S().quitCode = exitCode;
}

bool IsQuitPosted(int* exitCode)
{
    // Only looks: the flag stays set, and exitCode is left unwritten when no quit is posted.
    if (S().quitPosted && exitCode)
        *exitCode = S().quitCode;
    return S().quitPosted;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_CLOSE:
        // Sends WM_DESTROY before returning. A procedure that wants to keep its window must handle
        // WM_CLOSE itself.
        DestroyWindow(window);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the window, as the desktop would.
        if (int(wParam) == 0x73 && (SDL_GetModState() & KMOD_ALT))
            PostMessage(window, WM_CLOSE, 0, 0);
        return 0;
    default:
        return 0;
    }
}

uintptr_t SetTimer(HWND window, uintptr_t id, UINT milliseconds, TIMERPROC proc)
{
    State& s = S();
    if (!EnsureSdl())
        return 0;
    // The caller must keep the returned id to kill the timer; each such call makes a new one.
    if (!window)
        id = s.nextTimerId++;
    // The same window and id restarts the existing timer. pending is left alone, so a tick already
    // queued stays queued.
    for (Timer& t : s.timers)
        if (t.window == window && t.id == id) {
            t.interval = milliseconds;
            t.proc = proc;
            t.due = SDL_GetTicks64() + milliseconds;
            return id;
        }
    s.timers.push_back(Timer{window, id, milliseconds, SDL_GetTicks64() + milliseconds, proc, false});
    return id;
}

bool KillTimer(HWND window, uintptr_t id)
{
    State& s = S();
    // Compared at the end to tell whether a timer was removed.
    auto before = s.timers.size();
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                  [&](const Timer& t) { return t.window == window && t.id == id; }),
                   s.timers.end());
    // A WM_TIMER already queued for it must not run its callback any more.
    for (MSG& m : s.queue)
        if (m.message == WM_TIMER && m.hwnd == window && m.wParam == id)
            m.message = WM_NULL;
    return s.timers.size() != before;
}

int GetSystemMetrics(int index)
{
    if (!EnsureSdl())
        return 0;
    SDL_DisplayMode mode{};
    switch (index) {
    case SM_CXSCREEN:
        return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 0;
    case SM_CYSCREEN:
        return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : 0;
    default:
        return 0; // the desktop's window manager draws the frame outside the client
    }
}

bool GetWorkArea(RECT* rect)
{
    // Checked before EnsureSdl, so an override works without a display.
    if (rect && S().workAreaOverride) {
        *rect = *S().workAreaOverride;
        return true;
    }
    if (!rect || !EnsureSdl())
        return false;
    // SDL gives position and size, RECT wants edges: y 30 with height 1050 gives a bottom of 1080.
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0)
        return false;
    *rect = RECT{r.x, r.y, r.x + r.w, r.y + r.h};
    return true;
}

// The rectangle is left as it is, so client and window size count as the same.
bool AdjustWindowRect(RECT* rect, uint32_t)
{
    // The window manager adds its frame outside the client area.
    return rect != nullptr;
}

short GetAsyncKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    bool down = S().keysDown[virtualKey];
    // For Shift and Control, SDL's own state is added to the tracked one, and either is enough.
    // Other keys rely on the tracked state alone.
    if (S().sdlReady) {
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        switch (virtualKey) {
        case VK_LCONTROL:
            down = down || keys[SDL_SCANCODE_LCTRL];
            break;
        case VK_RCONTROL:
            down = down || keys[SDL_SCANCODE_RCTRL];
            break;
        case VK_CONTROL:
            down = down || keys[SDL_SCANCODE_LCTRL] || keys[SDL_SCANCODE_RCTRL];
            break;
        case VK_LSHIFT:
            down = down || keys[SDL_SCANCODE_LSHIFT];
            break;
        case VK_RSHIFT:
            down = down || keys[SDL_SCANCODE_RSHIFT];
            break;
        case VK_SHIFT:
            down = down || keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT];
            break;
        default:
            break;
        }
    }
    // Only the top bit is reported; the low bit, which Windows uses for a press since the last
    // call, stays 0.
    return down ? short(0x8000) : 0;
}

bool GetCursorClientPos(HWND window, int* x, int* y)
{
    if (!Alive(window))
        return false;
    int px = window->lastMouseX, py = window->lastMouseY;
    // The pointer's real position when SDL tracks it over this window.
    if (S().sdlReady && window->sdl && SDL_GetMouseFocus() == window->sdl)
        SDL_GetMouseState(&px, &py);
    // Either output may be null when the caller wants one coordinate.
    if (x)
        *x = px;
    if (y)
        *y = py;
    return true;
}

int VirtualKeyFromSdlKey(int32_t key)
{
    // SDL names letter keys by their lower-case character, virtual keys by the upper-case one: "c"
    // gives 0x43.
    if (key >= SDLK_a && key <= SDLK_z)
        return 0x41 + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return 0x30 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + (key - SDLK_F1);
    // Keypad 0 follows 9 in SDL's order, so it can't join this range and has its own case below.
    // Keypad 3 gives 0x63.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return 0x61 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_KP_0:
        return 0x60;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_END:
        return VK_END;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_INSERT:
        return 0x2D;
    case SDLK_LSHIFT:
        return VK_LSHIFT;
    case SDLK_RSHIFT:
        return VK_RSHIFT;
    case SDLK_LCTRL:
        return VK_LCONTROL;
    case SDLK_RCTRL:
        return VK_RCONTROL;
    // Both Alt keys share one code, while Shift and Control keep their sides apart for
    // TranslateKey.
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_PAUSE:
        return 0x13;
    case SDLK_CAPSLOCK:
        return 0x14;
    // Plus and equals give the same code, so the key is recognised under either name.
    case SDLK_PLUS:
    case SDLK_EQUALS:
        return 0xBB;
    case SDLK_MINUS:
        return 0xBD;
    case SDLK_COMMA:
        return 0xBC;
    case SDLK_PERIOD:
        return 0xBE;
    case SDLK_SLASH:
        return 0xBF;
    case SDLK_BACKQUOTE:
        return 0xC0;
    case SDLK_SEMICOLON:
        return 0xBA;
    case SDLK_LEFTBRACKET:
        return 0xDB;
    case SDLK_BACKSLASH:
        return 0xDC;
    case SDLK_RIGHTBRACKET:
        return 0xDD;
    case SDLK_QUOTE:
        return 0xDE;
    case SDLK_KP_PLUS:
        return 0x6B;
    case SDLK_KP_MINUS:
        return 0x6D;
    case SDLK_KP_MULTIPLY:
        return 0x6A;
    case SDLK_KP_DIVIDE:
        return 0x6F;
    default:
        return 0;
    }
}

void OverrideWorkArea(const RECT* area)
{
    // The area is copied, so the caller's rectangle need not live on. Null just removes the
    // override.
    S().workAreaOverride.reset();
    if (area)
        S().workAreaOverride = *area;
}

void ShutdownWindowing()
{
    State& s = S();
    // Windows go first, while SDL is still running and their procedures can handle WM_DESTROY. The
    // clearing below then also discards what those handlers posted, including a quit.
    for (const auto& p : s.windows)
        if (p->alive)
            DestroyWindow(p.get());
    s.queue.clear();
    s.timers.clear();
    s.classes.clear();
    s.quitPosted = false;
    if (s.sdlReady) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        // Lets a later EnsureSdl start SDL again. The dead window records stay in the list.
        s.sdlReady = false;
    }
}

} // namespace plat
