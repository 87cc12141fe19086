// Reads arbitrary bytes as a player's "middle.dat" into a profile of the game's shape: the
// lists keep their lengths, the level index stays in range, and what was read writes back
// and reads again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/fs/byte_stream.h"
#include "framework/profile/profile_files.h"

namespace
{

ProfileData GameShaped()
{
    ProfileData d;
    d.achieveProgress.assign(30, 0.0f);
    d.achieveNew.assign(30, 0);
    d.levels.assign(40, LevelProgress{});
    d.levels[0].grade = LEVEL_READY;
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kiln::ByteStream in;
    in.Assign(data, size);
    ProfileData read = GameShaped();
    ReadMiddleDat(in, read, "middle.dat");
    if (read.achieveProgress.size() != 30 || read.achieveNew.size() != 30 || read.levels.size() != 40 ||
        !read.playerValues.empty() || read.currentLevel < 0 || read.currentLevel >= 40)
        std::abort();
    size_t listBytes = 0;
    for (const LevelProgress& l : read.levels)
        listBytes += 4 * (l.firstList.size() + l.secondList.size());
    if (listBytes > size)
        std::abort();

    kiln::ByteStream once;
    WriteMiddleDat(once, read);
    ProfileData again = GameShaped();
    if (!ReadMiddleDat(once, again, "middle.dat"))
        std::abort();
    kiln::ByteStream twice;
    WriteMiddleDat(twice, again);
    if (once.Size() != twice.Size() ||
        (once.Size() && __builtin_memcmp(once.Data(), twice.Data(), once.Size())))
        std::abort();
    return 0;
}
