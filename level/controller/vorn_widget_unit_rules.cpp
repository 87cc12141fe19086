// What the level rules ask of the units: the workers' jobs, bags and payments, the hero and
// the wife, and the hooks later kinds of units fill.
#include "level/controller/vorn_widget.h"
#include "scene/objects/man.h"
#include "units/base/unit_types.h"
#include "units/characters/player_character.h"
#include "units/messages/unit_messages.h"
#include "units/resources/source.h"
#include "units/worker/worker.h"

namespace
{

// Gives null for a null pointer and for an object of another class, so the helpers below then do
// nothing or answer false.
cWorker* AsWorker(cObject* object)
{
    return dynamic_cast<cWorker*>(object);
}

constexpr int kEnemyDying = 7;

} // namespace

bool cVornWidget::IsWorkerHeld(cObject* worker)
{
    const cWorker* w = AsWorker(worker);
    return w && w->inLove;
}

void cVornWidget::RefundWorker(cObject* worker)
{
    if (cWorker* w = AsWorker(worker))
        w->RefundPayment();
}

void cVornWidget::EmptyWorkerBag(cObject* worker)
{
    if (cWorker* w = AsWorker(worker))
        w->bag.Clear();
}

bool cVornWidget::IsWorkerStranded(cObject* worker)
{
    cWorker* w = AsWorker(worker);
    return w && w->IsStranded();
}

bool cVornWidget::IsWorkerFrozen(cObject* worker)
{
    cWorker* w = AsWorker(worker);
    return w && w->IsFrozen();
}

void cVornWidget::CancelWorkerJob(cObject* worker)
{
    if (cWorker* w = AsWorker(worker))
        w->CancelJob();
}

bool cVornWidget::IsWorkerFreeForJob(cObject* worker)
{
    cWorker* w = AsWorker(worker);
    return w && w->IsFreeForJob();
}

void cVornWidget::SetWorkerPayment(cObject* worker, const ResourceAmounts& paid)
{
    // The new amounts replace the old payment whole, so passing zeros clears what the worker
    // carried from an earlier order.
    if (cWorker* w = AsWorker(worker))
        w->payment = paid;
}

cPlayerCharacter* cVornWidget::Hero()
{
    // The cast is made anew on each call and gives null when the unit is unset or of another
    // class, so callers must test the result.
    return dynamic_cast<cPlayerCharacter*>(heroUnit);
}

cPlayerCharacter* cVornWidget::Wife()
{
    return dynamic_cast<cPlayerCharacter*>(wifeUnit);
}

void cVornWidget::EndWalkingEnemies()
{
    for (cObject* enemy : LiveObjectsOfType(UNIT_ENEMY, -1)) {
        // Skeletons, witches and succubi are put into their dying state; enemies of other types
        // are removed at once.
        if (enemy->IsObjectType(UNIT_SKELETON) || enemy->IsObjectType(UNIT_WITCH) ||
            enemy->IsObjectType(UNIT_SUCCUB))
            enemy->SetState(kEnemyDying);
        else
            RemoveObject(enemy);
    }
}

bool cVornWidget::ClickPart(cGameObject* object, int part)
{
    // A nonzero answer means the object took the click, and OnObjectClick stops there. Zero lets
    // the click go on as an order for that part.
    return object->OnMessage(UNITMSG_PART_CLICKED, part) != 0;
}

void cVornWidget::RestoreTrees()
{
    for (cObject* object : LiveObjectsOfType(UNIT_SOURCE, -1)) {
        cSource* source = dynamic_cast<cSource*>(object);
        // Only exhausted trees are brought back; other sources, and trees that can still be used,
        // stay as they are.
        if (!source || source->kind != SOURCE_TREE || source->state != SOURCE_EXHAUSTED)
            continue;
        source->SetStage(1);
        source->SetRegrowing(true);
        source->SetState(SOURCE_ACTIVE);
    }
}
