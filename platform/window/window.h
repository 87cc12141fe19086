#pragma once
// The windowing interface the engine was written against, on SDL2: window classes and
// windows, a message queue fed from SDL's event pump, registered messages, timers,
// keyboard and pointer state. Message numbers and virtual-key codes are the Windows ones.
#include <cstdint>
#include <string>

namespace plat
{

struct NativeWindow;
using HWND = NativeWindow*;
using UINT = unsigned;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, uintptr_t, uint32_t);

// Messages.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_ENDSESSION = 0x0016;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;

// WM_SIZE kinds, WM_ACTIVATE states, WM_SYSCOMMAND values.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;
inline constexpr WPARAM WA_INACTIVE = 0;
inline constexpr WPARAM WA_ACTIVE = 1;
inline constexpr WPARAM WA_CLICKACTIVE = 2;
inline constexpr WPARAM SC_KEYMENU = 0xF100;
inline constexpr WPARAM SC_SCREENSAVE = 0xF140;
inline constexpr WPARAM SC_MONITORPOWER = 0xF170;

// Window styles.
inline constexpr uint32_t WS_POPUP = 0x80000000u;
inline constexpr uint32_t WS_VISIBLE = 0x10000000u;
inline constexpr uint32_t WS_CAPTION = 0x00C00000u;
inline constexpr uint32_t WS_SYSMENU = 0x00080000u;
inline constexpr uint32_t WS_THICKFRAME = 0x00040000u;
inline constexpr uint32_t WS_MINIMIZEBOX = 0x00020000u;
inline constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000u;
inline constexpr uint32_t WS_OVERLAPPEDWINDOW = 0x00CF0000u;
inline constexpr uint32_t WS_EX_TOPMOST = 0x00000008u;
inline constexpr int CW_USEDEFAULT = int(0x80000000);

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// GetSystemMetrics.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CYFIXEDFRAME = 8;

// Virtual-key codes.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F10 = 0x79;
inline constexpr int VK_F12 = 0x7B;
inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct RECT {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct POINT {
    int x = 0, y = 0;
};

struct MINMAXINFO {
    POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};

inline LPARAM MakeLParam(int lo, int hi)
{
    return LPARAM((uint32_t(uint16_t(lo))) | (uint32_t(uint16_t(hi)) << 16));
}
inline int LoWord(LPARAM v)
{
    return int(uint16_t(uint32_t(v) & 0xFFFF));
}
inline int HiWord(LPARAM v)
{
    return int(uint16_t((uint32_t(v) >> 16) & 0xFFFF));
}
inline int GetXLParam(LPARAM v)
{
    return int(int16_t(uint32_t(v) & 0xFFFF));
}
inline int GetYLParam(LPARAM v)
{
    return int(int16_t((uint32_t(v) >> 16) & 0xFFFF));
}

// Classes and windows. Titles are UTF-8.
bool RegisterClass(const std::string& className, WNDPROC proc);
bool UnregisterClass(const std::string& className);
UINT RegisterWindowMessage(const std::string& name);
HWND CreateWindowEx(uint32_t exStyle, const std::string& className, const std::string& title, uint32_t style,
                    int x, int y, int width, int height);
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);
bool ShowWindow(HWND window, int command);
bool SetForegroundWindow(HWND window);
bool UpdateWindow(HWND window);
bool SetWindowText(HWND window, const std::string& title);
bool IsIconic(HWND window);
// Places the window at (x, y) as topmost, keeping its size.
bool SetWindowTopmostAt(HWND window, int x, int y);
bool GetClientRect(HWND window, RECT* rect);
// Leaves a full-screen mode so the desktop's own display mode shows again.
void RestoreDisplayMode(HWND window);
// Appends a separator and an "About" entry to the window's system menu. The desktops the
// game runs on have no title-bar system menu, so this records the entry and nothing more.
void AppendAboutMenu(HWND window, UINT commandId);
void ShowAboutBox(HWND owner, const std::string& title, const std::string& text);

// Cursors: the system arrow or the game's own class cursor.
void SetClassCursorArrow(bool arrow);
// Shows or hides the system cursor over the game's windows (hidden while the game draws
// a cursor of its own).
void ShowSystemCursor(bool show);
bool IsSystemCursorShown();

// Message queue.
bool PeekMessage(MSG* msg, bool remove);
void WaitMessage();
// As WaitMessage, but returns after the given time when no message came; true when one did.
bool WaitMessageFor(UINT milliseconds);
void TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Whether a quit request waits to be taken off the queue, and with which exit code.
bool IsQuitPosted(int* exitCode);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Timers; a null window makes a thread timer whose callback runs from DispatchMessage.
uintptr_t SetTimer(HWND window, uintptr_t id, UINT milliseconds, TIMERPROC proc);
bool KillTimer(HWND window, uintptr_t id);

// Screen.
int GetSystemMetrics(int index);
bool GetWorkArea(RECT* rect);
bool AdjustWindowRect(RECT* rect, uint32_t style);

// Keyboard and pointer state.
short GetAsyncKeyState(int virtualKey);
bool GetCursorClientPos(HWND window, int* x, int* y);

// Maps an SDL keycode to its virtual-key code, 0 when it has none. Exposed for tests.
int VirtualKeyFromSdlKey(int32_t sdlKeycode);

} // namespace plat

namespace plat
{
// Destroys every window left, forgets the window classes and closes the windowing system.
void ShutdownWindowing();
// Tests: GetWorkArea reports this area instead of the display's (null: the display's
// again), so a windowed window can be given a size other than the full-screen one.
void OverrideWorkArea(const RECT* area);
} // namespace plat
