/*
 * Feeds event codes straight into the edit controls and checks the text they leave, the events the
 * window receives and the sounds played. Most tests use a small subclass that holds its own string
 * and takes at most four characters, so neither a font nor a label is involved. Edit reports are
 * read after a tick, while the pointer-in event is taken without one. The remaining tests cover
 * the boxed control, whose typing depends on a font and whose label follows its frame.
 */
#include "engine/gui/edit_ctrl.h"

#include "controls_fixture.h"
#include "engine/gui/edit_sys_ctrl.h"

using namespace kiln;
using controls_test::Event;

namespace
{

// The typing logic over a text of its own, as the edit box keeps it in its label.
class TextEdit : public cEditCtrl
{
  public:
    TextEdit(cWindow* window, unsigned length) : cEditCtrl("edit", window) { maxLength = length; }
    std::string GetText() const override { return text; }
    void SetText(const std::string& t, int) override { text = t; }
    std::string text;
};

class EditTyping : public controls_test::ControlsFixture
{
  protected:
    // The limit of 4 makes "abcd" a full edit and leaves "ééé" room for one more character.
    EditTyping() : edit(new TextEdit(window, 4)) {}
    void Key(int key) { edit->OnEvent(CE_KEY_DOWN, key, 0); }
    void Char(int c) { edit->OnEvent(CE_CHAR, c, 0); }
    // Ticks before taking, so that a report still waiting to be delivered is not missed.
    std::vector<Event> Reports()
    {
        Tick();
        return Take({WE_EDIT_CHANGED, WE_EDIT_ENTER, WE_EDIT_FOCUS_LOST});
    }
    TextEdit* edit;
};

struct TypingCase {
    const char* name;
    friend void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }
    std::string before;
    std::vector<std::pair<int, int>> input; // {CE_KEY_DOWN or CE_CHAR, code}
    std::string after;
    size_t changes;
    size_t typingSounds;
};

class EditTypingCases : public EditTyping, public ::testing::WithParamInterface<TypingCase>
{
};

TEST_P(EditTypingCases, TypesUpToTheMaximumLengthAndReportsEachChange)
{
    const TypingCase& c = GetParam();
    edit->text = c.before;
    // The edit returns 0 even for a character it refuses, so the return value does not tell
    // whether the text changed.
    for (auto [code, value] : c.input)
        EXPECT_EQ(edit->OnEvent(code, value, 0), 0);
    EXPECT_EQ(edit->text, c.after);
    const std::vector<Event> reports = Reports();
    // Comparing with c.changes identical events checks the number of reports and their zero
    // parameters together.
    EXPECT_EQ(reports, std::vector<Event>(c.changes, Event{WE_EDIT_CHANGED, 0, 0}));
    EXPECT_EQ(Sounds("typing"), c.typingSounds);
}

// In LengthCountsCodePointsNotBytes the text starts with 3 code points in 6 bytes: 'x' makes the
// fourth and is reported, 'y' is refused. Both play the typing sound, hence 1 change and 2 sounds.
// Backspace removes a whole code point, so the three bytes of 0x4E2D go at once, and it plays no
// sound.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditTypingCases,
    ::testing::Values(
        TypingCase{"AppendsCharacters", "", {{CE_CHAR, 'a'}, {CE_CHAR, 'b'}}, "ab", 2, 2},
        TypingCase{"AppendsUtf8", "a", {{CE_CHAR, 0xE9}, {CE_CHAR, 0x4E2D}}, "a\xC3\xA9\xE4\xB8\xAD", 2, 2},
        TypingCase{"FullEditPostsNothingButStillPlaysTyping", "abcd", {{CE_CHAR, 'e'}}, "abcd", 0, 1},
        TypingCase{"LengthCountsCodePointsNotBytes",
                   "\xC3\xA9\xC3\xA9\xC3\xA9",
                   {{CE_CHAR, 'x'}, {CE_CHAR, 'y'}},
                   "\xC3\xA9\xC3\xA9\xC3\xA9x",
                   1,
                   2},
        TypingCase{"AccentCharactersAreNeverTyped",
                   "",
                   {{CE_CHAR, 96}, {CE_CHAR, 126}, {CE_CHAR, 168}, {CE_CHAR, 184}},
                   "",
                   0,
                   4},
        TypingCase{"ALoneSurrogateIsNotTyped", "", {{CE_CHAR, 0xD800}}, "", 0, 1},
        TypingCase{"BackspaceRemovesTheLastCodePoint", "a\xE4\xB8\xAD", {{CE_KEY_DOWN, 8}}, "a", 1, 0},
        TypingCase{"BackspaceOnAnEmptyEditPostsNothing", "", {{CE_KEY_DOWN, 8}}, "", 0, 0},
        TypingCase{"OtherKeysDoNothing", "ab", {{CE_KEY_DOWN, 37}, {CE_KEY_DOWN, 46}}, "ab", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditTyping, EnterAndLosingTheFocusAreReported)
{
    Key(13);
    edit->OnEvent(CE_FOCUS_LOST, 0, 0);
    EXPECT_EQ(Reports(), (std::vector<Event>{{WE_EDIT_ENTER, 0, 0}, {WE_EDIT_FOCUS_LOST, 0, 0}}));
}

TEST_F(EditTyping, TheEditTakesEveryEventAndForwardsPointerInAndOut)
{
    EXPECT_EQ(edit->OnEvent(CE_MOUSE_PRESS, 0, 0), 0);
    EXPECT_EQ(edit->OnEvent(CE_UPDATE, 33, 0), 0);
    EXPECT_EQ(edit->OnEvent(CE_MOUSE_ENTER, 0, 0), 0);
    EXPECT_EQ(Take({WE_CTRL_MOUSE_IN}), (std::vector<Event>{{WE_CTRL_MOUSE_IN, 0, 0}}));
}

TEST(EditCtrl, KeepsNoTextAndNoCaption)
{
    cEditCtrl e("e", nullptr);
    e.SetText("[key]", 0);
    EXPECT_EQ(e.GetText(), "");
    EXPECT_EQ(e.GetCaption(), "");
    EXPECT_STREQ(e.GetClassName(), "cEditCtrl");
}

TEST_F(EditTyping, AnEditBoxWithoutAFontRefusesEveryCharacterSilently)
{
    auto* box = new cEditSysCtrl("box", window);
    EXPECT_EQ(box->GetMaxLength(), 256u);
    // A return of 1 marks the character as not handled, unlike the 0 that TextEdit gives for one
    // it refuses.
    EXPECT_EQ(box->OnEvent(CE_CHAR, 'a', 0), 1);
    EXPECT_EQ(box->GetText(), "");
    EXPECT_EQ(Sounds("typing"), 0u);
    EXPECT_TRUE(Reports().empty());
    // Keys still reach the typing logic.
    box->SetText("ab", 0);
    EXPECT_EQ(box->OnEvent(CE_KEY_DOWN, 8, 0), 0);
    EXPECT_EQ(box->GetText(), "a");
    EXPECT_EQ(box->GetCaption(), "");
}

TEST(EditSysCtrl, TheLabelFillsTheFrame)
{
    cEditSysCtrl e("e", nullptr);
    e.SetFrame(10, 20, 200, 30, 4, 4, 0);
    EXPECT_FLOAT_EQ(e.GetLabel().GetRect().x, 10.0f);
    EXPECT_FLOAT_EQ(e.GetLabel().GetRect().w, 200.0f);
    EXPECT_EQ(e.GetLabel().GetAlign(), ALIGN_LEFT | ALIGN_MIDDLE);
    e.Move(5, 5, 0);
    EXPECT_FLOAT_EQ(e.GetRect().x, 15.0f);
    EXPECT_FLOAT_EQ(e.GetLabel().GetRect().y, 25.0f);
    // After the move the frame starts at (15, 25). The point (20, 30) lies inside it, but (15, 30)
    // lies on the left edge, which does not count as a hit.
    EXPECT_TRUE(e.HitTest(20, 30));
    EXPECT_FALSE(e.HitTest(15, 30));
}

} // namespace
