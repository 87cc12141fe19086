// Buildings through the real entry code and main loop, by clicks through SDL's queue: a
// house site built and its worker coming out, a mill seat filled and a field's food turned
// into more, the alarm bell rung; the frame shows the build icon and the seat's head.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "level/e2e/level_run.h"
#include "units/buildings/build.h"
#include "units/buildings/plant.h"
#include "units/characters/bell.h"
#include "units/resources/field.h"
#include "units/worker/worker.h"

namespace
{

using kiln::vec2;
using namespace level_e2e;

// The home (the sixth object, so its id is 6) with its door, a house site, a standing mill,
// a field, the bell and two workers on the walkable cells.
const char* const kBuildings = "  { type = 101, kind = \"base00\", x = 420, y = 512 },\n"
                               "  { type = 3, data = 6, x = 352, y = 444 },\n"
                               "  { type = 101, kind = \"house00\", tag = \"2\", x = 620, y = 330 },\n"
                               "  { type = 107, kind = \"mill00\", tag = \"2;0\", x = 760, y = 480 },\n"
                               "  { type = 111, kind = \"field00\", x = 890, y = 380 },\n"
                               "  { type = 123, kind = \"bell00\", x = 560, y = 620 },\n"
                               "  { type = 104, kind = \"\", x = 491, y = 406 },\n"
                               "  { type = 104, kind = \"\", x = 618, y = 430 },\n";

template <class T> T* FirstOf(int type)
{
    ObjectList found;
    if (cVornWidget* level = Level())
        level->FindObjectsByType(found, type, -1);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

size_t WorkerCount()
{
    ObjectList found;
    if (cVornWidget* level = Level())
        level->FindObjectsByType(found, 104, -1);
    return found.size();
}

vec2 FrameCentre(const cObject* object)
{
    const kiln::Rect r = object->GetFrameRect(-1);
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// Points the pointer at a world point, lets the scene find what is under it, then clicks.
void ClickWorld(Script& s, std::function<vec2()> where)
{
    s.Do([where] { MoveTo(WorldOnScreen(where())); }).Wait(3);
    s.Do([where] { ClickAt(WorldOnScreen(where())); }).Wait(2);
}

// A world rectangle on the virtual screen, while the level is shown.
kiln::Rect OnScreen(const kiln::Rect& world)
{
    const vec2 low = WorldOnScreen({world.x, world.y});
    const vec2 high = WorldOnScreen({world.x + world.w, world.y + world.h});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Pixels of a rectangle of the virtual screen near the colour.
int CountNear(const plat::FrameImage& frame, const kiln::Rect& screen, int r, int g, int b, int tolerance)
{
    const vec2 low{screen.x, screen.y};
    const vec2 high{screen.x + screen.w, screen.y + screen.h};
    int n = 0;
    for (float x = low.x + 1.0f; x < high.x - 1.0f; x += 1.0f)
        for (float y = low.y + 1.0f; y < high.y - 1.0f; y += 1.0f)
            n += Near(PixelAt(frame, {x, y}), r, g, b, tolerance);
    return n;
}

TEST(LevelBuildings, AHouseBuiltAMillSeatFilledAndTheBellRung)
{
    PrepareData(false, kBuildings);
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeLevelGame;
    WriteProfile(run.AppFolder(), FreshProfile());
    kiln_test::LogCapture log;
    plat::FrameImage frame;
    std::string png;
    cBuild* house = nullptr;
    cPlant* mill = nullptr;
    cField* field = nullptr;
    cBell* bell = nullptr;
    size_t workersBefore = 0, workersAfter = 0;
    int foodAfter = -1, houseLevel = -2, calledToBell = 0;
    bool bellFlag = true;
    kiln::Rect iconRect, seatRect;
    const std::set<std::string> emptyBefore = EmptyTexts();
    std::set<std::string> emptyAfter;
    Script s;
    PlayFromTheMenu(s);
    s.Do([&] {
        ObjectList buildings;
        Level()->FindObjectsByTypeName(buildings, "house00", -1);
        house = buildings.empty() ? nullptr : dynamic_cast<cBuild*>(buildings.front());
        mill = FirstOf<cPlant>(107);
        field = FirstOf<cField>(111);
        bell = FirstOf<cBell>(123);
        workersBefore = WorkerCount();
        Level()->stock = {100, 0, 100, 80};
    });
    s.Until([&] { return house && mill && field && bell; });
    ClickWorld(s, [&] { return house->GetPosition() + vec2(0.0f, 5.0f); });
    s.Until([&] { return house->GetState() == BUILD_READY && WorkerCount() > workersBefore; }).Wait(10);
    s.Do([&] {
        houseLevel = house->level;
        workersAfter = WorkerCount();
    });
    ClickWorld(s, [&] { return mill->GetSeatPosition(0); });
    s.Until([&] { return mill->GetWorkingCount() == 1; });
    s.Until([&] { return field->GetState() == FIELD_RIPE; });
    ClickWorld(s, [&] { return FrameCentre(field); });
    s.Until([&] { return Level()->stock[1] > 0; }).Wait(5);
    s.Do([&] {
        foodAfter = Level()->stock[1];
        const kiln::Rect body = house->GetFrameRect(-1);
        const vec2 at = house->GetPosition() + vec2(0.0f, body.h / 3.0f);
        const kiln::Rect icon = house->buildIcon.FrameRect(at);
        // The icon swings by up to 7 and 3 units; what stays covered is looked at.
        iconRect = OnScreen({icon.x + 8.0f, icon.y + 4.0f, icon.w - 16.0f, icon.h - 8.0f});
        seatRect = OnScreen(mill->GetSeatRect(0));
    });
    s.Capture(frame, "level_buildings.png", png);
    ClickWorld(s, [&] { return FrameCentre(bell); });
    s.Until([&] { return !Level()->flags.bellFlag; }).Wait(5);
    s.Do([&] {
        bellFlag = Level()->flags.bellFlag;
        ObjectList found;
        Level()->FindObjectsByType(found, 104, -1);
        for (cObject* o : found)
            calledToBell += static_cast<cWorker*>(o)->target == bell;
        emptyAfter = EmptyTexts();
    });
    run.Run(std::ref(s), 6000);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    std::printf("frame: %s\n", png.c_str());

    EXPECT_EQ(houseLevel, 0);
    EXPECT_EQ(workersAfter, workersBefore + 1) << "a worker out of the finished house";
    EXPECT_EQ(foodAfter, 30) << "the field's 20 food through the mill";
    EXPECT_FALSE(bellFlag);
    EXPECT_GE(calledToBell, 1);
    ASSERT_GT(frame.width, 0);
    // The build icon's cream face over the house, and the seated worker's head on the mill.
    const vec2 iconCentre{iconRect.x + iconRect.w / 2.0f, iconRect.y + iconRect.h / 2.0f};
    const vec2 seatCentre{seatRect.x + seatRect.w / 2.0f, seatRect.y + seatRect.h / 2.0f};
    EXPECT_GT(CountNear(frame, iconRect, 246, 231, 193, 14), 40) << Rgb(PixelAt(frame, iconCentre));
    EXPECT_GT(CountNear(frame, seatRect, 243, 201, 160, 14), 30) << Rgb(PixelAt(frame, seatCentre));
    ExpectCleanLog(log);
    for (const std::string& key : emptyAfter)
        EXPECT_TRUE(emptyBefore.count(key)) << "locale key read with an empty text: " << key;
}

} // namespace
