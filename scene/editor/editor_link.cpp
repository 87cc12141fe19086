/*
 * Passes the editor's requests on to g_Middle and the engine, and gives a neutral answer when
 * there is no game object: false, version 0, zero counts, or nothing drawn. Two of the calls
 * bracket a save: EditorBeginLevelWrite resets the result held in g_Middle, the level writes
 * follow, and EditorLevelWriteFailed reads what they left there. No state is kept here between
 * calls.
 */
#include "scene/editor/editor_link.h"

#include "engine/fs/path_record.h"
#include "engine/fs/safe_write.h"
#include "engine/log/log.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/sound/sound.h"
#include "framework/game/middle.h"
#include "scene/effects/weather.h"

void EditorClick()
{
    kiln::PlaySoundOnce("click");
}

void EditorHideScreenWindows()
{
    if (g_Middle)
        g_Middle->HideScreenWindows();
}

void EditorBeginLevelWrite()
{
    if (!g_Middle)
        return;
    g_Middle->lastLevelWrite = kiln::SAFE_WRITE_OK;
    g_Middle->lastLevelWriteFile.clear();
}

bool EditorLevelWriteFailed(std::string* file)
{
    if (!g_Middle || g_Middle->lastLevelWrite == kiln::SAFE_WRITE_OK)
        return false;
    // A null file asks for the answer alone; on success *file is left as it was.
    if (file)
        *file = g_Middle->lastLevelWriteFile;
    return true;
}

bool EditorHasGame()
{
    return g_Middle != nullptr;
}

int EditorLevelVersion()
{
    return g_Middle ? g_Middle->GetLevelVersion() : 0;
}

void EditorWeatherCounts(int counts[4])
{
    const Weather* weather = g_Middle ? g_Middle->weather.get() : nullptr;
    counts[0] = weather ? weather->rain.lastActive : 0;
    counts[1] = weather ? weather->snow.lastActive : 0;
    counts[2] = weather ? weather->stars.lastActive : 0;
    counts[3] = weather ? weather->rays.lastActive : 0;
}

void EditorDrawWeather(int layer, const kiln::Matrix4& view)
{
    if (Weather* weather = g_Middle ? g_Middle->weather.get() : nullptr)
        weather->Draw(layer, view);
}

void EditorEnsureFont(const std::string& name)
{
    if (kiln::FindFont(name))
        return;
    kiln::ReloadTexture(kiln::PathRecord("{StaticPath}/font/en/" + name), name);
    // The name is looked up again because the load's own outcome isn't examined.
    if (!kiln::FindFont(name))
        kiln::LogMessage("cBaseWidget", kiln::LOG_WARNING, "Editor font %s not found", name);
}
