/*
 * Walks the image in blocks of 4 x 4 pixels. DecodeDxt finds the bytes of each block, DecodeBlock
 * expands them to sixteen pixels through a four-entry palette, and for DXT3 and DXT5 then
 * overwrites the alpha from the block's first eight bytes. Nothing carries over from one block to
 * the next. Buffer sizes are not checked, so the caller must supply whole blocks even where the
 * image ends inside one.
 */
#include "platform/gfx/dxt_decode.h"

namespace plat::gfx
{

namespace
{

struct Rgba {
    uint8_t r, g, b, a;
};

// Repeats each channel's top bits in its empty low bits so that full intensity stays full: red 31
// becomes 248 | 7 = 255.
Rgba Expand565(uint16_t c)
{
    uint8_t r = uint8_t((c >> 11) & 31), g = uint8_t((c >> 5) & 63), b = uint8_t(c & 31);
    return Rgba{uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2), 255};
}

uint16_t Read16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t Read32(const uint8_t* p)
{
    // The top byte is made unsigned before its shift, since as an int a value of 128 or more would
    // reach the sign bit.
    return uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
}

uint8_t Mix(int a, int b, int wa, int wb, int d)
{
    return uint8_t((a * wa + b * wb) / d);
}

// The four colours of a colour block. Only DXT1 has the three-colour mode with a
// transparent fourth entry; DXT3 and DXT5 always interpolate four colours.
void BlockColours(const uint8_t* block, bool allowTransparent, Rgba out[4])
{
    uint16_t c0 = Read16(block), c1 = Read16(block + 2);
    out[0] = Expand565(c0);
    out[1] = Expand565(c1);
    const Rgba& a = out[0];
    const Rgba& b = out[1];
    // The raw 16-bit values are compared, not the expanded colours; equal values in DXT1 take the
    // three-colour branch.
    if (c0 > c1 || !allowTransparent) {
        out[2] = Rgba{Mix(a.r, b.r, 2, 1, 3), Mix(a.g, b.g, 2, 1, 3), Mix(a.b, b.b, 2, 1, 3), 255};
        out[3] = Rgba{Mix(a.r, b.r, 1, 2, 3), Mix(a.g, b.g, 1, 2, 3), Mix(a.b, b.b, 1, 2, 3), 255};
    } else {
        out[2] = Rgba{Mix(a.r, b.r, 1, 1, 2), Mix(a.g, b.g, 1, 1, 2), Mix(a.b, b.b, 1, 1, 2), 255};
        out[3] = Rgba{0, 0, 0, 0};
    }
}

void Dxt5Alphas(const uint8_t* block, uint8_t out[8])
{
    int a0 = block[0], a1 = block[1];
    out[0] = uint8_t(a0);
    out[1] = uint8_t(a1);
    if (a0 > a1) {
        // With a0 = 255 and a1 = 0 the first blend is 6 * 255 / 7 = 218, rounded down.
        for (int i = 1; i <= 6; ++i)
            out[i + 1] = uint8_t(((7 - i) * a0 + i * a1) / 7);
    } else {
        // Equal endpoints land here too.
        for (int i = 1; i <= 4; ++i)
            out[i + 1] = uint8_t(((5 - i) * a0 + i * a1) / 5);
        out[6] = 0;
        out[7] = 255;
    }
}

void DecodeBlock(D3DFORMAT format, const uint8_t* block, Rgba pixels[16])
{
    const uint8_t* colour = format == D3DFMT_DXT1 ? block : block + 8;
    Rgba palette[4];
    BlockColours(colour, format == D3DFMT_DXT1, palette);
    uint32_t indices = Read32(colour + 4);
    for (int i = 0; i < 16; ++i)
        pixels[i] = palette[(indices >> (2 * i)) & 3];
    if (format == D3DFMT_DXT3) {
        for (int i = 0; i < 16; ++i) {
            int nibble = (block[i / 2] >> ((i & 1) * 4)) & 15;
            // Multiplying by 17 spreads 0..15 over 0..255 exactly.
            pixels[i].a = uint8_t(nibble * 17);
        }
    } else if (format == D3DFMT_DXT5) {
        uint8_t alphas[8];
        Dxt5Alphas(block, alphas);
        // Pixel 5 uses bits 15 to 17, which straddle two bytes, so all 48 bits are gathered first.
        uint64_t bits = 0;
        for (int i = 0; i < 6; ++i)
            bits |= uint64_t(block[2 + i]) << (8 * i);
        for (int i = 0; i < 16; ++i)
            pixels[i].a = alphas[(bits >> (3 * i)) & 7];
    }
}

} // namespace

void DecodeDxt(D3DFORMAT format, const uint8_t* blocks, int pitch, UINT width, UINT height, uint8_t* rgba)
{
    UINT blockBytes = format == D3DFMT_DXT1 ? 8 : 16;
    // Partial blocks count as well: a height of 5 gives two block rows.
    for (UINT by = 0; by * 4 < height; ++by) {
        for (UINT bx = 0; bx * 4 < width; ++bx) {
            Rgba pixels[16];
            DecodeBlock(format, blocks + size_t(by) * pitch + size_t(bx) * blockBytes, pixels);
            // Pixels past the edge are dropped; at width 6 the second block writes only its first
            // two columns.
            for (UINT py = 0; py < 4 && by * 4 + py < height; ++py)
                for (UINT px = 0; px < 4 && bx * 4 + px < width; ++px) {
                    const Rgba& p = pixels[py * 4 + px];
                    uint8_t* out = rgba + (size_t(by * 4 + py) * width + bx * 4 + px) * 4;
                    out[0] = p.r;
                    out[1] = p.g;
                    out[2] = p.b;
                    out[3] = p.a;
                }
        }
    }
}

} // namespace plat::gfx
