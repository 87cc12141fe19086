// Opens entries of an arbitrary file as a zip archive and reads them whole: every input must
// end in a result code, never in a crash or an overread.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/fs/file_system.h"

namespace {
// The archive is rewritten for every input: in memory-backed storage when the system has it,
// removed again when the program ends.
struct Scratch {
    std::string folder, archive;
    Scratch()
    {
        char shm[] = "/dev/shm/kiln-fuzz-zip-XXXXXX";
        char tmp[] = "/tmp/kiln-fuzz-zip-XXXXXX";
        const char* made = access("/dev/shm", W_OK) == 0 ? mkdtemp(shm) : nullptr;
        if (!made)
            made = mkdtemp(tmp);
        if (!made)
            std::abort();
        folder = made;
        archive = folder + "/fuzz.zip";
    }
    ~Scratch()
    {
        unlink(archive.c_str());
        rmdir(folder.c_str());
    }
};

const std::string& ArchivePath()
{
    static const Scratch scratch;
    return scratch.archive;
}

void ReadEntry(const std::string& entry)
{
    kiln::FileHandle* handle = nullptr;
    if (kiln::cFileSystem::OpenFile(&handle, kiln::PathRecord(ArchivePath() + "/" + entry), "rb") != 0)
        return;
    // The claimed size is not trusted: read in pieces, at most a little past it.
    const int64_t size = kiln::cFileSystem::FileSize(handle);
    std::vector<uint8_t> piece(4096);
    int64_t total = 0;
    while (size_t n = kiln::cFileSystem::ReadFile(handle, piece.size(), piece.data(), 1)) {
        total += int64_t(n);
        if (total > size + 4096)
            break;
    }
    kiln::cFileSystem::CloseFile(&handle);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* out = std::fopen(ArchivePath().c_str(), "wb");
    if (!out)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, out);
    std::fclose(out);
    for (const char* entry : {"a.txt", "gui/a.lua"})
        ReadEntry(entry);
    return 0;
}
