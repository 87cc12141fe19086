// Scene labels: framed texts anchored to world points, laid out with the look of a label
// control and a frame control, fading in when added and out when released.
#include <algorithm>

#include "engine/gui/align_rect.h"
#include "engine/gui/frame_ctrl.h"
#include "engine/gui/label_ctrl.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/render/text_layout.h"
#include "scene/base/base_widget.h"
#include "scene/base/scene_draw.h"
#include "scene/base/scene_gui.h"

using kiln::Rect;
using kiln::vec2;

namespace
{

// Four times the width of the virtual screen.
constexpr float kWrapWidth = 4096.0f;
// FadeLabels takes no dt and counts each call as this much time, so it must be called at a fixed
// rate for fades to keep their length.
constexpr float kStep = 1.0f / 30.0f;

} // namespace

// Splits the text into lines and stores where each one sits relative to the text origin. The
// template must have a font; both callers check that first.
void cBaseWidget::LayoutLabel(SceneLabel& label, const std::string& text)
{
    std::vector<Rect> lineRects;
    label.textBox = kiln::WrapText(text, textTemplate.font, kWrapWidth, label.lines, lineRects);
    const float lineHeight = textTemplate.font->GetLineHeight();
    const size_t n = label.lines.size();
    label.lineOffsets.assign(n, vec2{});
    for (size_t i = 0; i < n; ++i) {
        Rect line = lineRects[i];
        kiln::AlignRect(label.textBox, line, textTemplate.align);
        // Only the horizontal shift from the alignment is kept. Heights count up from the last
        // line because y grows upwards: three lines of height 20 get 40, 20 and 0.
        label.lineOffsets[i] = {line.x - lineRects[i].x, lineHeight * static_cast<float>(n - 1 - i)};
    }
}

LabelHandle* cBaseWidget::AddLabelAt(const std::string& text, const vec2& point)
{
    return AddLabel(text, {point.x, point.y, 0.0f, 0.0f});
}

LabelHandle* cBaseWidget::AddLabel(const std::string& text, const Rect& anchor)
{
    if (!textTemplate.font)
        return nullptr;
    // The handle keeps the address of this element, which holds because a std::list does not move
    // its elements when others are added or erased.
    SceneLabel& label = labels.emplace_back();
    label.anchor = anchor;
    LayoutLabel(label, text);
    // The caller keeps the handle until it passes it to ReleaseLabel, which deletes it. Without a
    // font there is no label and the caller gets null.
    label.handle = new LabelHandle{&label};
    return label.handle;
}

void cBaseWidget::SetLabelText(LabelHandle* handle, const std::string& text)
{
    if (textTemplate.font && handle && handle->label)
        LayoutLabel(*handle->label, text);
}

void cBaseWidget::ReleaseLabel(LabelHandle* handle)
{
    if (!handle)
        return;
    // The label outlives its handle while it fades. Its link is cleared because FadeLabels would
    // otherwise write through the deleted handle. Alpha restarts at 1, so a label released while
    // still fading in also fades from full.
    if (handle->label) {
        handle->label->alpha = 1.0f;
        handle->label->alphaSpeed = -1.0f;
        handle->label->handle = nullptr;
    }
    delete handle;
}

void cBaseWidget::SetTextTemplate(const std::string& window, const std::string& labelControl,
                                  const std::string& frameControl)
{
    auto* label = dynamic_cast<kiln::cLabelCtrl*>(FindSceneControl(window, labelControl));
    auto* frame = dynamic_cast<kiln::cFrameCtrl*>(FindSceneControl(window, frameControl));
    // A control that is absent or of another kind gives null from the cast, and the former
    // template then stays whole. After a change, labels already laid out keep their line offsets
    // until SetLabelText runs.
    if (!label || !frame)
        return;
    textTemplate.font = label->GetFont();
    textTemplate.textColor = label->GetColor();
    textTemplate.textRect = label->GetRect();
    textTemplate.align = label->GetAlign();
    textTemplate.frameTexture = frame->GetTexture();
    textTemplate.frameRect = frame->GetRect();
    textTemplate.frameUV = frame->GetUVRect();
    textTemplate.border = frame->GetBorder();
    textTemplate.uvBorder = frame->GetUVBorder();
}

void cBaseWidget::FadeLabels()
{
    for (auto it = labels.begin(); it != labels.end();) {
        // A speed of 1 or -1 changes alpha by 0.1 per call, so a released label is gone after
        // about ten calls.
        it->alpha += it->alphaSpeed * 3.0f * kStep;
        if (it->alpha <= 0.0f) {
            // A label can fade out while its handle is still held; with the link cleared,
            // SetLabelText skips it and ReleaseLabel just deletes the handle.
            if (it->handle)
                it->handle->label = nullptr;
            it = labels.erase(it);
            continue;
        }
        it->alpha = std::min(it->alpha, 1.0f);
        ++it;
    }
}

// The box is kept on screen around the anchor's place on the virtual screen, so a label
// stays beside its object however the camera has moved.
void cBaseWidget::DrawLabel(SceneLabel& label)
{
    const TextTemplate& t = textTemplate;
    if (!t.font)
        return;
    Rect box;
    // The box starts at the anchor's upper right corner, as y grows upwards.
    WorldRectToVirtual(box, {label.anchor.x + label.anchor.w, label.anchor.y + label.anchor.h,
                             label.textBox.w, label.textBox.h});
    const vec2 anchor{box.x, box.y};
    // Adds the margin the template's frame has around its text: a frame 120 wide over a text 100
    // wide adds 20.
    box.w += t.frameRect.w - t.textRect.w;
    box.h += t.frameRect.h - t.textRect.h;
    // A box past the right edge flips to the left of the corner: a corner at 1000 with a width of
    // 100 puts it at 900. The height test below flips it downwards in the same way.
    if (box.x + box.w > kVirtualWidth)
        box.x = anchor.x - box.w;
    if (box.y + box.h > 468.0f)
        box.y = anchor.y - box.h;
    // Keeps the text at the same offset inside the frame as in the template controls.
    const vec2 origin{box.x + t.textRect.x - t.frameRect.x, box.y + t.textRect.y - t.frameRect.y};
    DrawLabelBox(label, box, origin);
}

// The template's frame over the box and the label's lines from the origin, at the label's alpha.
void cBaseWidget::DrawLabelBox(const SceneLabel& label, const Rect& box, const vec2& origin)
{
    const TextTemplate& t = textTemplate;
    kiln::RenderBatch* batch = GetSpriteBatch();
    // Alpha goes in the top byte with the colour bytes full, so 0.5 gives 0x7FFFFFFF.
    if (kiln::g_Render && label.alpha != 1.0f)
        kiln::g_Render->SetColorModulation(
            static_cast<uint32_t>(std::clamp(label.alpha, 0.0f, 1.0f) * 255.0f) << 24 | 0x00FFFFFFu);
    SetSceneBlend(1, 0.0f);
    DrawFrameSnapped(box, t.border, batch, t.frameTexture, t.frameUV, t.uvBorder, 0xFFFFFFFFu);
    if (batch) {
        uint32_t color = t.textColor;
        for (size_t i = 0; i < label.lines.size(); ++i)
            batch->AddColoredText(t.font, label.lines[i], origin + label.lineOffsets[i], &color);
    }
    // The batch is flushed while the label's blend and modulation are still set; both are put back
    // afterwards for later drawing.
    FlushBatch(batch);
    SetSceneBlend(0, 0.0f);
    if (kiln::g_Render)
        kiln::g_Render->SetColorModulation(0xFFFFFFFFu);
}
