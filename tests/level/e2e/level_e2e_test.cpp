// A gameplay level through the real entry code and main loop: a new profile's "Play", the
// comics into the level, the level window, the animals on the grid, the pause window's
// restart and end, and with the editor switch on the area tool painting cells that "_save"
// keeps for the next start. Input goes through SDL's queue; frames are read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/window.h"
#include "framework/game/garden.h"
#include "framework/screens/screen_calls.h"
#include "level/controller/level_links.h"
#include "level/controller/vorn_widget.h"
#include "scene/e2e/screen_run.h"
#include "scene/objects/object.h"
#include "support/log_capture.h"
#include "tools/level_builder/level_builder.h"
#include "units/resources/source.h"
#include "units/worker/worker.h"

namespace
{

using kiln::vec2;
using namespace screens_e2e;

std::string g_DataCopy;

struct LevelGame : cGardenEntry {
    static GardenLinks Links()
    {
        GardenLinks links;
        AddScreenSceneLinks(links);
        AddLevelSceneLinks(links);
        return links;
    }
    LevelGame() : cGardenEntry(Links()) {}
    void Start() override
    {
        kiln::g_StaticPath = g_DataCopy;
        cGardenEntry::Start();
    }
};

kiln::cGameObject* MakeLevelGame()
{
    return new LevelGame();
}

// Walkable columns 8 to 22 and rows 6 to 18 inside a wall, with a wall of its own across
// column 15 from row 6 to row 9.
std::vector<std::string> WalledGrid()
{
    std::vector<std::string> rows;
    for (int r = 0; r < 25; ++r) {
        std::string row(31, '#');
        for (int c = 8; c <= 22; ++c)
            if (r >= 6 && r <= 18 && !(c == 15 && r <= 9))
                row[static_cast<size_t>(c)] = '0';
        rows.push_back(row);
    }
    return rows;
}

// The data set copied, with level 0 built from a test source (with the units' objects
// given) and, when asked, the editor switched on.
void PrepareData(bool editor, const std::string& units = "")
{
    namespace fs = std::filesystem;
    // Beside the test's folder, which every run of the entry code empties.
    g_DataCopy = kiln_test::MakeTempFolder() + "-data";
    fs::remove_all(g_DataCopy);
    fs::copy(KILN_BUILT_DATA, g_DataCopy, fs::copy_options::recursive);
    std::string source = "return { name = \"000\", objects = {\n"
                         "  { type = 2, kind = \"simple=map_back0\", layer = 0, x = 0, y = 0 },\n"
                         "  { type = 2, kind = \"simple=map_back2\", layer = 0, x = 0, y = 512 },\n"
                         "  { type = 2, kind = \"simple=map_tree0\", layer = 3, x = 420, y = 470 },\n"
                         "  { type = 17, kind = \"chip\", x = 512, y = 384 },\n"
                         "  { type = 17, kind = \"rabbit\", x = 620, y = 330 },\n" +
                         units + "}, grid = {\n";
    for (const std::string& row : WalledGrid())
        source += "  \"" + row + "\",\n";
    source += "} }\n";
    const std::string file = g_DataCopy + "/level000.lua";
    std::ofstream(file) << source;
    ASSERT_EQ(RunLevelBuilder({"level_builder", file, g_DataCopy + "/level/level000.lvl", g_DataCopy}), 0);
    if (editor)
        std::ofstream(g_DataCopy + "/conf/cheats.lua") << "levelEditor = 1\n";
}

kiln::vec2 ControlCentre(const std::string& window, const std::string& control)
{
    kiln::cWindow* w = kiln::g_Game->gui->FindWindow(window);
    if (!w)
        return {};
    const int i = w->FindControl(control);
    if (i >= w->GetControlCount())
        return {};
    const kiln::Rect r = w->controls[static_cast<size_t>(i)]->GetRect();
    return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

cVornWidget* Level()
{
    return dynamic_cast<cVornWidget*>(FocusedScene());
}

bool WindowShown(const char* window)
{
    return kiln::g_Game && kiln::g_Game->gui->IsWindowVisible(window);
}

void Mouse(Uint32 type, Uint8 button, const vec2& v)
{
    int x = 0, y = 0;
    VirtualToClient(v, x, y);
    SDL_Event e{};
    if (type == SDL_MOUSEMOTION) {
        e.type = type;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = button ? SDL_BUTTON(button) : 0;
    } else {
        e.type = type;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

vec2 CellOnScreen(int column, int row)
{
    vec2 centre;
    if (cVornWidget* level = Level())
        level->GetCellCenter(centre, {column, row});
    return WorldOnScreen(centre);
}

// From the menu through the map's "Play" and the four comics pictures into the level.
void PlayFromTheMenu(Script& s)
{
    s.Until([] { return Playing("menu") && WindowShown("menu"); }).Wait(10);
    s.Do([] { ClickAt(ControlCentre("menu", "btStart")); });
    s.Until([] { return Playing("map") && WindowShown("map"); }).Wait(10);
    s.Do([] { ClickAt(ControlCentre("map", "play")); });
    s.Until([] { return Playing("comics"); }).Wait(20);
    for (int i = 0; i < 4; ++i)
        s.Do([] { ClickAt({512, 384}); }).Wait(25);
    s.Until([] { return Playing("level") && WindowShown("level"); }).Wait(10);
}

void ExpectCleanLog(const kiln_test::LogCapture& log)
{
    for (const auto& line : log.lines) {
        EXPECT_NE(line.level, kiln::LOG_ERROR) << line.sender << ": " << line.message;
        EXPECT_FALSE(ReportsMissingResource(line.message)) << line.sender << ": " << line.message;
    }
}

// The layer and type string of every object, in scene order.
std::vector<std::string> SceneObjects()
{
    std::vector<std::string> out;
    if (cVornWidget* level = Level())
        for (int l = 0; l < kLayerCount; ++l)
            for (const cObject* o : level->Layer(l))
                out.push_back(std::to_string(l) + ":" + std::to_string(o->GetObjectType()) + ":" +
                              o->GetType());
    return out;
}

bool Near(const uint8_t* p, int r, int g, int b, int tolerance = 40)
{
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
           std::abs(p[2] - b) <= tolerance;
}

std::string Rgb(const uint8_t* p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

TEST(LevelPlay, ComicsIntoTheLevelPauseRestartAndEnd)
{
    PrepareData(false);
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeLevelGame;
    WriteProfile(run.AppFolder(), FreshProfile());
    kiln_test::LogCapture log;
    plat::FrameImage frame;
    std::string png;
    std::vector<std::string> before, after;
    int animalSamples = 0, offGrid = 0;
    std::string levelName;
    vec2 treeOnScreen, groundOnScreen;
    std::string lastScene;
    int lastMode = -1;
    Script s;
    PlayFromTheMenu(s);
    s.Do([&] {
        levelName = Level()->levelName;
        before = SceneObjects();
    });
    // The animals wander, never off the walkable cells.
    auto sample = [&](int) {
        ObjectList animals;
        Level()->FindObjectsByType(animals, 17, -1);
        for (cObject* a : animals) {
            GridCell cell;
            Level()->GetObjectCell(cell, a);
            ++animalSamples;
            offGrid += Level()->GetCellKindAt(cell) < 0;
        }
        return animalSamples >= 2 * 300;
    };
    s.Then(sample);
    s.Do([&] {
        treeOnScreen = WorldOnScreen({420.0f, 470.0f});
        groundOnScreen = CellOnScreen(17, 12);
    });
    s.Capture(frame, "level_play.png", png);
    s.Do([] { PressKey(SDLK_ESCAPE); });
    s.Until([] { return WindowShown("escape"); }).Wait(10);
    s.Do([] { ClickAt(ControlCentre("escape", "btRestart")); });
    s.Until([] { return Playing("level") && WindowShown("level"); }).Wait(5);
    s.Do([&] { after = SceneObjects(); });
    // The pause window's closing ends before it is asked for again.
    s.Until([] { return !WindowShown("escape"); }).Wait(30);
    s.Do([] { PressKey(SDLK_ESCAPE); });
    s.Until([] { return WindowShown("escape"); }).Wait(10);
    s.Do([] { ClickAt(ControlCentre("escape", "btEnd")); });
    s.Until([&] {
         lastScene = FocusedScene() ? FocusedScene()->name : "";
         lastMode = FocusedScene() ? FocusedScene()->mode : -1;
         return Playing("map") && WindowShown("map");
     }).Wait(5);
    run.Run(std::ref(s), 6000);
    if (!s.Finished())
        std::printf("at the end: %s mode %d\n", lastScene.c_str(), lastMode);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    std::printf("frame: %s\n", png.c_str());

    EXPECT_EQ(levelName, "000");
    EXPECT_EQ(before.size(), 7u) << "three decor, two animals, the render area and the highlight";
    EXPECT_EQ(before, after);
    EXPECT_EQ(offGrid, 0) << "of " << animalSamples;
    ASSERT_GT(frame.width, 0);
    // The tree's crown over the ground, and no grid drawn in play.
    const uint8_t* tree = PixelAt(frame, treeOnScreen + vec2(10.0f, 62.0f));
    EXPECT_TRUE(tree[1] > tree[0] + 30 && tree[1] > tree[2] + 30) << "the tree: " << Rgb(tree);
    const uint8_t* ground = PixelAt(frame, groundOnScreen);
    EXPECT_FALSE(Near(ground, 96, 224, 96, 30)) << "no grid overlay: " << Rgb(ground);
    ExpectCleanLog(log);
}

// The painted rectangle: columns 10 to 12, rows 12 and 13.
constexpr GridCell kPaintFrom{10, 12};
constexpr GridCell kPaintTo{12, 13};

int PaintedKinds(cLevelWidget& level, int kind)
{
    int n = 0;
    for (int c = kPaintFrom.column; c <= kPaintTo.column; ++c)
        for (int r = kPaintFrom.row; r <= kPaintTo.row; ++r)
            n += level.GetCellKind(c, r) == kind;
    return n;
}

TEST(LevelPlay, TheEditorsAreaToolPaintsCellsThatTheNextStartReads)
{
    PrepareData(true);
    kiln_test::LogCapture log;
    plat::FrameImage frame;
    std::string png;
    vec2 painted, open, wall;
    int paintedBefore = -1, modeAfterTab = -1;
    bool gridShown = false;
    {
        kiln_test::EntryRun run;
        run.hooks.makeGameObject = &MakeLevelGame;
        WriteProfile(run.AppFolder(), FreshProfile());
        Script s;
        PlayFromTheMenu(s);
        s.Do([] { PressKey(SDLK_TAB); });
        s.Until([] { return Level() && Level()->mode == SCENE_EDITOR; }).Wait(10);
        s.Do([&] {
            modeAfterTab = Level()->mode;
            gridShown = Level()->showGrid;
            Level()->PostEditorCommand(kAreaToolType, "", 1);
        });
        s.Wait(2).Do([] { Mouse(SDL_MOUSEMOTION, 0, CellOnScreen(kPaintFrom.column, kPaintFrom.row)); });
        s.Wait(2).Do([] {
            Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, CellOnScreen(kPaintFrom.column, kPaintFrom.row));
        });
        s.Wait(2).Do(
            [] { Mouse(SDL_MOUSEMOTION, SDL_BUTTON_LEFT, CellOnScreen(kPaintTo.column, kPaintTo.row)); });
        s.Wait(2).Do(
            [] { Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, CellOnScreen(kPaintTo.column, kPaintTo.row)); });
        s.Wait(2).Do([] { PressKey(SDLK_1); });
        // The right button drops the selection, so the painted cells show their kind.
        s.Wait(2).Do([] { Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, {512, 600}); });
        s.Wait(2).Do([] { Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, {512, 600}); });
        s.Wait(5).Do([&] {
            paintedBefore = PaintedKinds(*Level(), 1);
            painted = CellOnScreen(11, 12);
            open = CellOnScreen(17, 12);
            wall = CellOnScreen(15, 7);
        });
        s.Capture(frame, "level_editor_grid.png", png);
        s.Do([] { Level()->PostEditorCommand(0, "_save", 0); }).Wait(5);
        run.Run(std::ref(s), 6000);
        ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
        std::printf("frame: %s\n", png.c_str());
    }
    EXPECT_EQ(modeAfterTab, SCENE_EDITOR);
    EXPECT_TRUE(gridShown);
    EXPECT_EQ(paintedBefore, 6);
    ASSERT_GT(frame.width, 0);
    // Over the same ground: kind 1 is drawn clear, kind 0 green, kind -1 dark.
    const uint8_t* one = PixelAt(frame, painted);
    const uint8_t* zero = PixelAt(frame, open);
    const uint8_t* none = PixelAt(frame, wall);
    const std::string seen = Rgb(one) + " / " + Rgb(zero) + " / " + Rgb(none);
    EXPECT_GT(zero[1] - zero[0], one[1] - one[0] + 60) << seen;
    EXPECT_LT(none[0] + none[1] + none[2], one[0] + one[1] + one[2] - 150) << seen;

    // The next start reads the saved level.
    int paintedAfter = -1, wallAfter = -1;
    {
        kiln_test::EntryRun run;
        run.hooks.makeGameObject = &MakeLevelGame;
        WriteProfile(run.AppFolder(), FreshProfile());
        Script s;
        PlayFromTheMenu(s);
        s.Do([&] {
            paintedAfter = PaintedKinds(*Level(), 1);
            wallAfter = Level()->GetCellKind(15, 7);
        });
        run.Run(std::ref(s), 4000);
        ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    }
    EXPECT_EQ(paintedAfter, 6);
    EXPECT_EQ(wallAfter, -1);
    ExpectCleanLog(log);
}

} // namespace

namespace
{

// The home (the sixth object, so its id is 6) with its door, two trees, a nugget, a well and
// three workers on the walkable cells.
const char* const kUnits = "  { type = 101, kind = \"base00\", x = 420, y = 512 },\n"
                           "  { type = 3, data = 6, x = 352, y = 444 },\n"
                           "  { type = 106, kind = \"tree00_2\", x = 744, y = 425 },\n"
                           "  { type = 106, kind = \"tree01_1\", x = 689, y = 310 },\n"
                           "  { type = 106, kind = \"nugget00\", x = 766, y = 505 },\n"
                           "  { type = 106, kind = \"well00\", x = 905, y = 468 },\n"
                           "  { type = 104, kind = \"\", x = 491, y = 406 },\n"
                           "  { type = 104, kind = \"\", x = 618, y = 416 },\n"
                           "  { type = 104, kind = \"\", x = 614, y = 589 },\n";

std::vector<cWorker*> Workers()
{
    std::vector<cWorker*> out;
    ObjectList found;
    if (cVornWidget* level = Level())
        level->FindObjectsByType(found, 104, -1);
    for (cObject* o : found)
        out.push_back(static_cast<cWorker*>(o));
    return out;
}

TEST(LevelPlay, WorkersWanderAndOneCutsATreeForTheHome)
{
    PrepareData(false, kUnits);
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeLevelGame;
    WriteProfile(run.AppFolder(), FreshProfile());
    kiln_test::LogCapture log;
    plat::FrameImage frame;
    std::string png;
    size_t workers = 0, doors = 0;
    int woodBefore = -1, woodAfter = -1, moved = 0, treeState = -1;
    std::vector<vec2> starts;
    std::string treeHint, wellHint, treeText, profitText;
    cSource* tree = nullptr;
    Script s;
    PlayFromTheMenu(s);
    s.Do([&] {
        cVornWidget* level = Level();
        workers = Workers().size();
        doors = level->homeBuilding ? level->homeBuilding->attached.size() : 0;
        ObjectList sources;
        level->FindObjectsByTypeName(sources, "tree00_2", -1);
        tree = sources.empty() ? nullptr : static_cast<cSource*>(sources.front());
        woodBefore = level->stock[0];
        for (cWorker* w : Workers())
            starts.push_back(w->GetPosition());
        if (tree && !Workers().empty())
            level->MoveManTo(Workers().front(), tree, 0);
    });
    s.Until([&] { return Level()->stock[0] > woodBefore || !tree; }).Wait(20);
    s.Do([&] {
        woodAfter = Level()->stock[0];
        treeState = tree ? tree->GetState() : -1;
        treeHint = tree ? tree->GetHintText() : "";
        treeText = Text("tree");
        profitText = Text("Profit");
        ObjectList wells;
        Level()->FindObjectsByTypeName(wells, "well00", -1);
        wellHint = wells.empty() ? "" : static_cast<cSource*>(wells.front())->GetHintText();
        const std::vector<cWorker*> now = Workers();
        for (size_t i = 0; i < now.size() && i < starts.size(); ++i)
            moved += (now[i]->GetPosition() - starts[i]).Length() > 10.0f;
    });
    s.Capture(frame, "level_workers.png", png);
    run.Run(std::ref(s), 4000);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    std::printf("frame: %s\n", png.c_str());

    EXPECT_EQ(workers, 3u);
    EXPECT_EQ(doors, 1u);
    EXPECT_EQ(woodAfter, woodBefore + 20);
    EXPECT_EQ(treeState, SOURCE_EXHAUSTED);
    EXPECT_GE(moved, 2) << "the sent worker and at least one wanderer";
    EXPECT_FALSE(treeText.empty());
    EXPECT_EQ(treeHint.rfind(treeText + "\n", 0), 0u) << treeHint;
    EXPECT_FALSE(profitText.empty());
    EXPECT_NE(wellHint.find(profitText + ": "), std::string::npos) << wellHint;
    ASSERT_GT(frame.width, 0);
    ExpectCleanLog(log);
}

} // namespace
