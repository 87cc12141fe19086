/*
 * Moves a scene between its widget and the level buffer held by the game object, and forwards
 * window requests to that object. Without a game object, nothing is loaded, saved or shown.
 */
#include "scene/screens/screen_scene.h"

#include "framework/game/middle.h"
#include "scene/base/base_widget.h"

namespace
{

constexpr int kDefaultLevelVersion = 100;

int LevelVersion()
{
    return g_Middle ? g_Middle->GetLevelVersion() : kDefaultLevelVersion;
}

} // namespace

kiln::ByteStream* ScreenBuffer(SceneBuffer buffer)
{
    // The buffer is named by a pointer to member, so it is looked up in the current g_Middle at
    // each call.
    return g_Middle ? (g_Middle->*buffer).get() : nullptr;
}

void EnterScreenScene(cBaseWidget& scene, SceneBuffer buffer)
{
    if (kiln::ByteStream* stream = ScreenBuffer(buffer))
        scene.LoadLevel(*stream, LevelVersion());
    // Follows the load because it works on the loaded objects, and runs even when nothing was
    // loaded.
    scene.AfterLoad();
    scene.SetMode(SCENE_LOADING);
}

void SaveScreenScene(cBaseWidget& scene, SceneBuffer buffer)
{
    if (kiln::ByteStream* stream = ScreenBuffer(buffer))
        scene.SaveLevel(*stream, LevelVersion());
}

void ShowScreenOf(const char* window)
{
    if (g_Middle)
        g_Middle->ShowScreenWindow(window, 1);
}

void HideScreens()
{
    if (g_Middle)
        g_Middle->HideScreenWindows();
}
