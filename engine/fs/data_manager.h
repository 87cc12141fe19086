#pragma once
// Whole-file operations on the file system: images decoded by their extension, text files
// with their byte-order marks, binary files through a ByteStream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/fs/image.h"
#include "engine/fs/path_record.h"

namespace kiln {

class ByteStream;

// Result codes of the data manager's operations.
enum DataResult : int {
    DATA_OK = 0,
    DATA_CANT_OPEN = 2,   // the file system has logged why
    DATA_BAD_FILE = 3,    // empty, not an image type, wrong signature or header
    DATA_FAILED = 4,      // no target, or decoding failed
    DATA_TOO_LARGE = 5,   // over the size the caller reads at most (logged, nothing read)
};

// No bound on a file's size: images, sounds and levels are as large as they are.
inline constexpr size_t kAnySize = SIZE_MAX;
// The bound on the files a player's folders hold (profiles, registry, settings): they are a
// few kilobytes, and one of gigabytes would not fit in memory.
inline constexpr size_t kPlayerFileBound = size_t(4) << 20;

class cDataManager {
public:
    static int ReadImage(Image* image, const PathRecord& path);

    static int ReadTextFile(const PathRecord& path, std::string* text, size_t maxBytes = kAnySize);
    static int WriteTextFile(const std::string& text, const PathRecord& path);

    static int ReadBinaryFile(const PathRecord& path, ByteStream* stream, size_t maxBytes = kAnySize);
    static int WriteBinaryFile(const ByteStream* stream, const PathRecord& path);

    // The whole file, from disk or from an archive: DATA_OK, DATA_CANT_OPEN, or
    // DATA_TOO_LARGE for a file of more than maxBytes.
    static int ReadWholeFile(const PathRecord& path, std::vector<uint8_t>& bytes, size_t maxBytes = kAnySize);
    // Replaces the whole file through SafeWriteFile (the old file stays whole on failure):
    // DATA_OK or DATA_CANT_OPEN.
    static int WriteWholeFile(const PathRecord& path, const void* bytes, size_t size);

    // Decodes the bytes of a text file into UTF-8 (UTF-16 LE with its mark converted, a UTF-8
    // mark skipped, the text ending at its first zero); invalid text is logged under `name`
    // and gives DATA_FAILED with the target untouched.
    static int DecodeText(const uint8_t* bytes, size_t size, const std::string& name, std::string& text);
};

} // namespace kiln
