/*
 * Gives disk files and archive entries one handle-based interface, and adds folder listing,
 * creation and removal. OpenFile picks the source by whether the path names an archive, and the
 * handle's kind then steers ReadFile, FileSize and CloseFile to minizip or to the platform layer.
 * Archive entries can only be read. A handle from a successful OpenFile belongs to the caller
 * until CloseFile frees it. The one piece of shared state is grantEveryoneAccess, consulted when a
 * file is opened for writing or a folder is created.
 */
#include "engine/fs/file_system.h"

#include <algorithm>
#include <cstdint>

#include <minizip/unzip.h>

#include "engine/log/log.h"
#include "platform/os/files.h"
#include "platform/os/os.h"

namespace kiln
{

// Off by default. When it is on, a failed access change is logged but doesn't fail the open or the
// folder creation.
bool cFileSystem::grantEveryoneAccess = false;

namespace
{
// minizip's compare mode for letters a to z matched without regard to case; its default
// (0) is case-sensitive on this platform, unlike the archives' home system.
constexpr int kZipCaseInsensitive = 2;

// unzReadCurrentFile takes an unsigned count; larger reads go in pieces.
constexpr size_t kZipReadPiece = size_t(1) << 30;

// The archive file's own path: the drive and archive parts alone, without Join's trailing "\".
std::string ArchiveFilePath(const PathRecord& path)
{
    PathRecord r;
    r.drive = path.drive;
    r.archive = path.archive;
    r.Join();
    std::string text = r.full;
    if (!text.empty() && text.back() == '\\')
        text.pop_back();
    return text;
}

// The entry's name inside the archive, "\" between folders, as the archives store it.
std::string EntryPath(const PathRecord& path)
{
    // Drive and archive stay empty, so Join yields a path relative to the archive's root.
    PathRecord r;
    r.directory = path.directory;
    r.name = path.name;
    r.extension = path.extension;
    r.Join();
    return r.full;
}

// Looks at the first letter alone, so "wb" and "ab" count and "r+b" doesn't. The mode must not be
// null; OpenFile sees to that.
bool IsWriteMode(const char* mode)
{
    return mode[0] == 'w' || mode[0] == 'a';
}
} // namespace

// The caller's pointer must be null on entry, since any other value is taken for a handle still in
// use. It is set only on success; after a failure it stays null and there is nothing to close.
int cFileSystem::OpenFile(FileHandle** handle, const PathRecord& path, const char* mode)
{
    if (!handle)
        return FILE_NOT_FOUND;
    if (*handle)
        return FILE_HANDLE_IN_USE;
    if (path.full.empty())
        return FILE_NOT_FOUND;
    // An empty mode matches no accepted letter, so both openers answer FILE_MODE_NOT_SUPPORTED.
    if (!mode)
        mode = "";
    auto* h = new FileHandle;
    const int code = path.archive.empty() ? OpenDiskFile(h, path, mode) : OpenArchiveEntry(h, path, mode);
    if (code != FILE_OK) {
        delete h;
        return code;
    }
    *handle = h;
    return FILE_OK;
}

// Opens the archive, finds the entry, reads its sizes and opens it for reading. Each failing step
// throws a cZipCatch with its message and code, so logging and cleanup sit in one place. Every
// handle gets its own unzFile, so two entries of one archive can be read side by side.
int cFileSystem::OpenArchiveEntry(FileHandle* handle, const PathRecord& path, const char* mode)
{
    if (mode[0] != 'r')
        return FILE_MODE_NOT_SUPPORTED;
    const std::string archivePath = ArchiveFilePath(path);
    const std::string entryPath = EntryPath(path);
    unzFile zip = nullptr;
    try {
        zip = unzOpen64(plat::ToOsPath(archivePath).c_str());
        if (!zip)
            throw cZipCatch{"ZIP file %s not found\n", FILE_ARCHIVE_NOT_FOUND};
        if (unzLocateFile(zip, entryPath.c_str(), kZipCaseInsensitive) != UNZ_OK)
            throw cZipCatch{"File %s not found in ZIP file\n", FILE_NOT_FOUND};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw cZipCatch{"Internal error in ZIP file - couldn't get file info\n", FILE_ARCHIVE_DAMAGED};
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            throw cZipCatch{"Internal error in ZIP file - couldn't open file\n", FILE_ARCHIVE_DAMAGED};
        // Filled in only after the last step that can throw, so a failed open leaves no archive
        // pointer in the handle that OpenFile deletes.
        handle->kind = FileHandle::ArchiveEntry;
        handle->archive = zip;
        handle->entrySize = info.uncompressed_size;
        handle->entryCompressedSize = info.compressed_size;
        return FILE_OK;
    } catch (const cZipCatch& failure) {
        // The arguments must match the format: the two "not found" messages hold a %s, the
        // internal errors hold none.
        if (failure.code == FILE_ARCHIVE_NOT_FOUND)
            LogMessage("File", LOG_WARNING, failure.format, ShownPath(archivePath));
        else if (failure.code == FILE_NOT_FOUND)
            LogMessage("File", LOG_WARNING, failure.format, entryPath);
        else
            LogMessage("File", LOG_WARNING, failure.format);
        // Still null if the archive itself could not be opened.
        if (zip)
            unzClose(zip);
        return failure.code;
    }
}

int cFileSystem::OpenDiskFile(FileHandle* handle, const PathRecord& path, const char* mode)
{
    if (mode[0] != 'a' && mode[0] != 'r' && mode[0] != 'w')
        return FILE_MODE_NOT_SUPPORTED;
    bool notRegular = false;
    handle->stream = plat::OpenFileStream(path.full, mode, &notRegular);
    if (!handle->stream) {
        // A FIFO or a device in the place of a file would block or never end.
        if (notRegular)
            LogMessage("File", LOG_WARNING, "File %s is not a regular file; not opened",
                       ShownPath(path.full));
        else
            LogMessage("File", LOG_WARNING, "File %s not found on disk", ShownPath(path.full));
        return FILE_NOT_FOUND;
    }
    handle->kind = FileHandle::Disk;
    if (IsWriteMode(mode) && grantEveryoneAccess && !SetAccess(path))
        LogMessage("File", LOG_WARNING, "File %s security info not changed", ShownPath(path.full));
    return FILE_OK;
}

// Returns whole elements, not bytes: 10 bytes read with an element size of 4 give 2. Callers that
// need an exact byte count pass an element size of 1. A result of 0 can mean end of file, bad
// arguments or a read error.
size_t cFileSystem::ReadFile(FileHandle* handle, size_t count, void* buffer, size_t elementSize)
{
    if (!handle || !buffer || elementSize == 0 || count == 0)
        return 0;
    // The platform call takes the element size before the count, the reverse of this method.
    if (handle->kind == FileHandle::Disk)
        return plat::ReadFileStream(handle->stream, buffer, elementSize, count);
    if (handle->kind != FileHandle::ArchiveEntry)
        return 0;
    // Keeps count * elementSize from wrapping to a small number.
    if (count > SIZE_MAX / elementSize)
        count = SIZE_MAX / elementSize;
    const size_t wanted = count * elementSize;
    auto* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < wanted) {
        // The limit also keeps each result within the int that minizip returns. A request for 2.5
        // GiB goes as pieces of at most 1, 1 and 0.5 GiB.
        const size_t piece = std::min(wanted - done, kZipReadPiece);
        const int got = unzReadCurrentFile(handle->archive, out + done, unsigned(piece));
        // An error discards the count of earlier pieces too, though their bytes are already in the
        // buffer.
        if (got < 0) {
            LogMessage("File", LOG_WARNING, "Internal error in ZIP file - couldn't read file");
            return 0;
        }
        if (got == 0)
            break;
        done += size_t(got);
    }
    return done / elementSize;
}

size_t cFileSystem::WriteFile(FileHandle* handle, size_t count, const void* buffer, size_t elementSize)
{
    if (!handle || handle->kind != FileHandle::Disk)
        return 0;
    return plat::WriteFileStream(handle->stream, buffer, elementSize, count);
}

// Zero is also the answer for a null handle or when the platform reports a negative size, so it
// doesn't prove that a file is empty. For an entry, the size is the one the archive records, not a
// count of bytes read.
int64_t cFileSystem::FileSize(FileHandle* handle)
{
    if (!handle)
        return 0;
    if (handle->kind == FileHandle::ArchiveEntry)
        return int64_t(handle->entrySize);
    if (handle->kind == FileHandle::Disk)
        return std::max<int64_t>(plat::FileStreamSize(handle->stream), 0);
    return 0;
}

// Takes the address of the caller's pointer in order to null it, which makes a second close
// harmless and lets the variable be passed to OpenFile again.
void cFileSystem::CloseFile(FileHandle** handle)
{
    if (!handle || !*handle)
        return;
    FileHandle* h = *handle;
    if (h->kind == FileHandle::ArchiveEntry) {
        // The entry is closed before the archive it is read from.
        unzCloseCurrentFile(h->archive);
        unzClose(h->archive);
    } else if (h->kind == FileHandle::Disk) {
        plat::CloseFileStream(h->stream);
    }
    delete h;
    *handle = nullptr;
}

void FileFinder::Close()
{
    names_.clear();
    next_ = 0;
    open_ = false;
}

// Takes all names at once, so later changes to the folder don't show up while FindNext walks the
// list. An empty record means either no more names or a folder that couldn't be listed.
PathRecord cFileSystem::FindFirst(FileFinder& finder, const PathRecord& folder)
{
    finder.Close();
    finder.folder_ = folder;
    // An empty folder path lists the working folder, as a search for "*.*" would.
    if (!plat::ListFolder(folder.full.empty() ? "." : folder.full, finder.names_))
        return PathRecord();
    // Set only after a successful listing; until then FindNext returns empty records.
    finder.open_ = true;
    return FindNext(finder);
}

PathRecord cFileSystem::FindNext(FileFinder& finder)
{
    if (!finder.open_ || finder.next_ >= finder.names_.size())
        return PathRecord();
    return PathRecord(finder.folder_, finder.names_[finder.next_++]);
}

bool cFileSystem::FileExists(const PathRecord& path)
{
    // Only the disk is asked: an entry inside an archive never exists for this test.
    return path.archive.empty() && plat::PathExists(path.full);
}

bool cFileSystem::FolderExists(const PathRecord& path)
{
    return path.archive.empty() && plat::FolderExists(path.full);
}

// Creates the missing parents, then the folder itself: "a\b\c" makes "a", "a\b" and finally the
// full path. True means the last folder was newly created; one that already exists gives false.
bool cFileSystem::CreateFolder(const std::string& text)
{
    const std::string expanded = ExpandPathMacros(text);
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= expanded.size()) {
        // "/" divides levels too: a macro may expand to a path written with it, and the
        // levels below it must still be made.
        size_t end = expanded.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = expanded.size();
        // Skips empty parts, so doubled or trailing separators add no level.
        if (end > start)
            parts.push_back(expanded.substr(start, end - start));
        start = end + 1;
    }
    // Also guarantees that expanded[0] below exists.
    if (parts.empty())
        return false;
    // A leading "\" is the root of an absolute path and stays in front of every prefix.
    std::string prefix = expanded[0] == '\\' || expanded[0] == '/' ? "\\" : "";
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        prefix += parts[i];
        // The result is ignored because a parent may already be there; if one can't be made, the
        // final MakeFolder decides the outcome.
        plat::MakeFolder(prefix);
        prefix += '\\';
    }
    if (plat::MakeFolder(expanded) != plat::MakeFolderResult::Created)
        return false;
    // Applies to the last folder only, not to parents made on the way.
    if (grantEveryoneAccess && !SetAccess(PathRecord(expanded)))
        LogMessage("cFileSystem", LOG_WARNING, "Folder %s security info not changed", ShownPath(expanded));
    return true;
}

bool cFileSystem::RemoveFolder(const PathRecord& folder)
{
    return plat::RemoveFolderTree(folder.full);
}

// A path inside an archive gives false and leaves the disk untouched.
bool cFileSystem::RemoveFile(const PathRecord& path)
{
    return path.archive.empty() && plat::RemoveFile(path.full);
}

bool cFileSystem::SetAccess(const PathRecord& path)
{
    return plat::GrantEveryoneAccess(path.full);
}

} // namespace kiln
