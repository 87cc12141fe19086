#pragma once
// What the level's end-to-end tests share: the game with the level scene linked in, a copy
// of the built data set whose level 0 is built from a test source, the way from the menu
// into the level, mouse events through SDL's queue and the check of the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "framework/game/garden.h"
#include "framework/game/garden_entry.h"
#include "level/controller/level_links.h"
#include "level/controller/vorn_widget.h"
#include "scene/e2e/screen_run.h"
#include "support/log_capture.h"
#include "tools/level_builder/level_builder.h"
#include "units/worker/worker.h"

namespace level_e2e
{

using namespace screens_e2e;

// The data folder the next run of the game reads ({StaticPath}).
inline std::string& DataCopy()
{
    static std::string folder;
    return folder;
}

inline std::string& g_DataCopy = DataCopy();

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

inline kiln::cGameObject* MakeLevelGame()
{
    return new LevelGame();
}

// Walkable columns 8 to 22 and rows 6 to 18 inside a wall, with a wall of its own across
// column 15 from row 6 to row 9.
inline std::vector<std::string> WalledGrid()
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
// given, on the grid given) and, when asked, the editor switched on.
inline void PrepareData(bool editor, const std::string& units = "",
                        const std::vector<std::string>& grid = WalledGrid())
{
    namespace fs = std::filesystem;
    // Beside the test's folder, which every run of the entry code empties.
    g_DataCopy = kiln_test::MakeTempFolder() + "-data";
    fs::remove_all(g_DataCopy);
    fs::copy(KILN_BUILT_DATA, g_DataCopy, fs::copy_options::recursive);
    // A name no scenario knows, so the level opens plainly: no talk, tasks or weather.
    std::string source = "return { name = \"e2e\", objects = {\n"
                         "  { type = 2, kind = \"simple=map_back0\", layer = 0, x = 0, y = 0 },\n"
                         "  { type = 2, kind = \"simple=map_back2\", layer = 0, x = 0, y = 512 },\n"
                         "  { type = 2, kind = \"simple=map_tree0\", layer = 3, x = 420, y = 470 },\n"
                         "  { type = 17, kind = \"chip\", x = 512, y = 384 },\n"
                         "  { type = 17, kind = \"rabbit\", x = 620, y = 330 },\n" +
                         units + "}, grid = {\n";
    for (const std::string& row : grid)
        source += "  \"" + row + "\",\n";
    source += "} }\n";
    const std::string file = g_DataCopy + "/level000.lua";
    std::ofstream(file) << source;
    ASSERT_EQ(RunLevelBuilder({"level_builder", file, g_DataCopy + "/level/level000.lvl", g_DataCopy}), 0);
    if (editor)
        std::ofstream(g_DataCopy + "/conf/cheats.lua") << "levelEditor = 1\n";
}

inline cVornWidget* Level()
{
    return dynamic_cast<cVornWidget*>(FocusedScene());
}

inline bool WindowShown(const char* window)
{
    return kiln::g_Game && kiln::g_Game->gui->IsWindowVisible(window);
}

inline void Mouse(Uint32 type, Uint8 button, const kiln::vec2& v)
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

inline std::vector<cWorker*> Workers()
{
    std::vector<cWorker*> out;
    ObjectList found;
    if (cVornWidget* level = Level())
        level->FindObjectsByType(found, 104, -1);
    for (cObject* o : found)
        out.push_back(static_cast<cWorker*>(o));
    return out;
}

inline kiln::vec2 CellOnScreen(int column, int row)
{
    kiln::vec2 centre;
    if (cVornWidget* level = Level())
        level->GetCellCenter(centre, {column, row});
    return WorldOnScreen(centre);
}

// From the menu through the map's "Play" and the four comics pictures into the level, until
// the given window of the level shows.
inline void PlayFromTheMenu(Script& s, const char* window = "level")
{
    s.Until([] { return Playing("menu") && WindowShown("menu"); }).Wait(10);
    s.Do([] { ClickAt(ControlCentre("menu", "btStart")); });
    s.Until([] { return Playing("map") && WindowShown("map"); }).Wait(10);
    s.Do([] { ClickAt(ControlCentre("map", "play")); });
    s.Until([] { return Playing("comics"); }).Wait(20);
    for (int i = 0; i < 4; ++i)
        s.Do([] { ClickAt({512, 384}); }).Wait(25);
    s.Until([window] { return Playing("level") && WindowShown(window); }).Wait(10);
}

inline void ExpectCleanLog(const kiln_test::LogCapture& log)
{
    for (const auto& line : log.lines) {
        EXPECT_NE(line.level, kiln::LOG_ERROR) << line.sender << ": " << line.message;
        EXPECT_FALSE(ReportsMissingResource(line.message)) << line.sender << ": " << line.message;
    }
}

// Every locale key read with an empty text was empty before the run already.
inline void ExpectNoNewEmptyTexts(const std::set<std::string>& before, const std::set<std::string>& after)
{
    for (const std::string& key : after)
        EXPECT_TRUE(before.count(key)) << "locale key read with an empty text: " << key;
}

} // namespace level_e2e
