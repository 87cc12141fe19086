/*
 * Runs small Lua snippets through the engine's script state and checks what they did to fonts,
 * windows, controls and locale texts on the C++ side. Run executes a text as it stands, while
 * Layout also calls the FillWindow it defined, with the fixture's window as the argument. Results
 * come back in two ways: as Lua globals read by Number, Type and Handle, or as engine objects
 * looked up by name with Control, FindFont and GetTexture. Fonts, textures and locale texts live
 * in global registries that TearDown empties, so a test registers what its script refers to. The
 * last tests cover failures: errors raised by scripts and C++ exceptions both have to surface as
 * Lua errors.
 */
#include "engine/script/lua_api.h"

#include "engine/app/winmain.h"
#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/check_box_sys_ctrl.h"
#include "engine/gui/edit_sys_ctrl.h"
#include "engine/gui/frame_ctrl.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/image_ctrl.h"
#include "engine/gui/image_list_sys_ctrl.h"
#include "engine/gui/link_sys_ctrl.h"
#include "engine/gui/list_sys_ctrl.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "engine/gui/slider_sys_ctrl.h"
#include "engine/gui/text_box_sys_ctrl.h"
#include "engine/script/lua_args.h"
#include "lua_fixture.h"

using namespace kiln;

namespace
{

using LuaApi = lua_api_test::LuaApiFixture;

TEST_F(LuaApi, TheAlignTableHoldsTheFlags)
{
    // Each flag is multiplied by its own power of ten, so one global shows several values at once.
    // With Left 1, Center 2 and Right 4, a is 0 + 10 + 200 + 4000 = 4210; a wrong flag changes the
    // sum.
    ASSERT_EQ(Run("a = align.None + align.Left * 10 + align.Center * 100 + align.Right * 1000 "
                  "b = align.Top + align.Middle * 100 + align.Bottom * 10000"),
              0);
    EXPECT_EQ(Number("a"), 0 + 10 + 200 + 4000);
    // Top is 8, Middle 16 and Bottom 32. The factors grow by 100 here because two of the flags
    // have two digits: 8 + 1600 + 320000 = 321608.
    EXPECT_EQ(Number("b"), 8 + 1600 + 320000);
}

TEST_F(LuaApi, TitleAndLocaleTexts)
{
    // The key 'GameTitle' is set twice to show that a later text replaces the earlier one, and the
    // numbers 7 and 8 show that key and text may be given as numbers, which are stored as "7" and
    // "8".
    ASSERT_EQ(Run("r1 = setWindowTitle('My Game') r2 = setLocale('GameTitle', 'Garden') "
                  "setLocale('GameTitle', 'Garden 2') r3 = setLocale(7, 8)"),
              0);
    EXPECT_EQ(GetWindowTitleText(), "My Game");
    EXPECT_EQ(LocaleTexts.Lookup("GameTitle"), "Garden 2");
    EXPECT_EQ(LocaleTexts.Lookup("7"), "8");
    // Only the type of the results is fixed here, not whether they are true or false.
    for (const char* r : {"r1", "r2", "r3"})
        EXPECT_EQ(Type(r), "boolean") << r;
}

TEST_F(LuaApi, ChangeLocaleRunsTheLocaleScript)
{
    // The file has to be in place before the call, because changeLocale('de') runs
    // conf/locale_de.lua below the static path. That script fills the texts through setLocale,
    // like any other script.
    WriteStatic("conf/locale_de.lua", "setLocale('Ok', 'Gut')");
    ASSERT_EQ(Run("r = changeLocale('de')"), 0);
    EXPECT_EQ(game->locale, "de");
    EXPECT_EQ(LocaleTexts.Lookup("Ok"), "Gut");
    EXPECT_EQ(Type("r"), "boolean");
}

TEST_F(LuaApi, DumpReturnsZero)
{
    ASSERT_EQ(Run("r = dump()"), 0);
    EXPECT_EQ(Number("r"), 0);
}

TEST_F(LuaApi, FontsAreMadeAndFilledByScript)
{
    // The texture is registered under its name before the script runs, since setFontTexture refers
    // to it only by the string 'glyphs'.
    RegisterTexture("glyphs", Image());
    // The glyph list mixes good entries with a second 'A' and a plain string. 'B' stands last on
    // purpose: it is only found if neither of the bad entries ends the filling.
    ASSERT_EQ(Run(R"(
        f = createFont('Serif')
        initFont(f, 'serif', 'unused', 3, 24)
        setFontTexture(f, 'glyphs', 256)
        setFontTransform(f, 2, 1.5, 0.5)
        r = fillFont(f, {
            { ch = 'A', fWidth = 16, u = 0, v = 0, cu = 16, cv = 32, fBearingX = 1, dx = 18 },
            { ch = 'A', fWidth = 99, u = 0, v = 0, cu = 1, cv = 1, fBearingX = 0, dx = 1 },
            'not a glyph',
            { ch = 'B', fWidth = 10, u = 16.9, v = 0, cu = 16, cv = 32, fBearingX = 0, dx = 12 },
        })
    )"),
              0);
    // The font is found under 'Serif', the name given to createFont. The 'serif' passed to
    // initFont changes font->name but not the key, so the two may differ.
    cFont* font = FindFont("Serif").get();
    ASSERT_NE(font, nullptr);
    // The script's handle is the address of the registered font itself, not of a copy or a
    // wrapper.
    EXPECT_EQ(Handle("f"), font);
    EXPECT_EQ(font->name, "serif");
    EXPECT_EQ(font->lineHeight, 24.0f);
    EXPECT_EQ(font->textureWidth, 256u);
    EXPECT_EQ(font->textureHeight, 256u); // only a width: square
    EXPECT_EQ(font->texture, GetTexture("glyphs"));
    EXPECT_EQ(font->spacing, 2.0f);
    EXPECT_EQ(font->scaleX, 1.5f);
    EXPECT_EQ(font->scaleY, 0.5f);
    EXPECT_EQ(Number("r"), 0);
    ASSERT_TRUE(font->HasGlyph('A'));
    EXPECT_EQ(font->GetGlyph('A').width, 16.0f); // the first definition stays
    EXPECT_EQ(font->GetGlyph('A').advance, 18.0f);
    EXPECT_FLOAT_EQ(font->GetGlyph('B').u, 16.0f / 256.0f); // u truncated to 16 pixels
    // The second 'A' is reported once and dropped; its width of 99 must not reach the glyph
    // checked above.
    EXPECT_EQ(log.Count("symbol A already exist"), 1u);

    // Asking for the font again empties the same font.
    ASSERT_EQ(Run("same = createFont('Serif') == f and 1 or 0 setFontTexture(f, 'glyphs', 256, 128)"), 0);
    // Light userdata compare by address, so 1 means the very same object came back. That is also
    // why the font pointer fetched earlier can still be used below.
    EXPECT_EQ(Number("same"), 1);
    EXPECT_FALSE(font->HasGlyph('A'));
    // With an explicit fourth argument the height is taken from it, 128, instead of from the width
    // 256.
    EXPECT_EQ(font->textureHeight, 128u);
}

TEST_F(LuaApi, WindowFlags)
{
    // The flags are switched on first and off afterwards, so the second half cannot pass merely
    // because a new window starts with them off. Each Layout replaces the global FillWindow of the
    // one before.
    ASSERT_EQ(Layout("function FillWindow(w) setWndActive(w, true) setWndModal(w, true) end"), 0);
    EXPECT_TRUE(window->active);
    EXPECT_TRUE(window->modal);
    ASSERT_EQ(Layout("function FillWindow(w) setWndActive(w, false) setWndModal(w, false) end"), 0);
    EXPECT_FALSE(window->active);
    EXPECT_FALSE(window->modal);
}

// One layout script that creates one control of every kind and sets its looks.
const char* const kLayout = R"(
function FillWindow(w)
    local plain = createCtrl(w, 'plain')
    setCtrlRect(plain, { x = 1, y = 2, w = 3 })

    local image = createImageCtrl(w, 'image')
    setCtrlRect(image, { x = 10, y = 20, w = 30, h = 40 })
    setCtrlUVRect(image, { x = 0.25, y = 0.5, w = 0.125, h = 0.0625 })
    setCtrlTexture(image, 'atlas')
    setCtrlColor(image, 1, 0, 0)

    local label = createLabelCtrl(w, 'label')
    setCtrlRect(label, { x = 0, y = 0, w = 200, h = 30 })
    setCtrlFont(label, 'Sans')
    setCtrlAlign(label, align.Right + align.Top)
    setCtrlText(label, '[Hello]')

    local frame = createFrameCtrl(w, 'frame')
    setCtrlFrame(frame, { x = 5, y = 6, w = 70, h = 80 }, { x = 8, y = 9 })
    setCtrlUVFrame(frame, { x = 0, y = 0.5, w = 0.5, h = 0.5 }, { x = 0.125 })
    drawFrameCtrlInnerRect(frame, false)

    local bar = createProgressBarSysCtrl(w, 'bar')
    setProgressBarSysCtrlVertical(bar, true)
    setCtrlRect(bar, { x = 0, y = 0, w = 100, h = 10 })

    local text = createTextBoxSysCtrl(w, 'text')
    setCtrlRect(text, { x = 0, y = 100, w = 300, h = 60 })

    local slider = createSliderSysCtrl(w, 'slider')
    setSliderCtrlVertical(slider, false)
    setCtrlRect(slider, { x = 0, y = 0, w = 20, h = 20 })
    setCtrlFrame(slider, { x = 100, y = 50, w = 200, h = 20 }, { x = 4, y = 4 })
    setSliderCtrlMinMax(slider, 0, 10)
    setCtrlTexture(slider, 'atlas', 2)

    local button = createButtonSysCtrl(w, 'button')
    setCtrlRect(button, { x = 400, y = 300, w = 120, h = 40 })
    setButtonSingleFrame(button, true)
    setCtrlText(button, 'Go')
    showCtrl(button, false)

    local link = createLinkSysCtrl(w, 'link')
    setCtrlColor(link, 0, 1, 0, 1)

    local edit = createEditSysCtrl(w, 'edit')
    setEditCtrlMaxLength(edit, 12.9)
    setCtrlText(edit, 'typed')
    enableCtrl(edit, false)

    local check = createCheckBoxSysCtrl(w, 'check')
    setCtrlRect(check, { x = 10, y = 10, w = 100, h = 20 })
    ignoreCtrl(check, true)

    local list = createListSysCtrl(w, 'list')
    setListSysCtrlMultiselect(list, true)
    setCtrlRect(list, { x = 0, y = 0, w = 100, h = 25 }, 8)

    local tools = createToolbarSysCtrl(w, 'tools')
    handles = { plain, image, label, frame, bar, text, slider, button, link, edit, check, list, tools }
end
)";

TEST_F(LuaApi, ALayoutScriptCreatesEveryKindOfControlAndSetsItsLooks)
{
    RegisterTexture("atlas", Image());
    RegisterFont("Sans");
    new cCtrl("before", window); // ids continue after the window's own controls
    ASSERT_EQ(Layout(kLayout), 0);
    // Thirteen controls from the script plus the one made above, which holds id 0.
    ASSERT_EQ(window->GetControlCount(), 14);

    const char* classes[] = {"cCtrl",          "cImageCtrl",          "cLabelCtrl",
                             "cFrameCtrl",     "cProgressBarSysCtrl", "cTextBoxSysCtrl",
                             "cSliderSysCtrl", "cButtonSysCtrl",      "cLinkSysCtrl",
                             "cEditSysCtrl",   "cCheckBoxSysCtrl",    "cListSysCtrl",
                             "cToolbarSysCtrl"};
    // The handles table stays on the Lua stack during the whole loop. Each element is pushed on
    // top of it and popped again, so index -1 is the table at the start of every round; the pop
    // after the loop removes it.
    lua_getglobal(L(), "handles");
    for (int i = 0; i < 13; ++i) {
        lua_rawgeti(L(), -1, i + 1);
        // i + 1 serves both sides: Lua arrays start at 1, and control 0 is "before". A handle has
        // to equal the cCtrl pointer of its control, whatever the derived class.
        EXPECT_EQ(lua_touserdata(L(), -1), window->GetControl(i + 1)) << i;
        lua_pop(L(), 1);
        EXPECT_STREQ(window->GetControl(i + 1)->GetClassName(), classes[i]);
        EXPECT_EQ(window->GetControl(i + 1)->GetId(), i + 1);
    }
    lua_pop(L(), 1);

    auto* image = dynamic_cast<cImageCtrl*>(Control("image"));
    EXPECT_EQ(image->GetRect().h, 40.0f);
    EXPECT_EQ(image->GetUVRect().h, 0.0625f);
    EXPECT_EQ(image->GetTexture(), GetTexture("atlas").get());
    // The script gave only red, green and blue. The missing alpha counts as fully opaque, hence FF
    // in the top byte, followed by FF for red.
    EXPECT_EQ(image->GetPackedColor(), 0xFFFF0000u);

    auto* label = dynamic_cast<cLabelCtrl*>(Control("label"));
    EXPECT_EQ(label->GetFont(), FindFont("Sans").get());
    EXPECT_EQ(label->GetAlign(), ALIGN_RIGHT | ALIGN_TOP);
    EXPECT_EQ(label->GetText(), "[Hello]");
    // No locale text is registered for "[Hello]", so the text shown is the caption itself,
    // brackets included.
    EXPECT_EQ(label->GetCaption(), "[Hello]");

    auto* frame = dynamic_cast<cFrameCtrl*>(Control("frame"));
    EXPECT_EQ(frame->GetRect().w, 70.0f);
    EXPECT_EQ(frame->GetBorder().y, 9.0f);
    EXPECT_EQ(frame->GetUVRect().y, 0.5f);
    EXPECT_EQ(frame->GetUVBorder().x, 0.125f);
    EXPECT_EQ(frame->GetUVBorder().y, 0.0f); // missing: 0
    EXPECT_FALSE(frame->GetDrawInner());

    auto* bar = dynamic_cast<cProgressBarSysCtrl*>(Control("bar"));
    bar->SetProgress(0.5f);
    // Half of the bar's height of 10 is 5.
    EXPECT_EQ(bar->GetImage().GetRect().h, 5.0f); // vertical: fills from the bottom

    auto* slider = dynamic_cast<cSliderSysCtrl*>(Control("slider"));
    // For a slider, setCtrlFrame places the track and setCtrlRect gives the thumb its size, so the
    // width here is 200 and not 20.
    EXPECT_EQ(slider->GetTrackRect().w, 200.0f);
    EXPECT_EQ(slider->GetMax(), 10.0f);
    // The script sets only the range 0 to 10 and no value; the slider then stands at its maximum.
    EXPECT_EQ(slider->GetValue(), 10.0f);
    // At the maximum the thumb touches the right end of the track: 100 + 200 - 20 = 280.
    EXPECT_EQ(slider->GetThumbRect().x, 280.0f);
    // The third argument of setCtrlTexture selects parts by bit. 2 is the thumb, so the track must
    // be left without a texture.
    EXPECT_EQ(slider->GetThumb().GetTexture(), GetTexture("atlas").get());
    EXPECT_EQ(slider->GetTrack().GetTexture(), nullptr);

    auto* button = dynamic_cast<cButtonSysCtrl*>(Control("button"));
    EXPECT_EQ(button->GetRect().w, 120.0f);
    EXPECT_EQ(button->GetLabel().GetText(), "Go");
    EXPECT_FALSE(button->TestFlags(CF_VISIBLE));

    auto* link = dynamic_cast<cLinkSysCtrl*>(Control("link"));
    // On a link, setCtrlColor changes the hover colour only; the normal colour keeps its initial
    // value.
    EXPECT_EQ(link->GetHoverColor().g, 1.0f);
    EXPECT_EQ(link->GetHoverColor().r, 0.0f);
    EXPECT_EQ(link->GetNormalColor().r, 1.0f); // white from the start

    auto* edit = dynamic_cast<cEditSysCtrl*>(Control("edit"));
    // 12.9 is cut to 12, not rounded to 13.
    EXPECT_EQ(edit->GetMaxLength(), 12u);
    EXPECT_EQ(edit->GetText(), "typed");
    // enableCtrl and CF_DISABLED have opposite senses: passing false sets the flag.
    EXPECT_TRUE(edit->TestFlags(CF_DISABLED));

    auto* check = dynamic_cast<cCheckBoxSysCtrl*>(Control("check"));
    // The box is as wide as the control is high, 20, and does not take the control's width of 100.
    EXPECT_EQ(check->GetBox().GetRect().w, 20.0f);
    EXPECT_TRUE(check->TestFlags(CF_IGNORED));

    auto* list = dynamic_cast<cListSysCtrl*>(Control("list"));
    EXPECT_TRUE(list->IsMultiselect());
    EXPECT_EQ(list->GetItemSize().y, 25.0f); // part bit 8: the row size
    // With a part bit given, the rectangle goes to that part alone, so the list's own rectangle
    // remains empty.
    EXPECT_EQ(list->GetRect().w, 0.0f);

    auto* plain = Control("plain");
    EXPECT_EQ(plain->GetWindow(), window);
}

TEST_F(LuaApi, ARectangleWithoutHeightHasHeightZero)
{
    // The second call on i leaves out h after the first one set it to 4. A rectangle is replaced
    // as a whole, so the old height must not survive. For j, a string in place of the table raises
    // no Lua error.
    ASSERT_EQ(Layout("function FillWindow(w) local i = createImageCtrl(w, 'i') "
                     "setCtrlRect(i, { x = 1, y = 2, w = 3, h = 4 }) setCtrlRect(i, { x = 1, y = 2, w = 3 }) "
                     "local j = createImageCtrl(w, 'j') setCtrlRect(j, 'no table') end"),
              0);
    EXPECT_EQ(Control("i")->GetRect().w, 3.0f);
    EXPECT_EQ(Control("i")->GetRect().h, 0.0f);
    EXPECT_EQ(Control("j")->GetRect().w, 0.0f);
}

TEST_F(LuaApi, NumbersGivenAsTextCountAndPartIndicesAreTruncated)
{
    // The texture 'atlas' is registered only after this layout has run, so the call also shows
    // that an unknown texture name does not stop the script.
    ASSERT_EQ(Layout("function FillWindow(w) local s = createSliderSysCtrl(w, 's') "
                     "setSliderCtrlMinMax(s, '2', '4') setCtrlTexture(s, 'atlas', 4.9) end"),
              0);
    RegisterTexture("atlas", Image());
    auto* s = dynamic_cast<cSliderSysCtrl*>(Control("s"));
    EXPECT_EQ(s->GetMin(), 2.0f);
    EXPECT_EQ(s->GetMax(), 4.0f);
    ASSERT_EQ(Run("setCtrlTexture(s2, 'atlas', 4.9)"), 0); // nil handle: refused
    // Only now does s2 name the slider, so the same call that had no effect with nil reaches the
    // control.
    SetHandle("s2", s);
    ASSERT_EQ(Run("setCtrlTexture(s2, 'atlas', 4.9)"), 0);
    // 4.9 is cut to 4, the bit of the track. The thumb has bit 2, which 4 does not contain, and
    // stays without a texture.
    EXPECT_EQ(s->GetTrack().GetTexture(), GetTexture("atlas").get());
    EXPECT_EQ(s->GetThumb().GetTexture(), nullptr);
}

TEST_F(LuaApi, ALocaleChangeTranslatesBracketedCaptionsOfScriptedControls)
{
    ASSERT_EQ(Layout("function FillWindow(w) setCtrlText(createButtonSysCtrl(w, 'b'), '[Ok]') "
                     "setCtrlText(createEditSysCtrl(w, 'e'), '[Ok]') end"),
              0);
    // The key includes the brackets, exactly as the caption was written in the script. Setting it
    // after the layout means that only OnLocaleChanged can bring "Fine" to the button.
    LocaleTexts.Set("[Ok]", "Fine");
    game->gui->OnLocaleChanged();
    EXPECT_EQ(dynamic_cast<cButtonSysCtrl*>(Control("b"))->GetLabel().GetText(), "Fine");
    EXPECT_EQ(dynamic_cast<cEditSysCtrl*>(Control("e"))->GetText(), "[Ok]"); // typed texts stay
}

// Rectangles, borders, glyphs and glyph lists are read like any Lua code reads a table, so
// tables that take their fields from a metatable's __index read as the script means.
TEST_F(LuaApi, TablesAreReadThroughTheirIndexMetamethod)
{
    RegisterTexture("glyphs", Image());
    // with() returns a table whose absent fields come from defaults. square owns only x and y and
    // inherits w and h; the glyph for 'B' inherits everything except ch and its own dx of 9. A raw
    // table read would miss the inherited fields.
    ASSERT_EQ(Layout(R"(
        local function with(defaults, own) return setmetatable(own or {}, { __index = defaults }) end
        local square = with({ w = 30, h = 40 }, { x = 1, y = 2 })
        function FillWindow(w)
            setCtrlRect(createImageCtrl(w, 'i'), square)
            setCtrlFrame(createFrameCtrl(w, 'f'), square, with({ x = 5 }, { y = 6 }))
            local f = createFont('proxy')
            setFontTexture(f, 'glyphs', 256)
            local glyph = { fWidth = 16, u = 0, v = 0, cu = 16, cv = 32, fBearingX = 1, dx = 18 }
            local list = { with(glyph, { ch = 'A' }) }
            list[2] = with(glyph, { ch = 'B', dx = 9 })
            fillFont(f, list)
        end
    )"),
              0);
    const Rect r = Control("i")->GetRect();
    // x and y come from the table itself, 30 and 40 through __index.
    EXPECT_EQ(std::vector<float>({r.x, r.y, r.w, r.h}), std::vector<float>({1, 2, 30, 40}));
    auto* frame = dynamic_cast<cFrameCtrl*>(Control("f"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetBorder().x, 5.0f);
    EXPECT_EQ(frame->GetBorder().y, 6.0f);
    cFont* font = FindFont("proxy").get();
    ASSERT_TRUE(font->HasGlyph('A') && font->HasGlyph('B'));
    EXPECT_EQ(font->GetGlyph('A').advance, 18.0f);
    EXPECT_EQ(font->GetGlyph('B').advance, 9.0f);
    EXPECT_EQ(font->GetGlyph('B').width, 16.0f);
}

// An error raised while a table is read (by its __index function) ends the engine function
// at its boundary: the call changes nothing, the error is logged, and no C++ frame is
// jumped over (what the reading had made so far is freed).
TEST_F(LuaApi, AnErrorInATablesMetamethodIsReportedAtTheBoundary)
{
    // The fillFont cases put a good 'A' before the failing entry. In the first of them the entry
    // fails for every field; in the second ch is present and the error comes only with a later
    // field.
    const char* const calls[] = {
        "setCtrlRect(i, bad)",
        "setCtrlFrame(i, {}, bad)",
        "fillFont(f, { { ch = 'A', dx = 1 }, bad })",
        "fillFont(f, { { ch = 'A', dx = 1 }, setmetatable({ ch = 'B' }, getmetatable(bad)) })",
    };
    int n = 0;
    for (const char* call : calls) {
        // A new name in each round, c1 to c4, makes Control(name) find the frame of this round and
        // not one from an earlier call.
        const std::string name = "c" + std::to_string(++n);
        // pcall's first result is compared with false before and/or pick 1 or 0, so failed is 1
        // when the call raised an error. after is set outside the pcall and shows that the script
        // went on.
        const std::string script =
            "i = createFrameCtrl(W, '" + name + "') f = createFont('broken') " +
            "bad = setmetatable({}, { __index = function() error('bad field') end }) " +
            "failed = pcall(function() " + call + " end) == false and 1 or 0 after = 1";
        ASSERT_EQ(Run(script), 0) << call;
        EXPECT_EQ(Number("failed"), 1) << call;
        EXPECT_EQ(Number("after"), 1) << call;
        // 'A' was read without an error before the bad entry, yet it must not be in the font: a
        // glyph list is taken completely or not at all.
        EXPECT_FALSE(FindFont("broken")->HasGlyph('A')) << call;
        EXPECT_EQ(Control(name)->GetRect().w, 0.0f) << call;
    }
    log.Clear();
    // i and bad are still the globals of the last round. Without a pcall the error reaches Run,
    // which returns non-zero; the log was cleared first so that the lines found below belong to
    // this call.
    ASSERT_NE(Run("setCtrlRect(i, bad)"), 0);
    EXPECT_TRUE(log.Contains("engine function failed:", "cScript"));
    EXPECT_TRUE(log.Contains("bad field", "cScript"));
}

// Has the signature of a Lua C function so that it can be the template argument of LuaBoundary,
// and leaves by a C++ exception instead of returning.
int Throws(lua_State*)
{
    throw std::runtime_error("boom");
}

TEST_F(LuaApi, AFailureInsideAnEngineFunctionBecomesALuaError)
{
    RegisterScriptFunction("throws", LuaBoundary<Throws>);
    // The stack height is noted before both failures, the caught and the uncaught one, and must be
    // the same at the end: a failing engine function leaves nothing behind.
    const int top = lua_gettop(L());
    ASSERT_EQ(Run("ok, message = pcall(throws, 1)"), 0);
    EXPECT_EQ(Type("ok"), "boolean");
    lua_getglobal(L(), "message");
    // The text is searched for, not compared as a whole, so anything Lua or the boundary puts
    // around it does not matter.
    EXPECT_NE(std::string(lua_tostring(L(), -1)).find("engine function failed: boom"), std::string::npos);
    lua_pop(L(), 1);
    EXPECT_NE(Run("throws()"), 0);
    EXPECT_TRUE(log.Contains("engine function failed: boom", "cScript"));
    EXPECT_EQ(lua_gettop(L()), top);
}

} // namespace
