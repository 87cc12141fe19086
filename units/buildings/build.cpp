#include "units/buildings/build.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/text/format.h"
#include "framework/screens/resource_amounts.h"
#include "framework/screens/screen_calls.h"
#include "scene/base/base_widget.h"
#include "units/base/unit_level.h"
#include "units/buildings/build_level_tag.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kFullTurn = 6.2831855f;
constexpr int kWood = 0;
constexpr int kMoney = 2;

// The work that raises a house from a level: its price (money -1 leaves the entry as it
// was) and its time.
struct HouseLevelRow {
    int level;
    int wood;
    int money;
    float seconds;
};

constexpr HouseLevelRow kHouseLevels[] = {
    {-1, 40, -1, 7.0f},
    {0, 40, 40, 5.0f},
    {1, 40, 40, 5.0f},
};

// The kinds that rise to level 2; every other kind has only the level it is built at.
const char* const kUpgradableKinds[] = {"house00", "mill00", "sawmill00", "goldmill00", "tower00"};

void SetAmount(ResourceAmounts& amounts, int index, int value)
{
    if (index >= 0 && static_cast<size_t>(index) < amounts.size())
        amounts[static_cast<size_t>(index)] = value;
}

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
    if (IsHome()) {
        SetUpHome();
        return;
    }
    LoadShadowAndIcon();
    if (type == "house00")
        SetUpHouse();
    else if (GetObjectType() == UNIT_BUILD)
        kiln::LogMessage("cBuild", kiln::LOG_WARNING, "Unknown building type: %s", value.c_str());
    SetUpBuilding();
}

void cBuild::LoadShadowAndIcon()
{
    if (!type.empty())
        shadow.Load(type + "_sh", kiln::ANIM_STOPPED, false);
    buildIcon.Load("icon_build", kiln::ANIM_STOPPED, false);
}

void cBuild::SetUpHouse()
{
    AddSprite("none", "zone3x2");
    AddSprite("0", "house00");
    AddSprite("1", "house00_up1");
    AddSprite("2", "house00_up2");
    counterOffset = {-40.0f, 10.0f};
    SetFootprint(3, 2);
}

void cBuild::SetUpBuilding()
{
    SetSprite("none");
    SetFadeTime(1.0f);
    ReadLevelTag();
    ApplyLevel();
    CreateWorkSmoke();
}

void cBuild::ReadLevelTag()
{
    if (tag.empty())
        return;
    const LevelTag read = BuildLevelTag(tag, GetTopLevel());
    if (read.faulty)
        kiln::LogMessage("cBuild", kiln::LOG_WARNING, "%s",
                         kiln::Format("Building %s (%s): level tag '%s' read as top level %i, level %i", name,
                                      type, tag, read.maxLevel, read.level));
    SetMaxLevel(read.maxLevel);
    // A start level of -1 leaves the building a site.
    if (read.level < 0)
        return;
    level = read.level;
    SetSprite(std::to_string(level));
    SetFrame(GetFrameCount() - 1);
    SetState(BUILD_READY);
}

void cBuild::CreateWorkSmoke()
{
    const kiln::Rect frame = GetFrameRect(-1);
    smoke.Create(owner->GetSpriteBatch(), kiln::Format("build_smoke=%i", static_cast<int>(frame.w * 0.2f)));
    smoke.SetPosition({frame.x + frame.w / 2.0f, frame.y + frame.h / 2.0f});
    smoke.SetEnabled(false);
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

void cBuild::ApplyLevel()
{
    if (type != "house00")
        return;
    for (const HouseLevelRow& row : kHouseLevels) {
        if (row.level != level)
            continue;
        SetAmount(price, kWood, row.wood);
        if (row.money >= 0)
            SetAmount(price, kMoney, row.money);
        SetWorkDuration(row.seconds);
    }
}

int cBuild::GetTopLevel() const
{
    for (const char* kind : kUpgradableKinds)
        if (type == kind)
            return 2;
    return 0;
}

bool cBuild::CanPayPrice()
{
    return Level().HasResources(GetPrice());
}

void cBuild::Tick()
{
    smoke.Update(kStep);
    if ((state == BUILD_SITE || state == BUILD_READY) && level < maxLevel && CanPayPrice()) {
        iconPhase += kStep;
        if (iconPhase >= kFullTurn)
            iconPhase = 0.0f;
    }
    cGameObject::Tick();
    flagSprite.counter.Advance(kStep);
    if (smoke.IsEnabled()) {
        smokeTime += kStep;
        if (smokeTime > 1.0f)
            smoke.SetEnabled(false);
    }
}

void cBuild::Draw()
{
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    const uint32_t color = GetColor();
    if (state != BUILD_SITE)
        shadow.Draw(position, batch, color);
    cObject::Draw();
    DrawExtra();
    flagSprite.Draw(position + vec2(-4.0f, 104.0f), batch, color);
    smoke.Draw(owner->viewMatrix);
    DrawBuildIcon();
}

// The icon swings in a figure of eight while the stock can pay, and stands still on its
// first frame while it cannot.
void cBuild::DrawBuildIcon()
{
    if (workFlag == 0 || state == BUILD_IN_WORK || level >= maxLevel)
        return;
    vec2 at = position;
    if (level >= 0 && maxLevel > 0)
        at.y += GetFrameRect(-1).h / 3.0f;
    const bool affordable = CanPayPrice();
    if (affordable)
        at += vec2(std::cos(iconPhase) * 7.0f, std::sin(2.0f * iconPhase) * 3.0f);
    buildIcon.counter.mode = kiln::ANIM_STOPPED;
    buildIcon.counter.frame = 0;
    if (affordable && buildIcon.counter.count > 0)
        buildIcon.counter.frame = buildIcon.counter.count >= 2 ? 1 : buildIcon.counter.count - 1;
    buildIcon.Draw(at, owner->GetSpriteBatch(), GetColor());
}

// A building with a worker on it cannot be clicked.
int cBuild::HitTest(const vec2& point)
{
    if (GetUsedPlaces() != 0)
        return 0;
    return UnitLevelOf(owner).ObjectCoversPoint(this, point) ? 1 : 0;
}

// The frames of the next level's sprite follow the work; a kind without a sprite for that
// level keeps the one it shows.
int cBuild::OnStateChange(int, int newState)
{
    if (newState == BUILD_SITE) {
        SetSprite("none");
        level = -1;
    } else if (newState == BUILD_IN_WORK && !IsHome()) {
        const std::string next = std::to_string(level + 1);
        if (sprites.count(next) != 0)
            SetSprite(next);
    }
    return 0;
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

// A work under way is paid already, and a building at its top level has nothing to buy.
ResourceAmounts cBuild::GetPrice()
{
    if (state != BUILD_IN_WORK && level < maxLevel)
        return price;
    return NewResourceAmounts();
}

std::string cBuild::GetHintText()
{
    if (IsHome())
        return std::string();
    std::string text = Text(state == BUILD_READY && level < maxLevel ? type + "_up" : type);
    if (state == BUILD_IN_WORK && GetUsedPlaces() == 0)
        return text + "\n" + Text("FinishWork");
    const ResourceAmounts next = GetPrice();
    if (!IsZeroResourceAmounts(next) && (state == BUILD_SITE || level < maxLevel))
        text += "\n" + Text("Price") + ": " + FormatPrice(next, UnitLevelOf(owner).GetStock());
    return text;
}
