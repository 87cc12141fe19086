// Reads arbitrary bytes as "info.dat": only profile ids survive, the next number is above
// every id, and the registry writes back and reads again to the same registry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/fs/byte_stream.h"
#include "framework/profile/profile_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kiln::ByteStream in;
    in.Assign(data, size);
    PlayerRegistry read;
    ReadInfoDat(in, read, "info.dat");
    if (read.names.size() > size / 4 || read.nextNumber < 0)
        std::abort();
    if (!read.currentId.empty() && !IsPlayerId(read.currentId))
        std::abort();
    for (const auto& entry : read.names) {
        const int64_t number = PlayerNumber(entry.first);
        if (number < 0 ||
            (number >= read.nextNumber && read.nextNumber != std::numeric_limits<int32_t>::max()))
            std::abort();
    }

    kiln::ByteStream out;
    WriteInfoDat(out, read);
    PlayerRegistry again;
    if (!ReadInfoDat(out, again, "info.dat") || !(again == read))
        std::abort();
    return 0;
}
