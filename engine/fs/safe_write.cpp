/*
 * Replaces a whole file by writing a temporary one beside it, flushing, closing and renaming it
 * over the target. Each of these steps runs only after the one before it succeeded, and a failing
 * step goes through Fail, which cleans up, logs and hands back the result code. The folder is
 * flushed last, because a rename changes the folder and not the file's data.
 */
#include "engine/fs/safe_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log/log.h"
#include "platform/os/os.h"

namespace kiln
{

namespace
{

// Writes everything, retrying short writes and interrupted calls.
bool WriteAll(int fd, const unsigned char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 also ends the loop as a failure, since retrying it might never make
        // progress.
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The folder part of an OS path, for flushing the rename itself.
std::string FolderOf(const std::string& osPath)
{
    // "save/a.cfg" gives "save", "/a.cfg" gives "/" and a bare "a.cfg" gives ".", the current
    // folder.
    const size_t slash = osPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : osPath.substr(0, slash);
}

void SyncFolder(const std::string& folder)
{
    // Best effort: the new file is already in place by now, so a failure here is not reported.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int Fail(const PathRecord& path, const std::string& temp, int fd, const char* step, int code)
{
    // The error text is taken first, since close and unlink may overwrite errno.
    const std::string reason = std::strerror(errno);
    if (fd >= 0)
        ::close(fd);
    if (!temp.empty())
        ::unlink(temp.c_str());
    LogMessage("File", LOG_WARNING, "Can't write %s: %s", ShownPath(path.full),
               std::string(step) + ": " + reason);
    return code;
}

} // namespace

int SafeWriteFile(const PathRecord& path, const void* bytes, size_t size)
{
    if (path.full.empty() || !path.archive.empty()) {
        LogMessage("File", LOG_WARNING, "Can't write %s: not a disk file", ShownPath(path.full));
        return SAFE_WRITE_NO_PATH;
    }
    const std::string target = plat::ToOsPath(path.full);
    // mkostemp replaces the six X's in place, so from then on temp holds the real name that rename
    // and unlink need.
    std::string temp = target + ".tmpXXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(path, std::string(), -1, "create", SAFE_WRITE_CANT_OPEN);
    // mkostemp makes the file 0600; the settings and profiles are ordinary 0644 files.
    if (::fchmod(fd, 0644) != 0)
        return Fail(path, temp, fd, "chmod", SAFE_WRITE_FAILED);
    if (!WriteAll(fd, static_cast<const unsigned char*>(bytes), size))
        return Fail(path, temp, fd, "write", SAFE_WRITE_FAILED);
    if (::fsync(fd) != 0)
        return Fail(path, temp, fd, "fsync", SAFE_WRITE_FAILED);
    // From here on Fail gets -1, because the descriptor must not be closed a second time.
    if (::close(fd) != 0)
        return Fail(path, temp, -1, "close", SAFE_WRITE_FAILED);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return Fail(path, temp, -1, "rename", SAFE_WRITE_FAILED);
    SyncFolder(FolderOf(target));
    return SAFE_WRITE_OK;
}

} // namespace kiln
