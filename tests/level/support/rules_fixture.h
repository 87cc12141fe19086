#pragma once
// The gameplay controller under a game object with one player, the achievements registered,
// the weather made and a two-frame sprite for every name the units ask for; helpers load a
// level stream that holds only a name, build small levels of workers, trees, nuggets, wells
// and the home, and run play steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/fs/byte_stream.h"
#include "engine/fs/path_record.h"
#include "engine/gui/locale_texts.h"
#include "framework/game/garden.h"
#include "framework/profile/game_achievements.h"
#include "framework/profile/player_base.h"
#include "level/controller/vorn_widget.h"
#include "scene/effects/weather.h"
#include "support/steps.h"
#include "support/test_paths.h"
#include "units/buildings/build.h"
#include "units/resources/source.h"
#include "units/support/test_sheets.h"
#include "units/worker/worker.h"

namespace rules_test
{

inline GardenLinks WeatherLinks()
{
    GardenLinks links;
    links.makeWeather = MakeWeather;
    links.deleteWeather = DeleteWeather;
    return links;
}

class TestGarden : public cGarden, public unit_test::TestSheets
{
  public:
    TestGarden() : cGarden(WeatherLinks()) {}
    void PopupAchieve(const std::string& name, const std::string&) override { popups.push_back(name); }
    kiln::vec2 GetCursorPos() override { return cursor; }

    std::vector<std::string> popups;
    kiln::vec2 cursor;
};

// The units' sprites, the progress bar and the order target.
inline void AddUnitSheets(TestGarden& game)
{
    unit_test::AddUnitSheets(game);
    game.AddSheet("progress", 2, 0.0f, {40.0f, 8.0f});
    game.AddSheet("target", 1, 0.0f, {16.0f, 16.0f});
}

// The controller with its hints and walks recorded; a walk can be made to fail.
class TestVorn : public cVornWidget
{
  public:
    struct Hint {
        cGameObject* object;
        std::string text;
        float seconds;
    };
    bool MoveManTo(cMan* man, cObject* target, int mode) override
    {
        return !failMoves && cVornWidget::MoveManTo(man, target, mode);
    }
    void SetObjectHint(cGameObject* object, const std::string& text, float seconds) override
    {
        hints.push_back({object, text, seconds});
        cVornWidget::SetObjectHint(object, text, seconds);
    }
    void GetCursorWorldPos(kiln::vec2& out) override { out = cursorWorld; }

    bool failMoves = false;
    std::vector<Hint> hints;
    kiln::vec2 cursorWorld;
};

// A workable object that answers the readiness code and the price it is given, hit
// everywhere as its body.
class OrderProbe : public cGameObject
{
  public:
    explicit OrderProbe(cBaseWidget* owner) : cGameObject(owner) {}
    int GetObjectType() const override { return 106; }
    bool IsObjectType(int kind) const override { return kind == 106 || cGameObject::IsObjectType(kind); }
    int CanStartWork() override { return code; }
    ResourceAmounts GetPrice() override { return price; }
    int HitTest(const kiln::vec2&) override { return 1; }

    int code = 0;
    ResourceAmounts price{0, 0, 0, 0};
};

// A level stream that holds only its name: version, name, next id, no objects.
inline kiln::ByteStream NameOnlyStream(const std::string& name)
{
    kiln::ByteStream s;
    s.WriteInt(100);
    s.WriteString(name);
    s.WriteInt(0);
    s.WriteInt(0);
    return s;
}

class RulesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        savedAppPath_ = kiln::g_AppPath;
        kiln::g_AppPath = kiln_test::MakeTempFolder();
        std::filesystem::create_directories(kiln::g_AppPath + "/profile");
        game = std::make_unique<TestGarden>();
        RegisterGameAchievements(*game);
        AddUnitSheets(*game);
        game->randomState = 12345u;
        game->currentPlayer = std::make_unique<cPlayerBase>("plr001");
        level = std::make_unique<TestVorn>();
        for (const char* key : {"PathIsBlocked", "NoHero", "NeedMore"})
            kiln::LocaleTexts.Set(key, key);
    }
    void TearDown() override
    {
        level.reset();
        game.reset();
        kiln::LocaleTexts = kiln::cLocaleTexts();
        kiln::g_AppPath = savedAppPath_;
    }

    // Loads a level of that name with no objects and enters play.
    void Load(const std::string& name)
    {
        kiln::ByteStream s = NameOnlyStream(name);
        level->LoadLevel(s, 100);
        level->AfterLoad();
        level->mode = SCENE_PLAY;
        // Entering play clears the freeze of a level that ended before.
        level->inputFlags = 0;
    }
    // The units are made here, as the factory will make them once it knows their kinds.
    template <class T> T* Make(const std::string& kind, kiln::vec2 at)
    {
        auto* o = new T(level.get());
        level->AddObject(o, 0);
        o->SetPosition(at);
        o->SetType(kind);
        return o;
    }
    cWorker* Worker(kiln::vec2 at) { return Make<cWorker>("", at); }
    cSource* Source(const std::string& kind, kiln::vec2 at) { return Make<cSource>(kind, at); }
    cBuild* Home(kiln::vec2 at) { return Make<cBuild>("base00", at); }
    // The centre of a cell of the level's grid.
    kiln::vec2 At(int column, int row)
    {
        kiln::vec2 centre;
        level->GetCellCenter(centre, GridCell{column, row});
        return centre;
    }
    // Every cell walkable at the cost of open ground.
    void OpenGrid()
    {
        for (int r = 0; r < level->pathFinder.grid.height; ++r)
            for (int c = 0; c < level->pathFinder.grid.width; ++c)
                level->SetCellKind(c, r, 0);
    }
    void Run(int ticks)
    {
        kiln_test::Steps([this] { level->TickPlay(); }, ticks);
    }
    // Play steps until done; the steps taken, -1 when the limit passed first.
    int RunUntil(const std::function<bool()>& done, int limit)
    {
        return kiln_test::StepsUntil([this] { level->TickPlay(); }, done, limit);
    }
    LevelProgress& Record() { return *game->currentPlayer->CurrentLevelProgress(); }

    std::unique_ptr<TestGarden> game;
    std::unique_ptr<TestVorn> level;

  private:
    std::string savedAppPath_;
};

} // namespace rules_test
