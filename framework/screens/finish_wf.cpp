/*
 * Shows the results of a level by counting them up one after another. Shown takes the values from
 * the gameplay scene, starts the counters and opens the next level at once; each update then steps
 * one counter and rewrites the texts. The "close" button first completes a running count and,
 * pressed again, saves and leaves. The controls must all be found when the window is filled, or it
 * is marked as closing and none of this runs.
 */
#include "framework/screens/finish_wf.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/geometry.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "engine/sound/sound.h"
#include "engine/text/format.h"
#include "framework/controls/cup_ctrl.h"
#include "framework/game/middle.h"
#include "framework/profile/player_base.h"
#include "framework/screens/gameplay_scene.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"

using namespace kiln;

namespace
{

// A counter that takes one second over any distance; 0 still counts (at speed 1).
float OneSecondSpeed(double distance)
{
    const double d = std::fabs(distance);
    return d > 0.0 ? static_cast<float>(d) : 1.0f;
}

// Moves the elapsed time to the end along with the value, so the tween is left like one that has
// run its full course.
template <class T> void Finish(T& tween)
{
    tween.current = tween.end;
    tween.elapsed = tween.duration;
}

} // namespace

void FinishCounters::Start(float elapsed, int resourceTotal, int buildCount, int previousScore,
                           int levelScore)
{
    const float seconds = elapsed > 0.0f ? elapsed : 0.0f;
    time = Tween(0.0f, OneSecondSpeed(seconds));
    time.Start(seconds);
    const int gained = resourceTotal > 0 ? resourceTotal : 0;
    resources = TweenInt(0, OneSecondSpeed(gained));
    resources.Start(gained);
    // Buildings count at a fixed speed, so 12 of them take 2.4 seconds.
    buildings = TweenInt(0, 5.0f);
    buildings.Start(buildCount);
    // Added in 64 bits and clamped: 2147483000 + 1000 stops at 2147483647 instead of wrapping to a
    // negative score.
    const int64_t total = static_cast<int64_t>(previousScore) + levelScore;
    const int target = static_cast<int>(total > INT32_MAX   ? INT32_MAX
                                        : total < INT32_MIN ? INT32_MIN
                                                            : total);
    // The distance is taken as a double because the difference of two ints can overflow. A total
    // of 1500 with 300 won runs from 1500 to 1800 at 300 per second.
    score = TweenInt(previousScore, OneSecondSpeed(static_cast<double>(target) - previousScore));
    score.Start(target);
    phase = 0;
}

// Only the counter of the current phase moves, and a call advances by one phase at most. The
// phases are time, resources, buildings, then the score, which is the last and has no phase after
// it.
bool FinishCounters::Step(float dt)
{
    switch (phase) {
    case 0:
        if (time.Step(dt) != TWEEN_RUNNING) {
            phase = 1;
            return true;
        }
        return false;
    case 1:
        if (resources.Step(dt) != TWEEN_RUNNING)
            phase = 2;
        return false;
    case 2:
        if (buildings.Step(dt) != TWEEN_RUNNING)
            phase = 3;
        return false;
    default:
        score.Step(dt);
        return false;
    }
}

// The phase stays where it is; Step alone moves it on, and with it reports the end of the time
// count that brings up the cup.
void FinishCounters::Complete()
{
    Finish(time);
    Finish(resources);
    Finish(buildings);
    Finish(score);
}

std::string FinishCounters::Values() const
{
    // The fraction is cut off: 125.7 seconds show as "02:05". There is no hour field, so 3700
    // seconds show as "61:40". A counter whose phase has not come yet shows "0".
    const int seconds = static_cast<int>(time.current);
    return Format("%02i:%02i\n%s\n%s", seconds / 60, seconds % 60,
                  phase > 0 ? Format("%i", resources.current) : std::string("0"),
                  phase >= 2 ? Format("%i", buildings.current) : std::string("0"));
}

const char* ScreenAfterLevel(const std::string& levelName)
{
    // The names are compared as exact text, so "34" would lead to the map.
    if (levelName == "034")
        return "comics3";
    if (levelName == "022")
        return "comics2";
    if (levelName == "023")
        return "comics1";
    return "map";
}

void cFinishWF::ShowScore()
{
    if (score)
        score->SetText(Format("%s %i", Text("finishScore"), counters.score.current), 0);
}

void cFinishWF::OpenNextLevel()
{
    cPlayerBase* player = CurrentPlayer();
    if (!player || !g_Middle)
        return;
    // Winning the level at index 4 opens index 5 and makes it the current one. After the last
    // level there is no next, and the current level stays.
    const int next = player->currentLevel + 1;
    if (next < 0 || next >= g_Middle->GetLevelCount())
        return;
    // Only grade 0 is raised to 1, so a level that already has a grade keeps it when an earlier
    // one is played again.
    if (static_cast<size_t>(next) < player->levels.size() &&
        player->levels[static_cast<size_t>(next)].grade == 0)
        player->levels[static_cast<size_t>(next)].grade = 1;
    player->SetCurrentLevel(next);
}

void cFinishWF::Shown()
{
    cGameplayScene* scene = g_GameplayScene;
    // Without a scene the grade is 1, for which ShowCup shows nothing.
    grade = scene ? scene->GetCupGrade() : 1;
    // Kept for Close, which picks the next screen after OpenNextLevel has already moved the
    // player's current level on.
    levelName = scene ? scene->GetLevelName() : std::string();
    PlaySoundOnce("level_success");
    const cPlayerBase* player = CurrentPlayer();
    counters.Start(scene ? scene->GetElapsedTime() : 0.0f, scene ? scene->GetResourceTotal() : 0,
                   scene ? scene->GetBuildCount() : 0, player ? player->totalScore : 0,
                   scene ? scene->GetScore() : 0);
    if (vars)
        vars->SetText(Text("finishTime") + "\n" + Text("finishResources") + "\n" + Text("finishBuilds"), 0);
    ShowScore();
    OpenNextLevel();
}

// The cup control takes an index counted from the best: grade 4 gives 0, 3 gives 1, 2 gives 2. The
// range test keeps other grades from becoming an index.
void cFinishWF::ShowCup()
{
    // Grade 4 gold, 3 silver, 2 bronze; a level without a time limit (1) wins no cup.
    if (cup && grade >= 2 && grade <= 4)
        cup->ShowCup(4 - grade);
}

void cFinishWF::Update(int ms)
{
    if (counters.Step(MsToSeconds(static_cast<unsigned>(ms))))
        ShowCup();
    if (vals)
        vals->SetText(counters.Values(), 0);
    ShowScore();
}

void cFinishWF::Close()
{
    // While the score is still short of its target, the press only finishes the count and the
    // window stays open.
    if (!counters.Done()) {
        counters.Complete();
        return;
    }
    // Saved before the screen changes, with the next level already opened by Shown.
    if (g_Middle)
        g_Middle->SaveSettings();
    ChangeScreenTo(ScreenAfterLevel(levelName), "level");
}

int cFinishWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    // An inactive window skips its own handling, but the base class must still get the event to
    // run the closing animation.
    if (!IsActive())
        return cBaseWF::OnEvent(window, code, p1, p2);
    switch (code) {
    case WE_FILLED:
        vars = FindWindowControl(window, "vars");
        vals = FindWindowControl(window, "vals");
        score = FindWindowControl(window, "score");
        cup = FindWindowControlOf<cCupCtrl>(window, "cup");
        // RequestClose makes IsActive false for good, so the cases below can't run with a missing
        // control.
        if (!vars || !vals || !score || !cup)
            return RequestClose(window, "Some controls not found");
        break;
    case WE_SHOWN:
        Shown();
        break;
    case WE_UPDATE:
        Update(p1);
        break;
    case WE_KEY_DOWN:
        if (p1 == 13 || p1 == 27 || p1 == 32)
            PressControl(window, "close");
        break;
    case WE_CLICKED:
        if (IsControl(window, p2, "close"))
            Close();
        return 1;
    case WE_HIDDEN:
        if (cup)
            cup->HideCup();
        break;
    default:
        break;
    }
    return cBaseWF::OnEvent(window, code, p1, p2);
}
