// The achievement popup filled and shown in a real GUI window.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/game.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/locale_texts.h"
#include "engine/gui/window.h"
#include "engine/gui/window_function.h"
#include "engine/render/texture.h"
#include "game_fixture.h"
#include "support/log_capture.h"

namespace
{

using namespace profile_test;

// Keeps what the popup puts into it.
class PopupCtrl : public kiln::cCtrl
{
  public:
    using cCtrl::cCtrl;
    void SetTexture(const std::string& textureName, int) override { texture = textureName; }
    void SetUVRect(float u, float v, float w, float h, int) override { uv = kiln::Rect(u, v, w, h); }
    void SetText(const std::string& value, int) override { text = value; }
    // Changes the inherited name that a window lookup goes by, so a test can make a control
    // impossible to find without removing it.
    void Rename(const std::string& newName) { name = newName; }
    std::string texture, text;
    kiln::Rect uv;
};

// Joins the game of GameTest to a real cGame GUI: a "level_achieve" window with two recording
// controls, and a one-frame sprite sheet made for "achieve_goblin". "achieve_tank" gets no sheet
// here, which is what the test of a missing picture relies on.
class PopupTest : public GameTest
{
  protected:
    void SetUp() override
    {
        // Has to run first: it points g_AppPath at the temporary folder, and the picture's path
        // below starts from "{AppPath}".
        GameTest::SetUp();
        app = std::make_unique<kiln::cGame>();
        window = app->gui->CreateWindow("level_achieve", std::make_unique<kiln::cWindowFunction>());
        image = new PopupCtrl("image", window);
        title = new PopupCtrl("name", window);
        picture = kiln::RegisterTextureFile("achieve_pictures", kiln::PathRecord("{AppPath}/achieve.png"),
                                            kiln::PathRecord());
        TextureInfoExPtr sheet = CreateTextureInfoEx("achieve_goblin");
        sheet->texture = picture.get();
        SpriteFrames frames;
        // The fractions are powers of two and so exact in a float, which lets the test compare
        // them with EXPECT_EQ.
        frames.rects = {kiln::Rect(0.25f, 0.5f, 0.125f, 0.25f)};
        frames.hotspots = {kiln::vec2()};
        frames.sizes = {kiln::vec2(64, 64)};
        sheet->SetFrames(frames);
        kiln::LocaleTexts.Set("achieve_goblin", "Goblin Trouble");
        game->realPopups = true;
    }
    void TearDown() override
    {
        // Destroys the game while the GUI still exists. The texture entry then leaves the global
        // table, so the next test registers its own.
        GameTest::TearDown();
        kiln::Textures().erase("achieve_pictures");
        app.reset();
    }

    std::unique_ptr<kiln::cGame> app;
    kiln::cWindow* window = nullptr;
    PopupCtrl* image = nullptr;
    PopupCtrl* title = nullptr;
    kiln::TexturePtr picture;
};

TEST_F(PopupTest, ShowsTheSpritesFirstFrameAndTheLocaleTitle)
{
    LogOnFromInfoDat();
    game->UnlockAchievement("achieve_goblin");
    EXPECT_TRUE(picture->wanted);
    EXPECT_EQ(image->texture, "achieve_pictures");
    EXPECT_EQ(image->uv.x, 0.25f);
    EXPECT_EQ(image->uv.y, 0.5f);
    EXPECT_EQ(image->uv.w, 0.125f);
    EXPECT_EQ(image->uv.h, 0.25f);
    EXPECT_EQ(title->text, "Goblin Trouble");
    EXPECT_TRUE(app->gui->IsWindowVisible("level_achieve"));
}

TEST_F(PopupTest, AnAchievementWithoutPictureIsLoggedAndNotShown)
{
    LogOnFromInfoDat();
    kiln_test::LogCapture log;
    game->UnlockAchievement("achieve_tank");
    EXPECT_TRUE(log.Contains("icon not found", "cBaseWidget::PopupAchieve"));
    EXPECT_FALSE(app->gui->IsWindowVisible("level_achieve"));
    // The unlock is kept in the player's progress even though its popup could not be shown.
    EXPECT_EQ(game->GetPlayer()->achieveProgress[14], 1.0f);
}

// A popup window without one of its controls names the control and shows nothing.
TEST_F(PopupTest, AMissingControlIsNamedAndNothingIsShown)
{
    LogOnFromInfoDat();
    // The popup looks this control up as "name", so under the new name it counts as missing.
    title->Rename("title");
    kiln_test::LogCapture log;
    game->UnlockAchievement("achieve_goblin");
    EXPECT_TRUE(log.Contains("control 'name' not found in window 'level_achieve'", "FindControl"));
    EXPECT_TRUE(log.Contains("can't find some of window's elements", "cBaseWidget::PopupAchieve"));
    EXPECT_FALSE(app->gui->IsWindowVisible("level_achieve"));
    // The untouched image shows that both controls are looked up before either is filled.
    EXPECT_EQ(image->texture, "");
}

} // namespace
