/*
 * Encodes and decodes the two profile files, "middle.dat" for one player's progress and "info.dat"
 * for the registry of players, and converts between player numbers and ids. Each writer and its
 * reader go through the same fields in the same order with no tags between them, so both must
 * change together. The readers repair what could mislead later code: the level index is clamped,
 * ids of the wrong form are dropped and the next player number is raised above those in use.
 */
#include "framework/profile/profile_files.h"

#include <algorithm>
#include <limits>

#include "engine/fs/byte_stream.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "framework/profile/profile_reader.h"

namespace
{

constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

template <class T, class WriteEntry>
void WriteList(kiln::ByteStream& s, const std::vector<T>& list, WriteEntry write)
{
    s.WriteInt(static_cast<int32_t>(list.size()));
    for (const T& v : list)
        write(v);
}

} // namespace

// Gives -1 for anything but "plr" followed by one or more digits, which keeps separators and dots
// out of folder names. Leading zeros don't count: "plr007" and "plr7" both give 7.
int64_t PlayerNumber(const std::string& id)
{
    if (id.size() < 4 || id.compare(0, 3, "plr") != 0)
        return -1;
    int64_t number = 0;
    for (size_t i = 3; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9')
            return -1;
        // Capped at each digit, so a long run of digits stays at the int maximum and cannot
        // overflow the 64-bit product.
        number = std::min(number * 10 + (id[i] - '0'), kIntMax);
    }
    return number;
}

// Pads to at least three digits: 7 gives "plr007", 1234 gives "plr1234", and a negative number
// counts as 0.
std::string FreshPlayerId(int32_t nextNumber)
{
    return kiln::FormatString("plr%03i", std::max(nextNumber, 0));
}

bool IsPlayerId(const std::string& id)
{
    return PlayerNumber(id) >= 0;
}

void WriteMiddleDat(kiln::ByteStream& s, const ProfileData& d)
{
    s.WriteString(d.name);
    s.WriteInt(d.reserved);
    s.WriteByte(d.hints ? 1 : 0);
    s.WriteInt(d.totalScore);
    WriteList(s, d.achieveProgress, [&](float v) { s.WriteFloat(v); });
    WriteList(s, d.playerValues, [&](int32_t v) { s.WriteInt(v); });
    WriteList(s, d.levels, [&](const LevelProgress& v) { v.Write(s); });
    s.WriteInt(d.currentLevel);
    WriteList(s, d.achieveNew, [&](int32_t v) { s.WriteInt(v); });
}

// Reads into a profile already sized for the game.
bool ReadMiddleDat(kiln::ByteStream& stream, ProfileData& d, const std::string& file)
{
    ProfileReader r(stream, file, "cPlayerBase");
    r.String(d.name);
    r.Int(d.reserved);
    r.Flag(d.hints);
    r.Int(d.totalScore);
    r.FixedList(d.achieveProgress, 4, [&](float& v) { r.Float(v); });
    r.FixedList(d.playerValues, 4, [&](int32_t& v) { r.Int(v); });
    // 36 bytes is seven 4-byte fields plus the two 4-byte counts of empty lists.
    r.FixedList(d.levels, LevelProgress::kMinFileBytes, [&](LevelProgress& v) { v.Read(r); });
    int32_t current = 0;
    // Read even when there are no levels, because achieveNew follows it in the stream. With 10
    // levels a stored 12 becomes 9 and a stored -1 becomes 0.
    r.Int(current);
    // The level index picks a level buffer: it is held to the levels there are.
    if (!d.levels.empty())
        d.currentLevel = std::clamp<int32_t>(current, 0, static_cast<int32_t>(d.levels.size()) - 1);
    r.FixedList(d.achieveNew, 4, [&](int32_t& v) { r.Int(v); });
    return r.Sound();
}

void WriteInfoDat(kiln::ByteStream& s, const PlayerRegistry& registry)
{
    s.WriteInt(registry.nextNumber);
    s.WriteInt(static_cast<int32_t>(registry.names.size()));
    for (const auto& [id, name] : registry.names) {
        s.WriteString(id);
        s.WriteString(name);
    }
    s.WriteString(registry.currentId);
}

namespace
{

void DropBadId(const std::string& id, const std::string& file)
{
    kiln::LogMessage("cMiddle", kiln::LOG_WARNING, "Player id '%s' in '%s' is not a profile id; dropped", id,
                     file);
}

} // namespace

// Entries are merged into the names the registry already holds: a listed id replaces its name, and
// the others stay.
bool ReadInfoDat(kiln::ByteStream& stream, PlayerRegistry& registry, const std::string& file)
{
    ProfileReader r(stream, file, "cMiddle");
    r.Int(registry.nextNumber);
    // An entry is two strings of at least their two length bytes.
    const size_t count = r.Count(4);
    for (size_t i = 0; i < count; ++i) {
        std::string id, name;
        // A pair cut off halfway is not added.
        if (!r.String(id) || !r.String(name))
            break;
        if (IsPlayerId(id))
            registry.names[id] = name;
        else
            DropBadId(id, file);
    }
    r.String(registry.currentId);
    if (!registry.currentId.empty() && !IsPlayerId(registry.currentId)) {
        DropBadId(registry.currentId, file);
        registry.currentId.clear();
    }
    // Runs after damaged input too, since the number may have been lost while some names were
    // read.
    MendNextNumber(registry);
    return r.Sound();
}

void MendNextNumber(PlayerRegistry& registry)
{
    // An empty current id has number -1, so it contributes 0. With "plr003" and "plr007" listed
    // the lowest allowed number is 8: a stored 5 is raised to 8, a stored 9 stays.
    int64_t lowest = std::max(int64_t{0}, PlayerNumber(registry.currentId) + 1);
    for (const auto& entry : registry.names)
        lowest = std::max(lowest, PlayerNumber(entry.first) + 1);
    // An id at the int maximum gives one more than that, which fits only in 64 bits; it is capped
    // before the cast below.
    lowest = std::min(lowest, kIntMax);
    if (registry.nextNumber >= lowest)
        return;
    kiln::LogMessage("cMiddle", kiln::LOG_WARNING,
                     "Next player number %i is below the profiles there are; raised to %i",
                     static_cast<int>(registry.nextNumber), static_cast<int>(lowest));
    registry.nextNumber = static_cast<int32_t>(lowest);
}
