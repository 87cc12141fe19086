// The special structures on the controller's own stock: their kinds, the payment step by
// step, the hint and the readiness codes.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/locale_texts.h"
#include "framework/screens/resource_amounts.h"
#include "level/support/rules_fixture.h"
#include "support/log_capture.h"
#include "units/buildings/tunnel_build.h"

using namespace rules_test;

namespace
{

using kiln::vec2;

// Thirty of these steps make about one second. Adding up a rounded float can move a payment by a
// step, so the tests compare step counts within 1.
constexpr float kStep = 1.0f / 30.0f;

class SpecialStructures : public RulesTest
{
  protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // Each key is set as its own text, so the hint tests can compare against the keys
        // themselves.
        for (const char* key : {"lighthouse00", "tower_advisor", "PriceLeft", "AddWorker"})
            kiln::LocaleTexts.Set(key, key);
        Load("004");
        OpenGrid();
    }
    // The place is fixed, so structures made in one test, such as the five kinds of the table
    // below, share the same spot.
    cTunnelBuild* Structure(const std::string& kind) { return Make<cTunnelBuild>(kind, At(10, 8)); }
    // Work steps of one worker until the structure pays, at most two seconds of them.
    int StepsToPay(cTunnelBuild* structure)
    {
        // The whole amount is compared, so this works whichever resource the kind costs. A payment
        // on the very first step gives 1. If none comes the result is -1, which also fails a
        // caller that expects about 30.
        const ResourceAmounts before = structure->priceLeft;
        for (int step = 1; step <= 60; ++step) {
            structure->TickWork(kStep);
            if (structure->priceLeft != before)
                return step;
        }
        return -1;
    }
};

TEST_F(SpecialStructures, EachKindHasItsPriceInOneResourceItsFootprintAndPlaces)
{
    struct Case {
        std::string kind;
        // The price is the whole cost; the step is what a single payment takes from it.
        ResourceAmounts price, step;
        int footprint[2], places;
        vec2 counterOffset, progressOffset;
        int state;
    };
    const Case cases[] = {
        {"lighthouse00", {250, 0, 0, 0}, {1, 0, 0, 0}, {2, 2}, 3, {-40, 10}, {0, -50}, BUILD_SITE},
        {"ruins00", {0, 500, 0, 0}, {0, 1, 0, 0}, {4, 3}, 5, {0, 0}, {0, -50}, BUILD_SITE},
        {"castle_ice", {0, 0, 400, 0}, {0, 0, 1, 0}, {4, 3}, 5, {-40, 30}, {0, -50}, BUILD_SITE},
        {"tower_advisor", {0, 0, 120, 0}, {0, 0, 1, 0}, {2, 2}, 3, {-40, 30}, {0, -50}, BUILD_READY},
        {"source_life_water", {0, 0, 1000, 0}, {0, 0, 1, 0}, {4, 4}, 5, {-40, 30}, {0, -100}, BUILD_SITE},
    };
    for (const Case& c : cases) {
        cTunnelBuild* s = Structure(c.kind);
        EXPECT_EQ(s->GetObjectType(), 126);
        EXPECT_TRUE(s->IsObjectType(101) && s->IsObjectType(126) && s->IsObjectType(10));
        EXPECT_EQ(s->price, c.price) << c.kind;
        EXPECT_EQ(s->priceLeft, c.price) << c.kind;
        EXPECT_EQ(s->payStep, c.step) << c.kind;
        // GetPrice answers with one payment, not the whole cost: for the lighthouse 1 of the first
        // resource, while its price is 250.
        EXPECT_EQ(s->GetPrice(), c.step) << c.kind;
        EXPECT_EQ(s->footprintWidth, c.footprint[0]) << c.kind;
        EXPECT_EQ(s->footprintHeight, c.footprint[1]) << c.kind;
        EXPECT_EQ(s->GetFreePlaces(), c.places) << c.kind;
        EXPECT_EQ(s->counterOffset, c.counterOffset) << c.kind;
        EXPECT_EQ(s->progressOffset, c.progressOffset) << c.kind;
        EXPECT_EQ(s->GetState(), c.state) << c.kind;
        // The level stays at -1 until the work is finished, which raises it to 0, the same value
        // as maxLevel.
        EXPECT_EQ(s->level, -1) << c.kind;
        EXPECT_EQ(s->maxLevel, 0) << c.kind;
    }
}

TEST_F(SpecialStructures, FirstStepPaysAtOnceThenOneUnitASecondWithAFloatingTextEveryFour)
{
    cTunnelBuild* lighthouse = Structure("lighthouse00");
    level->stock = {10, 0, 0, 0};
    lighthouse->SetState(BUILD_IN_WORK);
    // The first step pays without a wait, taking the price from 250 to 249 and the stock from 10
    // to 9. Later payments are a second apart.
    EXPECT_EQ(lighthouse->TickWork(kStep), 1);
    EXPECT_EQ(lighthouse->priceLeft[0], 249);
    EXPECT_EQ(level->stock[0], 9);
    EXPECT_EQ(lighthouse->workDuration, 1.0f) << "the bar shows the share paid";
    EXPECT_NEAR(StepsToPay(lighthouse), 30, 1);
    EXPECT_NEAR(StepsToPay(lighthouse), 30, 1);
    EXPECT_EQ(lighthouse->paidShown[0], 3);
    StepsToPay(lighthouse);
    EXPECT_EQ(lighthouse->paidShown[0], 0) << "the fourth unit is shown and the count starts again";
    // Four units are paid by now, one at once and three through StepsToPay: 4 / 250 = 0.016 of the
    // price, with 10 - 4 = 6 left in stock.
    EXPECT_FLOAT_EQ(lighthouse->GetWorkProgress(), 4.0f / 250.0f);
    EXPECT_EQ(level->stock[0], 6);
}

TEST_F(SpecialStructures, DryStockEndsTheStepAndTheNextPaymentComesAFullSecondLater)
{
    cTunnelBuild* lighthouse = Structure("lighthouse00");
    level->stock = {0, 0, 0, 0};
    lighthouse->SetState(BUILD_IN_WORK);
    // An attempt that finds no stock still uses up its turn. It returns 0 and leaves the price and
    // state alone, but the wait starts again, so payment after restocking takes about 30 steps and
    // not 1.
    EXPECT_EQ(lighthouse->TickWork(kStep), 0);
    EXPECT_EQ(lighthouse->priceLeft[0], 250);
    EXPECT_EQ(lighthouse->GetState(), BUILD_IN_WORK);
    // The code is 2 while the stock cannot cover a payment and 0 once it can. Five units are
    // enough for 0 although 250 are owed.
    EXPECT_EQ(lighthouse->CanStartWork(), 2);
    level->stock = {5, 0, 0, 0};
    EXPECT_EQ(lighthouse->CanStartWork(), 0);
    EXPECT_NEAR(StepsToPay(lighthouse), 30, 1);
}

TEST_F(SpecialStructures, HintShowsWhatIsLeftToPayAndInvitesMoreWorkers)
{
    cTunnelBuild* lighthouse = Structure("lighthouse00");
    level->stock = {0, 0, 0, 0};
    EXPECT_EQ(lighthouse->GetHintText(),
              "lighthouse00\nPriceLeft: " + FormatPrice({250, 0, 0, 0}, level->stock));
    // With a payment covered, the hint lists the same 250 through the formatter that is not given
    // the stock.
    level->stock = {5, 0, 0, 0};
    EXPECT_EQ(lighthouse->GetHintText(),
              "lighthouse00\nPriceLeft: " + FormatResourceAmounts({250, 0, 0, 0}, false));
    // The lighthouse has three places. One taken adds the invitation as the last line; the two
    // taken further down fill it and the line goes away.
    lighthouse->TakePlace();
    EXPECT_EQ(lighthouse->GetHintText().substr(lighthouse->GetHintText().rfind('\n')), "\nAddWorker");
    EXPECT_EQ(lighthouse->HitTest(lighthouse->GetPosition()), 1) << "workers on it do not stop clicks";
    lighthouse->TakePlace();
    lighthouse->TakePlace();
    EXPECT_EQ(lighthouse->GetHintText().find("AddWorker"), std::string::npos) << "no place left";
    EXPECT_EQ(Structure("tower_advisor")->GetHintText(), "tower_advisor")
        << "nothing to pay before work starts";
}

TEST_F(SpecialStructures, PaidStructureFinishesOnceAndRefusesMoreWork)
{
    cTunnelBuild* castle = Structure("castle_ice");
    level->stock = {0, 0, 10, 0};
    // Cutting the debt to 2 brings the end within two payments, one at once and one a second
    // later.
    castle->priceLeft = {0, 0, 2, 0};
    castle->SetState(BUILD_IN_WORK);
    EXPECT_EQ(castle->TickWork(kStep), 1);
    EXPECT_NEAR(StepsToPay(castle), 30, 1) << "the last unit finishes the work";
    EXPECT_EQ(castle->GetState(), BUILD_READY);
    EXPECT_EQ(castle->level, 0);
    EXPECT_EQ(castle->workTimer, 0.0f);
    EXPECT_EQ(castle->workDuration, 0.0f);
    // A finished structure answers -1, which differs from the 2 given for a dry stock.
    EXPECT_EQ(castle->CanStartWork(), -1);
    EXPECT_EQ(level->buildsFinished, 1);
    EXPECT_NE(std::find(game->popups.begin(), game->popups.end(), "achieve_napoleon"), game->popups.end());
}

TEST_F(SpecialStructures, UnknownKindIsReportedAndFinishesOnItsFirstStep)
{
    kiln_test::LogCapture log;
    // The capture has to exist before the structure is made, because the report is expected as
    // soon as Structure returns.
    cTunnelBuild* odd = Structure("tower_fancy");
    EXPECT_TRUE(log.Contains("Unknown special structure type: tower_fancy", "cTunnelBuild"));
    EXPECT_EQ(odd->GetPrice(), (ResourceAmounts{0, 0, 0, 0}));
    odd->SetState(BUILD_IN_WORK);
    // With a zero price nothing is paid, so the step returns 0, yet the level still rises to 0 as
    // after finished work.
    EXPECT_EQ(odd->TickWork(kStep), 0);
    EXPECT_EQ(odd->level, 0);
}

} // namespace
