#pragma once
// The game object the screen scene tests run under: the real cGarden with the 30
// achievements, one player, sprite sheets registered by the test and the screen switch
// recorded instead of focusing widgets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/texture.h"
#include "framework/game/garden.h"
#include "framework/profile/game_achievements.h"
#include "framework/profile/player_base.h"
#include "platform/os/os.h"
#include "scene/base/scene_label.h"
#include "support/test_paths.h"

namespace screens_test
{

class RecordingGarden : public cGarden
{
  public:
    void ChangeScreen(const std::string& to, const std::string& from) override
    {
        switches.emplace_back(to, from);
    }
    kiln::vec2 GetCursorPos() override { return cursor; }

    std::vector<std::pair<std::string, std::string>> switches;
    kiln::vec2 cursor;
};

// A scene that keeps the texts and points of the labels it is asked for.
template <class Scene> struct LabelRecorder : Scene {
    LabelHandle* AddLabelAt(const std::string& text, const kiln::vec2& point) override
    {
        texts.push_back(text);
        points.push_back(point);
        return new LabelHandle{};
    }
    std::vector<std::string> texts;
    std::vector<kiln::vec2> points;
};

// A scene that keeps its editor palette instead of filling the editor's list.
template <class Scene> struct ToolbarRecorder : Scene {
    struct Item {
        std::string icon;
        int type;
        std::string typeString;
    };
    void ClearToolbar() override { items.clear(); }
    void AddToolbarItem(const std::string& icon, int type, const std::string& typeString, int) override
    {
        items.push_back({icon, type, typeString});
    }
    std::vector<Item> items;
};

class ScreensTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kiln::g_AppPath = kiln_test::MakeTempFolder();
        garden = std::make_unique<RecordingGarden>();
        RegisterGameAchievements(*garden);
        garden->currentPlayer = std::make_unique<cPlayerBase>("plr000");
        for (const char* name : {"map_ready", "map_bronze", "map_silver", "map_gold"})
            Sheet(name, 56, 56, 28, 48);
        Sheet("map_pt", 12, 12, 6, 6);
        Sheet("achieve_base", 176, 224, 88, 96);
        Sheet("achieve_wall", 1024, 512, 0, 512);
    }
    void TearDown() override
    {
        garden.reset();
        for (const std::string& name : sheetNames)
            TextureInfoExSheets().erase(name);
    }

    // A one-frame sheet of w by h with its hotspot, on a texture of the test's.
    void Sheet(const std::string& name, float w, float h, float hx, float hy)
    {
        TextureInfoExPtr sheet = CreateTextureInfoEx(name);
        textures.push_back(std::make_unique<kiln::cTexture>(name));
        sheet->texture = textures.back().get();
        SpriteFrames frames;
        frames.rects.push_back({0.0f, 0.0f, 1.0f, 1.0f});
        frames.hotspots.push_back({hx, hy});
        frames.sizes.push_back({w, h});
        sheet->SetFrames(frames);
        sheetNames.push_back(name);
    }

    cPlayerBase& Player() { return *garden->currentPlayer; }

    std::unique_ptr<RecordingGarden> garden;
    std::vector<std::unique_ptr<kiln::cTexture>> textures;
    std::vector<std::string> sheetNames;
};

} // namespace screens_test
