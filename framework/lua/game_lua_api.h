#pragma once
// The game's functions for the data scripts, registered after the engine's: the splash
// sequence, the loading queue, the sprite sheets and the game's own controls.
#include <string>
#include <vector>

#include "engine/script/script.h"

// One frame of a sprite sheet as the texture scripts describe it; absent fields are 0.
struct LuaArea {
    float dx = 0, dy = 0, u = 0, v = 0, cu = 0, cv = 0, w = 0, h = 0;
};

// Registers the engine's Lua API, then the game's 16 functions.
void RegisterGameLuaFunctions();

// Pushes the field of the table at the stack index (the globals for index 0), reads it
// when it is a number, pops it; true when it was a number.
bool GetLuaNumberField(lua_State* L, int index, const char* field, float* value);
// The list of area records at the stack index: empty when it is not a table; an element
// that is not a table gives a record of zeros. Always true.
bool GetLuaNumberArray(lua_State* L, int index, std::vector<LuaArea>* areas);

// The names given to excludeFromCompression, in call order.
std::vector<std::string>& CompressionExclusions();
