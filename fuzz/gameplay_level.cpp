// Reads arbitrary bytes as a gameplay level into the controller, links it as a level start
// does, writes it back and reads that again: a damaged level or grid block must never crash
// or allocate from its stated sizes, and what was read must survive a save and a second
// load with the same size and the same grid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/fs/byte_stream.h"
#include "level/controller/vorn_widget.h"

namespace
{

bool SameGrid(const PathGrid& a, const PathGrid& b)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    for (int c = 0; c < a.width; ++c)
        for (int r = 0; r < a.height; ++r) {
            const float x = a.GetCellCost(c, r, false), y = b.GetCellCost(c, r, false);
            if (!(x == y || (x != x && y != y)))
                return false;
        }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kiln::ByteStream input;
    input.Assign(data, size);
    cVornWidget scene;
    scene.LoadLevel(input, kLevelVersion);
    scene.AfterLoad();
    kiln::ByteStream first;
    scene.SaveLevel(first, kLevelVersion);
    cVornWidget again;
    again.LoadLevel(first, kLevelVersion);
    again.AfterLoad();
    kiln::ByteStream second;
    again.SaveLevel(second, kLevelVersion);
    if (first.Size() != second.Size() || !SameGrid(scene.pathFinder.grid, again.pathFinder.grid))
        std::abort();
    return 0;
}
