#pragma once
// File access for the engine's file system: POSIX calls on UTF-8 names. Paths may use the
// engine's "\" separators; they become "/" here (ToOsPath), so a leading "\" stays the root.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plat {

// Opens a file like the C runtime's fopen; the first character of the mode is "r", "w" or
// "a", a "+" anywhere asks for update access, everything else ("b", "t") is ignored. New
// files get mode 0644: nothing is ever made writable by every user. Only a regular file is
// opened: a folder, a FIFO or a device is refused without waiting on it (*notRegular is then
// set). Null on failure.
FILE* OpenFileStream(const std::string& path, const char* mode, bool* notRegular = nullptr);
size_t ReadFileStream(FILE* file, void* buffer, size_t elementSize, size_t count);
size_t WriteFileStream(FILE* file, const void* buffer, size_t elementSize, size_t count);
void CloseFileStream(FILE* file);
// Length in bytes; the stream position is kept. -1 when it can't be told.
int64_t FileStreamSize(FILE* file);

// True when anything exists under the name (a file, a folder, a link, even a dangling one).
bool PathExists(const std::string& path);
// True when the name is a folder or a link to one.
bool FolderExists(const std::string& path);

enum class MakeFolderResult { Created, Exists, Failed };
// Creates one folder (mode 0755; its parent must exist).
MakeFolderResult MakeFolder(const std::string& path);

// The names in a folder, sorted by their bytes, never "." or "..". False when the folder
// can't be listed.
bool ListFolder(const std::string& path, std::vector<std::string>& names);

// Removes a folder with everything in it. Links inside are removed as links, never
// followed, and a link given as the folder is left alone, so nothing outside the folder is
// touched. The walk takes the first remaining entry again and again and stops with false
// when the same entry comes back (it resisted removal).
bool RemoveFolderTree(const std::string& path);

// Removes one file (a link as a link); a folder is never removed. False when nothing was.
bool RemoveFile(const std::string& path);

// The "Everyone full control" access list has no counterpart here: the process's normal
// file modes stay as they are, and the call reports that nothing was changed (false).
bool GrantEveryoneAccess(const std::string& path);

} // namespace plat
