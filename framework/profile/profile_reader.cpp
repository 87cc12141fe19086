/*
 * Reads fields one after another, checking before each that its bytes are still there. Once a
 * check fails, ended_ is set and stays set, and later reads give defaults without moving the
 * stream. A caller can thus read a record in file order and ask Sound() once at the end.
 */
#include "framework/profile/profile_reader.h"

#include <utility>

#include "engine/fs/byte_stream.h"
#include "engine/log/log.h"

ProfileReader::ProfileReader(kiln::ByteStream& stream, std::string file, const char* sender)
    : stream_(stream), file_(std::move(file)), sender_(sender)
{
}

size_t ProfileReader::Left() const
{
    return stream_.Size() - stream_.ReadPosition();
}

void ProfileReader::Damaged()
{
    // Has comes here for each field after the end as well; this test keeps the log to one line.
    if (ended_)
        return;
    ended_ = true;
    kiln::LogMessage(sender_, kiln::LOG_WARNING, "File '%s' is damaged at byte %i; the rest is not read",
                     file_, static_cast<int>(stream_.ReadPosition()));
}

bool ProfileReader::Has(size_t bytes)
{
    if (!ended_ && Left() >= bytes)
        return true;
    Damaged();
    return false;
}

void ProfileReader::Int(int32_t& value)
{
    value = Has(4) ? stream_.ReadInt() : 0;
}

void ProfileReader::Float(float& value)
{
    value = Has(4) ? stream_.ReadFloat() : 0.0f;
}

void ProfileReader::Flag(bool& value)
{
    value = Has(1) && stream_.ReadByte() != 0;
}

bool ProfileReader::String(std::string& value)
{
    value.clear();
    if (!Has(2))
        return false;
    const uint8_t* p = stream_.Data() + stream_.ReadPosition();
    // The length is only peeked at, low byte first (05 00 is 5), since ReadString reads it again
    // from the same position. Has(2) passed, so Left() - 2 below can't wrap.
    const int16_t length = static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
    if (length > 0 && Left() - 2 < static_cast<size_t>(length)) {
        Damaged();
        return false;
    }
    value = stream_.ReadString();
    return true;
}

size_t ProfileReader::Count(size_t entryBytes)
{
    int32_t count = 0;
    Int(count);
    if (ended_)
        return 0;
    // Dividing avoids an overflowing product: with 16 bytes left and 4-byte entries, 4 passes and
    // 5 ends the file. entryBytes must not be 0.
    if (count < 0 || static_cast<size_t>(count) > Left() / entryBytes) {
        Damaged();
        return 0;
    }
    return static_cast<size_t>(count);
}

size_t ProfileReader::ListCount(size_t entryBytes, size_t kept)
{
    int32_t count = 0;
    Int(count);
    if (ended_)
        return 0;
    // With 8 bytes left, 4-byte entries and kept 10, a count of 10 stands although two entries
    // fit; 11 ends the file.
    if (count >= 0 &&
        (static_cast<size_t>(count) <= Left() / entryBytes || static_cast<size_t>(count) <= kept))
        return static_cast<size_t>(count);
    Damaged();
    return 0;
}

bool ProfileReader::IntList(std::vector<int32_t>& list)
{
    list.resize(Count(4));
    for (int32_t& v : list)
        Int(v);
    return !ended_;
}
