// The atlas builder on its test art: where each frame lands, what the side script says of
// it, the pixels around and inside it, and what a bad source does to a build.
#include <cmath>

#include "atlas_tool.h"
#include "support/test_paths.h"

namespace kiln_test
{
namespace
{

using contact_sheet::Area;
using contact_sheet::Sheet;

// Each test gets its own build of the fixture manifest, then reads the side script and the PNG
// back from disk. A fatal failure in SetUp keeps the test body from running on missing data.
class AtlasBuilderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        data = MakeTempFolder() + "/data";
        const ToolRun run = RunAtlasBuilder(std::string(KILN_ATLAS_FIXTURE) + "/manifest.lua", data);
        ASSERT_EQ(run.exitCode, 0) << run.messages;
        std::string error;
        ASSERT_TRUE(contact_sheet::ReadSheets(data + "/texture/fixture/fixture_atlas.lua", sheets, error))
            << error;
        ASSERT_TRUE(atlas.Read(data + "/texture/fixture/fixture_atlas.png"));
    }

    const Sheet& SheetNamed(const std::string& name)
    {
        const Sheet* s = FindSheet(sheets, name);
        EXPECT_NE(s, nullptr) << name;
        // An unknown name records a failure but still has to return a valid reference, hence the
        // static empty sheet. Callers must then expect no frames: they use at(), which throws, or
        // check the size first.
        static const Sheet none;
        return s ? *s : none;
    }

    // The side script holds texture coordinates, so the real size of the atlas is needed to get
    // pixels from them.
    PixelRect Place(const Area& a) const { return ToPixels(a, atlas.image.width, atlas.image.height); }

    // The pixel at (x, y) of the frame, rows from the frame's top.
    Rgba FramePixel(const Area& a, int x, int y) const
    {
        // The offsets are not limited to the frame: y = -1 reads the padding row just above it.
        const PixelRect r = Place(a);
        return atlas.At(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
    }

    std::string data;
    std::vector<Sheet> sheets;
    Picture atlas;
};

bool IsPowerOfTwo(int n)
{
    // A power of two shares no bit with the number below it: 16 & 15 is 0, but 24 & 23 is 16. Zero
    // would pass that test too, so it is excluded first.
    return n > 0 && (n & (n - 1)) == 0;
}

TEST_F(AtlasBuilderTest, WritesOnePowerOfTwoAtlasWithItsSideScriptAndTheWholeTexture)
{
    EXPECT_TRUE(IsPowerOfTwo(atlas.image.width) && IsPowerOfTwo(atlas.image.height));
    std::vector<std::string> files = FilesBelow(data);
    // Sorted so that the comparison does not depend on the order in which the folder is listed.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"texture/fixture/fixture_atlas.lua",
                                               "texture/fixture/fixture_atlas.png",
                                               "texture/fixture/whole/fixture_disc.png"}));
    Picture whole;
    ASSERT_TRUE(whole.Read(data + "/texture/fixture/whole/fixture_disc.png"));
    EXPECT_EQ(whole.image.width, 16);
    EXPECT_EQ(whole.At(8, 8), (Rgba{255, 0, 0, 255}));
    // The disc written as a whole texture adds no sheet, so only the atlas sprites count here.
    ASSERT_EQ(sheets.size(), 5u);
    for (const Sheet& s : sheets)
        EXPECT_EQ(s.texture, "fixture_atlas") << s.name;
}

TEST_F(AtlasBuilderTest, EveryAreaHasItsSizeHotspotAndWholePixelRectangle)
{
    // Expected values in pixels. For quad, dy = 12 in a frame 16 high means a hotspot 4 below the
    // top; for walk's first frame, 14 means 2 below it.
    struct Case {
        const char* sheet;
        size_t frame;
        double w, h, dx, dy, fps;
    };
    // Hotspots are given from the top with y down; the side script counts y up from the bottom.
    const Case cases[] = {
        {"quad", 0, 24, 16, 8, 12, 0},  {"half", 0, 8, 8, 4, 4, 0},     {"disc", 0, 16, 16, 8, 8, 0},
        {"blocks", 1, 16, 16, 8, 8, 0}, {"walk", 0, 24, 16, 1, 14, 12}, {"walk", 1, 16, 16, 3, 12, 12},
    };
    for (const Case& c : cases) {
        const Sheet& s = SheetNamed(c.sheet);
        // Stops the test here, since indexing past the end of the vector below would be undefined.
        ASSERT_LT(c.frame, s.frames.size()) << c.sheet;
        const Area& a = s.frames[c.frame];
        const PixelRect r = Place(a);
        EXPECT_EQ(a.w, c.w) << c.sheet;
        EXPECT_EQ(a.h, c.h) << c.sheet;
        EXPECT_EQ(a.dx, c.dx) << c.sheet;
        EXPECT_EQ(a.dy, c.dy) << c.sheet;
        EXPECT_EQ(s.fps, c.fps) << c.sheet;
        // The size measured from the texture coordinates must equal the size stored for drawing,
        // or the sprite would be scaled.
        EXPECT_EQ(r.w, c.w) << c.sheet;
        EXPECT_EQ(r.h, c.h) << c.sheet;
        // Equal to its own floor means the frame starts on a whole pixel, so sampling does not mix
        // in a neighbouring one.
        EXPECT_EQ(r.x, std::floor(r.x)) << c.sheet;
        EXPECT_EQ(r.y, std::floor(r.y)) << c.sheet;
    }
}

TEST_F(AtlasBuilderTest, AFrameSharedBySheetsIsPackedOnce)
{
    const Area& quad = SheetNamed("quad").frames.at(0);
    const Area& walk = SheetNamed("walk").frames.at(0);
    // One shared corner means one packed copy. The two sheets still keep their own hotspots for
    // it, (8, 12) and (1, 14) in the table of the test above.
    EXPECT_EQ(quad.u, walk.u);
    EXPECT_EQ(quad.v, walk.v);
}

TEST_F(AtlasBuilderTest, TextureCoordinatesCountUpwardFromTheBottomEdge)
{
    // The quad's top rows are red and green, its lower rows blue and yellow.
    const Area& a = SheetNamed("quad").frames.at(0);
    // The points sit on both sides of each colour border, x 7 and 8 and y 3 and 4, and in two
    // opposite corners, so a shift by one pixel or a flipped frame shows up.
    const struct {
        int x, y;
        Rgba colour;
    } checks[] = {{0, 0, {255, 0, 0, 255}}, {7, 3, {255, 0, 0, 255}},   {8, 3, {0, 255, 0, 255}},
                  {7, 4, {0, 0, 255, 255}}, {8, 4, {255, 255, 0, 255}}, {23, 15, {255, 255, 0, 255}}};
    for (const auto& c : checks)
        EXPECT_EQ(FramePixel(a, c.x, c.y), c.colour) << c.x << ", " << c.y;
}

TEST_F(AtlasBuilderTest, PixelsHoldStraightAlpha)
{
    // Half-transparent red is stored as full red with half alpha, not premultiplied.
    const Rgba p = FramePixel(SheetNamed("half").frames.at(0), 4, 4);
    // Premultiplied red would be about 128 here.
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    // Half of 255 is 127.5, so either rounding is accepted.
    EXPECT_NEAR(p.a, 128, 1);
}

TEST_F(AtlasBuilderTest, PaddingRepeatsEachFramesEdge)
{
    // The two frames differ in colour, so padding taken from the wrong frame would be noticed.
    for (size_t f = 0; f < 2; ++f) {
        const Area& a = SheetNamed("blocks").frames.at(f);
        const Rgba colour = f == 0 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
        const PixelRect r = Place(a);
        const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
        // The frames are 16 pixels wide and high, so -1 and 16 lie just outside. Running over both
        // includes the four corners of the padding, which filtering can also reach.
        for (int i = -1; i <= 16; ++i) {
            EXPECT_EQ(atlas.At(x0 + i, y0 - 1), colour) << "above, " << i;
            EXPECT_EQ(atlas.At(x0 + i, y0 + 16), colour) << "below, " << i;
            EXPECT_EQ(atlas.At(x0 - 1, y0 + i), colour) << "left, " << i;
            EXPECT_EQ(atlas.At(x0 + 16, y0 + i), colour) << "right, " << i;
        }
    }
}

TEST_F(AtlasBuilderTest, ClearPixelsBesideAShapeCarryItsColour)
{
    // The disc's rim runs through row 2; row 1 is clear but red, and so is its padding.
    const Area& a = SheetNamed("disc").frames.at(0);
    // Column 8 is the middle of the disc, and -1 is the padding row above the frame. Filtering
    // blends the rim with these clear pixels, so black ones would give the shape a dark fringe.
    for (int y : {-1, 0, 1}) {
        const Rgba p = FramePixel(a, 8, y);
        EXPECT_EQ(p.a, 0) << y;
        EXPECT_GT(p.r, 200) << y;
        EXPECT_LT(p.g + p.b, 20) << y;
    }
}

// A group folder written by a test, built into a data folder of its own.
struct BadSource {
    const char* name;
    const char* manifest;
    const char* namedFile; // what the message must name
};

// A fixture of its own, so these cases do not first build the fixture atlas.
class AtlasBuilderBadSourceTest : public ::testing::TestWithParam<BadSource>
{
};

constexpr const char* kGoodAtlas =
    "atlas { name = 'good', folder = 'texture/t', sprites = { { name = 'a', frames = { 'ok.svg' } } } }\n";

TEST_P(AtlasBuilderBadSourceTest, StopsTheBuildNamingTheFileAndWritesNothing)
{
    // The data folder lies beside the group, so the sources written here are not counted as
    // output.
    const std::string group = MakeTempFolder() + "/group", data = group + "/../data";
    // All three pictures are written for every case, and the manifest alone decides which are
    // used: one valid, one cut off inside a tag, one without width and height.
    WriteText(
        group + "/ok.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' height='4'/></svg>");
    WriteText(group + "/broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect");
    WriteText(group + "/nosize.svg",
              "<svg xmlns='http://www.w3.org/2000/svg'><rect width='4' height='4'/></svg>");
    WriteText(group + "/manifest.lua", std::string(kGoodAtlas) + GetParam().manifest);
    const ToolRun run = RunAtlasBuilder(group + "/manifest.lua", data);
    // The exact code tells a reported error from a crash, which would end with another one.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.messages.find(GetParam().namedFile), std::string::npos) << run.messages;
    EXPECT_EQ(FilesBelow(data), std::vector<std::string>{})
        << "the good atlas of the group is not written either";
}

// The third text is searched for in the messages, and may be a file, a file with its line, or the
// wording of the error. TextureNameTwice uses a different folder from the good atlas, so a name
// must be unique across folders. In the last case a picture 4 pixels wide and high cannot be split
// into three whole cells.
const BadSource kBadSources[] = {
    {"MissingSvg",
     "atlas { name = 'b', folder = 'x', sprites = { { name = 'b', frames = { 'gone.svg' } } } }", "gone.svg"},
    {"SvgThatFailsToRender", "texture { name = 'b', folder = 'x', svg = 'broken.svg' }", "broken.svg"},
    {"SvgWithoutSize", "texture { name = 'b', folder = 'x', svg = 'nosize.svg' }", "nosize.svg"},
    {"LuaSyntaxError", "atlas { name = 'b' folder = 'x' }", "manifest.lua:2:"},
    {"UnknownField", "texture { name = 'b', folder = 'x', svg = 'ok.svg', hotspot = { 1, 2 } }",
     "manifest.lua:2: texture 1 has an unknown field \"hotspot\""},
    {"FolderOutsideTheDataFolder", "texture { name = 'b', folder = '../x', svg = 'ok.svg' }",
     "manifest.lua:2:"},
    {"SvgOutsideTheGroup", "texture { name = 'b', folder = 'x', svg = '../ok.svg' }", "manifest.lua:2:"},
    {"SpriteNameTwice",
     "atlas { name = 'b', folder = 'x', sprites = { { name = 's', frames = { 'ok.svg' } }, "
     "{ name = 's', frames = { 'ok.svg' } } } }",
     "manifest.lua:2:"},
    {"TextureNameTwice", "texture { name = 'good', folder = 'y', svg = 'ok.svg' }", "manifest.lua"},
    {"HotspotsNotOnePerFrame",
     "atlas { name = 'b', folder = 'x', sprites = { { name = 's', frames = { 'ok.svg' }, "
     "hotspots = { { 1, 1 }, { 2, 2 } } } } }",
     "manifest.lua:2:"},
    {"ScriptRaisesAnError", "error('no art today')", "no art today"},
    {"ThemeGridThatDoesNotDivide",
     "theme { name = 't', folder = 'x', global = 'T', parts = { { name = 'p', svg = 'ok.svg', cells = { 3, 1 "
     "} } } }",
     "ok.svg"},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, AtlasBuilderBadSourceTest, ::testing::ValuesIn(kBadSources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtlasBuilderTest, TheContactSheetShowsEverySheetAndTexture)
{
    // Written beside the data folder, which is the tool's input.
    const std::string sheet = data + "/../contact_sheet.png";
    const ToolRun run = RunTool(KILN_CONTACT_SHEET, {data, sheet}, sheet);
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    // Five sprite sheets of the atlas and the one whole texture.
    EXPECT_NE(run.output.find("6 pictures"), std::string::npos) << run.output;
    Picture picture;
    ASSERT_TRUE(picture.Read(sheet));
    EXPECT_GT(picture.image.height, 40);
}

TEST(AtlasBuilderManifest, ThemeTableGivesTheTopLeftPictureOfEachGrid)
{
    const std::string group = MakeTempFolder() + "/group", data = group + "/../data";
    // A 2 x 2 grid of 8 x 8 pictures: the top-left one white, the others black.
    WriteText(group + "/grid.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
              "<rect width='16' height='16'/><rect width='8' height='8' fill='#fff'/></svg>");
    // The function looks up T only when it is called, so getting 8 from it at the end shows that
    // the style script reached the generated file and sees the theme table.
    WriteText(group + "/style.lua", "function Styled() return T.grid.size.w end\n");
    WriteText(group + "/manifest.lua",
              "theme { name = 'tt', folder = 'th', global = 'T', script = 'style.lua',"
              " parts = { { name = 'grid', svg = 'grid.svg', cells = { 2, 2 },"
              " border = { 3, 2 } } } }\n");
    const ToolRun run = RunAtlasBuilder(group + "/manifest.lua", data);
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // On failure Lua leaves the error text on top of the stack, where the message reads it.
    ASSERT_EQ(luaL_dofile(L, (data + "/th/tt.lua").c_str()), 0) << lua_tostring(L, -1);
    // The eleven results land on the stack in this order, so the indexes 1 to 11 below follow the
    // return list. Adding a value in the middle shifts all later ones, and the theme file itself
    // must leave nothing on the stack.
    ASSERT_EQ(luaL_dostring(L, "local g = T.grid return T.texture, g.uv.x, g.uv.y, g.uv.w, g.uv.h,"
                               " g.uvBorder.x, g.uvBorder.y, g.size.h, g.border.x, g.cells.rows, Styled()"),
              0);
    EXPECT_STREQ(lua_tostring(L, 1), "tt");
    Picture picture;
    ASSERT_TRUE(picture.Read(data + "/th/tt.png"));
    const int W = picture.image.width, H = picture.image.height;
    // Putting the uv values into an Area lets the theme picture use the same conversion to pixels
    // as the sprites.
    const Area cell{0, 0, lua_tonumber(L, 2), lua_tonumber(L, 3), lua_tonumber(L, 4), lua_tonumber(L, 5),
                    8, 8};
    const PixelRect r = ToPixels(cell, W, H);
    EXPECT_EQ(r.w, 8);
    EXPECT_EQ(r.h, 8);
    EXPECT_EQ(picture.At(static_cast<int>(r.x), static_cast<int>(r.y)), (Rgba{255, 255, 255, 255}));
    // Eight pixels to the right, and then eight down, begin the neighbouring cells. Both must be
    // black, which proves that the rectangle is the top-left cell and not one counted from the
    // bottom.
    EXPECT_EQ(picture.At(static_cast<int>(r.x) + 8, static_cast<int>(r.y)), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(picture.At(static_cast<int>(r.x), static_cast<int>(r.y) + 8), (Rgba{0, 0, 0, 255}));
    // The uv border is a fraction of the texture: with a width of 16, a border of 3 would be
    // stored as 0.1875. Multiplying by the real size gives the manifest's pixels back.
    EXPECT_EQ(lua_tonumber(L, 6) * W, 3);
    EXPECT_EQ(lua_tonumber(L, 7) * H, 2);
    EXPECT_EQ(lua_tonumber(L, 8), 8);
    EXPECT_EQ(lua_tonumber(L, 9), 3);
    EXPECT_EQ(lua_tonumber(L, 10), 2);
    EXPECT_EQ(lua_tonumber(L, 11), 8);
    lua_close(L);
}

} // namespace
} // namespace kiln_test
