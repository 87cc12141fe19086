// The controller's level-name hook: the scenario of the level the name selects.
#include <string>

#include "framework/game/middle.h"
#include "level/controller/vorn_widget.h"
#include "level/scenarios/level_scenario.h"
#include "units/worker/worker.h"

void cVornWidget::SetLevelName(const std::string& name)
{
    SetupLevel(name);
}

void cVornWidget::SetupLevel(const std::string& name)
{
    // The base version is named in full, since a plain SetLevelName would lead back here without
    // end.
    cLevelWidget::SetLevelName(name);
    gameOver = false;
    // Has to come before ApplyScenario, which writes the scenario's own factors.
    ResetSpeedFactors();
    float seconds = 0.0f;
    if (const LevelScenario* scenario = FindLevelScenario(name)) {
        ApplyScenario(*scenario);
        seconds = scenario->seconds;
    }
    levelTime = LevelTimeOf(seconds);
    // The forest sounds on every level, with a scenario or not.
    RestartTimer(ambienceTimer, kAmbiencePeriod);
}

void cVornWidget::ApplyScenario(const LevelScenario& scenario)
{
    // A zero in the scenario keeps the amount already there: {0, 5} over {10, 10} gives {10, 5}.
    // The shorter list sets how far the loop goes.
    for (size_t k = 0; k < scenario.stock.size() && k < stock.size(); ++k)
        if (scenario.stock[k] != 0)
            stock[k] = scenario.stock[k];
    // A key without a form is skipped and adds no task.
    for (const char* key : scenario.tasks)
        if (const TaskForm* form = FindTaskForm(key))
            AddTask(form->icon, form->kind, taskList, form->name, form->target, form->key);
    musicName = scenario.music;
    for (const ScenarioTalkLine& line : ScenarioTalk(scenario))
        AddTalkLine(line.side, line.prefix, line.textKey);
    if (scenario.weather[0] != '\0')
        SetWeather(scenario.weather);
    // With a night length of 0 the cycle's lengths stay as they were, whatever dayLength says.
    if (scenario.nightLength > 0.0f)
        SetDayNightCycle(scenario.dayLength, scenario.nightLength);
    GoblinWorkRate = scenario.goblinWorkRate;
    BanditSpeedFactor = scenario.banditSpeedFactor;
    TankTimeFactor = scenario.tankTimeFactor;
    // Step 0 lets UpdateLevelEvents past its check for a negative step.
    if (scenario.timedEvents)
        eventStep = 0;
    if (scenario.advisorChoice && g_Middle)
        advisorChoice = g_Middle->RandomIndex(3);
}
