// The navigation grid: geometry, cell kinds and blocking, the footprint cells, the ring
// search for a free cell, the area fill and the grid block of the level stream.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/fs/byte_stream.h"
#include "engine/log/log.h"
#include "level/playfield/level_widget.h"
#include "scene/objects/game_object.h"

using kiln::vec2;

namespace
{

constexpr float kCellSize = 48.0f;
constexpr float kEpsilon = 1.1920929e-7f;
constexpr int kRingLimit = 9;

// Truncated toward zero; a value that is not finite or lies past the int range gives -1.
int ToCellIndex(float value)
{
    if (!(value > -1.0f) || value >= 2147483520.0f)
        return -1;
    return static_cast<int>(value);
}

bool AddFits(int a, int b)
{
    const int64_t sum = static_cast<int64_t>(a) + b;
    return sum >= std::numeric_limits<int>::min() && sum <= std::numeric_limits<int>::max();
}

} // namespace

vec2 cLevelWidget::GetCellSize()
{
    return {kCellSize, kCellSize};
}

void cLevelWidget::GetGridAxes(vec2& origin, vec2& axisX, vec2& axisY)
{
    origin = gridOrigin;
    axisX = {1.0f, 0.0f};
    axisY = {0.0f, 1.0f};
}

void cLevelWidget::BuildGrid()
{
    vec2 origin, axisX, axisY;
    GetGridAxes(origin, axisX, axisY);
    const float w = levelWidth, h = levelHeight;
    const vec2 p1 = axisX.y > 0.0f ? vec2{w, 0.0f} : vec2{};
    const vec2 p2 = axisY.x > 0.0f ? vec2{0.0f, h} : vec2{};
    vec2 crossing = origin;
    kiln::RayIntersect(p1, axisX, p2, axisY, crossing);
    gridOrigin = crossing;
    vec2 e1 = gridOrigin, e2 = gridOrigin;
    kiln::RayIntersect({w, 0.0f}, axisY, gridOrigin, axisX, e1);
    kiln::RayIntersect({w, h}, axisX, gridOrigin, axisY, e2);
    const double columns = std::ceil((e1 - gridOrigin).Length() / kCellSize);
    const double rows = std::ceil((e2 - gridOrigin).Length() / kCellSize);
    if (!(columns >= 1.0 && rows >= 1.0 && columns <= 65536.0 && rows <= 65536.0))
        return;
    PathGrid& grid = pathFinder.grid;
    // The same size keeps every cell's costs and tag.
    if (grid.width == static_cast<int>(columns) && grid.height == static_cast<int>(rows))
        return;
    grid.Resize(static_cast<int>(columns), static_cast<int>(rows));
}

// Corners are computed in float so that the cell past the last int has corners too.
bool cLevelWidget::GetCellQuad(int column, int row, vec2* a, vec2* b, vec2* c, vec2* d)
{
    vec2 origin, axisX, axisY;
    GetGridAxes(origin, axisX, axisY);
    const float x = static_cast<float>(column), y = static_cast<float>(row);
    auto corner = [&](float cx, float cy) {
        return origin + axisX * (cx * kCellSize) + axisY * (cy * kCellSize);
    };
    if (a)
        *a = corner(x, y);
    if (b)
        *b = corner(x, y + 1.0f);
    if (c)
        *c = corner(x + 1.0f, y + 1.0f);
    if (d)
        *d = corner(x + 1.0f, y);
    return true;
}

void cLevelWidget::GetCellCenter(vec2& point, const GridCell& cell)
{
    vec2 origin, axisX, axisY;
    GetGridAxes(origin, axisX, axisY);
    point = origin + axisX * ((static_cast<float>(cell.column) + 0.5f) * kCellSize) +
            axisY * ((static_cast<float>(cell.row) + 0.5f) * kCellSize);
}

// The fractional column and row of a point: its crossings with the two axis lines, each
// required to lie at or after the origin along its axis and at or before the point.
bool cLevelWidget::ProjectOnAxes(const vec2& point, float& column, float& row)
{
    vec2 origin, axisX, axisY;
    GetGridAxes(origin, axisX, axisY);
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    vec2 x, y;
    if (!kiln::RayIntersect(origin, axisX, point, axisY * -1.0f, x) ||
        !kiln::RayIntersect(origin, axisY, point, axisX * -1.0f, y))
        return false;
    column = (x - origin).Length() / kCellSize;
    row = (y - origin).Length() / kCellSize;
    return std::isfinite(column) && std::isfinite(row);
}

void cLevelWidget::WorldToCell(GridCell& cell, const vec2& point)
{
    float column = 0.0f, row = 0.0f;
    cell = GridCell{};
    if (!ProjectOnAxes(point, column, row))
        return;
    const int c = ToCellIndex(column), r = ToCellIndex(row);
    if (c >= 0 && r >= 0)
        cell = {c, r};
}

void cLevelWidget::GetObjectCell(GridCell& cell, cObject* object)
{
    WorldToCell(cell, object->GetPosition());
}

namespace
{

// One axis of a footprint: n cells centred on the nearest grid line (n even) or on the
// cell holding the position (n odd).
bool FootprintSpan(float fraction, int n, int& first, int& last)
{
    const int k = ToCellIndex(n % 2 == 0 ? fraction + 0.5f : fraction);
    if (k < 0)
        return false;
    const int half = n / 2;
    const int extra = n % 2 == 0 ? half - 1 : half;
    if (!AddFits(k, -half) || !AddFits(k, extra))
        return false;
    first = k - half;
    last = k + extra;
    return true;
}

} // namespace

bool cLevelWidget::GetObjectCellBounds(cObject* object, GridCell& first, GridCell& last)
{
    const auto* game = dynamic_cast<const cGameObject*>(object);
    float column = 0.0f, row = 0.0f;
    if (!object || !ProjectOnAxes(object->GetPosition(), column, row))
        return false;
    const int width = game ? game->footprintWidth : 1;
    const int height = game ? game->footprintHeight : 1;
    GridCell a, b;
    if (!FootprintSpan(column, width, a.column, b.column) || !FootprintSpan(row, height, a.row, b.row))
        return false;
    first = a;
    last = b;
    return true;
}

bool cLevelWidget::ObjectContainsCell(cObject* object, const GridCell& cell)
{
    GridCell first, last;
    if (!GetObjectCellBounds(object, first, last))
        return false;
    return cell.column >= first.column && cell.column <= last.column && cell.row >= first.row &&
           cell.row <= last.row;
}

bool cLevelWidget::ObjectCoversPoint(cObject* object, const vec2& point)
{
    GridCell cell;
    WorldToCell(cell, point);
    return ObjectContainsCell(object, cell);
}

float cLevelWidget::GetKindCost(int kind)
{
    for (const KindCost& entry : kindCosts)
        if (entry.kind == kind)
            return entry.cost;
    return -1.0f;
}

int cLevelWidget::GetCostKind(float cost)
{
    for (const KindCost& entry : kindCosts)
        if (std::fabs(entry.cost - cost) < kEpsilon)
            return entry.kind;
    return -1;
}

void cLevelWidget::SetCellKind(int column, int row, int kind)
{
    if (pathFinder.grid.Contains(column, row))
        pathFinder.grid.StaticCost(column, row) = GetKindCost(kind);
}

void cLevelWidget::SetCellKindAt(const GridCell& cell, int kind)
{
    SetCellKind(cell.column, cell.row, kind);
}

int cLevelWidget::GetCellKind(int column, int row)
{
    if (IsCellBlocked(column, row))
        return -2;
    return GetCostKind(pathFinder.grid.GetCellCost(column, row, false));
}

int cLevelWidget::GetCellKindAt(const GridCell& cell)
{
    return GetCellKind(cell.column, cell.row);
}

void cLevelWidget::SetCellBlocked(int column, int row, int flag)
{
    if (PathCell* cell = pathFinder.grid.GetCell(column, row))
        cell->dynamicCost = flag ? kBlockedCost : 0.0f;
}

void cLevelWidget::SetCellBlockedAt(const GridCell& cell, bool flag)
{
    SetCellBlocked(cell.column, cell.row, flag ? 1 : 0);
}

bool cLevelWidget::IsCellBlocked(int column, int row)
{
    const PathCell* cell = pathFinder.grid.GetCell(column, row);
    return cell && std::fabs(cell->dynamicCost - kBlockedCost) < kEpsilon;
}

bool cLevelWidget::IsCellBlockedAt(const GridCell& cell)
{
    return IsCellBlocked(cell.column, cell.row);
}

// The ring of radius d is tested row edges first, then column edges; its corners twice.
void cLevelWidget::FindFreeCellNear(GridCell& out, const GridCell& cell)
{
    out = GridCell{};
    const int x = cell.column, y = cell.row;
    if (GetCellKind(x, y) >= 0) {
        out = cell;
        return;
    }
    // Far outside the grid no ring reaches a cell, and the arithmetic must not overflow.
    const PathGrid& grid = pathFinder.grid;
    if (x < -kRingLimit || y < -kRingLimit || x > grid.width + kRingLimit || y > grid.height + kRingLimit)
        return;
    for (int d = 1; d <= kRingLimit; ++d) {
        for (int i = x - d; i <= x + d; ++i)
            for (const int j : {y - d, y + d})
                if (GetCellKind(i, j) >= 0) {
                    out = {i, j};
                    return;
                }
        for (int j = y - d; j <= y + d; ++j)
            for (const int i : {x - d, x + d})
                if (GetCellKind(i, j) >= 0) {
                    out = {i, j};
                    return;
                }
    }
}

void cLevelWidget::GetFreeCellOf(GridCell& cell, cObject* object)
{
    GridCell at;
    GetObjectCell(at, object);
    FindFreeCellNear(cell, at);
}

bool cLevelWidget::IsCellSelected(int column, int row)
{
    const int c0 = std::min(selectionStart.column, selectionEnd.column);
    const int c1 = std::max(selectionStart.column, selectionEnd.column);
    const int r0 = std::min(selectionStart.row, selectionEnd.row);
    const int r1 = std::max(selectionStart.row, selectionEnd.row);
    return column >= c0 && column <= c1 && row >= r0 && row <= r1;
}

// Four sweeps out of the start cell, each column run stopping at the first cell of another
// kind than the start cell had.
void cLevelWidget::FillCellArea(const GridCell& cell, int kind)
{
    const PathGrid& grid = pathFinder.grid;
    if (!grid.Contains(cell.column, cell.row))
        return;
    const int before = GetCellKindAt(cell);
    const int x = cell.column, y = cell.row;
    auto sweep = [&](int columnStep, int rowStep) {
        for (int c = columnStep < 0 ? x : x + 1; c >= 0 && c < grid.width; c += columnStep)
            for (int r = rowStep < 0 ? y : y + 1; r >= 0 && r < grid.height; r += rowStep) {
                if (GetCellKind(c, r) != before)
                    break;
                SetCellKind(c, r, kind);
            }
    };
    sweep(-1, -1);
    sweep(-1, 1);
    sweep(1, -1);
    sweep(1, 1);
}
