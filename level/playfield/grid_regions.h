#pragma once
// The 4-connected regions of the cells a grid search can enter, kept for the grid as it was
// last refreshed: a wander that picks cells at random asks here first, so a cell walled off
// from the walker costs no search of the walker's whole region.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "scene/path/path_grid.h"

class GridRegions
{
  public:
    // Labels the regions again only when some cell's passability changed since the last call.
    void Refresh(const PathGrid& grid);
    // False only when no search from start to goal (both opened for the search, as the level
    // widget's searches do) can succeed on the grid of the last refresh; a doubt answers true.
    bool MayReach(GridCell start, GridCell goal) const;

  private:
    void Label();
    bool Open(int column, int row) const;
    int LabelAt(int column, int row) const;
    bool Inside(GridCell cell) const;
    std::array<int, 5> LabelsAround(GridCell cell) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> open_;
    std::vector<int> labels_;
};
