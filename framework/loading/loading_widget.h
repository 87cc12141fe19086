#pragma once
// The loading screen: runs the loading script, which queues one job per resource file,
// then takes one job per two frames, showing its path and the progress, and tells the game
// object once the queue is empty.
#include <list>
#include <memory>

#include "engine/app/widget.h"
#include "framework/loading/load_data.h"

namespace kiln
{
class cCtrl;
class cProgressBarSysCtrl;
} // namespace kiln

class cMiddle;

class cLoadingWidget : public kiln::cWidget
{
  public:
    explicit cLoadingWidget(cMiddle* owner);
    ~cLoadingWidget() override;

    void Render() override;
    void Update(float dt) override;
    // Every frame moves the queue on a step and shows it.
    bool AnimatesPerFrame() const override { return currentJob || !queue.empty() || finishPending; }
    void OnFocus() override;
    void OnUnfocus() override;
    virtual void AddData(std::unique_ptr<cLoadData> job);

    cMiddle* owner;
    std::list<std::unique_ptr<cLoadData>> queue;
    int count = 0;
    bool finishPending = true;
    kiln::cProgressBarSysCtrl* progress = nullptr;
    kiln::cCtrl* label = nullptr;
    float done = 0.0f;
    float total = 0.0f;
    // The job taken from the queue in one frame and run in the next.
    std::unique_ptr<cLoadData> currentJob;
};

// The loading widget pointer: set by its constructor, cleared by its destructor.
extern cLoadingWidget* g_LoadingWidget;
