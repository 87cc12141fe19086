// The controller's side of the workers, sources and the home: their factory rows, what
// they ask of the controller, and the banking of a worker's finished cycle.
#include "level/controller/unit_makers.h"
#include "level/controller/vorn_widget.h"
#include "units/buildings/build.h"
#include "units/resources/source.h"
#include "units/worker/worker.h"
#include "units/worker/worker_cloud.h"
#include "units/worker/worker_delivery.h"

cObject* MakeBuild(cVornWidget* owner)
{
    return new cBuild(owner);
}

cObject* MakeWorker(cVornWidget* owner)
{
    return new cWorker(owner);
}

cObject* MakeSource(cVornWidget* owner)
{
    return new cSource(owner);
}

cObject* MakeWorkerCloud(cVornWidget* owner)
{
    return new cWorkerCloud(owner);
}

bool cVornWidget::OpensEditorAfterLoad() const
{
    return openEditorAfterLoad;
}

void cVornWidget::EndInGameOver(const std::string& text)
{
    // A loss stays a loss even when its reason has no text.
    gameOver = true;
    gameOverText = text;
    QueueMessage(WIDMSG_ALL_TASKS_DONE, 0);
}

int cVornWidget::OnWorkerDelivered(MsgParam param)
{
    if (const auto* delivery = FromParam<DeliveryRecord>(param))
        HandleWorkerDelivered(this, *delivery);
    return 0;
}

// Workers keep the approach points and pick their own point on them.
kiln::vec2 PickWorkerGoal(cMan* man, const std::vector<kiln::vec2>& approach)
{
    auto* worker = dynamic_cast<cWorker*>(man);
    if (!worker)
        return approach.front();
    worker->SetApproachPoints(approach);
    return worker->PickApproachPoint();
}
