// Text runs drawn on the OpenGL device and read back: the colour markup colours the glyphs,
// the glyph images come out the right way up, and a font of the data set draws its letters
// and resource icons.
#include <algorithm>
#include <cstdlib>

#include "engine/app/game.h"
#include "engine/fs/path_record.h"
#include "engine/log/console.h"
#include "engine/render/font.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/text_layout.h"
#include "font_script.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

constexpr uint32_t kBlack = 0xFF000000u;

class FontGlTest : public GlRenderTest
{
  protected:
    void TearDown() override
    {
        Fonts().clear();
        GlRenderTest::TearDown();
    }

    // A 16 × 16 texture whose cell (0, 0, 4, 8) is opaque white in its top half only, and
    // whose cell (8, 0, 4, 8) is opaque white all over.
    TexturePtr HalfCellTexture()
    {
        std::vector<uint8_t> bytes;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool lit = y < 8 && ((x < 4 && y < 4) || (x >= 8 && x < 12));
                const uint8_t a = lit ? 255 : 0;
                bytes.insert(bytes.end(), {255, 255, 255, a}); // B, G, R, A
            }
        return RegisterTexture("glyphs", MakeImage(PF_R8G8B8A8, 16, 16, bytes));
    }

    // Any pixel of the rectangle (x0 ≤ x < x1, y0 ≤ y < y1) within 40 of the colour.
    static bool Finds(const plat::FrameImage& f, int x0, int y0, int x1, int y1, Rgb want)
    {
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
                const Rgb c = At(f, x, y);
                if (std::abs(c.r - want.r) <= 40 && std::abs(c.g - want.g) <= 40 &&
                    std::abs(c.b - want.b) <= 40)
                    return true;
            }
        return false;
    }
};

TEST_F(FontGlTest, MarkupColoursEachGlyphAndImagesStandUpright)
{
    cFont* font = RegisterFont("half");
    font->Init("half", "", 0, 8.0f);
    font->SetTexture("glyphs", HalfCellTexture(), 16, 16);
    font->AddSymbol({0, 0, 4, 8}, "a", 4.0f, 1.0f, 6.0f);
    font->AddSymbol({8, 0, 4, 8}, "^", 4.0f, 1.0f, 6.0f);

    uint32_t colour = 0xFFFFFFFFu;
    plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
        g_Render->SetBlendMode(1, 0.0f);
        // The pen starts at (10, 20); glyphs at x 11, 17 and 23, each 4 wide and 8 high.
        b.AddColoredText(font, "^ff0000ffa^00ff00ffa^^a", vec2(10.7f, 20.2f), &colour);
    });
    ExpectPixels(f,
                 {
                     {13, 26, {255, 0, 0}}, // red, in the glyph's lit top half
                     {19, 26, {0, 255, 0}}, // green
                     {25, 26, {255, 0, 0}}, // "^^": back to the colour before green
                     {13, 22, {0, 0, 0}},   // the clear bottom half: the image is not upside down
                     {16, 26, {0, 0, 0}},   // the gap between glyphs: no "^" glyph drawn
                     {29, 26, {0, 0, 0}},
                 },
                 "markup");
    EXPECT_EQ(colour, 0xFFFF0000u) << "the run's last colour goes back to the caller";
    SaveFrame(f, "markup");
}

TEST_F(FontGlTest, DataSetFontDrawsLettersAndResourceIcons)
{
    ASSERT_TRUE(CreateScript());
    RegisterFontScriptFunctions();
    // Loading the texture runs the font script beside it.
    ASSERT_EQ(LoadTexture(PathRecord(std::string(KILN_BUILT_FONTS) + "/a_fontsystem14.png"), false), 0);
    DestroyScript();
    const FontPtr font = FindFont("a_fontsystem14");
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->texture, nullptr);
    ASSERT_NE(font->texture->deviceTexture, nullptr);

    const std::string icons = "\xC2\xBD\xC2\xBC\xC2\xBE\xE2\x80\xB0"; // wood, food, money, mana
    const vec2 iconPen(2.0f, 40.0f), textPen(2.0f, 10.0f);
    plat::FrameImage f = DrawFrame(kBlack, [&](RenderBatch& b) {
        g_Render->SetBlendMode(1, 0.0f);
        b.AddText(font.get(), icons, iconPen, 0xFFFFFFFFu);
        b.AddColoredText(font.get(), "^ff0000ffH^00ff00ffH", textPen, nullptr);
    });
    SaveFrame(f, "data_set_font");

    const int lh = static_cast<int>(font->lineHeight);
    const Rgb iconColours[4] = {{150, 95, 45}, {225, 60, 35}, {245, 200, 50}, {70, 130, 245}};
    const uint32_t iconCodes[4] = {0xBD, 0xBC, 0xBE, 0x2030};
    float pen = iconPen.x;
    for (int i = 0; i < 4; ++i) {
        const Glyph& g = font->GetGlyph(iconCodes[i]);
        const int x = static_cast<int>(pen + g.bearing + g.width / 2);
        EXPECT_TRUE(
            Finds(f, x, static_cast<int>(iconPen.y), x + 1, static_cast<int>(iconPen.y) + lh, iconColours[i]))
            << "icon " << i << " at x " << x;
        pen += g.advance + font->spacing;
    }
    const Glyph& h = font->GetGlyph('H');
    const int x0 = static_cast<int>(textPen.x + h.bearing), y0 = static_cast<int>(textPen.y);
    const int x1 = static_cast<int>(textPen.x + h.advance + h.bearing);
    EXPECT_TRUE(Finds(f, x0, y0, x0 + static_cast<int>(h.width), y0 + lh, {255, 0, 0}));
    EXPECT_FALSE(Finds(f, x0, y0, x0 + static_cast<int>(h.width), y0 + lh, {0, 255, 0}));
    EXPECT_TRUE(Finds(f, x1, y0, x1 + static_cast<int>(h.width), y0 + lh, {0, 255, 0}));
    EXPECT_FALSE(Finds(f, 0, 0, kWidth, y0, {255, 0, 0})) << "nothing below the line";
}

// The console over a frame cleared to white, drawn through the application's batch with
// the data set's console font.
class ConsoleGlTest : public FontGlTest
{
  protected:
    void SetUp() override
    {
        g_AppPath = MakeTempFolder();
        game_ = new cGame();
        FontGlTest::SetUp();
        if (!game_->batch) {
            game_->batch = &batch;
            borrowed_ = true;
        }
        RegisterFontScriptFunctions();
        ASSERT_EQ(LoadTexture(PathRecord(std::string(KILN_BUILT_FONTS) + "/a_fontsystem14.png"), false), 0);
    }
    void TearDown() override
    {
        FontGlTest::TearDown();
        if (borrowed_)
            game_->batch = nullptr;
        delete game_;
    }

    cGame* game_ = nullptr;
    bool borrowed_ = false;
};

TEST_F(ConsoleGlTest, OpenConsoleShowsItsBackdropEditLineAndColouredLines)
{
    cConsole console(64.0f, 64.0f, 48.0f);
    console.Print("first\n", kNoArg, kNoArg);
    console.Print("^ff0000ffxx\n", kNoArg, kNoArg);
    console.OnChar(96); // the grave accent opens it
    plat::FrameImage f = DrawFrame(0xFFFFFFFFu, [&](RenderBatch& b) {
        EXPECT_TRUE(console.Render(1.0f)); // long enough to open all the way: 48 high
        b.Clear();                         // the console flushed its own runs
    });
    SaveFrame(f, "console");
    // The backdrop covers y 16 and up: black at alpha 220 over white leaves 35.
    ExpectPixels(f, {{30, 10, {255, 255, 255}},
                     {30, 15, {255, 255, 0}},
                     {50, 25, {35, 35, 35}},
                     {63, 20, {255, 255, 0}},
                     {63, 45, {35, 35, 35}}});
    EXPECT_TRUE(Finds(f, 0, 16, 16, 33, {255, 255, 255})) << "the edit line's prompt and caret";
    EXPECT_TRUE(Finds(f, 0, 33, 40, 50, {255, 0, 0})) << "the newest line, in its own colour";
    EXPECT_TRUE(Finds(f, 0, 50, 48, 64, {255, 255, 0})) << "the line before it, in yellow";
    EXPECT_FALSE(Finds(f, 0, 50, 48, 64, {255, 0, 0}));
}

} // namespace
} // namespace kiln_test
