// A replay target that allocates as many MiB as the decimal number its input holds, with
// the non-throwing form the readers use, and touches every page: the check that the
// replays' per-allocation cap turns a wild allocation into a failure.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t mib = size_t(std::strtoull(text.c_str(), nullptr, 10));
    if (mib == 0)
        return 0;
    const size_t bytes = mib << 20;
    auto* block = new (std::nothrow) uint8_t[bytes];
    if (!block) {
        std::printf("no memory for %zu MiB\n", mib);
        return 0;
    }
    for (size_t at = 0; at < bytes; at += 4096)
        block[at] = uint8_t(at >> 12);
    std::printf("allocated %zu MiB\n", mib);
    delete[] block;
    return 0;
}
