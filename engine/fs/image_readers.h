#pragma once
// The image decoders behind cDataManager::ReadImage. Each decodes a whole file held in
// memory into a one-level image and returns a data-manager code: 0 done, 3 wrong signature
// or header, 4 decoding failed. `name` is the path the log lines show. A failure leaves the
// image as it was. Pixels come out as ReadImage hands them on, written by the decoding
// library straight into the image: colour blue first, RGB widened to four bytes (R8G8B8X8,
// the fourth byte 255), grey and compressed formats as stored.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/fs/image.h"

namespace kiln {

// Largest width or height any decoder accepts.
inline constexpr int32_t kMaxImageSide = 16384;

int DecodePng(const uint8_t* bytes, size_t size, const std::string& name, Image& image);
int DecodeJpeg(const uint8_t* bytes, size_t size, const std::string& name, Image& image);
int DecodePvr(const uint8_t* bytes, size_t size, const std::string& name, Image& image);

// True when a picture of that many decoded bytes can come from that many file bytes at the
// given largest expansion (decoded bytes per file byte), allowing `floor` bytes whatever the
// file size. Computed in 64 bits.
bool DecodedSizeFits(uint64_t decodedBytes, size_t fileBytes, uint64_t expansion, uint64_t floor);

inline bool ImageSideFits(uint64_t side)
{
    return side > 0 && side <= uint64_t(kMaxImageSide);
}

} // namespace kiln
