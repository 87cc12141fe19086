// The fifteen tutorial chains on small levels built here: each chain's order and every
// step's row, the steps' ready and done tests driven through the controller's tutorial
// tick, the altar's cast on the first level and targets of the wrong class.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/app/game.h"
#include "engine/fs/path_record.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/frame_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/label_ctrl.h"
#include "engine/gui/locale_texts.h"
#include "engine/gui/window.h"
#include "engine/script/script.h"
#include "framework/controls/animation_ctrl.h"
#include "framework/lua/game_lua_api.h"
#include "framework/screens/screen_window_functions.h"
#include "framework/screens/window_lookup.h"
#include "level/controller/unit_makers.h"
#include "level/support/level_kit.h"
#include "level/tutorial/train.h"
#include "level/tutorial/train000.h"
#include "level/tutorial/train011.h"
#include "level/tutorial/train_chains.h"
#include "scene/base/scene_messages.h"
#include "support/log_capture.h"
#include "units/base/game_messages.h"
#include "units/buildings/build.h"
#include "units/buildings/plant.h"
#include "units/characters/altar.h"
#include "units/enemies/enemy.h"
#include "units/worker/worker.h"

namespace
{

using level_test::Typed;

// A mill whose seated workers the test decides.
class CountedPlant : public cPlant
{
  public:
    using cPlant::cPlant;
    int GetWorkingCount() const override { return working; }
    int working = 0;
};

// An object whose used places the test decides.
class Seats : public Typed
{
  public:
    using Typed::Typed;
    int GetUsedPlaces() const override { return used; }
    int used = 0;
};

class TrainChains : public level_test::GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        scene = std::make_unique<level_test::TestVorn>();
        game = std::make_unique<kiln::cGame>();
        kiln::cWindow* train = game->gui->CreateWindow("train", MakeScreenWindowFunction("train"));
        auto* arrow = new cAnimationCtrl("arrow", train);
        arrow->SetRect(0, 0, 48, 48, 0);
        new kiln::cFrameCtrl("frame", train);
        new kiln::cLabelCtrl("text", train);
        train->SendEvent(kiln::WE_LOCALE_CHANGED, 0, 0);
        train->SendEvent(kiln::WE_FILLED, 0, 0);
        scene->trainWindowFunction = train->function.get();
        kiln::cWindow* level = game->gui->CreateWindow("level", nullptr);
        for (const char* name : {"frame_task0", "spin", "night"})
            new kiln::cFrameCtrl(name, level);
        game->gui->CreateWindow("level_task", nullptr);
        Player().hints = true;
    }
    void TearDown() override
    {
        scene.reset();
        game.reset();
        GameFixture::TearDown();
    }

    // An object of the maker's class under the name, in the unit layer.
    cObject* Add(cObject* (*make)(cVornWidget*), const std::string& name, int layer = 6)
    {
        cObject* object = make(scene.get());
        object->layer = layer;
        scene->AddObject(object, 0);
        object->SetName(name);
        return object;
    }
    template <class T> T* AddOwn(const std::string& name, T* object)
    {
        object->layer = 6;
        scene->AddObject(object, 0);
        object->SetName(name);
        return object;
    }
    void StartChain(const std::string& levelName)
    {
        scene->SetLevelName(levelName);
        scene->tutorialStep = MakeFirstTrainStep(levelName, scene.get());
    }
    cTrain* Step() const { return scene->tutorialStep.get(); }
    // The current step's mangled class name, which holds its namespace and class.
    std::string ClassName() const
    {
        if (!scene->tutorialStep)
            return "no step";
        const cTrain& step = *scene->tutorialStep;
        return typeid(step).name();
    }
    bool Is(const char* className) const
    {
        return Step() && ClassName().find(className) != std::string::npos;
    }
    // Tutorial ticks until the condition holds; the ticks run, or -1 after the cap.
    int TicksUntil(const std::function<bool()>& condition, int cap = 1500)
    {
        for (int tick = 1; tick <= cap; ++tick) {
            scene->RunTutorial();
            if (condition())
                return tick;
        }
        return -1;
    }
    bool Shown() const { return Step() && Step()->state == TRAIN_SHOWN; }
    // The current step shown, then what it asks done, until its successor takes over.
    void Pass(const char* className, const std::function<void()>& doIt)
    {
        ASSERT_TRUE(Is(className)) << className;
        ASSERT_GT(TicksUntil([this] { return Shown(); }), 0) << className << " is never shown";
        if (Step()->waitClick)
            scene->CloseHintOnInput(kiln::WI_KEY_DOWN, 'x');
        else
            doIt();
        const cTrain* before = Step();
        ASSERT_GT(TicksUntil([&] { return Step() != before || Step()->finished; }, 10), 0)
            << className << " is not passed";
    }
    // The step stays shown for a second of ticks.
    void ExpectHeld(const char* className)
    {
        ASSERT_TRUE(Is(className)) << className;
        ASSERT_GT(TicksUntil([this] { return Shown(); }), 0) << className;
        EXPECT_EQ(TicksUntil([this] { return !Shown(); }, 30), -1) << className << " passes by itself";
    }
    void ExpectChainEnded()
    {
        scene->RunTutorial();
        EXPECT_EQ(Step(), nullptr);
    }
    std::unique_ptr<kiln::cGame> game;
    std::unique_ptr<level_test::TestVorn> scene;
};

// Every step's row, chain by chain in order: text key, target, placement, click, follow and
// start delay. Targets: "@name" an object of that name, "#name" a control of "level", "-"
// none, "?" chosen later.
struct StepRow {
    const char* step;
    const char* key;
    const char* target;
    int placement;
    bool click;
    bool follow;
    float delay;
};

struct ChainCase {
    const char* level;
    std::vector<StepRow> steps;
};

const std::vector<ChainCase>& Chains()
{
    static const std::vector<ChainCase> chains = {
        {"000",
         {{"cTakeTree", "Train000TakeTree", "@tree0", 33, false, false, 1.0f},
          {"cRepairBridge0", "Train000RepairBridge0", "@bridge0", 33, false, false, 2.5f},
          {"cPanelTask", "Train000PanelTask", "#frame_task0", 33, false, false, 1.0f},
          {"cLevelTime", "Train000LevelTime", "#spin", 36, true, false, 1.0f},
          {"cTakeField", "Train000TakeField", "@field0", 33, false, false, 1.0f},
          {"cRepairBridge1", "Train000RepairBridge1", "@bridge1", 33, false, false, 1.0f},
          {"cRemoveBarrier", "Train000RemoveBarrier", "@barrier0", 33, false, false, 1.0f},
          {"cUseAltar", "Train000UseAltar", "@altar0", 12, false, false, 1.0f},
          {"cBuildHouse", "Train000BuildHouse", "@house0", 33, false, false, 1.0f},
          {"cTargets", "Train000Targets", "-", 33, true, false, 1.0f},
          {"cRightClick", "Train000RightClick", "-", 33, true, false, 1.0f}}},
        {"001", {{"cBuildTower", "Train001BuildTower", "@tower0", 33, true, false, 1.0f}}},
        {"003", {{"cGoblinInfo", "Train003GoblinInfo", "?", 33, true, false, 1.0f}}},
        {"009",
         {{"cAltarEnemyInfo", "Train009AltarEnemyInfo", "@altar_enemy0", 33, true, false, 1.0f},
          {"cAltarInfo", "Train009AltarInfo", "@altar0", 33, true, false, 1.5f},
          {"cBellInfo", "Train009BellInfo", "@bell0", 36, true, false, 1.0f},
          {"cUpgradeHouse", "Train009UpgradeHouse", "@house0", 33, true, false, 1.0f}}},
        {"010",
         {{"cAchieve0", "Train010Achieve0", "@stone0", 33, true, false, 1.0f},
          {"cAchieve1", "Train010Achieve1", "-", 33, true, false, 2.0f}}},
        {"011",
         {{"cSaveWorker", "Train011SaveWorker", "@worker0", 33, true, false, 1.0f},
          {"cAddWorker", "Train011AddWorker", "@key_altar0", 33, false, false, 1.0f},
          {"cFreeWorker", "Train011FreeWorker", "@key_altar0", 33, false, false, 10.0f}}},
        {"019",
         {{"cTowerEnemyInfo", "Train019TowerEnemyInfo", "@tower_enemy0", 33, true, false, 1.0f},
          {"cAltarInfo", "Train019AltarInfo", "@altar0", 33, true, false, 1.0f}}},
        {"020",
         {{"cTankInfo", "Train020TankInfo", "@tank0", 33, true, false, 1.0f},
          {"cBellInfo", "Train020BellInfo", "@bell0", 33, true, false, 1.0f}}},
        {"021", {{"cLighthouseInfo", "Train021LighthouseInfo", "@lighthouse0", 33, true, false, 1.0f}}},
        {"025",
         {{"cBanditInfo", "Train025BanditInfo", "@bandit0", 33, true, true, 1.0f},
          {"cPrisonInfo", "Train025PrisonInfo", "@prison0", 33, true, false, 1.0f}}},
        {"029", {{"cGoblinInfo", "Train029GoblinInfo", "?", 36, true, false, 1.0f}}},
        {"032", {{"cAltarEnemyInfo", "Train032AltarEnemyInfo", "@altar_enemy0", 33, true, false, 1.0f}}},
        {"035",
         {{"cNightTimer", "Train035NightTimer", "#night", 36, true, false, 1.0f},
          {"cBonfireInfo", "Train035BonfireInfo", "@bonfire0", 33, true, false, 1.0f},
          {"cBonfire0", "Train035Bonfire", "@bonfire0", 33, false, false, 1.0f},
          {"cBonfire1", "Train035Bonfire", "@bonfire1", 33, false, false, 1.0f},
          {"cBonfireStew0", "Train035BonfireStew0", "@bonfire0", 33, false, false, 1.0f},
          {"cBonfireStew1", "Train035BonfireStew1", "@bonfire1", 33, false, false, 1.0f}}},
        {"036",
         {{"cSuccubInfo", "Train036SuccubInfo", "?", 33, true, true, 1.0f},
          {"cAltarInfo", "Train036AltarInfo", "@altar0", 33, true, false, 1.0f}}},
        {"037",
         {{"cAddWorker", "Train037AddWorker", "@mill0", 9, false, false, 1.0f},
          {"cAddedWorker", "Train037AddedWorker", "@mill0", 9, true, false, 1.0f},
          {"cFreeWorker", "Train037FreeWorker", "@mill0", 9, false, false, 20.0f},
          {"cFreedWorker", "Train037FreedWorker", "@mill0", 9, true, false, 1.0f},
          {"cKillWitch", "Train037KillWitch", "?", 12, false, true, 1.0f},
          // No worker on this level: the step has no target and does not follow.
          {"cKilledWitch", "Train037KilledWitch", "?", 33, true, false, 1.0f}}},
    };
    return chains;
}

// Each step's text is its key's; every key reads as itself so the row names it.
TEST_F(TrainChains, EachChainHoldsItsStepsInOrderWithTheirRows)
{
    for (const ChainCase& chain : Chains())
        for (const StepRow& row : chain.steps)
            kiln::LocaleTexts.Set(row.key, row.key);
    // One object of each name the chains look up, of the class its steps read.
    const std::vector<std::pair<cObject* (*)(cVornWidget*), const char*>> objects = {
        {MakeSource, "tree0"},
        {MakeBarrier, "bridge0"},
        {MakeField, "field0"},
        {MakeBarrier, "bridge1"},
        {MakeBarrier, "barrier0"},
        {MakeAltar, "altar0"},
        {MakeBuild, "house0"},
        {MakeTower, "tower0"},
        {MakeAltarEnemy, "altar_enemy0"},
        {MakeBell, "bell0"},
        {MakeBarrier, "stone0"},
        {MakeWorker, "worker0"},
        {MakeTunnelBuild, "key_altar0"},
        {MakeTower, "tower_enemy0"},
        {MakeTank, "tank0"},
        {MakeTunnelBuild, "lighthouse0"},
        {MakeBandit, "bandit0"},
        {MakePrison, "prison0"},
        {MakeBonfire, "bonfire0"},
        {MakeBonfire, "bonfire1"},
        {MakePlant, "mill0"},
    };
    for (const auto& object : objects)
        Add(object.first, object.second);
    // The worker above would be the killed-witch step's target; that case has its own test.
    scene->FindObject("worker0", -1)->state = WORKER_SEATED;
    for (const ChainCase& chain : Chains()) {
        StartChain(chain.level);
        for (size_t i = 0; i < chain.steps.size(); ++i) {
            const StepRow& row = chain.steps[i];
            const std::string where = std::string(chain.level) + " " + row.step;
            ASSERT_TRUE(Is(row.step)) << where << " expected at " << i << ", found " << ClassName();
            const cTrain& s = *Step();
            EXPECT_EQ(s.text, row.key) << where;
            const std::string target = row.target;
            EXPECT_EQ(s.noTarget, target == "-") << where;
            if (target[0] == '@')
                EXPECT_EQ(s.targetObject, scene->FindObject(target.substr(1), -1)) << where;
            else
                EXPECT_EQ(s.targetObject, nullptr) << where;
            if (target[0] == '#')
                EXPECT_EQ(s.targetControl, FindControl("level", target.substr(1))) << where;
            else
                EXPECT_EQ(s.targetControl, nullptr) << where;
            EXPECT_EQ(s.placement, row.placement) << where;
            EXPECT_EQ(s.waitClick, row.click) << where;
            EXPECT_EQ(s.follow, row.follow) << where;
            EXPECT_FLOAT_EQ(s.delay.end, row.delay) << where;
            EXPECT_EQ(s.state, TRAIN_WAITING) << where;
            Step()->Next();
            if (i + 1 < chain.steps.size()) {
                EXPECT_FALSE(Step()->finished) << where;
                std::unique_ptr<cTrain> next = Step()->TakeSuccessor();
                ASSERT_NE(next, nullptr) << where << " hands over no successor";
                scene->tutorialStep = std::move(next);
            } else {
                EXPECT_TRUE(Step()->finished) << where << " is the last";
                EXPECT_EQ(Step()->TakeSuccessor(), nullptr) << where;
            }
        }
    }
}

// The first level played through: each step shown and passed by doing what it asks.
TEST_F(TrainChains, TheFirstLevelsChainIsPassedStepByStep)
{
    cObject* tree = Add(MakeSource, "tree0");
    cObject* bridge0 = Add(MakeBarrier, "bridge0");
    cObject* field = Add(MakeField, "field0");
    cObject* bridge1 = Add(MakeBarrier, "bridge1");
    cObject* barrier = Add(MakeBarrier, "barrier0");
    auto* altar = static_cast<cAltar*>(Add(MakeAltar, "altar0"));
    altar->spellKind = 2;
    cObject* house = Add(MakeBuild, "house0");
    tree->state = 1;
    for (cObject* o : {bridge0, bridge1, barrier})
        o->state = 1;
    field->state = 1;
    house->state = 0;
    StartChain("000");
    ExpectHeld("cTakeTree");
    Pass("cTakeTree", [&] { tree->state = 2; });
    ExpectHeld("cRepairBridge0");
    Pass("cRepairBridge0", [&] { bridge0->state = 2; });
    ExpectHeld("cPanelTask");
    Pass("cPanelTask", [&] { game->gui->ShowWindow("level_task"); });
    Pass("cLevelTime", [] {});
    ExpectHeld("cTakeField");
    Pass("cTakeField", [&] { field->state = 2; });
    Pass("cRepairBridge1", [&] { bridge1->state = 2; });
    Pass("cRemoveBarrier", [&] { barrier->state = 2; });
    // A cast of another kind is no cast of this altar.
    scene->NoteTutorialSpellCast(4);
    ExpectHeld("cUseAltar");
    Pass("cUseAltar", [&] { scene->NoteTutorialSpellCast(2); });
    EXPECT_NE(Step()->targetObject, nullptr);
    ExpectHeld("cBuildHouse");
    Pass("cBuildHouse", [&] { house->state = 1; });
    Pass("cTargets", [] {});
    Pass("cRightClick", [] {});
    ExpectChainEnded();
}

// The altar's cast during the step's start delay still ends the step, so the chain goes on;
// on another level the cast leaves the step alone.
TEST_F(TrainChains, TheAltarsCastDuringTheDelayMovesTheFirstLevelsChainOn)
{
    auto* altar = static_cast<cAltar*>(Add(MakeAltar, "altar0"));
    altar->spellKind = 1;
    Add(MakeBuild, "house0");
    for (const char* levelName : {"000", "012"}) {
        scene->SetLevelName(levelName);
        scene->tutorialStep = std::make_unique<train000::cUseAltar>(scene.get());
        scene->RunTutorial();
        // As the altar sends it at the end of the wife's cast.
        scene->mode = SCENE_PLAY;
        scene->OnInput(GAMEMSG_SPELL_CAST, 1);
        const bool onFirst = std::string(levelName) == "000";
        EXPECT_EQ(static_cast<train000::cUseAltar*>(Step())->cast, onFirst) << levelName;
        EXPECT_EQ(Step()->targetObject, altar) << levelName;
        if (onFirst) {
            ASSERT_GT(TicksUntil([this] { return Is("cBuildHouse"); }, 40), 0);
        }
    }
}

// A name that names an object of another class is no target: no hint, a warning naming
// the level, step and object; a missing name stops the chain without one.
TEST_F(TrainChains, ATargetOfTheWrongClassStopsTheChainWithAWarning)
{
    struct Case {
        const char* level;
        const char* name;
        cObject* (*make)(cVornWidget*);
        const char* key;
        bool warned;
    };
    const Case cases[] = {
        {"000", "tree0", MakeBarrier, "Train000TakeTree", true},
        {"037", "mill0", MakeBuild, "Train037AddWorker", true},
        {"035", "bonfire0", MakeSource, "Train035Bonfire", true},
        {"000", "tree1", MakeSource, "Train000TakeTree", false},
    };
    for (const Case& c : cases) {
        scene->Clear();
        Add(c.make, c.name);
        kiln_test::LogCapture log;
        StartChain(c.level);
        if (std::string(c.level) == "035") {
            // The bonfire step comes third; the night that makes it ready is here.
            scene->tutorialStep = MakeFirstTrainStep("035", scene.get());
            Step()->Next();
            scene->tutorialStep = Step()->TakeSuccessor();
            Step()->Next();
            scene->tutorialStep = Step()->TakeSuccessor();
            scene->isNight = true;
        }
        EXPECT_EQ(Step()->targetObject, nullptr) << c.name;
        EXPECT_EQ(
            log.Contains(std::string("Level ") + c.level + ", step " + c.key + ": object \"" + c.name + "\""),
            c.warned)
            << c.name;
        EXPECT_GT(TicksUntil([this] { return Step()->state == TRAIN_IDLE; }, 40), 0) << c.name;
        EXPECT_FALSE(game->gui->IsWindowVisible("train")) << c.name;
        scene->isNight = false;
    }
}

// The chains of hints to click away are passed by a key on each hint, in order, to their end;
// the bell and house hints once the frost ends and the house stands.
TEST_F(TrainChains, TheClickChainsArePassedHintByHintToTheirEnd)
{
    const std::vector<std::pair<cObject* (*)(cVornWidget*), const char*>> objects = {
        {MakeTower, "tower0"},  {MakeAltarEnemy, "altar_enemy0"}, {MakeAltar, "altar0"},
        {MakeBell, "bell0"},    {MakeBarrier, "stone0"},          {MakeTower, "tower_enemy0"},
        {MakeTank, "tank0"},    {MakeTunnelBuild, "lighthouse0"}, {MakeBandit, "bandit0"},
        {MakePrison, "prison0"}};
    for (const auto& object : objects)
        Add(object.first, object.second);
    auto* house = static_cast<cBuild*>(Add(MakeBuild, "house0"));
    house->level = 0;
    static_cast<cGameObject*>(scene->FindObject("stone0", -1))->workFlag = 1;
    scene->spellTimers[3] = 5.0f;
    for (const ChainCase& chain : Chains()) {
        const std::string level = chain.level;
        if (level == "000" || level == "003" || level == "011" || level == "029" || level >= "035")
            continue;
        SCOPED_TRACE(level);
        StartChain(level);
        for (const StepRow& row : chain.steps)
            Pass(row.step, [] {});
        ExpectChainEnded();
    }
}

// The goblin hints wait for a goblin at work on its loot and point at the first one.
TEST_F(TrainChains, TheGoblinHintsPointAtTheFirstGoblinAtWork)
{
    cObject* idle = Add(MakeGoblin, "g0");
    cObject* acting = Add(MakeGoblin, "g1");
    cObject* later = Add(MakeGoblin, "g2");
    for (const char* levelName : {"003", "029"}) {
        idle->state = 0;
        acting->state = 0;
        later->state = ENEMY_ACTING;
        StartChain(levelName);
        later->state = 0;
        EXPECT_EQ(TicksUntil([this] { return Shown(); }, 60), -1) << levelName;
        acting->state = ENEMY_ACTING;
        later->state = ENEMY_ACTING;
        ASSERT_GT(TicksUntil([this] { return Shown(); }), 0) << levelName;
        EXPECT_EQ(Step()->targetObject, acting) << levelName;
    }
}

// The bell hint waits for the frost spell's last quarter: less than 10 of its 40 s left.
TEST_F(TrainChains, TheBellHintWaitsForTheFrostsLastQuarter)
{
    Add(MakeAltarEnemy, "altar_enemy0");
    Add(MakeAltar, "altar0");
    Add(MakeBell, "bell0");
    const struct {
        float timer;
        bool ready;
    } cases[] = {{-1.0f, false}, {40.0f, false}, {10.0f, false}, {9.99f, true}, {0.0f, true}};
    for (const auto& c : cases) {
        StartChain("009");
        for (int i = 0; i < 2; ++i) {
            Step()->Next();
            scene->tutorialStep = Step()->TakeSuccessor();
        }
        ASSERT_TRUE(Is("cBellInfo"));
        scene->spellTimers[3] = c.timer;
        EXPECT_EQ(Step()->IsReady(), c.ready) << c.timer;
    }
}

// The house hint waits for a house built and not yet upgraded; the stone hint for a stone
// the workers can reach.
TEST_F(TrainChains, TheHouseAndStoneHintsWaitForTheirObjects)
{
    auto* house = static_cast<cBuild*>(Add(MakeBuild, "house0"));
    auto* stone = static_cast<cGameObject*>(Add(MakeBarrier, "stone0"));
    StartChain("009");
    for (int i = 0; i < 3; ++i) {
        Step()->Next();
        scene->tutorialStep = Step()->TakeSuccessor();
    }
    ASSERT_TRUE(Is("cUpgradeHouse"));
    for (const auto& c : {std::pair{-1, false}, std::pair{0, true}, std::pair{1, false}}) {
        house->level = c.first;
        EXPECT_EQ(Step()->IsReady(), c.second) << c.first;
    }
    StartChain("010");
    for (const auto& c : {std::pair{0, false}, std::pair{1, true}}) {
        stone->workFlag = static_cast<uint8_t>(c.first);
        EXPECT_EQ(Step()->IsReady(), c.second) << c.first;
    }
}

// The key altar's last hint ends when the number of its workers changes, either way, after
// it became ready with a worker at work there.
TEST_F(TrainChains, TheKeyAltarsLastHintEndsWhenItsWorkersChangeEitherWay)
{
    Add(MakeWorker, "worker0");
    auto* keyAltar = AddOwn("key_altar0", new Seats(scene.get(), 126));
    auto* goblin = Add(MakeGoblin, "goblin0");
    auto* worker = static_cast<cWorker*>(Add(MakeWorker, "worker1"));
    for (int change : {+1, -1}) {
        keyAltar->used = 0;
        goblin->state = 0;
        worker->target = nullptr;
        worker->state = 0;
        StartChain("011");
        EXPECT_EQ(TicksUntil([this] { return Shown(); }, 60), -1) << "no goblin at work";
        goblin->state = ENEMY_ACTING;
        Pass("cSaveWorker", [] {});
        EXPECT_EQ(TicksUntil([this] { return Shown(); }, 60), -1) << "no one at the altar";
        keyAltar->used = 1;
        ExpectHeld("cAddWorker");
        Pass("cAddWorker", [&] { keyAltar->used = 2; });
        ASSERT_TRUE(Is("cFreeWorker"));
        EXPECT_EQ(TicksUntil([this] { return Shown(); }, 400), -1) << "no worker at work there";
        worker->target = keyAltar;
        worker->state = WORKER_WORKING;
        ASSERT_GT(TicksUntil([this] { return Shown(); }), 0);
        EXPECT_EQ(static_cast<train011::cFreeWorker*>(Step())->usedPlaces, 2);
        EXPECT_EQ(TicksUntil([this] { return !Shown(); }, 30), -1);
        keyAltar->used += change;
        ASSERT_GT(TicksUntil([this] { return !Step() || Step()->finished; }, 10), 0) << change;
    }
}

// The bonfire hints wait for the night and the stew hints for the day.
TEST_F(TrainChains, TheBonfireHintsWaitForTheNightAndTheStewHintsForTheDay)
{
    cObject* fire0 = Add(MakeBonfire, "bonfire0");
    cObject* fire1 = Add(MakeBonfire, "bonfire1");
    fire0->state = 1;
    fire1->state = 1;
    StartChain("035");
    Pass("cNightTimer", [] {});
    Pass("cBonfireInfo", [] {});
    EXPECT_EQ(TicksUntil([this] { return Shown(); }, 60), -1) << "shown by day";
    scene->isNight = true;
    ExpectHeld("cBonfire0");
    Pass("cBonfire0", [&] { fire0->state = 0; });
    ExpectHeld("cBonfire1");
    Pass("cBonfire1", [&] { fire1->state = 0; });
    EXPECT_EQ(TicksUntil([this] { return Shown(); }, 60), -1) << "shown by night";
    scene->isNight = false;
    ExpectHeld("cBonfireStew0");
    Pass("cBonfireStew0", [&] { fire0->state = 1; });
    ExpectHeld("cBonfireStew1");
    Pass("cBonfireStew1", [&] { fire1->state = 1; });
    ExpectChainEnded();
}

// The succubus hint waits for a succubus going after a unit, points at the first such one
// and follows her.
TEST_F(TrainChains, TheSuccubusHintWaitsForASuccubusWithATargetAndFollowsHer)
{
    Add(MakeAltar, "altar0");
    cObject* worker = Add(MakeWorker, "worker0");
    auto* idle = static_cast<cMan*>(Add(MakeSuccub, "succub0"));
    auto* hunting = static_cast<cMan*>(Add(MakeSuccub, "succub1"));
    StartChain("036");
    EXPECT_EQ(TicksUntil([this] { return Shown(); }, 60), -1);
    hunting->target = worker;
    ASSERT_GT(TicksUntil([this] { return Shown(); }), 0);
    EXPECT_EQ(Step()->targetObject, hunting);
    EXPECT_NE(Step()->targetObject, idle);
    Pass("cSuccubInfo", [] {});
    Pass("cAltarInfo", [] {});
    ExpectChainEnded();
}

// The mill's chain: a worker seated, the hint clicked away, the worker freed after 20 s at
// the earliest, then the witch followed until she is removed and the frozen worker shown.
TEST_F(TrainChains, TheMillsChainSeatsAndFreesAWorkerThenFollowsTheWitch)
{
    auto* mill = AddOwn("mill0", new CountedPlant(scene.get()));
    auto* seated = static_cast<cWorker*>(Add(MakeWorker, "worker0"));
    auto* frozen = static_cast<cWorker*>(Add(MakeWorker, "worker1"));
    StartChain("037");
    ExpectHeld("cAddWorker");
    Pass("cAddWorker", [&] { mill->working = 1; });
    Pass("cAddedWorker", [] {});
    ASSERT_TRUE(Is("cFreeWorker"));
    const int shownAt = TicksUntil([this] { return Shown(); });
    EXPECT_GE(shownAt, 599) << "before the 20 s delay";
    Pass("cFreeWorker", [&] { mill->working = 0; });
    Pass("cFreedWorker", [] {});
    ASSERT_TRUE(Is("cKillWitch"));
    EXPECT_EQ(TicksUntil([this] { return Shown(); }, 60), -1) << "no witch yet";
    auto* witch = static_cast<cMan*>(Add(MakeWitch, "witch0"));
    witch->target = frozen;
    ASSERT_GT(TicksUntil([this] { return Shown(); }), 0);
    EXPECT_EQ(Step()->targetObject, witch);
    ExpectHeld("cKillWitch");
    seated->state = WORKER_SEATED;
    frozen->SetFrozen(true);
    Pass("cKillWitch", [&] { witch->state = STATE_REMOVED; });
    ASSERT_TRUE(Is("cKilledWitch"));
    EXPECT_EQ(Step()->targetObject, frozen);
    EXPECT_TRUE(Step()->follow);
    Pass("cKilledWitch", [] {});
    ExpectChainEnded();
}

// The killed-witch step shows the first frozen worker, else the first not seated in a
// building, and follows it; with neither it has no target and ends the chain.
TEST_F(TrainChains, TheKilledWitchStepShowsTheFrozenWorkerElseOneNotSeated)
{
    auto* first = static_cast<cWorker*>(Add(MakeWorker, "worker0"));
    auto* second = static_cast<cWorker*>(Add(MakeWorker, "worker1"));
    struct Case {
        int firstState;
        int secondState;
        bool secondFrozen;
        cObject* expected;
    };
    const Case cases[] = {
        {0, 0, false, first},
        {WORKER_SEATED, 0, false, second},
        {0, 0, true, second},
        {WORKER_SEATED, WORKER_SEATED, false, nullptr},
    };
    for (const Case& c : cases) {
        first->state = c.firstState;
        second->state = c.secondState;
        second->SetFrozen(c.secondFrozen);
        StartChain("037");
        for (int i = 0; i < 5; ++i) {
            Step()->Next();
            scene->tutorialStep = Step()->TakeSuccessor();
        }
        ASSERT_TRUE(Is("cKilledWitch"));
        EXPECT_EQ(Step()->targetObject, c.expected);
        EXPECT_EQ(Step()->follow, c.expected != nullptr);
        second->SetFrozen(false);
    }
}

// The English texts hold every key of the chains, none empty.
TEST_F(TrainChains, EveryStepKeyHasAnEnglishText)
{
    kiln::CreateScript();
    RegisterGameLuaFunctions();
    EXPECT_EQ(kiln::luafile(kiln::PathRecord(std::string(KILN_BUILT_DATA) + "/conf/locale_en.lua")), 0);
    kiln::DestroyScript();
    for (const ChainCase& chain : Chains())
        for (const StepRow& row : chain.steps)
            EXPECT_FALSE(kiln::LocaleTexts.Lookup(row.key).empty()) << row.key;
}

} // namespace
