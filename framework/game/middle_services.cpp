// The game object's services: screen windows, the message box, level buffers, drawing.
#include "framework/game/middle.h"

#include "engine/app/game.h"
#include "engine/gui/window.h"
#include "engine/gui/window_function.h"

kiln::cWindow* cMiddle::CreateWindow(const std::string& name, const std::string& layoutFile,
                                     std::unique_ptr<kiln::cWindowFunction> function)
{
    (void)name;
    (void)layoutFile;
    (void)function;
    return nullptr;
}

int cMiddle::ShowScreenWindow(const std::string& name, int mode)
{
    (void)name;
    screenWindowMode = mode;
    return 0;
}

void cMiddle::HideScreenWindows() {}

bool cMiddle::OnMessageBoxResult(const std::string& windowName)
{
    (void)windowName;
    return false;
}

int cMiddle::GetScreenWindowMode()
{
    return screenWindowMode;
}

void cMiddle::MessageBox(int flags, const std::string& text, const std::string& command)
{
    (void)flags;
    (void)text;
    (void)command;
}

kiln::RenderBatch* cMiddle::GetBatch()
{
    return kiln::g_Game ? kiln::g_Game->batch : nullptr;
}

SpriteInfoEx cMiddle::GetSpriteInfoEx(const std::string& name)
{
    if (name.empty())
        return SpriteInfoEx();
    return MakeSpriteInfoEx(TextureInfoExSheets()[name].get());
}

void cMiddle::DrawSystemText(const std::string& text, float x, float y)
{
    (void)text;
    (void)x;
    (void)y;
}

void cMiddle::DrawWidescreenBorders(kiln::RenderBatch* batch)
{
    (void)batch;
}

bool cMiddle::LoadLevels()
{
    return true;
}

void cMiddle::SaveLevels() {}

int cMiddle::SaveMapLevel()
{
    return 0;
}

int cMiddle::SaveAchieveLevel()
{
    return 0;
}

int cMiddle::SaveMenuLevel()
{
    return 0;
}

int cMiddle::SaveComicsLevel()
{
    return 0;
}

int cMiddle::MoveLevelUp(int index)
{
    return index;
}

int cMiddle::MoveLevelDown(int index)
{
    return index;
}

void cMiddle::ClearLevel(int index)
{
    (void)index;
}

void cMiddle::ChangeScreen(const std::string& to, const std::string& from)
{
    (void)to;
    (void)from;
}

kiln::cWidget* cMiddle::GetFocusedWidget()
{
    return kiln::g_Game ? kiln::g_Game->focusedWidget : nullptr;
}

kiln::vec2 cMiddle::GetCursorPos()
{
    return kiln::vec2();
}

std::string cMiddle::LevelFileName(int index)
{
    (void)index;
    return std::string();
}
