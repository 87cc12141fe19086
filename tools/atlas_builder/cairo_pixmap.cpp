/*
 * Copies a Cairo image surface into a Pixmap pixel by pixel, dividing the alpha back out of each
 * colour channel.
 */
#include "tools/atlas_builder/cairo_pixmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace atlas_builder
{

namespace
{

// Rounds to nearest by adding half the divisor: channel 64 at alpha 128 gives (16320 + 64) / 128 =
// 128. Alpha must not be 0; the cap holds a channel larger than its alpha at 255.
uint8_t Unpremultiply(uint32_t channel, uint32_t alpha)
{
    return static_cast<uint8_t>(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

} // namespace

Pixmap PixmapFromCairo(cairo_surface_t* surface)
{
    // Pending drawing must reach the pixel memory before it is read.
    cairo_surface_flush(surface);
    Pixmap picture(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        // Rows are stride bytes apart, which can be more than width x 4.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            uint8_t* out = picture.At(x, y);
            if (a == 0)
                continue;
            out[0] = Unpremultiply((p >> 16) & 0xFF, a);
            out[1] = Unpremultiply((p >> 8) & 0xFF, a);
            out[2] = Unpremultiply(p & 0xFF, a);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return picture;
}

} // namespace atlas_builder
