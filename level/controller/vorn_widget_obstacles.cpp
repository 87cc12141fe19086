// The controller's side of the barriers, lakes, fields, items, the bell and the prison: their
// factory rows, the bell's ring on a click and the spell bonuses that reach fields and lakes.
#include "level/controller/unit_makers.h"
#include "level/controller/vorn_widget.h"
#include "units/base/unit_types.h"
#include "units/buildings/prison.h"
#include "units/characters/bell.h"
#include "units/obstacles/barrier.h"
#include "units/obstacles/lake.h"
#include "units/resources/field.h"
#include "units/resources/item.h"

cObject* MakeBarrier(cVornWidget* owner)
{
    return new cBarrier(owner);
}

cObject* MakeItem(cVornWidget* owner)
{
    return new cItem(owner);
}

cObject* MakeField(cVornWidget* owner)
{
    return new cField(owner);
}

cObject* MakeLake(cVornWidget* owner)
{
    return new cLake(owner);
}

cObject* MakePrison(cVornWidget* owner)
{
    return new cPrison(owner);
}

cObject* MakeBell(cVornWidget* owner)
{
    return new cBell(owner);
}

void cVornWidget::RingBell(cGameObject* bell)
{
    if (auto* b = dynamic_cast<cBell*>(bell))
        b->Ring();
}

void cVornWidget::SetFieldsGrowing(bool on)
{
    for (cObject* object : LiveObjectsOfType(UNIT_FIELD, -1))
        if (auto* field = dynamic_cast<cField*>(object))
            field->SetGrowing(on);
}

void cVornWidget::SetLakesFrozen(bool on)
{
    for (cObject* object : LiveObjectsOfType(UNIT_LAKE, -1))
        if (auto* lake = dynamic_cast<cLake*>(object))
            lake->SetFrozen(on);
}
