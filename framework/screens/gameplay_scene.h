#pragma once
// What the screens read from and ask of the gameplay scene: its stock, level clock, day and
// night, tasks and results for the level display and the results window, the level restart
// for the pause and game-over windows, the talk for the talk window and the pointer-over-hint
// flag for the hint window. Level play's scene widget implements it and sets
// g_GameplayScene while it exists.
#include <cstdint>
#include <string>

#include "engine/core/tween.h"
#include "framework/screens/resource_amounts.h"
#include "framework/screens/task_list.h"

// The play-input messages the task list sends to its owner, with the task's index.
inline constexpr int kWidMsgTaskDone = 5510;
inline constexpr int kWidMsgTaskUndone = 5511;

class cGameplayScene
{
  public:
    virtual ~cGameplayScene() = default;

    // The play input of the scene widget (message code, parameter).
    virtual int InputPlay(int kind, intptr_t param) = 0;

    // The level display.
    virtual const ResourceAmounts& GetStock() = 0;
    virtual float GetElapsedTime() = 0;
    // 0 or less: the level has no time limit.
    virtual float GetTimeLimit() = 0;
    virtual bool IsNight() = 0;
    virtual const kiln::Tween& GetDayNightCycle() = 0;
    virtual TaskList& GetTaskList() = 0;

    // The results of the level just ended.
    virtual int GetCupGrade() = 0;
    virtual int GetResourceTotal() = 0;
    virtual int GetBuildCount() = 0;
    virtual int GetScore() = 0;
    // Three digits, "000" to "039".
    virtual std::string GetLevelName() = 0;

    // Restarting the current level: StartLevel, then SetMode(1) (loading).
    virtual bool StartLevel() = 0;
    virtual int SetMode(int mode) = 0;

    // The talk.
    virtual bool IsTalkFinished() = 0;
    virtual void NextTalkLine() = 0;
    virtual void ReturnToLevelWindow() = 0;

    // Set while the pointer is inside the hint's frame.
    virtual void SetPointerOverHint(bool over) = 0;
};

// The process-wide gameplay-scene pointer; null while there is no gameplay scene.
extern cGameplayScene* g_GameplayScene;
