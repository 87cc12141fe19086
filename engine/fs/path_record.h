#pragma once
// A path split into its parts; the place where path macros are expanded, "/" becomes "\"
// and a zip archive named inside a path is recognised.
#include <string>

namespace kiln
{

// The four system paths, set once at start-up (InitSystemPaths).
extern std::string g_ExePath;
extern std::string g_StaticPath;
extern std::string g_AppPath;
extern std::string g_UserPath;

// Expands the macro that begins at the first "{" of the text, if it is one of
// "{ExePath}", "{StaticPath}", "{AppPath}", "{UserPath}"; otherwise the text is unchanged.
std::string ExpandPathMacros(const std::string& text);

// A path as log lines and messages show it: with the system's own separators ("/" here).
// Path records keep their "\\" inside.
std::string ShownPath(const std::string& path);

class PathRecord
{
  public:
    std::string full;
    std::string drive;
    std::string archive;
    std::string directory;
    std::string name;
    std::string extension;

    PathRecord() = default;
    PathRecord(const char* text);
    PathRecord(const std::string& text);
    PathRecord(const PathRecord& base, const std::string& suffix);
    PathRecord(const PathRecord&) = default;
    PathRecord& operator=(const PathRecord&) = default;

    void Assign(const char* text);
    void CopyFrom(const PathRecord& other) { *this = other; }
    static void Append(const std::string& suffix, PathRecord& result, const PathRecord& base);

    void Split(const std::string& text);
    void Join();

    bool IsEmpty() const { return full.empty(); }
};

} // namespace kiln
