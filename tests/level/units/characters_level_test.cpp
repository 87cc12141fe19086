// The wife's errands and the player altars under the real controller: what a click pays,
// when the payment is spent and when it comes back, the prison, a frozen worker and a spell
// cast through an altar.
#include <functional>
#include <memory>
#include <string>

#include "level/support/rules_fixture.h"
#include "support/log_capture.h"
#include "support/steps.h"
#include "units/base/game_messages.h"
#include "units/buildings/prison.h"
#include "units/characters/altar.h"
#include "units/characters/hero.h"
#include "units/characters/play_once.h"
#include "units/characters/wife.h"
#include "units/enemies/base_enemy.h"
#include "units/enemies/goblin.h"
#include "units/messages/unit_messages.h"

namespace
{

using kiln::vec2;
using rules_test::RulesTest;

// Keys are put together from a unit, a movement and a digit from 0 to 3, as in wife_run0 to
// wife_run3. Both fixtures that use the sheets add them before they load the level, so units made
// later find their sprites. A unit that gets a new movement in these tests needs its sheets here
// too.
void AddCharacterSheets(rules_test::TestGarden& game)
{
    for (const char* family : {"run", "walk", "magic"})
        for (char d = '0'; d <= '3'; ++d)
            game.AddSheet(std::string("wife_") + family + d, 4, 10.0f);
    for (const char* key : {"wife_stand0", "wife_hair0", "wife_skovoroda0", "succub_portal", "effect_laser"})
        game.AddSheet(key, 4, 10.0f);
    game.AddSheet("altar00", 1, 0.0f, {60.0f, 80.0f});
    game.AddSheet("spell_fast_workers_off", 2, 10.0f, {20.0f, 20.0f});
    game.AddSheet("spell_fast_workers_on", 2, 10.0f, {20.0f, 20.0f});
    game.AddSheet("prison", 1, 0.0f, {100.0f, 100.0f});
    game.AddSheet("icon_head", 1, 0.0f, {16.0f, 16.0f});
    for (const char* family : {"run", "walk", "strike"})
        for (char d = '0'; d <= '3'; ++d)
            game.AddSheet(std::string("hero_") + family + d, 4, 10.0f);
    game.AddSheet("hero_wait0", 4, 10.0f);
    for (const char* family : {"walk", "bag", "fear", "protect"})
        for (char d = '0'; d <= '3'; ++d)
            game.AddSheet(std::string("goblin_") + family + d, 4, 10.0f);
    for (char d = '0'; d <= '3'; ++d)
        game.AddSheet(std::string("goblin_pick") + d, 8, 10.0f);
}

// A click takes the price out of the level's stock and puts it on the wife as her payment. She
// carries it to the target, where the cast spends it, or it returns to the stock when the errand
// ends another way. The tests follow these two amounts and her state, with home and wife placed
// two cells apart near the corner of an open grid.
class WifeErrands : public RulesTest
{
  protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        AddCharacterSheets(*game);
        Load("");
        OpenGrid();
        // The wander walks pick among the walkable cells the link pass lists.
        level->cLevelWidget::AfterLoad();
        // With nothing in stock, each test sets the mana it needs and can compare exact amounts.
        level->stock = {0, 0, 0, 0};
        home = Home(At(3, 3));
        wife = Make<cWife>("", At(5, 3));
    }
    // Clicks the object with the cursor on it.
    void Click(cGameObject* object)
    {
        // The controller gets the object directly, but the cursor is moved as well so that both
        // agree on what was clicked. The offset is the one the hit test of the goblin uses further
        // down.
        level->cursorWorld = object->GetPosition() + vec2(0.0f, 10.0f);
        level->OnObjectClick(object);
    }
    bool RunUntil(const std::function<bool()>& done, int ticks = 900)
    {
        // A condition that already holds succeeds without a tick. Otherwise the wait ends after
        // 900 ticks, which is 30 seconds, and returns false.
        return done() || kiln_test::TicksUntil(*level, done, ticks) > 0;
    }
    cAltar* Altar(const std::string& spell, vec2 at)
    {
        auto* altar = new cAltar(level.get());
        level->AddObject(altar, 0);
        altar->layer = 6;
        altar->SetPosition(at);
        // The tag goes in before the type, so the spell's name is already there when the type is
        // set. Tests expect the spell, or the log line about a bad tag, as soon as this helper
        // returns.
        altar->SetTag(spell);
        altar->SetType("altar00");
        return altar;
    }
    cWorker* FrozenWorker(vec2 at)
    {
        cWorker* w = Worker(at);
        w->SetState(WORKER_IDLE);
        // No witch stands on these levels, so home is passed as the object the message carries.
        w->OnMessage(UNITMSG_FROZEN, ToParam(static_cast<cObject*>(home)));
        return w;
    }
    // Mana is the fourth amount of the stock.
    int32_t Mana() const { return level->stock[3]; }

    cBuild* home = nullptr;
    cWife* wife = nullptr;
};

TEST_F(WifeErrands, TheFirstWifeIsTheLevelsASecondIsLoggedAndRemovalClearsIt)
{
    EXPECT_EQ(level->wifeUnit, wife);
    // The capture has to exist before the second wife is made, since the line is logged while she
    // is added.
    kiln_test::LogCapture log;
    cWife* second = Make<cWife>("", At(8, 8));
    EXPECT_EQ(level->wifeUnit, wife);
    EXPECT_TRUE(log.Contains("A second wife"));
    EXPECT_EQ(second->CanStartWork(), -1) << "clicking her orders nobody";
    level->RemoveObject(wife);
    // The removal takes a tick to go through, so the pointer is checked after one.
    level->FixedUpdate();
    EXPECT_EQ(level->wifeUnit, nullptr);
}

TEST_F(WifeErrands, SheOpensThePrisonForEightyMana)
{
    auto* prison = Make<cPrison>("", At(12, 8));
    prison->AddPrisoner();
    // Exactly the price, so the stock falls to zero on the click, and a refund or a second payment
    // would show at once.
    level->stock[3] = 80;
    Click(prison);
    EXPECT_EQ(Mana(), 0);
    EXPECT_EQ(wife->payment, (ResourceAmounts{0, 0, 0, 80}));
    EXPECT_EQ(wife->target, prison);
    // She runs to an errand, while the way home further down uses the walking sprites.
    EXPECT_EQ(wife->spriteKey.rfind("run", 0), 0u);
    ASSERT_TRUE(RunUntil([&] { return wife->state == WIFE_CASTING; }));
    EXPECT_EQ(wife->payment, (ResourceAmounts{0, 0, 0, 80})) << "carried until the cast ends";
    ASSERT_TRUE(RunUntil([&] { return wife->state != WIFE_CASTING; }));
    EXPECT_EQ(prison->prisoners, 0);
    EXPECT_EQ(wife->payment, (ResourceAmounts{0, 0, 0, 0}));
    EXPECT_EQ(Mana(), 0) << "the price is spent";
    EXPECT_EQ(wife->state, WIFE_WANDERING);
}

TEST_F(WifeErrands, SheThawsAWorkerFrozenByAWitch)
{
    cWorker* frozen = FrozenWorker(At(11, 4));
    ASSERT_TRUE(frozen->IsFrozen());
    // Thawing costs 20, so 5 of the 25 remain. The same 5 after the thaw show that the price was
    // neither returned nor taken twice.
    level->stock[3] = 25;
    Click(frozen);
    EXPECT_EQ(Mana(), 5);
    EXPECT_EQ(wife->target, frozen);
    ASSERT_TRUE(RunUntil([&] { return !frozen->IsFrozen(); }));
    EXPECT_EQ(Mana(), 5);
    EXPECT_TRUE(IsZeroResourceAmounts(wife->payment));
}

TEST_F(WifeErrands, ACastThroughTheAltarStartsTheSpell)
{
    kiln_test::LogCapture log;
    cAltar* altar = Altar("spell_fast_workers", At(12, 3));
    EXPECT_EQ(altar->GetPrice(), (ResourceAmounts{0, 0, 0, 50}));
    // The altar works out whether it can be paid for on a tick, not when the stock changes, so
    // each new amount below is followed by one.
    level->TickPlay();
    EXPECT_FALSE(altar->affordable);
    level->stock[3] = 80;
    level->TickPlay();
    EXPECT_TRUE(altar->affordable);
    // A further tick with the same mana must not announce the altar again: the signal belongs to
    // the change from dark to lit.
    level->TickPlay();
    EXPECT_EQ(log.Count("'altar_ready'"), 1u);
    Click(altar);
    EXPECT_EQ(Mana(), 30);
    EXPECT_EQ(altar->counter, 1) << "her order icon over the altar";
    // A spell that does not run has the timer -1, so zero or more means that the cast has started
    // it.
    ASSERT_TRUE(RunUntil([&] { return level->spellTimers[0] >= 0.0f; }));
    // The spell lasts 30 seconds. The tolerance is one and a half ticks, because the timer may
    // have run for a tick when the wait ends.
    EXPECT_NEAR(level->spellTimers[0], 30.0f, 1.5f / 30.0f);
    EXPECT_TRUE(IsPlaying(altar->laser));
    EXPECT_EQ(altar->CanStartWork(), -1);
    EXPECT_EQ(altar->GetHintText().find("Price"), std::string::npos);
    EXPECT_EQ(Mana(), 30);
    EXPECT_EQ(log.Count("'altar_ready'"), 1u);
    // Refunds or a new income light it again only after it was dark.
    level->stock[3] = 100;
    // Setting the timer back ends the spell at once, without playing through its 30 seconds. With
    // 100 mana against a price of 50 the altar must then light up.
    level->spellTimers[0] = -1.0f;
    level->TickPlay();
    EXPECT_EQ(log.Count("'altar_ready'"), 2u);
}

TEST_F(WifeErrands, AnAltarTheHomeCannotReachStaysDarkUntilItCan)
{
    cAltar* altar = Altar("spell_fast_workers", At(12, 3));
    level->stock[3] = 500;
    // There is far more mana than the price, so reach alone can keep the altar dark.
    altar->workFlag = 0;
    level->TickPlay();
    EXPECT_FALSE(altar->affordable);
    altar->workFlag = 1;
    level->TickPlay();
    EXPECT_TRUE(altar->affordable);
}

TEST_F(WifeErrands, AnAltarWhoseTagNamesNoSpellIsLoggedAndTakesNoOrder)
{
    // The name must match exactly: an empty tag, a capital letter, a space at the end and an
    // unknown name all fail.
    for (const std::string tag : {"", "Spell_shield", "spell_shield ", "spell_none"}) {
        SCOPED_TRACE(tag);
        kiln_test::LogCapture log;
        level->stock[3] = 500;
        cAltar* altar = Altar(tag, At(12, 3));
        EXPECT_TRUE(log.Contains("names no spell"));
        EXPECT_EQ(altar->spellKind, -1);
        EXPECT_EQ(altar->CanStartWork(), -1);
        level->TickPlay();
        EXPECT_FALSE(altar->affordable);
        EXPECT_FALSE(altar->SpellRuns());
        // The message goes straight to the altar, past the checks of a click, and must still leave
        // every spell timer at -1.
        altar->OnMessage(GAMEMSG_ACTIVATE, 0);
        for (float t : level->spellTimers)
            EXPECT_EQ(t, -1.0f);
        Click(altar);
        EXPECT_EQ(wife->target, nullptr);
        EXPECT_EQ(Mana(), 500);
    }
}

TEST_F(WifeErrands, ThePriceLineShowsOnlyWhileTheSpellDoesNotRun)
{
    kiln::LocaleTexts.Set("Price", "Price");
    // The altar looks up its title by the spell's name from its tag.
    kiln::LocaleTexts.Set("spell_shield", "Shield");
    cAltar* altar = Altar("spell_shield", At(12, 3));
    EXPECT_EQ(altar->GetHintText().rfind("Shield\nPrice: ", 0), 0u) << altar->GetHintText();
    // Timer 5 belongs to this spell. Ten seconds on it count as running, so the hint shrinks to
    // the title.
    level->spellTimers[5] = 10.0f;
    EXPECT_EQ(altar->GetHintText(), "Shield");
}

// Every end of an errand but the cast that activates its target pays the price back.
TEST_F(WifeErrands, ThePaymentIsSpentOnlyByTheCastThatActivates)
{
    // Each case starts with 50 mana and pays 20 on the click. The function then brings the errand
    // to its end, and the last number tells the result: 30 when the price was spent, 50 when it
    // came back.
    struct Case {
        const char* name;
        std::function<void(cWorker* frozen)> end;
        int32_t manaAfter;
    };
    const Case cases[] = {
        {"the cast activates", [](cWorker*) {}, 30},
        {"thawed before she arrives",
         [this](cWorker* w) {
             w->SetFrozen(false);
             RunUntil([&] { return wife->state != WIFE_WALKING; });
         },
         50},
        {"thawed while she casts",
         [this](cWorker* w) {
             RunUntil([&] { return wife->state == WIFE_CASTING; });
             w->SetFrozen(false);
         },
         50},
        {"a right-click", [this](cWorker*) { level->OnPlayInput(kiln::WI_MOUSE_DOWN, 2); }, 50},
        {"sent home instead", [this](cWorker*) { level->MoveManTo(wife, home, 0); }, 50},
        {"a new order",
         [this](cWorker*) {
             // The first 20 come back and the new errand takes 20 again, so 50 becomes 30. The
             // second worker is then thawed for that payment.
             cWorker* other = FrozenWorker(At(6, 10));
             Click(other);
         },
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one level and one wife, so the mana is set anew each time.
        level->stock[3] = 50;
        cWorker* frozen = FrozenWorker(At(14, 6));
        Click(frozen);
        ASSERT_EQ(Mana(), 30);
        c.end(frozen);
        // She ends either wandering or, when sent home, inside. The second wait lets a cast still
        // under way finish and a payment she still carries be settled before the mana is compared.
        RunUntil([&] { return wife->state == WIFE_WANDERING || wife->state == WIFE_INSIDE; });
        RunUntil([&] { return wife->state != WIFE_CASTING && IsZeroResourceAmounts(wife->payment); });
        EXPECT_EQ(Mana(), c.manaAfter);
        EXPECT_TRUE(IsZeroResourceAmounts(wife->payment));
        level->RemoveObject(frozen);
        // A right-click drops whatever errand is left and the tick carries out the removal, so the
        // next case begins with an idle wife.
        level->OnPlayInput(kiln::WI_MOUSE_DOWN, 2);
        level->TickPlay();
    }
}

TEST_F(WifeErrands, AnEmptyRefundAddsNothingAndPostsNothing)
{
    level->stock[3] = 7;
    // The tick empties the message queue first. Without it, messages from the setup could be taken
    // for one the refund posted.
    level->TickPlay();
    wife->RefundPayment();
    EXPECT_EQ(Mana(), 7);
    EXPECT_TRUE(level->messageQueue.empty());
    // The 12 are put on her directly, without an order, so the stock must grow from 7 to 19.
    wife->SetPayment({0, 0, 0, 12});
    wife->RefundPayment();
    EXPECT_EQ(Mana(), 19);
    EXPECT_FALSE(level->messageQueue.empty());
}

TEST_F(WifeErrands, ArrivingHomeWithAPaymentPaysItBackAndTakesHerInside)
{
    // The stock is zero here, so the 40 found later can only come from her payment.
    wife->SetPayment({0, 0, 0, 40});
    ASSERT_TRUE(level->MoveManTo(wife, home, 0));
    EXPECT_EQ(wife->spriteKey.rfind("walk", 0), 0u);
    ASSERT_TRUE(RunUntil([&] { return wife->IsInside(); }));
    EXPECT_EQ(Mana(), 40);
    const vec2 where = wife->GetPosition();
    level->TickPlay();
    EXPECT_EQ(wife->GetPosition(), where) << "inside she is not ticked";
}

// The controller drawing into a batch of its own, so a test counts what an object draws.
class DrawnVorn : public rules_test::TestVorn
{
  public:
    kiln::RenderBatch* GetSpriteBatch() override { return &batch; }
    kiln::RenderBatch batch;
};

// This fixture swaps the level for one whose batch can be read. It calls the setup of RulesTest
// and not of WifeErrands, whose home and wife would belong to the level thrown away. Both pointers
// therefore stay null here, and tests of this class must not use them.
class AltarDrawing : public WifeErrands
{
  protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        AddCharacterSheets(*game);
        // The old level is destroyed before the new one is made, so two levels never exist side by
        // side.
        level.reset();
        level = std::make_unique<DrawnVorn>();
        Load("");
        OpenGrid();
    }
    // Vertices drawn with the progress bar's texture.
    int BarVertices()
    {
        // The cast holds because SetUp put a DrawnVorn in place of the level.
        const kiln::RenderBatch& batch = static_cast<DrawnVorn*>(level.get())->batch;
        int n = 0;
        for (int i = 0; i < batch.CommandCount(); ++i)
            if (batch.Command(i).texture == level->progressSprite.texture)
                n += batch.Command(i).count;
        return n;
    }
};

TEST_F(AltarDrawing, ASpellThatLastsShowsItsBarAndAnInstantOneShowsNone)
{
    // With a null texture BarVertices would count commands drawn without any texture, and its
    // numbers would mean nothing.
    ASSERT_NE(level->progressSprite.texture, nullptr);
    struct Case {
        const char* spell;
        int kind;
        float timer;
        int barVertices;
    };
    // The same lasting spell is tried running and stopped. The two instant ones have a timer of 0,
    // which is not the -1 of a stopped spell, and still must draw no bar.
    for (const Case& c : {Case{"spell_fast_workers", 0, 15.0f, 12}, Case{"spell_fast_workers", 0, -1.0f, 0},
                          Case{"spell_restore_tree", 2, 0.0f, 0}, Case{"spell_kill_enemies", 4, 0.0f, 0}}) {
        SCOPED_TRACE(c.spell);
        cAltar* altar = Altar(c.spell, At(12, 3));
        level->spellTimers[c.kind] = c.timer;
        // The batch is emptied just before drawing, so the vertices counted are this altar's
        // alone.
        static_cast<DrawnVorn*>(level.get())->batch.Clear();
        altar->Draw();
        EXPECT_EQ(BarVertices(), c.barVertices);
        level->spellTimers[c.kind] = -1.0f;
        level->RemoveObject(altar);
        level->FixedUpdate();
    }
}

// Adds a hero beside the home and a goblin with its camp across the grid, with a tree between them
// for the goblin to work at. It builds on the wife's setup because the hero also returns to that
// home.
class HeroFight : public WifeErrands
{
  protected:
    void SetUp() override
    {
        WifeErrands::SetUp();
        hero = Make<cHero>("", At(5, 4));
        camp = new cBaseEnemy(level.get());
        level->AddObject(camp, 0);
        camp->SetPosition(At(20, 12));
        camp->SetTag("1000;0");
        camp->SetType("goblin_wood");
        Source("tree00_0", At(14, 6));
        goblin = Make<cGoblin>("goblin_wood", At(13, 4));
        // The camp is where the goblin runs once it is beaten.
        goblin->home = camp;
        // The theft outlasts the fight, and a worker at home keeps the level from its loss
        // for want of workers.
        GoblinWorkRate = 0.01f;
        Worker(At(4, 6))->SetState(WORKER_IDLE);
    }
    float Apart() const { return (hero->GetPosition() - goblin->GetPosition()).Length(); }

    cHero* hero = nullptr;
    cBaseEnemy* camp = nullptr;
    cGoblin* goblin = nullptr;
};

TEST_F(HeroFight, AClickSendsHimRunningHeBeatsTheGoblinInTwoStrikesAndWalksHomeLater)
{
    EXPECT_EQ(level->heroUnit, hero);
    // A goblin at work stays in one place, so the distances measured below depend on the hero's
    // movement alone.
    ASSERT_TRUE(RunUntil([&] { return goblin->GetState() == ENEMY_ACTING; })) << "at the tree";
    Click(goblin);
    ASSERT_EQ(hero->target, goblin);
    EXPECT_EQ(hero->GetState(), HERO_WALKING);
    EXPECT_FLOAT_EQ(hero->mover.speed * hero->GetAnimationSpeed(), 180.0f);
    EXPECT_EQ(goblin->HitTest(goblin->GetPosition() + vec2(0.0f, 10.0f)), 0) << "his target hits nothing";
    const vec2 start = hero->GetPosition();
    level->FixedUpdate();
    // At 30 ticks a second, 180 units a second make 6 units a tick.
    EXPECT_NEAR((hero->GetPosition() - start).Length(), 6.0f, 0.01f) << "180 units a second";
    ASSERT_TRUE(RunUntil([&] { return hero->GetState() == HERO_STRIKING; }));
    // He strikes from 50 units or less, with a little room for rounding. As a step is 6 units, the
    // first one within reach leaves him above 40.
    EXPECT_LE(Apart(), 50.01f);
    EXPECT_GT(Apart(), 40.0f) << "he stops where he comes within reach";
    EXPECT_EQ(goblin->GetState(), ENEMY_ENGAGED);
    ASSERT_TRUE(RunUntil([&] { return goblin->GetDamage() > 0.0f; }));
    // One strike does 5 damage, which is not yet enough to beat the goblin. The second follows
    // without a new order.
    EXPECT_EQ(goblin->GetDamage(), 5.0f);
    EXPECT_FALSE(goblin->IsBeaten());
    EXPECT_EQ(hero->GetState(), HERO_STRIKING) << "the next strike follows at once";
    ASSERT_TRUE(RunUntil([&] { return goblin->IsBeaten(); }));
    EXPECT_EQ(hero->GetState(), HERO_WAITING);
    EXPECT_EQ(goblin->GetState(), ENEMY_WALKING);
    EXPECT_EQ(goblin->target, camp);
    EXPECT_FLOAT_EQ(goblin->mover.speed, 200.0f) << "it flees";
    ASSERT_TRUE(RunUntil([&] { return hero->target == nullptr; }));
    // Ten seconds are 300 ticks. The loop stops one short of that, and the two ticks after it
    // cross the limit, so both a too early and a late return would fail.
    for (int i = 0; i < 299; ++i) {
        level->FixedUpdate();
        ASSERT_NE(hero->target, home) << "home only ten seconds after the last target, tick " << i;
    }
    level->FixedUpdate();
    level->FixedUpdate();
    EXPECT_EQ(hero->target, home);
    // He walks home, so this wait gets 1800 ticks, a full minute, instead of the usual 900.
    ASSERT_TRUE(RunUntil([&] { return hero->IsInside(); }, 1800));
}

TEST_F(HeroFight, HeStopsWhenHisTargetLeavesTheLevel)
{
    level->TickPlay();
    Click(goblin);
    ASSERT_EQ(hero->target, goblin);
    level->RemoveObject(goblin);
    // Two ticks give the removal time to go through and the hero time to notice that his target is
    // gone.
    level->TickPlay();
    level->TickPlay();
    EXPECT_EQ(hero->target, nullptr);
    EXPECT_NE(hero->GetState(), HERO_WALKING);
}

TEST_F(HeroFight, WithoutAHeroTheGoblinCannotBeOrdered)
{
    level->RemoveObject(hero);
    level->FixedUpdate();
    EXPECT_EQ(level->heroUnit, nullptr);
    // A goblin is an order for the hero alone: the wife and an idle worker are still on the level,
    // and yet the order is refused with its own code, 6.
    EXPECT_EQ(goblin->CanStartWork(), 6);
}

} // namespace
