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

void ExpectCleanLog(const kiln_test::LogCapture& log)
{
    for (const auto& line : log.lines) {
        EXPECT_NE(line.level, kiln::LOG_ERROR) << line.sender << ": " << line.message;
        EXPECT_FALSE(ReportsMissingResource(line.message)) << line.sender << ": " << line.message;
    }
}

// Waits for a scene in play with its window open.
void WaitForScreen(Script& s, const std::string& name, const char* window)
{
    s.Until([name, window] { return Playing(name) && kiln::g_Game->gui->IsWindowVisible(window); });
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
    s.Do([] { MoveTo({512, 400}); }).Wait(5).Capture(menu, "scene_menu.png", menuPng);
    s.Do([] { ClickAt(ControlCentre("menu", "btStart")); });
    WaitForScreen(s, "map", "map");
    s.Do([] { MoveTo({512, 384}); }).Wait(40);
    s.Do([&] {
        for (cMapPoint* p : ObjectsOf<cMapPoint>(7))
            (p->GetState() == LEVEL_READY ? ready : closed) += (p->GetState() <= LEVEL_READY);
        for (cMapPath* path : ObjectsOf<cMapPath>(8))
            dots = path->dots.size();
    });
    s.Capture(map, "scene_map_fresh.png", mapPng);
    s.Do([&] {
        cMapPoint* first = PointOfLevel(0);
        ASSERT_NE(first, nullptr);
        pointOnScreen = WorldOnScreen(first->GetPosition() + kiln::vec2(0, 24));
        MoveTo(pointOnScreen);
    });
    s.Wait(30).Do([&] { labels = FocusedScene()->labels.size(); });
    s.Capture(hover, "scene_map_hover.png", hoverPng);
    run.Run(std::ref(s), 3000);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    std::printf("frames: %s %s %s\n", menuPng.c_str(), mapPng.c_str(), hoverPng.c_str());

    EXPECT_EQ(ready, 1);
    EXPECT_EQ(closed, 39);
    EXPECT_EQ(dots, 0u) << "one opened level draws no trail";
    EXPECT_EQ(labels, 1u) << "the ready point's hint";
    ExpectCleanLog(log);
}

// Levels 1 to 5 played: gold, silver, bronze, gold and the fifth ready; the first two
// achievements won, the first not yet seen.
ProfileData ProgressProfile()
{
    ProfileData data = FreshProfile();
    const int grades[] = {LEVEL_GOLD, LEVEL_SILVER, LEVEL_BRONZE, LEVEL_GOLD, LEVEL_READY};
    for (int i = 0; i < 5; ++i) {
        LevelProgress& level = data.levels[static_cast<size_t>(i)];
        level.grade = grades[i];
        level.plays = grades[i] == LEVEL_READY ? 0 : 2 + i;
        level.lastTime = 75.9f + 10.0f * static_cast<float>(i);
        level.bestTime = 70.0f;
        level.lastScore = 1200 + i;
        level.bestScore = 1500 + i;
    }
    data.currentLevel = 4;
    data.achieveProgress[0] = 1.0f;
    data.achieveNew[0] = 1;
    data.achieveProgress[1] = 1.0f;
    return data;
}

TEST(ScreenScenes, ProgressOnTheMapTheAchievementsWallAndEveryComicsScreen)
{
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeScreenGame;
    WriteProfile(run.AppFolder(), ProgressProfile());
    kiln_test::LogCapture log;
    plat::FrameImage map, wall, wallHover, comicsA, comicsB;
    std::string mapPng, wallPng, wallHoverPng, comicsAPng, comicsBPng, unused;
    std::vector<kiln::vec2> cupSamples, closedSamples, dotSamples;
    size_t dots = 0, wallLabels = 0;
    int badges = 0, stars = 0, newAfterHover = -1;
    std::vector<std::string> afterComics;
    Script s;
    WaitForScreen(s, "menu", "menu");
    // The game seeds its generator from the time of day, and the map's drifting cloud takes
    // its course from it: a fixed seed keeps the cloud off the cups whenever the test runs.
    s.Do([] {
        g_Middle->randomState = 1;
        ClickAt(ControlCentre("menu", "btStart"));
    });
    WaitForScreen(s, "map", "map");
    s.Do([] { MoveTo({512, 384}); }).Wait(40);
    s.Do([&] {
        for (int i = 0; i < 4; ++i)
            cupSamples.push_back(WorldOnScreen(PointOfLevel(i)->GetPosition() + kiln::vec2(0, 28)));
        closedSamples.push_back(WorldOnScreen(PointOfLevel(6)->GetPosition() + kiln::vec2(0, 2)));
        cMapPath* path = ObjectsOf<cMapPath>(8).front();
        dots = path->dots.size();
        for (const kiln::vec2& dot : path->dots)
            dotSamples.push_back(WorldOnScreen(dot));
    });
    s.Capture(map, "scene_map_progress.png", mapPng);
    // Back to the menu, then the achievements.
    s.Do([] { ClickAt(ControlCentre("map", "back")); });
    WaitForScreen(s, "menu", "menu");
    s.Do([] { ClickAt(ControlCentre("menu", "btAchieves")); });
    WaitForScreen(s, "achieve", "achieve");
    s.Do([] { MoveTo({600, 384}); }).Wait(40);
    s.Do([&] {
        for (cAchieve* badge : ObjectsOf<cAchieve>(14)) {
            ++badges;
            stars += badge->trails[0].IsEnabled();
        }
    });
    s.Capture(wall, "scene_achieve.png", wallPng);
    s.Do([] {
        cAchieve* first = ObjectsOf<cAchieve>(14).front();
        MoveTo(WorldOnScreen(first->GetPosition()));
    });
    s.Wait(30).Do([&] {
        wallLabels = FocusedScene()->labels.size();
        newAfterHover = g_Garden->GetPlayer()->achieveNew[0];
    });
    s.Capture(wallHover, "scene_achieve_hover.png", wallHoverPng);
    // Each comics screen clicked through to the screen after it.
    const std::pair<const char*, int> comics[] = {
        {"comics1", 2}, {"comics2", 2}, {"comics3", 4}, {"comics0", 4}};
    for (const auto& [screen, pictures] : comics) {
        const std::string name = screen;
        s.Do([name] { g_Garden->ChangeScreen(name, "achieve"); });
        WaitForScreen(s, "comics", "comics");
        if (name == "comics1") {
            s.Capture(comicsA, "scene_comics_frm4.png", comicsAPng);
            s.Do([] { ClickAt({512, 384}); }).Wait(25);
            s.Capture(comicsB, "scene_comics_frm5.png", comicsBPng);
            s.Do([] { ClickAt({512, 384}); });
        } else {
            for (int i = 0; i < pictures; ++i)
                s.Do([] { ClickAt({512, 384}); }).Wait(3);
        }
        s.Wait(20).Do([&afterComics] { afterComics.push_back(FocusedScene() ? FocusedScene()->name : ""); });
        if (name != "comics0") {
            s.Until([] { return Playing("map"); });
            s.Do([] { g_Garden->ChangeScreen("achieve", "map"); });
            WaitForScreen(s, "achieve", "achieve");
        }
    }
    run.Run(std::ref(s), 8000);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    std::printf("frames: %s %s %s %s %s\n", mapPng.c_str(), wallPng.c_str(), wallHoverPng.c_str(),
                comicsAPng.c_str(), comicsBPng.c_str());

    // The map: gold, silver, bronze and gold cups, nothing on a closed point, the trail.
    ASSERT_GT(map.width, 0);
    const int cups[][3] = {{235, 190, 80}, {200, 210, 220}, {200, 130, 70}, {235, 190, 80}};
    for (size_t i = 0; i < cupSamples.size(); ++i) {
        const uint8_t* p = PixelAt(map, cupSamples[i]);
        EXPECT_TRUE(Near(p, cups[i][0], cups[i][1], cups[i][2], 60)) << "cup " << i << ": " << Rgb(p);
    }
    EXPECT_FALSE(Near(PixelAt(map, closedSamples[0]), 138, 90, 50, 30)) << "a closed point has no plate";
    EXPECT_EQ(dots, 20u) << "five opened levels: four steps of five dots";
    // The points are drawn over the trail, so only the dots between them show.
    const auto shown = std::count_if(dotSamples.begin(), dotSamples.end(), [&](const kiln::vec2& dot) {
        return Near(PixelAt(map, dot), 255, 243, 196, 50);
    });
    EXPECT_GE(shown, 8);

    // The wall: 30 badges, stars round the won and unseen one, its hint, the flag cleared.
    EXPECT_EQ(badges, 30);
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(wallLabels, 1u);
    EXPECT_EQ(newAfterHover, 0);
    ASSERT_GT(wall.width, 0);
    EXPECT_TRUE(Near(PixelAt(wall, {512, 10}), 110, 70, 40, 60))
        << "the front overlay: " << Rgb(PixelAt(wall, {512, 10}));

    // The comics: a new picture after the click; comics1 to 3 lead to the map, comics0 asks
    // for the level, which is refused, so the comics stay.
    ASSERT_GT(comicsB.width, 0);
    int differing = 0;
    for (float x = 250; x < 780; x += 40)
        for (float y = 300; y < 620; y += 40)
            differing += !Near(PixelAt(comicsA, {x, y}), PixelAt(comicsB, {x, y})[0],
                               PixelAt(comicsB, {x, y})[1], PixelAt(comicsB, {x, y})[2], 8);
    EXPECT_GT(differing, 20) << "the second picture replaced the first";
    EXPECT_TRUE(Near(PixelAt(comicsA, {40, 40}), 200, 160, 100, 70))
        << "the page: " << Rgb(PixelAt(comicsA, {40, 40}));
    EXPECT_EQ(afterComics, (std::vector<std::string>{"map", "map", "map", "comics"}));
    EXPECT_TRUE(log.Contains("ChangeScreen: the screen 'level' is not available"));
    ExpectCleanLog(log);
}

} // namespace
