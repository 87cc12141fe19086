#pragma once
// The in-memory buffer through which every binary file is written and read. Little-endian
// int32, raw float bits, strings as a 16-bit length and their bytes. Reading past the end
// yields zero bytes, never an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

class ByteStream {
public:
    // The longest string the 16-bit signed length can describe.
    static constexpr size_t kMaxStringBytes = 32767;

    void Clear();
    void Assign(const void* data, size_t length);

    void WriteInt(int32_t value);
    void WriteFloat(float value);
    // A text longer than kMaxStringBytes is cut at a character boundary (and a warning
    // logged), so the fields after it still read back in place.
    void WriteString(const std::string& text);

    int32_t ReadInt();
    float ReadFloat();
    std::string ReadString();

    // Single bytes, for the one-byte flags some files hold between their int32 fields.
    void WriteByte(uint8_t value);
    uint8_t ReadByte();

    const uint8_t* Data() const { return bytes_.data(); }
    size_t Size() const { return bytes_.size(); }
    size_t ReadPosition() const { return readPos_; }

private:
    uint32_t ReadU32();
    void WriteU32(uint32_t value);
    void AppendBytes(const void* data, size_t length);

    std::vector<uint8_t> bytes_;
    size_t readPos_ = 0;
};

} // namespace kiln
