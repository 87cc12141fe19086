/*
 * Holds captured workers until the prison is activated, then sends them home. SetType fixes the
 * opening price, CanStartWork refuses work while nobody is held, and the activation message leads
 * to Open, which empties the prison and recounts those who cannot leave. Tick and Draw run the
 * laser that Open starts. The building registers itself with the level controller for its
 * lifetime.
 */
#include "units/buildings/prison.h"

#include "engine/sound/sound.h"
#include "framework/screens/resource_amounts.h"
#include "framework/screens/screen_calls.h"
#include "scene/base/base_widget.h"
#include "scene/objects/man.h"
#include "units/base/game_messages.h"
#include "units/base/unit_level.h"
#include "units/base/unit_types.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr int kManaEntry = 3;
constexpr int kImprisoned = 13;
constexpr int kNoPrisoners = -1;

cLevelController* ControllerOf(cBaseWidget* scene)
{
    auto* controller = dynamic_cast<cLevelController*>(scene);
    // Falls back to the global controller when the scene is not one itself; the result can still
    // be null.
    return controller ? controller : g_LevelController;
}

} // namespace

cPrison::cPrison(cBaseWidget* owner_) : cBuild(owner_)
{
    openPrice = NewResourceAmounts();
    if (cLevelController* controller = ControllerOf(owner))
        controller->prisonBuilding = this;
}

cPrison::~cPrison()
{
    cLevelController* controller = ControllerOf(owner);
    // Another prison may have taken the entry since, and that one must stay registered.
    if (controller && controller->prisonBuilding == this)
        controller->prisonBuilding = nullptr;
}

// The type string only names the shadow; the editor places prisons without one.
void cPrison::SetType(const std::string& value)
{
    cBuild::SetType(value);
    AddSprite("life", "prison");
    SetSprite("life");
    if (openPrice.size() > kManaEntry)
        openPrice[kManaEntry] = 80;
    counterOffset = {-30.0f, -10.0f};
    SetPlaces(100);
    SetFootprint(2, 2);
    // Equal to the starting level, so no upgrade is on offer.
    maxLevel = -1;
    headIcon.Load("icon_head", kiln::ANIM_STOPPED, false);
    laser.Load("effect_laser", kiln::ANIM_STOPPED, false);
}

void cPrison::Open()
{
    // Has to be tested before the count is reset, so an empty prison opens without the cheer.
    if (prisoners != 0)
        kiln::PlaySoundOnce("worker_joy");
    prisoners = 0;
    laser.counter.mode = kiln::ANIM_FORWARD_ONCE;
    laser.counter.ApplyMode(true);
    cObject* home = UnitLevelOf(owner).GetHomeBuilding();
    ObjectList workers;
    owner->FindObjectsByType(workers, UNIT_WORKER, 6);
    for (cObject* object : workers) {
        auto* worker = dynamic_cast<cMan*>(object);
        if (!worker || worker->GetState() != kImprisoned)
            continue;
        // Moved before the walk is ordered, so the way home starts at the attached object rather
        // than inside.
        if (!attached.empty())
            worker->SetPosition(attached.front()->GetPosition());
        // A worker with no way home stays held and counted.
        if (!home || !Level().MoveManTo(worker, home, 0))
            ++prisoners;
    }
}

int cPrison::OnMessage(int code, MsgParam data)
{
    if (code == GAMEMSG_ACTIVATE)
        Open();
    // Goes past cBuild, whose handler would treat finished work as a raised level with fireworks
    // and statistics.
    return cGameObject::OnMessage(code, data);
}

void cPrison::Tick()
{
    cBuild::Tick();
    laser.counter.Advance(kStep);
}

void cPrison::Draw()
{
    cBuild::Draw();
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    if (headIcon.info.texture)
        for (int i = 0; i < prisoners; ++i)
            headIcon.Draw(position + vec2(20.0f * static_cast<float>(i), 50.0f), batch, GetColor());
    if (laser.counter.mode != kiln::ANIM_STOPPED)
        laser.DrawRotated({2.0f, 6.0f}, position + vec2(0.0f, 20.0f), GetColor(), batch, 0.0f);
}

// Held workers use places but do not stop clicks.
int cPrison::HitTest(const vec2& point)
{
    return cGameObject::HitTest(point);
}

int cPrison::CanStartWork()
{
    // Checked before the general conditions, so this answer wins when the prison is empty.
    if (prisoners == 0)
        return kNoPrisoners;
    return cGameObject::CanStartWork();
}

ResourceAmounts cPrison::GetPrice()
{
    // Replaces the level price of the base, which plays no part here.
    return openPrice;
}

std::string cPrison::GetHintText()
{
    std::string text = Text("prison00");
    if (prisoners != 0)
        text += "\n" + Text("OpenPrison") + ":" + FormatResourceAmounts(openPrice, true);
    return text;
}
