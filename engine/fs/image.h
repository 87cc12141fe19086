#pragma once
// A decoded picture in memory: a pixel format from a fixed table, a size and one buffer per
// mip level. Rows run from the top of the picture down, with no gap between rows.
#include <cstdint>
#include <memory>
#include <vector>

namespace kiln {

enum PixelFormatId : int32_t {
    PF_UNKNOWN = 0,
    PF_L8 = 1,
    PF_L8A8 = 2,
    PF_R5G6B5 = 3,
    PF_R8G8B8 = 4,
    PF_R4G4B4A4 = 5,
    PF_R8G8B8X8 = 6,
    PF_R8G8B8A8 = 7,
    PF_DXT1 = 8,
    PF_DXT3 = 9,
    PF_DXT5 = 10,
    PF_PVRTC2_RGB = 11,
    PF_PVRTC2_RGBA = 12,
    PF_PVRTC4_RGB = 13,
    PF_PVRTC4_RGBA = 14,
    PF_COUNT = 15,
};

struct PixelFormat {
    int32_t id = PF_UNKNOWN;
    int32_t compressed = 0;
    int32_t channels = 0;
    int32_t alpha = 0;

    // The table row of an identifier; 15 or more, or a negative one, selects row 0.
    static PixelFormat FromId(int32_t id);
    // The name the texture dump shows ("L8", "DXT1", "?").
    const char* Name() const;
};

// Bytes of one level of the format at that size (64-bit: never overflows for int sizes).
int64_t ImageByteSize(int32_t width, const PixelFormat& format, int32_t height);
// The length of a full mip chain: 1 → 1, 256 → 9, 300 → 9, 0 → 1.
int32_t FullLevelCount(int32_t width, int32_t height);

class Image {
public:
    Image();
    Image(int32_t formatId, int32_t width, int32_t height, int32_t levelCount);
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&&) = default;
    Image& operator=(Image&&) = default;

    void Create(int32_t levels, int32_t formatId, int32_t width, int32_t height);
    void Release();

    int64_t LevelSize(int32_t level) const;
    uint8_t* LevelData(int32_t level);
    const uint8_t* LevelData(int32_t level) const;

    std::unique_ptr<Image> Clone() const;
    void SwapRedBlue();
    void ExpandRGB();
    static void CopyAlpha(const Image& mask, Image& image);

    // Makes a one-level image that owns the given buffer of LevelSize(0) bytes as its level
    // 0, without copying (decoders write straight into it).
    void Assign(int32_t formatId, int32_t width, int32_t height, std::unique_ptr<uint8_t[]> level0);

    PixelFormat format;
    int32_t width = 1;
    int32_t height = 1;
    int32_t levelCount = 1;

private:
    std::vector<std::unique_ptr<uint8_t[]>> levels_;
};

} // namespace kiln
