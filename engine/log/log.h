#pragma once
// One call that every part of the system logs through: a line to the console and to the
// HTML file "{AppPath}/_log.html". It does nothing while the application object is absent.
#include "engine/text/format.h"

namespace kiln {

inline constexpr const char* LOG_ERROR = "^4";
inline constexpr const char* LOG_WARNING = "^5";
inline constexpr const char* LOG_NORMAL = "^6";

void LogMessage(const char* sender, const char* level, const char* format, const FormatArg& first = kNoArg,
                const FormatArg& second = kNoArg);

} // namespace kiln
