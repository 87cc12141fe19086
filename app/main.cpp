#include <csignal>

#include "app/game_object.h"
#include "engine/app/winmain.h"

namespace
{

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
