#include "engine/app/entry.h"

namespace kiln {

int RunGame(int, char**)
{
    return 0;
}

} // namespace kiln
