#pragma once
// The way a player enters one of the forty levels: a profile with the levels before it won,
// the map, the level's point, "Play" (the comics on the first level) and the opening talk
// clicked through; and the world point at which the hover finds an object.
#include <cstdio>
#include <memory>
#include <string>

#include "level_run.h"
#include "scene/objects/object.h"
#include "scene/screens/map_point.h"

namespace level_e2e
{

inline std::string LevelName(int index)
{
    char name[8];
    std::snprintf(name, sizeof name, "%03d", index);
    return name;
}

// The levels before the index won with gold, the index ready and the map's current point.
inline ProfileData ProfileWithLevelOpen(int index)
{
    ProfileData data = FreshProfile();
    for (int i = 0; i < index; ++i) {
        LevelProgress& level = data.levels[static_cast<size_t>(i)];
        level.grade = LEVEL_GOLD;
        level.plays = 1;
        level.lastTime = level.bestTime = 100.0f;
        level.lastScore = level.bestScore = level.scoreSum = 1000;
    }
    data.levels[static_cast<size_t>(index)].grade = LEVEL_READY;
    data.currentLevel = index;
    return data;
}

// The named map point that opens the level of the index.
inline cMapPoint* MapPointOfLevel(int index)
{
    ObjectList found;
    if (cBaseWidget* scene = FocusedScene())
        scene->FindObjectsByType(found, 7, -1);
    for (cObject* o : found)
        if (auto* p = dynamic_cast<cMapPoint*>(o); p && p->GetLevelIndex() == index && !p->GetName().empty())
            return p;
    return nullptr;
}

// The map, the level's point and "Play"; level 0 goes through the four comics pictures.
inline void PlayFromTheMap(Script& s, int index)
{
    s.Until([] { return Playing("menu") && WindowShown("menu"); }).Wait(10);
    s.Do([] { ClickAt(ControlCentre("menu", "btStart")); });
    s.Until([] { return Playing("map") && WindowShown("map"); }).Wait(20);
    s.Do([index] {
        if (cMapPoint* point = MapPointOfLevel(index))
            ClickAt(WorldOnScreen(point->GetPosition() + kiln::vec2(0, 24)));
    });
    s.Wait(5).Do([] { ClickAt(ControlCentre("map", "play")); });
    if (index == 0) {
        s.Until([] { return Playing("comics"); }).Wait(20);
        for (int i = 0; i < 4; ++i)
            s.Do([] { ClickAt({512, 384}); }).Wait(25);
    }
    s.Until([] { return Playing("level") && (WindowShown("level") || WindowShown("talk")); }).Wait(20);
}

// Clicks while the talk shows, a few frames apart so each click meets a line.
inline void ClickThroughTalk(Script& s)
{
    auto frames = std::make_shared<int>(0);
    s.Then([frames](int) {
        if (!WindowShown("talk"))
            return WindowShown("level");
        if (++*frames % 12 == 0)
            ClickAt({512, 384});
        return false;
    });
}

// The object the play tick's hover gives a world point to: the last one in walk order that
// the point hits.
inline cObject* TopmostAt(const kiln::vec2& point)
{
    cObject* top = nullptr;
    if (cVornWidget* level = Level())
        for (int l = 0; l < kLayerCount; ++l)
            for (cObject* o : level->Layer(l))
                if (o->HitTest(point) != 0)
                    top = o;
    return top;
}

// A world point of the object where the hover finds the object itself, not a neighbour.
inline bool ClickPoint(cObject* object, kiln::vec2& out)
{
    for (float dy : {30.0f, 50.0f, 15.0f, 70.0f, 0.0f})
        for (float dx : {0.0f, -12.0f, 12.0f}) {
            const kiln::vec2 p = object->GetPosition() + kiln::vec2(dx, dy);
            if (TopmostAt(p) == object) {
                out = p;
                return true;
            }
        }
    return false;
}

} // namespace level_e2e
