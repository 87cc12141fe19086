#pragma once
// Profile files built byte by byte from their field tables, with the offset where every
// field ends, so tests can cut or damage them at known places.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fs/byte_stream.h"
#include "framework/profile/profile_files.h"

namespace profile_test
{

using Bytes = std::vector<uint8_t>;

class FileBuilder
{
  public:
    FileBuilder& I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    FileBuilder& F32(float v)
    {
        int32_t bits;
        std::memcpy(&bits, &v, 4);
        return I32(bits);
    }
    FileBuilder& U8(uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    FileBuilder& Str(const std::string& s)
    {
        bytes.push_back(static_cast<uint8_t>(s.size()));
        bytes.push_back(static_cast<uint8_t>(s.size() >> 8));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Notes where a count sits, so a test can overwrite it.
    FileBuilder& Count(int32_t v)
    {
        countOffsets.push_back(bytes.size());
        return I32(v);
    }
    // A record with both lists empty, all zero but the grade.
    FileBuilder& Record(int32_t grade)
    {
        return I32(grade).I32(0).F32(0).F32(0).I32(0).I32(0).I32(0).Count(0).Count(0);
    }
    // Closes a top-level field: the prefix up to here holds it whole.
    FileBuilder& End()
    {
        fieldEnds.push_back(bytes.size());
        return *this;
    }

    Bytes bytes;
    std::vector<size_t> countOffsets;
    std::vector<size_t> fieldEnds;
};

inline kiln::ByteStream Stream(const Bytes& bytes)
{
    kiln::ByteStream s;
    s.Assign(bytes.data(), bytes.size());
    return s;
}

inline Bytes BytesOf(const kiln::ByteStream& s)
{
    return Bytes(s.Data(), s.Data() + s.Size());
}

inline void PutInt(Bytes& bytes, size_t offset, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A profile as a new one is made: the game's list lengths, all zero, level 0 ready.
inline ProfileData NewProfile(size_t achievements, size_t values, size_t levels)
{
    ProfileData d;
    d.achieveProgress.assign(achievements, 0.0f);
    d.achieveNew.assign(achievements, 0);
    d.playerValues.assign(values, 0);
    d.levels.assign(levels, LevelProgress{});
    if (!d.levels.empty())
        d.levels[0].grade = LEVEL_READY;
    return d;
}

} // namespace profile_test
