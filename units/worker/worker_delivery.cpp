/*
 * Settles a finished work cycle for the worker that reported it. The target picks the branch: the
 * home pays the bag into the level's resources, while another target fills an empty bag with its
 * profit and sets its remaining workers free. The reporting worker's own target and state are left
 * for the sender of the report to change.
 */
#include "units/worker/worker_delivery.h"

#include "engine/sound/sound.h"
#include "framework/screens/resource_amounts.h"
#include "scene/base/base_widget.h"
#include "units/base/unit_level.h"
#include "units/base/unit_types.h"
#include "units/worker/worker.h"

namespace
{

void BankBag(cBaseWidget* scene, UnitLevel& level, cWorker& worker, cObject* home)
{
    if (worker.bag.IsEmpty())
        return;
    level.AddResources(worker.bag.amounts);
    kiln::PlaySoundOnce("res_income");
    scene->AddFloatingText(FormatResourceAmounts(worker.bag.amounts, false),
                           home->GetPosition() + kiln::vec2(0.0f, 110.0f));
    // Cleared last, because the sum added and the floating text are both read from the bag.
    worker.bag.Clear();
}

// Every other worker on the same target goes idle; the bell keeps its crowd.
void ReleaseOthers(cBaseWidget* scene, cWorker& worker, cObject* target)
{
    if (target->IsObjectType(UNIT_BELL))
        return;
    ObjectList workers;
    scene->FindObjectsByType(workers, UNIT_WORKER, -1);
    for (cObject* o : workers) {
        auto* other = dynamic_cast<cWorker*>(o);
        if (!other || other == &worker || other->target != target)
            continue;
        other->SetTarget(nullptr, 0);
        other->SetState(WORKER_IDLE);
    }
}

} // namespace

void HandleWorkerDelivered(cBaseWidget* scene, const DeliveryRecord& delivery)
{
    UnitLevel level(scene);
    auto* worker = dynamic_cast<cWorker*>(delivery.worker);
    if (!scene || !worker || !delivery.target)
        return;
    cObject* home = level.GetHomeBuilding();
    if (delivery.target == home) {
        BankBag(scene, level, *worker, home);
        return;
    }
    // A bag that already holds something stays as it is; this cycle's profit is not added to it.
    if (worker->bag.IsEmpty()) {
        auto* work = dynamic_cast<cGameObject*>(delivery.target);
        if (work)
            worker->SetBag(work->GetProfit(), delivery.target);
    }
    ReleaseOthers(scene, *worker, delivery.target);
}
