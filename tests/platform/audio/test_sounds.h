#pragma once
// Sound files made by the tests: PCM files written with libsndfile into memory, and a
// minimal four-channel ProTracker module written byte by byte.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace kiln_test {

namespace detail {
struct GrowingFile {
    std::vector<uint8_t> bytes;
    sf_count_t pos = 0;
};
inline sf_count_t GfLength(void* u)
{
    return static_cast<sf_count_t>(static_cast<GrowingFile*>(u)->bytes.size());
}
inline sf_count_t GfSeek(sf_count_t off, int whence, void* u)
{
    auto* f = static_cast<GrowingFile*>(u);
    sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? GfLength(u) : 0;
    f->pos = base + off;
    return f->pos;
}
inline sf_count_t GfRead(void* ptr, sf_count_t n, void* u)
{
    auto* f = static_cast<GrowingFile*>(u);
    sf_count_t avail = std::max<sf_count_t>(0, std::min(n, GfLength(u) - f->pos));
    std::memcpy(ptr, f->bytes.data() + f->pos, static_cast<size_t>(avail));
    f->pos += avail;
    return avail;
}
inline sf_count_t GfWrite(const void* ptr, sf_count_t n, void* u)
{
    auto* f = static_cast<GrowingFile*>(u);
    if (f->pos + n > GfLength(u))
        f->bytes.resize(static_cast<size_t>(f->pos + n));
    std::memcpy(f->bytes.data() + f->pos, ptr, static_cast<size_t>(n));
    f->pos += n;
    return n;
}
inline sf_count_t GfTell(void* u)
{
    return static_cast<GrowingFile*>(u)->pos;
}
} // namespace detail

// A sound file in memory of the given frames; frame(i, c) gives channel c of frame i.
inline std::vector<uint8_t> MakeSoundFile(int format, int rate, int chans, int frames,
                                          const std::function<float(int, int)>& frame)
{
    detail::GrowingFile file;
    SF_VIRTUAL_IO io = {detail::GfLength, detail::GfSeek, detail::GfRead, detail::GfWrite, detail::GfTell};
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = chans;
    info.format = format;
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sf)
        return {};
    std::vector<float> data(size_t(frames) * chans);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < chans; ++c)
            data[size_t(i) * chans + c] = frame(i, c);
    sf_writef_float(sf, data.data(), frames);
    sf_close(sf);
    return file.bytes;
}

inline constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
inline constexpr int kWavFloat = SF_FORMAT_WAV | SF_FORMAT_FLOAT;

// A mono sine of the amplitude and frequency, as a float WAV.
inline std::vector<uint8_t> SineWav(float seconds, float amplitude = 0.8f, float hz = 441.f, int rate = 44100)
{
    int frames = static_cast<int>(seconds * rate);
    return MakeSoundFile(kWavFloat, rate, 1, frames, [=](int i, int) {
        return amplitude *
               std::sin(2.f * 3.14159265f * hz * static_cast<float>(i) / static_cast<float>(rate));
    });
}

// A constant level, as a float WAV; stereo with its level only in the left or right.
inline std::vector<uint8_t> LevelWav(float seconds, float level, int side = -1, int rate = 44100)
{
    int frames = static_cast<int>(seconds * rate);
    if (side < 0)
        return MakeSoundFile(kWavFloat, rate, 1, frames, [=](int, int) { return level; });
    return MakeSoundFile(kWavFloat, rate, 2, frames, [=](int, int c) { return c == side ? level : 0.f; });
}

// A four-channel module ("M.K.") with one looping square-wave sample and the given
// patterns, played in the given order. A note cell is {pattern, row, channel, period}.
struct ModNote {
    int pattern, row, channel, period;
};
inline std::vector<uint8_t> MakeMod(const std::vector<uint8_t>& orders, int patterns,
                                    const std::vector<ModNote>& notes)
{
    std::vector<uint8_t> m(20, 0);
    std::memcpy(m.data(), "kiln test", 9);
    const int sampleBytes = 64;
    for (int s = 0; s < 31; ++s) {
        uint8_t header[30] = {};
        if (s == 0) {
            header[22] = 0, header[23] = sampleBytes / 2; // length in words
            header[25] = 64;                              // volume
            header[26] = 0, header[27] = 0;               // loop start
            header[28] = 0, header[29] = sampleBytes / 2; // loop length in words
        } else {
            header[29] = 1; // no loop
        }
        m.insert(m.end(), header, header + 30);
    }
    m.push_back(static_cast<uint8_t>(orders.size()));
    m.push_back(127);
    std::vector<uint8_t> table(128, 0);
    std::copy(orders.begin(), orders.end(), table.begin());
    m.insert(m.end(), table.begin(), table.end());
    m.insert(m.end(), {'M', '.', 'K', '.'});
    std::vector<uint8_t> pattern(size_t(patterns) * 1024, 0);
    for (const ModNote& n : notes) {
        uint8_t* cell =
            pattern.data() + size_t(n.pattern) * 1024 + size_t(n.row) * 16 + size_t(n.channel) * 4;
        cell[0] = static_cast<uint8_t>((n.period >> 8) & 0x0F); // sample 1: high nibble 0
        cell[1] = static_cast<uint8_t>(n.period & 0xFF);
        cell[2] = 0x10; // sample 1 low nibble, no effect
        cell[3] = 0;
    }
    m.insert(m.end(), pattern.begin(), pattern.end());
    for (int i = 0; i < sampleBytes; ++i)
        m.push_back(static_cast<uint8_t>(i < sampleBytes / 2 ? 100 : -100));
    return m;
}

} // namespace kiln_test
