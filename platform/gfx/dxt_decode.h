#pragma once
// CPU decoding of DXT1, DXT3 and DXT5 blocks, for drivers without S3TC texture compression.
#include <cstddef>
#include <cstdint>

#include "platform/gfx/d3d8.h"

namespace plat::gfx
{

// Decodes a level of `width` x `height` pixels whose rows of 4 x 4 blocks lie `pitch` bytes
// apart into RGBA bytes, rows from the top, no gaps (width * 4 bytes a row).
void DecodeDxt(D3DFORMAT format, const uint8_t* blocks, int pitch, UINT width, UINT height, uint8_t* rgba);

} // namespace plat::gfx
