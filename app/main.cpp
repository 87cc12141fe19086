#include <csignal>

#include "engine/app/winmain.h"
#include "framework/game/garden_entry.h"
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
    links.makeWeather = &MakeWeather;
    links.deleteWeather = &DeleteWeather;
    links.initWeather = &InitWeather;
    return new cGardenEntry(links);
}

// A file-size limit makes a write fail, and the failure be logged, instead of killing the
// game. A close by SIGTERM must reach the game even when it was started with SIGTERM
// ignored: the quit handler is installed only over the default action.
void SetUpSignals()
{
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGTERM, SIG_DFL);
}

} // namespace

int main()
{
    SetUpSignals();
    kiln::EntryHooks hooks;
    hooks.makeGameObject = &MakeGameObject;
    return kiln::WinMain(hooks);
}
