#pragma once
// Reads the fields of a profile file from a stream of untrusted bytes. A field that is not
// wholly in the file, a count the bytes left cannot hold, or a string that runs past the end
// is where the file stops being sound: that is logged once, and from there on every field
// reads as if the file had ended (zeros, empty strings, empty lists), so nothing read from a
// damaged file can allocate or loop beyond the file's own size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kiln
{
class ByteStream;
}

class ProfileReader
{
  public:
    // `file` names the file in the log line; `sender` is the logging class.
    ProfileReader(kiln::ByteStream& stream, std::string file, const char* sender);

    void Int(int32_t& value);
    void Float(float& value);
    // One byte; any non-zero byte is true.
    void Flag(bool& value);
    // False when the string ran past the end (the value is then empty).
    bool String(std::string& value);
    // A count of entries taking at least entryBytes each: 0 once the file has ended, and a
    // negative count or one the bytes left cannot hold ends the file.
    size_t Count(size_t entryBytes);
    // A counted list of int32 that replaces the list; false when the file ended inside it.
    bool IntList(std::vector<int32_t>& list);

    // The count of a list that `kept` entries in memory take: as Count, except that a count
    // no larger than `kept` stands when the bytes left cannot hold it, since that is a file
    // cut inside the list and the whole entries before the cut are still worth reading.
    size_t ListCount(size_t entryBytes, size_t kept);

    // A counted list read into a list of fixed length: entries past its length are read
    // into a scratch entry and dropped; entries past the file's count keep their values. An
    // entry is taken only when it was wholly in the file, so a cut list keeps every entry
    // before the cut and the one it cuts stays as it was.
    template <class T, class ReadEntry>
    void FixedList(std::vector<T>& list, size_t entryBytes, ReadEntry read)
    {
        const size_t count = ListCount(entryBytes, list.size());
        for (size_t i = 0; i < count && !ended_; ++i) {
            T entry = i < list.size() ? list[i] : T{};
            read(entry);
            if (!ended_ && i < list.size())
                list[i] = std::move(entry);
        }
    }

    // True while every field read so far was wholly in the file.
    bool Sound() const { return !ended_; }
    size_t Left() const;

  private:
    bool Has(size_t bytes);
    void Damaged();

    kiln::ByteStream& stream_;
    std::string file_;
    const char* sender_;
    bool ended_ = false;
};
