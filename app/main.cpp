#include "engine/app/winmain.h"

int main()
{
    // The game framework's object is wired in here once it exists; until then the engine
    // runs with no game object.
    kiln::EntryHooks hooks;
    return kiln::WinMain(hooks);
}
