/*
 * Walks a man through a small grid level step by step and checks where he ends, which notices go
 * out and which building places he holds. A path comes straight from MoveAlongPath, or from the
 * level's MoveManTo, which finds it on the grid. FixedUpdate on the scene then moves him until his
 * state goes from 2 (walking) to -1 (standing). The fixture joins the parts: the scene takes the
 * level as its services and is put in play mode, since walkers stand still in the editor. Walker
 * records sprites and arrivals itself, while the scene records the notices sent to it.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "scene/support/grid_level.h"
#include "scene/support/scene_test_kit.h"
#include "scene/support/sprite_kit.h"

namespace
{

using kiln::vec2;
using scene_test::GridLevel;
using scene_test::SpriteKit;
using scene_test::TestScene;

// A walker at 240 units a second (five cells a second) that writes down the sprites it
// plays and the notices it gets.
class Walker : public cMan
{
  public:
    // The prefix is joined to a direction index to make a sprite key such as "walk2", so it has to
    // match the keys registered in SetUp.
    explicit Walker(cBaseWidget* owner) : cMan(owner) { walkPrefix = "walk"; }
    int StartMove() override
    {
        // The speed is set before Start so that the leg begins with it. Without this override a
        // man walks at speed 1, and 10 units take him 10 seconds.
        mover.speed = 240.0f;
        mover.Start(mover.to);
        return 1;
    }
    void PlaySprite(const std::string& key, int playMode) override
    {
        // The key is noted before the base class looks it up, so a key without a sprite is
        // recorded too.
        played.push_back(key);
        cMan::PlaySprite(key, playMode);
    }
    int OnMessage(int code, MsgParam data) override
    {
        // The state is read before the base class handles the message, so the list shows what the
        // state was when the notice came in.
        if (code == OBJMSG_ARRIVED)
            arrivals.push_back(GetState());
        return cMan::OnMessage(code, data);
    }
    std::vector<std::string> played;
    std::vector<int> arrivals;
};

class Building : public cGameObject
{
  public:
    explicit Building(cBaseWidget* owner) : cGameObject(owner) { workFlag = 0; }
};

vec2 Centre(int column, int row)
{
    // Cells are 48 units wide and positions are cell centres: cell (1, 1) gives (1.5 * 48, 1.5 *
    // 48) = (72, 72).
    return {(static_cast<float>(column) + 0.5f) * 48.0f, (static_cast<float>(row) + 0.5f) * 48.0f};
}

struct WalkerFixture : ::testing::Test {
    void SetUp() override
    {
        scene.services = &level;
        scene.SetMode(SCENE_PLAY);
        walker = new Walker(&scene);
        scene.AddObject(walker, 0);
        // One sprite for each of the four headings, walk0 to walk3. They are separate keys, so a
        // change of heading shows up as a change of sprite name.
        for (int d = 0; d < 4; ++d)
            walker->sprites["walk" + std::to_string(d)] = kit.Make("w", 4, 8.0f, 10.0f, 10.0f, 5.0f, 0.0f);
    }
    Building* AddBuilding(int column, int row)
    {
        auto* b = new Building(&scene);
        scene.AddObject(b, 0);
        b->SetPosition(Centre(column, row));
        return b;
    }
    // Steps the scene while the man is in state 2 and returns the number of steps. In any other
    // state it returns 0 at once, so a test must have him walking first. The limit keeps a man who
    // never arrives from hanging the run.
    int WalkUntilStopped(int limit = 600)
    {
        int steps = 0;
        while (walker->GetState() == 2 && steps < limit) {
            scene.FixedUpdate();
            ++steps;
        }
        return steps;
    }
    // The order matters: level takes the address of scene, so scene comes first, and kit is
    // declared before scene so that it outlives it.
    SpriteKit kit;
    TestScene scene;
    GridLevel level{&scene, 12, 8};
    Walker* walker = nullptr;
};

// The route is 96 units along x and then 48 along y. That is 144 units, or 0.6 seconds at 240
// units a second, well inside the step limit.
TEST_F(WalkerFixture, AThreePointPathArrivesWithTheNoticesInOrder)
{
    walker->SetPosition({10.0f, 10.0f});
    EXPECT_EQ(walker->MoveAlongPath({{10, 10}, {106, 10}, {106, 58}}, nullptr, 0), 1);
    EXPECT_EQ(walker->GetState(), 2);
    WalkUntilStopped();
    EXPECT_EQ(walker->GetState(), -1);
    EXPECT_EQ(walker->GetPosition(), vec2(106.0f, 58.0f));
    ASSERT_EQ(walker->arrivals.size(), 1u);
    EXPECT_EQ(walker->arrivals[0], -1) << "the state is already -1 when it arrives";
    ASSERT_FALSE(scene.inputs.empty());
    EXPECT_EQ(scene.inputs.back().code, WIDMSG_MAN_ARRIVED);
}

TEST_F(WalkerFixture, TheArrivalNoticeNamesTheWalkerItsTargetAndTheMode)
{
    Building* hut = AddBuilding(2, 1);
    walker->SetPosition({10.0f, 10.0f});
    walker->MoveAlongPath({{10, 10}, {106, 10}}, hut, 2);
    WalkUntilStopped();
    ASSERT_EQ(scene.arrivals.size(), 1u);
    EXPECT_EQ(scene.arrivals[0].walker, walker);
    EXPECT_EQ(scene.arrivals[0].target, hut);
    EXPECT_EQ(scene.arrivals[0].mode, 2);
}

TEST_F(WalkerFixture, ThePlainStartMoveWalksAtTheBaseSpeed)
{
    // This man stands outside the scene and is never stepped; only the speed and duration set up
    // by MoveAlongPath are looked at.
    cMan plain(&scene);
    plain.MoveAlongPath({{0, 0}, {10, 0}}, nullptr, 0);
    EXPECT_EQ(plain.mover.speed, 1.0f);
    EXPECT_FLOAT_EQ(plain.mover.duration, 10.0f);
}

// A man already in the goal cell gets a path of one point: he arrives there without a
// step, whether he was walking another path or had never walked (mover still at 0, 0).
TEST_F(WalkerFixture, APathOfOnePointArrivesThereWithoutMoving)
{
    for (const bool midWalk : {true, false}) {
        SCOPED_TRACE(midWalk ? "mid-walk" : "never walked");
        // Each round needs a new man, because the arrivals are counted from zero and the second
        // round wants a mover that was never started.
        Walker* man = new Walker(&scene);
        scene.AddObject(man, 0);
        man->SetPosition({150.0f, 90.0f});
        if (midWalk) {
            man->MoveAlongPath({{150, 90}, {450, 90}}, nullptr, 0);
            for (int i = 0; i < 10; ++i)
                scene.FixedUpdate();
            ASSERT_EQ(man->GetState(), 2);
        }
        const vec2 goal{man->GetPosition().x + 3.0f, man->GetPosition().y - 2.0f};
        man->MoveAlongPath({goal}, nullptr, 0);
        // A single step must be enough to arrive, however far the old path still had to go.
        scene.FixedUpdate();
        EXPECT_EQ(man->GetState(), -1);
        EXPECT_EQ(man->arrivals.size(), 1u);
        // These extra steps would show a man who slides on along his earlier path after arriving.
        for (int i = 0; i < 5; ++i)
            scene.FixedUpdate();
        EXPECT_EQ(man->GetPosition(), goal);
    }
}

// A building here offers one place. A target set with mode 0 takes it, changing the target gives
// it back, and mode 2 leaves the count alone.
TEST_F(WalkerFixture, TargetsTakeAndGiveBackPlaces)
{
    Building* first = AddBuilding(1, 1);
    Building* second = AddBuilding(5, 1);
    walker->SetTarget(first, 0);
    EXPECT_EQ(first->GetFreePlaces(), 0);
    walker->SetTarget(second, 0);
    EXPECT_EQ(first->GetFreePlaces(), 1);
    EXPECT_EQ(second->GetFreePlaces(), 0);
    // One notice for each of the two SetTarget calls so far, including the first one, which had no
    // earlier target to replace.
    ASSERT_EQ(scene.inputs.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(scene.inputs[i].code, WIDMSG_TARGET_CHANGED);
    walker->SetTarget(first, 2);
    EXPECT_EQ(second->GetFreePlaces(), 1);
    EXPECT_EQ(first->GetFreePlaces(), 1) << "mode 2 takes no place";
    walker->SetTarget(nullptr, 0);
    EXPECT_EQ(first->GetFreePlaces(), 1);
}

// Giving a place back depends on having got one, not on having the building as target. The single
// place is contested twice, with the two men swapping roles, so that both the holder and the one
// turned away clear their target first once.
TEST_F(WalkerFixture, AWalkerThatFoundNoPlaceGivesNoneBack)
{
    Building* hut = AddBuilding(2, 2);
    Walker* other = new Walker(&scene);
    scene.AddObject(other, 0);
    walker->SetTarget(hut, 0);
    other->SetTarget(hut, 1);
    EXPECT_EQ(hut->GetFreePlaces(), 0);
    other->SetTarget(nullptr, 0);
    EXPECT_EQ(hut->GetFreePlaces(), 0) << "the place is still the first walker's";
    walker->SetTarget(nullptr, 0);
    EXPECT_EQ(hut->GetFreePlaces(), 1);
    // Now the other man holds the place and the walker is turned away. Had the walker's clearing
    // counted as a release, the books would not end at one free and none used.
    other->SetTarget(hut, 0);
    walker->SetTarget(hut, 0);
    walker->SetTarget(nullptr, 0);
    other->SetTarget(nullptr, 0);
    EXPECT_EQ(hut->GetFreePlaces(), 1);
    EXPECT_EQ(hut->GetUsedPlaces(), 0);
}

// The headings (1, 0), (0, 1), (-1, 0) and (0, -1) map to indices 0, 1, 2 and 3. In mode 3 a call
// that yields the running key is ignored, while mode 1 plays it again. The seven calls therefore
// record six keys: the slight tilt to (1, 0.1) still falls under index 0.
TEST_F(WalkerFixture, TheDirectionalSpriteRestartsOnlyWhenItChangesOrPlaysOnce)
{
    walker->UpdateDirectionSprite({1, 0}, 3);
    walker->UpdateDirectionSprite({1, 0.1f}, 3);
    EXPECT_EQ(walker->played, (std::vector<std::string>{"walk0"}));
    walker->UpdateDirectionSprite({0, 1}, 3);
    walker->UpdateDirectionSprite({0, 1}, 1);
    walker->UpdateDirectionSprite({0, 1}, 1);
    walker->UpdateDirectionSprite({-1, 0}, 3);
    walker->UpdateDirectionSprite({0, -1}, 3);
    EXPECT_EQ(walker->played,
              (std::vector<std::string>{"walk0", "walk1", "walk1", "walk1", "walk2", "walk3"}));
    // With a zero direction the key played is the bare "idle", without an index. The prefix passed
    // in is used for this call and does not replace walkPrefix.
    walker->PlayDirectional("idle", {0, 0}, 3);
    EXPECT_EQ(walker->played.back(), "idle");
    EXPECT_EQ(walker->walkPrefix, "walk");
}

TEST_F(WalkerFixture, AcrossObstaclesAlongASmoothedPathWithASpritePerLeg)
{
    // A wall in column 4 from row 0 to row 5: the way round goes through row 6 or 7.
    for (int row = 0; row <= 5; ++row)
        level.Block(4, row);
    Building* goal = AddBuilding(8, 1);
    walker->SetPosition(Centre(1, 1));
    ASSERT_TRUE(level.MoveManTo(walker, goal, 0));
    // Copied before the walk so that the number of legs can be compared with the path as it was
    // first laid out.
    const std::vector<vec2> path = walker->path;
    EXPECT_LT(path.size(), 12u) << "smoothed: far fewer points than the 16 cells walked";
    EXPECT_GE(path.size(), 3u);
    for (size_t i = 1; i < path.size(); ++i) {
        GridCell a, b;
        level.WorldToCell(a, path[i - 1]);
        level.WorldToCell(b, path[i]);
        EXPECT_GE(level.Grid().GetLineCost(a, b), 0.0f) << "no leg crosses the wall";
    }
    // On every leg the sprite is the one for that leg's heading.
    std::vector<int> legs;
    // The leg is checked before each step, so the sprite is compared with the leg being walked at
    // that moment. An index is added to legs only when it changes, which leaves one entry per leg:
    // a path of n points has n - 1.
    for (int steps = 0; walker->GetState() == 2 && steps < 600; ++steps) {
        const int index = level.GetDirectionIndex(walker->mover.to - walker->mover.from, 4);
        EXPECT_EQ(walker->GetSpriteName(), "walk" + std::to_string(index));
        if (legs.empty() || legs.back() != walker->pointIndex)
            legs.push_back(walker->pointIndex);
        scene.FixedUpdate();
    }
    EXPECT_EQ(legs.size(), path.size() - 1);
    EXPECT_EQ(walker->GetState(), -1);
    EXPECT_EQ(walker->GetPosition(), Centre(8, 1));
    EXPECT_EQ(walker->arrivals.size(), 1u);
}

TEST_F(WalkerFixture, ABlockedCellAheadMakesItPathAgain)
{
    Building* goal = AddBuilding(10, 1);
    walker->SetPosition(Centre(1, 1));
    ASSERT_TRUE(level.MoveManTo(walker, goal, 0));
    ASSERT_EQ(walker->path.size(), 2u) << "straight along row 1";
    scene.FixedUpdate();
    level.Block(3, 1);
    // Read after the first path was made, so a higher count later can only come from a new request
    // during the walk.
    const int before = level.paths;
    WalkUntilStopped();
    EXPECT_GT(level.paths, before) << "asked for a new path";
    EXPECT_EQ(walker->GetPosition(), Centre(10, 1));
    EXPECT_EQ(walker->target, goal);
}

TEST_F(WalkerFixture, NoPathLeftMeansItGivesUpAndStands)
{
    Building* goal = AddBuilding(10, 1);
    walker->SetPosition(Centre(1, 1));
    ASSERT_TRUE(level.MoveManTo(walker, goal, 0));
    EXPECT_EQ(goal->GetFreePlaces(), 0);
    scene.FixedUpdate();
    // Closing column 3 over all eight rows cuts the grid in two, with the man on the left and his
    // goal in column 10 on the right.
    for (int row = 0; row < 8; ++row)
        level.Block(3, row);
    WalkUntilStopped();
    EXPECT_EQ(walker->GetState(), -1);
    EXPECT_EQ(walker->target, nullptr);
    EXPECT_TRUE(walker->arrivals.empty()) << "no arrival";
    EXPECT_EQ(goal->GetFreePlaces(), 1) << "its place is given back";
    // He must stop short of the wall, left of x = 168, and the ten further steps show that no rest
    // of the old path carries him on.
    const vec2 stood = walker->GetPosition();
    EXPECT_LT(stood.x, Centre(3, 1).x);
    for (int i = 0; i < 10; ++i)
        scene.FixedUpdate();
    EXPECT_EQ(walker->GetPosition(), stood);
}

TEST_F(WalkerFixture, OnABlockedCellItWalksToTheNearestFreeCell)
{
    Building* goal = AddBuilding(10, 6);
    walker->SetPosition(Centre(2, 2));
    ASSERT_TRUE(level.MoveManTo(walker, goal, 0));
    walker->state = 3; // holding: it checks its cell but stays on it
    level.Block(2, 2);
    // The cell check need not fall on the very next step, so the loop allows up to five and ends
    // as soon as the flag is set.
    for (int i = 0; i < 5 && !walker->escapeFlag; ++i)
        scene.FixedUpdate();
    EXPECT_TRUE(walker->escapeFlag) << "within five steps";
    EXPECT_EQ(walker->target, nullptr) << "without its target";
    EXPECT_EQ(goal->GetFreePlaces(), 1);
    // The escape has to put him back into state 2, otherwise this returns at once and he is still
    // on the blocked cell when its kind is checked.
    WalkUntilStopped();
    GridCell cell;
    level.GetObjectCell(cell, walker);
    EXPECT_GE(level.GetCellKindAt(cell), 0);
    EXPECT_FALSE(walker->escapeFlag) << "arrival clears it";
}

TEST_F(WalkerFixture, GhostsAreLeftEverySecondStepAndFade)
{
    walker->PlaySprite("walk0", 3);
    walker->ClearEffects(true);
    for (int i = 0; i < 2; ++i)
        scene.FixedUpdate();
    ASSERT_EQ(walker->ghosts.size(), 1u);
    EXPECT_EQ(walker->ghosts[0].life, 0.7f);
    for (int i = 0; i < 60; ++i)
        scene.FixedUpdate();
    // One ghost every second step and 10 or 11 alive at once means that 0.7 seconds span about 21
    // steps. The 60 steps before this outlast the first ghosts, so the count has settled.
    EXPECT_GE(walker->ghosts.size(), 10u);
    EXPECT_LE(walker->ghosts.size(), 11u) << "each lives 0.7 s";
    walker->ClearEffects(false);
    EXPECT_TRUE(walker->ghosts.empty());
}

TEST_F(WalkerFixture, InTheEditorWalkersStandAndGhostsKeep)
{
    walker->PlaySprite("walk0", 3);
    walker->ClearEffects(true);
    scene.FixedUpdate();
    scene.FixedUpdate();
    walker->MoveAlongPath({{10, 10}, {200, 10}}, nullptr, 0);
    scene.SetMode(SCENE_EDITOR);
    const float life = walker->ghosts.at(0).life;
    for (int i = 0; i < 10; ++i)
        scene.FixedUpdate();
    // He was never given a position, and MoveAlongPath does not put him on the first point, so he
    // is still at the origin.
    EXPECT_EQ(walker->GetPosition(), vec2(0.0f, 0.0f));
    EXPECT_EQ(walker->ghosts.size(), 1u);
    EXPECT_EQ(walker->ghosts[0].life, life);
}

TEST_F(WalkerFixture, HoldingKeepsThePathButDoesNotMove)
{
    walker->MoveAlongPath({{10, 10}, {200, 10}}, nullptr, 0);
    scene.FixedUpdate();
    const vec2 at = walker->GetPosition();
    // The field is written directly, without the message that SetState sends. State 3 pauses the
    // man with his path intact, and writing 2 lets him go on from the same spot.
    walker->state = 3;
    for (int i = 0; i < 5; ++i)
        scene.FixedUpdate();
    EXPECT_EQ(walker->GetPosition(), at);
    walker->state = 2;
    scene.FixedUpdate();
    EXPECT_GT(walker->GetPosition().x, at.x);
}

TEST_F(WalkerFixture, WalkersAreNeverHoveredAndAnswerTheirTypes)
{
    // The origin is where this man stands, so the 0 is not a matter of pointing past him.
    EXPECT_EQ(walker->HitTest({0, 0}), 0);
    EXPECT_TRUE(walker->IsObjectType(12));
    EXPECT_TRUE(walker->IsObjectType(10));
    EXPECT_TRUE(walker->IsObjectType(1));
    EXPECT_EQ(walker->GetObjectType(), 12);
    EXPECT_EQ(walker->layer, 5);
}

} // namespace
