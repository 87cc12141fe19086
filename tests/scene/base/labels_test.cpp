/*
 * Checks the scene's text labels: their fade, line layout, place on the screen, handles and the
 * template that gives them their look. AddLabelAt lays text out with the template's font and
 * returns a handle, through which SetLabelText and ReleaseLabel later reach the label. FixedUpdate
 * advances the fades and removes a released label once it has faded out. The fixture builds its
 * font and template by hand, so sizes can be worked out from the character count, while the last
 * test fills the template from GUI controls.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "engine/app/game.h"
#include "engine/fs/path_record.h"
#include "engine/gui/align_rect.h"
#include "engine/gui/frame_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/label_ctrl.h"
#include "engine/gui/window.h"
#include "engine/render/font.h"
#include "scene/support/scene_test_kit.h"
#include "support/test_paths.h"

namespace
{

using kiln::Rect;
using scene_test::TestScene;

// Every printable character 10 units wide, lines 20 high; the frame pads the text by 8
// on the left and bottom and by 12 on the right and top.
struct LabelFixture : ::testing::Test {
    // The padding follows from the two rectangles: text from 8 to 108 in a frame 120 wide leaves
    // 12 on the right, and 8 to 28 in a height of 40 leaves 12 on top. Play mode is set because
    // labels do not fade in the editor.
    void SetUp() override
    {
        font.Init("label_test", "", 0, 20.0f);
        for (char c = ' '; c <= '~'; ++c)
            font.AddSymbol({0, 0, 10, 20}, std::string(1, c), 10.0f, 0.0f, 10.0f);
        TextTemplate& t = scene.textTemplate;
        t.font = &font;
        t.textRect = {8.0f, 8.0f, 100.0f, 20.0f};
        t.frameRect = {0.0f, 0.0f, 120.0f, 40.0f};
        t.align = kiln::ALIGN_LEFT | kiln::ALIGN_TOP;
        scene.SetMode(SCENE_PLAY);
    }
    // The frame's first corner, as DrawLabel put it into the batch.
    kiln::vec2 DrawnFrameCorner(SceneLabel& label)
    {
        scene.DrawLabel(label);
        // Callers draw several labels in turn and expect a different corner for each, so vertex 0
        // has to belong to the label just drawn.
        const kiln::BatchVertex& v = scene.batch.Vertices()[0];
        return {v.x, v.y};
    }
    kiln::cFont font;
    TestScene scene;
};

TEST(SceneLabels, NothingWithoutATemplateFont)
{
    TestScene scene;
    // Without a font the result is null, and the next two calls accept that null, so callers need
    // not check whether they got a label.
    EXPECT_EQ(scene.AddLabel("hint", {0, 0, 0, 0}), nullptr);
    scene.SetLabelText(nullptr, "x");
    scene.ReleaseLabel(nullptr);
    EXPECT_TRUE(scene.labels.empty());
}

TEST_F(LabelFixture, FadesInAndReleasedFadesOutInTenSteps)
{
    LabelHandle* h = scene.AddLabelAt("hint", {10.0f, 20.0f});
    ASSERT_NE(h, nullptr);
    SceneLabel& label = scene.labels.front();
    EXPECT_EQ(label.alpha, 0.0f);
    EXPECT_EQ(label.anchor.x, 10.0f);
    // Two steps more than the fade needs, to see that alpha stays at 1.
    for (int step = 1; step <= 12; ++step) {
        scene.FixedUpdate();
        EXPECT_NEAR(label.alpha, std::min(1.0f, step * 0.1f), 1e-5f) << step;
    }
    scene.ReleaseLabel(h);
    for (int step = 1; step <= 10; ++step) {
        // The size is asserted before front() is used, since front() of an empty list is
        // undefined. The tenth round starts at alpha 0.1, and its step takes the label away.
        ASSERT_EQ(scene.labels.size(), 1u) << step;
        EXPECT_NEAR(scene.labels.front().alpha, 1.0f - (step - 1) * 0.1f, 1e-5f);
        scene.FixedUpdate();
    }
    EXPECT_TRUE(scene.labels.empty()) << "removed at the tenth step";
}

TEST_F(LabelFixture, LabelsFadeOnlyInPlay)
{
    LabelHandle* h = scene.AddLabelAt("hint", {0.0f, 0.0f});
    // The fixture has already chosen play mode, so it is switched here; the label must stay in the
    // list with its alpha untouched.
    scene.SetMode(SCENE_EDITOR);
    scene.FixedUpdate();
    EXPECT_EQ(scene.labels.front().alpha, 0.0f);
    scene.ReleaseLabel(h);
}

TEST_F(LabelFixture, NewTextKeepsTheFade)
{
    LabelHandle* h = scene.AddLabelAt("one", {0.0f, 0.0f});
    scene.FixedUpdate();
    scene.FixedUpdate();
    scene.SetLabelText(h, "two words");
    SceneLabel& label = scene.labels.front();
    // Two steps of 0.1 were taken before the text changed, and the next one goes on to 0.3 instead
    // of starting again. The new box is 9 characters * 10 = 90 wide.
    EXPECT_NEAR(label.alpha, 0.2f, 1e-5f);
    EXPECT_EQ(label.textBox.w, 90.0f);
    scene.FixedUpdate();
    EXPECT_NEAR(label.alpha, 0.3f, 1e-5f);
    scene.ReleaseLabel(h);
}

TEST_F(LabelFixture, LinesStackDownwardAndAlignInTheBox)
{
    scene.textTemplate.align = kiln::ALIGN_CENTER | kiln::ALIGN_TOP;
    LabelHandle* h = scene.AddLabelAt("abcdef\nab", {0.0f, 0.0f});
    SceneLabel& label = scene.labels.front();
    ASSERT_EQ(label.lines.size(), 2u);
    // Offsets count upward from the last line, so the first of two lines has the larger y.
    EXPECT_EQ(label.lineOffsets[0].y, 20.0f) << "the first line one line above the last";
    EXPECT_EQ(label.lineOffsets[1].y, 0.0f);
    EXPECT_EQ(label.lineOffsets[1].x - label.lineOffsets[0].x, 20.0f) << "half of 60 - 20";
    scene.ReleaseLabel(h);
}

TEST_F(LabelFixture, KeptOnScreenBesideTheAnchorWhereverTheCameraIs)
{
    scene.SetLevelSize(2048.0f, 1536.0f);
    // At zoom 1 the screen position is anchor - camera + (512, 384). In the second case 1000 + 80
    // passes 1024, so the frame starts at 1000 - 80 = 920. In the third 440 + 40 passes 468,
    // giving 440 - 40 = 400. In the last, x is 1100 - 1536 + 512 = 76 and fits, while y = 472
    // drops to 432.
    const struct {
        float cameraX, cameraY, anchorX, anchorY;
        kiln::vec2 corner;
    } cases[] = {
        // Box 60 + 20 wide, 20 + 20 high.
        {512, 384, 100, 100, {100, 100}},
        {512, 384, 1000, 100, {920, 100}},   // past the right edge: left of the anchor
        {512, 384, 100, 440, {100, 400}},    // past 468: below the anchor
        {1536, 384, 1990, 100, {886, 100}},  // scrolled: 1990 is at 966 on the screen
        {1536, 1152, 1100, 1240, {76, 432}}, // scrolled both ways: (76, 472) on the screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anchorX << "," << c.anchorY);
        scene.SetCameraPos(c.cameraX, c.cameraY);
        LabelHandle* h = scene.AddLabelAt("abcdef", {c.anchorX, c.anchorY});
        // Labels released in earlier rounds may still be in the list, as no step has run since, so
        // the new one is taken from the back.
        const kiln::vec2 corner = DrawnFrameCorner(scene.labels.back());
        EXPECT_EQ(corner.x, c.corner.x);
        EXPECT_EQ(corner.y, c.corner.y);
        scene.ReleaseLabel(h);
    }
}

TEST_F(LabelFixture, AClearedSceneLeavesHandlesHarmless)
{
    LabelHandle* h = scene.AddLabelAt("hint", {0.0f, 0.0f});
    scene.Clear();
    EXPECT_TRUE(scene.labels.empty());
    // The handle outlives its label: after Clear it must still be valid to pass, but no longer
    // lead to a label.
    scene.SetLabelText(h, "again");
    scene.ReleaseLabel(h);
}

} // namespace

namespace
{

// The look comes from a label and a frame control of a window of the application's GUI.
TEST(SceneLabels, TheTemplateComesFromTheWindowsControls)
{
    kiln::g_AppPath = kiln_test::MakeTempFolder();
    auto game = std::make_unique<kiln::cGame>();
    kiln::cFont* font = kiln::RegisterFont("template_test");
    font->Init("template_test", "", 0, 20.0f);
    kiln::cWindow* window = game->gui->CreateWindow("hint", nullptr);
    auto* label = new kiln::cLabelCtrl("text", window);
    label->SetFont("template_test", 0);
    label->SetColor(1.0f, 0.0f, 0.0f, 0);
    label->SetRect(8.0f, 6.0f, 100.0f, 20.0f, 0);
    label->SetAlign(kiln::ALIGN_CENTER | kiln::ALIGN_TOP, 0);
    auto* frame = new kiln::cFrameCtrl("frame", window);
    frame->SetFrame(0.0f, 0.0f, 120.0f, 40.0f, 4.0f, 5.0f, 0);
    frame->SetUVFrame(0.25f, 0.5f, 0.25f, 0.125f, 0.01f, 0.02f, 0);
    // With the application object present the scene enters its widget list, which owns it.
    TestScene& scene = *new TestScene;
    // The text label is found here and only the frame is missing, so the template must not be left
    // half filled.
    scene.SetTextTemplate("hint", "text", "no_frame");
    EXPECT_EQ(scene.textTemplate.font, nullptr) << "a missing control changes nothing";
    scene.SetTextTemplate("nowhere", "text", "frame");
    EXPECT_EQ(scene.textTemplate.font, nullptr);
    scene.SetTextTemplate("hint", "text", "frame");
    const TextTemplate& t = scene.textTemplate;
    EXPECT_EQ(t.font, font);
    // Alpha is in the top byte, then red, green and blue: full red gives FF, FF, 00, 00.
    EXPECT_EQ(t.textColor, 0xFFFF0000u);
    EXPECT_EQ(t.align, kiln::ALIGN_CENTER | kiln::ALIGN_TOP);
    EXPECT_EQ(t.textRect.w, 100.0f);
    EXPECT_EQ(t.frameRect.w, 120.0f);
    EXPECT_EQ(t.frameRect.h, 40.0f);
    EXPECT_EQ(t.border, kiln::vec2(4.0f, 5.0f));
    EXPECT_EQ(t.frameUV.x, 0.25f);
    EXPECT_EQ(t.uvBorder, kiln::vec2(0.01f, 0.02f));
    // The application goes first and takes the window, its controls and the scene along, so scene
    // and t must not be used after this. The fonts are cleared once those users are gone.
    game.reset();
    kiln::Fonts().clear();
}

} // namespace
