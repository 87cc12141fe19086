/*
 * Checks how a scene routes walkers over its grid, picks the point where they stop at a target,
 * and marks which objects can be reached. The shared setup opens the whole grid and places a home
 * with a door node; the tests then close cells with kind -1 and read the resulting path or
 * workFlag. The home ties the parts together, since routes out of it pass the door and
 * reachability is measured from it, so two tests clear homeBuilding to see what happens without
 * one. The last test counts the workers busy at a target.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/support/level_kit.h"

namespace
{

using kiln::vec2;
using level_test::AddTyped;
using level_test::AddWalker;
using level_test::CellCentre;
using level_test::TestVorn;

class Moves : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Kind 0 is open ground. Every cell starts open, so only what a test closes itself can
        // block a path.
        level_test::PaintAll(scene, 0);
        home = AddTyped(scene, 101, CellCentre(scene, 5, 5), 3);
        // The footprint makes the home cover cells of the grid, which is how a man standing at (6,
        // 6) counts as inside it.
        home->MarkFootprint(1);
        scene.homeBuilding = home;
        // The home's door: the node its walkers come out at and go in by.
        door = scene.CreateObject(3, 0);
        door->SetPosition(CellCentre(scene, 8, 5));
        // The route finds the door through the home it is attached to. It stands at (8, 5), the
        // cell a path out of the home must pass.
        home->AttachObject(door);
    }
    GridCell CellOf(const vec2& p)
    {
        GridCell c;
        scene.WorldToCell(c, p);
        return c;
    }

    TestVorn scene;
    cGameObject* home = nullptr;
    cObject* door = nullptr;
};

TEST_F(Moves, AManInsideTheHomeLeavesThroughItsApproachPoint)
{
    // The man stands off the centre of his cell, so the check on the first path point shows that
    // the path starts at his exact position and not at the cell centre.
    level_test::Walker* man = AddWalker(scene, CellCentre(scene, 6, 6) + vec2(2.0f, 1.0f));
    cGameObject* tree = AddTyped(scene, 106, CellCentre(scene, 12, 5));
    ASSERT_TRUE(scene.MoveManTo(man, tree, 1));
    // Three points are the least a way out can have: his position, the door and the tree. Stopping
    // here also protects the access to path[1].
    ASSERT_GE(man->path.size(), 3u);
    EXPECT_EQ(man->path[0], man->GetPosition());
    // Then the door's cell and on to the tree.
    EXPECT_EQ(CellOf(man->path[1]), (GridCell{8, 5}));
    EXPECT_EQ(man->path.back(), tree->GetPosition());
    EXPECT_EQ(man->target, tree);
}

TEST_F(Moves, AManSentHomeFromOutsideWalksIntoTheHouse)
{
    level_test::Walker* man = AddWalker(scene, CellCentre(scene, 14, 9));
    ASSERT_TRUE(scene.MoveManTo(man, home, 0));
    EXPECT_EQ(man->path.front(), man->GetPosition());
    // The home's own cells are taken by its footprint, yet a path to the home must still end at
    // its position and not stop at the edge.
    EXPECT_EQ(man->path.back(), home->GetPosition());
}

TEST_F(Moves, AManInTheGoalCellGetsHisOwnPositionOnly)
{
    level_test::Walker* man = AddWalker(scene, CellCentre(scene, 14, 9) + vec2(4.0f, 4.0f));
    cGameObject* tree = AddTyped(scene, 106, CellCentre(scene, 14, 9));
    // Man and tree share the cell (14, 9), so there is nothing to walk. The move still succeeds,
    // with a path of one point, which is different from the empty path of a refusal.
    ASSERT_TRUE(scene.MoveManTo(man, tree, 1));
    EXPECT_EQ(man->path, std::vector<vec2>{man->GetPosition()});
}

TEST_F(Moves, RefusedMovesLeaveTheManWhereHeIs)
{
    level_test::Walker* man = AddWalker(scene, CellCentre(scene, 14, 9));
    cGameObject* tree = AddTyped(scene, 106, CellCentre(scene, 20, 9));
    // Only the goal cell is closed. The other refusals are a missing man, a missing target and a
    // target off the grid.
    scene.SetCellKind(20, 9, -1);
    EXPECT_FALSE(scene.MoveManTo(man, tree, 1));
    EXPECT_TRUE(man->path.empty());
    EXPECT_FALSE(scene.MoveManTo(nullptr, tree, 1));
    EXPECT_FALSE(scene.MoveManTo(man, nullptr, 1));
    cGameObject* outside = AddTyped(scene, 106, {-900.0f, 0.0f});
    EXPECT_FALSE(scene.MoveManTo(man, outside, 1));
}

TEST_F(Moves, WithoutAHomeTheManCountsAsOutside)
{
    // Without a home there is no inside to leave, so the path runs straight from the man with no
    // stop at a door.
    scene.homeBuilding = nullptr;
    level_test::Walker* man = AddWalker(scene, CellCentre(scene, 9, 9));
    cGameObject* tree = AddTyped(scene, 106, CellCentre(scene, 12, 9));
    ASSERT_TRUE(scene.MoveManTo(man, tree, 1));
    EXPECT_EQ(man->path.front(), man->GetPosition());
    EXPECT_EQ(man->path.back(), tree->GetPosition());
}

TEST_F(Moves, ArrivalPointsLie50UnitsAlongTheNearestGridDirection)
{
    vec2 origin, ax, ay;
    scene.GetGridAxes(origin, ax, ay);
    level_test::Walker* bell = AddWalker(scene, CellCentre(scene, 16, 12));
    level_test::Walker* man = AddWalker(scene, CellCentre(scene, 14, 12));
    ASSERT_TRUE(scene.MoveManTo(man, bell, 1));
    const vec2 end = man->path.back();
    EXPECT_NEAR((end - bell->GetPosition()).Length(), 50.0f, 1e-3f);
    // The man comes from column 14 to a target in column 16, which is the negative side of the
    // first axis, so he stops 50 units before it on that side. The cases below cover the other
    // three sides.
    const vec2 expected = bell->GetPosition() - ax * 50.0f;
    EXPECT_NEAR(end.x, expected.x, 1e-3f);
    EXPECT_NEAR(end.y, expected.y, 1e-3f);
    struct Case {
        vec2 from;
        vec2 expected;
    };
    const vec2 t = bell->GetPosition();
    for (const Case& c : {Case{t + ax * 200.0f, t + ax * 50.0f}, Case{t + ay * 200.0f, t + ay * 50.0f},
                          Case{t - ay * 200.0f, t - ay * 50.0f}}) {
        const vec2 got = scene.GetArrivalPoint(bell, c.from);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
    }
    // A blocked neighbour is passed over; with none left the target's own position.
    scene.SetCellBlocked(17, 12, 1);
    // Cell (17, 12) is the neighbour on the side he comes from. With it blocked, another side has
    // to be chosen.
    const vec2 got = scene.GetArrivalPoint(bell, t + ax * 200.0f);
    EXPECT_NE(got, t + ax * 50.0f);
    // These are the other three neighbours of (16, 12). With all four shut there is no side left
    // to stop at.
    for (const GridCell n : {GridCell{16, 13}, GridCell{15, 12}, GridCell{16, 11}})
        scene.SetCellKindAt(n, -1);
    EXPECT_EQ(scene.GetArrivalPoint(bell, t + ax * 200.0f), t);
    bell->reach = 0.0f;
    EXPECT_EQ(scene.GetArrivalPoint(bell, t), t);
}

TEST_F(Moves, DirectionSectorsAreUnequal)
{
    struct Case {
        vec2 d;
        int sector;
    };
    // The rows sit close to the borders. (0.866, 0.5) is just over 30 degrees and falls in sector
    // 1, while (0.867, 0.5) is just under and stays in 0. About 105 degrees is already sector 2,
    // and sector 0 reaches down to about -60 degrees.
    for (const Case& c : {Case{{1, 0}, 0}, Case{{0, 1}, 1}, Case{{-1, 0}, 2}, Case{{0, -1}, 3},
                          Case{{1, 1}, 1}, Case{{1, -1}, 0}, Case{{0.866f, 0.5f}, 1}, Case{{0.867f, 0.5f}, 0},
                          Case{{-0.26f, 0.966f}, 2}, Case{{0.5f, -0.866f}, 0}, Case{{0.49f, -0.87f}, 3}}) {
        EXPECT_EQ(scene.GetDirectionIndex(c.d, 4), c.sector) << c.d.x << ", " << c.d.y;
        // Asking for 8 directions gives the same four sectors as asking for 4.
        EXPECT_EQ(scene.GetDirectionIndex(c.d, 8), c.sector);
    }
}

TEST_F(Moves, ReachabilityIsTestedFromHomeOrFromTheNearestReachable)
{
    // A wall across column 10 with a gap at row 20 that a barrier closes.
    for (int r = 0; r < 25; ++r)
        scene.SetCellKind(10, r, -1);
    // This object stands on the home's side of the wall, the next two beyond it.
    cGameObject* near = AddTyped(scene, 107, CellCentre(scene, 8, 6));
    cGameObject* far = AddTyped(scene, 111, CellCentre(scene, 14, 6));
    cGameObject* other = AddTyped(scene, 124, CellCentre(scene, 16, 18));
    // The argument is a pair of bits: 1 tests objects marked unreachable, 2 those marked
    // reachable, and 3 tests both.
    scene.UpdateReachability(3);
    EXPECT_TRUE(near->workFlag);
    EXPECT_FALSE(far->workFlag);
    EXPECT_FALSE(other->workFlag);
    EXPECT_TRUE(home->workFlag);
    // The gap opens: flag 1 tests only the unreachable ones.
    scene.SetCellKind(10, 20, 0);
    near->workFlag = 0; // left alone as it is already marked unreachable...
    scene.UpdateReachability(2);
    EXPECT_FALSE(near->workFlag); // ...flag 2 tests only the reachable ones
    scene.UpdateReachability(1);
    EXPECT_TRUE(near->workFlag);
    EXPECT_TRUE(far->workFlag);
    EXPECT_TRUE(other->workFlag);
    // Closed again: flag 2 finds them cut off.
    scene.SetCellKind(10, 20, -1);
    // Flag 2 can only take marks away. The near object is tested too and keeps its mark, as the
    // wall does not lie between it and the home.
    scene.UpdateReachability(2);
    EXPECT_TRUE(near->workFlag);
    EXPECT_FALSE(far->workFlag);
    EXPECT_FALSE(other->workFlag);
    // No home: nothing is touched.
    scene.homeBuilding = nullptr;
    // The gap is open, so a pass would mark the far object reachable. Its flag staying false shows
    // that no pass was made.
    scene.SetCellKind(10, 20, 0);
    scene.UpdateReachability(3);
    EXPECT_FALSE(far->workFlag);
}

TEST_F(Moves, FlagOneStartsFromTheNearestReachableThatIsNoBarrier)
{
    // The home is walled in on its right; a reachable barrier and plant stand beyond.
    for (int r = 0; r < 25; ++r)
        scene.SetCellKind(10, r, -1);
    cGameObject* barrier = AddTyped(scene, 102, CellCentre(scene, 13, 6));
    cGameObject* plant = AddTyped(scene, 107, CellCentre(scene, 20, 6));
    cGameObject* field = AddTyped(scene, 111, CellCentre(scene, 14, 6));
    // The marks are set by hand, because neither object could be reached from the home through the
    // wall. Flag 1 leaves objects already marked reachable as they are.
    barrier->workFlag = 1;
    plant->workFlag = 1;
    field->workFlag = 0;
    scene.UpdateReachability(1);
    // The barrier is nearer but no start: the path comes from the plant.
    EXPECT_TRUE(field->workFlag);
    plant->workFlag = 0;
    // The first pass has marked the field, so it must be cleared to be tested again. The barrier
    // keeps its mark and stands one cell away, yet it must not serve as a start.
    field->workFlag = 0;
    scene.UpdateReachability(1);
    EXPECT_FALSE(field->workFlag); // only the home is left to start from
}

struct Worker : level_test::Walker {
    using Walker::Walker;
    int GetObjectType() const override { return 104; }
    // The worker answers to its own type as well as to those of a plain walker, so code asking for
    // either finds it.
    bool IsObjectType(int kind) const override { return kind == 104 || Walker::IsObjectType(kind); }
};

TEST_F(Moves, WorkersAtATargetCountInLayerSixWhileWorking)
{
    cGameObject* tree = AddTyped(scene, 106, CellCentre(scene, 12, 5));
    struct Case {
        int layer, state;
        bool worker;
    };
    for (const Case& c :
         {Case{6, 8, true}, Case{6, 8, true}, Case{6, 2, true}, Case{5, 8, true}, Case{6, 8, false}}) {
        level_test::Walker* w = c.worker ? new Worker(&scene) : new level_test::Walker(&scene);
        w->layer = c.layer;
        scene.AddObject(w, 0);
        w->target = tree;
        w->state = c.state;
    }
    // Only the first two rows count. The others each differ in one thing: state 2 instead of 8,
    // layer 5 instead of 6, or not being a worker.
    EXPECT_EQ(scene.CountWorkersAt(tree), 2);
}

} // namespace
