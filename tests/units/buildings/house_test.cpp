/*
 * Follows a house from an empty site through its work to a standing building and its upgrades. Tag
 * and kind fix the levels it starts with, work ticks raise it one level at a time, and each
 * finished level brings a worker. Price, hint, icon and start code are read back from the state in
 * between. The tests move the work on by calling TickWork themselves, while scene.Run moves the
 * smoke and the icon. Whether the stock can pay is switched by scene.grid.canPay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gui/locale_texts.h"
#include "support/log_capture.h"
#include "units/worker/worker_fixture.h"

namespace
{

using kiln::vec2;
using unit_test::CellCentre;

struct Houses : unit_test::WorkerLevel {
    void SetUp() override
    {
        WorkerLevel::SetUp();
        game.AddSheet("zone3x2", 1, 0.0f, {170.0f, 100.0f});
        for (const char* name : {"house00", "house00_up1", "house00_up2"})
            game.AddSheet(name, 5, 0.0f, {170.0f, 180.0f});
        game.AddSheet("house00_sh", 1, 0.0f, {180.0f, 40.0f});
        game.AddSheet("icon_build", 2, 0.0f, {48.0f, 48.0f});
    }
    // The tag goes in before SetType, and the levels can be read as soon as this returns, with no
    // scene step in between.
    cBuild* House(const std::string& tag, vec2 at = CellCentre(12, 8))
    {
        auto* house = static_cast<cBuild*>(scene.CreateObject(101, 0));
        house->SetPosition(at);
        house->SetTag(tag);
        house->SetType("house00");
        return house;
    }
    // One worker's work on the house until the work ends, as the worker ticks it.
    int WorkThrough(cBuild* house)
    {
        house->SetState(BUILD_IN_WORK);
        // The tick that ends the work is counted too, so 7 s at 30 ticks a second gives about 211.
        // The limit of 1000 keeps a work that never ends from hanging the test.
        int ticks = 1;
        while (house->TickWork(1.0f / 30.0f) != 0 && ticks < 1000)
            ++ticks;
        return ticks;
    }
    // The lowest y of the build icon drawn with the house, or NaN when it is not drawn.
    float IconBottom(cBuild* house)
    {
        // Emptied first, so the commands left are those of this one Draw. The icon is told from
        // the rest of the house by its texture, and y grows upwards, so the smallest y is its
        // bottom edge.
        scene.batch.Clear();
        house->Draw();
        float bottom = std::nanf("");
        for (int i = 0; i < scene.batch.CommandCount(); ++i) {
            const kiln::BatchCommand& c = scene.batch.Command(i);
            if (c.texture != house->buildIcon.info.texture)
                continue;
            // The first vertex has to replace the NaN outright, because std::min called this way
            // would keep it.
            for (int k = c.first; k < c.first + c.count; ++k)
                bottom = std::isnan(bottom) ? scene.batch.Vertices()[k].y
                                            : std::min(bottom, scene.batch.Vertices()[k].y);
        }
        return bottom;
    }
    int CountWorkers()
    {
        ObjectList found;
        scene.FindObjectsByType(found, 104, -1);
        return static_cast<int>(found.size());
    }
};

TEST_F(Houses, TagSetsTheLevelsTheHouseStartsWith)
{
    struct Case {
        std::string tag;
        int maxLevel, level, state;
        std::string sprite;
        int frame, code;
        ResourceAmounts price;
    };
    // Level -1 is a site with nothing on it, priced for the first building. A standing house shows
    // frame 4, the last of its five, and is priced for the next level; at the top level there is
    // none, hence code -1 and no price.
    const Case cases[] = {
        {"", 0, -1, BUILD_SITE, "none", 0, 0, {40, 0, 0, 0}},
        {"2", 2, -1, BUILD_SITE, "none", 0, 0, {40, 0, 0, 0}},
        {"2;1", 2, 1, BUILD_READY, "1", 4, 0, {40, 0, 40, 0}},
        {"2;2", 2, 2, BUILD_READY, "2", 4, -1, {0, 0, 0, 0}},
        {"x", 0, -1, BUILD_SITE, "none", 0, 0, {40, 0, 0, 0}},
        {"2;5", 2, 2, BUILD_READY, "2", 4, -1, {0, 0, 0, 0}},
        {"1;-3", 1, -1, BUILD_SITE, "none", 0, 0, {40, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        cBuild* house = House(c.tag);
        EXPECT_EQ(house->maxLevel, c.maxLevel) << c.tag;
        EXPECT_EQ(house->level, c.level) << c.tag;
        EXPECT_EQ(house->GetState(), c.state) << c.tag;
        EXPECT_EQ(house->GetSpriteName(), c.sprite) << c.tag;
        EXPECT_EQ(house->GetFrame(), c.frame) << c.tag;
        EXPECT_EQ(house->CanStartWork(), c.code) << c.tag;
        EXPECT_EQ(house->GetPrice(), c.price) << c.tag;
    }
}

TEST_F(Houses, FaultyTagIsReportedAndUnknownKindsTooButNotTheHome)
{
    kiln_test::LogCapture log;
    House("2;5");
    EXPECT_TRUE(log.Contains("level tag '2;5'", "cBuild"));
    // Cleared so that the checks below see nothing of the faulty tag above.
    log.Clear();
    House("2;1");
    scene.Home(CellCentre(14, 2));
    EXPECT_FALSE(log.Contains("level tag"));
    EXPECT_FALSE(log.Contains("Unknown building type"));
    auto* odd = static_cast<cBuild*>(scene.CreateObject(101, 0));
    odd->SetType("shed00");
    EXPECT_TRUE(log.Contains("Unknown building type: shed00", "cBuild"));
    odd->SetState(BUILD_IN_WORK);
    EXPECT_EQ(odd->TickWork(1.0f), 0) << "a kind without a work time never rises";
    EXPECT_EQ(odd->level, -1);
}

TEST_F(Houses, SetUpGivesTheHouseItsFootprintOffsetsAndSprites)
{
    cBuild* house = House("2");
    EXPECT_EQ(house->footprintWidth, 3);
    EXPECT_EQ(house->footprintHeight, 2);
    EXPECT_EQ(house->counterOffset, vec2(-40.0f, 10.0f));
    EXPECT_EQ(house->progressOffset, vec2(0.0f, -50.0f));
    EXPECT_EQ(house->GetFadeTime(), 1.0f);
    EXPECT_EQ(house->GetFreePlaces(), 1);
    EXPECT_EQ(house->workDuration, 7.0f);
    EXPECT_NE(house->shadow.info.texture, nullptr);
    EXPECT_EQ(house->buildIcon.counter.count, 2);
    EXPECT_FALSE(house->smoke.IsEnabled());
}

TEST_F(Houses, PriceAndCodeFollowTheState)
{
    cBuild* house = House("2");
    house->SetState(BUILD_IN_WORK);
    // A work shows the sprite of the level being made, so from level -1 it is "0".
    EXPECT_EQ(house->GetSpriteName(), "0");
    EXPECT_EQ(house->GetPrice(), (ResourceAmounts{0, 0, 0, 0}));
    EXPECT_EQ(house->CanStartWork(), 0);
    scene.grid.canPay = false;
    EXPECT_EQ(house->CanStartWork(), 0) << "a work under way costs nothing more";
    house->SetState(BUILD_SITE);
    EXPECT_EQ(house->CanStartWork(), 2);
    // The stock still can't pay here, so this also shows that a house with no free place answers
    // -3 before it answers 2.
    house->TakePlace();
    EXPECT_EQ(house->CanStartWork(), -3);
    EXPECT_EQ(home->CanStartWork(), -1);
}

TEST_F(Houses, FramesOfTheNextLevelFollowTheWorkAndTheSmokeOutlastsItByASecond)
{
    cBuild* house = House("2");
    house->SetState(BUILD_IN_WORK);
    EXPECT_EQ(house->TickWork(1.0f / 30.0f), 2);
    EXPECT_TRUE(house->smoke.IsEnabled());
    // With the tick above this makes 106 ticks, or 3.53 s, just past half of the 7 s; frame 2 is
    // the middle of 0 to 4.
    for (int i = 0; i < 105; ++i)
        house->TickWork(1.0f / 30.0f);
    EXPECT_EQ(house->GetFrame(), 2) << "half of the 7 s shows the middle stage";
    // No work ticks come from here on, so the smoke runs out: 29 steps stay within the second and
    // 31 pass it.
    scene.Run(29);
    EXPECT_TRUE(house->smoke.IsEnabled());
    scene.Run(2);
    EXPECT_FALSE(house->smoke.IsEnabled());
}

TEST_F(Houses, EachFinishedLevelAddsAWorkerAtTheFirstApproachPoint)
{
    cBuild* house = House("2");
    // The attached object gives the house its approach point, and the new worker is expected
    // there, not at the house's own position.
    cObject* door = scene.CreateObject(1, 0);
    door->SetPosition(CellCentre(12, 11));
    house->AttachObject(door);
    const int before = CountWorkers();
    // The tick of tolerance leaves room for rounding when 1/30 is added up as a float.
    EXPECT_NEAR(WorkThrough(house), 211, 1);
    scene.Run(1);
    EXPECT_EQ(house->GetState(), BUILD_READY);
    EXPECT_EQ(house->level, 0);
    EXPECT_EQ(scene.buildsFinished, 1);
    EXPECT_EQ(house->GetPrice(), (ResourceAmounts{40, 0, 40, 0}));
    EXPECT_EQ(house->workDuration, 5.0f);
    EXPECT_EQ(scene.CountQueued(WIDMSG_UNITS_CHANGED, 104), 1);
    EXPECT_EQ(scene.CountQueued(WIDMSG_UNITS_CHANGED, 101), 1);
    ASSERT_EQ(CountWorkers(), before + 1);
    ObjectList found;
    scene.FindObjectsByType(found, 104, -1);
    EXPECT_EQ(found.back()->GetPosition(), door->GetPosition());

    // Two upgrades of 5 s, 150 ticks and the closing one each. With the first work that makes one
    // worker for each of the levels 0, 1 and 2.
    EXPECT_NEAR(WorkThrough(house), 151, 1);
    EXPECT_NEAR(WorkThrough(house), 151, 1);
    EXPECT_EQ(house->level, 2);
    EXPECT_EQ(house->GetSpriteName(), "2");
    EXPECT_EQ(CountWorkers(), before + 3);
    EXPECT_EQ(scene.buildsFinished, 1) << "upgrades are not buildings made";
    EXPECT_EQ(house->CanStartWork(), -1);
    EXPECT_EQ(house->GetPrice(), (ResourceAmounts{0, 0, 0, 0}));
}

TEST_F(Houses, FinishedTowerSpoilsTheLevelsNoTowerMarkButAHouseDoesNot)
{
    cBuild* house = House("2");
    // Sending the message finishes the building without ticking its work. The house goes first to
    // show that the mark is still set before the tower takes it away.
    house->OnMessage(OBJMSG_WORK_DONE, 0);
    EXPECT_TRUE(scene.flags.noTowerFlag);
    kiln_test::LogCapture log;
    auto* tower = static_cast<cBuild*>(scene.CreateObject(101, 0));
    tower->SetType("tower00");
    tower->OnMessage(OBJMSG_WORK_DONE, 0);
    EXPECT_FALSE(scene.flags.noTowerFlag);
    EXPECT_EQ(tower->level, 0);
}

TEST_F(Houses, WorkerOfAHouseFinishedUnderTheSpeedSpellRunsWithTheTrail)
{
    cBuild* house = House("2");
    // The spell has to be on before the work ends, because that is when the worker is made.
    scene.SetSpell(0, true);
    WorkThrough(house);
    ObjectList found;
    scene.FindObjectsByType(found, 104, -1);
    EXPECT_NE(static_cast<cMan*>(found.back())->ghostFlag, 0);
}

TEST_F(Houses, HintNamesTheUpgradeAndThePriceOrTheWorkLeftUnfinished)
{
    kiln::LocaleTexts.Set("house00", "House");
    kiln::LocaleTexts.Set("house00_up", "Upgrade");
    kiln::LocaleTexts.Set("Price", "Price");
    kiln::LocaleTexts.Set("FinishWork", "Finish");
    cBuild* site = House("2");
    // Searching backwards from position 0 can match at the very start alone, so this checks how
    // the hint begins and leaves the wording of the price open.
    EXPECT_EQ(site->GetHintText().rfind("House\nPrice: ", 0), 0u) << site->GetHintText();
    cBuild* standing = House("2;1");
    EXPECT_EQ(standing->GetHintText().rfind("Upgrade\nPrice: ", 0), 0u) << standing->GetHintText();
    // During the work the hint goes back to the house's name, and the offer to finish goes too
    // once a worker has taken the place.
    standing->SetState(BUILD_IN_WORK);
    EXPECT_EQ(standing->GetHintText(), "House\nFinish");
    standing->TakePlace();
    EXPECT_EQ(standing->GetHintText(), "House");
    EXPECT_EQ(House("2;2")->GetHintText(), "House");
    // The texts are shared by the whole program, so a fresh set is put back for the tests that
    // follow; a failed EXPECT above still reaches this line.
    kiln::LocaleTexts = kiln::cLocaleTexts();
}

TEST_F(Houses, ClicksMissWhileAWorkerHoldsAPlace)
{
    cBuild* house = House("2");
    // From cell (12, 8) the 3 by 2 footprint covers columns 12 to 14, so column 15 is the first
    // one outside.
    EXPECT_EQ(house->HitTest(CellCentre(13, 9)), 1);
    EXPECT_EQ(house->HitTest(CellCentre(15, 9)), 0);
    house->TakePlace();
    EXPECT_EQ(house->HitTest(CellCentre(13, 9)), 0);
}

TEST_F(Houses, BuildIconBobsOnlyWhileTheStockCanPay)
{
    cBuild* house = House("2");
    scene.Run(10);
    EXPECT_GT(house->iconPhase, 0.3f);
    scene.grid.canPay = false;
    // The phase must stay where it was when the stock ran short, not start again from 0.
    const float phase = house->iconPhase;
    scene.Run(10);
    EXPECT_EQ(house->iconPhase, phase);
}

TEST_F(Houses, BuildIconStandsOverWhatCanBeBuiltAndHigherForAnUpgrade)
{
    cBuild* site = House("2");
    scene.grid.canPay = false;
    const float siteBottom = IconBottom(site);
    ASSERT_FALSE(std::isnan(siteBottom));
    EXPECT_EQ(site->buildIcon.counter.frame, 0) << "grey while the stock cannot pay";
    scene.grid.canPay = true;
    // Called for its Draw, which picks the icon's frame; the height is not needed here.
    IconBottom(site);
    EXPECT_EQ(site->buildIcon.counter.frame, 1);
    scene.grid.canPay = false;
    // It stands on the site's own spot, with the stock short again as in the first measurement, so
    // the difference in height comes from the upgrade alone.
    cBuild* upgrade = House("2;1", site->GetPosition());
    EXPECT_FLOAT_EQ(IconBottom(upgrade) - siteBottom, upgrade->GetFrameRect(-1).h / 3.0f);
    upgrade->SetState(BUILD_IN_WORK);
    EXPECT_TRUE(std::isnan(IconBottom(upgrade))) << "not during a work";
    EXPECT_TRUE(std::isnan(IconBottom(House("2;2")))) << "not at the top level";
    site->workFlag = 0;
    EXPECT_TRUE(std::isnan(IconBottom(site))) << "not where no worker can go";
}

} // namespace
