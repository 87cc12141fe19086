#pragma once
// The one check a level name passes before it becomes part of a file path: letters,
// digits, "_" and "-" only, and not empty. The background and the editor's level-name
// window both use it.
#include <string>

bool IsValidLevelName(const std::string& name);
