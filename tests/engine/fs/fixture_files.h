#pragma once
// Small files made by the tests themselves: zip archives written with minizip's writer,
// PNG and JPEG pictures made with libpng and libjpeg, raw bytes on disk.
#include <cstdint>
#include <string>
#include <vector>

namespace kiln_test {

using Bytes = std::vector<uint8_t>;

struct ZipEntry {
    std::string name;   // as stored, e.g. "gui\\a.lua"
    Bytes bytes;
    bool deflate = true;
};

// Writes an archive; false when minizip refuses.
bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
Bytes TextBytes(const std::string& text);

// A PNG of the given size. Kinds: "rgb", "rgba", "grey", "grey16", "palette_trns" (two
// palette colours, the first fully transparent). Pixel (x, y) of "rgb" is (x, y, x ^ y).
Bytes MakePng(int width, int height, const std::string& kind);

// A baseline JPEG, 3 components (or 1 when grey), of a smooth gradient.
Bytes MakeJpeg(int width, int height, bool grey, int quality = 90);

// A PVR version 2 header (52 bytes) followed by `dataBytes` bytes of 0xAB.
Bytes MakePvr(uint32_t width, uint32_t height, uint32_t pixelType, bool alpha, size_t dataBytes,
              uint32_t identifier = 0x21525650);

// Bytes of a 1-byte-per-unit pattern, `size` long.
Bytes Pattern(size_t size, uint32_t seed = 1);

} // namespace kiln_test
