/*
 * Carries the walkability grid from the Lua source into the gameplay scene. ReadLevelGrid checks
 * the shape and the characters and keeps the rows as text; ApplyLevelGrid later turns each
 * character into a kind number without checking again, so it relies on rows that passed the
 * reader.
 */
#include "tools/level_builder/level_grid.h"

#include "level/controller/vorn_widget.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace
{

// Meant for characters CheckRow let through: '#' gives -1 and '2' gives 2. Another character would
// give a meaningless number, such as 49 for 'a'.
int CellKind(char c)
{
    return c == '#' ? -1 : c - '0';
}

// Returns false so a check can report and fail in one statement. Rows count from 0 here, while
// objects in messages count from 1.
bool RowError(const std::string& file, size_t row, const std::string& what, std::string& error)
{
    error = file + ": grid row " + std::to_string(row) + ": " + what;
    return false;
}

bool CheckRow(const std::string& file, size_t row, const std::string& text, std::string& error)
{
    if (text.size() != static_cast<size_t>(kGridColumns))
        return RowError(file, row,
                        std::to_string(text.size()) + " characters, not " + std::to_string(kGridColumns),
                        error);
    const size_t bad = text.find_first_not_of("#012");
    if (bad != std::string::npos)
        return RowError(file, row, "character " + std::to_string(bad) + " is not '#', '0', '1' or '2'",
                        error);
    return true;
}

} // namespace

// Leaves the Lua stack as it found it on every path. No grid is a success with hasGrid false;
// after a failure the vector may hold the rows before the bad one.
bool ReadLevelGrid(lua_State* L, int table, const std::string& file, std::vector<std::string>& grid,
                   bool& hasGrid, std::string& error)
{
    grid.clear();
    lua_getfield(L, table, "grid");
    hasGrid = !lua_isnil(L, -1);
    if (!hasGrid) {
        lua_pop(L, 1);
        return true;
    }
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        error = file + ": field 'grid' must be a list of " + std::to_string(kGridRows) + " strings";
        return false;
    }
    const size_t rows = lua_objlen(L, -1);
    bool ok = true;
    for (size_t row = 0; ok && row < rows; ++row) {
        lua_rawgeti(L, -1, static_cast<int>(row + 1));
        size_t length = 0;
        // The type is tested first because lua_tolstring would also convert a number, and a row
        // written without quotes must be refused.
        const char* text = lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &length) : nullptr;
        ok = text ? CheckRow(file, row, std::string(text, length), error)
                  : RowError(file, row, "not a string", error);
        // Copied before the pop, since the pointer is only good while the string is on the stack.
        if (ok)
            grid.emplace_back(text, length);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    // Names the first row that is missing or too many: 24 rows report row 24, and 27 rows report
    // row 25.
    if (ok && rows != static_cast<size_t>(kGridRows))
        return RowError(file, rows < static_cast<size_t>(kGridRows) ? rows : static_cast<size_t>(kGridRows),
                        rows < static_cast<size_t>(kGridRows)
                            ? "missing (the grid has " + std::to_string(rows) + " rows, not " +
                                  std::to_string(kGridRows) + ")"
                            : "one too many (the grid has " + std::to_string(rows) + " rows, not " +
                                  std::to_string(kGridRows) + ")",
                        error);
    return ok;
}

bool ApplyLevelGrid(const std::vector<std::string>& grid, cBaseWidget& scene)
{
    auto* level = dynamic_cast<cLevelWidget*>(&scene);
    if (!level)
        return false;
    // The position in the text is the cell's column and the index of the string its row.
    for (size_t row = 0; row < grid.size(); ++row)
        for (size_t column = 0; column < grid[row].size(); ++column)
            level->SetCellKind(static_cast<int>(column), static_cast<int>(row), CellKind(grid[row][column]));
    return true;
}

// The caller owns the result; BuildLevel keeps it in a unique_ptr.
cBaseWidget* MakeGridLevelScene()
{
    return new cVornWidget();
}
