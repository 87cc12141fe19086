// The formatter against snprintf on the formats the log and the texts use, and the byte
// stream against a plain copy of the same bytes for a level-sized record stream.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fs/byte_stream.h"
#include "engine/text/format.h"

namespace {

void BM_FormatLogLine(benchmark::State& state)
{
    for (auto _ : state) {
        std::string s = kiln::FormatString("Texture %s loaded: %i x %i", "gfx\\tree00_1.png", 512, 256);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormatLogLine);

void BM_SnprintfLogLine(benchmark::State& state)
{
    char buf[128];
    for (auto _ : state) {
        // snprintf returns the length without the terminator, 42 for this line, well inside the
        // 128 bytes. The string is then built from that count, so this side pays for a std::string
        // as FormatString does.
        int n = std::snprintf(buf, sizeof buf, "Texture %s loaded: %i x %i", "gfx\\tree00_1.png", 512, 256);
        std::string s(buf, static_cast<size_t>(n));
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SnprintfLogLine);

void BM_FormatFloat(benchmark::State& state)
{
    double v = 1234.5678;
    for (auto _ : state) {
        std::string s = kiln::FormatString("%.2f", v);
        benchmark::DoNotOptimize(s);
        // Makes the compiler treat v as used and possibly changed in each pass, so it can't format
        // the constant once and reuse the text.
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_FormatFloat);

void BM_SnprintfFloat(benchmark::State& state)
{
    double v = 1234.5678;
    char buf[64];
    for (auto _ : state) {
        // Gives "1234.57", so n is 7.
        int n = std::snprintf(buf, sizeof buf, "%.2f", v);
        std::string s(buf, static_cast<size_t>(n));
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_SnprintfFloat);

void BM_FormatHex(benchmark::State& state)
{
    // The value is above the largest int, so the cast makes it negative while its bits stay the
    // same. The snprintf twin passes those bits as unsigned, the type %X takes.
    int v = static_cast<int>(0x88760868u);
    for (auto _ : state) {
        std::string s = kiln::FormatString("0x%08X", v);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_FormatHex);

void BM_SnprintfHex(benchmark::State& state)
{
    unsigned v = 0x88760868u;
    char buf[64];
    for (auto _ : state) {
        int n = std::snprintf(buf, sizeof buf, "0x%08X", v);
        std::string s(buf, static_cast<size_t>(n));
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_SnprintfHex);

constexpr int kRecords = 2000;

// One scene object record: int32 layer, name, type string, tag, int32 data, five floats.
void WriteRecords(kiln::ByteStream& s)
{
    // BM_ByteStreamReadRecords depends on this order: an int, three strings, an int, five floats.
    // The layer runs through 0 to 9 and starts again, so record 23 gets layer 3. A field added or
    // moved here must be matched there.
    for (int i = 0; i < kRecords; ++i) {
        s.WriteInt(i % 10);
        s.WriteString("tree00_1");
        s.WriteString("cDecor");
        s.WriteString("forest");
        s.WriteInt(i);
        s.WriteFloat(100.0f + static_cast<float>(i));
        s.WriteFloat(200.0f);
        s.WriteFloat(0.5f);
        s.WriteFloat(1.0f);
        s.WriteFloat(1.0f);
    }
}

void BM_ByteStreamWriteRecords(benchmark::State& state)
{
    for (auto _ : state) {
        // A new stream in each iteration, so growing it from empty is part of the measured cost.
        kiln::ByteStream s;
        WriteRecords(s);
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_ByteStreamWriteRecords);

void BM_ByteStreamReadRecords(benchmark::State& state)
{
    // Filled once, outside the timing. The loop copies it into s with Assign, so each pass has all
    // the records to read, and that copy is timed along with the reads.
    kiln::ByteStream source;
    WriteRecords(source);
    kiln::ByteStream s;
    for (auto _ : state) {
        s.Assign(source.Data(), source.Size());
        for (int i = 0; i < kRecords; ++i) {
            benchmark::DoNotOptimize(s.ReadInt());
            // Each string is built as an object of its own, so its construction and release count
            // as part of reading a record.
            std::string name = s.ReadString();
            std::string type = s.ReadString();
            std::string tag = s.ReadString();
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(type);
            benchmark::DoNotOptimize(tag);
            benchmark::DoNotOptimize(s.ReadInt());
            for (int f = 0; f < 5; ++f)
                benchmark::DoNotOptimize(s.ReadFloat());
        }
    }
}
BENCHMARK(BM_ByteStreamReadRecords);

void BM_MemcpyRecords(benchmark::State& state)
{
    kiln::ByteStream source;
    WriteRecords(source);
    std::vector<uint8_t> dest;
    for (auto _ : state) {
        // dest is empty here, so resize allocates and zero-fills before the copy overwrites it.
        dest.resize(source.Size());
        std::memcpy(dest.data(), source.Data(), source.Size());
        benchmark::DoNotOptimize(dest.data());
        // Makes the compiler treat the copied bytes as observed, so it has to carry out the
        // writes.
        benchmark::ClobberMemory();
        dest.clear();
        // clear alone would keep the capacity; asking for the storage to be released makes the
        // next pass allocate again, as a new stream would.
        dest.shrink_to_fit();
    }
}
BENCHMARK(BM_MemcpyRecords);

} // namespace
