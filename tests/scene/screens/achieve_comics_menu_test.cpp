// The achievements wall's badges, the comics' pictures, captions and following screens,
// and the menu's palette pages.
#include "engine/font/tiny_font.h"
#include "engine/fs/byte_stream.h"
#include "engine/gui/locale_texts.h"
#include "engine/render/render.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"
#include "scene/screens/achieve.h"
#include "scene/screens/achieve_widget.h"
#include "scene/screens/comics_frame.h"
#include "scene/screens/comics_widget.h"
#include "scene/screens/menu_widget.h"
#include "screens_kit.h"

namespace
{

using screens_test::ScreensTest;

using RecordingWall = screens_test::LabelRecorder<cAchieveWidget>;

// The wall member is constructed before SetUp makes the garden and is destroyed after TearDown has
// reset it, so anything that needs the garden belongs in a test body.
class AchieveScene : public ScreensTest
{
  protected:
    // The cast relies on type 14 creating a cAchieve and on nothing else using that number. The
    // order is the one the scene finds them in, which the tests below match against the
    // achievement order.
    std::vector<cAchieve*> Badges()
    {
        ObjectList found;
        wall.FindObjectsByType(found, 14, -1);
        std::vector<cAchieve*> out;
        for (cObject* o : found)
            out.push_back(static_cast<cAchieve*>(o));
        return out;
    }
    RecordingWall wall;
};

TEST_F(AchieveScene, AnEmptyLevelGetsTheWallAndOneBadgePerAchievement)
{
    kiln::ByteStream empty;
    // An empty stream holds no scene, and that is what makes the wall build its own tiles and
    // badges here.
    wall.LoadLevel(empty, 100);
    const std::vector<cAchieve*> badges = Badges();
    ASSERT_EQ(badges.size(), 30u);
    for (size_t i = 0; i < badges.size(); ++i) {
        EXPECT_EQ(badges[i]->GetType(), garden->achievements[i].name);
        // Badges fill rows of three, left to right and then downwards; i / 3 is an integer
        // division and gives the row. Badge 4 is in column 1 of row 1, at x 260 + 250 = 510 and y
        // 2672 - 270 = 2402. The last one, badge 29, is in column 2 of row 9, at x 760 and y 242.
        EXPECT_FLOAT_EQ(badges[i]->GetPosition().x, 260.0f + 250.0f * static_cast<float>(i % 3));
        EXPECT_FLOAT_EQ(badges[i]->GetPosition().y, 2922.0f - 250.0f - 270.0f * static_cast<float>(i / 3));
        EXPECT_EQ(badges[i]->layer, 6);
    }
    // Tiles of 512 stacked from the bottom until the wall's top is covered.
    EXPECT_EQ(wall.Layer(0).size(), 6u);
    // Loaded again, the scene holds badges and builds nothing more.
    kiln::ByteStream saved;
    // Were the badges built again on top of the loaded ones, the count would be 60.
    wall.SaveLevel(saved, 100);
    wall.LoadLevel(saved, 100);
    EXPECT_EQ(Badges().size(), 30u);
}

// The wall's picture may be on the device already (a second visit): its device texture is
// clamped as well, so the wall's tiles show no seam from the opposite edge.
TEST_F(AchieveScene, TheWallPictureIsClampedOnTheDeviceToo)
{
    auto picture = std::make_shared<kiln::cTexture>("achieve1");
    picture->deviceTexture = new kiln::DeviceTexture();
    // The picture has to be registered before SetLevelName, since the test looks at the entry the
    // wall finds under this name rather than at one it loads itself.
    kiln::Textures()["achieve1"] = picture;
    wall.SetLevelName("achieve");
    EXPECT_EQ(picture->addressMode, 3);
    EXPECT_EQ(picture->deviceTexture->address, 3);
    // The texture map is shared by the whole program, so the entry is removed to keep later tests
    // from finding it.
    kiln::Textures().erase("achieve1");
}

TEST_F(AchieveScene, WonBadgesAreUnlockedAndAnUnknownOneHasNoIndex)
{
    Player().achieveProgress[0] = 1.0f;
    Player().achieveProgress[1] = 0.5f;
    // All 30 flags start set, so a flag cleared by the wrong badge shows up in the comparisons
    // below.
    Player().achieveNew.assign(30, 1);
    // These pointers reach into the garden's achievement names, so the list must not change while
    // the array is in use.
    const char* types[] = {garden->achievements[0].name.c_str(), garden->achievements[1].name.c_str(),
                           "achieve_no_such_thing"};
    std::vector<cAchieve*> badges;
    for (const char* type : types) {
        // The badges are made by hand instead of through LoadLevel, so the third one can carry a
        // type that no achievement has. The types are in place before AfterLoad, after which index
        // and lock state are checked.
        auto* badge = static_cast<cAchieve*>(wall.CreateObject(14, 0));
        badge->SetType(type);
        badges.push_back(badge);
    }
    wall.AfterLoad();
    EXPECT_TRUE(badges[0]->unlocked);
    EXPECT_EQ(badges[0]->achievementIndex, 0);
    EXPECT_FALSE(badges[1]->unlocked) << "half way is not won";
    EXPECT_EQ(badges[1]->achievementIndex, 1);
    EXPECT_FALSE(badges[2]->unlocked);
    EXPECT_EQ(badges[2]->achievementIndex, -1);

    // Hovering the unknown badge shows nothing and clears no one's flag.
    badges[2]->OnMessage(OBJMSG_CURSOR_ENTER, 0);
    EXPECT_TRUE(wall.texts.empty());
    EXPECT_EQ(badges[2]->highlightSpeed, 0.0f);
    // Comparing the whole list, not one entry, also catches a write made through the index -1.
    EXPECT_EQ(Player().achieveNew, std::vector<int32_t>(30, 1));
    // Nothing is expected of these two calls beyond running through with an index of -1.
    badges[2]->Tick();
    badges[2]->Draw();

    // A locked badge shows its description without lighting up; a won one lights up.
    kiln::LocaleTexts.Set(garden->achievements[1].descriptionKey, "second description");
    badges[1]->OnMessage(OBJMSG_CURSOR_ENTER, 0);
    EXPECT_EQ(badges[1]->highlightSpeed, 0.0f);
    ASSERT_EQ(wall.texts.size(), 1u);
    EXPECT_EQ(wall.texts[0], "second description");
    // The hint is anchored 75 units below the badge's own position, as y grows upwards on the
    // wall.
    EXPECT_FLOAT_EQ(wall.points[0].y, badges[1]->GetPosition().y - 75.0f);
    // Hovering counts as having seen the badge even while it is locked, so the flag goes from 1 to
    // 0 without a highlight.
    EXPECT_EQ(Player().achieveNew[1], 0);
    badges[0]->OnMessage(OBJMSG_CURSOR_ENTER, 0);
    EXPECT_EQ(badges[0]->highlightSpeed, 5.0f);
    EXPECT_EQ(Player().achieveNew[0], 0);
    badges[0]->OnMessage(OBJMSG_CURSOR_LEAVE, 0);
    EXPECT_EQ(badges[0]->hintLabel, nullptr);
    // The speed changes sign when the cursor leaves: 5 while hovered, -2 afterwards.
    EXPECT_EQ(badges[0]->highlightSpeed, -2.0f);
}

// Each rejected point shares one coordinate with the accepted one, so x 250 and y 150 must each be
// enough alone to put the cursor outside the box.
TEST(AchieveCursor, TheLowerLeftBoxDoesNotScroll)
{
    EXPECT_TRUE(InNoScrollBox({100, 100}));
    EXPECT_FALSE(InNoScrollBox({250, 100}));
    EXPECT_FALSE(InNoScrollBox({100, 150}));
}

class ComicsScene : public ScreensTest
{
  protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // Twelve sheets cover the four screens together: 4 + 2 + 2 + 4 pictures, numbered 0 to 11.
        for (int i = 0; i < 12; ++i)
            Sheet("comics_frm" + std::to_string(i), 640, 400, 320, 200);
        // The scene keeps these objects and the fixture only points at them, so they must not be
        // used after comics.Clear().
        frame = static_cast<cComicsFrame*>(comics.CreateObject(15, 0));
        text = static_cast<cComicsText*>(comics.CreateObject(16, 0));
    }
    void Press() { comics.InputPlay(kiln::WI_MOUSE_DOWN, 0); }

    cComicsWidget comics;
    cComicsFrame* frame = nullptr;
    cComicsText* text = nullptr;
};

// Each screen's pictures, one press each, and after the last the screen that follows.
TEST_F(ComicsScene, EachScreenShowsItsPicturesThenTheScreenAfterIt)
{
    const struct {
        const char* screen;
        std::vector<std::string> pictures;
        const char* next;
    } cases[] = {
        {"comics0", {"comics_frm0", "comics_frm1", "comics_frm2", "comics_frm3"}, "level"},
        {"comics1", {"comics_frm4", "comics_frm5"}, "map"},
        {"comics2", {"comics_frm6", "comics_frm7"}, "map"},
        {"comics3", {"comics_frm8", "comics_frm9", "comics_frm10", "comics_frm11"}, "map"},
    };
    ASSERT_EQ(cGarden::ComicsScreens().size(), 4u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // The seventh character is the screen's digit, so "comics2" gives entry 2. This works only
        // while the names end in a single digit.
        const ComicsScreenInfo& info = cGarden::ComicsScreens()[static_cast<size_t>(c.screen[6] - '0')];
        EXPECT_EQ(info.next, c.next);
        // The picture list is passed as the caption list too, so each caption's key equals its
        // picture's name and both can be checked against the same table.
        comics.SetupComics(info.frames, "TimesNewRomanItalic22", info.frames, info.next);
        comics.AfterLoad();
        // The garden lives through all four cases, so the switch recorded by the previous screen
        // is dropped before this one is counted.
        garden->switches.clear();
        for (size_t i = 0; i < c.pictures.size(); ++i) {
            // Sprites are named by their place in the list, not by their picture: on "comics1" the
            // sprite "0" carries the texture comics_frm4.
            EXPECT_EQ(frame->GetSpriteName(), std::to_string(i));
            EXPECT_EQ(frame->sprites[frame->GetSpriteName()].texture->name, c.pictures[i]);
            EXPECT_EQ(text->texts[static_cast<size_t>(text->index)], c.pictures[i]) << "caption key";
            // Checked before each press, this shows that turning a page never leaves early. With
            // four pictures, three presses turn pages and the fourth switches the screen.
            EXPECT_TRUE(garden->switches.empty());
            Press();
        }
        ASSERT_EQ(garden->switches.size(), 1u);
        EXPECT_EQ(garden->switches[0].first, c.next);
        // The screen being left is reported as plain "comics", whichever of the four was shown.
        EXPECT_EQ(garden->switches[0].second, "comics");
    }
}

TEST_F(ComicsScene, EscapeLeavesAtOnceAndAShortCaptionListKeepsItsLast)
{
    // The picture list has an empty piece and yields three sprites, "0" to "2", while the caption
    // list yields only two entries.
    comics.SetupComics("comics_frm4;;comics_frm5;comics_frm6", "", "a;b", "map");
    comics.AfterLoad();
    comics.InputPlay(kiln::WI_KEY_DOWN, 27);
    ASSERT_EQ(garden->switches.size(), 1u);
    EXPECT_EQ(garden->switches[0].first, "map");
    // Escape turned no page, so these two keys go from picture 0 to picture 2. The caption goes
    // from 0 to 1 and stops there, since there is no third one.
    comics.InputPlay(kiln::WI_KEY_DOWN, 13);
    comics.InputPlay(kiln::WI_KEY_DOWN, 32);
    EXPECT_EQ(frame->GetSpriteName(), "2") << "the empty piece is skipped";
    EXPECT_EQ(text->index, 1) << "the last caption stays";
    comics.InputPlay(kiln::WI_KEY_DOWN, 65);
    EXPECT_EQ(frame->GetSpriteName(), "2") << "other keys turn no page";
}

TEST_F(ComicsScene, TheCaptionColourComesFromThreeComponents)
{
    const struct {
        const char* type;
        // The pieces are red, green and blue under a full alpha, and each keeps only its low 8
        // bits: 256 becomes 0 and 511 becomes 255.
        uint32_t color;
    } cases[] = {{"255;0;0", 0xffff0000u}, {"1;2;3", 0xff010203u}, {"256;0;511", 0xff0000ffu}};
    for (const auto& c : cases) {
        text->SetType(c.type);
        EXPECT_EQ(text->GetColor(), c.color) << c.type;
    }
    // The expected colour is the one left by the last table row, so this step depends on running
    // after the loop. The type string is still stored although the colour is not taken from it.
    text->SetType("9;9");
    EXPECT_EQ(text->GetColor(), 0xff0000ffu) << "two pieces leave the colour";
    EXPECT_EQ(text->GetType(), "9;9");
}

TEST_F(ComicsScene, WithoutAFrameOnlyEscapeLeaves)
{
    comics.Clear();
    comics.SetupComics("comics_frm4", "", "", "map");
    comics.AfterLoad();
    // The list has a single picture, so with a frame present this one press would already leave
    // the screen.
    Press();
    EXPECT_TRUE(garden->switches.empty());
    comics.InputPlay(kiln::WI_KEY_DOWN, 27);
    EXPECT_EQ(garden->switches.size(), 1u);
}

TEST(MenuPalette, PageCommandsSwitchBetweenThePages)
{
    screens_test::ToolbarRecorder<cMenuWidget> menu;
    // A first argument of 0 marks a page command, and the string names the page. Each page
    // replaces the recorded items, so the counts are those of one page and do not add up.
    menu.OnEditorCommand(0, "second", 0);
    ASSERT_EQ(menu.items.size(), 10u);
    EXPECT_EQ(menu.items[8].icon, "menu_eye0");
    EXPECT_EQ(menu.items[8].typeString, "people");
    menu.OnEditorCommand(0, "people", 0);
    ASSERT_EQ(menu.items.size(), 5u);
    EXPECT_EQ(menu.items[0].icon, "editor_back");
    menu.OnEditorCommand(0, "tree", 0);
    EXPECT_EQ(menu.items.size(), 13u);
    EXPECT_EQ(menu.items.back().typeString, "tree=menu_flower0;-0.1;0.1;0.2");
    menu.OnEditorCommand(0, menu.items[0].typeString, 0);
    EXPECT_EQ(menu.items.size(), 10u);
    // A palette entry of an object type goes to the editor, which places that type.
    menu.OnEditorCommand(2, "simple=menu_back0", 0);
    EXPECT_EQ(menu.placeType, 2);
    EXPECT_EQ(menu.placeTypeString, "simple=menu_back0");
}

} // namespace

namespace
{

// A caption wider than 900 breaks into lines, each centred on the frame, the block centred
// on the caption's height.
TEST(ComicsCaption, ALongCaptionBreaksIntoCentredLines)
{
    kiln::cFont font;
    kiln_test::FillTinyFont(font);
    // The caption is 25 words of ten letters joined by 24 spaces, 274 characters in all, with no
    // space at either end.
    std::string caption;
    for (int i = 0; i < 25; ++i)
        caption += std::string(i ? " " : "") + "abcdefghij";
    const std::vector<CaptionLine> lines = LayoutCaption(caption, &font, {512, 135}, 500);
    ASSERT_EQ(lines.size(), 3u);
    const float n = 3.0f, h = 10.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const kiln::Rect size = kiln::MeasureText(lines[i].text, &font, false);
        EXPECT_LE(size.w, 900.0f);
        // The centre is the last argument, 500, and not the point's x of 512; the two differ so
        // that a mix-up fails.
        EXPECT_NEAR(lines[i].pen.x + size.w / 2.0f, 500.0f, 0.01f) << i;
        // The pen sits at the bottom of its line and lines go downwards. Three lines of height 10
        // around 135 fill 120 to 150, so the pens are at 140, 130 and 120.
        EXPECT_FLOAT_EQ(lines[i].pen.y, 135.0f + n * h / 2.0f - h - static_cast<float>(i) * h) << i;
    }
    EXPECT_EQ(LayoutCaption("short", &font, {0, 0}, 0).size(), 1u);
}

} // namespace

namespace
{

using screens_test::ScreensTest;

// Leaving a screen writes its scene back into the game object's buffer, so coming back
// shows it as it was left, with no file written.
TEST_F(ScreensTest, TheMenuKeepsItsSceneInItsBufferAcrossVisits)
{
    // The buffer has to exist before OnFocus, which reads the scene from it.
    garden->menuLevel = std::make_unique<kiln::ByteStream>();
    cMenuWidget menu;
    menu.OnFocus();
    EXPECT_EQ(menu.ObjectCount(), 0u) << "an empty buffer is an empty scene";
    cObject* placed = menu.CreateObject(1, 0);
    placed->SetName("placed in the editor");
    // Leaving empties the scene after saving it, so the placed pointer must not be used from here
    // on; the object is looked up again by name.
    menu.OnUnfocus();
    EXPECT_EQ(menu.ObjectCount(), 0u);
    menu.OnFocus();
    ObjectList found;
    EXPECT_EQ(menu.FindObjectsByName(found, "placed in the editor", -1), 1);
    menu.OnUnfocus();
}

TEST_F(ScreensTest, StarsCircleAWonUnseenBadgeUntilItIsHovered)
{
    garden->achieveLevel = std::make_unique<kiln::ByteStream>();
    // The progress and the flag are set before OnFocus, because the badges and their star trails
    // are set up from the player's record during that call.
    Player().achieveProgress[3] = 1.0f;
    Player().achieveNew[3] = 1;
    RecordingWall wall;
    wall.OnFocus();
    ObjectList badges;
    ASSERT_EQ(wall.FindObjectsByType(badges, 14, -1), 30);
    // Badges are found in achievement order, so entry 3 belongs to the record changed above and
    // entry 4 to one that was not won.
    auto* won = static_cast<cAchieve*>(badges[3]);
    ASSERT_NE(won->trails[0].emitter, nullptr);
    EXPECT_TRUE(won->trails[0].IsEnabled() && won->trails[1].IsEnabled());
    EXPECT_FALSE(static_cast<cAchieve*>(badges[4])->trails[0].IsEnabled());
    won->Tick();
    won->OnMessage(OBJMSG_CURSOR_ENTER, 0);
    EXPECT_FALSE(won->trails[0].IsEnabled() || won->trails[1].IsEnabled());
    EXPECT_EQ(Player().achieveNew[3], 0);
    won->OnMessage(OBJMSG_CURSOR_LEAVE, 0);
    wall.OnUnfocus();
    wall.OnFocus();
    // The old pointers belong to the scene emptied by OnUnfocus, so the list is cleared and filled
    // again from the reloaded badges.
    badges.clear();
    ASSERT_EQ(wall.FindObjectsByType(badges, 14, -1), 30) << "the badges built once stay in the buffer";
    won = static_cast<cAchieve*>(badges[3]);
    // The badge is still won, so only the cleared flag can account for the missing stars.
    EXPECT_TRUE(won->unlocked);
    EXPECT_FALSE(won->trails[0].IsEnabled()) << "seen: no stars again";
    wall.OnUnfocus();
}

} // namespace
