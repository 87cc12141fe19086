// Every screen of the menu, map, achievements and comics in turn through the real entry
// code: no log line may report a missing texture, sprite sheet, sound, font or window, and
// no locale key read during the run may have an empty text (a missing key reads as an
// empty entry in the table, so the table is read at the end of the run).
#include <gtest/gtest.h>

#include <set>

#include "engine/gui/gui.h"
#include "engine/gui/locale_texts.h"
#include "framework/game/garden.h"
#include "screen_run.h"
#include "support/log_capture.h"

namespace
{

using namespace screens_e2e;

void Visit(Script& s, const std::string& screen, const std::string& from)
{
    s.Do([screen, from] { g_Garden->ChangeScreen(screen, from); });
    const std::string scene = screen.rfind("comics", 0) == 0 ? "comics" : screen;
    s.Until([scene] { return Playing(scene); }).Wait(30);
}

TEST(ScreenScenesVisit, EveryScreenFindsItsResourcesAndTexts)
{
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeScreenGame;
    WriteProfile(run.AppFolder(), FreshProfile());
    kiln_test::LogCapture log;
    const std::set<std::string> emptyBefore = EmptyTexts();
    std::set<std::string> emptyAfter;
    std::vector<std::string> visited;
    Script s;
    s.Until([] { return Playing("menu"); }).Wait(30);
    s.Do([] { MoveTo({512, 300}); });
    Visit(s, "map", "menu");
    Visit(s, "achieve", "map");
    Visit(s, "menu", "achieve");
    for (const char* comics : {"comics0", "comics1", "comics2", "comics3"}) {
        Visit(s, comics, "menu");
        // Escape leads to the screen after the comics (comics0's level is refused).
        s.Do([] { PressKey(SDLK_ESCAPE); }).Wait(30);
        s.Do([&visited] { visited.push_back(FocusedScene() ? FocusedScene()->name : ""); });
    }
    s.Do([&] { emptyAfter = EmptyTexts(); });
    run.Run(std::ref(s), 6000);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();

    EXPECT_EQ(visited, (std::vector<std::string>{"comics", "map", "map", "map"}));
    for (const auto& line : log.lines)
        EXPECT_FALSE(ReportsMissingResource(line.message)) << line.sender << ": " << line.message;
    for (const std::string& key : emptyAfter)
        EXPECT_TRUE(emptyBefore.count(key)) << "locale key read with an empty text: " << key;
}

} // namespace
