#include "engine/fs/image_readers.h"

namespace kiln {

bool DecodedSizeFits(uint64_t decodedBytes, size_t fileBytes, uint64_t expansion, uint64_t floor)
{
    if (decodedBytes <= floor)
        return true;
    // fileBytes × expansion stays far below 2^64 for any file that fits in memory.
    return decodedBytes <= uint64_t(fileBytes) * expansion;
}

} // namespace kiln
