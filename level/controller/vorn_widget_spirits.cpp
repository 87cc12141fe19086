// The factory rows of the skeletons, the witch and the succubus.
#include "level/controller/unit_makers.h"
#include "level/controller/vorn_widget.h"
#include "units/enemies/skeleton.h"
#include "units/enemies/skeleton_wizard.h"
#include "units/enemies/succub.h"
#include "units/enemies/witch.h"

cObject* MakeSkeleton(cVornWidget* owner)
{
    return new cSkeleton(owner);
}

cObject* MakeWitch(cVornWidget* owner)
{
    return new cWitch(owner);
}

cObject* MakeSuccub(cVornWidget* owner)
{
    return new cSuccub(owner);
}

cObject* MakeSkeletonWizard(cVornWidget* owner)
{
    return new cSkeletonWizard(owner);
}
