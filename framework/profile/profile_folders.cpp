/*
 * Finds profiles by their folders on disk instead of by the registry, and brings the registry back
 * in line with them. Paths to "middle.dat" come from g_Middle through MiddleDatOf; without a game
 * object they are empty, which the readers take as an absent file. RelistProfileFolders therefore
 * needs g_Middle to exist, or it recovers no names and only raises the next number. The folder
 * scan and the removal of temporary files use fixed paths and work without it.
 */
#include "framework/profile/profile_folders.h"

#include <cctype>

#include "engine/fs/byte_stream.h"
#include "engine/fs/data_manager.h"
#include "engine/fs/file_system.h"
#include "engine/log/log.h"
#include "framework/game/middle.h"
#include "framework/profile/profile_reader.h"

namespace
{

const char* const kProfileRoot = "{AppPath}/profile/";

// An empty path stands for "no file": it is returned both when there is no game object and when
// GetPlayerFolder gives no folder for the id. Callers test it before they touch the disk.
kiln::PathRecord MiddleDatOf(const std::string& id)
{
    const std::string folder = g_Middle ? g_Middle->GetPlayerFolder(id) : std::string();
    if (folder.empty())
        return kiln::PathRecord();
    return kiln::PathRecord(kiln::PathRecord(folder), "middle.dat");
}

// A temporary file of the safe write: the target's name, ".tmp" and six letters or digits.
bool IsTempFileName(const kiln::PathRecord& entry)
{
    const std::string& ext = entry.extension;
    // The extension is held without its dot, so "tmp" and six characters make 9: "tmpA1b2C3"
    // passes, while plain "tmp" does not.
    if (ext.size() != 9 || ext.compare(0, 3, "tmp") != 0)
        return false;
    for (size_t i = 3; i < ext.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(ext[i])))
            return false;
    return true;
}

// Looks only at the entries directly in the folder, not below it, so each folder to be cleared
// needs its own call. A folder whose name fits the pattern is left alone.
void RemoveTempFilesIn(const kiln::PathRecord& folder)
{
    kiln::FileFinder finder;
    for (kiln::PathRecord entry = kiln::cFileSystem::FindFirst(finder, folder); !entry.IsEmpty();
         entry = kiln::cFileSystem::FindNext(finder)) {
        if (!IsTempFileName(entry) || kiln::cFileSystem::FolderExists(entry))
            continue;
        if (kiln::cFileSystem::RemoveFile(entry))
            kiln::LogMessage("cMiddle", kiln::LOG_WARNING, "Removed '%s', left by a save that did not end",
                             kiln::ShownPath(entry.full));
    }
}

} // namespace

bool ReadPlayerFile(const kiln::PathRecord& path, kiln::ByteStream* stream, const char* sender)
{
    if (path.IsEmpty() || !kiln::cFileSystem::FileExists(path))
        return false;
    const int read = kiln::cDataManager::ReadBinaryFile(path, stream, kiln::kPlayerFileBound);
    // Only the empty file is logged here; each result other than DATA_OK makes the function return
    // false.
    if (read == kiln::DATA_BAD_FILE)
        kiln::LogMessage(sender, kiln::LOG_WARNING, "Profile file '%s' is empty", kiln::ShownPath(path.full));
    return read == kiln::DATA_OK;
}

std::vector<std::string> ProfileFolderIds()
{
    std::vector<std::string> ids;
    kiln::FileFinder finder;
    for (kiln::PathRecord entry = kiln::cFileSystem::FindFirst(finder, kiln::PathRecord(kProfileRoot));
         !entry.IsEmpty(); entry = kiln::cFileSystem::FindNext(finder)) {
        // The finder splits an entry at its dot, so the whole name is put together again before
        // the test. Otherwise a folder "plr001.bak" would be taken for the profile "plr001".
        const std::string id = entry.extension.empty() ? entry.name : entry.name + "." + entry.extension;
        if (IsPlayerId(id) && kiln::cFileSystem::FolderExists(entry))
            ids.push_back(id);
    }
    return ids;
}

bool ProfileFileExists(const std::string& id)
{
    const kiln::PathRecord path = MiddleDatOf(id);
    return !path.IsEmpty() && kiln::cFileSystem::FileExists(path);
}

bool ReadProfileName(const std::string& id, std::string* name)
{
    const kiln::PathRecord path = MiddleDatOf(id);
    kiln::ByteStream stream;
    if (!ReadPlayerFile(path, &stream, "cMiddle"))
        return false;
    // The name is the first field of "middle.dat", so nothing after it is read, and a file damaged
    // further on still gives its name.
    ProfileReader reader(stream, path.full, "cMiddle");
    return reader.String(*name);
}

void RelistProfileFolders(PlayerRegistry& registry)
{
    for (const std::string& id : ProfileFolderIds()) {
        // A player already listed keeps the registry's name, even when the "middle.dat" says
        // something else.
        if (registry.names.count(id))
            continue;
        std::string name;
        if (!ReadProfileName(id, &name))
            continue;
        registry.names[id] = name;
        kiln::LogMessage("cMiddle", kiln::LOG_WARNING,
                         "Player '%s' (%s) was missing from the registry; listed again", id, name);
    }
    // Folders without a readable profile count too: their number is never given out again.
    PlayerRegistry withFolders = registry;
    // The folder ids go into a copy so that nameless entries never reach the real registry;
    // emplace leaves names already there untouched. With a folder "plr007" that has no
    // "middle.dat", the next number becomes at least 8 while plr007 stays unlisted.
    for (const std::string& id : ProfileFolderIds())
        withFolders.names.emplace(id, std::string());
    MendNextNumber(withFolders);
    registry.nextNumber = withFolders.nextNumber;
}

void RemoveStaleTempFiles()
{
    RemoveTempFilesIn(kiln::PathRecord("{AppPath}/"));
    RemoveTempFilesIn(kiln::PathRecord("{AppPath}/conf/"));
    RemoveTempFilesIn(kiln::PathRecord(kProfileRoot));
    for (const std::string& id : ProfileFolderIds())
        RemoveTempFilesIn(kiln::PathRecord(std::string(kProfileRoot) + id + "/"));
}

// The copy is written from the bytes in memory, not from the file on disk, so it holds exactly
// what the caller passes in.
bool KeepDamagedCopy(const kiln::PathRecord& path, const std::vector<uint8_t>& bytes)
{
    const kiln::PathRecord copy(path.full + ".damaged");
    if (kiln::cDataManager::WriteWholeFile(copy, bytes.data(), bytes.size()) != kiln::DATA_OK) {
        kiln::LogMessage("cMiddle", kiln::LOG_ERROR, "Can't keep the damaged '%s' before saving over it",
                         kiln::ShownPath(path.full));
        return false;
    }
    kiln::LogMessage("cMiddle", kiln::LOG_WARNING, "The damaged '%s' is kept as '%s'",
                     kiln::ShownPath(path.full), kiln::ShownPath(copy.full));
    return true;
}
