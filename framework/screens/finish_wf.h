#pragma once
// The results of a won level: the time, resources, buildings and score counted up one after
// the other, the cup, and on leaving the save and the next screen.
#include <string>

#include "engine/core/tween.h"
#include "framework/screens/base_wf.h"

namespace kiln
{
class cCtrl;
}

class cCupCtrl;
class cGameplayScene;

// The results counters and their phase; stepped by the results window.
struct FinishCounters {
    kiln::Tween time{0.0f, 1.0f};
    kiln::TweenInt resources{0, 1.0f};
    kiln::TweenInt buildings{0, 5.0f};
    kiln::TweenInt score{0, 1.0f};
    int phase = 0;

    // Each counter from 0 (the score from the total before the level) to its value in one
    // second, the buildings at 5 per second; a total of 0 counts at speed 1.
    void Start(float elapsed, int resourceTotal, int buildCount, int previousScore, int levelScore);
    // Steps the counter of the phase; true when the phase moved on from the time counter.
    bool Step(float dt);
    // Every counter at its target, idle.
    void Complete();
    bool Done() const { return score.current == score.end; }
    // The three lines of "vals": mm:ss, resources, buildings.
    std::string Values() const;
};

// The screen after a level by its name: comics after "022", "023" and "034", else the map.
const char* ScreenAfterLevel(const std::string& levelName);

class cFinishWF : public cBaseWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;
    const FinishCounters& Counters() const { return counters; }

  private:
    void Shown();
    void Update(int ms);
    void ShowCup();
    void Close();
    void ShowScore();
    void OpenNextLevel();

    kiln::cCtrl* vars = nullptr;
    kiln::cCtrl* vals = nullptr;
    kiln::cCtrl* score = nullptr;
    cCupCtrl* cup = nullptr;
    int grade = 0;
    std::string levelName;
    FinishCounters counters;
};
