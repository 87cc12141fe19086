// Lays arbitrary bytes out as text in a small font: measuring and both line breakers must
// take damaged UTF-8, stray markup and characters beyond U+FFFF without failing, and the
// lines of the character breaker must hold exactly the text's characters, in order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/text_layout.h"

namespace
{

const kiln::cFont& Font()
{
    static kiln::cFont font;
    static bool filled = false;
    if (!filled) {
        font.Init("fuzz", "", 0, 10.0f);
        font.SetTexture("fuzz", nullptr, 256, 256);
        font.SetTransform(1.0f, 1.0f, 1.0f);
        for (int c = 0x20; c < 0x7F; ++c)
            font.AddSymbol({c % 16 * 16, c / 16 * 16, 8, 10}, std::string(1, static_cast<char>(c)),
                           7.0f + c % 5, c % 3 - 1.0f, 8.0f);
        font.AddSymbol({0, 0, 12, 10}, "\xE4\xB8\x80", 12.0f, 0.0f, 12.0f);
        filled = true;
    }
    return font;
}

// The text as the character breaker keeps it: without line feeds and characters beyond
// U+FFFF, everything else byte for byte.
std::string Kept(const std::string& text)
{
    std::string kept;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* start = p;
        const uint32_t cp = kiln::ReadCodePoint(p, end);
        if (cp != '\n' && cp <= 0xFFFF)
            kept.append(start, p);
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const float limit = static_cast<float>(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const kiln::cFont& font = Font();
    kiln::MeasureText(text, &font, true);
    kiln::MeasureText(text, &font, false);
    std::vector<std::string> lines;
    std::vector<kiln::Rect> rects;
    kiln::WrapTextByWord(text, &font, limit, lines, rects);
    kiln::WrapTextByChar(text, &font, limit, lines, rects);
    std::string joined;
    for (const std::string& line : lines)
        joined += line;
    if (joined != Kept(text) || lines.size() != rects.size())
        __builtin_trap();
    return 0;
}
