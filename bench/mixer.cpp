// The mixer rendering one second of 44.1 kHz stereo. "realtime_fraction" is the CPU time one
// second of sound takes to mix (0.005 is half a per cent).
//
// - MixOneSecond: a busy scene of 20 samples (half resampled from 22,050 Hz), one module and
//   one Vorbis stream, pulled as the device pulls it.
// - MixGameSecond: what the game plays: its music, a looping stereo Vorbis stream at the
//   output rate, and four mono effects at the output rate.
// - DeviceGameSecond: the same scene on a real output device (SDL's dummy driver unless
//   SDL_AUDIODRIVER says otherwise), timed as the CPU time of every thread but the main one
//   over the wall time, so the device thread's wake-ups count too.
// - DecodersAlone: the reference for the first: decoding the same stream and rendering the
//   same module for one second through the same libraries, which no mixer can do without.
#include <benchmark/benchmark.h>
#include <libopenmpt/libopenmpt.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_decode.h"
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

std::vector<uint8_t> VorbisTone(int chans, int frames, float hz, float level)
{
    return kiln_test::MakeSoundFile(
        SF_FORMAT_OGG | SF_FORMAT_VORBIS, kRate, chans, frames, [=](int i, int c) {
            return level * std::sin(2.f * 3.14159265f * (c ? hz * 1.5f : hz) * static_cast<float>(i) / kRate);
        });
}

struct Files {
    std::vector<uint8_t> module = BusyModule();
    std::vector<uint8_t> music = VorbisTone(2, kRate * 3, 220.f, 0.2f);
};

Files& TheFiles()
{
    static Files files;
    return files;
}

void PlayStream(const std::vector<uint8_t>& ogg)
{
    uint32_t stream = plat::StreamCreateMemory(ogg.data(), 0, ogg.size(), plat::AUDIO_SAMPLE_LOOP);
    plat::ChannelPlay(stream, false);
}

void PlaySample(const std::vector<uint8_t>& file)
{
    uint32_t sample =
        plat::SampleLoadMemory(file.data(), 0, uint32_t(file.size()), 1, plat::AUDIO_SAMPLE_LOOP);
    plat::ChannelPlay(plat::SampleGetChannel(sample, false), false);
}

struct Scene {
    std::vector<std::vector<uint8_t>> files;

    Scene()
    {
        plat::AudioInit(0, kRate, 0);
        for (int i = 0; i < 20; ++i) {
            // Half at the output rate, half resampled from 22,050 Hz.
            int rate = i % 2 ? 22050 : kRate;
            PlaySample(files.emplace_back(kiln_test::SineWav(1.5f, 0.03f, 200.f + 37.f * i, rate)));
        }
        const std::vector<uint8_t>& mod = TheFiles().module;
        uint32_t music = plat::MusicLoadMemory(mod.data(), 0, uint32_t(mod.size()),
                                               plat::AUDIO_MUSIC_RAMPS | plat::AUDIO_SAMPLE_LOOP);
        plat::ChannelPlay(music, false);
        PlayStream(TheFiles().music);
    }
    ~Scene() { plat::AudioFree(); }
};

// The game's sounds: mono Vorbis effects and stereo Vorbis music, all at 44.1 kHz.
struct GameScene {
    std::vector<std::vector<uint8_t>> files;

    explicit GameScene(int device)
    {
        ok = plat::AudioInit(device, kRate, 0);
        PlayStream(TheFiles().music);
        for (int i = 0; i < 4; ++i)
            PlaySample(files.emplace_back(VorbisTone(1, kRate / 2 + 1000 * i, 300.f + 90.f * i, 0.1f)));
    }
    ~GameScene() { plat::AudioFree(); }
    bool ok = false;
};

// Pulls one second as the device does: blocks of 1,024 frames.
void PullOneSecond(std::vector<float>& block)
{
    for (int done = 0; done < kRate; done += 1024) {
        uint32_t n = static_cast<uint32_t>(std::min(1024, kRate - done));
        plat::AudioRender(block.data(), n);
    }
    benchmark::DoNotOptimize(block.data());
}

double CpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Times the body's one second of sound as the CPU time of this thread, so that time the
// thread waits for a core on a busy machine is not counted as mixing.
template <class Body> void TimeSeconds(benchmark::State& state, Body&& body)
{
    double seconds = 0.0;
    for (auto _ : state) {
        const double start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        body();
        seconds += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
    }
    state.counters["realtime_fraction"] = seconds / static_cast<double>(state.iterations());
}

void BM_MixOneSecond(benchmark::State& state)
{
    Scene scene;
    std::vector<float> block(1024 * 2);
    TimeSeconds(state, [&] { PullOneSecond(block); });
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

void BM_MixGameSecond(benchmark::State& state)
{
    GameScene scene(0);
    std::vector<float> block(1024 * 2);
    TimeSeconds(state, [&] { PullOneSecond(block); });
}
BENCHMARK(BM_MixGameSecond)->Unit(benchmark::kMillisecond);

void BM_DeviceGameSecond(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    GameScene scene(1);
    if (!scene.ok) {
        state.SkipWithError("no audio device");
        return;
    }
    double others = 0.0, wall = 0.0;
    for (auto _ : state) {
        const double cpu0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        others += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu0;
    }
    state.counters["realtime_fraction"] = others / wall;
}
BENCHMARK(BM_DeviceGameSecond)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_DecodersAlone(benchmark::State& state)
{
    const Files& files = TheFiles();
    plat::audio_detail::StreamDecoder decoder;
    decoder.Open(files.music.data(), files.music.size());
    openmpt_module* module = plat::audio_detail::CreateModule(files.module.data(), files.module.size(), true);
    openmpt_module_set_repeat_count(module, -1);
    std::vector<float> block(4096 * 2);
    TimeSeconds(state, [&] {
        for (int done = 0; done < kRate; done += 1024)
            openmpt_module_read_interleaved_float_stereo(module, kRate, 1024, block.data());
        for (int done = 0; done < kRate;) {
            const uint32_t n = decoder.Read(block.data(), 4096);
            done += int(n);
            if (n == 0)
                decoder.Seek(0);
        }
        benchmark::DoNotOptimize(block.data());
    });
    plat::audio_detail::DestroyModule(module);
}
BENCHMARK(BM_DecodersAlone)->Unit(benchmark::kMillisecond);

} // namespace
