#pragma once
// A mixer without an output device, pulled by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio.h"
#include "test_sounds.h"

namespace kiln_test {

inline constexpr int kRate = 44100;

// Pulls the mixer for a number of frames (stereo, interleaved).
inline std::vector<float> Render(int frames)
{
    std::vector<float> out(size_t(frames) * 2);
    plat::AudioRender(out.data(), static_cast<uint32_t>(frames));
    return out;
}
inline std::vector<float> RenderSeconds(double seconds)
{
    return Render(static_cast<int>(seconds * kRate));
}

// Largest magnitude of one side (0 left, 1 right) over frames [from, to).
inline float Peak(const std::vector<float>& out, int side = 0, size_t from = 0, size_t to = SIZE_MAX)
{
    to = std::min(to, out.size() / 2);
    float peak = 0.f;
    for (size_t i = from; i < to; ++i)
        peak = std::max(peak, std::fabs(out[i * 2 + side]));
    return peak;
}

class MixerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(plat::AudioInit(0, kRate, 0));
        for (uint32_t option :
             {plat::AUDIO_CONFIG_GVOL_SAMPLE, plat::AUDIO_CONFIG_GVOL_STREAM, plat::AUDIO_CONFIG_GVOL_MUSIC})
            plat::AudioSetConfig(option, plat::AUDIO_GVOL_MAX);
    }
    void TearDown() override { plat::AudioFree(); }

    static plat::AudioHandle LoadSample(const std::vector<uint8_t>& file, uint32_t max = 1,
                                        uint32_t flags = 0)
    {
        return plat::SampleLoadMemory(file.data(), 0, static_cast<uint32_t>(file.size()), max, flags);
    }
    static plat::AudioHandle PlayNew(plat::AudioHandle sample)
    {
        plat::AudioHandle channel = plat::SampleGetChannel(sample, false);
        EXPECT_TRUE(plat::ChannelPlay(channel, false));
        return channel;
    }
};

inline // Mean level of one side over each tenth of a second.
std::vector<float> TenthLevels(const std::vector<float>& out, int side)
{
    std::vector<float> levels;
    const size_t tenth = kRate / 10;
    for (size_t start = 0; start + tenth <= out.size() / 2; start += tenth) {
        double sum = 0;
        for (size_t i = start; i < start + tenth; ++i)
            sum += out[i * 2 + side];
        levels.push_back(static_cast<float>(sum / tenth));
    }
    return levels;
}

} // namespace kiln_test
