// Version 2 PVR texture files holding PVRTC data: the top level of the first surface.
#include <cstring>
#include <new>

#include "engine/fs/image_readers.h"
#include "engine/log/log.h"

namespace kiln {

namespace {
constexpr size_t kHeaderSize = 52;
constexpr uint32_t kIdentifier = 0x21525650; // "PVR!" in file order
constexpr uint32_t kTypePvrtc2 = 0x18;
constexpr uint32_t kTypePvrtc4 = 0x19;

uint32_t ReadUint32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int32_t FormatOf(uint32_t type, bool alpha)
{
    if (type == kTypePvrtc2)
        return alpha ? PF_PVRTC2_RGBA : PF_PVRTC2_RGB;
    if (type == kTypePvrtc4)
        return alpha ? PF_PVRTC4_RGBA : PF_PVRTC4_RGB;
    return PF_UNKNOWN;
}
} // namespace

int DecodePvr(const uint8_t* bytes, size_t size, const std::string& name, Image& image)
{
    if (size < kHeaderSize || ReadUint32(bytes + 44) != kIdentifier) {
        LogMessage("Data Manager", LOG_WARNING, "Invalid PVR format: Unknown identifier in file %s", name);
        return 3;
    }
    const uint32_t height = ReadUint32(bytes + 4);
    const uint32_t width = ReadUint32(bytes + 8);
    const int32_t format = FormatOf(ReadUint32(bytes + 16) & 0xFF, ReadUint32(bytes + 40) != 0);
    if (format == PF_UNKNOWN) {
        LogMessage("Data Manager", LOG_WARNING, "Invalid PVR format: Unsupported pixel type in file %s", name);
        return 3;
    }
    if (!ImageSideFits(width) || !ImageSideFits(height)) {
        LogMessage("Data Manager", LOG_WARNING, "Invalid PVR format: Bad image size in file %s", name);
        return 3;
    }
    // The level is copied as stored; a file too short for it would leave part of the texture
    // undefined, so it is refused.
    const int64_t levelBytes = ImageByteSize(int32_t(width), PixelFormat::FromId(format), int32_t(height));
    if (uint64_t(levelBytes) > size - kHeaderSize) {
        LogMessage("Data Manager", LOG_WARNING, "Invalid PVR format: Image data cut short in file %s", name);
        return 3;
    }
    std::unique_ptr<uint8_t[]> level(new (std::nothrow) uint8_t[size_t(levelBytes)]);
    if (!level) {
        LogMessage("Data Manager", LOG_WARNING, "Invalid PVR format: Bad image size in file %s", name);
        return 4;
    }
    std::memcpy(level.get(), bytes + kHeaderSize, size_t(levelBytes));
    image.Assign(format, int32_t(width), int32_t(height), std::move(level));
    return 0;
}

} // namespace kiln
