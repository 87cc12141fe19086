/*
 * Pins down the byte format of ByteStream and the behaviour of its read position. Writes append at
 * the end while reads move forward from the front, so fields have to be read in the order they
 * were written, with nothing in the bytes to tell their types apart. The two helpers carry raw
 * bytes out of and into a stream, which lets the tests compare exact encodings and feed in cut
 * data.
 */
#include "engine/fs/byte_stream.h"

#include <gtest/gtest.h>
#include <vector>

#include "support/log_capture.h"

namespace {

using kiln::ByteStream;

std::vector<uint8_t> Bytes(const ByteStream& s)
{
    return std::vector<uint8_t>(s.Data(), s.Data() + s.Size());
}

ByteStream FromBytes(const std::vector<uint8_t>& bytes)
{
    ByteStream s;
    s.Assign(bytes.data(), bytes.size());
    return s;
}

// -2 is stored in two's complement, and 1.0f as its IEEE 754 bits 0x3F800000, lowest byte first. A
// string is a two-byte length followed by its bytes, with no terminator.
TEST(ByteStream, WritesLittleEndianEncodings)
{
    using V = std::vector<uint8_t>;
    const struct {
        void (*write)(ByteStream&);
        V bytes;
    } cases[] = {
        {[](ByteStream& s) { s.WriteInt(1); }, V{0x01, 0x00, 0x00, 0x00}},
        {[](ByteStream& s) { s.WriteInt(-2); }, V{0xFE, 0xFF, 0xFF, 0xFF}},
        {[](ByteStream& s) { s.WriteFloat(1.0f); }, V{0x00, 0x00, 0x80, 0x3F}},
        {[](ByteStream& s) { s.WriteString("abc"); }, V{0x03, 0x00, 0x61, 0x62, 0x63}},
        {[](ByteStream& s) { s.WriteString(""); }, V{0x00, 0x00}},
    };
    for (const auto& c : cases) {
        ByteStream s;
        c.write(s);
        EXPECT_EQ(Bytes(s), c.bytes);
    }
}

TEST(ByteStream, ReadsBackWhatWasWritten)
{
    ByteStream s;
    s.WriteInt(-123456);
    // The literal is split because "e" is a hex digit and would otherwise be taken into the \x9F
    // escape.
    s.WriteString("Gr\xC3\xBC\xC3\x9F" "e");
    s.WriteFloat(-0.25f);
    // The explicit length keeps the zero byte inside the string; built from the literal alone it
    // would end after "a".
    s.WriteString(std::string("a\0b", 3));
    EXPECT_EQ(s.ReadPosition(), 0u);
    EXPECT_EQ(s.ReadInt(), -123456);
    EXPECT_EQ(s.ReadString(), "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(s.ReadFloat(), -0.25f);
    EXPECT_EQ(s.ReadString(), std::string("a\0b", 3));
    EXPECT_EQ(s.ReadPosition(), s.Size());
}

TEST(ByteStream, ReadingPastTheEndGivesZeros)
{
    ByteStream empty;
    EXPECT_EQ(empty.ReadInt(), 0);
    EXPECT_EQ(empty.ReadFloat(), 0.0f);
    EXPECT_EQ(empty.ReadString(), "");
    EXPECT_EQ(empty.ReadPosition(), 0u);

    // The two missing high bytes count as zero, and the position stops at the real end, 2, not at
    // 4.
    ByteStream shortInt = FromBytes({0x34, 0x12});
    EXPECT_EQ(shortInt.ReadInt(), 0x1234);
    EXPECT_EQ(shortInt.ReadPosition(), 2u);

    // The stated length of 5 is kept: three bytes are there and the other two are filled with
    // zeros.
    ByteStream shortText = FromBytes({0x05, 0x00, 'x', 'y', 'z'});
    EXPECT_EQ(shortText.ReadString(), std::string("xyz\0\0", 5));
    EXPECT_EQ(shortText.ReadPosition(), 5u);
}

// The length bytes 00 80 are 0x8000, which is -32768 as a signed 16-bit number. Only the length is
// consumed, so the position stays in front of "ab".
TEST(ByteStream, NegativeLengthReadsAsEmpty)
{
    ByteStream s = FromBytes({0x00, 0x80, 'a', 'b'});
    EXPECT_EQ(s.ReadString(), "");
    EXPECT_EQ(s.ReadPosition(), 2u);
}

// Assign replaces the contents and also rewinds, so the 9 is read from the start even though the 7
// had already been consumed.
TEST(ByteStream, AssignAndClearRestart)
{
    ByteStream s;
    s.WriteInt(7);
    s.ReadInt();
    const uint8_t data[] = {0x09, 0x00, 0x00, 0x00};
    s.Assign(data, sizeof data);
    EXPECT_EQ(s.ReadPosition(), 0u);
    EXPECT_EQ(s.ReadInt(), 9);
    s.Clear();
    EXPECT_EQ(s.Size(), 0u);
    EXPECT_EQ(s.ReadPosition(), 0u);
    s.Assign(nullptr, 0);
    EXPECT_EQ(s.Size(), 0u);
}

// After the first read the position is 4, the end of the data. The next write lands exactly there,
// and reading carries on with it.
TEST(ByteStream, WritingDoesNotMoveTheReadPosition)
{
    ByteStream s;
    s.WriteInt(1);
    EXPECT_EQ(s.ReadInt(), 1);
    s.WriteInt(2);
    EXPECT_EQ(s.ReadPosition(), 4u);
    EXPECT_EQ(s.ReadInt(), 2);
}

// The signed 16-bit length allows at most 32767 bytes. With three-byte characters 32767 / 3 leaves
// a remainder of 1, so the cut falls back to 10,922 * 3 = 32766. A string of exactly 32767 bytes
// is kept whole and logs nothing.
TEST(ByteStream, OverlongStringIsCutOnACharacterBoundary)
{
    const struct {
        std::string text;
        size_t kept;
    } cases[] = {
        {std::string(40000, 'a'), 32767},
        {std::string(32767, 'b'), 32767},
        // 12,000 three-byte characters: 10,922 of them fit (32,766 bytes).
        {[] {
             std::string t;
             for (int i = 0; i < 12000; ++i)
                 t += "\xE2\x82\xAC";
             return t;
         }(),
         32766},
    };
    for (const auto& c : cases) {
        kiln_test::LogCapture log;
        ByteStream s;
        s.WriteString(c.text);
        s.WriteInt(77);
        const std::string back = s.ReadString();
        EXPECT_EQ(back.size(), c.kept);
        EXPECT_EQ(back, c.text.substr(0, c.kept));
        EXPECT_EQ(s.ReadInt(), 77) << "the field after the string must read back in place";
        const bool cut = c.kept < c.text.size();
        EXPECT_EQ(log.Contains("cut", "ByteStream"), cut);
        if (cut) {
            EXPECT_EQ(log.lines.at(0).level, kiln::LOG_WARNING);
        }
    }
}

} // namespace
