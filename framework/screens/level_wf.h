#pragma once
// The heads-up display over the gameplay scene: the four stock counters, the level time
// bar, day and night, the three task lines with their pictures, the task description popup
// while the pointer rests on a task, and the button that opens the pause window. It reads
// the gameplay scene through g_GameplayScene.
#include "framework/screens/base_wf.h"

namespace kiln
{
class cCtrl;
class cProgressBarSysCtrl;
} // namespace kiln

class cGameplayScene;

// The time bar's fill: 1 without a limit, else the part of the limit still left (0 once reached).
float TimeBarProgress(float elapsed, float limit);

class cLevelWF : public cBaseWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

  private:
    struct TaskLine {
        kiln::cCtrl* count = nullptr;
        kiln::cCtrl* status = nullptr;
        kiln::cCtrl* picture = nullptr;
    };

    int Fill(kiln::cWindow* window);
    void Update(cGameplayScene& scene, int ms);
    void Hover(kiln::cWindow* window, int code, int index);
    void Refresh(cGameplayScene& scene);

    kiln::cCtrl* food = nullptr;
    kiln::cCtrl* wood = nullptr;
    kiln::cCtrl* money = nullptr;
    kiln::cCtrl* mana = nullptr;
    kiln::cProgressBarSysCtrl* time = nullptr;
    kiln::cProgressBarSysCtrl* dayNight = nullptr;
    kiln::cCtrl* day = nullptr;
    kiln::cCtrl* night = nullptr;
    kiln::cCtrl* noNight = nullptr;
    TaskLine lines[3];
    float counterTime = 0.0f; // update time gathered toward the next counter refresh
};
