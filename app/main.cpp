#include "engine/app/winmain.h"
#include "framework/game/garden_entry.h"
#include "scene/editor/editor_windows.h"
#include "scene/screens/screen_links.h"

namespace
{

// The game object with the links to the subsystems above the framework; a link stays
// empty until its subsystem exists, and the game object logs what it goes without.
kiln::cGameObject* MakeGameObject()
{
    GardenLinks links;
    AddScreenSceneLinks(links);
    links.makeEditorWindowFunction = &MakeEditorWindowFunction;
    return new cGardenEntry(links);
}

} // namespace

int main()
{
    kiln::EntryHooks hooks;
    hooks.makeGameObject = &MakeGameObject;
    return kiln::WinMain(hooks);
}
