/*
 * Breaks text by building a candidate line, measuring it and closing the line before the piece
 * that no longer fits. ReadCodePoint drives the loops here and moves the read pointer itself, so a
 * loop must save the start of a sequence first if it wants to copy the bytes. Both wrappers keep
 * their own pending text and hand finished lines to a LineBuilder, which measures with MeasureText
 * in markup mode. WrapText only picks between the two.
 */
#include "engine/render/text_layout.h"

#include <utf8.h>

#include <algorithm>

#include "engine/app/game.h"
#include "engine/render/font.h"
#include "engine/text/strings.h"

namespace kiln
{

namespace
{

// The state both line breakers share: the lines made so far, the widest and the height.
class LineBuilder
{
  public:
    // The caller's lists are held by reference and emptied at once, so the source text must not be
    // an element of the old line list.
    LineBuilder(const cFont* font, float maxWidth, std::vector<std::string>& lines, std::vector<Rect>& rects)
        : font_(font), maxWidth_(maxWidth), lines_(lines), rects_(rects)
    {
        lines_.clear();
        rects_.clear();
    }

    // The whole candidate is measured anew, and a line exactly as wide as the limit still fits.
    bool TooWide(const std::string& text) const { return MeasureText(text, font_, true).w > maxWidth_; }

    // Lines and rectangles are added in pairs, so one index serves both lists. The caller's string
    // comes back empty, ready for the next line. An empty line has no width but still adds a full
    // line height.
    void Close(std::string& line)
    {
        const Rect r = MeasureText(line, font_, true);
        lines_.push_back(line);
        rects_.push_back(r);
        line.clear();
        widest_ = std::max(widest_, r.w);
        height_ += font_ ? font_->lineHeight : 0.0f;
    }

    Rect Block() const { return Rect(0.0f, 0.0f, widest_, height_); }

  private:
    const cFont* font_;
    float maxWidth_;
    std::vector<std::string>& lines_;
    std::vector<Rect>& rects_;
    float widest_ = 0.0f;
    float height_ = 0.0f;
};

std::string Joined(const std::string& line, const std::string& word)
{
    return line.empty() ? word : line + " " + word;
}

// Leaves `word` empty, so the next word starts clean.
void JoinWord(std::string& line, std::string& word)
{
    line = Joined(line, word);
    word.clear();
}

// Appends the "^" that starts at `start` and ends at p, and the valid colour code after
// it, moving p past the code. The bytes are copied as they are, whatever encoding of "^".
void AppendMarkup(std::string& out, const char* start, const char*& p, const char* end)
{
    SkipColorCode(p, end);
    out.append(start, p);
}

} // namespace

uint32_t ReadCodePoint(const char*& p, const char* end)
{
    // The step through uint8_t matters where char is signed: 0xE2 would otherwise widen to
    // 0xFFFFFFE2 and fail the range tests.
    auto byte = [](char c) { return static_cast<uint32_t>(static_cast<uint8_t>(c)); };
    const uint32_t c = byte(*p++);
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A stray continuation byte or a sequence cut off by the end of the text; only the first byte
    // has been consumed.
    if ((c >= 0x80 && c < 0xC0) || end - p < extra)
        return 0xFFFD;
    // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F,
    // leaving 2; the loop then makes 0x82 and finally 0x20AC.
    uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((byte(p[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = cp << 6 | (byte(p[i]) & 0x3F);
    }
    // Moved only once every continuation byte has passed, so after a bad one decoding resumes
    // right behind the lead byte.
    p += extra;
    return cp;
}

bool SkipColorCode(const char*& p, const char* end)
{
    // Parsing works on a copy, so p stays put on failure wherever the parser left its cursor.
    const char* cursor = p;
    try {
        if (!ParseColorCode(nullptr, &cursor, end, 0))
            return false;
    } catch (const utf8::exception&) {
        return false; // damaged text after the "^" is no code
    }
    p = cursor;
    return true;
}

Rect MeasureText(const std::string& text, const cFont* font, bool markup)
{
    Rect result(0.0f, 0.0f, 0.0f, 0.0f);
    if (!font)
        return result;
    const char* p = text.data();
    const char* end = p + text.size();
    float pen = 0.0f, right = 0.0f;
    bool first = true;
    while (p < end) {
        const uint32_t cp = ReadCodePoint(p, end);
        if (cp > 0xFFFF)
            continue;
        if (markup && cp == '^') {
            SkipColorCode(p, end);
            continue;
        }
        const Glyph& g = font->GetGlyph(cp);
        if (first) {
            result.x = g.bearing;
            first = false;
        }
        // The pen moves by advance plus spacing in total. Two glyphs with bearing 1, width 6,
        // advance 8 and no spacing end at 7 and 15, so the text is 15 - 1 = 14 wide; the last
        // glyph's advance does not count.
        pen += g.bearing;
        right = pen + g.width;
        pen += g.advance - g.bearing + font->spacing;
    }
    result.w = right - result.x;
    result.h = font->lineHeight;
    return result;
}

Rect WrapTextByChar(const std::string& text, const cFont* font, float maxWidth,
                    std::vector<std::string>& lines, std::vector<Rect>& lineRects)
{
    LineBuilder builder(font, maxWidth, lines, lineRects);
    std::string line;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* start = p;
        const uint32_t cp = ReadCodePoint(p, end);
        // Such a code point is left out of the lines altogether, not just out of their width.
        if (cp > 0xFFFF)
            continue;
        if (cp == '^') {
            AppendMarkup(line, start, p, end);
        } else if (cp == '\n') {
            builder.Close(line);
        } else {
            const std::string character(start, p);
            if (builder.TooWide(line + character))
                builder.Close(line);
            line += character;
        }
    }
    // Text ending in a line feed gets no extra empty line, and empty text gives no lines at all.
    if (!line.empty())
        builder.Close(line);
    return builder.Block();
}

Rect WrapTextByWord(const std::string& text, const cFont* font, float maxWidth,
                    std::vector<std::string>& lines, std::vector<Rect>& lineRects)
{
    LineBuilder builder(font, maxWidth, lines, lineRects);
    std::string line, word;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* start = p;
        const uint32_t cp = ReadCodePoint(p, end);
        if (cp > 0xFFFF)
            continue;
        if (cp == '^') {
            AppendMarkup(word, start, p, end);
        } else if (cp == '\n' || cp == ' ') {
            // A word is placed only when its end is reached. If "aa bb" fits and "aa bb cc" does
            // not, "aa bb" is closed and "cc" opens the next line, without a space because that
            // line is empty.
            if (builder.TooWide(Joined(line, word)))
                builder.Close(line);
            JoinWord(line, word);
            if (cp == '\n')
                builder.Close(line);
        } else {
            word.append(start, p);
        }
    }
    // The last word has no separator behind it, so it is placed here by the same steps.
    if (builder.TooWide(Joined(line, word)))
        builder.Close(line);
    JoinWord(line, word);
    if (!line.empty())
        builder.Close(line);
    return builder.Block();
}

Rect WrapText(const std::string& text, const cFont* font, float maxWidth, std::vector<std::string>& lines,
              std::vector<Rect>& lineRects)
{
    if (g_Game && g_Game->cjk)
        return WrapTextByChar(text, font, maxWidth, lines, lineRects);
    return WrapTextByWord(text, font, maxWidth, lines, lineRects);
}

} // namespace kiln
