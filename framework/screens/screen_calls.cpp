/*
 * Forwards the screens' requests to the global game objects, testing on each call that they exist,
 * so the screens need no test of their own. Text goes straight to the locale table instead.
 */
#include "framework/screens/screen_calls.h"

#include "engine/app/game.h"
#include "engine/gui/locale_texts.h"
#include "framework/game/middle.h"

void ShowScreen(const std::string& windowName, int mode)
{
    if (g_Middle)
        g_Middle->ShowScreenWindow(windowName, mode);
}

void ChangeScreenTo(const std::string& to, const std::string& from)
{
    if (g_Middle)
        g_Middle->ChangeScreen(to, from);
}

int ScreenWindowMode()
{
    return g_Middle ? g_Middle->GetScreenWindowMode() : 0;
}

void ShowMessageBox(int flags, const std::string& text, const std::string& command)
{
    if (g_Middle)
        g_Middle->MessageBox(flags, text, command);
}

cPlayerBase* CurrentPlayer()
{
    // The game object keeps the ownership; callers only borrow the pointer and must not delete it.
    return g_Middle ? g_Middle->currentPlayer.get() : nullptr;
}

std::string Text(const std::string& key)
{
    return kiln::LocaleTexts.Lookup(key);
}

void LowerPause()
{
    if (kiln::g_Game && kiln::g_Game->pauseCounter > 0)
        --kiln::g_Game->pauseCounter;
}
