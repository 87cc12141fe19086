// Reads arbitrary bytes as a level into a scene, writes the scene back and reads that
// again: a damaged level must never crash or allocate from its stated sizes, and whatever
// was read must survive a save and a second load. Ids may differ between the two saves (an
// entry with id 0 takes a fresh one), so the saves must match in size and object count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/fs/byte_stream.h"
#include "scene/base/base_widget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kiln::ByteStream input;
    input.Assign(data, size);
    cBaseWidget scene("fuzz");
    scene.LoadLevel(input, 100);
    kiln::ByteStream first;
    scene.SaveLevel(first, 100);
    scene.LoadLevel(first, 100);
    kiln::ByteStream second;
    scene.SaveLevel(second, 100);
    const size_t count = scene.ObjectCount();
    scene.LoadLevel(second, 100);
    if (first.Size() != second.Size() || scene.ObjectCount() != count)
        std::abort();
    return 0;
}
