/*
 * Queues 2D triangles in one fixed vertex array and sends them to the renderer in the order they
 * were added, so later drawing lands on top. Each adding method asks Reserve for room and fills
 * the returned vertices in place; when Reserve returns null, that piece is dropped. Consecutive
 * additions with the same texture extend one command, and a change of texture opens another. Flush
 * draws under the transforms and blend state set at that moment, not those in force when the
 * triangles were queued. It leaves the queue intact, so Clear must follow before new content is
 * added, or the old triangles are drawn again.
 */
#include "engine/render/render_batch.h"

#include <cmath>

#include "engine/render/glyph_source.h"
#include "engine/render/render.h"
#include "engine/render/texel_grid.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"
#include "engine/text/strings.h"

namespace kiln
{

namespace
{

// The two triangles share the diagonal from lower right to upper left and wind the same way. The
// rectangle's x and y are its lower left corner, as y points up.
void WriteQuad(BatchVertex* v, const Rect& r, const Rect& uv, uint32_t color)
{
    const float x0 = r.x, x1 = r.x + r.w, y0 = r.y, y1 = r.y + r.h;
    const float u0 = uv.x, u1 = uv.x + uv.w, v0 = uv.y, v1 = uv.y + uv.h;
    v[0] = {x0, y0, 0.0f, color, u0, v0};
    v[1] = {x1, y0, 0.0f, color, u1, v0};
    v[2] = {x0, y1, 0.0f, color, u0, v1};
    v[3] = {x0, y1, 0.0f, color, u0, v1};
    v[4] = {x1, y0, 0.0f, color, u1, v0};
    v[5] = {x1, y1, 0.0f, color, u1, v1};
}

} // namespace

// Both arrays are allocated once and never grow, so pointers from Reserve stay valid for the
// batch's lifetime, though their contents are overwritten after a Clear.
RenderBatch::RenderBatch()
    : vertices_(new BatchVertex[kMaxVertices]), commands_(new BatchCommand[kMaxCommands])
{
}

// The count is committed before the caller writes anything, so all the reserved vertices must be
// filled. If the last command starts at 12 and holds 6, a quad with the same texture gets vertices
// 18 to 23 and the command grows to 12.
BatchVertex* RenderBatch::Reserve(cTexture* texture, int count)
{
    if (commandCount_ == 0 || commands_[commandCount_ - 1].texture != texture) {
        // With every command in use the batch draws what it holds and starts again, so no
        // queued drawing is lost.
        if (commandCount_ == kMaxCommands) {
            Flush();
            Clear();
        }
        const int first =
            commandCount_ == 0 ? 0 : commands_[commandCount_ - 1].first + commands_[commandCount_ - 1].count;
        // If the vertex check below refuses the request, this command stays empty, and DrawRuns
        // sends nothing for it.
        commands_[commandCount_++] = BatchCommand{texture, first, 0};
    }
    BatchCommand& last = commands_[commandCount_ - 1];
    const int end = last.first + last.count;
    // A full vertex array refuses the request instead of flushing as a full command list does. The
    // comparison keeps the total at 65535 or less.
    if (count < 0 || end + count >= kMaxVertices)
        return nullptr;
    last.count += count;
    return &vertices_[end];
}

BatchVertex* RenderBatch::AddQuad(cTexture* texture, const Rect& uv, uint32_t color, const Rect& rect)
{
    BatchVertex* v = Reserve(texture, 6);
    if (v)
        WriteQuad(v, rect, uv, color);
    return v;
}

// Border is in drawing units and uvBorder in texture coordinates, so corners keep their size while
// the middle stretches: width 100 with an 8 unit border leaves 84. The rectangle must be at least
// two borders wide and high, or the inner points cross over.
BatchVertex* RenderBatch::AddFrame(cTexture* texture, const Rect& uv, const Rect& r, const vec2& uvBorder,
                                   const vec2& border, bool centre, uint32_t color)
{
    BatchVertex* v = Reserve(texture, centre ? 54 : 48);
    if (!v)
        return nullptr;
    const float bx = border.x, by = border.y, bu = uvBorder.x, bv = uvBorder.y;
    const float x = r.x, y = r.y, w = r.w, h = r.h;
    const float u = uv.x, t = uv.y, uw = uv.w, vh = uv.h;
    // Points 0 to 11 follow the outline from the lower left along the bottom, up the right side
    // and back; 12 to 15 are the inner corners in the same direction.
    const float points[16][4] = {
        {x, y, u, t},
        {x + bx, y, u + bu, t},
        {x + w - bx, y, u + uw - bu, t},
        {x + w, y, u + uw, t},
        {x + w, y + by, u + uw, t + bv},
        {x + w, y + h - by, u + uw, t + vh - bv},
        {x + w, y + h, u + uw, t + vh},
        {x + w - bx, y + h, u + uw - bu, t + vh},
        {x + bx, y + h, u + bu, t + vh},
        {x, y + h, u, t + vh},
        {x, y + h - by, u, t + vh - bv},
        {x, y + by, u, t + bv},
        {x + bx, y + by, u + bu, t + bv},
        {x + w - bx, y + by, u + uw - bu, t + bv},
        {x + w - bx, y + h - by, u + uw - bu, t + vh - bv},
        {x + bx, y + h - by, u + bu, t + vh - bv},
    };
    // Corners, then edges, clockwise from the lower left; the centre last.
    static const int order[54] = {0,  1,  11, 11, 1,  12, 1,  2,  12, 12, 2,  13, 2,  3,  13, 13, 3,  4,
                                  13, 4,  14, 14, 4,  5,  14, 5,  7,  7,  5,  6,  15, 14, 8,  8,  14, 7,
                                  10, 15, 9,  9,  15, 8,  11, 12, 10, 10, 12, 15, 12, 13, 15, 15, 13, 14};
    // The eight outer cells take 48 indices, so stopping there omits the centre. This works only
    // while the centre's six indices stay at the end of the table.
    const int count = centre ? 54 : 48;
    for (int i = 0; i < count; ++i) {
        const float* p = points[order[i]];
        v[i] = BatchVertex{p[0], p[1], 0.0f, color, p[2], p[3]};
    }
    return v;
}

BatchVertex* RenderBatch::WriteText(const GlyphSource* font, const std::string& text, const vec2& position,
                                    uint32_t color, uint32_t* colorIo, bool markup)
{
    // Whole starting units help glyphs meet the texel grid that DrawRuns tests for.
    vec2 pen(std::floor(position.x), std::floor(position.y));
    uint32_t current = color, previous = color;
    const char* p = text.data();
    const char* end = p + text.size();
    cTexture* texture = font->GetGlyphTexture();
    const float lineHeight = font->GetLineHeight(), spacing = font->GetSpacing();
    BatchVertex* first = nullptr;
    while (p < end) {
        // Reading moves p past the character, so each continue below goes on with the next one.
        const uint32_t cp = ReadCodePoint(p, end);
        if (markup && cp == '^') {
            // The "^" is never drawn; a valid code after it changes the colour.
            const char* cursor = p;
            uint32_t code = 0;
            // If the code does not parse, p stays just after the "^" and the following characters
            // are drawn as ordinary text. On success the old colour is saved before it is
            // replaced, as the next code is parsed with it.
            if (ParseColorCode(&code, &cursor, end, previous)) {
                previous = current;
                current = code;
                p = cursor;
            }
            continue;
        }
        // Code points beyond 16 bits draw nothing and take no width.
        if (cp > 0xFFFF)
            continue;
        const Glyph& g = font->GetGlyph(cp);
        BatchVertex* v = Reserve(texture, 6);
        // A full batch cuts the text here; glyphs already written stay queued.
        if (!v)
            break;
        // The bearing shifts only the quad, since it is taken off again below. With pen 10,
        // bearing 1, advance 9 and spacing 1, the quad starts at 11 and the next pen is 20.
        pen.x += g.bearing;
        WriteQuad(v, Rect(pen.x, pen.y, g.width, lineHeight), Rect(g.u, g.v, g.uvWidth, g.uvHeight), current);
        pen.x += g.advance - g.bearing + spacing;
        if (!first)
            first = v;
    }
    // This also runs for empty or cut text, giving back the colour reached so far.
    if (colorIo)
        *colorIo = current;
    return first;
}

// Markup is off here, so a "^" is drawn like any other character.
void RenderBatch::AddText(const GlyphSource* font, const std::string& text, const vec2& position,
                          uint32_t color)
{
    if (font)
        WriteText(font, text, position, color, nullptr, false);
}

void RenderBatch::AddColoredText(const GlyphSource* font, const std::string& text, const vec2& position,
                                 uint32_t* color)
{
    if (font)
        WriteText(font, text, position, color ? *color : 0xFFFFFFFFu, color, true);
}

// The caret is the font's underscore. Unlike text, its position is neither rounded down nor
// shifted by the bearing.
void RenderBatch::AddCaret(const GlyphSource* font, const vec2& position, uint32_t color)
{
    if (!font)
        return;
    const Glyph& g = font->GetGlyph('_');
    if (BatchVertex* v = Reserve(font->GetGlyphTexture(), 6))
        WriteQuad(v, Rect(position.x, position.y, g.width, font->GetLineHeight()),
                  Rect(g.u, g.v, g.uvWidth, g.uvHeight), color);
}

// Lines are untextured, so one placed between textured pieces opens a command of its own.
void RenderBatch::AddLine(const vec2& p0, const vec2& p1, const Rect& uv, float width, uint32_t color)
{
    BatchVertex* v = Reserve(nullptr, 6);
    if (!v)
        return;
    const float angle = std::atan2(p1.y - p0.y, p1.x - p0.x);
    // This is the unit normal scaled to half the width. From (0,0) to (10,0) with width 2 it is
    // (0,1), giving corners at y = 1 and y = -1. A line of zero length collapses to no area.
    const vec2 n = vec2(-std::sin(angle), std::cos(angle)) * (width / 2.0f);
    const vec2 a = p0 + n, b = p0 - n, c = p1 + n, d = p1 - n;
    const float u0 = uv.x, u1 = uv.x + uv.w, v0 = uv.y, v1 = uv.y + uv.h;
    v[0] = {a.x, a.y, 0.0f, color, u0, v1};
    v[1] = {b.x, b.y, 0.0f, color, u0, v0};
    v[2] = {c.x, c.y, 0.0f, color, u1, v1};
    v[3] = {c.x, c.y, 0.0f, color, u1, v1};
    v[4] = {b.x, b.y, 0.0f, color, u0, v0};
    v[5] = {d.x, d.y, 0.0f, color, u1, v0};
}

// The batch holds triangle lists, so each slice repeats the centre: 32 * 3 = 96 vertices. An end
// angle below the start reverses the winding.
void RenderBatch::AddArc(cTexture* texture, const Rect& uv, const vec2& c, float r, float a0, float a1,
                         uint32_t color)
{
    BatchVertex* v = Reserve(texture, 96);
    if (!v)
        return;
    const float step = (a1 - a0) / 32.0f;
    const float cu = uv.x + uv.w / 2.0f, cv = uv.y + uv.h / 2.0f;
    // Texture coordinates follow the same angle around the middle of uv, so the sector cuts its
    // shape out of an upright image.
    auto rim = [&](float angle) {
        const float cs = std::cos(angle), sn = std::sin(angle);
        return BatchVertex{c.x + r * cs, c.y + r * sn,          0.0f,
                           color,        cu + cs * uv.w / 2.0f, cv + sn * uv.h / 2.0f};
    };
    for (int i = 0; i < 32; ++i) {
        const float e = a0 + float(i) * step;
        v[i * 3] = BatchVertex{c.x, c.y, 0.0f, color, cu, cv};
        v[i * 3 + 1] = rim(e);
        v[i * 3 + 2] = rim(e + step);
    }
}

// An opaque texture under opaque vertex colours covers what is under it: blending it would
// only read the target to multiply it by zero.
bool RenderBatch::Covers(const BatchCommand& c) const
{
    if (!c.texture || !c.texture->opaque || !g_Render->OpaqueNeedsNoBlend())
        return false;
    // A single vertex with alpha below 255 keeps blending on for the whole command.
    for (int i = c.first; i < c.first + c.count; ++i)
        if ((vertices_[i].color >> 24) != 255u)
            return false;
    return true;
}

// Linear filtering of texels that sit one to one on pixel centres reads only those texels:
// a command goes out in runs of triangles that are on the texel grid or off it, in their
// order, the runs on it point sampled.
void RenderBatch::DrawRuns(const BatchCommand& c, const ScreenMapping* mapping) const
{
    const DeviceTexture* t = c.texture ? c.texture->deviceTexture : nullptr;
    // The walk below steps by whole triangles, so the count must divide by three. If any condition
    // fails, the command goes out as one draw with its normal filter.
    const bool mayPoint = mapping && t && t->filter == 1 && c.count % 3 == 0;
    auto onGrid = [&](int first) {
        return mayPoint && OnTexelGrid(&vertices_[first], 3, *mapping, t->width, t->height);
    };
    const int end = c.first + c.count;
    // A command of 12 vertices whose first quad is on the grid and second is off becomes two draws
    // of two triangles, the first point sampled.
    for (int start = c.first; start < end;) {
        const bool point = onGrid(start);
        int stop = mayPoint ? start + 3 : end;
        while (stop < end && onGrid(stop) == point)
            stop += 3;
        if (point)
            g_Render->SetPointSampling(true);
        g_Render->DrawPrimitives((stop - start) / 3, stop - start, &vertices_[start]);
        // Point sampling ends with its run, so the next one gets the texture's own filter back.
        if (point)
            g_Render->SetPointSampling(false);
        start = stop;
    }
}

void RenderBatch::Flush()
{
    if (!g_Render)
        return;
    ScreenMapping mapping;
    // One mapping serves the whole loop, as nothing in it changes the transforms or viewport.
    const ScreenMapping* grid = g_Render->UnitsToScreen(mapping) ? &mapping : nullptr;
    for (int i = 0; i < commandCount_; ++i) {
        const BatchCommand& c = commands_[i];
        g_Render->SetTexture(c.texture ? c.texture->deviceTexture : nullptr);
        // Covers reads the current blend state, so it must run before blending is switched off.
        // The pair is restored after each covering command, or the next one would fail the same
        // test.
        const bool cover = Covers(c);
        if (cover)
            g_Render->SetBlend(0, 0);
        DrawRuns(c, grid);
        if (cover)
            g_Render->SetBlend(plat::D3DBLEND_SRCALPHA, plat::D3DBLEND_INVSRCALPHA);
    }
}

} // namespace kiln
