// The data folder the build made: every side script beside a texture loads through the
// game's texture loading, its sheets draw from their own texture and every frame lies
// inside it, no two textures or sheets share
// a name, and the GUI theme's side script styles the engine's controls with its rectangles.
#include <map>
#include <set>

#include "atlas_tool.h"
#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/check_box_sys_ctrl.h"
#include "engine/gui/edit_sys_ctrl.h"
#include "engine/gui/frame_ctrl.h"
#include "engine/gui/list_sys_ctrl.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "engine/gui/slider_sys_ctrl.h"
#include "engine/lua_api/lua_fixture.h"
#include "framework/game/texture_info_ex.h"
#include "framework/lua/game_lua_api.h"

namespace kiln_test
{
namespace
{

namespace fs = std::filesystem;
using contact_sheet::Area;
using contact_sheet::Sheet;

// The textures of the built data folder (PNG files), in name order.
std::vector<fs::path> BuiltTextures()
{
    std::vector<fs::path> found;
    // FilesBelow gives paths relative to the folder, so the folder is joined back on; a missing
    // folder gives an empty list, not an exception.
    for (const std::string& file : FilesBelow(KILN_BUILT_DATA))
        if (fs::path(file).extension() == ".png")
            found.push_back(fs::path(KILN_BUILT_DATA) / file);
    // Directory iteration has no fixed order. Sorting makes failures appear in the same order on
    // every run and settles which of two textures with one name counts as the first.
    std::sort(found.begin(), found.end());
    return found;
}

bool IsFontTexture(const fs::path& png)
{
    // Only the first part of the relative path counts: "font/en/a.png" is a font texture,
    // "texture/font/a.png" is not.
    return fs::relative(png, KILN_BUILT_DATA).begin()->string() == "font";
}

// The texture's side script is loaded as the loading screen loads it: the texture is
// registered without its pixels and the script fills the game's sprite sheets.
class BuiltSheetsTest : public lua_api_test::LuaApiFixture
{
  protected:
    void SetUp() override
    {
        LuaApiFixture::SetUp();
        // The game's functions are added after the fixture's own set-up and before a test loads a
        // side script, since side scripts call them to fill the sheets.
        RegisterGameLuaFunctions();
    }
    void TearDown() override
    {
        // The sheet registry lives outside the fixture, so it is emptied here; otherwise the next
        // test would start with this one's sheets.
        TextureInfoExSheets().clear();
        LuaApiFixture::TearDown();
    }

    // Turns each frame's texture rectangle into pixels and checks its four edges against the
    // picture, then its pixel size against the size it is drawn at.
    void ExpectFramesInside(const cTextureInfoEx& sheet, const Picture& texture, const std::string& where)
    {
        const int W = texture.image.width, H = texture.image.height;
        const SpriteInfoEx sprite = MakeSpriteInfoEx(&sheet);
        EXPECT_GT(sprite.frameCount, 0) << where << " " << sheet.name;
        for (int i = 0; i < sprite.frameCount; ++i) {
            const kiln::Rect& uv = sprite.rects[i];
            // ToPixels reads only the four texture coordinates, so the other fields stay zero. It
            // also turns the rows over: with H = 64, y = 0.25 and h = 0.5 the frame starts at row
            // 64 - 0.75 * 64 = 16 and ends at row 48.
            const PixelRect r = ToPixels(Area{0, 0, uv.x, uv.y, uv.w, uv.h, 0, 0}, W, H);
            const std::string frame = where + " " + sheet.name + " frame " + std::to_string(i);
            EXPECT_GE(r.x, 0) << frame;
            EXPECT_GE(r.y, 0) << frame;
            EXPECT_LE(r.x + r.w, W) << frame;
            EXPECT_LE(r.y + r.h, H) << frame;
            // An empty frame would pass the edge checks above, so the size must be positive too.
            EXPECT_GT(sprite.sizes[i].x, 0) << frame;
            EXPECT_GT(sprite.sizes[i].y, 0) << frame;
            EXPECT_FLOAT_EQ(float(r.w), sprite.sizes[i].x) << frame << ": drawn at its own pixel size";
            EXPECT_FLOAT_EQ(float(r.h), sprite.sizes[i].y) << frame;
        }
    }
};

TEST_F(BuiltSheetsTest, EverySideScriptLoadsAndItsFramesLieInsideItsTexture)
{
    int sheets = 0;
    for (const fs::path& png : BuiltTextures()) {
        fs::path script = png;
        script.replace_extension(".lua");
        // A font's script sets up a font and fills no sheets, and a texture without a script has
        // nothing to check.
        if (IsFontTexture(png) || !fs::exists(script))
            continue;
        // Both are emptied for each texture, so the sheets and messages found below come from this
        // script alone. A sheet left from the texture before would be compared with the wrong
        // picture.
        TextureInfoExSheets().clear();
        log.Clear();
        ASSERT_EQ(kiln::LoadTexture(kiln::PathRecord(png.string()), true), 0) << png;
        // A failing side script is looked for in the log, separately from the result of the load.
        EXPECT_FALSE(log.Contains("luafile")) << script << ": the side script failed";
        // The load above registers the texture without pixels, so the picture is read again here
        // for its width and height.
        Picture texture;
        ASSERT_TRUE(texture.Read(png.string())) << png;
        for (const auto& [name, sheet] : TextureInfoExSheets()) {
            ASSERT_NE(sheet, nullptr) << name;
            // The registry key is the file name without folder or extension: "texture/a/walls.png"
            // is found as "walls".
            EXPECT_EQ(sheet->texture, kiln::GetTexture(png.stem().string()).get())
                << name << ": the sheet draws from its own texture";
            ExpectFramesInside(*sheet, texture, png.string());
            ++sheets;
        }
    }
    std::printf("%d sprite sheets checked\n", sheets);
}

TEST(BuiltData, NoTwoTexturesOrSpriteSheetsShareAName)
{
    // The texture registry keys a texture by its file name, the sheet registry a sheet by its
    // name: a second one of the same name would replace the first.
    std::map<std::string, fs::path> textures, sheets;
    for (const fs::path& png : BuiltTextures()) {
        // emplace keeps the entry already there and returns it, so on a clash the message can name
        // both files. Font textures are included, as they are skipped only further down.
        auto [it, added] = textures.emplace(png.stem().string(), png);
        EXPECT_TRUE(added) << png << " and " << it->second;
        fs::path script = png;
        script.replace_extension(".lua");
        std::vector<Sheet> found;
        std::string error;
        // The order matters: ReadSheets runs only for a script that exists and is no font's. A
        // script it cannot read is passed over, since loading is checked by the test above.
        if (IsFontTexture(png) || !fs::exists(script) ||
            !contact_sheet::ReadSheets(script.string(), found, error))
            continue;
        for (const Sheet& sheet : found) {
            auto [s, fresh] = sheets.emplace(sheet.name, script);
            EXPECT_TRUE(fresh) << sheet.name << " in " << script << " and " << s->second;
        }
    }
}

TEST(DataSources, HoldNoFileThatAToolMakes)
{
    // Pictures, sounds and fonts are built from their sources; none is kept beside them.
    for (const std::string& file : FilesBelow(KILN_DATA_SOURCES)) {
        // The extension keeps its dot, and being a std::string it is compared with the list by
        // text, not by pointer.
        const std::string extension = fs::path(file).extension().string();
        for (const char* built : {".png", ".jpg", ".pvr", ".ogg", ".wav", ".ttf", ".otf"})
            EXPECT_NE(extension, built) << file;
    }
}

class BuiltThemeTest : public lua_api_test::LuaApiFixture
{
  protected:
    void SetUp() override
    {
        LuaApiFixture::SetUp();
        // Runs the theme script on its own, which leaves the global GuiTheme for the tests to
        // read. A failure here keeps the test body from running.
        ASSERT_EQ(
            kiln::luafile(kiln::PathRecord(std::string(KILN_BUILT_DATA) + "/texture/system/gui_system.lua")),
            0);
    }

    // Evaluates a Lua expression by storing it in a global and reading that back, so dotted paths
    // work. If the expression raises an error, the failure is recorded and the global still holds
    // the previous value.
    double Value(const std::string& expression)
    {
        EXPECT_EQ(Run("__value = " + expression), 0) << expression;
        return Number("__value");
    }

    kiln::Rect UvOf(const std::string& part)
    {
        const std::string uv = "GuiTheme." + part + ".uv.";
        return kiln::Rect(float(Value(uv + "x")), float(Value(uv + "y")), float(Value(uv + "w")),
                          float(Value(uv + "h")));
    }

    void ExpectRect(const kiln::Rect& got, const kiln::Rect& want, const std::string& what)
    {
        EXPECT_FLOAT_EQ(got.x, want.x) << what;
        EXPECT_FLOAT_EQ(got.y, want.y) << what;
        EXPECT_FLOAT_EQ(got.w, want.w) << what;
        EXPECT_FLOAT_EQ(got.h, want.h) << what;
    }

    // Gives null when the control of that name is of another class.
    template <typename T> T* Ctrl(const std::string& name) { return dynamic_cast<T*>(Control(name)); }
};

TEST_F(BuiltThemeTest, EveryPartLiesInsideTheTextureWithWholeStatePictures)
{
    Picture texture;
    ASSERT_TRUE(texture.Read(std::string(KILN_BUILT_DATA) + "/texture/system/gui_system.png"));
    const int W = texture.image.width, H = texture.image.height;
    // Collects the names of the table entries, leaving out plain values, into a global array that
    // can be walked by index. pairs has no fixed order, hence the sort.
    ASSERT_EQ(Run("__parts = {} for name, part in pairs(GuiTheme) do if type(part) == 'table' then "
                  "__parts[#__parts + 1] = name end end table.sort(__parts) __count = #__parts"),
              0);
    const int count = static_cast<int>(Number("__count"));
    // Keeps the loop below from passing with little or nothing to check.
    EXPECT_GE(count, 10);
    for (int i = 1; i <= count; ++i) {
        ASSERT_EQ(Run("__name = __parts[" + std::to_string(i) + "]"), 0);
        lua_getglobal(L(), "__name");
        // The name is copied into a std::string before the pop, because Lua may free its own
        // string once it is off the stack.
        const std::string name = lua_tostring(L(), -1);
        lua_pop(L(), 1);
        const kiln::Rect uv = UvOf(name);
        const std::string part = "GuiTheme." + name + ".";
        const double columns = Value(part + "cells.columns"), rows = Value(part + "cells.rows");
        // The uv rectangle covers only the first state picture, the top-left cell of the grid. A
        // 32 x 32 part at row 64 with 4 rows must therefore end at 64 + 4 * 32 = 192 or above the
        // texture's bottom edge.
        const PixelRect first = ToPixels(Area{0, 0, uv.x, uv.y, uv.w, uv.h, 0, 0}, W, H);
        // Compared exactly: the texture coordinates must give back the size in the theme without
        // rounding.
        EXPECT_EQ(first.w, Value(part + "size.w")) << name;
        EXPECT_EQ(first.h, Value(part + "size.h")) << name;
        // The controls shift right and down by whole pictures; the whole grid is inside.
        EXPECT_GE(first.x, 0) << name;
        EXPECT_GE(first.y, 0) << name;
        EXPECT_LE(first.x + first.w * columns, W) << name;
        EXPECT_LE(first.y + first.h * rows, H) << name;
        // The border is taken from both opposite sides, so a picture 16 wide allows at most 8 for
        // each.
        EXPECT_LE(2 * Value(part + "border.x"), first.w) << name;
        EXPECT_LE(2 * Value(part + "border.y"), first.h) << name;
    }
    EXPECT_EQ(Type("GuiTheme"), "table");
}

TEST_F(BuiltThemeTest, StyleFunctionsGiveTheControlsTheThemeRectangles)
{
    // Names each control so that Ctrl can find it afterwards, and mixes known parts with names the
    // theme lacks; the layout must return 0 in spite of those.
    ASSERT_EQ(Layout(R"(
function FillWindow(w)
  local r = { x = 100, y = 200, w = 240, h = 48 }
  StyleFrame(createFrameCtrl(w, 'frame'), { x = 0, y = 0, w = 600, h = 400 })
  StyleFrame(createFrameCtrl(w, 'hint'), r, 'hint')
  StyleFrame(createFrameCtrl(w, 'unknown'), r, 'no_such_part')
  StyleLabel(createLabelCtrl(w, 'label'), 'no_such_kind')
  StyleButton(createButtonSysCtrl(w, 'button'), r)
  StyleCheckBox(createCheckBoxSysCtrl(w, 'check'), { x = 100, y = 300, w = 200, h = 32 })
  StyleSlider(createSliderSysCtrl(w, 'slider'), { x = 100, y = 100, w = 300, h = 24 })
  StyleSlider(createSliderSysCtrl(w, 'vslider'), { x = 500, y = 100, w = 24, h = 300 }, true)
  StyleEdit(createEditSysCtrl(w, 'edit'), r)
  local ground = createFrameCtrl(w, 'ground')
  StyleList(createListSysCtrl(w, 'list'), { x = 100, y = 100, w = 300, h = 200 }, 24, ground)
  local trough = createFrameCtrl(w, 'trough')
  StyleProgressBar(createProgressBarSysCtrl(w, 'bar'), { x = 100, y = 50, w = 300, h = 24 }, trough)
end)"),
              0);
    auto* frame = Ctrl<kiln::cFrameCtrl>("frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTexture(), kiln::GetTexture("gui_system").get());
    ExpectRect(frame->GetUVRect(), UvOf("window"), "window frame");
    // Expected values are read from the theme itself, so the art can change size or place without
    // a change here.
    EXPECT_FLOAT_EQ(frame->GetBorder().x, float(Value("GuiTheme.window.border.x")));
    EXPECT_FLOAT_EQ(frame->GetUVBorder().y, float(Value("GuiTheme.window.uvBorder.y")));
    ExpectRect(Ctrl<kiln::cFrameCtrl>("hint")->GetUVRect(), UvOf("hint"), "hint");
    // A part the theme lacks is logged; the layout goes on.
    EXPECT_TRUE(log.Contains("GuiTheme has no part 'no_such_part'"));
    // The control still takes the rectangle it was given, 240 wide, though no part was found for
    // it.
    EXPECT_EQ(Ctrl<kiln::cFrameCtrl>("unknown")->GetRect().w, 240.0f);
    ExpectRect(Ctrl<kiln::cButtonSysCtrl>("button")->GetFrame().GetUVRect(), UvOf("button"), "button");
    EXPECT_FLOAT_EQ(Ctrl<kiln::cButtonSysCtrl>("button")->GetFrame().GetBorder().y,
                    float(Value("GuiTheme.button.border.y")));
    ExpectRect(Ctrl<kiln::cCheckBoxSysCtrl>("check")->GetBox().GetUVRect(), UvOf("checkbox"), "check box");
    auto* slider = Ctrl<kiln::cSliderSysCtrl>("slider");
    ExpectRect(slider->GetTrack().GetUVRect(), UvOf("slider_track"), "slider track");
    ExpectRect(slider->GetThumb().GetUVRect(), UvOf("slider_thumb"), "slider thumb");
    // The track is as high as its picture in the theme, whatever height the slider was given (24
    // here).
    EXPECT_FLOAT_EQ(slider->GetTrack().GetRect().h, float(Value("GuiTheme.slider_track.size.h")));
    auto* vertical = Ctrl<kiln::cSliderSysCtrl>("vslider");
    EXPECT_TRUE(vertical->IsVertical());
    ExpectRect(vertical->GetTrack().GetUVRect(), UvOf("slider_track_v"), "vertical track");
    ExpectRect(Ctrl<kiln::cEditSysCtrl>("edit")->GetFrame().GetUVRect(), UvOf("edit"), "edit");
    // The list's look is split: the selection frame belongs to the list control, while the
    // background goes on the separate frame passed in as ground.
    ExpectRect(Ctrl<kiln::cListSysCtrl>("list")->GetSelectionFrame().GetUVRect(), UvOf("list_selection"),
               "list");
    ExpectRect(Ctrl<kiln::cFrameCtrl>("ground")->GetUVRect(), UvOf("list"), "list ground");
    ExpectRect(Ctrl<kiln::cFrameCtrl>("trough")->GetUVRect(), UvOf("progress_frame"), "trough");
    auto* bar = Ctrl<kiln::cProgressBarSysCtrl>("bar");
    // Progress is set to full first, so the fill is compared with the whole theme rectangle.
    bar->SetProgress(1.0f);
    ExpectRect(bar->GetImage().GetUVRect(), UvOf("progress_fill"), "progress fill");
}

} // namespace
} // namespace kiln_test
