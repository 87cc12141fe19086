// Sending units: the one move every order ends in, the arrival point beside a target, the
// reachability pass from the home building, the turned grid axes and the walk directions.
#include <cmath>

#include "level/controller/unit_makers.h"
#include "level/controller/vorn_widget.h"
#include "scene/objects/game_object.h"
#include "scene/objects/man.h"
#include "units/base/unit_types.h"

using kiln::vec2;

namespace
{

// Lengths up to this count as zero, which keeps GetArrivalPoint from dividing by a zero length.
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kDegree = 0.017453292f;
// The starting best distance of the searches below, so a candidate this far away or farther is not
// chosen.
constexpr float kFarAway = 100000.0f;
// The workable objects and the enemies that stand at them.
constexpr int kReachTypes[] = {
    UNIT_BUILD, UNIT_PLANT,  UNIT_ALTAR,   UNIT_BARRIER,      UNIT_SOURCE, UNIT_FIELD,    UNIT_ITEM,
    UNIT_TOWER, UNIT_PRISON, UNIT_BONFIRE, UNIT_TUNNEL_BUILD, UNIT_GOBLIN, UNIT_SKELETON, 0};

vec2 UnitAxis(float degrees)
{
    vec2 axis{std::cos(degrees * kDegree), std::sin(degrees * kDegree)};
    axis.Normalize();
    return axis;
}

} // namespace

// The axes stand 60 degrees apart, not 90: axisX is about (0.97, -0.26) and axisY about (0.71,
// 0.71). Both have length 1, so multiplying one by a radius gives a point at exactly that distance
// along the axis.
void cVornWidget::GetGridAxes(vec2& origin, vec2& axisX, vec2& axisY)
{
    origin = gridOrigin;
    axisX = UnitAxis(-15.0f);
    axisY = UnitAxis(45.0f);
}

// Sorts the angle into four sectors of unequal width, so that each grid axis and its opposite gets
// its own index: -15 degrees gives 0, 45 gives 1, 165 gives 2 and 225 gives 3. A zero vector has
// angle 0 and gives 0.
int cVornWidget::GetDirectionIndex(const vec2& direction, int)
{
    float a = std::atan2(direction.y, direction.x);
    // atan2 answers between -pi and pi, while the sectors below count from 0 to 360. Straight
    // along -y comes as -90 degrees, becomes 270 and gives 3.
    if (a < 0.0f)
        a += 6.2831855f;
    a *= 57.29578f;
    if (a >= 30.0f && a < 105.0f)
        return 1;
    if (a >= 105.0f && a < 210.0f)
        return 2;
    if (a >= 210.0f && a < 300.0f)
        return 3;
    return 0;
}

bool cVornWidget::FindPathBetween(std::vector<GridCell>& cells, const GridCell& start, const GridCell& goal)
{
    return SearchCells(cells, start, goal, true);
}

// Offers one point on each side of the target, at its reach along the grid axes, and takes the
// open one nearest to where a straight walk from the given point would meet the reach circle. The
// target's own position is the answer when it has no reach or no side is open.
vec2 cVornWidget::GetArrivalPoint(cGameObject* target, const vec2& from)
{
    const float reach = target->GetReachRadius();
    const vec2 t = target->GetPosition();
    if (!(reach > 0.0f))
        return t;
    vec2 origin, axisX, axisY;
    GetGridAxes(origin, axisX, axisY);
    GridCell at;
    WorldToCell(at, t);
    const struct {
        GridCell cell;
        vec2 point;
    } candidates[4] = {{{at.column + 1, at.row}, t + axisX * reach},
                       {{at.column, at.row + 1}, t + axisY * reach},
                       {{at.column - 1, at.row}, t - axisX * reach},
                       {{at.column, at.row - 1}, t - axisY * reach}};
    vec2 toward = from - t;
    // A walker standing on the target has no direction; the ideal point is then the target itself
    // and all four sides are about equally far.
    toward = toward.Length() <= kEpsilon ? vec2{} : toward * (1.0f / toward.Length());
    const vec2 ideal = t + toward * reach;
    vec2 best = t;
    float bestDistance = kFarAway;
    for (const auto& candidate : candidates) {
        if (at == GridCell{} || IsCellBlockedAt(candidate.cell) || GetCellKindAt(candidate.cell) < 0)
            continue;
        const float distance = (candidate.point - ideal).Length();
        // On a tie the earlier candidate stays, in the order +X, +Y, -X, -Y.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate.point;
        }
    }
    return best;
}

// Every check that can fail comes before MoveAlongPath, so a false answer means the man was given
// no new path.
bool cVornWidget::MoveManTo(cMan* man, cObject* target, int moveMode)
{
    if (!man || !target)
        return false;
    const std::vector<vec2> approach = target->GetApproachPoints();
    if (approach.empty())
        return false;
    GridCell start;
    GetObjectCell(start, man);
    // A man within the home's footprint starts the search from the home's first approach point
    // instead of from his own cell.
    const bool inside = homeBuilding && ObjectContainsCell(homeBuilding, start);
    if (inside)
        WorldToCell(start, homeBuilding->GetApproachPoints().front());
    const vec2 goalPoint = PickGoalPoint(man, approach);
    GridCell goal;
    WorldToCell(goal, goalPoint);
    std::vector<GridCell> cells;
    if (!FindPathBetween(cells, start, goal))
        return false;
    std::vector<vec2> path;
    CellsToPoints(cells, path);
    auto* work = dynamic_cast<cGameObject*>(target);
    // GetArrivalPoint needs the point before the last as the side the walker comes from, so a path
    // of a single cell ends at the goal point instead.
    if (cells.size() < 2 || !work || !(work->GetReachRadius() > 0.0f))
        path.back() = goalPoint;
    else
        path.back() = GetArrivalPoint(work, path[path.size() - 2]);
    // From inside, the man's position goes in front and the approach point stays as the second
    // stop: door, a, b becomes man, door, a, b. From outside, the first point is overwritten
    // below. A walk home from outside gets one more point, at the building's position.
    if (inside)
        path.insert(path.begin(), man->GetPosition());
    else if (target == homeBuilding)
        path.push_back(homeBuilding->GetPosition());
    path.front() = man->GetPosition();
    // A walker given a new path to the seat it walks to keeps the seat.
    resentWalker = man->target == target && man->targetMode == moveMode ? man : nullptr;
    man->MoveAlongPath(path, target, moveMode);
    // The mark holds only during the call above; left set, it would still name this man at later
    // target changes.
    resentWalker = nullptr;
    return true;
}

// Workers keep the approach points and pick their own point among them; every other unit
// heads for the first point.
vec2 cVornWidget::PickGoalPoint(cMan* man, const std::vector<vec2>& approach)
{
    return PickWorkerGoal(man, approach);
}

// Flags 3: every collected object; 1: only the unreachable, each tried from the nearest
// reachable object that is no barrier, nugget or tree; 2: only the reachable.
void cVornWidget::UpdateReachability(int reachFlags)
{
    if (!homeBuilding)
        return;
    ObjectList objects;
    FindObjectsByTypes(objects, kReachTypes, -1);
    std::vector<vec2> scratch;
    for (cObject* object : objects) {
        auto* game = dynamic_cast<cGameObject*>(object);
        if (!game || object == homeBuilding)
            continue;
        const bool reachable = game->workFlag != 0;
        if ((reachFlags == 1 && reachable) || (reachFlags == 2 && !reachable))
            continue;
        cObject* start = reachFlags == 1 ? NearestReachable(objects, game) : homeBuilding;
        scratch.clear();
        // The answer is written at once, so with flags 1 an object found reachable here can
        // already serve as the start for those later in the list. The path itself is thrown away.
        game->workFlag = FindPath(scratch, start, game, false) ? 1 : 0;
    }
}

// The home building is the fallback when no object in the list qualifies; its own distance is not
// compared.
cObject* cVornWidget::NearestReachable(const ObjectList& objects, cGameObject* to)
{
    cObject* best = homeBuilding;
    float bestDistance = kFarAway;
    for (cObject* object : objects) {
        auto* game = dynamic_cast<cGameObject*>(object);
        if (!game || game == to || game->workFlag == 0 || !IsStartCandidate(object))
            continue;
        const float distance = (object->GetPosition() - to->GetPosition()).Length();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = object;
        }
    }
    return best;
}

// Barriers, nuggets and trees are no place to start a path from; the source kinds come
// with the sources.
bool cVornWidget::IsStartCandidate(cObject* object)
{
    return !object->IsObjectType(UNIT_BARRIER) && !IsNuggetOrTree(object);
}

bool cVornWidget::IsNuggetOrTree(cObject* object)
{
    const int kind = object->IsObjectType(UNIT_SOURCE) ? SourceKind(object) : 0;
    return kind == 1 || kind == 3;
}

// With this answer IsNuggetOrTree is false for every source; an override has to report 1 or 3 to
// rule one out as a start.
int cVornWidget::SourceKind(cObject*)
{
    return 0;
}

int cVornWidget::CountWorkersAt(cGameObject* target)
{
    int count = 0;
    for (cObject* object : layers[6]) {
        auto* man = dynamic_cast<cMan*>(object);
        // A worker still on the way has the target but not the working state, so he is not
        // counted.
        if (man && object->IsObjectType(UNIT_WORKER) && man->target == target &&
            object->GetState() == kWorkerWorking)
            ++count;
    }
    return count;
}
