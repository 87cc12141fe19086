#pragma once
// The owner of the gameplay scene's navigation grid.
#include "scene/path/path_grid.h"

class cPathFinder
{
  public:
    cPathFinder() = default;
    virtual ~cPathFinder() = default;

    // Clears the search state and sets every static and dynamic cost to 0.
    void Reset();

    PathGrid grid;
};
