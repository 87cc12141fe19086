#pragma once
// The application object with fresh {AppPath} and {StaticPath} folders, for the game
// framework's tests: files are written into the data folder, the game object is made on it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/app/game.h"
#include "engine/fs/path_record.h"
#include "engine/script/script.h"
#include "framework/game/garden.h"
#include "platform/os/os.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

namespace kiln_test
{

// A widget that only has a name and counts its focus changes.
class NamedWidget : public kiln::cWidget
{
  public:
    explicit NamedWidget(const std::string& name) : cWidget(name) {}
    void OnFocus() override { ++focused; }
    int focused = 0;
};

// A 2 x 2 RGBA picture.
inline std::string TinyPng()
{
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
        0x24, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xdf, 0xe0, 0xf0,
        0x1f, 0x84, 0x19, 0x04, 0x14, 0x0c, 0xfe, 0x83, 0x30, 0x00, 0x53, 0xd6, 0x08, 0x3b, 0x04, 0x36,
        0x1a, 0xbc, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class GameFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const std::string root = MakeTempFolder();
        kiln::g_AppPath = root + "/app";
        kiln::g_StaticPath = root + "/static";
        plat::MakeDirectories(kiln::g_AppPath);
        plat::MakeDirectories(kiln::g_StaticPath);
        kiln::g_StepAccumulator = 0;
        game = std::make_unique<kiln::cGame>();
    }
    void TearDown() override
    {
        garden.reset();
        game.reset();
    }

    // Writes a file below {StaticPath}, making its folders.
    static void WriteStatic(const std::string& relative, const std::string& bytes)
    {
        const std::string path = kiln::g_StaticPath + "/" + relative;
        plat::MakeDirectories(path.substr(0, path.rfind('/')));
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    cGarden& MakeGarden(const GardenLinks& links = GardenLinks())
    {
        garden = std::make_unique<cGarden>(links);
        return *garden;
    }

    std::unique_ptr<kiln::cGame> game;
    std::unique_ptr<cGarden> garden;
};

} // namespace kiln_test
