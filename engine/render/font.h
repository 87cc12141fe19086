#pragma once
// Bitmap fonts: one texture holding every glyph image and a table that gives, for each
// code point of the Basic Multilingual Plane, where its glyph lies in the texture and how
// far it moves the pen. Font scripts make and fill them through the engine's Lua API; they
// live in one process-wide registry by name.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/render/glyph_source.h"

namespace kiln
{

class cTexture;

// A glyph's rectangle in the font texture, in pixels, y from the top.
struct GlyphRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

class cFont : public GlyphSource
{
  public:
    static constexpr uint32_t kTableSize = 0x10000;

    cFont();
    ~cFont() override;
    cFont(const cFont&) = delete;
    cFont& operator=(const cFont&) = delete;

    // Back to a new font: no texture, no glyphs, zero metrics, scales 1.
    void Reset();
    // Registers the glyph of the symbol's first code point; an empty symbol, a code point
    // the table can't hold and a repeated one are logged and skipped (the first stays).
    void AddSymbol(const GlyphRect& rect, const std::string& symbol, float width, float bearing,
                   float advance);
    // True when the code point has a glyph of its own.
    bool HasGlyph(uint32_t codePoint) const;

    // What the font scripts set (initFont, setFontTexture, setFontTransform).
    void Init(const std::string& fontName, const std::string& text, int32_t fontNumber, float height);
    // Glyph rectangles added afterwards are converted with this size.
    void SetTexture(const std::string& name, std::shared_ptr<cTexture> glyphTexture, uint32_t width,
                    uint32_t height);
    void SetTransform(float extraSpacing, float x, float y);

    const Glyph& GetGlyph(uint32_t codePoint) const override;
    cTexture* GetGlyphTexture() const override { return texture.get(); }
    float GetLineHeight() const override { return lineHeight; }
    float GetSpacing() const override { return spacing; }

    // Shared with the texture registry, so a texture replaced there stays alive while the
    // font still draws with it.
    std::shared_ptr<cTexture> texture;
    float lineHeight = 0.0f;
    float spacing = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f; // kept for the font's users; drawing ignores them
    std::string name;
    std::string secondName;
    int32_t number = 0;
    std::string textureName;
    uint32_t textureWidth = 0, textureHeight = 0;

  private:
    Glyph empty_;
    // One entry per code point: its own glyph, or the shared empty one. A direct array, so
    // a lookup is one index.
    std::unique_ptr<const Glyph*[]> table_;
    std::deque<Glyph> glyphs_; // the glyphs of their own; a deque keeps their addresses
};

using FontPtr = std::shared_ptr<cFont>;
using FontRegistry = std::map<std::string, FontPtr>;

// The process-wide registry; the application object empties it at shutdown.
FontRegistry& Fonts();
// The registered font of that name after a Reset (its holders keep the same object), or a
// new empty font registered under the name.
cFont* RegisterFont(const std::string& name);
// The registered font of that name, or null; adds no entry.
FontPtr FindFont(const std::string& name);

} // namespace kiln
