#pragma once
// The process shell: the main window and its window procedure, the message loop that runs
// one frame whenever the queue is empty, the windowed / full-screen switch, the
// frames-per-second timer, the four system paths, the user's language and RunCommand.
#include <cstdint>
#include <string>

#include "platform/window/window.h"

namespace kiln
{

// Process-wide state of the shell (the device flags live with the device, in render/).
extern plat::HWND g_hWnd;          // the main window, null while none exists
extern int g_Fullscreen;           // mode of the current or next main window
extern unsigned g_RecreateMessage; // "WM_KILN_DX8RECREATEDEVICE"
extern int64_t g_CounterFrequency;
extern int64_t g_LastCounter;
extern int g_Inactive;
extern plat::HWND g_SoundWindow;

inline constexpr const char* kMutexName = "Quillmoor2Mutex";
inline constexpr const char* kDefaultTitle = "Quillmoor 2";
inline constexpr const char* kClassName = "Quillmoor2Class";
inline constexpr const char* kRecreateMessageName = "WM_KILN_DX8RECREATEDEVICE";
inline constexpr unsigned kAboutCommand = 1001;

// The game object (built by the game framework above the engine): made after the main
// window exists, started, then shut down and deleted when the loop ends.
class cGameObject
{
  public:
    virtual ~cGameObject() = default;
    virtual void Start() = 0;
    virtual void Shutdown() = 0;
};

// What the entry code can be handed: the game object's factory, and for tests the ability
// to refuse the graphics library or the window, to replace the clock, and to look in on
// every frame.
struct EntryHooks {
    cGameObject* (*makeGameObject)() = nullptr;
    bool refuseGraphicsLibrary = false;
    bool refuseMainWindow = false;
    // Called after every frame with the frame's number, counted from 1; returning false
    // closes the main window (as the desktop's close would).
    bool (*afterFrame)(void* user, int frame) = nullptr;
    void* user = nullptr;
};

int WinMain(const EntryHooks& hooks);
plat::LRESULT WndProc(plat::HWND window, unsigned message, plat::WPARAM wParam, plat::LPARAM lParam);
bool CreateMainWindow(int fullscreen);
void DestroyMainWindow();
void SetFullscreen(bool fullscreen);
int RunCommand(const char* command);
const char* GetUserLocale();
bool InitSystemPaths();
bool IsLeftCtrlDown();
void GetCursorPosition(int* x, int* y);
void SetWindowTitleText(const std::string& utf8);
std::string GetWindowTitleText();

// The client rectangle of a windowed main window and its position, from the desktop's
// work area (width and height of the area), as the window is placed at start-up.
struct WindowPlacement {
    int x, y, width, height;
};
WindowPlacement ComputeWindowedPlacement(int workRight, int workBottom, int captionHeight, int frameHeight);

} // namespace kiln
