// Which batch runs put their texels one to one on pixel centres, so point sampling draws
// what linear filtering draws.
#include <gtest/gtest.h>

#include "engine/render/render_batch.h"
#include "engine/render/texel_grid.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

// The 2D set-up of a 64 × 64 target: half a unit left and up, y flipped, v becomes 1 - v.
ScreenMapping WindowMapping()
{
    ScreenMapping m;
    m.scaleX = 1.0f;
    m.offsetX = -0.5f;
    m.scaleY = -1.0f;
    m.offsetY = 63.5f;
    m.texture.SetTranslation(0.0f, 0.0f, 0.0f);
    m.texture(1, 1) = -1.0f;
    m.texture(3, 1) = 1.0f;
    return m;
}

TEST(TexelGrid, OnlyOneTexelPerPixelOnWholeTexelsPasses)
{
    struct Case {
        const char* what;
        Rect uv, rect;
        bool expected;
    };
    const float t = 1.0f / 64.0f;
    const Case cases[] = {
        {"one to one on whole units", {8 * t, 8 * t, 16 * t, 16 * t}, {16, 16, 16, 16}, true},
        {"mirrored in u", {24 * t, 8 * t, -16 * t, 16 * t}, {16, 16, 16, 16}, true},
        {"half a pixel off", {8 * t, 8 * t, 16 * t, 16 * t}, {16.5f, 16, 16, 16}, false},
        {"half a texel off", {8.5f * t, 8 * t, 16 * t, 16 * t}, {16, 16, 16, 16}, false},
        {"twice the size", {8 * t, 8 * t, 16 * t, 16 * t}, {16, 16, 32, 32}, false},
        {"squeezed in y", {8 * t, 8 * t, 16 * t, 16 * t}, {16, 16, 16, 15}, false},
        {"empty", {8 * t, 8 * t, 16 * t, 16 * t}, {16, 16, 0, 0}, true},
    };
    const ScreenMapping m = WindowMapping();
    for (const Case& c : cases) {
        RenderBatch batch;
        batch.AddQuad(nullptr, c.uv, 0xFFFFFFFFu, c.rect);
        EXPECT_EQ(OnTexelGrid(batch.Vertices(), 6, m, 64, 64), c.expected) << c.what;
    }
}

TEST(TexelGrid, ATurnedRunOrAnUnevenCountFails)
{
    const float t = 1.0f / 64.0f;
    // Texel u follows screen y: a quarter turn, one texel per pixel but not along its axis.
    const BatchVertex turned[3] = {{16, 16, 0, 0xFFFFFFFFu, 8 * t, 8 * t},
                                   {32, 16, 0, 0xFFFFFFFFu, 8 * t, 24 * t},
                                   {16, 32, 0, 0xFFFFFFFFu, 24 * t, 8 * t}};
    EXPECT_FALSE(OnTexelGrid(turned, 3, WindowMapping(), 64, 64));
    EXPECT_FALSE(OnTexelGrid(turned, 2, WindowMapping(), 64, 64));
    EXPECT_FALSE(OnTexelGrid(turned, 3, WindowMapping(), 0, 64));
}

} // namespace
} // namespace kiln_test
