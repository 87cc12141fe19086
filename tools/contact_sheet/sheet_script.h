#pragma once
// Reads the sprite sheets a texture's side script defines, by running it in a Lua state of
// its own where createTextureInfoEx and addTextureInfoExNodes only record what they get.
#include <string>
#include <vector>

struct lua_State;

namespace contact_sheet
{

// One frame's area record, each field 0 when the script leaves it out.
struct Area {
    double dx = 0, dy = 0, u = 0, v = 0, cu = 0, cv = 0, w = 0, h = 0;
};

struct Sheet {
    std::string name, texture;
    std::vector<Area> frames;
    double fps = 0;
};

// Sets createTextureInfoEx and addTextureInfoExNodes in the state as recorders that append
// to `sheets`, which must outlive every call of them.
void RegisterSheetRecorder(lua_State* L, std::vector<Sheet>& sheets);

// False with Lua's message when the script can't be read or fails.
bool ReadSheets(const std::string& scriptPath, std::vector<Sheet>& sheets, std::string& error);

} // namespace contact_sheet
