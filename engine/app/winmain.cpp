#include "engine/app/winmain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/game.h"
#include "engine/fs/path_record.h"
#include "engine/gui/gui.h"
#include "engine/log/log.h"
#include "engine/render/dx8.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "engine/sound/sound_manager.h"
#include "engine/text/strings.h"
#include "platform/gfx/gfx_control.h"
#include "platform/os/os.h"

namespace kiln
{

namespace
{

const char* const kSoundClassSuffix = "SndTemp";

cGameObject* g_gameObject = nullptr;
const EntryHooks* g_hooks = nullptr;
// The code the process ends with; a window that cannot be rebuilt after a mode switch or
// a lost device ends the program with 3, as a failed first creation does.
int g_exitCode = 0;

void FpsTimerProc(plat::HWND, unsigned, uintptr_t, uint32_t)
{
    if (g_Game) {
        g_Game->framesPerSecond = g_Game->frameCounter * 2;
        g_Game->frameCounter = 0;
    }
}

plat::LRESULT HiddenWindowProc(plat::HWND window, unsigned message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    return plat::DefWindowProc(window, message, wParam, lParam);
}

void CreateSoundWindow()
{
    std::string cls = std::string(kClassName) + kSoundClassSuffix;
    if (!plat::RegisterClass(cls, HiddenWindowProc))
        return;
    g_SoundWindow = plat::CreateWindowEx(0, cls, "Sound", plat::WS_OVERLAPPEDWINDOW, plat::CW_USEDEFAULT,
                                         plat::CW_USEDEFAULT, plat::CW_USEDEFAULT, plat::CW_USEDEFAULT);
}

void OnActivate(plat::WPARAM state)
{
    if (state == plat::WA_INACTIVE) {
        g_Inactive = 1;
        if (g_SoundManager)
            g_SoundManager->SetPaused(true);
        if (g_Fullscreen && g_hWnd) {
            plat::ShowWindow(g_hWnd, plat::SW_MINIMIZE);
            plat::RestoreDisplayMode(g_hWnd);
        }
        plat::SetClassCursorArrow(true);
        return;
    }
    if (g_Fullscreen && g_hWnd) {
        if (plat::IsIconic(g_hWnd))
            plat::ShowWindow(g_hWnd, plat::SW_RESTORE);
        plat::SetWindowTopmostAt(g_hWnd, 0, 0);
    }
    plat::SetClassCursorArrow(false);
    if (g_SoundManager)
        g_SoundManager->SetPaused(false);
    g_LastCounter = plat::QueryPerformanceCounter();
    g_Inactive = 0;
}

// Empties the queue after the main window went. A timer message taken off here was never
// dispatched, and its timer posts no other until it is, so it goes back on the queue.
void DrainMessageQueue(bool keepQuit, int quitCode)
{
    std::vector<plat::MSG> timers;
    plat::MSG msg;
    while (plat::PeekMessage(&msg, true))
        if (msg.message == plat::WM_TIMER && (!msg.hwnd || plat::IsWindow(msg.hwnd)))
            timers.push_back(msg);
    for (const plat::MSG& t : timers)
        plat::PostMessage(t.hwnd, t.message, t.wParam, t.lParam);
    if (keepQuit)
        plat::PostQuitMessage(quitCode);
}

// Ends the program with the code of a failed creation: nothing is left to draw with.
void ExitForLostWindow()
{
    LogMessage("cGame", LOG_ERROR, "Can't re-create the window and its device, exiting");
    g_exitCode = 3;
    plat::PostQuitMessage(3);
}

// After a mode switch failed: a window that exists gets the re-create message; when not
// even the window could be made there is nobody to post it to.
void AfterFailedSwitch()
{
    if (g_hWnd)
        plat::PostMessage(g_hWnd, g_RecreateMessage, 0, 0);
    else
        ExitForLostWindow();
}

void OnSize(plat::WPARAM kind, plat::LPARAM lParam)
{
    const int width = plat::LoWord(lParam), height = plat::HiWord(lParam);
    auto restored = [&] {
        // Only a size of nothing at all is skipped; one zero side still resizes (the
        // viewport then keeps a height of 1).
        if (g_Game && (width != 0 || height != 0))
            g_Game->Resize(width, height);
        g_DeviceLost = 1;
        g_ForceReset = 1;
    };
    switch (kind) {
    case plat::SIZE_RESTORED:
        restored();
        break;
    case plat::SIZE_MINIMIZED:
        plat::PostMessage(g_hWnd, plat::WM_ACTIVATE, plat::WA_INACTIVE, 0);
        break;
    case plat::SIZE_MAXIMIZED:
        if (!g_Fullscreen) {
            g_Fullscreen = 1;
            DestroyMainWindow();
            if (!CreateMainWindow(1))
                AfterFailedSwitch();
        } else {
            restored();
        }
        break;
    default:
        break;
    }
}

// Rebuilds window, library and device after a reset failed. When that fails too there is
// nothing left to draw with, so the program ends with the code of a failed creation.
void RecreateDevice()
{
    DestroyMainWindow();
    DX8Destroy();
    if (!LoadDirect3D() || !CreateMainWindow(g_Fullscreen))
        ExitForLostWindow();
}

void RunFrame(float elapsed)
{
    bool begun = cRender::Begin();
    if (begun) {
        g_Game->Render();
        cRender::End();
    }
    g_Game->Update(elapsed);
    if (begun)
        cRender::SwapBuffers();
    // The GUI's own cursor takes the system one's place while it is drawn.
    if (g_Game->gui)
        plat::ShowSystemCursor(!g_Game->gui->drawCursor);
}

// A frame is drawn when it can show something the last one did not, when the device
// needs its checks (a lost device is reset in Begin), and always for a test reading frames
// back. Otherwise the game steps without drawing and waits for a message or the next
// fixed step: the last frame presented stays on screen.
bool FrameNeeded()
{
    return g_Game->WantsFrame() || g_DeviceLost || plat::IsFrameCaptureOn();
}

void StepWithoutFrame(float elapsed)
{
    g_Game->Update(elapsed);
    if (FrameNeeded())
        return;
    const float rest = std::max(0.0f, kFixedStep - g_StepAccumulator);
    plat::WaitMessageFor(unsigned(std::ceil(rest * 1000.0f)));
}

void MainLoop()
{
    int frame = 0;
    for (;;) {
        plat::MSG msg;
        bool quit = false;
        while (plat::PeekMessage(&msg, true)) {
            if (msg.message == plat::WM_QUIT) {
                quit = true;
                break;
            }
            plat::TranslateMessage(&msg);
            plat::DispatchMessage(&msg);
        }
        if (quit)
            return;
        int64_t now = plat::QueryPerformanceCounter();
        float elapsed = float(double(now - g_LastCounter) / double(g_CounterFrequency));
        g_LastCounter = now;
        if (!g_Game)
            continue;
        if (g_Inactive && !g_Game->startupRunning) {
            // Time spent waiting must never reach the game.
            plat::WaitMessage();
            g_LastCounter = plat::QueryPerformanceCounter();
            continue;
        }
        if (FrameNeeded())
            RunFrame(elapsed);
        else
            StepWithoutFrame(elapsed);
        ++frame;
        if (g_hooks && g_hooks->afterFrame && !g_hooks->afterFrame(g_hooks->user, frame) && g_hWnd)
            plat::PostMessage(g_hWnd, plat::WM_CLOSE, 0, 0);
    }
}

} // namespace

plat::LRESULT WndProc(plat::HWND window, unsigned message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    using namespace plat;
    switch (message) {
    case WM_DESTROY:
    case WM_ENDSESSION:
        PostQuitMessage(0);
        break;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        // Uncovered: what was under another window is drawn again.
        if (g_Game)
            g_Game->MarkFrameChanged();
        break;
    case WM_SIZE:
        OnSize(wParam, lParam);
        break;
    case WM_ACTIVATE:
        OnActivate(wParam);
        if (g_Game)
            g_Game->MarkFrameChanged();
        break;
    case WM_GETMINMAXINFO:
        if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam)) {
            info->ptMinTrackSize = POINT{320, 240};
            info->ptMaxTrackSize = POINT{2048, 2048};
        }
        break;
    case WM_DISPLAYCHANGE:
        g_DeviceLost = 1;
        g_ForceReset = 0;
        break;
    case WM_KEYDOWN:
        if (g_Game)
            g_Game->OnKeyDown(int(wParam));
        break;
    case WM_KEYUP:
        break;
    case WM_CHAR:
        if (g_Game)
            g_Game->OnChar(int(wParam));
        break;
    case WM_SYSCOMMAND:
        if (wParam == kAboutCommand) {
            ShowAboutBox(window, "About",
                         "Quillmoor 2\nVersion 1.0\n\nA game of workers, buildings and goblins.");
            break;
        }
        if (wParam == SC_KEYMENU || wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER)
            return 0;
        break;
    case WM_MOUSEMOVE:
        if (g_Game)
            g_Game->OnMouseMove(GetXLParam(lParam), GetYLParam(lParam));
        break;
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (g_Game) {
            int button = message == WM_LBUTTONDOWN ? 0 : message == WM_MBUTTONDOWN ? 1 : 2;
            g_Game->OnMouseDown(button, GetXLParam(lParam), GetYLParam(lParam));
        }
        break;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP:
        if (g_Game) {
            int button = message == WM_LBUTTONUP ? 0 : message == WM_MBUTTONUP ? 1 : 2;
            g_Game->OnMouseUp(button, GetXLParam(lParam), GetYLParam(lParam));
        }
        break;
    default:
        if (g_RecreateMessage != 0 && message == g_RecreateMessage) {
            RecreateDevice();
            return 0;
        }
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

WindowPlacement ComputeWindowedPlacement(int workRight, int workBottom, int captionHeight, int frameHeight)
{
    plat::RECT rect{0, 0, 1024, 768};
    const uint32_t style = plat::WS_CAPTION | plat::WS_SYSMENU | plat::WS_MINIMIZEBOX | plat::WS_MAXIMIZEBOX;
    plat::AdjustWindowRect(&rect, style);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (height > workBottom || width > workRight) {
        int excessW = width - workRight, excessH = height - workBottom;
        int frame = 2 * frameHeight;
        int clientW, clientH;
        if (excessW > excessH) {
            clientW = workRight - frame;
            clientH = int(float(clientW) / 1.3333334f);
        } else {
            clientH = workBottom - (captionHeight + frame);
            clientW = int(float(clientH) * 1.3333334f);
        }
        rect = plat::RECT{0, 0, clientW, clientH};
        plat::AdjustWindowRect(&rect, style);
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
    }
    return WindowPlacement{(workRight - width) / 2, (workBottom - height) / 2, width, height};
}

bool CreateMainWindow(int fullscreen)
{
    using namespace plat;
    g_Fullscreen = fullscreen;
    LogMessage("cGame", LOG_NORMAL, "CreateWindow Started...");
    uint32_t style, exStyle = 0;
    int x = 0, y = 0, width, height;
    if (fullscreen) {
        style = WS_POPUP;
        exStyle = WS_EX_TOPMOST;
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN);
    } else {
        style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        RECT work{0, 0, 1024, 768};
        GetWorkArea(&work);
        WindowPlacement p = ComputeWindowedPlacement(work.right, work.bottom, GetSystemMetrics(SM_CYCAPTION),
                                                     GetSystemMetrics(SM_CYFIXEDFRAME));
        x = p.x;
        y = p.y;
        width = p.width;
        height = p.height;
    }
    if (!(g_hooks && g_hooks->refuseMainWindow))
        g_hWnd = CreateWindowEx(exStyle, kClassName, GetWindowTitleText(), style, x, y, width, height);
    if (!g_hWnd) {
        LogMessage("cGame", LOG_ERROR, "CreateWindowEx failed!");
        return false;
    }
    LogMessage("cGame", LOG_NORMAL, "CreateWindowEx... Ok");
    AppendAboutMenu(g_hWnd, kAboutCommand);
    ShowWindow(g_hWnd, SW_SHOWNORMAL);
    SetForegroundWindow(g_hWnd);
    UpdateWindow(g_hWnd);
    LogMessage("cGame", LOG_NORMAL, "Resizing and Updating Window... Ok");
    if (!CreateDirect3DDevice())
        return false;
    LogMessage("  cRender", LOG_NORMAL, "Change viewport. Ok");
    if (g_Render)
        g_Render->RestoreState();
    RecreateDeviceTextures();
    return true;
}

void DestroyMainWindow()
{
    // A quit asked for before the window goes (a close just before a mode switch) must
    // survive the drain; only the one the destroyed window posts is dropped.
    int quitCode = 0;
    const bool quitWaiting = plat::IsQuitPosted(&quitCode);
    ReleaseDeviceTextures();
    if (g_Render)
        g_Render->ClearFullArea();
    LogMessage("cRender", LOG_NORMAL, "Render is Free");
    ReleaseDevice();
    if (g_hWnd) {
        plat::DestroyWindow(g_hWnd);
        g_hWnd = nullptr;
    }
    LogMessage("cGame", LOG_NORMAL, "DestroyWindow... Ok");
    DrainMessageQueue(quitWaiting, quitCode);
    LogMessage("cGame", LOG_NORMAL, "Clear message's queue... Ok");
}

void SetFullscreen(bool fullscreen)
{
    if (int(fullscreen) == g_Fullscreen)
        return;
    g_Fullscreen = g_Fullscreen ? 0 : 1;
    DestroyMainWindow();
    if (!CreateMainWindow(g_Fullscreen))
        AfterFailedSwitch();
}

int WinMain(const EntryHooks& hooks)
{
    int mutex = plat::CreateNamedMutex(kMutexName);
    if (mutex < 0)
        return 0;
    g_hooks = &hooks;
    g_exitCode = 0;
    SetWindowTitleText(kDefaultTitle);
    g_CounterFrequency = plat::QueryPerformanceFrequency();
    InitSystemPaths();
    g_RecreateMessage = plat::RegisterWindowMessage(kRecreateMessageName);
    auto fail = [&](int code) {
        plat::ShutdownWindowing();
        plat::CloseNamedMutex(mutex);
        g_hooks = nullptr;
        return code;
    };
    if (!plat::RegisterClass(kClassName, WndProc))
        return fail(1);
    plat::SetGraphicsLibraryRefused(hooks.refuseGraphicsLibrary);
    if (!LoadDirect3D())
        return fail(2);

    CreateSoundWindow();
    new cGame();
    if (g_SoundWindow) {
        plat::DestroyWindow(g_SoundWindow);
        g_SoundWindow = nullptr;
    }
    bool windowed = false;
    int fullscreen = (GetRunWindowed(&windowed) && windowed) ? 0 : 1;
    if (!CreateMainWindow(fullscreen)) {
        delete g_Game;
        DX8Destroy();
        return fail(3);
    }
    // The software cursor stays off until the game has loaded its picture.
    if (g_Game->gui)
        g_Game->gui->drawCursor = false;
    if (hooks.makeGameObject) {
        g_gameObject = hooks.makeGameObject();
        if (g_gameObject)
            g_gameObject->Start();
    }
    uintptr_t timer = plat::SetTimer(nullptr, 0, 500, FpsTimerProc);
    g_LastCounter = plat::QueryPerformanceCounter();
    MainLoop();

    if (g_gameObject) {
        g_gameObject->Shutdown();
        delete g_gameObject;
        g_gameObject = nullptr;
    }
    plat::KillTimer(nullptr, timer);
    DestroyMainWindow();
    delete g_Game;
    DX8Destroy();
    return fail(g_exitCode);
}

} // namespace kiln
