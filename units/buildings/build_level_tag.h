#pragma once
// The tag of a building's level record: empty, the top level "M", or the top level and the
// level it starts standing at "M;L", both in decimals.
#include <string>

struct LevelTag {
    int maxLevel = 0;
    // -1: the building starts as a site.
    int level = -1;
    // The tag was malformed or a number lay outside what the kind has; the values above are
    // then what is left of it once held in range.
    bool faulty = false;
};

// M is held to 0 .. topLevel and L to -1 .. M, so a tag can neither ask for a level the
// kind has no sprites for nor give a level away unbuilt. A malformed tag counts as empty.
LevelTag BuildLevelTag(const std::string& tag, int topLevel);
