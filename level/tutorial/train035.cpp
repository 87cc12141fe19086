/*
 * Teaches the night and the bonfires: two hints to click away, then two fires to light and the
 * same two to use by day. The first step of each pair waits for its time of day in IsReady, and
 * the second follows without asking again. IsDone polls the bonfire's state, burning for the first
 * pair and anything else for the second.
 */
#include "level/tutorial/train035.h"

#include <memory>

#include "level/controller/vorn_widget.h"
#include "level/tutorial/train_kit.h"
#include "units/resources/bonfire.h"

namespace train035
{

using namespace train_kit;

namespace
{

// A bonfire of the name as the step's target.
void AtBonfire(cTrain& step, cVornWidget* level, const Row& row, const char* name)
{
    Apply(step, level, row);
    step.targetObject = Named<cBonfire>(step, row.key, name);
}

bool Night(const cTrain& step)
{
    // Without a controller it counts as day, so cBonfire0 would keep waiting while cBonfireStew0
    // would be ready.
    return step.controller && step.controller->IsNight();
}

} // namespace

cNightTimer::cNightTimer(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train035NightTimer", .placement = 36, .click = true});
    TargetControl(*this, "night");
}

void cNightTimer::Next()
{
    HandOver(std::make_unique<cBonfireInfo>(controller));
}

cBonfireInfo::cBonfireInfo(cVornWidget* level)
{
    Apply(*this, level, {.key = "Train035BonfireInfo", .click = true});
    targetObject = NamedObject(*this, "bonfire0");
}

void cBonfireInfo::Next()
{
    HandOver(std::make_unique<cBonfire0>(controller));
}

cBonfire0::cBonfire0(cVornWidget* level)
{
    AtBonfire(*this, level, {.key = "Train035Bonfire"}, "bonfire0");
}

bool cBonfire0::IsReady()
{
    // Asked on each update once the delay is over, so the hint appears when night falls. It then
    // stays even if day breaks, as IsDone looks at the fire alone.
    return Night(*this);
}

bool cBonfire0::IsDone()
{
    return TargetStateIs(*this, BONFIRE_BURNING);
}

void cBonfire0::Next()
{
    HandOver(std::make_unique<cBonfire1>(controller));
}

cBonfire1::cBonfire1(cVornWidget* level)
{
    // Shares its text key with cBonfire0; just the target differs.
    AtBonfire(*this, level, {.key = "Train035Bonfire"}, "bonfire1");
}

bool cBonfire1::IsDone()
{
    return TargetStateIs(*this, BONFIRE_BURNING);
}

void cBonfire1::Next()
{
    HandOver(std::make_unique<cBonfireStew0>(controller));
}

cBonfireStew0::cBonfireStew0(cVornWidget* level)
{
    AtBonfire(*this, level, {.key = "Train035BonfireStew0"}, "bonfire0");
}

bool cBonfireStew0::IsReady()
{
    return !Night(*this);
}

bool cBonfireStew0::IsDone()
{
    // A fire that has gone out before the hint appears also counts, and closes it on the next
    // update.
    return TargetStateIsNot(*this, BONFIRE_BURNING);
}

void cBonfireStew0::Next()
{
    HandOver(std::make_unique<cBonfireStew1>(controller));
}

cBonfireStew1::cBonfireStew1(cVornWidget* level)
{
    AtBonfire(*this, level, {.key = "Train035BonfireStew1"}, "bonfire1");
}

bool cBonfireStew1::IsDone()
{
    return TargetStateIsNot(*this, BONFIRE_BURNING);
}

void cBonfireStew1::Next()
{
    finished = true;
}

} // namespace train035
