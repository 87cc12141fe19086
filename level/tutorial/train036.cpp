/*
 * Runs a chain of two click-to-continue hints: the first has no target until IsReady finds one in
 * the scene, the second looks its target up by name at construction and ends the chain.
 */
#include "level/tutorial/train036.h"

#include <memory>

#include "level/tutorial/train_kit.h"

namespace train036
{

using namespace train_kit;

cSuccubInfo::cSuccubInfo(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train036SuccubInfo", .click = true, .follow = true});
}

// A succubus that has chosen the unit she goes after.
bool cSuccubInfo::IsReady()
{
    targetObject = FirstWithTarget(*this, 125);
    return targetObject != nullptr;
}

void cSuccubInfo::Next()
{
    HandOver(std::make_unique<cAltarInfo>(controller));
}

cAltarInfo::cAltarInfo(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train036AltarInfo", .click = true});
    // Must follow Apply, which sets the controller the lookup goes through.
    targetObject = NamedObject(*this, "altar0");
}

void cAltarInfo::Next()
{
    finished = true;
}

} // namespace train036
