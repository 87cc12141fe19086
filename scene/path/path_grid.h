#pragma once
// The navigation grid of the gameplay scene: cells with walking costs, A* over the four
// orthogonal neighbours, the cost of a straight line between two cells and the shortcut
// smoothing of found paths.
#include <cstdint>
#include <vector>

// A cell address (column, row); (-1, -1) is the invalid cell.
struct GridCell {
    int column = -1;
    int row = -1;

    bool operator==(const GridCell&) const = default;
};

struct PathCell {
    int column = 0;
    int row = 0;
    // 0: the static cost applies; any other value overrides it (-2 blocks the cell).
    float dynamicCost = 0.0f;
    // Carried for the gameplay scene; the search never reads it.
    int32_t value = 0;
    float g = 0.0f;
    float f = 0.0f;
    int parentColumn = -1;
    int parentRow = -1;
    uint8_t open = 0;
    uint8_t closed = 0;
};

class PathGrid
{
  public:
    PathGrid() = default;
    PathGrid(const PathGrid&) = delete;
    PathGrid& operator=(const PathGrid&) = delete;
    ~PathGrid() = default;

    // Ignored when either size is 0 or less; all static costs become 0.
    void Resize(int columns, int rows);
    // -1 outside the grid; with useDynamic a non-zero dynamic cost wins over the static one.
    float GetCellCost(int column, int row, bool useDynamic = true) const;
    bool Contains(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < width && row < height;
    }
    PathCell* GetCell(int column, int row)
    {
        return Contains(column, row) ? &cells[Index(column, row)] : nullptr;
    }
    float& StaticCost(int column, int row) { return staticCosts[Index(column, row)]; }

    // Cells from start to goal, both included. False (out untouched) for a start or goal
    // outside the grid or blocked; false with out emptied when no path exists.
    bool FindPath(std::vector<GridCell>& out, GridCell start, GridCell goal);
    // The cost of walking the straight line from a up to b (b itself not counted); -1 when
    // a cell on the way is blocked or outside.
    float GetLineCost(GridCell a, GridCell b) const;
    // Clears g, f, parents and the flags of every cell and the open list.
    void ResetSearch();

    int width = 0;
    int height = 0;
    std::vector<PathCell> cells;
    std::vector<float> staticCosts;

  private:
    int Index(int column, int row) const { return row * width + column; }
    float Cost(int index) const;
    void Relax(int from, int to, GridCell goal);
    void Push(int cell);
    int PopLeast();
    void SiftUp(int at);
    void SiftDown(int at);
    void BuildPath(std::vector<GridCell>& out, int goal) const;

    // The open list behaves as an unsorted array scanned for the least f, the earliest entry
    // winning a tie, where a cell pushed again keeps its earlier (stale) entries. The same
    // choice is made here with a heap of cells keyed by (current f, earliest entry still
    // listed), each cell keeping the queue of its listed entries.
    struct HeapNode {
        float f;
        int entry; // the cell's earliest listed entry
        int cell;
        bool operator<(const HeapNode& o) const { return f < o.f || (f == o.f && entry < o.entry); }
    };
    std::vector<HeapNode> heap_;
    std::vector<int> heapPos_;   // per cell, -1 when none of its entries is listed
    std::vector<int> lastEntry_; // per cell, the latest listed entry
    std::vector<int> nextEntry_; // per entry, the next entry of the same cell, -1 for none
    int entryCount_ = 0;
};

// Shortens the list in place by cutting out points that a straight line from an earlier
// point replaces at no higher cost; lists of fewer than three cells stay as they are.
void SmoothPath(std::vector<GridCell>& path, const PathGrid& grid);
