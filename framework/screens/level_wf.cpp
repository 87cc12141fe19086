/*
 * Turns window events into a display of the scene's state. The fill event looks the controls up
 * and keeps their pointers for the handlers that follow. The update event then polls the scene for
 * stock, time and day or night, while the task lines change only on a refresh event. Hover events
 * work on a second window, "level_task". Fill, click and refresh events end here with their own
 * result; the rest also go to the base class, as does everything while IsActive() is false.
 */
#include "framework/screens/level_wf.h"

#include "engine/app/game.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "engine/gui/window.h"
#include "engine/render/texture.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "framework/game/middle.h"
#include "framework/screens/gameplay_scene.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"

using namespace kiln;

namespace
{

const char kTaskFrame[] = "frame_task";

void SetCount(cCtrl* label, int32_t value)
{
    if (label)
        label->SetText(Format("%i", value), 0);
}

int32_t Entry(const ResourceAmounts& stock, size_t i)
{
    // A stock shorter than the index reads as 0, so the counter still gets a number.
    return i < stock.size() ? stock[i] : 0;
}

bool IsTaskFrame(const std::string& name)
{
    return name.compare(0, sizeof kTaskFrame - 1, kTaskFrame) == 0;
}

// The task number of a hover area's name; -1 for a negative number.
int TaskNumber(const std::string& name)
{
    // sizeof counts the closing zero byte, hence the -1: parsing "frame_task2" starts at offset 10
    // and gives 2.
    const int n = StringToInt(name.c_str() + sizeof kTaskFrame - 1);
    return n >= 0 ? n : -1;
}

} // namespace

float TimeBarProgress(float elapsed, float limit)
{
    if (limit <= 0.0f)
        return 1.0f;
    // With 30 s gone of 120 the bar stands at 1 - 0.25 = 0.75. The comparison keeps an overrun
    // from giving a negative fill.
    return elapsed < limit ? 1.0f - elapsed / limit : 0.0f;
}

int cLevelWF::Fill(cWindow* window)
{
    food = FindWindowControl(window, "food");
    wood = FindWindowControl(window, "wood");
    money = FindWindowControl(window, "money");
    mana = FindWindowControl(window, "mana");
    time = FindWindowControlOf<cProgressBarSysCtrl>(window, "time");
    for (int i = 0; i < 3; ++i) {
        lines[i].count = FindWindowControl(window, Format("label_task%i0", i));
        lines[i].status = FindWindowControl(window, Format("label_task%i1", i));
        lines[i].picture = FindWindowControl(window, Format("image_task%i", i));
    }
    dayNight = FindWindowControlOf<cProgressBarSysCtrl>(window, "daynight");
    if (dayNight)
        dayNight->SetRadial(true);
    day = FindWindowControl(window, "day");
    night = FindWindowControl(window, "night");
    noNight = FindWindowControl(window, "no_night");
    // Update uses the bars and the day and night pictures without null checks, so it depends on
    // this test of the whole set.
    if (!food || !wood || !money || !mana || !time || !dayNight || !day || !night || !noNight)
        return RequestClose(window, "Some controls not found");
    return 0;
}

void cLevelWF::Update(cGameplayScene& scene, int ms)
{
    // Counter texts are rewritten at most about ten times a second. With 16 ms updates the seventh
    // one (112 ms) triggers it, and the 12 ms left over are dropped by the reset to 0.
    counterTime += MsToSeconds(static_cast<unsigned>(ms));
    if (counterTime >= 0.1f) {
        const ResourceAmounts& stock = scene.GetStock();
        // The stock's order is wood, food, money, mana, not the order of the members here.
        SetCount(food, Entry(stock, 1));
        SetCount(wood, Entry(stock, 0));
        SetCount(money, Entry(stock, 2));
        SetCount(mana, Entry(stock, 3));
        counterTime = 0.0f;
    }
    time->SetProgress(TimeBarProgress(scene.GetElapsedTime(), scene.GetTimeLimit()));
    const bool isNight = scene.IsNight();
    day->Show(!isNight);
    night->Show(isNight);
    const Tween& cycle = scene.GetDayNightCycle();
    // The cycle counts as running until current reaches end. At 15 of 60 the dial shows 0.25; once
    // finished it is empty and "no_night" appears.
    const bool running = cycle.current != cycle.end;
    noNight->Show(!running);
    // A cycle toward 0 has no fraction to show.
    dayNight->SetProgress(running && cycle.end != 0.0f ? cycle.current / cycle.end : 0.0f);
}

void cLevelWF::Hover(cWindow* window, int code, int index)
{
    // The caller has already made sure that a control exists at this index.
    const std::string& name = window->GetControl(index)->GetName();
    if (!IsTaskFrame(name))
        return;
    cGUI* gui = window->gui;
    const int task = TaskNumber(name);
    const TaskList* list = g_GameplayScene ? &g_GameplayScene->GetTaskList() : nullptr;
    // The test for a negative number must come before the cast, which would turn -1 into a huge
    // index. Leaving the area, or entering one without a matching task, falls through to closing
    // the popup.
    if (code == WE_CTRL_MOUSE_IN && list && task >= 0 && static_cast<size_t>(task) < list->tasks.size()) {
        if (cCtrl* text = FindControl("level_task", "text")) {
            text->SetText(Text(list->tasks[static_cast<size_t>(task)].textKey), 0);
            if (gui)
                gui->ShowWindow("level_task");
            return;
        }
    }
    if (gui)
        gui->CloseWindow("level_task");
}

void cLevelWF::Refresh(cGameplayScene& scene)
{
    const TaskList& list = scene.GetTaskList();
    for (int i = 0; i < 3; ++i) {
        const TaskLine& line = lines[i];
        if (!line.count || !line.status || !line.picture)
            continue;
        // Lines beyond the number of tasks are blanked, so nothing remains from a longer list.
        if (static_cast<size_t>(i) >= list.tasks.size()) {
            line.count->SetText(std::string(), 0);
            line.status->SetText(std::string(), 0);
            line.picture->Show(false);
            continue;
        }
        const SpriteInfoEx sprite =
            g_Middle ? g_Middle->GetSpriteInfoEx(list.tasks[static_cast<size_t>(i)].icon) : SpriteInfoEx();
        // Without a first frame there is no texture to name, so the whole line keeps what it
        // showed before.
        if (!sprite.HasFrame(0))
            continue;
        line.picture->Show(true);
        line.picture->SetTexture(sprite.texture->name, 0);
        // The icon is one part of a texture, so its rectangle has to be set along with the texture
        // name.
        const Rect& uv = sprite.rects[0];
        line.picture->SetUVRect(uv.x, uv.y, uv.w, uv.h, 0);
        const auto [count, status] = FormatTaskLine(list, i);
        line.count->SetText(count, 0);
        line.status->SetText(status, 0);
    }
}

int cLevelWF::OnEvent(cWindow* window, int code, int p1, int p2)
{
    if (!IsActive())
        return cBaseWF::OnEvent(window, code, p1, p2);
    switch (code) {
    case WE_FILLED:
        return Fill(window);
    case WE_UPDATE:
        if (g_GameplayScene)
            Update(*g_GameplayScene, p1);
        break;
    case WE_CTRL_MOUSE_IN:
    case WE_CTRL_MOUSE_OUT:
        if (window && window->GetControl(p2))
            Hover(window, code, p2);
        break;
    case WE_CLICKED:
        if (IsControl(window, p2, "menu"))
            ShowScreen("escape", 2);
        return 1;
    case WE_REFRESH:
        if (g_GameplayScene)
            Refresh(*g_GameplayScene);
        return 0;
    default:
        break;
    }
    return cBaseWF::OnEvent(window, code, p1, p2);
}
