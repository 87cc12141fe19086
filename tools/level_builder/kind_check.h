#pragma once
// Checks the kind strings of a level source with the parsers the objects read them with
// when a level is loaded, so that a kind an object would not take (a misspelt decor kind,
// an unknown flyer or particle preset, a swaying kind without its numbers) or a second
// background stops the build instead of making a level that silently shows less.
#include <string>

#include "tools/level_builder/level_source.h"

// False with a message naming the source, the object and its kind for the first object
// whose kind its class does not take.
bool CheckLevelKinds(const LevelSource& source, std::string& error);
// The reason the class of that object type does not take the kind; empty when it does, or
// when the class reads no kind string.
std::string KindRefusal(int type, const std::string& kind, const std::string& levelName);
