// The mixer rendering one second of 44.1 kHz stereo with 20 samples, one module and one
// stream playing. "realtime_fraction" is the time one second of sound takes to mix.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/audio/audio.h"
#include "tests/platform/audio/test_sounds.h"

namespace
{

constexpr int kRate = 44100;

// A module sounding a note on each of its four channels every fourth row.
std::vector<uint8_t> BusyModule()
{
    std::vector<kiln_test::ModNote> notes;
    const int periods[] = {428, 339, 285, 214};
    for (int row = 0; row < 64; row += 4)
        for (int channel = 0; channel < 4; ++channel)
            notes.push_back({0, row, channel, periods[(row / 4 + channel) % 4]});
    return kiln_test::MakeMod({0}, 1, notes);
}

struct Scene {
    std::vector<std::vector<uint8_t>> files;

    Scene()
    {
        plat::AudioInit(0, kRate, 0);
        for (int i = 0; i < 20; ++i) {
            // Half at the output rate, half resampled from 22,050 Hz.
            int rate = i % 2 ? 22050 : kRate;
            auto& file = files.emplace_back(kiln_test::SineWav(1.5f, 0.03f, 200.f + 37.f * i, rate));
            uint32_t sample =
                plat::SampleLoadMemory(file.data(), 0, uint32_t(file.size()), 1, plat::AUDIO_SAMPLE_LOOP);
            plat::ChannelPlay(plat::SampleGetChannel(sample, false), false);
        }
        auto& mod = files.emplace_back(BusyModule());
        uint32_t music = plat::MusicLoadMemory(mod.data(), 0, uint32_t(mod.size()),
                                               plat::AUDIO_MUSIC_RAMPS | plat::AUDIO_SAMPLE_LOOP);
        plat::ChannelPlay(music, false);
        auto& ogg = files.emplace_back(
            kiln_test::MakeSoundFile(SF_FORMAT_OGG | SF_FORMAT_VORBIS, kRate, 2, kRate * 3, [](int i, int c) {
                return 0.2f *
                       std::sin(2.f * 3.14159265f * (c ? 330.f : 220.f) * static_cast<float>(i) / kRate);
            }));
        uint32_t stream = plat::StreamCreateMemory(ogg.data(), 0, ogg.size(), plat::AUDIO_SAMPLE_LOOP);
        plat::ChannelPlay(stream, false);
    }
    ~Scene() { plat::AudioFree(); }
};

void BM_MixOneSecond(benchmark::State& state)
{
    Scene scene;
    std::vector<float> block(1024 * 2);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // As the device pulls it: blocks of 1,024 frames.
        for (int done = 0; done < kRate; done += 1024) {
            uint32_t n = static_cast<uint32_t>(std::min(1024, kRate - done));
            plat::AudioRender(block.data(), n);
        }
        benchmark::DoNotOptimize(block.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Mixing time over the time it plays: a plain number (0.005 is half a per cent).
    state.counters["realtime_fraction"] = seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

} // namespace
