#pragma once
// The application object, so controls can be drawn into its render batch and the vertices
// they write read back, and a test font "test": every printable ASCII character
// but "Z" is a glyph 10 units wide that moves the pen 10, and lines are 20 high.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/game.h"
#include "engine/fs/path_record.h"
#include "engine/render/font.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

namespace controls_test
{

inline kiln::cFont* MakeTestFont(const std::string& name = "test")
{
    kiln::cFont* font = kiln::RegisterFont(name);
    font->Init(name, "", 0, 20.0f);
    for (char c = ' '; c <= '~'; ++c)
        if (c != 'Z')
            font->AddSymbol({0, 0, 10, 20}, std::string(1, c), 10.0f, 0.0f, 10.0f);
    return font;
}

struct UVBounds {
    float u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
};

class DrawFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kiln::g_AppPath = kiln_test::MakeTempFolder();
        game = new kiln::cGame();
        font = MakeTestFont();
    }
    void TearDown() override
    {
        delete game;
        kiln::Fonts().clear();
        kiln::Textures().clear();
    }

    std::vector<kiln::BatchVertex> Drawn() const
    {
        const kiln::RenderBatch& batch = *game->batch;
        std::vector<kiln::BatchVertex> out;
        for (int i = 0; i < batch.CommandCount(); ++i) {
            const kiln::BatchCommand& c = batch.Command(i);
            out.insert(out.end(), batch.Vertices() + c.first, batch.Vertices() + c.first + c.count);
        }
        return out;
    }
    // The texture coordinates spanned by the vertices first .. first + count - 1 drawn.
    UVBounds UV(size_t first, size_t count) const
    {
        const std::vector<kiln::BatchVertex> v = Drawn();
        UVBounds b;
        for (size_t i = first; i < first + count && i < v.size(); ++i) {
            b.u0 = std::min(b.u0, v[i].u);
            b.v0 = std::min(b.v0, v[i].v);
            b.u1 = std::max(b.u1, v[i].u);
            b.v1 = std::max(b.v1, v[i].v);
        }
        return b;
    }

    kiln_test::LogCapture log;
    kiln::cGame* game = nullptr;
    kiln::cFont* font = nullptr;
};

} // namespace controls_test
