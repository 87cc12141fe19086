#pragma once
// What the profile folders on disk say beside the registry: which players have a folder, the
// name in each "middle.dat", the temporary files a killed save left, and the copies kept of
// files that were read as damaged. A registry that was lost or damaged is mended from them,
// so no player's folder is ever given out again or dropped from the list.
#include <string>
#include <vector>

#include "engine/fs/path_record.h"

namespace kiln
{
class ByteStream;
}
#include "framework/profile/profile_files.h"

// Reads a file of the player's folders ("info.dat", "middle.dat") of at most
// kPlayerFileBound bytes. False when there is none (a first start: nothing logged) or it
// can't be read; an empty one is logged under `sender`.
bool ReadPlayerFile(const kiln::PathRecord& path, kiln::ByteStream* stream, const char* sender);

// The "plr<digits>" folders below "{AppPath}/profile/", in byte order.
std::vector<std::string> ProfileFolderIds();

// The display name held in the "middle.dat" of the profile folder of `id`; false when that
// file can't be read or does not hold its name whole.
bool ReadProfileName(const std::string& id, std::string* name);

// Raises the next number above every profile folder and lists again, under the name in its
// "middle.dat", every player whose folder holds a readable one and whom the registry lacks.
void RelistProfileFolders(PlayerRegistry& registry);

// True when the profile folder of `id` holds a "middle.dat" (or anything of that name).
bool ProfileFileExists(const std::string& id);

// Removes the temporary files ("<name>.tmpXXXXXX") a save that was killed left in
// "{AppPath}", its "conf" and "profile" folders and every profile folder.
void RemoveStaleTempFiles();

// Keeps the bytes a file held when it was read as damaged beside it, as
// "<name>.damaged", before the game saves over it; logged. False when the copy failed.
bool KeepDamagedCopy(const kiln::PathRecord& path, const std::vector<uint8_t>& bytes);
