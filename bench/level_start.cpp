// Starting each of the forty levels as the game does (load, scenario, link pass) against
// reading the same bytes with the byte stream alone, in one run. Each level is built from
// its source by the strict level builder first; a level whose units cannot be built yet is
// left out (the run names it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench_level.h"
#include "engine/fs/byte_stream.h"
#include "engine/script/script.h"
#include "framework/game/garden.h"
#include "framework/lua/game_lua_api.h"
#include "framework/profile/player_base.h"
#include "scene/effects/weather.h"
#include "tools/level_builder/level_builder.h"

namespace
{

std::string LevelName(int index)
{
    char name[8];
    std::snprintf(name, sizeof name, "%03d", index);
    return name;
}

// The built bytes of every level, empty for one the builder refuses.
const std::vector<std::string>& BuiltLevels()
{
    static const std::vector<std::string> levels = [] {
        std::vector<std::string> out(40);
        const std::string folder = std::filesystem::temp_directory_path().string() + "/kiln_bench_levels";
        std::filesystem::create_directories(folder);
        for (int i = 0; i < 40; ++i) {
            const std::string source = std::string(KILN_LEVEL_SOURCES) + "/level" + LevelName(i) + ".lua";
            const std::string file = folder + "/level" + LevelName(i) + ".lvl";
            if (RunLevelBuilder({"level_builder", "--strict", source, file, KILN_BUILT_DATA}) != 0) {
                std::fprintf(stderr, "level %s left out\n", LevelName(i).c_str());
                continue;
            }
            std::ifstream in(file, std::ios::binary);
            out[static_cast<size_t>(i)].assign(std::istreambuf_iterator<char>(in),
                                               std::istreambuf_iterator<char>());
        }
        return out;
    }();
    return levels;
}

// The game object with one player whose level buffers hold the built levels, the script
// and the built sprite sheets, and the controller.
struct LevelGame {
    std::unique_ptr<cGarden> garden;
    std::unique_ptr<BenchLevel> level;

    LevelGame()
    {
        GardenLinks links;
        links.makeWeather = MakeWeather;
        links.deleteWeather = DeleteWeather;
        garden = std::make_unique<cGarden>(links);
        garden->currentPlayer = std::make_unique<cPlayerBase>("plr000");
        for (const std::string& bytes : BuiltLevels()) {
            garden->levels.push_back(std::make_unique<kiln::ByteStream>());
            garden->levels.back()->Assign(bytes.data(), bytes.size());
        }
        kiln::CreateScript();
        RegisterGameLuaFunctions();
        LoadSpriteSheets(KILN_BUILT_DATA);
        level = std::make_unique<BenchLevel>();
    }
    ~LevelGame()
    {
        level.reset();
        kiln::DestroyScript();
        garden.reset();
    }
    LevelGame(const LevelGame&) = delete;
    LevelGame& operator=(const LevelGame&) = delete;
};

void BM_StartLevel(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    if (BuiltLevels()[static_cast<size_t>(index)].empty()) {
        state.SkipWithError("the level does not build yet");
        return;
    }
    LevelGame game;
    game.garden->currentPlayer->currentLevel = index;
    for (auto _ : state)
        benchmark::DoNotOptimize(game.level->StartLevel());
    state.SetLabel(LevelName(index));
}

void BM_ReadLevelBytes(benchmark::State& state)
{
    const std::string& bytes = BuiltLevels()[static_cast<size_t>(state.range(0))];
    if (bytes.empty()) {
        state.SkipWithError("the level does not build yet");
        return;
    }
    kiln::ByteStream stream;
    for (auto _ : state) {
        stream.Assign(bytes.data(), bytes.size());
        uint32_t sum = 0;
        while (stream.ReadPosition() + 4 <= stream.Size())
            sum += static_cast<uint32_t>(stream.ReadInt());
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel(LevelName(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_StartLevel)->DenseRange(0, 39)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLevelBytes)->DenseRange(0, 39)->Unit(benchmark::kMicrosecond);

} // namespace
