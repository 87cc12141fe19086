#pragma once
// Replacing a file without ever leaving it half written: the bytes go to a temporary file
// in the same folder, are flushed to the disk and then renamed over the old file. On any
// failure the old file stays as it was.
#include <cstddef>

#include "engine/fs/path_record.h"

namespace kiln
{

// Result codes of SafeWriteFile.
enum SafeWriteResult : int {
    SAFE_WRITE_OK = 0,
    SAFE_WRITE_NO_PATH = 1,   // an empty path or one inside an archive
    SAFE_WRITE_CANT_OPEN = 2, // the temporary file could not be made
    SAFE_WRITE_FAILED = 3,    // a write, the flush, the close or the rename failed
};

// Writes the bytes as the whole file `path`. The temporary file is created with mode 0644
// beside the target; a failure is logged with the file's name under "File".
int SafeWriteFile(const PathRecord& path, const void* bytes, size_t size);

} // namespace kiln
