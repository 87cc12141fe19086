#include "engine/app/game.h"

#include "engine/app/winmain.h"
#include "engine/fs/path_record.h"
#include "engine/log/log.h"

namespace kiln {

cGame* g_Game = nullptr;
float g_StepAccumulator = 0.0f;

namespace {
const char* const kSender = "cGame";
} // namespace

cWidget::cWidget(const std::string& widgetName) : name(widgetName)
{
    if (g_Game)
        g_Game->AddWidget(this);
}

void cWidget::Render()
{
}

cGame::cGame()
{
    g_Game = this;
    new Logger(1024.0f, 768.0f);
    LogMessage(kSender, LOG_NORMAL, "System paths:");
    if (HtmlLog* html = g_Logger->GetHtmlLog()) {
        html->Print("  {ExePath} = %s\n", g_ExePath);
        html->Print("  {StaticPath} = %s\n", g_StaticPath);
        html->Print("  {AppPath} = %s\n", g_AppPath);
        html->Print("  {UserPath} = %s\n", g_UserPath);
    }
}

cGame::~cGame()
{
    for (cWidget*& w : widgets) {
        delete w;
        w = nullptr;
    }
    focusedWidget = nullptr;
    delete g_Logger;
    g_Game = nullptr;
    widgets.clear();
}

void cGame::Render()
{
    if (focusedWidget)
        focusedWidget->Render();
    ++frameCounter;
}

void cGame::Update(float dt)
{
    frameTime = dt;
    g_StepAccumulator += dt;
    if (g_StepAccumulator >= kFixedStep) {
        if (focusedWidget && pauseCounter == 0)
            focusedWidget->FixedUpdate();
        // Drop the remaining whole steps: a long frame must not replay as a burst of steps.
        while (g_StepAccumulator >= kFixedStep)
            g_StepAccumulator -= kFixedStep;
    }
    if (focusedWidget && pauseCounter == 0)
        focusedWidget->Update(dt);
}

void cGame::Resize(int, int)
{
}

bool cGame::OnKeyDown(int key)
{
    if (focusedWidget && pauseCounter == 0)
        return focusedWidget->OnInput(WI_KEY_DOWN, key) != 0;
    return false;
}

bool cGame::OnChar(int ch)
{
    if (focusedWidget && pauseCounter == 0)
        return focusedWidget->OnInput(WI_CHAR, ch) != 0;
    return false;
}

bool cGame::OnMouseDown(int button, int, int)
{
    if (focusedWidget && pauseCounter == 0)
        return focusedWidget->OnInput(WI_MOUSE_DOWN, button) != 0;
    return false;
}

bool cGame::OnMouseUp(int button, int, int)
{
    if (focusedWidget && pauseCounter == 0)
        return focusedWidget->OnInput(WI_MOUSE_UP, button) != 0;
    return false;
}

bool cGame::OnMouseMove(int x, int y)
{
    if (focusedWidget && pauseCounter == 0)
        return focusedWidget->OnInput(WI_MOUSE_MOVE, y * 65536 + x) != 0;
    return false;
}

void cGame::SetFocusWidget(const std::string& widgetName)
{
    if (focusedWidget && focusedWidget->GetName() == widgetName) {
        LogMessage(kSender, LOG_WARNING, "Widget with name '%s' is focused already.", widgetName);
        return;
    }
    if (focusedWidget)
        focusedWidget->OnUnfocus();
    focusedWidget = nullptr;
    for (cWidget* w : widgets) {
        if (w && w->GetName() == widgetName) {
            focusedWidget = w;
            break;
        }
    }
    if (focusedWidget) {
        pauseCounter = 0;
        focusedWidget->OnFocus();
        LogMessage(kSender, LOG_NORMAL, "Set focus to widget with name '%s'.", widgetName);
    } else {
        LogMessage(kSender, LOG_WARNING, "Widget with name '%s' not found.", widgetName);
    }
}

void cGame::SetLocale(const std::string& name)
{
    locale = name;
    cjk = false;
}

void cGame::SetWindowTitle(const std::string& text)
{
    RunCommand(Format("title=%s", text).c_str());
}

} // namespace kiln
