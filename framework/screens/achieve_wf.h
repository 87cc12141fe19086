#pragma once
// The achievements screen's window: the points of every achievement the current player has
// completed, and back to the menu. It opens and closes without animation.
#include <vector>

#include "engine/gui/window_function.h"

namespace kiln
{
class cCtrl;
}

struct AchievementInfo;

// The points of the achievements whose progress is at least 1.0 (progress listed by index).
int CompletedPoints(const std::vector<AchievementInfo>& achievements, const std::vector<float>& progress);

class cAchieveWF : public kiln::cWindowFunction
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

  private:
    kiln::cCtrl* score = nullptr;
};
