/*
 * Runs start-up loading as a queue worked off by Update. Taking focus shows the window and runs
 * the script, whose jobs arrive through AddData. Update then alternates: one frame takes a job and
 * shows its path, the next runs it, so the path can be drawn before a long load blocks. When
 * nothing is left, the owner is told once.
 */
#include "framework/loading/loading_widget.h"

#include "engine/app/game.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "engine/log/log.h"
#include "engine/render/render.h"
#include "engine/script/script.h"
#include "framework/game/middle.h"
#include "framework/screens/screen_window_functions.h"

using namespace kiln;

cLoadingWidget* g_LoadingWidget = nullptr;

namespace
{

cWindow* LoadingWindow()
{
    return g_Game && g_Game->gui ? g_Game->gui->FindWindow("loading") : nullptr;
}

cCtrl* ControlOf(cWindow* window, const char* name)
{
    return window ? window->GetControl(window->FindControl(name)) : nullptr;
}

} // namespace

cLoadingWidget::cLoadingWidget(cMiddle* owner) : cWidget("loading"), owner(owner)
{
    // Published before the window is created, so anything that the layout script reaches can
    // already find the widget.
    g_LoadingWidget = this;
    owner->CreateWindow("loading", "{StaticPath}/gui/game_loading.lua", MakeScreenWindowFunction("loading"));
}

cLoadingWidget::~cLoadingWidget()
{
    if (!queue.empty())
        LogMessage("cLoadingWidget", LOG_WARNING, "~cLoadingWidget: not all data was loaded.");
    queue.clear();
    if (g_LoadingWidget == this)
        g_LoadingWidget = nullptr;
}

void cLoadingWidget::AddData(std::unique_ptr<cLoadData> job)
{
    queue.push_back(std::move(job));
    ++count;
    // The total is the number of jobs waiting at the latest addition, while count falls again as
    // jobs are taken.
    total = static_cast<float>(count);
}

void cLoadingWidget::OnFocus()
{
    cWindow* window = LoadingWindow();
    // A missing control, or one of another type, gives null, and loading goes on without a bar.
    progress = dynamic_cast<cProgressBarSysCtrl*>(ControlOf(window, "progress"));
    if (progress)
        progress->SetProgress(0.0f);
    label = ControlOf(window, "label");
    if (g_Game && g_Game->gui)
        g_Game->gui->ShowWindow("loading");
    luafile(PathRecord("{StaticPath}/conf/loading.lua"));
    done = 0.0f;
    finishPending = true;
}

void cLoadingWidget::OnUnfocus()
{
    cWindow* window = LoadingWindow();
    if (window && window->function)
        window->function->OnEvent(window, WE_CLOSE, 0, 0);
}

void cLoadingWidget::Update(float dt)
{
    (void)dt;
    if (!currentJob && !queue.empty()) {
        currentJob = std::move(queue.front());
        queue.pop_front();
        --count;
        if (label)
            label->SetText(ShownPath(currentJob->path.full), 0);
        if (progress)
            progress->SetProgress(total > 0.0f ? done / total : 0.0f);
        // Counted after the bar is set: with 40 jobs the first shows 0 / 40 and the last 39 / 40.
        done += 1.0f;
        return;
    }
    if (!currentJob) {
        if (finishPending) {
            // Cleared before the call, so the owner is notified once per focus.
            finishPending = false;
            owner->FinishLoading();
        }
        return;
    }
    // Moving the job out empties currentJob before the load, so the next frame takes a new one.
    // The job is freed on return.
    std::unique_ptr<cLoadData> job = std::move(currentJob);
    // One line per job, so the log shows what start-up loaded and in which order.
    LogMessage("cLoadingWidget", LOG_NORMAL, "Load %s", ShownPath(job->path.full));
    job->Load();
}

void cLoadingWidget::Render()
{
    if (g_Render) {
        g_Render->SetClearColor(owner->backColor[0], owner->backColor[1], owner->backColor[2], 1.0f);
        g_Render->ClearTarget();
        g_Render->SetMaterialColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (g_Game && g_Game->gui)
        g_Game->gui->Render();
}
