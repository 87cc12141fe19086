/*
 * Checks the level editor: the pages of tools it offers, the commands that move between stored
 * levels and reorder them, the keys that replay a level, and saving to disk. PaletteVorn records
 * the toolbar items the controller sends, so a page is checked by giving its name as a command and
 * comparing the list. EditorPages fills the level buffers with levels that can be told apart, and
 * EditorSave adds a folder to save into. An edit lives in the scene until a command or key stores
 * it in the buffer of the player's current level, from which another scene can load it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fs/path_record.h"
#include "level/support/level_kit.h"
#include "platform/os/os.h"
#include "scene/editor/write_blocker.h"
#include "support/log_capture.h"

namespace
{

using level_test::GameFixture;

// The controller keeping its palette instead of filling the editor's list.
struct PaletteVorn : level_test::TestVorn {
    // The defaulted comparison covers all four fields, so a whole page can be compared as one
    // vector, in which the order of the items counts too.
    struct Item {
        std::string icon;
        int type;
        std::string typeString;
        int frame;
        bool operator==(const Item&) const = default;
    };
    // Emptying the list here leaves just the page opened last in items, which matters because the
    // tests open several pages on one scene.
    void ClearToolbar() override { items.clear(); }
    void AddToolbarItem(const std::string& icon, int type, const std::string& typeString, int frame) override
    {
        items.push_back({icon, type, typeString, frame});
    }
    std::vector<Item> items;
};

using Item = PaletteVorn::Item;

class EditorPages : public GameFixture
{
  protected:
    // A level of its name and one cell of kind 2 at (level index, 0) in every buffer.
    void FillBuffers()
    {
        // The grid has 31 columns, so the index wraps: level 38 has its mark in column 7, as level
        // 7 does, and the level name tells the two apart.
        for (int i = 0; i < 40; ++i) {
            level_test::TestVorn source;
            level_test::PaintAll(source, 0);
            source.SetCellKind(i % 31, 0, 2);
            // Adding 100 and dropping the first digit pads the name to two digits: 5 becomes "105"
            // and then "05".
            source.levelName = std::to_string(100 + i).substr(1);
            source.SaveLevel(Buffer(i), 100);
        }
    }
};

TEST_F(EditorPages, TheMainAndLevelPages)
{
    PaletteVorn scene;
    scene.OnEditorCommand(0, "second", 0);
    // Entries of type 0 name a command in their type string; giving that string back opens the
    // page, as is done below with "level" and "animals".
    EXPECT_EQ(scene.items, (std::vector<Item>{{"editor_level", 0, "level", 0},
                                              {"editor_road_edit", 11, "", 0},
                                              {"editor_info", 4, "", 0},
                                              {"editor_node", 3, "", 0},
                                              {"chip_run0", 0, "animals", 0},
                                              {"worker_stand3", 0, "man", 0},
                                              {"tree00_0", 0, "res", 0},
                                              {"base00", 0, "build", 0},
                                              {"log00", 0, "barrier", 0}}));
    scene.OnEditorCommand(0, "level", 0);
    EXPECT_EQ(scene.items, (std::vector<Item>{{"editor_back", 0, "second", 0},
                                              {"editor_prev", 0, "level_prev", 0},
                                              {"editor_next", 0, "level_next", 0},
                                              {"editor_level_down", 0, "level_down", 0},
                                              {"editor_level_up", 0, "level_up", 0},
                                              {"editor_level_del", 0, "level_clear", 0}}));
    scene.OnEditorCommand(0, "animals", 0);
    ASSERT_EQ(scene.items.size(), 7u);
    EXPECT_EQ(scene.items[1], (Item{"chip_run0", 17, "chip", 0}));
    EXPECT_EQ(scene.items[3], (Item{"bird00_idle", 6, "bird00_lr", 0}));
    scene.OnEditorCommand(kAreaToolType, "", 1);
    EXPECT_EQ(scene.placeType, kAreaToolType);
}

TEST_F(EditorPages, TheWorkerSourcesAndHomePages)
{
    PaletteVorn scene;
    scene.OnEditorCommand(0, "man", 0);
    // Type 113 stands here five times, so a type alone does not identify an item; its type string
    // has to be compared as well.
    EXPECT_EQ(scene.items, (std::vector<Item>{{"editor_back", 0, "second", 0},
                                              {"worker_stand3", 104, "worker", 0},
                                              {"hero_run0", 109, "", 0},
                                              {"wife_run0", 122, "", 0},
                                              {"bell00", 123, "bell00", 0},
                                              {"skeleton_walk3", 114, "skeleton", 0},
                                              {"skeleton_death0", 127, "skeleton_wizard", 0},
                                              {"witch_walk3", 121, "witch", 0},
                                              {"succub_walk3", 125, "succub", 0},
                                              {"skeleton_walk0", 113, "skeleton", 0},
                                              {"witch_walk0", 113, "witch", 0},
                                              {"succub_walk0", 113, "succub", 0},
                                              {"goblin_walk0", 113, "goblin_money", 0},
                                              {"goblin_pick0", 113, "goblin_wood", 0},
                                              {"editor_node", 119, "", 0},
                                              {"goblin_fear0", 118, "bandit", 0}}));
    scene.OnEditorCommand(0, "res", 0);
    ASSERT_EQ(scene.items.size(), 16u);
    EXPECT_EQ(scene.items[1], (Item{"nugget00", 106, "nugget00", 0}));
    EXPECT_EQ(scene.items[2], (Item{"well00", 106, "well00", 0}));
    EXPECT_EQ(scene.items[9], (Item{"tree01_2", 106, "tree01_2", 0}));
    EXPECT_EQ(scene.items[10], (Item{"field00", 111, "field00", 3}));
    EXPECT_EQ(scene.items[15], (Item{"mana", 108, "mana", 0}));
    scene.OnEditorCommand(0, "build", 0);
    // Entries of type 2 put a key before the name, "simple=" or "anim=", where the other types
    // give a bare name or nothing.
    EXPECT_EQ(scene.items, (std::vector<Item>{{"editor_back", 0, "second", 0},
                                              {"base00", 101, "base00", 0},
                                              {"house00", 101, "house00", 4},
                                              {"prison", 120, "", 0},
                                              {"mill00", 107, "mill00", 0},
                                              {"sawmill00", 107, "sawmill00", 0},
                                              {"goldmill00", 107, "goldmill00", 0},
                                              {"altar00", 110, "altar00", 0},
                                              {"lighthouse00", 126, "lighthouse00", 3},
                                              {"ruins00", 126, "ruins00", 4},
                                              {"castle_ice", 126, "castle_ice", 0},
                                              {"tower_advisor", 126, "tower_advisor", 0},
                                              {"tower_advisor_pad", 2, "simple=tower_advisor_pad", 0},
                                              {"source_life_water", 126, "source_life_water", 0},
                                              {"source_water", 2, "anim=source_water", 0},
                                              {"source_fountain", 2, "anim=source_fountain", 0}}));
}

TEST_F(EditorPages, TheManPageHoldsTheGoblinCampsTheRouteAndTheBandit)
{
    PaletteVorn scene;
    scene.OnEditorCommand(0, "man", 0);
    // Looking the four items up one by one keeps this test independent of their place on the page
    // and of the items around them.
    for (const Item& item :
         {Item{"goblin_walk0", 113, "goblin_money", 0}, Item{"goblin_pick0", 113, "goblin_wood", 0},
          Item{"editor_node", 119, "", 0}, Item{"goblin_fear0", 118, "bandit", 0}})
        EXPECT_NE(std::find(scene.items.begin(), scene.items.end(), item), scene.items.end()) << item.icon;
}

TEST_F(EditorPages, NextOnTheLastLevelStoresItReloadsItAndStaysInTheEditor)
{
    FillBuffers();
    PaletteVorn scene;
    Player().currentLevel = 39;
    ASSERT_TRUE(scene.StartLevel());
    // The stored level has kind 0 in this cell, so kind 1 exists only in the scene for now. It can
    // still be there after the reload only if the command stored the scene first. Buffer 39 is the
    // last, so the index has nowhere further to go.
    scene.SetCellKind(5, 5, 1); // an edit
    scene.OnEditorCommand(0, "level_next", 0);
    EXPECT_EQ(Player().currentLevel, 39);
    EXPECT_EQ(scene.levelName, "39");
    EXPECT_EQ(scene.GetCellKind(5, 5), 1) << "stored, then loaded from its buffer";
    EXPECT_EQ(scene.mode, SCENE_LOADING);
    EXPECT_TRUE(scene.openEditorAfterLoad);
    scene.OnEditorCommand(0, "level_prev", 0);
    EXPECT_EQ(Player().currentLevel, 38);
    EXPECT_EQ(scene.levelName, "38");
    // The mark of level 38 is in column 38 % 31 = 7, so this shows that its cells were loaded and
    // not just its name.
    EXPECT_EQ(scene.GetCellKind(38 % 31, 0), 2);
}

TEST_F(EditorPages, UpSwapsTheBuffersWithoutReloading)
{
    FillBuffers();
    PaletteVorn scene;
    Player().currentLevel = 5;
    ASSERT_TRUE(scene.StartLevel());
    // The addresses are taken before the swap, because comparing contents could not tell buffers
    // that changed places from data copied between them.
    const kiln::ByteStream* five = &Buffer(5);
    const kiln::ByteStream* four = &Buffer(4);
    scene.OnEditorCommand(0, "level_up", 0);
    EXPECT_EQ(Player().currentLevel, 4);
    EXPECT_EQ(&Buffer(4), five);
    EXPECT_EQ(&Buffer(5), four);
    // The open level moves along with the index: slot 4 now holds the data named "05", which is
    // the level the scene still shows.
    EXPECT_EQ(scene.levelName, "05");
    scene.OnEditorCommand(0, "level_down", 0);
    EXPECT_EQ(Player().currentLevel, 5);
    EXPECT_EQ(&Buffer(5), five);
    scene.OnEditorCommand(0, "level_clear", 0);
    EXPECT_EQ(&Buffer(5), five);
    EXPECT_GT(Buffer(5).Size(), 0u);
}

TEST_F(EditorPages, TabAndRStoreTheEditedLevelAndPlayItFromItsStoredForm)
{
    FillBuffers();
    PaletteVorn scene;
    Player().currentLevel = 7;
    ASSERT_TRUE(scene.StartLevel());
    scene.SetMode(SCENE_EDITOR);
    scene.openEditorAfterLoad = true;
    scene.SetCellKind(6, 6, 2);
    // The key loads the level again from its buffer, so the edit survives only if it was stored
    // first. The second scene below confirms this from the same buffer, as currentLevel is still
    // 7.
    scene.OnEditorKey('R');
    EXPECT_EQ(scene.GetCellKind(6, 6), 2);
    EXPECT_TRUE(scene.openEditorAfterLoad);
    level_test::TestVorn reader;
    ASSERT_TRUE(reader.StartLevel());
    EXPECT_EQ(reader.GetCellKind(6, 6), 2);
    // 9 is the character code of Tab. This key clears the flag that reopens the editor after
    // loading and leaves the scene in play mode.
    scene.OnEditorKey(9);
    EXPECT_FALSE(scene.openEditorAfterLoad);
    EXPECT_EQ(scene.mode, SCENE_PLAY);
}

class EditorSave : public EditorPages
{
  protected:
    void SetUp() override
    {
        EditorPages::SetUp();
        savedStatic = kiln::g_StaticPath;
        // The static path is a global, pointed here at a folder under the app path so that the
        // save writes there. It must be set before folder is built from it, and TearDown puts the
        // old value back.
        kiln::g_StaticPath = kiln::g_AppPath + "/static";
        folder = kiln::g_StaticPath + "/level";
        plat::MakeDirectories(folder);
        // This short text plays the part of an earlier save: a good save must replace it, and a
        // failed one must leave it as it is.
        std::ofstream(folder + "/level000.lvl", std::ios::binary) << "old level";
        FillBuffers();
    }
    void TearDown() override
    {
        kiln::g_StaticPath = savedStatic;
        EditorPages::TearDown();
    }
    std::string ReadAll(const std::string& path)
    {
        // Binary mode keeps the bytes unchanged for the comparison with a buffer. A file that
        // cannot be opened gives an empty string.
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string folder, savedStatic;
};

TEST_F(EditorSave, SaveWritesTheSceneIntoItsBufferAndEveryLevelFile)
{
    PaletteVorn scene;
    ASSERT_TRUE(scene.StartLevel());
    scene.SetMode(SCENE_EDITOR);
    scene.SetCellKind(3, 3, 2);
    scene.PostEditorCommand(0, "_save", 0);
    EXPECT_TRUE(scene.editorNotice.empty());
    const std::string written = ReadAll(folder + "/level000.lvl");
    EXPECT_EQ(written, std::string(reinterpret_cast<const char*>(Buffer(0).Data()), Buffer(0).Size()));
    EXPECT_EQ(ReadAll(folder + "/level039.lvl").size(), Buffer(39).Size());
    level_test::TestVorn reader;
    kiln::ByteStream stream;
    // The level is read from the bytes of the file and not from the buffer, so the edit is
    // followed from the scene to disk and back.
    stream.Assign(written.data(), written.size());
    reader.LoadLevel(stream, 100);
    EXPECT_EQ(reader.GetCellKind(3, 3), 2);
}

TEST_F(EditorSave, AFailedSaveIsLoggedAndShownAndLeavesTheOldFile)
{
    PaletteVorn scene;
    ASSERT_TRUE(scene.StartLevel());
    scene.SetMode(SCENE_EDITOR);
    kiln_test::LogCapture log;
    {
        // The blocker lives only inside these braces: it makes writing into the folder fail while
        // the save runs, and is gone before the old file is read.
        editor_test::WriteBlocker blocked(folder);
        scene.PostEditorCommand(0, "_save", 0);
    }
    EXPECT_EQ(ReadAll(folder + "/level000.lvl"), "old level");
    EXPECT_TRUE(log.Contains("Save failed: level000.lvl"));
    EXPECT_EQ(scene.editorNotice, "Save failed: level000.lvl");
}

} // namespace
