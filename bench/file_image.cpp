// Whole-file reads from a folder and from stored and deflated zip entries, and PNG and JPEG
// decoding, as bytes per second. File reads count the file's bytes; decodes count the
// decoded picture's bytes (four per pixel once ReadImage has widened it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/fs/data_manager.h"
#include "engine/fs/fixture_files.h"

using namespace kiln;

namespace {

constexpr size_t kFileBytes = size_t(4) << 20;
constexpr int kSide = 1024;

struct Fixture {
    std::string folder;
    Fixture()
    {
        folder = (std::filesystem::temp_directory_path() / "kiln-bench-file-image").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const kiln_test::Bytes data = kiln_test::Pattern(kFileBytes);
        kiln_test::WriteBytes(folder + "/data.bin", data);
        if (!kiln_test::WriteZip(folder + "/stored.zip", {{"data.bin", data, false}}) ||
            !kiln_test::WriteZip(folder + "/deflated.zip", {{"data.bin", data, true}}))
            std::abort();
        kiln_test::WriteBytes(folder + "/picture.png", kiln_test::MakePng(kSide, kSide, "rgb"));
        kiln_test::WriteBytes(folder + "/picture.jpg", kiln_test::MakeJpeg(kSide, kSide, false, 90));
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

const Fixture& Files()
{
    static const Fixture fixture;
    return fixture;
}

void ReadWhole(benchmark::State& state, const std::string& relative)
{
    const PathRecord path(Files().folder + "/" + relative);
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        if (cDataManager::ReadWholeFile(path, bytes) != DATA_OK || bytes.size() != kFileBytes)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileBytes));
}

void DecodeImage(benchmark::State& state, const std::string& relative)
{
    const PathRecord path(Files().folder + "/" + relative);
    const int64_t fileBytes = int64_t(std::filesystem::file_size(Files().folder + "/" + relative));
    int64_t decoded = 0;
    for (auto _ : state) {
        Image image;
        if (cDataManager::ReadImage(&image, path) != DATA_OK)
            state.SkipWithError("decode failed");
        decoded = image.LevelSize(0);
        benchmark::DoNotOptimize(image.LevelData(0));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * decoded);
    state.counters["file_bytes"] = double(fileBytes);
}

void BM_ReadFromFolder(benchmark::State& state) { ReadWhole(state, "data.bin"); }
void BM_ReadStoredZipEntry(benchmark::State& state) { ReadWhole(state, "stored.zip/data.bin"); }
void BM_ReadDeflatedZipEntry(benchmark::State& state) { ReadWhole(state, "deflated.zip/data.bin"); }
void BM_DecodePng1024(benchmark::State& state) { DecodeImage(state, "picture.png"); }
void BM_DecodeJpeg1024(benchmark::State& state) { DecodeImage(state, "picture.jpg"); }

BENCHMARK(BM_ReadFromFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStoredZipEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDeflatedZipEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePng1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpeg1024)->Unit(benchmark::kMillisecond);

} // namespace
