#include "scene/base/level_services.h"

#include <cmath>
#include <numbers>

using kiln::vec2;

void cLevelServices::SetObjectHint(cGameObject*, const std::string&, float) {}

int cLevelServices::CountWorkersAt(cGameObject*)
{
    return 0;
}

// Refuses even an empty price, and SpendResources agrees.
bool cLevelServices::HasResources(const ResourceAmounts&)
{
    return false;
}

bool cLevelServices::SpendResources(const ResourceAmounts&)
{
    return false;
}

void cLevelServices::AddResources(const ResourceAmounts&) {}

cObject* cLevelServices::FindObject(const std::string&, int)
{
    return nullptr;
}

vec2 cLevelServices::GetCellSize()
{
    return {48.0f, 48.0f};
}

// Both corners are written even on failure, so a caller that ignores the result still reads
// defined cells.
bool cLevelServices::GetObjectCellBounds(cObject*, GridCell& first, GridCell& last)
{
    first = last = GridCell{};
    return false;
}

void cLevelServices::SetCellBlocked(int, int, int) {}

void cLevelServices::GetObjectCell(GridCell& cell, cObject*)
{
    cell = GridCell{};
}

void cLevelServices::WorldToCell(GridCell& cell, const vec2&)
{
    cell = GridCell{};
}

int cLevelServices::GetCellKindAt(const GridCell&)
{
    return -1;
}

void cLevelServices::GetFreeCellOf(GridCell& cell, cObject*)
{
    cell = GridCell{};
}

bool cLevelServices::FindPathToCell(std::vector<vec2>&, cMan*, int, int, bool)
{
    return false;
}

// The points are left as the caller passed them, so only the result tells that there is no path.
bool cLevelServices::FindPath(std::vector<vec2>&, cObject*, cObject*, bool)
{
    return false;
}

float cLevelServices::GetPathLength(const std::vector<vec2>& points)
{
    float length = 0.0f;
    // Starting at 1 makes an empty or one-point path 0 long. (0,0), (3,4), (3,10) gives 5 + 6 =
    // 11.
    for (size_t i = 1; i < points.size(); ++i)
        length += (points[i] - points[i - 1]).Length();
    return length;
}

bool cLevelServices::ObjectContainsCell(cObject*, const GridCell&)
{
    return false;
}

bool cLevelServices::ObjectCoversPoint(cObject*, const vec2&)
{
    return false;
}

void cLevelServices::FindFreeCellNear(GridCell& out, const GridCell&)
{
    out = GridCell{};
}

bool cLevelServices::IsCellBlockedAt(const GridCell&)
{
    return false;
}

void cLevelServices::GetGridAxes(vec2& origin, vec2& axisX, vec2& axisY)
{
    origin = vec2{};
    axisX = vec2{1.0f, 0.0f};
    axisY = vec2{0.0f, 1.0f};
}

void cLevelServices::GetCellCenter(vec2& point, const GridCell&)
{
    point = vec2{};
}

bool cLevelServices::MoveManTo(cMan*, cObject*, int)
{
    return false;
}

bool cLevelServices::FindRandomCellNear(std::vector<vec2>&, cObject*)
{
    return false;
}

int cLevelServices::GetDirectionIndex(const vec2& direction, int count)
{
    if (count <= 0)
        return 0;
    const float full = 2.0f * std::numbers::pi_v<float>;
    const float sector = full / static_cast<float>(count);
    float angle = std::atan2(direction.y, direction.x);
    // atan2 gives -pi..pi, and the index needs 0..2 pi. With count 4, direction (0,-1) becomes 270
    // degrees, and (270 + 45) / 90 = 3.5 gives sector 3.
    if (angle < 0.0f)
        angle += full;
    // The last half sector below the x axis belongs to sector 0.
    return static_cast<int>((angle + sector / 2.0f) / sector) % count;
}

void cLevelServices::DrawProgressBar(const vec2&, float) {}
