#include "scene/base/level_services.h"

#include <cmath>
#include <numbers>

using kiln::vec2;

void cLevelServices::SetObjectHint(cGameObject*, const std::string&, float) {}

int cLevelServices::CountWorkersAt(cGameObject*)
{
    return 0;
}

bool cLevelServices::HasResources(const ResourceAmounts&)
{
    return false;
}

vec2 cLevelServices::GetCellSize()
{
    return {48.0f, 48.0f};
}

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

bool cLevelServices::CanReach(std::vector<vec2>&, cMan*, int, int, bool)
{
    return false;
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
    if (angle < 0.0f)
        angle += full;
    // The last half sector below the x axis belongs to sector 0.
    return static_cast<int>((angle + sector / 2.0f) / sector) % count;
}

void cLevelServices::DrawProgressBar(const vec2&, float) {}
