// A scene's "_save" judged by its level writes: a failure is logged and shown in red for
// four seconds without the success click, and the old file stays whole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "editor_kit.h"
#include "engine/fs/path_record.h"
#include "engine/fs/safe_write.h"
#include "platform/os/os.h"
#include "support/log_capture.h"
#include "support/test_paths.h"
#include "write_blocker.h"

namespace
{

using editor_test::EditorScene;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The map scene's way of saving: into the map buffer, then the map file.
int SaveIntoMapFile(EditorScene& scene)
{
    scene.SaveLevel(*g_Middle->mapLevel, 100);
    g_Middle->SaveMapLevel();
    return 0;
}

struct SaveFixture : ::testing::Test {
    void SetUp() override
    {
        kiln::g_StaticPath = kiln_test::MakeTempFolder();
        folder = kiln::g_StaticPath + "/level";
        plat::MakeDirectories(folder);
        std::ofstream(folder + "/map.lvl", std::ios::binary) << "old level";
        game.mapLevel = std::make_unique<kiln::ByteStream>();
        scene.save = &SaveIntoMapFile;
        scene.SetMode(SCENE_EDITOR);
        scene.Add(100, 100)->SetName("rock");
    }
    scene_test::TestMiddle game;
    EditorScene scene;
    std::string folder;
};

TEST_F(SaveFixture, ASaveIntoAFolderThatCannotBeWrittenIsLoggedAndShownForFourSeconds)
{
    kiln_test::LogCapture log;
    {
        editor_test::WriteBlocker blocked(folder);
        scene.PostEditorCommand(0, "_save", 2);
    }
    EXPECT_EQ(ReadAll(folder + "/map.lvl"), "old level");
    EXPECT_TRUE(log.Contains("Save failed: map.lvl", "cBaseWidget"));
    EXPECT_EQ(scene.editorNotice, "Save failed: map.lvl");
    EXPECT_NE(game.lastLevelWrite, kiln::SAFE_WRITE_OK);
    // Four seconds of fixed steps, then the notice is gone.
    for (int step = 0; step < 119; ++step)
        scene.FixedUpdate();
    EXPECT_FALSE(scene.editorNotice.empty());
    scene.FixedUpdate();
    scene.FixedUpdate();
    EXPECT_TRUE(scene.editorNotice.empty());
}

TEST_F(SaveFixture, CtrlSSavesTheSceneThroughTheSafeWrite)
{
    kiln_test::LogCapture log;
    scene.ctrl = true;
    scene.Key('S');
    EXPECT_EQ(game.lastLevelWrite, kiln::SAFE_WRITE_OK);
    EXPECT_TRUE(scene.editorNotice.empty());
    EXPECT_FALSE(log.Contains("Save failed"));
    const std::string bytes = ReadAll(folder + "/map.lvl");
    kiln::ByteStream stream;
    stream.Assign(bytes.data(), bytes.size());
    EditorScene loaded;
    loaded.LoadLevel(stream);
    ASSERT_EQ(loaded.ObjectCount(), 1u);
    EXPECT_EQ(loaded.Layer(9)[0]->GetName(), "rock");
    // A failed write of one level buffer is the one the game object keeps, even when a
    // later one succeeds.
    game.levels.push_back(std::make_unique<kiln::ByteStream>());
    game.levels.push_back(std::make_unique<kiln::ByteStream>());
    plat::MakeDirectories(folder + "/level000.lvl");
    std::ofstream(folder + "/level000.lvl/keep", std::ios::binary) << "x";
    game.SaveLevels();
    EXPECT_NE(game.lastLevelWrite, kiln::SAFE_WRITE_OK);
    EXPECT_EQ(game.lastLevelWriteFile, "level000.lvl");
}

} // namespace
