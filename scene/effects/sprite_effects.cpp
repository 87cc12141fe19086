/*
 * Keeps a list of tinted glow squares and draws them through one batch. Add fills an entry from a
 * registered texture, and Draw turns the entry's phase into a pulsing size and tint. The phase is
 * only read here, so the pulse moves when the public entries have it advanced.
 */
#include "scene/effects/sprite_effects.h"

#include <cmath>

#include "engine/render/render_batch.h"
#include "engine/render/texture.h"

int SpriteEffects::Add(uint32_t color, const std::string& name, const kiln::vec2& centre, float radius)
{
    Entry e;
    const kiln::TextureRegistry& registry = kiln::Textures();
    const auto found = registry.find(name);
    if (found != registry.end() && found->second) {
        e.texture = found->second;
        e.square = {centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius};
        e.red = static_cast<float>((color >> 16) & 0xFFu) / 255.0f;
        e.green = static_cast<float>((color >> 8) & 0xFFu) / 255.0f;
        e.blue = static_cast<float>(color & 0xFFu) / 255.0f;
    }
    entries.push_back(e);
    return static_cast<int>(entries.size()) - 1;
}

void SpriteEffects::Draw(kiln::RenderBatch* batch, float brightness)
{
    if (!batch)
        return;
    batch->Clear();
    for (const Entry& e : entries) {
        if (!e.enabled || !e.texture)
            continue;
        const float a = 15.0f * std::cos(e.phase), b = 15.0f * std::sin(e.phase);
        // Width and height swing a quarter cycle apart about a fixed centre: at phase 0 a 100 by
        // 100 square is drawn 130 by 100.
        const kiln::Rect r(e.square.x - a, e.square.y - b, e.square.w + 2.0f * a, e.square.h + 2.0f * b);
        const float f = 0.02f * std::sin(6.0f * e.phase) + 0.02f;
        const uint32_t color = kiln::PackColor((e.red + f) * brightness, (e.green + f) * brightness,
                                               (e.blue + f) * brightness, 1.0f);
        batch->AddQuad(e.texture.get(), kiln::Rect(0.0f, 0.0f, 1.0f, 1.0f), color, r);
    }
    batch->Flush();
}
