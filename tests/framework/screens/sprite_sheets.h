#pragma once
// Sprite sheets for the screens' and controls' tests: frames of one size and hotspot on a
// texture registered by the sheet's name.
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "framework/game/texture_info_ex.h"

namespace kiln_test
{

inline void AddSprite(const std::string& name, int frames, float rate, kiln::vec2 size, kiln::vec2 hotspot)
{
    auto texture = std::make_shared<kiln::cTexture>(name);
    kiln::Textures()[name] = texture;
    TextureInfoExPtr sheet = CreateTextureInfoEx(name);
    sheet->texture = texture.get();
    sheet->frameRate = rate;
    SpriteFrames f;
    for (int i = 0; i < frames; ++i) {
        f.rects.emplace_back(0.1f * static_cast<float>(i), 0.0f, 0.1f, 1.0f);
        f.hotspots.push_back(hotspot);
        f.sizes.push_back(size);
    }
    sheet->SetFrames(std::move(f));
}

} // namespace kiln_test
