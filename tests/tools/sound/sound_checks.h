#pragma once
// Reading sound files back for the tests: decoded by the audio layer, with the levels and
// steps between neighbouring frames that tell a click or a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/audio_decode.h"

namespace kiln_test
{

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file decoded as the audio layer decodes samples and streams; no frames when it can't.
inline plat::audio_detail::DecodedSound DecodeFile(const std::string& path)
{
    std::vector<uint8_t> bytes = ReadBytes(path);
    plat::audio_detail::DecodedSound sound;
    if (bytes.empty() || !plat::audio_detail::DecodeWhole(bytes.data(), bytes.size(), sound))
        return {};
    return sound;
}

inline float Decibels(float level)
{
    return 20.f * std::log10(std::max(level, 1e-9f));
}

// Frames [from, to) of interleaved samples with chans channels.
struct Span {
    const std::vector<float>& data;
    uint32_t chans;
    size_t Frames() const { return data.size() / chans; }
    float At(size_t frame, uint32_t c) const { return data[frame * chans + c]; }

    float Peak(size_t from = 0, size_t to = SIZE_MAX) const
    {
        const size_t end = std::min(to, Frames()) * chans;
        float peak = 0.f;
        for (size_t i = from * chans; i < end; ++i)
            peak = std::max(peak, std::fabs(data[i]));
        return peak;
    }
    // The largest change between neighbouring frames that both lie in [from, to).
    float LargestStep(size_t from, size_t to) const
    {
        float step = 0.f;
        for (size_t i = from + 1; i < std::min(to, Frames()); ++i)
            for (uint32_t c = 0; c < chans; ++c)
                step = std::max(step, std::fabs(At(i, c) - At(i - 1, c)));
        return step;
    }
    // The largest change of that step (the second difference) over three frames in [from, to).
    float LargestBend(size_t from, size_t to) const
    {
        float bend = 0.f;
        for (size_t i = from + 2; i < std::min(to, Frames()); ++i)
            for (uint32_t c = 0; c < chans; ++c)
                bend = std::max(bend, std::fabs(At(i, c) - 2.f * At(i - 1, c) + At(i - 2, c)));
        return bend;
    }
};

inline constexpr size_t kMs = 44;              // frames in a millisecond at 44,100 Hz, rounded down
inline constexpr size_t kJoinReach = 10 * kMs; // frames either side of a join that it is measured against

// How much rougher the join from frame join - 1 to frame join is than the wave either side:
// the larger of the step across it over the largest step within kJoinReach frames either
// side, and the same for the bends (second differences) that cross it. About 1 or below
// for a smooth join; a click or a kink gives much more. Differences below 0.01 (-40 dBFS),
// the codec's own noise at a file's ends, count as smooth.
inline float JoinRoughness(const Span& s, size_t join)
{
    const size_t r = kJoinReach;
    const float quiet = 0.01f;
    const float step = std::max({s.LargestStep(join - r, join), s.LargestStep(join, join + r), quiet});
    const float bend = std::max({s.LargestBend(join - r, join), s.LargestBend(join, join + r), quiet});
    float worst = 0.f;
    for (uint32_t c = 0; c < s.chans; ++c) {
        const float a = s.At(join - 2, c), b = s.At(join - 1, c), x = s.At(join, c), y = s.At(join + 1, c);
        worst = std::max({worst, std::fabs(x - b) / step, std::fabs(x - 2.f * b + a) / bend,
                          std::fabs(y - 2.f * x + b) / bend});
    }
    return worst;
}

// The last frames of a file followed by its first, as a looping stream plays them.
inline std::vector<float> EndThenStart(const std::vector<float>& data, uint32_t chans, size_t frames)
{
    const long n = long(frames * chans);
    std::vector<float> joined(data.end() - n, data.end());
    joined.insert(joined.end(), data.begin(), data.begin() + n);
    return joined;
}

} // namespace kiln_test
