// Reads arbitrary bytes as a stream of ints, floats and strings, in an order the bytes
// themselves choose: reading past the end must give zeros, never an overread.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/fs/byte_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kiln::ByteStream stream;
    stream.Assign(data, size);
    for (size_t i = 0; i < 64; ++i) {
        const uint8_t op = i < size ? data[i] % 3 : uint8_t(i % 3);
        if (op == 0)
            stream.ReadInt();
        else if (op == 1)
            stream.ReadFloat();
        else if (stream.ReadString().size() > 32767)
            std::abort();
        if (stream.ReadPosition() > stream.Size())
            std::abort();
    }
    return 0;
}
