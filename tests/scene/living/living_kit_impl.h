#pragma once
// The test game object behind living_kit.h; include in one source file of a test folder
// that includes no scene header.
#include "framework/game/middle.h"
#include "framework/game/texture_info_ex.h"
#include "scene/living/living_kit.h"

namespace living_test
{

class TestMiddle : public cMiddle
{
  public:
    cPlayerBase* NewPlayer(const std::string&) override { return nullptr; }
    int GetVersion() override { return 1; }
    int GetLevelVersion() override { return 1; }
};

struct TestGame::Impl {
    TestMiddle middle;
};

TestGame::TestGame() : impl_(std::make_unique<Impl>()) {}

TestGame::~TestGame() = default;

uint32_t& TestGame::RandomState()
{
    return impl_->middle.randomState;
}

void TestGame::AddSheet(const std::string& name, kiln::cTexture* texture, const std::vector<FrameSpec>& frames,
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

} // namespace living_test
