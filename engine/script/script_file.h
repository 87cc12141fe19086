#pragma once
// Reads a script file whole as UTF-8 text: a UTF-16 LE file with its byte-order mark is
// converted, a UTF-8 byte-order mark is skipped.
#include <string>

#include "engine/fs/path_record.h"

namespace kiln {

bool ReadScriptText(const PathRecord& path, std::string& text);

} // namespace kiln
