// A gameplay level through the real entry code and main loop: a new profile's "Play", the
// comics into the level, the level window, the animals on the grid, the pause window's
// restart and end, and with the editor switch on the area tool painting cells that "_save"
// keeps for the next start. Input goes through SDL's queue; frames are read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/locale_texts.h"
#include "engine/gui/window.h"
#include "framework/game/garden.h"
#include "framework/screens/screen_calls.h"
#include "level/controller/vorn_widget.h"
#include "level_run.h"
#include "scene/objects/object.h"
#include "tools/level_builder/level_builder.h"
#include "units/resources/source.h"
#include "units/worker/worker.h"

namespace
{

using kiln::vec2;
using namespace screens_e2e;
using namespace level_e2e;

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
    DataCopy() = kiln_test::MakeTempFolder() + "-data";
    fs::remove_all(DataCopy());
    fs::copy(KILN_BUILT_DATA, DataCopy(), fs::copy_options::recursive);
    // A name no scenario knows, so the level opens plainly: no talk, tasks or weather.
    std::string source = "return { name = \"e2e\", objects = {\n"
                         "  { type = 2, kind = \"simple=map_back0\", layer = 0, x = 0, y = 0 },\n"
                         "  { type = 2, kind = \"simple=map_back2\", layer = 0, x = 0, y = 512 },\n"
                         "  { type = 2, kind = \"simple=map_tree0\", layer = 3, x = 420, y = 470 },\n"
                         "  { type = 17, kind = \"chip\", x = 512, y = 384 },\n"
                         "  { type = 17, kind = \"rabbit\", x = 620, y = 330 },\n" +
                         units + "}, grid = {\n";
    for (const std::string& row : WalledGrid())
        source += "  \"" + row + "\",\n";
    source += "} }\n";
    const std::string file = DataCopy() + "/level000.lua";
    std::ofstream(file) << source;
    ASSERT_EQ(RunLevelBuilder({"level_builder", file, DataCopy() + "/level/level000.lvl", DataCopy()}), 0);
    if (editor)
        std::ofstream(DataCopy() + "/conf/cheats.lua") << "levelEditor = 1\n";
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
    const std::set<std::string> emptyBefore = EmptyTexts();
    std::set<std::string> emptyAfter;
    Script s;
    PlayFromTheMenu(s);
    s.Do([&] {
        levelName = Level()->levelName;
        before = SceneObjects();
        // A level without workers is lost at the first workers-blocked test unless the
        // freeze spell could be paid for.
        Level()->stock[3] = 80;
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
    s.Do([&] {
        after = SceneObjects();
        Level()->stock[3] = 80;
    });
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
    s.Do([&] { emptyAfter = EmptyTexts(); });
    run.Run(std::ref(s), 6000);
    if (!s.Finished())
        std::printf("at the end: %s mode %d\n", lastScene.c_str(), lastMode);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    std::printf("frame: %s\n", png.c_str());

    EXPECT_EQ(levelName, "e2e");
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
    ExpectNoNewEmptyTexts(emptyBefore, emptyAfter);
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
    const std::set<std::string> emptyBefore = EmptyTexts();
    std::set<std::string> emptyAfter;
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
        for (cWorker* w : now)
            w->GetHintText();
        emptyAfter = EmptyTexts();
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
    ExpectNoNewEmptyTexts(emptyBefore, emptyAfter);
    ASSERT_GT(frame.width, 0);
    ExpectCleanLog(log);
}

} // namespace
