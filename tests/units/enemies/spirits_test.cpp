/*
 * Exercises the skeleton, the skeleton wizard, the witch and the succubus: which workers each will
 * go for, how far they reach, and how their casting and dying states end. Most tests write a
 * worker's state and flags directly, then ask a spirit's check about that worker, so that one
 * condition at a time decides the answer. The others run a step or send a message and look at the
 * state that follows. Sprite sheets are registered just where a test needs an animation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "units/enemies/skeleton.h"
#include "units/enemies/skeleton_wizard.h"
#include "units/enemies/succub.h"
#include "units/enemies/witch.h"
#include "units/messages/unit_messages.h"
#include "units/support/unit_scene.h"

namespace
{

using kiln::vec2;
using unit_test::CellCentre;

struct Spirits : ::testing::Test {
    void SetUp() override
    {
        unit_test::AddUnitSheets(game);
        scene.SetMode(SCENE_PLAY);
    }
    // The kind is set last, when the unit already belongs to the scene and has its place. In play
    // mode the unit comes out of this already choosing.
    template <class T> T* Add(const std::string& kind, vec2 at)
    {
        auto* e = new T(&scene);
        scene.AddObject(e, 0);
        e->SetPosition(at);
        e->SetType(kind);
        return e;
    }
    // Call this before the unit is made, as the tests here do. The number of magic frames is a
    // parameter because a cast of a single frame is a case of its own.
    void AddCasterSheets(const std::string& prefix, int magicFrames)
    {
        game.AddSheet(prefix + "appear0", 4, 10.0f);
        for (char d = '0'; d <= '3'; ++d) {
            game.AddSheet(prefix + "walk" + d, 4, 10.0f);
            game.AddSheet(prefix + "magic" + d, magicFrames, 10.0f);
            game.AddSheet(prefix + "death" + d, 4, 10.0f);
        }
    }
    bool Listed(cObject* o) const
    {
        const ObjectList& doomed = scene.removalList;
        // Counts an object as gone whether it still waits in the list or a step has already marked
        // it removed, so callers need not know how far the removal has got. The object itself must
        // still exist, since its state is read.
        return std::find(doomed.begin(), doomed.end(), o) != doomed.end() || o->GetState() == STATE_REMOVED;
    }

    unit_test::TestGame game;
    unit_test::UnitScene scene;
};

TEST_F(Spirits, TypesAndLimits)
{
    struct Row {
        cEnemy* enemy;
        int type;
        float limit;
        bool clickable;
    };
    // All four are made in play mode before the loop starts. The succubus has a limit of 0, which
    // for an enemy means that it counts as beaten from the start.
    const Row rows[] = {
        {Add<cSkeleton>("skeleton", CellCentre(2, 2)), 114, 4.0f, true},
        {Add<cSkeletonWizard>("skeleton_wizard", CellCentre(4, 2)), 127, 4.0f, true},
        {Add<cWitch>("witch", CellCentre(6, 2)), 121, 10.0f, true},
        {Add<cSuccub>("succub", CellCentre(8, 2)), 125, 0.0f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        EXPECT_EQ(r.enemy->GetObjectType(), r.type);
        for (int kind : {1, 10, 12, 116, r.type})
            EXPECT_TRUE(r.enemy->IsObjectType(kind)) << kind;
        EXPECT_FLOAT_EQ(r.enemy->GetDamageLimit(), r.limit);
        EXPECT_FLOAT_EQ(r.enemy->iconOffset.x, 12.0f);
        EXPECT_FLOAT_EQ(r.enemy->iconOffset.y, -5.0f);
        EXPECT_EQ(r.enemy->GetState(), ENEMY_CHOOSING);
    }
    // Without a hero no order against a skeleton of either kind is taken.
    EXPECT_EQ(rows[0].enemy->CanStartWork(), 6);
    EXPECT_EQ(rows[1].enemy->CanStartWork(), 6);
    // Unlike the skeletons, the witch does not answer 6 for want of a hero.
    EXPECT_EQ(rows[2].enemy->CanStartWork(), 0);
}

// Idle, walking and working are the states she accepts. The last two rows use an idle worker, who
// would pass, so that being in love or frozen is shown to rule a worker out by itself.
TEST_F(Spirits, TheSuccubusTakesOnlyWorkersStillFreeOfSpells)
{
    cSuccub* succub = Add<cSuccub>("succub", CellCentre(2, 2));
    struct Case {
        const char* name;
        int state;
        bool inLove;
        bool frozen;
        bool valid;
    };
    const Case cases[] = {
        {"idle", WORKER_IDLE, false, false, true},       {"walking", WORKER_WALKING, false, false, true},
        {"working", WORKER_WORKING, false, false, true}, {"stranded", WORKER_STRANDED, false, false, false},
        {"seated", WORKER_SEATED, false, false, false},  {"charmed", WORKER_CHARMED, false, false, false},
        {"in love", WORKER_IDLE, true, false, false},    {"frozen", WORKER_IDLE, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cWorker* w = scene.Worker(CellCentre(5, 5));
        // Written straight into the fields, so the worker has just the condition of this row and
        // nothing that a regular change of state might add.
        w->state = c.state;
        w->inLove = c.inLove;
        w->frozen = c.frozen;
        EXPECT_EQ(succub->IsValidVictim(w), c.valid);
    }
    // She is an enemy and no worker, so the check has to turn her down by type before any worker's
    // state matters.
    EXPECT_FALSE(succub->IsValidVictim(succub));
}

TEST_F(Spirits, ScanRadiiAreInclusive)
{
    cWitch* witch = Add<cWitch>("witch", CellCentre(5, 5));
    cSuccub* succub = Add<cSuccub>("succub", CellCentre(5, 5));
    cWorker* w = scene.Worker(CellCentre(5, 5));
    // An idle worker passes the check of state, which leaves the distance to decide.
    w->state = WORKER_IDLE;
    // Both spirits stand in the same cell, so one point serves as the centre of both radii.
    const vec2 at = witch->GetPosition();
    // The witch reaches 70 and the succubus 60, each with the border included: 70 passes and 70.01
    // fails. One is measured along x, the other along y.
    w->SetPosition(at + vec2(70.0f, 0.0f));
    EXPECT_TRUE(witch->IsFreezeCandidate(*w));
    w->SetPosition(at + vec2(70.01f, 0.0f));
    EXPECT_FALSE(witch->IsFreezeCandidate(*w));
    w->SetPosition(at + vec2(0.0f, 60.0f));
    EXPECT_TRUE(succub->IsCharmCandidate(*w));
    w->SetPosition(at + vec2(0.0f, 60.01f));
    EXPECT_FALSE(succub->IsCharmCandidate(*w));
    // A worker another enemy goes after is left to it.
    w->SetPosition(at + vec2(10.0f, 0.0f));
    // At ten units the worker is well within the witch's reach, so the answer can change through
    // this claim alone.
    succub->SetTarget(w, 0);
    EXPECT_FALSE(witch->IsFreezeCandidate(*w));
}

TEST_F(Spirits, ASkeletonScaresUpToAHundredAndNotTwice)
{
    cSkeleton* skeleton = Add<cSkeleton>("skeleton", CellCentre(5, 5));
    // Exactly on the border of 100, which still counts; the other worker stands half a unit beyond
    // it.
    cWorker* near = scene.Worker(skeleton->GetPosition() + vec2(0.0f, 100.0f));
    cWorker* far = scene.Worker(skeleton->GetPosition() + vec2(100.5f, 0.0f));
    near->state = far->state = WORKER_IDLE;
    skeleton->ScareWorkers();
    EXPECT_EQ(near->GetState(), WORKER_FRIGHTENED);
    EXPECT_EQ(near->scareSource, skeleton);
    EXPECT_EQ(far->GetState(), WORKER_IDLE);
    // Puts the worker back into a state that can be scared, so staying idle after the second call
    // shows that the skeleton does not frighten the same worker again.
    near->state = WORKER_IDLE;
    skeleton->ScareWorkers();
    EXPECT_EQ(near->GetState(), WORKER_IDLE);
}

// Without their sprites the dying and casting states would wait for ever.
TEST_F(Spirits, WaitsForMissingOrSingleFrameAnimationsEndOnTheNextStep)
{
    cSkeleton* skeleton = Add<cSkeleton>("skeleton", CellCentre(2, 2));
    // With no death animation to wait for, the state has to end by itself: one step later the
    // skeleton must be on its way out.
    skeleton->SetState(ENEMY_DYING);
    scene.Run(1);
    EXPECT_TRUE(Listed(skeleton));

    // One magic frame gives an animation with no second frame to move on to, the other case in
    // which waiting for its end could hang.
    AddCasterSheets("witch_", 1);
    cWitch* witch = Add<cWitch>("witch", CellCentre(8, 8));
    cWorker* w = scene.Worker(witch->GetPosition() + vec2(30.0f, 0.0f));
    w->state = WORKER_IDLE;
    // Finding a victim starts the cast at once, so the witch is already acting before any step has
    // run.
    ASSERT_TRUE(witch->ScanForVictims());
    EXPECT_EQ(witch->GetState(), ENEMY_ACTING);
    scene.Run(1);
    // The spell takes effect at the end of the cast, not at its start, so the worker must be
    // frozen in the same step that takes the witch out of the acting state.
    EXPECT_TRUE(w->IsFrozen());
    EXPECT_NE(witch->GetState(), ENEMY_ACTING);
}

TEST_F(Spirits, ADyingSpiritLeavesItsDeathOnlyForRemoval)
{
    AddCasterSheets("witch_", 4);
    cWitch* witch = Add<cWitch>("witch", CellCentre(2, 2));
    witch->SetState(ENEMY_DYING);
    // A non-zero answer means that the change was refused and the old state was kept.
    EXPECT_NE(witch->SetState(ENEMY_CHOOSING), 0);
    EXPECT_EQ(witch->GetState(), ENEMY_DYING);
    EXPECT_EQ(witch->HitTest(witch->GetPosition()), 0);
    // Engagement reaches the state by way of a message instead of a direct call, so it has to be
    // turned away as well; a dying witch drawn into a fight would never finish dying.
    witch->OnMessage(UNITMSG_ENGAGE, ToParam<cObject>(nullptr));
    EXPECT_EQ(witch->GetState(), ENEMY_DYING);
}

TEST_F(Spirits, ArrivalsOfTheCastersClearTheDetourAndStayTheirOwn)
{
    cWitch* witch = Add<cWitch>("witch", CellCentre(2, 2));
    cSuccub* succub = Add<cSuccub>("succub", CellCentre(6, 2));
    // The casts give the list one common element type, which the compiler cannot deduce from two
    // different classes.
    for (cEnemy* e : {static_cast<cEnemy*>(witch), static_cast<cEnemy*>(succub)}) {
        e->escapeFlag = 1;
        // Compared as a difference, because the scene's record of inputs runs on over both rounds
        // of the loop.
        const int arrivalsBefore = scene.CountInputs(WIDMSG_MAN_ARRIVED);
        ManTargetRecord arrival{e, nullptr, 0};
        EXPECT_EQ(e->OnMessage(OBJMSG_ARRIVED, ToParam(&arrival)), 0);
        EXPECT_EQ(e->escapeFlag, 0);
        // The casters deal with their arrival themselves and do not pass it on to the scene, and
        // they go straight back to choosing.
        EXPECT_EQ(scene.CountInputs(WIDMSG_MAN_ARRIVED), arrivalsBefore);
        EXPECT_EQ(e->GetState(), ENEMY_CHOOSING);
    }
}

} // namespace
