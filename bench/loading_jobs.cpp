// The loading screen's jobs over the data set the build made (each texture read, decoded,
// put on the device and its side script looked for; each sound read, decoded and made a
// sample), against only reading and decoding the same files. The jobs' pacing (one per two
// frames) is not part of either. Both sides decode every sound ("samples" counts the jobs'),
// with the silent audio device where the machine has none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/winmain.h"
#include "engine/fs/data_manager.h"
#include "engine/fs/image.h"
#include "engine/render/dx8.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/sound/sound_manager.h"
#include "framework/loading/load_data.h"
#include "platform/audio/audio_decode.h"
#include "platform/window/window.h"

namespace
{

namespace fs = std::filesystem;

plat::LRESULT BenchWindowProc(plat::HWND w, unsigned m, plat::WPARAM wp, plat::LPARAM lp)
{
    return plat::DefWindowProc(w, m, wp, lp);
}

// Every picture and sound of the data set, in a fixed order.
struct DataSet {
    DataSet()
    {
        for (const auto& entry : fs::recursive_directory_iterator(KILN_BUILT_DATA)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".png" || ext == ".jpg")
                pictures.push_back(entry.path().string());
            else if (ext == ".ogg")
                sounds.push_back(entry.path().string());
        }
        std::sort(pictures.begin(), pictures.end());
        std::sort(sounds.begin(), sounds.end());
        plat::RegisterClass("KilnLoadingBench", &BenchWindowProc);
        kiln::g_Fullscreen = 0;
        kiln::g_hWnd =
            plat::CreateWindowEx(0, "KilnLoadingBench", "loading", plat::WS_CAPTION, 0, 0, 320, 240);
        kiln::CreateRender();
        deviceOk = kiln::g_hWnd && kiln::LoadDirect3D() && kiln::CreateDirect3DDevice();
        if (deviceOk) {
            kiln::g_Render->fullArea = kiln::IntRect{0, 0, 320, 240};
            kiln::g_Render->RestoreState();
        }
        // Without an audio device the sound manager's samples would not load, and the jobs
        // would skip the decoding the reference does: the silent device decodes as a real one.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        kiln::CreateSoundManager();
    }

    std::vector<std::string> pictures, sounds;
    bool deviceOk = false;
};

DataSet& Data()
{
    static DataSet data;
    return data;
}

void BM_LoadingJobs(benchmark::State& state)
{
    DataSet& data = Data();
    if (!data.deviceOk) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        kiln::Textures().clear();
        if (kiln::g_SoundManager)
            kiln::g_SoundManager->soundBuffers.resize(1); // the placeholder stays
        state.ResumeTiming();
        for (const std::string& file : data.pictures)
            cLoadTexture(file, 0).Load();
        for (const std::string& file : data.sounds)
            cLoadSound(file).Load();
    }
    state.counters["files"] = static_cast<double>(data.pictures.size() + data.sounds.size());
    // The placeholder aside, one sample a sound file: the jobs decoded every sound.
    state.counters["samples"] =
        kiln::g_SoundManager ? static_cast<double>(kiln::g_SoundManager->soundBuffers.size() - 1) : 0.0;
}

void BM_ReadAndDecodeOnly(benchmark::State& state)
{
    DataSet& data = Data();
    for (auto _ : state) {
        for (const std::string& file : data.pictures) {
            kiln::Image image;
            benchmark::DoNotOptimize(kiln::cDataManager::ReadImage(&image, kiln::PathRecord(file)));
        }
        // A sound is decoded whole by the audio layer as it takes the sample.
        for (const std::string& file : data.sounds) {
            std::vector<uint8_t> bytes;
            kiln::cDataManager::ReadWholeFile(kiln::PathRecord(file), bytes);
            plat::audio_detail::DecodedSound sound;
            benchmark::DoNotOptimize(plat::audio_detail::DecodeWhole(bytes.data(), bytes.size(), sound));
        }
    }
    state.counters["files"] = static_cast<double>(data.pictures.size() + data.sounds.size());
}

BENCHMARK(BM_LoadingJobs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndDecodeOnly)->Unit(benchmark::kMillisecond);

} // namespace
