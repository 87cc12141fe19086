// The menu, the world map, the achievements wall and the comics through the real entry
// code and main loop on the built data set: input through SDL's queue, frames read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/locale_texts.h"
#include "engine/gui/window.h"
#include "framework/game/garden.h"
#include "scene/screens/achieve.h"
#include "scene/screens/map_path.h"
#include "scene/screens/map_point.h"
#include "screen_run.h"
#include "support/log_capture.h"

namespace
{

using screens_e2e::Script;
using namespace screens_e2e;

// The centre of a control of a shown window, in virtual units.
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

template <class Kind> std::vector<Kind*> ObjectsOf(int type)
{
    std::vector<Kind*> out;
    ObjectList found;
    if (cBaseWidget* scene = FocusedScene())
        scene->FindObjectsByType(found, type, -1);
    for (cObject* o : found)
        if (auto* k = dynamic_cast<Kind*>(o))
            out.push_back(k);
    return out;
}

cMapPoint* PointOfLevel(int index)
{
    for (cMapPoint* p : ObjectsOf<cMapPoint>(7))
        if (p->GetName() == std::to_string(index))
            return p;
    return nullptr;
}

// A line that reports a missing texture, sprite sheet, sound, font or window. (The
// gameplay levels are not part of these screens: their missing files are not counted.)
bool ReportsMissingResource(const kiln_test::LogCapture::Line& line)
{
    std::string lower = line.message;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool missing = lower.find("not found") != std::string::npos || lower.find("can't load") != std::string::npos ||
                         lower.find("missing") != std::string::npos;
    if (!missing || lower.find(".lvl") != std::string::npos || lower.find("settings.lua") != std::string::npos)
        return false;
    for (const char* kind : {"texture", "sprite", "sound", "music", "stream", "font", "window", ".png", ".ogg", ".lua"})
        if (lower.find(kind) != std::string::npos)
            return true;
    return false;
}

void ExpectCleanLog(const kiln_test::LogCapture& log)
{
    for (const auto& line : log.lines) {
        EXPECT_NE(line.level, kiln::LOG_ERROR) << line.sender << ": " << line.message;
        EXPECT_FALSE(ReportsMissingResource(line)) << line.sender << ": " << line.message;
    }
}

// Waits for a scene in play with its window open.
void WaitForScreen(Script& s, const std::string& name, const char* window)
{
    s.Until([name, window] {
        return Playing(name) && kiln::g_Game->gui->IsWindowVisible(window);
    });
    s.Wait(20);
}

TEST(ScreenScenes, MenuThenTheMapOfAFreshProfileWithTheReadyPointsHint)
{
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeScreenGame;
    WriteProfile(run.AppFolder(), FreshProfile());
    kiln_test::LogCapture log;
    plat::FrameImage menu, map, hover;
    std::string menuPng, mapPng, hoverPng;
    int ready = 0, closed = 0;
    size_t dots = 99, labels = 0;
    kiln::vec2 pointOnScreen;
    Script s;
    WaitForScreen(s, "menu", "menu");
    s.Do([] { MoveTo({512, 400}); }).Wait(5).Capture(menu, "screens_menu.png", menuPng);
    s.Do([] { ClickAt(ControlCentre("menu", "btStart")); });
    WaitForScreen(s, "map", "map");
    s.Do([] { MoveTo({512, 384}); }).Wait(5);
    s.Do([&] {
        for (cMapPoint* p : ObjectsOf<cMapPoint>(7))
            (p->GetState() == LEVEL_READY ? ready : closed) += (p->GetState() <= LEVEL_READY);
        for (cMapPath* path : ObjectsOf<cMapPath>(8))
            dots = path->dots.size();
    });
    s.Capture(map, "screens_map_fresh.png", mapPng);
    s.Do([&] {
        cMapPoint* first = PointOfLevel(0);
        ASSERT_NE(first, nullptr);
        pointOnScreen = WorldOnScreen(first->GetPosition() + kiln::vec2(0, 24));
        MoveTo(pointOnScreen);
    });
    s.Wait(30).Do([&] { labels = FocusedScene()->labels.size(); });
    s.Capture(hover, "screens_map_hover.png", hoverPng);
    run.Run(std::ref(s), 3000);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    std::printf("frames: %s %s %s\n", menuPng.c_str(), mapPng.c_str(), hoverPng.c_str());

    EXPECT_EQ(ready, 1);
    EXPECT_EQ(closed, 39);
    EXPECT_EQ(dots, 0u) << "one opened level draws no trail";
    EXPECT_EQ(labels, 1u) << "the ready point's hint";
    ExpectCleanLog(log);
}

} // namespace
