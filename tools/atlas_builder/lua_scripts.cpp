/*
 * Writes the Lua side scripts from the packed places and the manifest's specs. Places count y
 * downward from the top of the picture, while the scripts need v and dy upward, so ToUv and
 * WriteFrame turn them over. Coordinates are written as divisions for Lua to work out, not as
 * rounded decimals. The names that stand as bare Lua words in the theme's table rely on the checks
 * made when the manifest was read.
 */
#include "tools/atlas_builder/lua_scripts.h"

#include <cstdio>
#include <sstream>

namespace atlas_builder
{

namespace
{

// Nine significant digits without trailing zeros: 12 is written as "12" and 12.5 as "12.5".
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Texture coordinates as exact fractions of the power-of-two side.
std::string Fraction(int pixels, int side)
{
    return pixels == 0 ? "0" : std::to_string(pixels) + " / " + std::to_string(side);
}

// The rectangle in texture coordinates, v counted upward from the image's bottom edge.
struct UvRect {
    std::string u, v, w, h;
};

// top is the distance from the upper edge, so the lower edge of the rectangle lies at height - top
// - h. In an atlas 512 high, a picture 30 high at top 10 gets v = "472 / 512". Width and height
// are separate divisors, so the atlas needn't be square.
UvRect ToUv(const Atlas& atlas, int x, int top, int w, int h)
{
    const int side = atlas.picture.width, height = atlas.picture.height;
    return {Fraction(x, side), Fraction(height - top - h, height), Fraction(w, side), Fraction(h, height)};
}

// The hotspot is measured from the picture's top edge and dy from its bottom edge: y = 30 in a
// picture 40 high becomes dy = 10.
void WriteFrame(std::ostringstream& out, const Atlas& atlas, const Place& place, Point hotspot)
{
    const UvRect uv = ToUv(atlas, place.x, place.y, place.width, place.height);
    out << "  { dx = " << Number(hotspot.x) << ", dy = " << Number(place.height - hotspot.y)
        << ", u = " << uv.u << ", v = " << uv.v << ", cu = " << uv.w << ", cv = " << uv.h
        << ", w = " << place.width << ", h = " << place.height << " },\n";
}

// Without hotspots the centre is used, and dividing by 2.0 keeps the half pixel: a width of 25
// gives 12.5. A single pair serves all frames; otherwise ReadHotspots has checked that there is
// one for each frame.
Point HotspotOf(const SpriteSpec& sprite, size_t frame, const Place& place)
{
    if (sprite.hotspots.empty())
        return {place.width / 2.0, place.height / 2.0};
    return sprite.hotspots[sprite.hotspots.size() == 1 ? 0 : frame];
}

} // namespace

std::string LuaString(const std::string& text)
{
    std::string out = "\"";
    // Bytes are taken as unsigned, so those of 0x80 and up, as in UTF-8 text, don't compare as
    // negative and pass through unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%u", static_cast<unsigned>(c));
            out.append(escaped);
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

std::string MakeSideScript(const AtlasSpec& spec, const Atlas& atlas,
                           const std::vector<std::vector<size_t>>& frameOf)
{
    std::ostringstream out;
    out << "-- The sprite sheets of the atlas " << spec.folder << "/" << spec.name << ".png ("
        << atlas.picture.width << " x " << atlas.picture.height << "), made by the atlas builder.\n"
        << "-- Each frame: hotspot dx, dy and size w, h in pixels with y up; texture rectangle\n"
        << "-- u, v, cu, cv with v counted upward from the image's bottom edge.\n";
    for (size_t s = 0; s < spec.sprites.size(); ++s) {
        const SpriteSpec& sprite = spec.sprites[s];
        out << "addTextureInfoExNodes(createTextureInfoEx(" << LuaString(sprite.name) << "), "
            << LuaString(spec.name) << ", {\n";
        for (size_t f = 0; f < sprite.frames.size(); ++f) {
            // Frames that share an SVG share a place too, but each gets its own entry, since the
            // hotspot belongs to the sprite.
            const Place& place = atlas.places[frameOf[s][f]];
            WriteFrame(out, atlas, place, HotspotOf(sprite, f, place));
        }
        out << "}, " << Number(sprite.fps) << ")\n";
    }
    return out.str();
}

std::string MakeThemeScript(const ThemeSpec& spec, const Atlas& atlas, const std::string& style)
{
    std::ostringstream out;
    const int side = atlas.picture.width, height = atlas.picture.height;
    out << "-- The GUI theme on the texture " << spec.folder << "/" << spec.name << ".png (" << side << " x "
        << height << "), made by the atlas builder.\n"
        << "-- Each part: uv, the texture rectangle of its top-left state picture (v up, as the\n"
        << "-- controls' setters take it); uvBorder and border, its nine-slice border in texture\n"
        << "-- coordinates and in pixels; size, one picture in pixels; cells, the grid of pictures.\n";
    out << spec.global << " = {\n  texture = " << LuaString(spec.name) << ",\n";
    for (size_t i = 0; i < spec.parts.size(); ++i) {
        const ThemePart& part = spec.parts[i];
        const Place& place = atlas.places[i];
        // The place holds the whole grid, while uv and size describe one cell. A part of 90 x 60
        // with 3 columns and 2 rows gives 30 x 30, and BuildTheme has checked that nothing is left
        // over.
        const int w = place.width / part.columns, h = place.height / part.rows;
        const UvRect uv = ToUv(atlas, place.x, place.y, w, h);
        out << "  " << part.name << " = {\n"
            << "    uv = { x = " << uv.u << ", y = " << uv.v << ", w = " << uv.w << ", h = " << uv.h
            << " },\n"
            << "    uvBorder = { x = " << Number(part.border.x) << " / " << side
            << ", y = " << Number(part.border.y) << " / " << height << " },\n"
            << "    size = { w = " << w << ", h = " << h << " },\n"
            << "    border = { x = " << Number(part.border.x) << ", y = " << Number(part.border.y) << " },\n"
            << "    cells = { columns = " << part.columns << ", rows = " << part.rows << " },\n"
            << "  },\n";
    }
    out << "}\n";
    // The style text comes after the closed table, so it can already use the theme's global.
    if (!style.empty())
        out << "\n" << style;
    return out.str();
}

} // namespace atlas_builder
