#pragma once
// The one triangle batch all 2D drawing goes through: vertices appended in runs, grouped
// by texture into commands, each command drawn with one call. y points up, and so does v.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/geometry.h"

namespace kiln
{

class cTexture;
class GlyphSource;
struct ScreenMapping;

struct BatchVertex {
    float x, y, z;
    uint32_t color; // ARGB
    float u, v;
};
static_assert(sizeof(BatchVertex) == 24, "the batch format {position, diffuse, 2 texture dimensions}");

struct BatchCommand {
    cTexture* texture; // null: untextured triangles
    int32_t first;
    int32_t count;
};

class RenderBatch
{
  public:
    static constexpr int kMaxVertices = 65536;
    static constexpr int kMaxCommands = 500;

    RenderBatch();
    RenderBatch(const RenderBatch&) = delete;
    RenderBatch& operator=(const RenderBatch&) = delete;

    void Clear() { commandCount_ = 0; }
    // Room for `count` vertices drawn with the texture; null when the batch is full.
    BatchVertex* Reserve(cTexture* texture, int count);
    BatchVertex* AddQuad(cTexture* texture, const Rect& uv, uint32_t color, const Rect& rect);
    // A nine-slice frame: fixed corners, stretched edges and an optional centre.
    BatchVertex* AddFrame(cTexture* texture, const Rect& uv, const Rect& rect, const vec2& uvBorder,
                          const vec2& border, bool centre, uint32_t color);
    void AddCaret(const GlyphSource* font, const vec2& position, uint32_t color);
    void AddText(const GlyphSource* font, const std::string& text, const vec2& position, uint32_t color);
    // Text with colour markup; the run starts with *color (white when null) and the colour it
    // ends with is written back there, so a text laid out over lines keeps its colour.
    void AddColoredText(const GlyphSource* font, const std::string& text, const vec2& position,
                        uint32_t* color);
    void AddLine(const vec2& from, const vec2& to, const Rect& uv, float width, uint32_t color);
    // A filled pie sector of 32 triangles; angles in radians.
    void AddArc(cTexture* texture, const Rect& uv, const vec2& centre, float radius, float startAngle,
                float endAngle, uint32_t color);
    void Flush();

    int CommandCount() const { return commandCount_; }
    const BatchCommand& Command(int index) const { return commands_[index]; }
    const BatchVertex* Vertices() const { return vertices_.get(); }

  private:
    bool Covers(const BatchCommand& command) const;
    void DrawRuns(const BatchCommand& command, const ScreenMapping* mapping) const;
    BatchVertex* WriteText(const GlyphSource* font, const std::string& text, const vec2& position,
                           uint32_t color, uint32_t* colorIo, bool markup);

    std::unique_ptr<BatchVertex[]> vertices_;
    std::unique_ptr<BatchCommand[]> commands_;
    int commandCount_ = 0;
};

} // namespace kiln
