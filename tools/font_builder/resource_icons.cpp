// The resource icons the amount and price texts write after each number: wood a brown
// block, food a red fruit, money a gold coin, mana a blue orb. Each sits on the baseline,
// about as tall as a capital letter, and is drawn with 4 × 4 samples a pixel so its edge is
// smooth at small sizes.
#include <algorithm>
#include <cmath>

#include "tools/font_builder/font_raster.h"

namespace font_builder
{

namespace
{

struct Rgb {
    float r, g, b;
};

struct IconStyle {
    bool round;
    Rgb fill;
    Rgb rim;
};

bool FindStyle(uint32_t code, IconStyle& style)
{
    switch (code) {
    case 0x00BD:
        style = {false, {150, 95, 45}, {85, 50, 20}};
        return true;
    case 0x00BC:
        style = {true, {225, 60, 35}, {130, 25, 15}};
        return true;
    case 0x00BE:
        style = {true, {245, 200, 50}, {160, 115, 10}};
        return true;
    case 0x2030:
        style = {true, {70, 130, 245}, {25, 50, 150}};
        return true;
    default:
        return false;
    }
}

// Which part of the icon the point (in icon units, 0..size) lies in: 0 outside, 1 rim, 2 fill.
int Region(const IconStyle& style, float x, float y, float size, float rim)
{
    if (style.round) {
        const float c = size / 2.0f;
        const float d = std::hypot(x - c, y - c);
        return d > c ? 0 : d > c - rim ? 1 : 2;
    }
    const float edge = std::fmin(std::fmin(x, size - x), std::fmin(y, size - y));
    return edge < 0.0f ? 0 : edge < rim ? 1 : 2;
}

void ShadePixel(const IconStyle& style, int px, int py, float size, float rim, uint8_t* out)
{
    constexpr int kSamples = 4;
    float r = 0, g = 0, b = 0;
    int covered = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            const float x = px + (sx + 0.5f) / kSamples, y = py + (sy + 0.5f) / kSamples;
            const int region = Region(style, x, y, size, rim);
            if (region == 0)
                continue;
            const Rgb& c = region == 1 ? style.rim : style.fill;
            r += c.r, g += c.g, b += c.b;
            ++covered;
        }
    if (covered == 0)
        return;
    out[0] = static_cast<uint8_t>(std::lround(r / covered));
    out[1] = static_cast<uint8_t>(std::lround(g / covered));
    out[2] = static_cast<uint8_t>(std::lround(b / covered));
    out[3] = static_cast<uint8_t>(std::lround(255.0f * covered / (kSamples * kSamples)));
}

} // namespace

bool MakeResourceIcon(uint32_t code, int lineHeight, int ascent, int pixels, GlyphCell& cell)
{
    IconStyle style;
    if (!FindStyle(code, style))
        return false;
    const int size = std::max(4, std::min(ascent, static_cast<int>(std::lround(pixels * 0.75f))));
    const float rim = std::fmax(1.0f, size / 8.0f);
    cell.code = code;
    cell.width = size;
    cell.bearing = 1;
    cell.advance = size + 2;
    cell.rgba.assign(static_cast<size_t>(size) * lineHeight * 4, 0);
    const int top = ascent - size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ShadePixel(style, x, y, static_cast<float>(size), rim,
                       &cell.rgba[(static_cast<size_t>(top + y) * size + x) * 4]);
    return true;
}

} // namespace font_builder
