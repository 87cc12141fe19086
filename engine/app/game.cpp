/*
 * Joins widgets, GUI, console, renderer, scripts and sound in one object driven by the message
 * loop. Input marks the frame as changed and goes to the GUI, then to the focused widget, with the
 * console asked first for keys and characters; the first taker ends the trip. Render clears that
 * mark and WantsFrame reads it, which lets the loop skip drawing when nothing moved. Update
 * gathers real time into fixed steps for the GUI and the focused widget.
 */
#include "engine/app/game.h"

#include <cmath>

#include "engine/app/winmain.h"
#include "engine/fs/file_system.h"
#include "engine/fs/path_record.h"
#include "engine/gui/gui.h"
#include "engine/gui/locale_texts.h"
#include "engine/log/console.h"
#include "engine/log/log.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "engine/script/script_call.h"
#include "engine/sound/sound_manager.h"
#include "engine/text/strings.h"

namespace kiln
{

cGame* g_Game = nullptr;
float g_StepAccumulator = 0.0f;

namespace
{
const char* const kSender = "cGame";

// The GUI's mouse-release codes by button: left, middle, and none for the right button.
int ReleaseEvent(int button)
{
    return button == 0 ? 7 : button == 1 ? 18 : 0;
}

// Runs "updateTextures('<folder>')" for the locale's folder below base when it exists, else
// for the "en" one. The folder goes to Lua as a string argument, never as source text.
void UpdateLocaleTextures(const std::string& base, const std::string& name)
{
    std::string folder = ExpandPathMacros(base + name);
    // Only the requested folder is tested; the "en" path goes to the script unchecked.
    if (!cFileSystem::FolderExists(PathRecord(folder)))
        folder = ExpandPathMacros(base + "en");
    CallScriptFunction("updateTextures", folder);
}
} // namespace

cWidget::cWidget(const std::string& widgetName) : name(widgetName)
{
    if (g_Game)
        g_Game->AddWidget(this);
}

void cWidget::Render()
{
    if (g_Game && g_Game->gui)
        g_Game->gui->Render();
}

cGame::cGame()
{
#ifdef KILN_DEV_CONSOLE
    // Developer builds let keys reach the console; the shipped game never does.
    consoleSwitch = true;
#endif
    batch = new RenderBatch();
    gui = new cGUI(1024.0f, 768.0f);
    // Set before the first LogMessage below, since log calls write only while g_Game is set.
    g_Game = this;
    // The pointer is not kept here: the code below and the destructor reach the logger through
    // g_Logger.
    new Logger(1024.0f, 768.0f);
    LogMessage(kSender, LOG_NORMAL, "System paths:");
    const std::pair<const char*, const std::string*> paths[] = {
        {"  {ExePath} = %s\n", &g_ExePath},
        {"  {StaticPath} = %s\n", &g_StaticPath},
        {"  {AppPath} = %s\n", &g_AppPath},
        {"  {UserPath} = %s\n", &g_UserPath},
    };
    for (const auto& [format, value] : paths) {
        if (LogConsoleSink* console = g_Logger->GetConsole())
            console->Print(format, FormatArg(ShownPath(*value)), kNoArg);
        if (HtmlLog* html = g_Logger->GetHtmlLog())
            html->Print(format, FormatArg(ShownPath(*value)));
    }
    CreateScript();
    CreateRender();
    CreateSoundManager();
    // Runs last, after the script, render and sound set-up. {AppPath} must be known by now;
    // WinMain calls InitSystemPaths before it makes this object.
    RunSettingsFile(PathRecord(std::string("{AppPath}/conf/settings.lua")));
}

cGame::~cGame()
{
    // Widgets go first, while the GUI, renderer, scripts and sound still exist for their
    // destructors. A widget's destructor must not create another widget, as the append could
    // invalidate this loop.
    for (cWidget*& w : widgets) {
        delete w;
        w = nullptr;
    }
    focusedWidget = nullptr;
    DestroyRender();
    DestroyScript();
    DestroySoundManager();
    Fonts().clear();
    Textures().clear();
    LocaleTexts.Clear();
    delete batch;
    batch = nullptr;
    delete gui;
    gui = nullptr;
    delete g_Logger;
    g_Game = nullptr;
    widgets.clear();
}

bool cGame::WantsFrame() const
{
    // The developer console scrolls and blinks by real time.
    return frameChanged || InputConsole() || (focusedWidget && focusedWidget->AnimatesPerFrame());
}

void cGame::Render()
{
    // Cleared before drawing, so a change marked while drawing still earns another frame.
    frameChanged = false;
    if (g_Render)
        g_Render->frame = FrameCounters{};
    if (focusedWidget) {
        focusedWidget->Render();
    } else if (g_Render) {
        g_Render->SetClearColor(0.0f, 0.25f, 0.25f, 1.0f);
        g_Render->ClearTarget();
    }
    // RunFrame draws before it updates, so frameTime is the dt of the previous Update, or 0.01
    // before the first one.
    if (auto* console = static_cast<cConsole*>(g_Logger ? g_Logger->GetConsole() : nullptr))
        console->Render(frameTime);
    // Copied once the console has drawn too, so lastFrame holds the totals of a whole frame.
    if (g_Render)
        g_Render->lastFrame = g_Render->frame;
    // FpsTimerProc doubles and zeroes this every 500 ms: 30 frames drawn in that time read as 60
    // per second. Skipped frames do not count.
    ++frameCounter;
}

void cGame::Update(float dt)
{
    frameTime = dt;
    g_StepAccumulator += dt;
    // At most one fixed step runs per call. With 0.02 s held and a dt of 0.09, 0.11 s is due: one
    // step runs and about 0.01 s stays.
    if (g_StepAccumulator >= kFixedStep) {
        frameChanged = true;
        // A pause holds back the focused widget only; the GUI keeps stepping.
        if (gui)
            gui->Update(kFixedStep);
        if (focusedWidget && pauseCounter == 0)
            focusedWidget->FixedUpdate();
        // Drop the remaining whole steps: a long frame must not replay as a burst of steps.
        // A remainder, not repeated subtraction: past about 2^20 s a float minus 1/30 no
        // longer changes, and a process resumed after a long stop would never get out.
        g_StepAccumulator = std::fmod(g_StepAccumulator, kFixedStep);
    }
    // Focus and pause are tested again because the fixed step may have changed either.
    if (focusedWidget && pauseCounter == 0)
        focusedWidget->Update(dt);
}

void cGame::Resize(int width, int height)
{
    frameChanged = true;
    if (g_Render)
        g_Render->fullArea = IntRect{0, 0, width, height == 0 ? 1 : height};
    if (gui)
        gui->SetClientRect(0, 0, width, height);
}

cConsole* cGame::InputConsole() const
{
    if (!consoleSwitch || !g_Logger)
        return nullptr;
    // The cast is unchecked: the logger's console sink must really be a cConsole.
    return static_cast<cConsole*>(g_Logger->GetConsole());
}

// During a pause the widget is not asked and the input counts as not taken.
bool cGame::WidgetInput(int kind, int value)
{
    return focusedWidget && pauseCounter == 0 && focusedWidget->OnInput(kind, value) != 0;
}

bool cGame::OnKeyDown(int key)
{
    frameChanged = true;
    if (cConsole* console = InputConsole(); console && console->OnKeyDown(key))
        return true;
    if (gui && gui->OnKeyDown(key))
        return true;
    return WidgetInput(WI_KEY_DOWN, key);
}

bool cGame::OnChar(int ch)
{
    frameChanged = true;
    if (cConsole* console = InputConsole(); console && console->OnChar(ch))
        return true;
    if (gui && gui->OnChar(ch))
        return true;
    return WidgetInput(WI_CHAR, ch);
}

bool cGame::OnMouseDown(int button, int x, int y)
{
    frameChanged = true;
    if (gui && gui->OnMouseDown(x, y, button, false))
        return true;
    // The widget learns only the button; positions reach it through WI_MOUSE_MOVE.
    return WidgetInput(WI_MOUSE_DOWN, button);
}

bool cGame::OnMouseUp(int button, int x, int y)
{
    frameChanged = true;
    if (gui) {
        int gx = x, gy = y;
        gui->ScreenToGui(gx, gy);
        const int event = ReleaseEvent(button);
        // A snapshot: a window function may show or hide windows while it runs.
        auto shown = gui->GetShown();
        // Goes from the last shown window to the first. Only a result of exactly 1 takes the
        // release, but a modal window ends the walk even when inactive, so neither the windows
        // after it nor the widget hear of it.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            cWindow* w = it->get();
            // The position is packed with y in the upper half: x 300, y 200 gives 200 * 65536 +
            // 300 = 13107500.
            if (w->active && w->function && w->function->OnEvent(w, event, 0, gy * 65536 + gx) == 1)
                return true;
            if (w->modal)
                return true;
        }
    }
    return WidgetInput(WI_MOUSE_UP, button);
}

bool cGame::OnMouseMove(int x, int y)
{
    frameChanged = true;
    if (gui && gui->OnMouseMove(x, y))
        return true;
    // These are the coordinates as received, not converted by ScreenToGui as in OnMouseUp.
    return WidgetInput(WI_MOUSE_MOVE, y * 65536 + x);
}

void cGame::SetFocusWidget(const std::string& widgetName)
{
    if (focusedWidget && focusedWidget->GetName() == widgetName) {
        LogMessage(kSender, LOG_WARNING, "Widget with name '%s' is focused already.", widgetName);
        return;
    }
    frameChanged = true;
    // The old widget is told while it still holds the focus. If the new name is then not found, no
    // widget has the focus and Render just clears the screen.
    if (focusedWidget)
        focusedWidget->OnUnfocus();
    focusedWidget = nullptr;
    // When names repeat, the widget created first wins.
    for (cWidget* w : widgets) {
        if (w && w->GetName() == widgetName) {
            focusedWidget = w;
            break;
        }
    }
    if (focusedWidget) {
        // Reset before OnFocus, so the new widget can start a pause of its own there.
        pauseCounter = 0;
        focusedWidget->OnFocus();
        LogMessage(kSender, LOG_NORMAL, "Set focus to widget with name '%s'.", widgetName);
    } else {
        LogMessage(kSender, LOG_WARNING, "Widget with name '%s' not found.", widgetName);
    }
}

void cGame::SetLocale(const std::string& requested)
{
    // The name reaches a path and a script: anything but a plain locale name is refused.
    std::string name = requested;
    if (!IsValidLocaleName(name)) {
        LogMessage(kSender, LOG_WARNING, "Invalid locale name '%s', using en", name);
        name = "en";
    }
    frameChanged = true;
    // Set before the locale script runs, so whatever that script calls already sees the new name,
    // though cjk stays false until it succeeds.
    locale = name;
    cjk = false;
    if (luafile(PathRecord(Format("{StaticPath}/conf/locale_%s.lua", name))) != 0) {
        LogMessage(kSender, LOG_WARNING, "Locale with name %s not found, change to en", name);
        locale = "en";
        luafile(PathRecord(std::string("{StaticPath}/conf/locale_en.lua")));
    } else {
        const std::string lead = name.substr(0, 2);
        cjk = lead == "ja" || lead == "ko" || lead == "zh";
    }
    // Uses locale rather than name, because a failed script has switched it to "en".
    UpdateLocaleTextures("{StaticPath}/font/", locale);
    UpdateLocaleTextures("{StaticPath}/texture/locale/", locale);
    if (gui)
        gui->OnLocaleChanged();
    // Calls OnInput directly, not through WidgetInput, so unfocused and paused widgets hear of the
    // switch too.
    for (cWidget* w : widgets)
        if (w)
            w->OnInput(WI_LOCALE_CHANGED, 0);
}

void cGame::SetWindowTitle(const std::string& text)
{
    // RunCommand splits this at the '=' and hands the title to SetWindowTitleText.
    RunCommand(Format("title=%s", text).c_str());
}

} // namespace kiln
