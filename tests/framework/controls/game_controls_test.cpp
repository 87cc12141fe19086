// The game's controls: the cup popping in, the animation's frames and mirroring, the face's
// mouth, the palette's grid and items.
#include <gtest/gtest.h>

#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "framework/controls/animation_ctrl.h"
#include "framework/controls/cup_ctrl.h"
#include "framework/controls/editor_toolbar_ctrl.h"
#include "framework/controls/editor_toolbar_item_ctrl.h"
#include "framework/controls/face_ctrl.h"
#include "tests/framework/game_fixture.h"
#include "tests/framework/screens/sprite_sheets.h"

namespace
{

using namespace kiln;

class GameControlsTest : public kiln_test::GameFixture
{
  protected:
    void SetUp() override
    {
        // The base class goes first, because the window below is made from its game object.
        GameFixture::SetUp();
        MakeGarden();
        window = game->gui->CreateWindow("controls", nullptr);
        // The numbers are the frame count and the frames per second, followed by the frame size.
        // Silver is the only cup registered, which the cup test relies on.
        kiln_test::AddSprite("gui_cup_silver", 1, 0.0f, {128, 128}, {64, 64});
        kiln_test::AddSprite("arrow", 6, 10.0f, {64, 64}, {0, 0});
        kiln_test::AddSprite("mouth", 4, 5.0f, {20, 10}, {10, 5});
        kiln_test::AddSprite("face", 1, 0.0f, {160, 200}, {80, 100});
    }
    void TearDown() override
    {
        // These registries are reached without the fixture, so entries a test adds, such as
        // "plain", would otherwise still be there for the next one.
        TextureInfoExSheets().clear();
        Textures().clear();
        GameFixture::TearDown();
    }
    // Parent of the controls the tests create; the tests do not delete those controls themselves.
    cWindow* window = nullptr;
};

TEST_F(GameControlsTest, TheCupPopsInFromTwiceItsSize)
{
    auto* cup = new cCupCtrl("cup", window);
    cup->SetRect(100, 100, 200, 200, 0);
    EXPECT_FALSE(cup->TestFlags(CF_VISIBLE));
    cup->ShowCup(1);
    EXPECT_TRUE(cup->TestFlags(CF_VISIBLE));
    CupQuad q;
    ASSERT_TRUE(cup->GetQuad(&q));
    // The pop-in starts at twice the picture's 128 and fully transparent.
    EXPECT_FLOAT_EQ(q.rect.w, 256.0f);
    EXPECT_FLOAT_EQ(q.alpha, 0.0f);
    // The event carries the elapsed milliseconds. The values fit a straight run of 700 ms: at 350
    // the width is halfway from 256 to 128, which is 192, and alpha is 0.5.
    cup->OnEvent(CE_UPDATE, 350, 0);
    ASSERT_TRUE(cup->GetQuad(&q));
    EXPECT_NEAR(q.rect.w, 192.0f, 0.01f);
    EXPECT_NEAR(q.alpha, 0.5f, 0.001f);
    EXPECT_NEAR(q.rect.x + q.rect.w / 2, 200.0f, 0.01f); // centred on the rectangle
    cup->OnEvent(CE_UPDATE, 350, 0);
    // That makes 1050 ms in total; size and alpha hold at their final values instead of running
    // past them.
    cup->OnEvent(CE_UPDATE, 350, 0);
    ASSERT_TRUE(cup->GetQuad(&q));
    EXPECT_FLOAT_EQ(q.rect.w, 128.0f);
    EXPECT_FLOAT_EQ(q.alpha, 1.0f);
    // Gold is not registered here, and grades outside 0 to 2 draw nothing.
    cup->ShowCup(0);
    EXPECT_FALSE(cup->GetQuad(&q));
    cup->ShowCup(3);
    EXPECT_FALSE(cup->GetQuad(&q));
    cup->HideCup();
    EXPECT_FALSE(cup->TestFlags(CF_VISIBLE));
    EXPECT_EQ(cup->Grade(), 0);
    // The cup is hidden by now, yet the hit test still answers by position. The point at x = 100,
    // on the control's left edge, is a miss.
    EXPECT_TRUE(cup->HitTest(150, 150));
    EXPECT_FALSE(cup->HitTest(100, 150));
}

TEST_F(GameControlsTest, AnimationLoopsAndMirrorsAboutTheCentre)
{
    auto* a = new cAnimationCtrl("a", window);
    a->SetRect(100, 100, 64, 64, 0);
    a->SetTexture("arrow", 0);
    Rect r;
    ASSERT_TRUE(a->GetFrameRect(&r));
    // The frame is placed from the control's centre, 100 + 64 / 2 = 132.
    EXPECT_EQ(r.x, 132.0f);
    EXPECT_EQ(r.w, 64.0f);
    // Seven updates of 100 ms advance seven frames, and 7 modulo 6 leaves frame 1.
    for (int i = 0; i < 7; ++i)
        a->OnEvent(CE_UPDATE, 100, 0);
    EXPECT_EQ(a->Frame(), 1); // six frames at 10 per second, looping
    a->SetScale(-1.0f, 1.0f);
    ASSERT_TRUE(a->GetFrameRect(&r));
    EXPECT_EQ(r.x, 132.0f);
    // Mirroring shows as a negative width from the same x, so the picture extends to the other
    // side of the centre.
    EXPECT_EQ(r.w, -64.0f);
    EXPECT_EQ(r.h, 64.0f);

    auto* missing = new cAnimationCtrl("b", window);
    missing->SetTexture("no_such_sprite", 0);
    // Without a sprite, time has no effect: a full second later the frame is still 0.
    missing->OnEvent(CE_UPDATE, 1000, 0);
    EXPECT_FALSE(missing->GetFrameRect(&r));
    EXPECT_EQ(missing->Frame(), 0);
    EXPECT_EQ(missing->OnEvent(CE_KEY_DOWN, 13, 0), 1);
    EXPECT_EQ(missing->OnEvent(CE_CHAR, 'a', 0), 1);
}

TEST_F(GameControlsTest, FaceMouthRunsAtItsFrameRate)
{
    auto* f = new cFaceCtrl("f", window);
    f->SetImages("face", "face", "mouth");
    EXPECT_TRUE(f->HasImages());
    f->OnEvent(CE_UPDATE, 450, 0);
    // 0.45 seconds at 5 frames per second is 2.25, cut to frame 2.
    EXPECT_EQ(f->MouthFrame(), 2);
    // One unknown name is enough to leave the face without images, and the mouth returns to frame
    // 0.
    f->SetImages("face", "nothing", "mouth");
    EXPECT_FALSE(f->HasImages());
    EXPECT_EQ(f->MouthFrame(), 0);
}

TEST_F(GameControlsTest, PaletteShowsTheCellsThatFitAndAddsOnlyKnownPictures)
{
    auto* palette = new cEditorToolbarCtrl("palette", window);
    palette->SetRect(0, 0, 300, 50, 0);
    // The cells are 50 wide, so 300 / 50 = 6 fit side by side.
    EXPECT_EQ(palette->GetVisibleRows(), 6);
    // The last argument is the picture's frame; the modulo keeps it within the arrow's six.
    for (int i = 0; i < 8; ++i)
        palette->AddItem("arrow", 7, "item" + std::to_string(i), i % 6);
    // An unknown picture adds no item, so the count stays at 8 and the next item added gets index
    // 8.
    palette->AddItem("nothing_of_that_name", 1, "x", 0);
    ASSERT_EQ(palette->GetCount(), 8);
    auto* sixth = dynamic_cast<cEditorToolbarItemCtrl*>(palette->GetItem(5));
    ASSERT_NE(sixth, nullptr);
    // Index 5 times the cell width of 50.
    EXPECT_EQ(sixth->GetRect().x, 250.0f);
    EXPECT_EQ(sixth->GetRect().y, 0.0f);
    EXPECT_EQ(sixth->itemName, "item5");
    EXPECT_EQ(sixth->kind, 7);
    EXPECT_FLOAT_EQ(sixth->GetUVRect().x, 0.5f);
    // The seventh is not laid out.
    EXPECT_EQ(palette->GetItem(6)->GetRect().w, 0.0f);
    // A registered texture that is no sprite fills the whole cell with the whole texture.
    Textures()["plain"] = std::make_shared<cTexture>("plain");
    palette->AddItem("plain", 2, "p", 3);
    auto* plain = dynamic_cast<cEditorToolbarItemCtrl*>(palette->GetItem(8));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetUVRect().w, 1.0f);
    EXPECT_EQ(plain->Tint(), 0xFFFFFFFFu);
    plain->Select(true);
    EXPECT_EQ(plain->Tint(), 0xFFC0C0FFu);
    plain->Enable(false);
    // The item is still selected here, so the disabled tint takes precedence over the selected
    // one.
    EXPECT_EQ(plain->Tint(), 0xFFFFC0C0u);
}

} // namespace
