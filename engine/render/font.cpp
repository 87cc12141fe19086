/*
 * Keeps bitmap fonts by name and, in each, a table from code point to glyph. A lookup is one index
 * into table_, whose entries point either into glyphs_ or at the shared empty_. Glyphs come in
 * through AddSymbol, which scales their pixel rectangles by the texture size, so SetTexture has to
 * come first. RegisterFont resets a known font in place, so pointers to it stay valid.
 */
#include "engine/render/font.h"

#include <utf8.h>

#include "engine/log/log.h"

namespace kiln
{

namespace
{

constexpr const char* kSender = "cFont";

// The first code point of a symbol; anything that is not valid UTF-8 counts as beyond
// the table, so it is reported as unsupported like a character outside the 16-bit range.
uint32_t FirstCodePoint(const std::string& symbol)
{
    try {
        const char* p = symbol.data();
        return utf8::next(p, symbol.data() + symbol.size());
    } catch (const utf8::exception&) {
        return 0x110000;
    }
}

} // namespace

cFont::cFont() : table_(new const Glyph*[kTableSize])
{
    Reset();
}

cFont::~cFont() = default;

void cFont::Reset()
{
    texture.reset();
    lineHeight = spacing = 0.0f;
    scaleX = scaleY = 1.0f;
    name.clear();
    secondName.clear();
    number = 0;
    textureName.clear();
    textureWidth = textureHeight = 0;
    // Entries are turned back to empty_ before the glyphs they point at are destroyed.
    for (uint32_t i = 0; i < kTableSize; ++i)
        table_[i] = &empty_;
    glyphs_.clear();
}

void cFont::AddSymbol(const GlyphRect& rect, const std::string& symbol, float width, float bearing,
                      float advance)
{
    if (symbol.empty()) {
        LogMessage(kSender, LOG_WARNING, "%s - empty symbol founded", name);
        return;
    }
    const uint32_t code = FirstCodePoint(symbol);
    if (code >= 0xFFFF) {
        LogMessage(kSender, LOG_WARNING, "%s - unsupported symbol: %s", name, symbol);
        return;
    }
    if (HasGlyph(code)) {
        LogMessage(kSender, LOG_WARNING, "%s - symbol %s already exist", name, symbol);
        return;
    }
    Glyph g;
    g.width = width;
    g.bearing = bearing;
    g.advance = advance;
    g.u = static_cast<float>(rect.x);
    g.v = static_cast<float>(rect.y);
    g.uvWidth = static_cast<float>(rect.width);
    g.uvHeight = static_cast<float>(rect.height);
    // Without a texture size there is nothing to divide by, and the rectangle stays in pixels.
    if (textureWidth != 0 && textureHeight != 0) {
        // From a top-left pixel rectangle to the batch's coordinates, which count v upward
        // from the bottom edge of the texture.
        const float tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
        g.u = rect.x / tw;
        g.uvWidth = rect.width / tw;
        g.uvHeight = rect.height / th;
        // In a 256 x 256 texture, a 16 x 32 rectangle at (32, 64) gets u 0.125, uvWidth 0.0625,
        // uvHeight 0.125 and v = 1 - 0.25 - 0.125 = 0.625, its bottom edge.
        g.v = 1.0f - rect.y / th - g.uvHeight;
    }
    glyphs_.push_back(g);
    table_[code] = &glyphs_.back();
}

bool cFont::HasGlyph(uint32_t codePoint) const
{
    // Compares addresses, not contents, so a registered glyph whose values are all zero still
    // counts.
    return codePoint < kTableSize && table_[codePoint] != &empty_;
}

const Glyph& cFont::GetGlyph(uint32_t codePoint) const
{
    return codePoint < kTableSize ? *table_[codePoint] : empty_;
}

void cFont::Init(const std::string& fontName, const std::string& text, int32_t fontNumber, float height)
{
    name = fontName;
    secondName = text;
    number = fontNumber;
    lineHeight = height;
}

void cFont::SetTexture(const std::string& textureName_, std::shared_ptr<cTexture> glyphTexture,
                       uint32_t width, uint32_t height)
{
    textureName = textureName_;
    texture = std::move(glyphTexture);
    textureWidth = width;
    textureHeight = height;
}

void cFont::SetTransform(float extraSpacing, float x, float y)
{
    spacing = extraSpacing;
    scaleX = x;
    scaleY = y;
}

FontRegistry& Fonts()
{
    // Built on first use, so the order in which other files' statics are set up doesn't matter.
    static FontRegistry registry;
    return registry;
}

cFont* RegisterFont(const std::string& name)
{
    // For a new name this adds a null entry, which is filled below.
    FontPtr& entry = Fonts()[name];
    if (entry)
        entry->Reset();
    else
        entry = std::make_shared<cFont>();
    return entry.get();
}

FontPtr FindFont(const std::string& name)
{
    const FontRegistry& registry = Fonts();
    const auto it = registry.find(name);
    return it != registry.end() ? it->second : nullptr;
}

} // namespace kiln
