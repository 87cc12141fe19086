#pragma once
// What the level play runs through the real entry code share: the game object on a copy of
// the built data set, the focused level, the way from the menu into a level, and the log
// checked for errors and missing resources.
#include <set>
#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "framework/game/garden_entry.h"
#include "level/controller/level_links.h"
#include "level/controller/vorn_widget.h"
#include "scene/e2e/screen_run.h"
#include "support/log_capture.h"
#include "units/worker/worker.h"

namespace level_e2e
{

// The data folder the next run of the game reads ({StaticPath}).
inline std::string& DataCopy()
{
    static std::string folder;
    return folder;
}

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
        kiln::g_StaticPath = DataCopy();
        cGardenEntry::Start();
    }
};

inline kiln::cGameObject* MakeLevelGame()
{
    return new LevelGame();
}

inline cVornWidget* Level()
{
    return dynamic_cast<cVornWidget*>(screens_e2e::FocusedScene());
}

inline bool WindowShown(const char* window)
{
    return kiln::g_Game && kiln::g_Game->gui->IsWindowVisible(window);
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
    return screens_e2e::WorldOnScreen(centre);
}

// From the menu through the map's "Play" and the four comics pictures into the level, until
// the given window of the level shows.
inline void PlayFromTheMenu(screens_e2e::Script& s, const char* window = "level")
{
    using namespace screens_e2e;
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
        EXPECT_FALSE(screens_e2e::ReportsMissingResource(line.message))
            << line.sender << ": " << line.message;
    }
}

// Every locale key read with an empty text was empty before the run already.
inline void ExpectNoNewEmptyTexts(const std::set<std::string>& before, const std::set<std::string>& after)
{
    for (const std::string& key : after)
        EXPECT_TRUE(before.count(key)) << "locale key read with an empty text: " << key;
}

} // namespace level_e2e
