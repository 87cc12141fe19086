#include "units/buildings/build.h"

#include <algorithm>

#include "engine/log/log.h"
#include "framework/screens/resource_amounts.h"
#include "scene/base/base_widget.h"
#include "units/base/unit_level.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;

} // namespace

cBuild::cBuild(cBaseWidget* owner_) : cGameObject(owner_)
{
    layer = 6;
    price = NewResourceAmounts();
}

void cBuild::SetType(const std::string& value)
{
    type = value;
    progressOffset = {0.0f, -50.0f};
    if (IsHome())
        SetUpHome();
}

// A level has one home; a second one is reported and left as a plain building.
void cBuild::SetUpHome()
{
    AddSprite("0", "base00");
    flagSprite.Load("base00_flag", kiln::ANIM_LOOP_FORWARD, false);
    SetFootprint(3, 3);
    SetState(BUILD_READY);
    SetSprite("0");
    UnitLevel unitLevel = UnitLevelOf(owner);
    cObject* home = unitLevel.GetHomeBuilding();
    if (home && home != this)
        kiln::LogMessage("cBuild", kiln::LOG_WARNING, "More than one home base on the level: %s",
                         name.c_str());
    else
        unitLevel.SetHomeBuilding(this);
    SetPlaces(1000);
    maxLevel = 0;
    level = 0;
}

void cBuild::Tick()
{
    cGameObject::Tick();
    flagSprite.counter.Advance(kStep);
}

void cBuild::Draw()
{
    cObject::Draw();
    DrawExtra();
    flagSprite.Draw(position + vec2(-4.0f, 104.0f), owner->GetSpriteBatch(), GetColor());
}

// A building with a worker on it cannot be clicked.
int cBuild::HitTest(const vec2& point)
{
    if (GetUsedPlaces() != 0)
        return 0;
    return UnitLevelOf(owner).ObjectCoversPoint(this, point) ? 1 : 0;
}

int cBuild::CanStartWork()
{
    if (IsHome())
        return -1;
    const int base = cGameObject::CanStartWork();
    if (base != 0)
        return base;
    return level >= maxLevel ? -1 : 0;
}

ResourceAmounts cBuild::GetPrice()
{
    if (state != BUILD_IN_WORK && level < maxLevel)
        return price;
    return NewResourceAmounts();
}

std::string cBuild::GetHintText()
{
    return std::string();
}

// A worker at the home only hands in its bag.
int cBuild::TickWork(float dt)
{
    if (IsHome())
        return 0;
    return cGameObject::TickWork(dt);
}
