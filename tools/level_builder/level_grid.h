#pragma once
// The navigation grid of a gameplay level source: the field `grid`, 25 strings of 31
// characters, row 0 first, one character per column: '#' not walkable (kind -1), '0', '1'
// or '2' the walkable kinds. A source with a grid is built through the gameplay
// controller's factory and gets the grid as its grid block.
#include <string>
#include <vector>

struct lua_State;
class cBaseWidget;

inline constexpr int kGridColumns = 31;
inline constexpr int kGridRows = 25;

// Reads the field `grid` of the table at index `table`, when present; false with a message
// naming the file and the row when it is not of the one form.
bool ReadLevelGrid(lua_State* L, int table, const std::string& file, std::vector<std::string>& grid,
                   bool& hasGrid, std::string& error);
// Sets every cell's kind from the grid rows; false when the scene is not a gameplay scene.
bool ApplyLevelGrid(const std::vector<std::string>& grid, cBaseWidget& scene);
// The gameplay controller the sources with a grid are built in.
cBaseWidget* MakeGridLevelScene();
