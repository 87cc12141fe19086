/*
 * Provides the picture and the caption of a comics scene. SetPictures and SetTexts fill them and
 * start at the first entry, and each OBJMSG_ADVANCE moves one step, with 1 as the answer once
 * nothing follows. The picture keeps its place in the sprite key, the caption in index.
 * LayoutCaption wraps and centres the text, and Draw puts out the lines it returns.
 */
#include "scene/screens/comics_frame.h"

#include "engine/gui/locale_texts.h"
#include "engine/render/font.h"
#include "engine/render/render_batch.h"
#include "engine/render/text_layout.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "scene/base/base_widget.h"

namespace
{

constexpr float kCaptionWidth = 900.0f;

void DrawEditorBox(cObject& object, const char* label)
{
    if (kiln::RenderBatch* batch = object.owner->GetSpriteBatch())
        batch->AddQuad(nullptr, {0.0f, 0.0f, 1.0f, 1.0f}, 0xff004000u, object.GetFrameRect(-1));
    const kiln::vec2 at = object.GetPosition();
    SceneDrawSystemText(label, at.x, at.y);
}

} // namespace

void cComicsFrame::SetPictures(const std::string& list)
{
    // Without this, a shorter new list would leave old pictures behind: after five pictures and
    // then three, key "3" would still be found.
    sprites.clear();
    SwitchSprite("");
    animation.frame = 0;
    animation.period = 1.0f / 30.0f;
    const std::vector<std::string> pictures = kiln::SplitString(";", list);
    // The keys run from "0" without gaps, which OnMessage relies on to find the next picture.
    for (size_t i = 0; i < pictures.size(); ++i)
        AddSprite(kiln::Format("%i", static_cast<int>(i)), pictures[i]);
    PlaySprite("0", 0);
}

// Answers 1 when there is no further picture.
int cComicsFrame::OnMessage(int code, MsgParam)
{
    if (code != OBJMSG_ADVANCE)
        return 0;
    // The current key is read as a number and raised by one. With three pictures, "2" leads to
    // "3", which is not in the map, so the answer is 1.
    const std::string next = kiln::Format("%i", kiln::StringToInt(spriteKey.c_str()) + 1);
    if (!sprites.count(next))
        return 1;
    PlaySprite(next, 0);
    return 0;
}

kiln::Rect cComicsFrame::GetFrameRect(int frame) const
{
    if (currentSprite)
        return cObject::GetFrameRect(frame);
    // Without a sprite the object still has a 512 square around its position, which the editor box
    // uses.
    return {position.x - 256.0f, position.y - 256.0f, 512.0f, 512.0f};
}

void cComicsFrame::DrawEditor()
{
    DrawEditorBox(*this, "Comics Frame");
}

void cComicsText::SetType(const std::string& value)
{
    type = value;
    const std::vector<std::string> parts = kiln::SplitString(";", value);
    // Any other number of pieces leaves the colour as it was.
    if (parts.size() != 3)
        return;
    // Only the low eight bits count, so 300 becomes 44 and cannot spill into the next channel.
    const uint32_t r = static_cast<uint32_t>(kiln::StringToInt(parts[0].c_str())) & 255u;
    const uint32_t g = static_cast<uint32_t>(kiln::StringToInt(parts[1].c_str())) & 255u;
    const uint32_t b = static_cast<uint32_t>(kiln::StringToInt(parts[2].c_str())) & 255u;
    // Alpha is always full: "255;128;0" gives 0xffff8000.
    SetColor(0xff000000u + r * 65536u + g * 256u + b, 0xffffffffu);
}

void cComicsText::SetTexts(const std::string& fontName, const std::string& keyList)
{
    const kiln::FontRegistry& fonts = kiln::Fonts();
    auto it = fonts.find(fontName);
    // An unknown font leaves null here, and Draw then shows no caption.
    font = it != fonts.end() ? it->second.get() : nullptr;
    texts = kiln::SplitString(";", keyList);
    index = 0;
}

// Answers 1 and keeps the last caption when there is no further one.
int cComicsText::OnMessage(int code, MsgParam)
{
    if (code != OBJMSG_ADVANCE)
        return 0;
    // An empty list also ends here, so index stays 0 and Draw has to check it against the size.
    if (index + 1 >= static_cast<int>(texts.size()))
        return 1;
    ++index;
    return 0;
}

kiln::Rect cComicsText::GetFrameRect(int) const
{
    // The box is fixed and does not follow the caption; Draw takes only its horizontal middle.
    return {position.x - 256.0f, position.y - 32.0f, 512.0f, 64.0f};
}

std::vector<CaptionLine> LayoutCaption(const std::string& text, const kiln::cFont* font, const kiln::vec2& at,
                                       float centreX)
{
    std::vector<std::string> lines;
    std::vector<kiln::Rect> rects;
    const kiln::Rect block = kiln::WrapText(text, font, kCaptionWidth, lines, rects);
    const float h = font ? font->GetLineHeight() : 0.0f;
    const float n = static_cast<float>(lines.size());
    std::vector<CaptionLine> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Each line is centred within the block and the block on centreX. With centre 512, a block
        // 600 wide starting at 0 and a line of 400, the pen is at 212 + 100 = 312.
        const float x = centreX - block.w / 2.0f + block.x + (block.w - rects[i].w) / 2.0f;
        // Y grows upwards, so later lines get smaller values: three lines of height 40 around 100
        // have their pens at 120, 80 and 40.
        const float y = at.y + n * h / 2.0f - h - static_cast<float>(i) * h;
        out.push_back({lines[i], {x, y}});
    }
    return out;
}

void cComicsText::Draw()
{
    if (!font || index < 0 || index >= static_cast<int>(texts.size()))
        return;
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    if (!batch)
        return;
    const kiln::Rect frame = GetFrameRect(-1);
    const std::string& caption = kiln::LocaleTexts.Lookup(texts[static_cast<size_t>(index)]);
    uint32_t color = GetColor();
    for (const CaptionLine& line : LayoutCaption(caption, font, position, frame.x + frame.w / 2.0f))
        batch->AddColoredText(font, line.text, line.pen, &color);
}

void cComicsText::DrawEditor()
{
    DrawEditorBox(*this, "Comics Text");
}
