#pragma once
#include <string>

namespace kiln
{

// Calls the Lua global function `name` with one string argument, in protected mode. A
// missing function or an error is logged (sender "cScript"); returns the Lua status, 0 on
// success.
int CallScriptFunction(const char* name, const std::string& argument);

} // namespace kiln
