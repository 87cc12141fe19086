// The system text: centred on its point in the system font, its markup skipped.
#include <algorithm>

#include "engine/render/font.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "framework/lua/game_lua_api.h"
#include "tests/framework/game_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

// Draws text through the garden into its render batch and judges the result by the box around the
// vertices left there, so no picture is compared. SetUp copies the built font's picture and script
// below the static folder before the garden's Init runs, then loads the picture itself. The batch
// is cleared before a text is drawn, since the box covers whatever the batch holds.
class SystemTextTest : public GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        for (const char* ext : {".png", ".lua"})
            WriteStatic(std::string("font/a_fontsystem9") + ext,
                        ReadFile(std::string(KILN_BUILT_FONTS) + "/a_fontsystem9" + ext));
        MakeGarden().Init();
        ASSERT_EQ(LoadTexture(PathRecord("{StaticPath}/font/a_fontsystem9.png"), false), 0);
    }

    // The box the batch's vertices cover.
    static Rect Covered(const RenderBatch& batch)
    {
        // The box starts inside out so that the first vertex sets all four sides. Without vertices
        // it would stay so, with a width of -2e9, which is why the test asserts a command before
        // measuring.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int c = 0; c < batch.CommandCount(); ++c)
            for (int i = batch.Command(c).first; i < batch.Command(c).first + batch.Command(c).count; ++i) {
                const BatchVertex& v = batch.Vertices()[i];
                x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x),
                y1 = std::max(y1, v.y);
            }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
};

TEST_F(SystemTextTest, TheTextIsCentredOnItsPointWithItsMarkupSkipped)
{
    RenderBatch* batch = garden->GetBatch();
    for (const char* text : {"FPS: 60", "^00FF00FFFPS: 60^^"}) {
        batch->Clear();
        garden->DrawSystemText(text, 512.0f, 384.0f);
        ASSERT_GT(batch->CommandCount(), 0) << text;
        const Rect box = Covered(*batch);
        EXPECT_NEAR(box.x + box.w / 2, 512.0f, 3.0f) << text;
        EXPECT_NEAR(box.y + box.h / 2, 384.0f, 6.0f) << text;
        EXPECT_LT(box.w, 60.0f) << "the markup takes no room";
    }
    // Without the system font nothing is drawn.
    batch->Clear();
    Fonts().clear();
    garden->DrawSystemText("x", 0, 0);
    EXPECT_EQ(batch->CommandCount(), 0);
}

} // namespace
} // namespace kiln_test
