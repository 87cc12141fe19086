#include "app/game_object.h"

#include "framework/game/garden_entry.h"
#include "level/controller/level_links.h"
#include "scene/editor/editor_windows.h"
#include "scene/effects/weather.h"
#include "scene/screens/screen_links.h"

// A link stays empty until its subsystem exists, and the game object logs what it goes
// without.
kiln::cGameObject* MakeGameObject()
{
    GardenLinks links;
    links.makeEditorWindowFunction = &MakeEditorWindowFunction;
    AddScreenSceneLinks(links);
    AddLevelSceneLinks(links);
    links.makeWeather = &MakeWeather;
    links.deleteWeather = &DeleteWeather;
    links.initWeather = &InitWeather;
    return new cGardenEntry(links);
}
