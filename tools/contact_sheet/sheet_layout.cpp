/*
 * Turns textures into captioned tiles and draws them in rows on one page. AddTiles loads a PNG and
 * makes a tile for each sprite sheet its Lua script gives, or one for the whole texture. DrawSheet
 * first measures and places the tiles, which yields the page height, then draws them with the same
 * sizes. Tiles from one PNG share its surface and only the first owns it, so the tiles must stay
 * together until drawing is done and ReleaseTiles is called.
 */
#include "tools/contact_sheet/sheet_layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tools/contact_sheet/sheet_script.h"

namespace contact_sheet
{

namespace
{

constexpr double kPageWidth = 1800, kMargin = 12, kGap = 6, kTitleSize = 13, kSubtitleSize = 10;
constexpr double kLargestFrame = 160, kLargestTexture = 320, kSmallPicture = 48;

// Where a tile goes on the page: its top-left corner, its full size with captions and padding, and
// the scale of its frames.
struct Placed {
    double x, y, scale, width, height;
};

// One scale for the whole tile, taken from the longest side of its frames, so they keep their
// sizes relative to each other. A 48-pixel sprite is drawn at 96, a 100-pixel one as it is, and a
// 320-pixel one at half size.
double Scale(const Tile& tile)
{
    double largest = 1;
    for (const FrameRect& f : tile.frames)
        largest = std::max({largest, f.w, f.h});
    // A single frame without a hotspot is how AddTiles describes a stand-alone texture; frames
    // from a sheet have the hotspot flag set.
    const double limit =
        tile.frames.size() == 1 && !tile.frames[0].hasHotspot ? kLargestTexture : kLargestFrame;
    // Small pictures are shown twice their size so their detail can be judged.
    return largest <= kSmallPicture ? 2.0 : std::min(1.0, limit / largest);
}

// Leaves the font size changed on `cr` and relies on the caller having chosen the font face.
double TextWidth(cairo_t* cr, const std::string& text, double size)
{
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

Placed Measure(cairo_t* cr, const Tile& tile)
{
    Placed p{0, 0, Scale(tile), 0, 0};
    double framesWidth = 0, framesHeight = 0;
    for (const FrameRect& f : tile.frames) {
        // Rounded up just as in DrawFrame and DrawTile; the three must agree or frames would
        // overrun the tile.
        framesWidth += std::ceil(f.w * p.scale) + kGap;
        framesHeight = std::max(framesHeight, std::ceil(f.h * p.scale));
    }
    const double text =
        std::max(TextWidth(cr, tile.title, kTitleSize), TextWidth(cr, tile.subtitle, kSubtitleSize));
    // Drops the gap after the last frame and adds one at each side. Two 32 × 32 frames at scale 2
    // give 140 - 6 + 12 = 146, unless a caption is wider.
    p.width = std::max(framesWidth - kGap, text) + 2 * kGap;
    // The four gaps lie above the title, above the subtitle, above the frames and below them;
    // DrawTile steps down by the same amounts.
    p.height = framesHeight + kTitleSize + kSubtitleSize + 4 * kGap;
    return p;
}

// Rows from the top, left to right; the page height follows.
std::vector<Placed> Layout(cairo_t* cr, const std::vector<Tile>& tiles, double& pageHeight)
{
    std::vector<Placed> placed;
    double x = kMargin, y = kMargin, row = 0;
    for (const Tile& tile : tiles) {
        Placed p = Measure(cr, tile);
        // The second condition keeps a tile wider than the page from wrapping when it is already
        // first in its row, which would only leave an empty row.
        if (x + p.width > kPageWidth - kMargin && x > kMargin) {
            x = kMargin;
            y += row + kGap;
            row = 0;
        }
        p.x = x, p.y = y;
        x += p.width + kGap;
        row = std::max(row, p.height);
        placed.push_back(p);
    }
    // With no tiles this is just the two margins, 24.
    pageHeight = y + row + kMargin;
    return placed;
}

void Checkerboard(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The squares at the right and bottom may stick out; the clip trims them to the picture.
    cairo_clip(cr);
    for (double cy = y; cy < y + h; cy += 8)
        for (double cx = x; cx < x + w; cx += 8) {
            // Squares are counted from the picture's own corner, so the pattern starts with a
            // light one wherever the tile lies.
            const bool dark = (static_cast<int>((cx - x) / 8) + static_cast<int>((cy - y) / 8)) % 2;
            cairo_set_source_rgb(cr, dark ? 0.62 : 0.75, dark ? 0.62 : 0.75, dark ? 0.62 : 0.75);
            cairo_rectangle(cr, cx, cy, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void DrawFrame(cairo_t* cr, const Tile& tile, const FrameRect& f, double x, double y, double scale)
{
    const double w = std::ceil(f.w * scale), h = std::ceil(f.h * scale);
    Checkerboard(cr, x, y, w, h);
    cairo_save(cr);
    // Clipped in page units before scaling, so the neighbouring frames of the same texture stay
    // hidden.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // The offset is in texture pixels because the scale is already set; it brings the frame's
    // corner to (x, y).
    cairo_set_source_surface(cr, tile.texture, -f.x, -f.y);
    cairo_paint(cr);
    cairo_restore(cr);
    if (!f.hasHotspot)
        return;
    // Worked out after the restore, in page units, so the cross is 8 pixels across at any scale
    // and may reach past the frame's edge.
    const double hx = x + f.hotX * scale, hy = y + f.hotY * scale;
    cairo_set_source_rgb(cr, 1, 0, 1);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, hx - 4, hy);
    cairo_line_to(cr, hx + 4, hy);
    cairo_move_to(cr, hx, hy - 4);
    cairo_line_to(cr, hx, hy + 4);
    cairo_stroke(cr);
}

void DrawTile(cairo_t* cr, const Tile& tile, const Placed& p)
{
    cairo_set_source_rgb(cr, 0.24, 0.2, 0.17);
    cairo_rectangle(cr, p.x, p.y, p.width, p.height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 0.95, 0.85);
    cairo_set_font_size(cr, kTitleSize);
    // Text is placed by its baseline, hence the font size added to the top: the title sits 19
    // below the tile's top, the subtitle 35, and the frames start at 41.
    cairo_move_to(cr, p.x + kGap, p.y + kGap + kTitleSize);
    cairo_show_text(cr, tile.title.c_str());
    cairo_set_source_rgb(cr, 0.75, 0.7, 0.62);
    cairo_set_font_size(cr, kSubtitleSize);
    cairo_move_to(cr, p.x + kGap, p.y + 2 * kGap + kTitleSize + kSubtitleSize);
    cairo_show_text(cr, tile.subtitle.c_str());
    double x = p.x + kGap;
    const double y = p.y + 3 * kGap + kTitleSize + kSubtitleSize;
    for (const FrameRect& f : tile.frames) {
        DrawFrame(cr, tile, f, x, y, p.scale);
        x += std::ceil(f.w * p.scale) + kGap;
    }
}

// The frame rate is rounded to a whole number, 12.5 to 13, and left out when it is zero.
std::string Describe(const Sheet& sheet)
{
    std::string text =
        std::to_string(sheet.frames.size()) + (sheet.frames.size() == 1 ? " frame" : " frames");
    if (sheet.fps > 0)
        text += ", " + std::to_string(static_cast<int>(std::lround(sheet.fps))) + " fps";
    return text;
}

// Converts a sheet's areas, given as fractions of the texture with v counted from the bottom, to
// pixel rectangles counted from the top. With H = 128, v = 0.5 and cv = 0.25 the frame starts at
// 128 - 96 = 32.
Tile SheetTile(const Sheet& sheet, const std::string& name, cairo_surface_t* texture)
{
    const double W = cairo_image_surface_get_width(texture), H = cairo_image_surface_get_height(texture);
    Tile tile{sheet.name, Describe(sheet) + " - " + name, texture, false, {}};
    for (const Area& a : sheet.frames) {
        const double w = a.cu * W, h = a.cv * H;
        // The hotspot is scaled from the area's own size to texture pixels, and its y is flipped
        // too: with a.w = a.h = 32, a 64-pixel frame and (8, 8), it lands at (16, 48). The lower
        // bound of 1 avoids dividing by zero.
        tile.frames.push_back({a.u * W, H - (a.v + a.cv) * H, w, h, a.dx * w / std::max(a.w, 1.0),
                               (a.h - a.dy) * h / std::max(a.h, 1.0), true});
    }
    return tile;
}

} // namespace

// On failure no tile is added and the surface is released here; on success the new tiles hold it.
bool AddTiles(const std::string& pngPath, const std::string& name, std::vector<Tile>& tiles,
              std::string& warning)
{
    cairo_surface_t* texture = cairo_image_surface_create_from_png(pngPath.c_str());
    if (cairo_surface_status(texture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(texture);
        warning = pngPath + ": can't read the PNG";
        return false;
    }
    std::vector<Sheet> sheets;
    const std::string script = std::filesystem::path(pngPath).replace_extension(".lua").string();
    if (std::filesystem::exists(script) && !ReadSheets(script, sheets, warning)) {
        cairo_surface_destroy(texture);
        return false;
    }
    const size_t first = tiles.size();
    for (const Sheet& sheet : sheets)
        if (!sheet.frames.empty())
            tiles.push_back(SheetTile(sheet, name, texture));
    // Reached with nothing added when there is no script, or when it gives no sheet with frames;
    // the whole texture then becomes one frame.
    if (tiles.size() == first) {
        const double w = cairo_image_surface_get_width(texture), h = cairo_image_surface_get_height(texture);
        const std::string size =
            std::to_string(static_cast<int>(w)) + " x " + std::to_string(static_cast<int>(h));
        tiles.push_back(Tile{std::filesystem::path(pngPath).stem().string(),
                             "texture " + size + " - " + name,
                             texture,
                             false,
                             {{0, 0, w, h, 0, 0, false}}});
    }
    // At least one tile exists by now, so the surface has exactly one owner however many sheets
    // share it.
    tiles[first].ownsTexture = true;
    return true;
}

cairo_surface_t* DrawSheet(const std::vector<Tile>& tiles)
{
    // Measuring text needs a context before the page's height is known, so a one-pixel surface
    // stands in.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    cairo_select_font_face(measure, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    double height = 0;
    const std::vector<Placed> placed = Layout(measure, tiles, height);
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);

    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kPageWidth),
                                                       static_cast<int>(height));
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 0.16, 0.13, 0.11);
    cairo_paint(cr);
    // Must match the face used for measuring, or captions would no longer fit their tiles. The
    // caller destroys the returned page.
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (size_t i = 0; i < tiles.size(); ++i)
        DrawTile(cr, tiles[i], placed[i]);
    cairo_destroy(cr);
    return page;
}

void ReleaseTiles(std::vector<Tile>& tiles)
{
    for (Tile& tile : tiles)
        if (tile.ownsTexture)
            cairo_surface_destroy(tile.texture);
    // Tiles that don't own their surface still point to it, so none may be kept after this.
    tiles.clear();
}

} // namespace contact_sheet
