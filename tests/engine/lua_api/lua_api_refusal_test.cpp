// Every engine function called with arguments it can't use: a missing or mistyped boolean
// or number it needs, or a handle that is not a live object of the kind it expects (another
// kind's handle, a freed object's handle, a number, a table). The call is logged and
// changes nothing, and the script goes on.
#include <sstream>

#include "engine/app/winmain.h"
#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/slider_sys_ctrl.h"
#include "lua_fixture.h"

using namespace kiln;

namespace
{

// One refused call. It is run as the right side of an assignment, so it must be a single Lua
// expression, and the handles it names must be globals that the fixture sets.
struct RefusalCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    const char* call;
    const char* logged; // the warning's text
    // Found by GoogleTest through the argument's type. Without it a failure would print the bytes
    // of the struct instead of the Lua call.
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.call; }
};

// Sets up one live object of several kinds and two handles of freed ones, then lets a test compare
// the whole state before and after a call.
class Refusals : public lua_api_test::LuaApiFixture, public ::testing::WithParamInterface<RefusalCase>
{
  protected:
    void SetUp() override
    {
        // Must come first: it provides the window, the game and the script state that the lines
        // below use.
        LuaApiFixture::SetUp();
        // Handles become Lua globals under these short names. The constructor attaches a control
        // to its window, and State later finds the button and the slider by the names given here,
        // so the two places must agree.
        SetHandle("C", new cCtrl("plain", window));
        SetHandle("B", new cButtonSysCtrl("button", window));
        SetHandle("S", new cSliderSysCtrl("slider", window));
        SetHandle("F", RegisterFont("font"));
        // A window replaced under its name, never shown, is gone, and its controls with it.
        cWindow* old = game->gui->CreateWindow("old", nullptr);
        SetHandle("FREEDCTRL", new cCtrl("gone", old));
        SetHandle("FREED", old);
        // Registering a second window under the same name releases the first one. From here on
        // FREED and FREEDCTRL hold addresses of dead objects, which the engine must recognise
        // without reading through them.
        game->gui->CreateWindow("old", nullptr);
        // Drops whatever the set-up logged, so that the warning a test looks for can only come
        // from its own call.
        log.Clear();
    }

    // Everything a refused call could have changed.
    std::string State()
    {
        // The state is written into one string, so a test compares it with a single check and a
        // failure shows both versions. The counts of windows and controls catch a create call that
        // went through in spite of its bad argument, and the flags, rectangles and captions catch
        // a setter that did.
        std::ostringstream out;
        out << window->active << window->modal << window->GetControlCount() << game->gui->GetWindows().size();
        for (const auto& c : window->controls) {
            const Rect r = c->GetRect();
            out << "|" << c->GetFlags() << " " << r.x << " " << r.y << " " << r.w << " " << r.h << " "
                << c->GetCaption();
        }
        // Both casts are used without a null check, which relies on SetUp having made a button and
        // a slider under exactly these names. The label's colour answers for setCtrlColor, the
        // range and direction for the slider calls.
        auto* b = dynamic_cast<cButtonSysCtrl*>(Control("button"));
        auto* s = dynamic_cast<cSliderSysCtrl*>(Control("slider"));
        out << "|" << b->GetLabel().GetColor() << s->GetMin() << s->GetMax() << s->IsVertical();
        // Covers what the font calls could alter: name, line height, spacing, scale and texture
        // width. The glyph check is for fillFont, whose refused call offers an 'A'.
        const cFont* f = FindFont("font").get();
        out << "|" << f->name << f->lineHeight << f->spacing << f->scaleX << f->textureWidth
            << f->HasGlyph('A');
        // A font registered by mistake shows up here even when "font" itself is untouched.
        out << "|" << Fonts().size();
        return out.str();
    }
};

TEST_P(Refusals, TheCallIsLoggedAndChangesNothing)
{
    const RefusalCase& c = GetParam();
    // Taken after SetUp and before the call, so any difference found at the end was made by the
    // call.
    const std::string before = State();
    // Builds one chunk with two statements, such as "r = showCtrl(C) after = 1"; Lua needs no
    // separator between them. A result of 0 means that it ran without a script error, and after
    // can only be 1 if the refused call returned instead of ending the chunk.
    ASSERT_EQ(Run(std::string("r = ") + c.call + " after = 1"), 0);
    EXPECT_EQ(Number("after"), 1); // the script went on
    // The sender is checked too: the warning has to be logged as coming from the script, not from
    // the part of the engine that the function would have called.
    EXPECT_TRUE(log.Contains(c.logged, "cScript")) << "expected the warning: " << c.logged;
    EXPECT_EQ(State(), before);
}

// Arguments are counted from 1, and the warning names the one that failed: setCtrlColor(B, 1, 0)
// lacks blue, so it is argument 4, and setFontTransform(F) lacks three numbers but is expected to
// name argument 2. Types are not converted: 1 does not pass as a boolean, nor does a control's
// name pass as its handle. Some functions need a certain kind of control, so a live button is
// still refused as a slider. A new engine function that needs a handle, number or boolean should
// get its cases here.
INSTANTIATE_TEST_SUITE_P(
    Calls, Refusals,
    ::testing::Values(
        RefusalCase{"initFontOnAControl", "initFont(C, 'n', 't', 1, 20)",
                    "initFont: argument 1 must be a font"},
        RefusalCase{"initFontWithoutLineHeight", "initFont(F, 'n', 't', 1)",
                    "initFont: argument 5 must be a number"},
        RefusalCase{"initFontNumberAsTable", "initFont(F, 'n', 't', {}, 20)",
                    "initFont: argument 4 must be a number"},
        RefusalCase{"setFontTextureOnAWindow", "setFontTexture(W, 't', 64)",
                    "setFontTexture: argument 1 must be a font"},
        RefusalCase{"setFontTextureWithoutWidth", "setFontTexture(F, 't')",
                    "setFontTexture: argument 3 must be a number"},
        RefusalCase{"setFontTransformWithText", "setFontTransform(F, 1, 'wide', 1)",
                    "setFontTransform: argument 3 must be a number"},
        RefusalCase{"setFontTransformMissing", "setFontTransform(F)",
                    "setFontTransform: argument 2 must be a number"},
        RefusalCase{"fillFontOnAControl",
                    "fillFont(C, {{ ch = 'A', fWidth = 1, u = 0, v = 0, cu = 1, cv = 1, "
                    "fBearingX = 0, dx = 1 }})",
                    "fillFont: argument 1 must be a font"},
        RefusalCase{"fillFontWithoutFont", "fillFont(nil, {})", "fillFont: argument 1 must be a font"},
        RefusalCase{"setWndActiveOnAControl", "setWndActive(C, true)",
                    "setWndActive: argument 1 must be a window"},
        RefusalCase{"setWndActiveWithANumber", "setWndActive(W, 1)",
                    "setWndActive: argument 2 must be a boolean"},
        RefusalCase{"setWndModalOnAFreedWindow", "setWndModal(FREED, true)",
                    "setWndModal: argument 1 must be a window"},
        RefusalCase{"setWndModalMissing", "setWndModal(W)", "setWndModal: argument 2 must be a boolean"},
        RefusalCase{"createCtrlInAControl", "createCtrl(C, 'x')", "createCtrl: argument 1 must be a window"},
        RefusalCase{"createCtrlInAFreedWindow", "createCtrl(FREED, 'x')",
                    "createCtrl: argument 1 must be a window"},
        RefusalCase{"setCtrlRectOnAFont", "setCtrlRect(F, { x = 1 })",
                    "setCtrlRect: argument 1 must be a control"},
        RefusalCase{"setCtrlUVRectOnANumber", "setCtrlUVRect(12345, { x = 1 })",
                    "setCtrlUVRect: argument 1 must be a control"},
        RefusalCase{"setCtrlFrameOnAWindow", "setCtrlFrame(W, { x = 1 }, { x = 1 })",
                    "setCtrlFrame: argument 1 must be a control"},
        RefusalCase{"setCtrlUVFrameOnAFreedControl", "setCtrlUVFrame(FREEDCTRL, { x = 1 }, { x = 1 })",
                    "setCtrlUVFrame: argument 1 must be a control"},
        RefusalCase{"showCtrlWithoutFlag", "showCtrl(C)", "showCtrl: argument 2 must be a boolean"},
        RefusalCase{"showCtrlOnATable", "showCtrl({}, false)", "showCtrl: argument 1 must be a control"},
        RefusalCase{"enableCtrlWithText", "enableCtrl(C, 'no')", "enableCtrl: argument 2 must be a boolean"},
        RefusalCase{"ignoreCtrlWithANumber", "ignoreCtrl(C, 1)", "ignoreCtrl: argument 2 must be a boolean"},
        RefusalCase{"setCtrlTextureOnAFreedControl", "setCtrlTexture(FREEDCTRL, 't')",
                    "setCtrlTexture: argument 1 must be a control"},
        RefusalCase{"setCtrlColorMissingBlue", "setCtrlColor(B, 1, 0)",
                    "setCtrlColor: argument 4 must be a number"},
        RefusalCase{"setCtrlColorOnAFont", "setCtrlColor(F, 1, 0, 0)",
                    "setCtrlColor: argument 1 must be a control"},
        RefusalCase{"setCtrlTextOnAWindow", "setCtrlText(W, 'x')",
                    "setCtrlText: argument 1 must be a control"},
        RefusalCase{"setCtrlFontOnAString", "setCtrlFont('plain', 'font')",
                    "setCtrlFont: argument 1 must be a control"},
        RefusalCase{"setCtrlAlignWithoutFlags", "setCtrlAlign(B)",
                    "setCtrlAlign: argument 2 must be a number"},
        RefusalCase{"setCtrlAlignOnAFont", "setCtrlAlign(F, 2)",
                    "setCtrlAlign: argument 1 must be a control"},
        RefusalCase{"createImageCtrlInAFont", "createImageCtrl(F, 'x')",
                    "createImageCtrl: argument 1 must be a window"},
        RefusalCase{"createLabelCtrlWithoutWindow", "createLabelCtrl()",
                    "createLabelCtrl: argument 1 must be a window"},
        RefusalCase{"createFrameCtrlInAControl", "createFrameCtrl(C, 'x')",
                    "createFrameCtrl: argument 1 must be a window"},
        RefusalCase{"drawFrameCtrlInnerRectOnAPlainControl", "drawFrameCtrlInnerRect(C, true)",
                    "drawFrameCtrlInnerRect: argument 1 must be a frame or a button"},
        RefusalCase{"drawFrameCtrlInnerRectWithoutFlag", "drawFrameCtrlInnerRect(B)",
                    "drawFrameCtrlInnerRect: argument 2 must be a boolean"},
        RefusalCase{"createProgressBarSysCtrlInANumber", "createProgressBarSysCtrl(7, 'x')",
                    "createProgressBarSysCtrl: argument 1 must be a window"},
        RefusalCase{"setProgressBarSysCtrlVerticalOnAButton", "setProgressBarSysCtrlVertical(B, true)",
                    "setProgressBarSysCtrlVertical: argument 1 must be a progress bar"},
        RefusalCase{"createTextBoxSysCtrlInAFreedWindow", "createTextBoxSysCtrl(FREED, 'x')",
                    "createTextBoxSysCtrl: argument 1 must be a window"},
        RefusalCase{"createSliderSysCtrlInAControl", "createSliderSysCtrl(S, 'x')",
                    "createSliderSysCtrl: argument 1 must be a window"},
        RefusalCase{"setSliderCtrlMinMaxWithoutMax", "setSliderCtrlMinMax(S, 1)",
                    "setSliderCtrlMinMax: argument 3 must be a number"},
        RefusalCase{"setSliderCtrlMinMaxOnAButton", "setSliderCtrlMinMax(B, 1, 2)",
                    "setSliderCtrlMinMax: argument 1 must be a slider"},
        RefusalCase{"setSliderCtrlVerticalOnAFont", "setSliderCtrlVertical(F, true)",
                    "setSliderCtrlVertical: argument 1 must be a control"},
        RefusalCase{"setSliderCtrlVerticalWithText", "setSliderCtrlVertical(S, 'yes')",
                    "setSliderCtrlVertical: argument 2 must be a boolean"},
        RefusalCase{"createButtonSysCtrlInAFont", "createButtonSysCtrl(F, 'x')",
                    "createButtonSysCtrl: argument 1 must be a window"},
        RefusalCase{"setButtonSingleFrameOnASlider", "setButtonSingleFrame(S, true)",
                    "setButtonSingleFrame: argument 1 must be a frame or a button"},
        RefusalCase{"setButtonSingleFrameMissing", "setButtonSingleFrame(B)",
                    "setButtonSingleFrame: argument 2 must be a boolean"},
        RefusalCase{"createLinkSysCtrlInATable", "createLinkSysCtrl({}, 'x')",
                    "createLinkSysCtrl: argument 1 must be a window"},
        RefusalCase{"createEditSysCtrlInAControl", "createEditSysCtrl(B, 'x')",
                    "createEditSysCtrl: argument 1 must be a window"},
        RefusalCase{"setEditCtrlMaxLengthOnAButton", "setEditCtrlMaxLength(B, 3)",
                    "setEditCtrlMaxLength: argument 1 must be an edit box"},
        RefusalCase{"createCheckBoxSysCtrlInAFreedWindow", "createCheckBoxSysCtrl(FREED, 'x')",
                    "createCheckBoxSysCtrl: argument 1 must be a window"},
        RefusalCase{"createListSysCtrlInAFont", "createListSysCtrl(F, 'x')",
                    "createListSysCtrl: argument 1 must be a window"},
        RefusalCase{"setListSysCtrlMultiselectOnAButton", "setListSysCtrlMultiselect(B, true)",
                    "setListSysCtrlMultiselect: argument 1 must be a list"},
        RefusalCase{"createToolbarSysCtrlWithoutWindow", "createToolbarSysCtrl(nil, 'x')",
                    "createToolbarSysCtrl: argument 1 must be a window"}),
    [](const auto& info) { return std::string(info.param.name); });

using LuaApiDefaults = lua_api_test::LuaApiFixture;

// What a script gets back from a refused call: nil from the create functions, so that it can test
// the result, and 1 from fillFont.
TEST_F(LuaApiDefaults, RefusedCallsGiveNilOrOne)
{
    // This fixture is the plain base without the set-up of Refusals, so the control has to be made
    // here.
    SetHandle("C", new cCtrl("plain", window));
    // Three refusals in one chunk. The 0 shows that none of them stopped it, and c also covers a
    // call with no arguments at all.
    ASSERT_EQ(Run("a = createCtrl(C, 'x') b = fillFont(C, {}) c = createButtonSysCtrl()"), 0);
    EXPECT_EQ(Type("a"), "nil");
    EXPECT_EQ(Number("b"), 1);
    EXPECT_EQ(Type("c"), "nil");
}

// Text arguments are treated more gently than handles, numbers and booleans: a value of the wrong
// type is replaced by the empty text and the call goes through instead of being refused.
TEST_F(LuaApiDefaults, TextsOfAnotherKindCountAsTheEmptyText)
{
    ASSERT_EQ(Run("setLocale({}, 'text') setLocale('key', {}) f = createFont(true) setWindowTitle(false) "
                  "changeLocale({})"),
              0);
    // The table given as the key was replaced, so the value was stored under the empty key. In the
    // second call the value was replaced and the key kept.
    EXPECT_EQ(LocaleTexts.Lookup(""), "text");
    EXPECT_EQ(LocaleTexts.Lookup("key"), "");
    // The font was really created, under the empty name, and the script's handle is the address of
    // that registered font.
    EXPECT_EQ(Handle("f"), FindFont("").get());
    EXPECT_EQ(GetWindowTitleText(), "");
    EXPECT_EQ(game->locale, "en"); // an empty locale name is refused by the locale switch itself
    // The same rule inside a layout function: the label has no name, the caption is a table, the
    // texture is missing and the font is a number, yet the layout must finish with 0.
    ASSERT_EQ(Layout("function FillWindow(w) local c = createLabelCtrl(w) setCtrlText(c, {}) "
                     "setCtrlTexture(c) setCtrlFont(c, 5) end"),
              0);
    // The label is the first control in the window, so index 0 finds it. Its left-out name has
    // become the empty text.
    EXPECT_EQ(window->GetControl(0)->GetName(), "");
}

} // namespace
