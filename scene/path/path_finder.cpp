/*
 * Returns the navigation grid to a blank state with its size kept.
 */
#include "scene/path/path_finder.h"

#include <algorithm>

void cPathFinder::Reset()
{
    grid.ResetSearch();
    std::fill(grid.staticCosts.begin(), grid.staticCosts.end(), 0.0f);
    for (PathCell& cell : grid.cells)
        cell.dynamicCost = 0.0f;
}
