#include "engine/app/winmain.h"
#include "framework/game/garden_entry.h"
#include "level/controller/level_links.h"
#include "scene/editor/editor_windows.h"
#include "scene/effects/weather.h"
#include "scene/screens/screen_links.h"

namespace
{

// The game object with the links to the subsystems above the framework; a link stays
// empty until its subsystem exists, and the game object logs what it goes without.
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

} // namespace

int main()
{
    kiln::EntryHooks hooks;
    hooks.makeGameObject = &MakeGameObject;
    return kiln::WinMain(hooks);
}
