#pragma once
// The readable source of a level: a Lua file that returns a table with the level's name
// and its objects, each with its object type number, its kind string (what the object's
// SetType sets up), its place and its other record fields.
#include <string>
#include <vector>

struct LevelSourceObject {
    int type = 0;
    std::string kind;
    std::string name;
    std::string tag;
    int data = 0;
    // -1: the layer the object's class starts in.
    int layer = -1;
    float x = 0.0f, y = 0.0f;
    float angle = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
};

struct LevelSource {
    std::string file;
    std::string name;
    std::vector<LevelSourceObject> objects;
    // The navigation grid of a gameplay level (level_grid.h), row 0 first.
    std::vector<std::string> grid;
    bool hasGrid = false;
    // The names of the objects that start cut off from the home (field `cut_off`); every
    // other object workers go to must be reachable.
    std::vector<std::string> cutOff;
};

// Reads the source file; false with a message naming the file (and the object and field)
// when it cannot be read or holds something that is not a level.
bool ReadLevelSource(const std::string& file, LevelSource& source, std::string& error);
