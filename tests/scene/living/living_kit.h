#pragma once
// A game object for the living-scene tests: its random generator and sprite sheets are
// what the scene's effects, decor and animals draw from. The scene and the framework each
// have a sprite record type, so the game object lives behind this header; each test folder
// compiles living_kit_impl.h once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace kiln
{
class cTexture;
} // namespace kiln

namespace living_test
{

struct FrameSpec {
    kiln::Rect uv;
    kiln::vec2 hotspot;
    kiln::vec2 size;
};

class TestGame
{
  public:
    TestGame();
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    uint32_t& RandomState();
    // Registers a sheet as the atlas side scripts do.
    void AddSheet(const std::string& name, kiln::cTexture* texture, const std::vector<FrameSpec>& frames,
                  float fps);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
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
