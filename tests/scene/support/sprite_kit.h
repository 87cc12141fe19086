#pragma once
// Sprite records built in the test, the way the game's sprite lookup hands them out: a
// texture and per-frame rectangles, hotspots and sizes kept alive by the kit.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "scene/base/game_link.h"

namespace scene_test
{

class SpriteKit
{
  public:
    // Frames w by h with the hotspot at (hx, hy); frame i's texture rectangle starts at u = i.
    SpriteInfoEx Make(const std::string& name, int frames, float fps, float w, float h, float hx, float hy)
    {
        Sheet& s = *sheets_.emplace_back(std::make_unique<Sheet>());
        s.texture = std::make_unique<kiln::cTexture>(name);
        for (int i = 0; i < frames; ++i) {
            s.rects.push_back({static_cast<float>(i), 0.0f, 1.0f, 1.0f});
            s.hotspots.push_back({hx, hy});
            s.sizes.push_back({w, h});
        }
        SpriteInfoEx info;
        info.texture = s.texture.get();
        info.rects = s.rects.data();
        info.frameCount = frames;
        info.frameRate = fps;
        info.hotspots = s.hotspots.data();
        info.sizes = s.sizes.data();
        return info;
    }

  private:
    struct Sheet {
        std::unique_ptr<kiln::cTexture> texture;
        std::vector<kiln::Rect> rects;
        std::vector<kiln::vec2> hotspots, sizes;
    };
    std::vector<std::unique_ptr<Sheet>> sheets_;
};

} // namespace scene_test
