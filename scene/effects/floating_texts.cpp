/*
 * Keeps a list of texts that move up and fade until their life runs out. Add measures and centres
 * a text once, Update moves, fades and removes entries, and Draw projects the positions through
 * the view. The batch is borrowed, while the font is shared.
 */
#include "scene/effects/floating_texts.h"

#include "engine/render/font.h"
#include "engine/render/render_batch.h"
#include "engine/render/text_layout.h"

FloatingTexts::FloatingTexts(const std::string& fontName, kiln::RenderBatch* batch_)
    : batch(batch_), font(kiln::FindFont(fontName))
{
}

void FloatingTexts::Add(const std::string& text, const kiln::vec2& centre)
{
    const kiln::Rect size = font ? kiln::MeasureText(text, font.get(), true) : kiln::Rect();
    entries.push_back({2.0f, text, centre.x - size.w / 2.0f, centre.y - size.h / 2.0f, 0xFFFFFFFFu});
}

void FloatingTexts::Update(float dt)
{
    for (auto it = entries.begin(); it != entries.end();) {
        it->life -= dt;
        if (it->life <= 0.0f) {
            it = entries.erase(it);
            continue;
        }
        it->y += 12.0f * dt;
        // Opaque for the first of its two seconds; after that the remaining life serves directly
        // as alpha, so 0.25 s left means a quarter.
        if (it->life < 1.0f)
            it->color = kiln::PackColor(1.0f, 1.0f, 1.0f, it->life);
        ++it;
    }
}

// Texts may carry colour markup; each starts in its entry's colour.
void FloatingTexts::Draw(const kiln::Matrix4& view)
{
    if (!batch)
        return;
    const float* m = view.m;
    for (const Entry& e : entries) {
        // Only the position is transformed, with z taken as 0, so zooming the view moves texts
        // without resizing them through this matrix.
        const kiln::vec2 screen(e.x * m[0] + e.y * m[4] + m[12], e.x * m[1] + e.y * m[5] + m[13]);
        uint32_t color = e.color;
        batch->AddColoredText(font.get(), e.text, screen, &color);
    }
    batch->Flush();
}
