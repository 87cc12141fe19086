#include "engine/app/game.h"

namespace kiln {

cGame* g_Game = nullptr;

} // namespace kiln
