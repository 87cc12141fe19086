#include "app/game_object.h"

int main()
{
    kiln::EntryHooks hooks;
    hooks.makeGameObject = &MakeGameObject;
    return kiln::WinMain(hooks);
}
