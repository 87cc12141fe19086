#pragma once
// Barriers, lakes, fields, items, the bell and the prison on the unit scene: their sprites
// and a helper that places one of them with its type string.
#include <string>

#include "units/support/unit_scene.h"

namespace unit_test
{

inline void AddObstacleSheets(TestGame& game)
{
    for (const char* log :
         {"log00", "stone00", "stone_big00", "bridge00", "bridge01", "bridge_big00", "bridge_big01"})
        game.AddSheet(log, 5, 0.0f, {60.0f, 40.0f});
    game.AddSheet("ice", 1, 0.0f, {140.0f, 100.0f});
    game.AddSheet("field00", 4, 0.0f, {90.0f, 60.0f});
    for (const char* item : {"food", "wood", "money", "mana"})
        game.AddSheet(item, 1, 0.0f, {30.0f, 30.0f});
    game.AddSheet("bell00", 1, 0.0f, {50.0f, 120.0f});
    game.AddSheet("bell00_bell", 8, 30.0f, {30.0f, 30.0f});
    game.AddSheet("prison", 1, 0.0f, {100.0f, 120.0f});
    game.AddSheet("icon_head", 1, 0.0f, {16.0f, 16.0f});
    game.AddSheet("effect_laser", 4, 10.0f, {20.0f, 40.0f});
}

// A unit of the class placed at the point, then its type string set, as a level record does.
template <class T> T* Place(UnitScene& scene, const std::string& kind, kiln::vec2 at)
{
    auto* object = new T(&scene);
    scene.AddObject(object, 0);
    object->SetPosition(at);
    object->SetType(kind);
    return object;
}

} // namespace unit_test
