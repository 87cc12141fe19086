// Houses and the special structures on levels the level builder makes, ordered through the
// controller's click handler with a fixed seed.
#include <string>
#include <vector>

#include "engine/gui/locale_texts.h"
#include "framework/screens/resource_amounts.h"
#include "framework/screens/task_list.h"
#include "level/support/built_level.h"
#include "scene/effects/fireworks.h"
#include "units/buildings/build.h"
#include "units/buildings/tunnel_build.h"
#include "units/worker/worker.h"

namespace
{

using kiln::vec2;

// The door lies 90 units from the site. Tests attach it to the house as an object of its own,
// because a new worker is expected there and not in the middle of the footprint.
const vec2 kSite{700.0f, 420.0f};
const vec2 kSiteDoor{700.0f, 330.0f};
// AddWorkers indexes this array with its count, so a test can ask for three workers at most.
const vec2 kWorkers[] = {{500.0f, 380.0f}, {520.0f, 300.0f}, {560.0f, 380.0f}};

// Tests describe the level first with AddObject, then call Start, and only then fetch the live
// objects with First or All. After that Click gives an order and reports 0 when it is taken and 1
// when it is refused, while RunUntil and TimeWork move the level forward tick by tick.
class BuildingLevel : public level_test::BuiltLevelFixture
{
  protected:
    void SetUp() override
    {
        BuiltLevelFixture::SetUp();
        source.file = "buildings.lua";
        // The key stands for its own text, so a test can recognise the hint by this word without
        // loading a language.
        kiln::LocaleTexts.Set("NeedMore", "NeedMore");
        AddHome();
    }
    void AddWorkers(int count)
    {
        for (int i = 0; i < count; ++i)
            AddObject(104, "", kWorkers[i]);
    }
    // Ticks from the start of a work on the building until it stands again.
    int TimeWork(cBuild* building)
    {
        // The building may already be BUILD_READY before its work starts, so waiting for that
        // state alone could end at once. Waiting for BUILD_IN_WORK first also keeps the worker's
        // walk out of the count. A work that does not start gives -1, which fails the comparisons
        // made with the result.
        if (RunUntil([&] { return building->GetState() == BUILD_IN_WORK; }) < 0)
            return -1;
        return RunUntil([&] { return building->GetState() == BUILD_READY; });
    }
    void TearDown() override
    {
        BuiltLevelFixture::TearDown();
        // The texts are a global object, so a fresh one replaces it and the key set in SetUp does
        // not reach later tests.
        kiln::LocaleTexts = kiln::cLocaleTexts();
    }
    int CountWorkers() { return static_cast<int>(All<cWorker>(104).size()); }
};

TEST_F(BuildingLevel, HouseIsBuiltUpgradedTwiceAndBringsAWorkerEachTime)
{
    // With the tag "2" the house passes through levels 0, 1 and 2 and then takes no more work. The
    // returned number ties the door on the next line to this house.
    const int house = AddObject(101, "house00", kSite, 0, "2");
    AddObject(3, "", kSiteDoor, house);
    AddWorkers(1);
    Start("013");
    auto* site = First<cBuild>(101, "house00");
    ASSERT_NE(site, nullptr);
    TaskEntry* houses = FindTask(scene.taskList, 101, "");
    ASSERT_NE(houses, nullptr);
    EXPECT_EQ(site->GetSpriteName(), "none");
    // The stock is just enough for three payments with a rest: building takes 40 of the first
    // resource (130 to 90), then each upgrade takes 40 of the first and 40 of the third, leaving
    // 50 and then 10 of both.
    scene.stock = {130, 0, 90, 0};

    EXPECT_EQ(Click(site), 0);
    scene.FixedUpdate();
    EXPECT_EQ(scene.stock, (ResourceAmounts{90, 0, 90, 0}));
    // The level runs 30 ticks a second, so seven seconds of work are 210 ticks, give or take two.
    EXPECT_NEAR(TimeWork(site), 7 * 30, 2);
    EXPECT_EQ(site->level, 0);
    ASSERT_EQ(scene.fireworks->launchers.size(), 1u);
    const Fireworks::Launcher& rockets = scene.fireworks->launchers[0];
    EXPECT_EQ(vec2(rockets.x, rockets.y), kSite + vec2(0.0f, 60.0f));
    EXPECT_EQ(rockets.spread, 70.0f);
    EXPECT_EQ(rockets.interval, 0.65f);
    EXPECT_GE(rockets.rocketsLeft, 4);
    EXPECT_EQ(scene.buildsFinished, 1);
    // The new worker and the task count are checked one tick after the building stands.
    scene.FixedUpdate();
    ASSERT_EQ(CountWorkers(), 2);
    EXPECT_LT((All<cWorker>(104).back()->GetPosition() - kSiteDoor).Length(), 10.0f)
        << "the new worker steps out at the door";
    EXPECT_EQ(houses->current, 1);

    for (int upgrade = 1; upgrade <= 2; ++upgrade) {
        // The builder still holds its place when the work ends. The next order has to wait until
        // the place is free.
        ASSERT_GT(RunUntil([&] { return site->GetUsedPlaces() == 0; }), 0);
        EXPECT_EQ(Click(site), 0) << upgrade;
        scene.FixedUpdate();
        EXPECT_EQ(scene.stock, (ResourceAmounts{90 - 40 * upgrade, 0, 90 - 40 * upgrade, 0}));
        EXPECT_NEAR(TimeWork(site), 5 * 30, 2) << upgrade;
        EXPECT_EQ(site->level, upgrade);
        scene.FixedUpdate();
        EXPECT_EQ(CountWorkers(), 2 + upgrade);
        EXPECT_EQ(houses->current, 0) << "a house above level 0 drops out of the house task";
    }
    EXPECT_EQ(site->GetSpriteName(), "2");
    // At the last level the house refuses work, costs nothing and turns the click away, even
    // though a worker is free and its place is empty.
    EXPECT_EQ(site->CanStartWork(), -1);
    EXPECT_EQ(site->GetPrice(), (ResourceAmounts{0, 0, 0, 0}));
    ASSERT_GT(RunUntil([&] { return site->GetUsedPlaces() == 0; }), 0);
    EXPECT_EQ(Click(site), 1);
    // Two upgrades have ended since the first check, yet the count is still 1: it grows for the
    // construction and not for upgrades.
    EXPECT_EQ(scene.buildsFinished, 1);
    EXPECT_EQ(scene.GetBuildCount(), 1);
}

TEST_F(BuildingLevel, LighthouseIsPaidUnitByUnitAndLightsItsBeacon)
{
    AddObject(126, "lighthouse00", kSite);
    AddWorkers(1);
    Start("004");
    auto* lighthouse = First<cTunnelBuild>(126);
    scene.stock = {300, 0, 0, 0};
    EXPECT_EQ(Click(lighthouse), 0);
    const int ticks = TimeWork(lighthouse);
    // One worker pays about one unit a second, so a price of 250 takes about 250 seconds, or 7500
    // ticks.
    EXPECT_NEAR(ticks / 30.0f, 250.0f, 10.0f);
    EXPECT_EQ(scene.stock[0], 300 - 1 - 250) << "the unit paid on dispatch is not part of the price";
    EXPECT_EQ(lighthouse->level, 0);
    EXPECT_TRUE(lighthouse->beaconFire.IsEnabled());
    EXPECT_TRUE(lighthouse->beaconSmoke.IsEnabled());
    EXPECT_EQ(lighthouse->workTimer, 0.0f);
    EXPECT_EQ(lighthouse->GetSpriteName(), "0");
    EXPECT_EQ(lighthouse->CanStartWork(), -1);
    int paidTexts = 0;
    // Each comparison adds 1 when it holds. The payments are floated in lots of four, and 250 is
    // 62 times 4 with 2 left over, so 62 full lots are expected.
    for (const std::string& text : scene.floated)
        paidTexts += text == "-" + FormatResourceAmounts({4, 0, 0, 0}, false);
    EXPECT_EQ(paidTexts, 62);
    EXPECT_EQ(scene.buildsFinished, 1);
}

TEST_F(BuildingLevel, ThreeWorkersPayAboutThreeTimesFaster)
{
    AddObject(126, "lighthouse00", kSite);
    AddWorkers(3);
    Start("004");
    auto* lighthouse = First<cTunnelBuild>(126);
    scene.stock = {300, 0, 0, 0};
    // The clicks follow each other without a tick between them, so a place has to count as taken
    // from the order on, not from the worker's arrival. Otherwise the fourth click would be
    // accepted.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Click(lighthouse), 0) << i;
    EXPECT_EQ(Click(lighthouse), 1) << "three places";
    const int ticks = TimeWork(lighthouse);
    EXPECT_NEAR(ticks / 30.0f, 250.0f / 3.0f, 6.0f);
}

TEST_F(BuildingLevel, DryStockEndsTheWorkAndTheNextOrderIsRefused)
{
    AddObject(126, "lighthouse00", kSite);
    AddWorkers(1);
    Start("004");
    auto* lighthouse = First<cTunnelBuild>(126);
    auto* worker = First<cWorker>(104);
    // One unit goes on dispatch and the other 19 are worked in, so the stock runs dry with 231 of
    // 250 still to pay.
    scene.stock = {20, 0, 0, 0};
    EXPECT_EQ(Click(lighthouse), 0);
    ASSERT_GT(RunUntil([&] { return lighthouse->GetState() == BUILD_IN_WORK; }), 0);
    // The worker leaves but the structure stays in BUILD_IN_WORK with its remaining price, so a
    // later order continues the work and does not begin it anew.
    ASSERT_GT(RunUntil([&] { return worker->GetState() != WORKER_WORKING; }), 0);
    EXPECT_EQ(scene.stock[0], 0);
    EXPECT_EQ(lighthouse->GetState(), BUILD_IN_WORK);
    EXPECT_EQ(lighthouse->priceLeft[0], 250 - 19);
    EXPECT_EQ(lighthouse->CanStartWork(), 2);
    // Old hints are dropped so that the one found below comes from this click.
    scene.hints.clear();
    EXPECT_EQ(Click(lighthouse), 1);
    ASSERT_FALSE(scene.hints.empty());
    EXPECT_EQ(scene.hints.back().rfind("NeedMore", 0), 0u);
    // An order on the structure in work pays nothing on dispatch: the worker pays as it works.
    scene.stock = {10, 0, 0, 0};
    EXPECT_EQ(Click(lighthouse), 0);
    scene.FixedUpdate();
    EXPECT_EQ(scene.stock[0], 10);
    EXPECT_TRUE(IsZeroResourceAmounts(worker->payment));
    // One more unit worked in brings the rest from 231 to 230 and the stock from 10 to 9, which
    // shows that it is paid once and not twice.
    ASSERT_GT(RunUntil([&] { return lighthouse->priceLeft[0] == 250 - 20; }), 0);
    EXPECT_EQ(scene.stock[0], 9);
}

TEST_F(BuildingLevel, WrongAdvisorTowerThenTheRightOneEndsTheLevelWithoutTheAchievement)
{
    AddObject(126, "tower_advisor", kSite, 1);
    AddObject(126, "tower_advisor", {700.0f, 200.0f}, 2);
    AddWorkers(3);
    Start("004");
    // This makes the second tower the right one. The first is built before it on purpose, so the
    // level must go on after the first and end after the second.
    scene.advisorChoice = 2;
    std::vector<cTunnelBuild*> towers = All<cTunnelBuild>(126);
    ASSERT_EQ(towers.size(), 2u);
    EXPECT_EQ(towers[0]->GetState(), BUILD_READY);
    EXPECT_EQ(towers[0]->level, -1);
    scene.stock = {0, 0, 300, 0};
    for (cTunnelBuild* tower : towers) {
        for (int i = 0; i < 3; ++i)
            Click(tower);
        // An unbuilt tower is already BUILD_READY, with level -1, so the level and not the state
        // tells that it has been built.
        ASSERT_GT(RunUntil([&] { return tower->level == 0; }), 0);
        Run(2);
        EXPECT_EQ(scene.IsLevelEnded(), tower == towers[1]);
    }
    EXPECT_FALSE(scene.advisorFlag);
    EXPECT_FALSE(Unlocked("achieve_advisor"));
    EXPECT_TRUE(scene.gameOverText.empty()) << "a finish, not a loss";
}

// The price is cut short so that the finish comes quickly; the payment itself is the
// lighthouse's test.
TEST_F(BuildingLevel, FinishedStructuresUnlockTheirAchievementsAndTheSourceRaisesItsFountain)
{
    AddObject(2, "anim=source_fountain", {700.0f, 200.0f});
    // Each with a door: the middle of a wide footprint is no place to stand.
    const vec2 places[][2] = {{kSite, {700.0f, 300.0f}},
                              {{200.0f, 600.0f}, {200.0f, 480.0f}},
                              {{850.0f, 650.0f}, {850.0f, 530.0f}}};
    const char* const kinds[] = {"source_life_water", "ruins00", "castle_ice"};
    // The inner call adds the structure first, and its number makes the outer object the door of
    // that structure.
    for (int i = 0; i < 3; ++i)
        AddObject(3, "", places[i][1], AddObject(126, kinds[i], places[i][0]));
    AddWorkers(3);
    Start("004");
    ObjectList fountains;
    scene.FindObjectsByTypeName(fountains, "anim=source_fountain", -1);
    ASSERT_EQ(fountains.size(), 1u);
    EXPECT_EQ(fountains[0]->layer, 0) << "hidden in the ground layer until the source is built";
    scene.stock = {0, 100, 100, 0};
    std::vector<cTunnelBuild*> structures = All<cTunnelBuild>(126);
    for (cTunnelBuild* structure : structures) {
        // The remaining price is replaced before the click, so the worker meets the short one.
        // Three pay steps are left of each resource the structure takes, and zero of the others.
        ClearResourceAmounts(structure->priceLeft);
        for (size_t i = 0; i < structure->payStep.size(); ++i)
            structure->priceLeft[i] = 3 * structure->payStep[i];
        Click(structure);
    }
    for (cTunnelBuild* structure : structures)
        ASSERT_GT(RunUntil([&] { return structure->level == 0; }), 0)
            << structure->GetType() << " state " << structure->GetState() << " reach "
            << int(structure->workFlag) << " left " << structure->priceLeft[2] << " used "
            << structure->GetUsedPlaces() << " stock " << scene.stock[2] << " marks " << scene.marks.size();
    // The rise from layer 0 to 7 is what brings the fountain out of the ground.
    EXPECT_EQ(fountains[0]->layer, 7);
    EXPECT_TRUE(Unlocked("achieve_finish_well"));
    EXPECT_TRUE(Unlocked("achieve_ruins"));
    EXPECT_TRUE(Unlocked("achieve_napoleon"));
    EXPECT_EQ(scene.buildsFinished, 3);
}

TEST_F(BuildingLevel, BuilderRefusesUnknownBuildingsAndFaultyTags)
{
    struct Case {
        int type;
        std::string kind, tag;
    };
    // House tags hold up to two numbers. The second may equal the first, as "2;2" below, but "2;5"
    // exceeds it and "1;-3" is negative, so both are refused, as is text that is no number.
    const Case cases[] = {{101, "shed00", ""},
                          {101, "house00", "x"},
                          {101, "house00", "2;5"},
                          {101, "house00", "1;-3"},
                          {126, "tower_fancy", ""}};
    for (const Case& c : cases) {
        // Cutting the list back to its first two entries removes the object of the case before, so
        // a refusal can come from this case alone.
        source.objects.resize(2);
        AddObject(c.type, c.kind, kSite, 0, c.tag);
        kiln::ByteStream stream;
        std::string error;
        EXPECT_FALSE(Build(stream, error)) << c.kind << " " << c.tag;
    }
    source.objects.resize(2);
    // The counterpart to the refusals: all the accepted kinds and tags go into one level, so a
    // single successful build covers them. They share one spot, which the builder does not mind.
    for (const char* kind : {"lighthouse00", "ruins00", "castle_ice", "tower_advisor", "source_life_water"})
        AddObject(126, kind, kSite);
    for (const char* tag : {"", "2", "2;1", "2;2", "0;0"})
        AddObject(101, "house00", kSite, 0, tag);
    for (const char* decor : {"simple=tower_advisor_pad", "anim=source_water", "anim=source_fountain"})
        AddObject(2, decor, kSite);
    kiln::ByteStream stream;
    std::string error;
    EXPECT_TRUE(Build(stream, error)) << error;
}

} // namespace
