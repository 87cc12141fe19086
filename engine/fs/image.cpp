/*
 * Describes pixel formats by id, computes how many bytes a mip level takes, and builds, copies and
 * converts images whose buffers follow those sizes. LevelSize works from the current format,
 * width, height and levelCount, so these must be right before a buffer is allocated or walked.
 * Create allocates a chain of levels, while Assign takes over one finished buffer. The conversions
 * that change the layout set the new format only once the pixels are in place.
 */
#include "engine/fs/image.h"

#include <algorithm>
#include <cstring>

namespace kiln {

namespace {
struct FormatRow {
    const char* name;
    int32_t compressed, channels, alpha;
};

// Indexed by PixelFormatId, so the rows must stay in the enum's order. The channels column counts
// components, not bytes: R5G6B5 has 3 channels but takes 2 bytes a pixel.
const FormatRow kFormats[PF_COUNT] = {
    {"?", 0, 0, 0},           {"L8", 0, 1, 0},          {"L8A8", 0, 2, 1},
    {"R5G6B5", 0, 3, 0},      {"R8G8B8", 0, 3, 0},      {"R4G4B4A4", 0, 4, 1},
    {"R8G8B8X8", 0, 4, 0},    {"R8G8B8A8", 0, 4, 1},    {"DXT1", 1, 3, 0},
    {"DXT3", 1, 4, 1},        {"DXT5", 1, 4, 1},        {"PVRTC2_RGB", 1, 3, 0},
    {"PVRTC2_RGBA", 1, 4, 1}, {"PVRTC4_RGB", 1, 3, 0},  {"PVRTC4_RGBA", 1, 4, 1},
};

// Counts the sizes from v down to 1, rounding down: 300, 150, 75, 37, 18, 9, 4, 2, 1 gives 9. Zero
// or a negative value skips the loop and gives 1.
int32_t HalvingsCount(int32_t v)
{
    int32_t n = 1;
    while (v > 1) {
        v /= 2;
        ++n;
    }
    return n;
}

bool HasRgbBytes(int32_t id)
{
    return id == PF_R8G8B8 || id == PF_R8G8B8X8 || id == PF_R8G8B8A8;
}
} // namespace

PixelFormat PixelFormat::FromId(int32_t id)
{
    if (id < 0 || id >= PF_COUNT)
        id = PF_UNKNOWN;
    const FormatRow& r = kFormats[id];
    return {id, r.compressed, r.channels, r.alpha};
}

const char* PixelFormat::Name() const
{
    // Going through FromId keeps the index inside the table even if the public id field holds an
    // out-of-range number.
    return kFormats[FromId(id).id].name;
}

int64_t ImageByteSize(int32_t width, const PixelFormat& format, int32_t height)
{
    const int64_t w = width, h = height;
    switch (format.id) {
    case PF_L8: return w * h;
    case PF_L8A8:
    case PF_R5G6B5:
    case PF_R4G4B4A4: return 2 * w * h;
    case PF_R8G8B8: return 3 * w * h;
    case PF_R8G8B8X8:
    case PF_R8G8B8A8: return 4 * w * h;
    // Small sides are raised to 4 because a block covers 4 by 4 pixels: a 2 by 2 DXT1 level takes
    // 16 / 16 * 8 = 8 bytes.
    case PF_DXT1: return std::max<int64_t>(w, 4) * std::max<int64_t>(h, 4) / 16 * 8;
    case PF_DXT3:
    case PF_DXT5: return std::max<int64_t>(w, 4) * std::max<int64_t>(h, 4);
    case PF_PVRTC2_RGB:
    // Sides are raised to 8 here: a 4 by 4 level takes 8 * 8 * 2 / 8 = 16 bytes.
    case PF_PVRTC2_RGBA: return std::max<int64_t>(w, 8) * std::max<int64_t>(h, 8) * 2 / 8;
    case PF_PVRTC4_RGB:
    case PF_PVRTC4_RGBA: return std::max<int64_t>(w, 8) * std::max<int64_t>(h, 8) * 4 / 8;
    default: return 0;
    }
}

int32_t FullLevelCount(int32_t width, int32_t height)
{
    return std::max(HalvingsCount(width), HalvingsCount(height));
}

// One entry without a buffer matches the default levelCount of 1, so LevelData(0) starts out null.
Image::Image() : levels_(1)
{
}

Image::Image(int32_t formatId, int32_t w, int32_t h, int32_t levels)
{
    Create(levels, formatId, w, h);
}

void Image::Create(int32_t levels, int32_t formatId, int32_t w, int32_t h)
{
    levels_.clear();
    format = PixelFormat::FromId(formatId);
    width = w;
    height = h;
    levelCount = 0;
    if (w <= 0 || h <= 0)
        return;
    // Must be set before the loop, since LevelSize returns 0 for any level from levelCount up.
    // Requests beyond the full chain are cut: 12 levels at 256 by 256 become 9. The new buffers
    // are not initialised.
    levelCount = levels <= 1 ? 1 : std::min(levels, FullLevelCount(w, h));
    levels_.resize(size_t(levelCount));
    for (int32_t i = 0; i < levelCount; ++i)
        levels_[size_t(i)].reset(new uint8_t[size_t(LevelSize(i))]);
}

void Image::Release()
{
    levels_.clear();
    levelCount = 0;
}

int64_t Image::LevelSize(int32_t level) const
{
    if (level < 0 || level >= levelCount)
        return 0;
    // The shorter side stops at 1 while the longer one goes on halving: 256 by 16 at level 6 is 4
    // by 1.
    return ImageByteSize(std::max(width >> level, 1), format, std::max(height >> level, 1));
}

uint8_t* Image::LevelData(int32_t level)
{
    return level >= 0 && size_t(level) < levels_.size() ? levels_[size_t(level)].get() : nullptr;
}

const uint8_t* Image::LevelData(int32_t level) const
{
    return level >= 0 && size_t(level) < levels_.size() ? levels_[size_t(level)].get() : nullptr;
}

std::unique_ptr<Image> Image::Clone() const
{
    auto copy = std::make_unique<Image>();
    copy->format = format;
    copy->width = width;
    copy->height = height;
    copy->levelCount = levelCount;
    copy->levels_.clear();
    copy->levels_.resize(levels_.size());
    for (size_t i = 0; i < levels_.size(); ++i) {
        const size_t n = size_t(LevelSize(int32_t(i)));
        // A level without a buffer stays null in the copy.
        if (!levels_[i])
            continue;
        copy->levels_[i].reset(new uint8_t[n]);
        std::memcpy(copy->levels_[i].get(), levels_[i].get(), n);
    }
    return copy;
}

void Image::SwapRedBlue()
{
    uint8_t* p = LevelData(0);
    if (!HasRgbBytes(format.id) || !p)
        return;
    const int64_t step = format.channels;
    const int64_t end = LevelSize(0);
    // Only level 0 is swapped. The step is 3 or 4 bytes, and a fourth byte stays where it is.
    for (int64_t i = 0; i + 2 < end; i += step)
        std::swap(p[i], p[i + 2]);
}

void Image::ExpandRGB()
{
    if (format.id != PF_R8G8B8)
        return;
    // Every level is widened, so no level's buffer is ever shorter than its size says.
    const PixelFormat wide = PixelFormat::FromId(PF_R8G8B8X8);
    for (int32_t level = 0; level < levelCount; ++level) {
        const uint8_t* src = LevelData(level);
        if (!src)
            continue;
        const int64_t pixels = LevelSize(level) / 3;
        std::unique_ptr<uint8_t[]> out(new uint8_t[size_t(pixels * 4)]);
        for (int64_t i = 0; i < pixels; ++i) {
            std::memcpy(&out[size_t(i * 4)], src + i * 3, 3);
            out[size_t(i * 4 + 3)] = 255;
        }
        levels_[size_t(level)] = std::move(out);
    }
    // Changed last because LevelSize depends on the format: a 2 by 2 level must still measure 12
    // bytes in the loop to give 4 pixels.
    format = wide;
}

void Image::CopyAlpha(const Image& mask, Image& image)
{
    if (!HasRgbBytes(image.format.id) || mask.width != image.width || mask.height != image.height)
        return;
    const uint8_t* m = mask.LevelData(0);
    const int64_t pixels = int64_t(image.width) * image.height;
    const int64_t step = mask.format.channels;
    // A mask whose level holds fewer bytes than its channel step says (a packed or compressed
    // format) has no readable first byte per pixel.
    if (!m || step <= 0 || mask.format.compressed || mask.LevelSize(0) < pixels * step || !image.LevelData(0))
        return;
    // Done after the checks, so a refused mask leaves the image untouched. It may replace the
    // level buffer, hence the pointer is fetched afterwards; from here a pixel is four bytes.
    image.ExpandRGB();
    uint8_t* p = image.LevelData(0);
    for (int64_t i = 0; i < pixels; ++i)
        p[i * 4 + 3] = m[i * step];
    image.format = PixelFormat::FromId(PF_R8G8B8A8);
}

void Image::Assign(int32_t formatId, int32_t w, int32_t h, std::unique_ptr<uint8_t[]> level0)
{
    levels_.clear();
    format = PixelFormat::FromId(formatId);
    width = w;
    height = h;
    levelCount = 1;
    levels_.push_back(std::move(level0));
}

} // namespace kiln
