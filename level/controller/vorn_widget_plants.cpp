// The controller's side of the production buildings: their factory row, the items they bring
// back, and the seat a worker had been sent to, freed when it gets another order on the way.
#include "level/controller/unit_makers.h"
#include "level/controller/vorn_widget.h"
#include "units/buildings/plant.h"
#include "units/resources/item.h"
#include "units/worker/worker.h"

cObject* MakePlant(cVornWidget* owner)
{
    return new cPlant(owner);
}

void cVornWidget::LinkItemToPlant(cObject* item, cObject* plant)
{
    auto* product = dynamic_cast<cItem*>(item);
    auto* building = dynamic_cast<cPlant*>(plant);
    if (product && building)
        building->LinkItem(product);
}

// A seated worker keeps its seat; one still walking to a reserved seat gives it back.
void cVornWidget::FreeSeatOnLeave(const ManTargetRecord& change)
{
    auto* plant = dynamic_cast<cPlant*>(change.target);
    if (!plant || change.mode < 2 || !change.walker || change.walker->GetState() == WORKER_SEATED)
        return;
    plant->FreeSeat(change.mode - 2);
}
