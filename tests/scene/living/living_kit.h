#pragma once
// A game object for the living-scene tests: its random generator and sprite sheets are
// what the scene's effects, decor and animals draw from.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "framework/game/middle.h"
#include "framework/game/texture_info_ex.h"

namespace living_test
{

struct FrameSpec {
    kiln::Rect uv;
    kiln::vec2 hotspot;
    kiln::vec2 size;
};

class TestGame : public cMiddle
{
  public:
    cPlayerBase* NewPlayer(const std::string&) override { return nullptr; }
    int GetVersion() override { return 1; }
    int GetLevelVersion() override { return 1; }

    uint32_t& RandomState() { return randomState; }
    // Registers a sheet as the atlas side scripts do.
    void AddSheet(const std::string& name, kiln::cTexture* texture, const std::vector<FrameSpec>& frames,
                  float fps)
    {
        TextureInfoExPtr sheet = CreateTextureInfoEx(name);
        SpriteFrames f;
        for (const FrameSpec& spec : frames) {
            f.rects.push_back(spec.uv);
            f.hotspots.push_back(spec.hotspot);
            f.sizes.push_back(spec.size);
        }
        sheet->texture = texture;
        sheet->frameRate = fps;
        sheet->SetFrames(std::move(f));
    }
};

// n frames of one size side by side on a texture, the hotspot at the bottom centre.
inline std::vector<FrameSpec> Strip(int n, kiln::vec2 size)
{
    std::vector<FrameSpec> frames;
    for (int i = 0; i < n; ++i)
        frames.push_back({kiln::Rect(float(i) / float(n), 0.0f, 1.0f / float(n), 1.0f),
                          kiln::vec2(size.x / 2.0f, 0.0f), size});
    return frames;
}

} // namespace living_test
