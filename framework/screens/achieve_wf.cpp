/*
 * Looks up the score control when the window is filled and writes the total into it each time the
 * window is shown. Enter, Escape and Space press the same "back" button a click uses.
 */
#include "framework/screens/achieve_wf.h"

#include "engine/gui/ctrl.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "engine/text/format.h"
#include "framework/game/middle.h"
#include "framework/profile/player_base.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"

using namespace kiln;

int CompletedPoints(const std::vector<AchievementInfo>& achievements, const std::vector<float>& progress)
{
    // Summed in 64 bits and clamped, so a huge total stops at the int limit. The shorter list ends
    // the loop: points 10, 20, 30 with progress 1.0, 0.5 give 10.
    int64_t total = 0;
    for (size_t i = 0; i < achievements.size() && i < progress.size(); ++i)
        if (progress[i] >= 1.0f)
            total += achievements[i].points;
    return static_cast<int>(total > INT32_MAX ? INT32_MAX : total < INT32_MIN ? INT32_MIN : total);
}

int cAchieveWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    switch (code) {
    case WE_FILLED:
        score = FindWindowControl(window, "score");
        break;
    case WE_SHOWN:
        if (score) {
            const cPlayerBase* player = CurrentPlayer();
            const int total =
                player && g_Middle ? CompletedPoints(g_Middle->achievements, player->achieveProgress) : 0;
            score->SetText(Text("[AchieveScore]") + ": " + Format("%i", total), 0);
        }
        break;
    case WE_KEY_DOWN:
        if (p1 == 13 || p1 == 27 || p1 == 32)
            PressControl(window, "back");
        break;
    case WE_CLICKED:
        if (IsControl(window, p2, "back"))
            ChangeScreenTo("menu", "achieve");
        // Clicks end here, whichever control they hit; the default handling does not see them.
        return 1;
    default:
        break;
    }
    return cWindowFunction::OnEvent(window, code, p1, p2);
}
