#include "platform/os/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/os.h"

namespace plat {

namespace {
int OpenFlags(const char* mode)
{
    const bool update = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
    case 'r': return update ? O_RDWR : O_RDONLY;
    case 'w': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    case 'a': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default: return -1;
    }
}

// The mode text fdopen accepts: the access letter and "+", nothing else.
std::string StreamMode(const char* mode)
{
    std::string out(1, mode[0]);
    if (std::strchr(mode, '+'))
        out += '+';
    return out;
}
} // namespace

FILE* OpenFileStream(const std::string& path, const char* mode, bool* notRegular)
{
    if (notRegular)
        *notRegular = false;
    if (!mode || !*mode || path.empty())
        return nullptr;
    const int flags = OpenFlags(mode);
    if (flags < 0)
        return nullptr;
    // Without O_NONBLOCK the open itself waits for the other end of a FIFO; for a regular
    // file the flag changes nothing and is cleared again below.
    const int fd = open(ToOsPath(path).c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        if (notRegular && errno == ENXIO)
            *notRegular = true;
        return nullptr;
    }
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (notRegular)
            *notRegular = true;
        close(fd);
        return nullptr;
    }
    const int status = fcntl(fd, F_GETFL);
    if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, StreamMode(mode).c_str());
    if (!file)
        close(fd);
    return file;
}

size_t ReadFileStream(FILE* file, void* buffer, size_t elementSize, size_t count)
{
    if (!file || !buffer || elementSize == 0)
        return 0;
    return std::fread(buffer, elementSize, count, file);
}

size_t WriteFileStream(FILE* file, const void* buffer, size_t elementSize, size_t count)
{
    if (!file || !buffer || elementSize == 0)
        return 0;
    return std::fwrite(buffer, elementSize, count, file);
}

void CloseFileStream(FILE* file)
{
    if (file)
        std::fclose(file);
}

int64_t FileStreamSize(FILE* file)
{
    if (!file)
        return -1;
    const off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0)
        return -1;
    const off_t end = ftello(file);
    fseeko(file, here, SEEK_SET);
    return end;
}

bool PathExists(const std::string& path)
{
    struct stat st{};
    return !path.empty() && lstat(ToOsPath(path).c_str(), &st) == 0;
}

bool FolderExists(const std::string& path)
{
    struct stat st{};
    return !path.empty() && stat(ToOsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

MakeFolderResult MakeFolder(const std::string& path)
{
    if (path.empty())
        return MakeFolderResult::Failed;
    if (mkdir(ToOsPath(path).c_str(), 0755) == 0)
        return MakeFolderResult::Created;
    return errno == EEXIST ? MakeFolderResult::Exists : MakeFolderResult::Failed;
}

bool ListFolder(const std::string& path, std::vector<std::string>& names)
{
    names.clear();
    if (path.empty())
        return false;
    DIR* dir = opendir(ToOsPath(path).c_str());
    if (!dir)
        return false;
    while (dirent* entry = readdir(dir)) {
        const char* n = entry->d_name;
        if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0)
            continue;
        names.emplace_back(n);
    }
    closedir(dir);
    // The system's own order differs between machines; anything queued from a listing must
    // come in the same order everywhere.
    std::sort(names.begin(), names.end());
    return true;
}

namespace {
// The first name of the open folder in byte order, "" when it is empty; false when it
// can't be listed.
bool FirstEntryAt(int dirfd, std::string& first)
{
    first.clear();
    const int fd = dup(dirfd);
    if (fd < 0)
        return false;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return false;
    }
    rewinddir(dir);
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        const char* n = entry->d_name;
        if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0)
            continue;
        if (!found || first > n)
            first = n;
        found = true;
    }
    closedir(dir);
    return true;
}

// Entries are reached relative to their folder's descriptor, by their own names: a name is
// never parsed as a path, and a link is never followed.
bool EmptyFolderAt(int dirfd)
{
    std::string last;
    for (;;) {
        std::string name;
        if (!FirstEntryAt(dirfd, name))
            return false;
        if (name.empty())
            return true;
        if (name == last)
            return false;
        last = name;
        struct stat st{};
        if (fstatat(dirfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
            const int sub = openat(dirfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                EmptyFolderAt(sub);
                close(sub);
            }
            unlinkat(dirfd, name.c_str(), AT_REMOVEDIR);
        } else {
            unlinkat(dirfd, name.c_str(), 0);
        }
    }
}
} // namespace

bool RemoveFolderTree(const std::string& path)
{
    // A trailing separator makes the kernel follow a link in the last place even with
    // O_NOFOLLOW, so it goes; a path of nothing but separators names no folder to remove.
    std::string osPath = ToOsPath(path);
    while (!osPath.empty() && osPath.back() == '/')
        osPath.pop_back();
    if (osPath.empty())
        return false;
    // rmdir never follows a link: on a link it fails.
    if (rmdir(osPath.c_str()) == 0)
        return true;
    const int fd = open(osPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    EmptyFolderAt(fd);
    close(fd);
    return rmdir(osPath.c_str()) == 0;
}

bool RemoveFile(const std::string& path)
{
    // unlink never removes a folder and never follows a link in the last place.
    return !path.empty() && unlink(ToOsPath(path).c_str()) == 0;
}

bool GrantEveryoneAccess(const std::string&)
{
    return false;
}

} // namespace plat
