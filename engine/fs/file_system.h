#pragma once
// The engine's only road to files: disk files and entries of zip archives named in the path,
// behind one handle; folder listing, existence tests, folder creation and removal.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/fs/path_record.h"

namespace kiln {

// Result codes of cFileSystem::OpenFile.
enum FileResult : int {
    FILE_OK = 0,
    FILE_NOT_FOUND = 1,         // empty path, disk file not openable, entry not in the archive
    FILE_ARCHIVE_NOT_FOUND = 2,
    FILE_MODE_NOT_SUPPORTED = 3,
    FILE_ARCHIVE_DAMAGED = 4,
    FILE_HANDLE_IN_USE = 5,
};

struct FileHandle {
    enum Kind : int { NotOpen = 0, Disk = 1, ArchiveEntry = 2 };

    int kind = NotOpen;
    void* archive = nullptr;        // the minizip archive (ArchiveEntry)
    uint64_t entrySize = 0;         // the entry's uncompressed size (ArchiveEntry)
    uint64_t entryCompressedSize = 0;
    FILE* stream = nullptr;         // the C runtime stream (Disk)
};

// The state of one folder search: the sorted listing of the folder and the next entry.
class FileFinder {
public:
    FileFinder() = default;
    ~FileFinder() = default;
    FileFinder(const FileFinder&) = delete;
    FileFinder& operator=(const FileFinder&) = delete;

    bool IsOpen() const { return open_; }
    void Close();

private:
    friend class cFileSystem;

    PathRecord folder_;
    std::vector<std::string> names_;
    size_t next_ = 0;
    bool open_ = false;
};

// Raised inside the archive branch of OpenFile and caught again before it returns.
struct cZipCatch {
    const char* format;
    int code;
};

class cFileSystem {
public:
    // When set, folders the file system creates and files it writes would be opened to every
    // user. Off by default; on this platform it changes nothing beyond the normal file modes.
    static bool grantEveryoneAccess;

    static int OpenFile(FileHandle** handle, const PathRecord& path, const char* mode);
    static size_t ReadFile(FileHandle* handle, size_t count, void* buffer, size_t elementSize);
    // Writes to a disk file opened with "w" or "a"; the number of whole elements written.
    static size_t WriteFile(FileHandle* handle, size_t count, const void* buffer, size_t elementSize);
    static int64_t FileSize(FileHandle* handle);
    static void CloseFile(FileHandle** handle);

    static PathRecord FindFirst(FileFinder& finder, const PathRecord& folder);
    static PathRecord FindNext(FileFinder& finder);

    static bool FileExists(const PathRecord& path);
    static bool FolderExists(const PathRecord& path);

    static bool CreateFolder(const std::string& path);
    static bool RemoveFolder(const PathRecord& folder);
    // Removes one disk file (a link as a link, never a folder); false when nothing was.
    static bool RemoveFile(const PathRecord& path);
    static bool SetAccess(const PathRecord& path);

private:
    static int OpenArchiveEntry(FileHandle* handle, const PathRecord& path, const char* mode);
    static int OpenDiskFile(FileHandle* handle, const PathRecord& path, const char* mode);
};

} // namespace kiln
