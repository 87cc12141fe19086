#pragma once
// The strict form of the level builder, for the forty gameplay levels: a level the game
// would load into a dead end is refused, naming the file and the object, before anything is
// written. The plain form (test fixtures, the screen levels) checks only what every source
// must get right.
#include <string>
#include <vector>

#include "tools/level_builder/level_source.h"

class cBaseWidget;

// One thing a level's rules, tutorial or achievements look up: `count` objects of that type,
// by name when a name is given, else by type string; a tag, when given, must begin with it.
// A kind ending in "_" (and "stone", "tree") matches every type string it begins.
struct WantedObject {
    const char* level;
    const char* name;
    int type;
    const char* kind;
    const char* tag;
    int count;
};

// What the forty levels must hold, by level name.
const std::vector<WantedObject>& WantedObjects();

// The checks on the source alone: the grid, one home, known type
// strings, tags that parse, the level name of the file, the names and kinds the level's
// rules look up, the advisor numbers and the camp sets of the night and event levels.
bool CheckStrictSource(const LevelSource& source, std::string& error);
// The checks on the objects as placed: workers in layer 6, every item's data names a plant.
bool CheckStrictScene(const LevelSource& source, cBaseWidget& scene, std::string& error);
