#pragma once
// What the render batch reads of a bitmap font to lay out text runs. The font (cFont) is a
// GlyphSource; the batch needs nothing else of it.
#include <cstdint>

namespace kiln
{

class cTexture;

// A glyph: its quad width in text units, its rectangle in the texture (v upward from the
// bottom edge), the pen offset before it and the pen movement past it.
struct Glyph {
    float width = 0.0f;
    float u = 0.0f, v = 0.0f, uvWidth = 0.0f, uvHeight = 0.0f;
    float bearing = 0.0f;
    float advance = 0.0f;
};

class GlyphSource
{
  public:
    // The glyph of a code point up to U+FFFF; an all-zero glyph for one the font lacks.
    virtual const Glyph& GetGlyph(uint32_t codePoint) const = 0;
    virtual cTexture* GetGlyphTexture() const = 0;
    virtual float GetLineHeight() const = 0;
    virtual float GetSpacing() const = 0;

  protected:
    virtual ~GlyphSource() = default;
};

} // namespace kiln
