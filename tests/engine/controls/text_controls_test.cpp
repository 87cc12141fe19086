// The controls that lay text out in a font: the label's text rectangle, the text box's
// wrapped lines, the edit box refusing characters its font can't draw.
#include "engine/gui/edit_sys_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/label_ctrl.h"
#include "engine/gui/text_box_sys_ctrl.h"
#include "engine/gui/window.h"
#include "font_fixture.h"

using namespace kiln;

namespace
{

using TextControls = controls_test::DrawFixture;

// One row of the alignment table. The test font used here is ten units wide per character and
// twenty high, which gives every expected width and height below.
struct LabelCase {
    // Becomes the suffix of the generated test name, so GoogleTest needs it unique and made of
    // letters, digits or underscores.
    const char* name;
    Rect rect;
    int align;
    std::string text;
    float x, y, w;
    // GoogleTest finds this by argument-dependent lookup and prints the case name for a failing
    // parameter instead of a dump of its bytes.
    friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
};

class LabelCases : public controls_test::DrawFixture, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(LabelCases, TheTextRectangleIsAlignedAndLandsOnWholeUnits)
{
    const LabelCase& c = GetParam();
    cLabelCtrl label("label", nullptr);
    label.SetFont("test", 0);
    label.SetRect(c.rect.x, c.rect.y, c.rect.w, c.rect.h, 0);
    label.SetAlign(c.align, 0);
    label.SetText(c.text, 0);
    const Rect t = label.GetTextRect();
    EXPECT_FLOAT_EQ(t.x, c.x);
    EXPECT_FLOAT_EQ(t.y, c.y);
    EXPECT_FLOAT_EQ(t.w, c.w);
    EXPECT_FLOAT_EQ(t.h, 20.0f);
}

// The alignment numbers combine bits, as the cases show: 1, 2 and 4 are left, centre and right; 8,
// 16 and 32 are top, middle and bottom. Y grows upwards, so the top case gives 30 - 20 = 10. The
// centred label gets (101 - 20) / 2 = 40.5, cut to 40. With the rectangle at -101 the sum is
// -60.5, which must become -60, where rounding down would give -61. In the last case only "abc"
// counts, so x is 100 - 30 = 70, and without a vertical bit the text rests on the bottom edge.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelCases,
    ::testing::Values(LabelCase{"LeftBottom", {5, 7, 101, 30}, 33, "ab", 5, 7, 20},
                      LabelCase{"CentreOfAnOddDifferenceIsTruncated", {0, 0, 101, 30}, 18, "ab", 40, 5, 20},
                      LabelCase{"TruncatedTowardZeroBelowZero", {-101, -31, 101, 30}, 18, "ab", -60, -26, 20},
                      LabelCase{"RightTop", {0, 0, 100, 30}, 12, "abc", 70, 10, 30},
                      LabelCase{"ColourCodesTakeNoRoom", {0, 0, 100, 30}, 4, "^FF0000FFab^^c", 70, 0, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextControls, ALabelIsHitOnItsTextOnly)
{
    cLabelCtrl label("label", nullptr);
    label.SetFont("test", 0);
    label.SetRect(0, 0, 200, 30, 0);
    label.SetText("abc", 0);
    // The text covers x 0 to 30 of a rectangle 200 wide, so x 15 hits, while x 50 misses although
    // it lies inside the control's rectangle.
    EXPECT_TRUE(label.HitTest(15, 10));
    EXPECT_FALSE(label.HitTest(50, 10));
    label.Render();
    EXPECT_EQ(Drawn().size(), 18u); // three glyph quads
}

class TextBox : public controls_test::DrawFixture
{
  protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        box = std::make_unique<cTextBoxSysCtrl>("box", nullptr);
        box->SetFont("test", 0);
    }
    std::unique_ptr<cTextBoxSysCtrl> box;
};

struct TextBoxCase {
    const char* name;
    float width;
    int align;
    // Listed in reading order, first line first. Because y grows upwards, the y values fall from
    // one entry to the next.
    std::vector<Rect> lines; // where each line lies
    friend void PrintTo(const TextBoxCase& c, std::ostream* os) { *os << c.name; }
};

class TextBoxCases : public TextBox, public ::testing::WithParamInterface<TextBoxCase>
{
};

// Three words of ten characters (100 units each) in the rectangle (10, 50, width, 100).
TEST_P(TextBoxCases, WrapsIntoLinesPlacedByTheAlignment)
{
    const TextBoxCase& c = GetParam();
    box->SetRect(10, 50, c.width, 100, 0);
    box->SetAlign(c.align, 0);
    box->SetText("aaaaaaaaaa bbbbbbbbbb cccccccccc", 0);
    // Must be an ASSERT: the loop below indexes both lists by the same i, so a wrong line count
    // has to end the test first.
    ASSERT_EQ(box->GetLines().size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const Rect r = box->GetLineRect(static_cast<int>(i));
        EXPECT_FLOAT_EQ(r.x, c.lines[i].x) << i;
        EXPECT_FLOAT_EQ(r.y, c.lines[i].y) << i;
        EXPECT_FLOAT_EQ(r.w, c.lines[i].w) << i;
        EXPECT_FLOAT_EQ(r.h, 20.0f) << i;
    }
}

// Two words and their space take 210 units, so width 200 puts one word on each line and width 250
// puts two on the first. Three lines are 60 high: at the top of the box the first starts at 50 +
// 100 - 20 = 130, and in the middle the last starts at 50 + (100 - 60) / 2 = 70. Right alignment
// measures each line from the right edge at 260, giving x 50 for the 210-unit line and 160 for the
// 100-unit one. The unwrapped text is 32 characters, 320 units.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TextBoxCases,
    ::testing::Values(
        TextBoxCase{
            "LastLineAtTheBottom", 200, 33, {{10, 90, 100, 20}, {10, 70, 100, 20}, {10, 50, 100, 20}}},
        TextBoxCase{"BlockAtTheTop", 200, 9, {{10, 130, 100, 20}, {10, 110, 100, 20}, {10, 90, 100, 20}}},
        TextBoxCase{"BlockInTheMiddleLinesCentred",
                    200,
                    18,
                    {{60, 110, 100, 20}, {60, 90, 100, 20}, {60, 70, 100, 20}}},
        TextBoxCase{"TwoWordsFitLinesAtTheRight", 250, 36, {{50, 70, 210, 20}, {160, 50, 100, 20}}},
        TextBoxCase{"ANegativeWidthNeverWraps", -1, 33, {{10, 50, 320, 20}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextBox, TheTextRectangleSpansTheLinesAndMovingKeepsTheLayout)
{
    box->SetRect(10, 50, 250, 100, 0);
    box->SetAlign(ALIGN_RIGHT, 0);
    box->SetText("aaaaaaaaaa bbbbbbbbbb cccccccccc", 0);
    // The rectangle is the union of both lines: the wider one sets x and width, 260 - 210 = 50 and
    // 210, and two lines of 20 make the height of 40.
    Rect t = box->GetTextRect();
    EXPECT_FLOAT_EQ(t.x, 50.0f);
    EXPECT_FLOAT_EQ(t.w, 210.0f);
    EXPECT_FLOAT_EQ(t.y, 50.0f);
    EXPECT_FLOAT_EQ(t.h, 40.0f);
    box->Move(5, 5, 0);
    // Move shifts by an offset rather than to a position: the second line goes from x 160 to 165,
    // and the box from 10 to 15.
    EXPECT_FLOAT_EQ(box->GetLineRect(1).x, 165.0f);
    EXPECT_FLOAT_EQ(box->GetTextRect().y, 55.0f);
    EXPECT_FLOAT_EQ(box->GetRect().x, 15.0f);
}

TEST_F(TextBox, AStruckLineGetsABarThroughItsMiddle)
{
    box->SetRect(10, 50, 200, 100, 0);
    box->SetText("ab\ncd", 0);
    // The line index starts at 0, so this strikes "cd", the lower line, which occupies y 50 to 70.
    box->SetLineStrike(1, 1);
    box->SetColor(1, 0, 0, 0);
    box->Render();
    const std::vector<BatchVertex> v = Drawn();
    ASSERT_EQ(v.size(), 4u * 6u + 6u); // four glyphs and the bar after the second line
    // Each quad is six vertices, so the bar starts at index 24. Its first and last vertices are
    // opposite corners, which is why these two are enough to check its extent: 20 wide, as the
    // text is, and 2 high.
    const BatchVertex& bar = v[4 * 6];
    EXPECT_FLOAT_EQ(bar.x, 10.0f);
    EXPECT_FLOAT_EQ(bar.y, 59.0f); // floor(50 + 20 * 0.5 - 1)
    EXPECT_FLOAT_EQ(v[4 * 6 + 5].x, 30.0f);
    EXPECT_FLOAT_EQ(v[4 * 6 + 5].y, 61.0f);
    EXPECT_EQ(bar.color, 0xFFFF0000u);
}

TEST_F(TextBox, ASecondTextKeepsTheStrikesOfTheLinesThatRemain)
{
    box->SetRect(10, 50, 200, 100, 0);
    box->SetText("a\nb\nc", 0);
    box->SetLineStrike(0, 1);
    box->SetLineStrike(2, 1);
    box->SetText("x\ny", 0);
    box->Render();
    EXPECT_EQ(Drawn().size(), 2u * 6u + 6u);
}

class EditBox : public controls_test::DrawFixture
{
  protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        // The base SetUp has to run first, since the window is made through the game's GUI. The
        // edit box takes this window as its parent and then needs the focus for the typed
        // characters to reach it.
        window = game->gui->CreateWindow("w", nullptr);
        edit = new cEditSysCtrl("edit", window);
        edit->SetFont("test", 0);
        edit->SetRect(100, 100, 200, 30, 0);
        window->SetFocusControl(edit);
    }
    cWindow* window = nullptr;
    cEditSysCtrl* edit = nullptr;
};

TEST_F(EditBox, ACharacterWithoutAGlyphIsRefusedUnheardAndGoesOnToTheWidget)
{
    // The test font has no glyph for Z but has one for Y. A refusal must leave no trace: the text
    // stays empty, no typing script call is logged and no event is queued.
    EXPECT_EQ(window->SendEvent(WE_CHAR, 'Z', 0), 0); // not handled: the widget gets it
    EXPECT_EQ(edit->GetText(), "");
    EXPECT_EQ(log.Count("'typing'"), 0u);
    EXPECT_EQ(game->gui->GetQueuedEventCount(), 0u);
    EXPECT_EQ(window->SendEvent(WE_CHAR, 'Y', 0), 1);
    EXPECT_EQ(window->SendEvent(WE_CHAR, 0x10000 + 'Y', 0), 1); // the low 16 bits have the glyph
    // Only the glyph check narrows the code to 16 bits. The text keeps the full 0x10059, stored as
    // four UTF-8 bytes.
    EXPECT_EQ(edit->GetText(), "Y\xF0\x90\x81\x99");
    EXPECT_EQ(log.Count("'typing'"), 2u);
    EXPECT_EQ(game->gui->GetQueuedEventCount(), 2u);
}

TEST_F(EditBox, TheCaretFollowsTheTextWhileTheBoxHasTheFocusAndTheCaretIsOn)
{
    edit->SetText("abc", 0);
    game->gui->caretVisible = false;
    edit->Render();
    EXPECT_EQ(Drawn().size(), 54u + 18u); // the frame and three glyphs
    // The batch is emptied between renders so that each count covers a single Render.
    game->batch->Clear();
    game->gui->caretVisible = true;
    edit->Render();
    const std::vector<BatchVertex> v = Drawn();
    ASSERT_EQ(v.size(), 54u + 18u + 6u);
    // Index 72 is the first caret vertex, after 54 for the frame and 18 for the glyphs. Its x is
    // 100 + 3 * 10, and its y is 100 + (30 - 20) / 2.
    EXPECT_FLOAT_EQ(v[72].x, 130.0f); // after the text, which starts at the frame's left
    EXPECT_FLOAT_EQ(v[72].y, 105.0f); // the middle of the box
    game->batch->Clear();
    // The caret flag stays on here, so the missing quad is due to the lost focus alone.
    window->SetFocusControl(nullptr);
    edit->Render();
    EXPECT_EQ(Drawn().size(), 54u + 18u);
}

} // namespace
