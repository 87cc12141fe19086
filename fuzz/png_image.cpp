// Decodes arbitrary bytes as a PNG file: every input must end in a result code, never in a
// crash, an overread or a huge allocation. Chunk checksums are recomputed first, so mutated
// headers and pixel data reach the decoder instead of stopping at a checksum error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

#include "engine/fs/image_readers.h"
#include "fuzz/support/touch_image.h"

namespace {
uint32_t ReadBigEndian(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void FixChecksums(std::vector<uint8_t>& png)
{
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t length = ReadBigEndian(&png[at]);
        if (length > png.size() - at - 12)
            return;
        const uint32_t crc = uint32_t(crc32(0, &png[at + 4], uInt(length + 4)));
        uint8_t* out = &png[at + 8 + length];
        for (int i = 0; i < 4; ++i)
            out[i] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string name = "fuzz.png";
    std::vector<uint8_t> png(data, data + size);
    FixChecksums(png);
    kiln::Image image;
    if (kiln::DecodePng(png.data(), png.size(), name, image) == 0)
        TouchLevel(image);
    return 0;
}
