/*
 * Packs values into a growing byte vector and reads them back in the same order. Writes go through
 * AppendBytes to the end, while reads advance a separate position, so the two don't disturb each
 * other. Clear and Assign replace the contents and rewind that position. Fields carry no type
 * marks, so a reader must ask for them in the order they were written.
 */
#include "engine/fs/byte_stream.h"

#include <algorithm>
#include <cstring>

#include "engine/log/log.h"

namespace kiln {

void ByteStream::Clear()
{
    bytes_.clear();
    readPos_ = 0;
}

// Null data or zero length leaves an empty stream. The data must not point into this stream's own
// buffer.
void ByteStream::Assign(const void* data, size_t length)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (p && length)
        bytes_.assign(p, p + length);
    else
        bytes_.clear();
    readPos_ = 0;
}

void ByteStream::AppendBytes(const void* data, size_t length)
{
    const size_t old = bytes_.size();
    // At least doubling the capacity keeps runs of tiny writes from reallocating each time: a full
    // buffer of 8 bytes grows to 16 for one more byte.
    if (bytes_.capacity() - old < length)
        bytes_.reserve(std::max(bytes_.capacity() * 2, old + length));
    bytes_.resize(old + length);
    if (length)
        std::memcpy(bytes_.data() + old, data, length);
}

void ByteStream::WriteU32(uint32_t value)
{
    // Shifts fix the byte order whatever the host's own order is.
    const uint8_t le[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                           static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    AppendBytes(le, 4);
}

void ByteStream::WriteInt(int32_t value)
{
    WriteU32(static_cast<uint32_t>(value));
}

void ByteStream::WriteByte(uint8_t value)
{
    AppendBytes(&value, 1);
}

void ByteStream::WriteFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    WriteU32(bits);
}

namespace {

// The longest prefix of at most limit bytes that does not split a UTF-8 sequence.
size_t Utf8CutLength(const std::string& text, size_t limit)
{
    // Needs limit no greater than the text's size, as text[cut] is read. Bytes of the form
    // 10xxxxxx continue a character: with a three-byte character at 3..5 and limit 4, cut steps
    // back to 3 and drops it whole.
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

} // namespace

void ByteStream::WriteString(const std::string& text)
{
    size_t length = text.size();
    if (length > kMaxStringBytes) {
        length = Utf8CutLength(text, kMaxStringBytes);
        LogMessage("ByteStream", LOG_WARNING, "String of %i bytes cut to %i bytes",
                   static_cast<int>(text.size() > 0x7FFFFFFF ? 0x7FFFFFFF : text.size()),
                   static_cast<int>(length));
    }
    const uint8_t le[2] = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)};
    AppendBytes(le, 2);
    AppendBytes(text.data(), length);
}

uint8_t ByteStream::ReadByte()
{
    if (readPos_ < bytes_.size())
        return bytes_[readPos_++];
    return 0;
}

uint32_t ByteStream::ReadU32()
{
    // The subtraction can't wrap, because no read moves readPos_ past the size.
    if (bytes_.size() - readPos_ >= 4) {
        const uint8_t* p = bytes_.data() + readPos_;
        readPos_ += 4;
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    }
    // A short tail still counts: with only 01 02 left, the result is 0x0201 and the position stops
    // at the end.
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8)
        value |= static_cast<uint32_t>(ReadByte()) << shift;
    return value;
}

int32_t ByteStream::ReadInt()
{
    return static_cast<int32_t>(ReadU32());
}

float ByteStream::ReadFloat()
{
    const uint32_t bits = ReadU32();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

std::string ByteStream::ReadString()
{
    const uint8_t low = ReadByte();
    const uint8_t high = ReadByte();
    const uint16_t raw = static_cast<uint16_t>(low | high << 8);
    // Read as signed, so a stored length of 0x8000 or more turns negative and gives an empty
    // string, with just the two length bytes consumed.
    const int16_t length = static_cast<int16_t>(raw);
    if (length <= 0)
        return std::string();
    const size_t want = static_cast<size_t>(length);
    const size_t available = bytes_.size() - readPos_;
    const size_t take = want < available ? want : available;
    // Whatever runs past the end reads as zero bytes, up to the stated length.
    std::string out(want, '\0');
    if (take)
        std::memcpy(out.data(), bytes_.data() + readPos_, take);
    // Advances by the bytes really present: a length of 5 with 3 left returns 3 bytes and two
    // zeros.
    readPos_ += take;
    return out;
}

} // namespace kiln
