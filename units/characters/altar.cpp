/*
 * Shows and casts one spell whose key, name, price and duration come from the level controller.
 * SetType binds the spell through the altar's tag; after that a timed check compares price and
 * stock, and Draw picks the orb from its result. The activation message passes the cast on to the
 * scene, and the level's spell timer then tells the altar whether the spell runs.
 */
#include "units/characters/altar.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/sound/sound.h"
#include "framework/screens/resource_amounts.h"
#include "framework/screens/screen_calls.h"
#include "scene/base/base_widget.h"
#include "units/base/game_messages.h"
#include "units/base/unit_level.h"
#include "units/characters/play_once.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kOrbStep = 0.02666666845480603f;
constexpr float kFullTurn = 6.2831855f;

cLevelController* ControllerOf(cBaseWidget* scene)
{
    // Gives null when the scene is not a level controller; callers then act as if there were no
    // spell.
    return scene ? dynamic_cast<cLevelController*>(scene) : nullptr;
}

void LoadLooped(AnimatedSprite& sprite, const std::string& name)
{
    sprite.Load(name, kiln::ANIM_LOOP_FORWARD, false);
}

} // namespace

cAltar::cAltar(cBaseWidget* owner_) : cGameObject(owner_) {}

void cAltar::SetType(const std::string& value)
{
    type = value;
    const cLevelController* controller = ControllerOf(owner);
    // The tag must be set before the type, since it alone chooses the spell.
    SetSpell(controller ? controller->GetSpellKey(tag) : -1);
    if (!HasSpell())
        kiln::LogMessage("cAltar", kiln::LOG_WARNING, "Altar tag names no spell, the altar stays dark: '%s'",
                         tag.c_str());
    AddSprite("life", "altar00");
    SetFootprint(2, 2);
    SetSprite("life");
    counterOffset = {-30.0f, 0.0f};
    laser.Load("effect_laser", kiln::ANIM_STOPPED, false);
}

// An altar without a spell looks no orb up: there is no sprite named "_off" to find.
void cAltar::SetSpell(int kind)
{
    const cLevelController* controller = ControllerOf(owner);
    spellKind = kind;
    // Both orbs are emptied first, so binding another spell, or none, leaves no old picture
    // behind.
    orbOff = AnimatedSprite{};
    orbOn = AnimatedSprite{};
    const std::string name = controller ? controller->GetSpellName(kind) : std::string();
    if (name.empty()) {
        spellKind = -1;
        return;
    }
    LoadLooped(orbOff, name + "_off");
    LoadLooped(orbOn, name + "_on");
}

bool cAltar::SpellRuns() const
{
    return HasSpell() && UnitLevelOf(owner).GetSpellTimer(spellKind) >= 0.0f;
}

ResourceAmounts cAltar::GetPrice()
{
    const cLevelController* controller = ControllerOf(owner);
    return controller && HasSpell() ? controller->GetSpellPrice(spellKind) : NewResourceAmounts();
}

// An altar without a spell takes no order.
int cAltar::CanStartWork()
{
    if (!HasSpell() || SpellRuns())
        return -1;
    return cGameObject::CanStartWork();
}

std::string cAltar::GetHintText()
{
    const cLevelController* controller = ControllerOf(owner);
    if (!controller || !HasSpell())
        return std::string();
    std::string text = Text(controller->GetSpellName(spellKind));
    if (!SpellRuns())
        text += "\n" + Text("Price") + ": " + FormatPrice(GetPrice(), UnitLevelOf(owner).GetStock());
    return text;
}

int cAltar::OnMessage(int code, MsgParam data)
{
    if (code == GAMEMSG_ACTIVATE && HasSpell()) {
        // No timer is started here: SpellRuns turns true once the level's timer for this spell is
        // 0 or more.
        owner->OnInput(GAMEMSG_SPELL_CAST, spellKind);
        PlayOnce(laser);
    }
    return cGameObject::OnMessage(code, data);
}

void cAltar::Tick()
{
    cGameObject::Tick();
    laser.counter.Advance(kStep);
    // A full turn takes 236 steps, a little under 8 s at 30 ticks a second.
    orbAngle += kOrbStep;
    if (orbAngle >= kFullTurn)
        orbAngle = 0.0f;
    // The stock is looked at when the timer is not running, so the orb can lag behind it by about
    // a second.
    if (checkTimer.Step(kStep) != kiln::TWEEN_RUNNING)
        CheckAffordable();
    (affordable ? orbOn : orbOff).counter.Advance(kStep);
}

// An altar the home building cannot reach is never affordable.
void cAltar::CheckAffordable()
{
    affordable = workFlag != 0 && HasSpell() && Level().HasResources(GetPrice());
    // The sound marks the change from not affordable to affordable; a stock that stays high enough
    // does not repeat it.
    if (affordable && !wasAffordable)
        kiln::PlaySoundOnce("altar_ready");
    wasAffordable = affordable;
    RestartTimer(checkTimer, checkTimer.end);
}

void cAltar::Draw()
{
    cGameObject::Draw();
    // The doubled angle in the sine makes the orb trace a flat figure of eight, x from -12 to 2
    // and y from 27 to 33 around the altar's position.
    const vec2 at =
        position + vec2(-5.0f + 7.0f * std::cos(orbAngle), 30.0f + 3.0f * std::sin(2.0f * orbAngle));
    AnimatedSprite& orb = affordable && !SpellRuns() ? orbOn : orbOff;
    orb.DrawColored(at, GetColor(), owner->GetSpriteBatch());
    if (SpellRuns())
        DrawSpellBar();
}

// An instant spell (no duration) shows no bar for the tick its timer stands at 0.
void cAltar::DrawSpellBar()
{
    const cLevelController* controller = ControllerOf(owner);
    const float duration = controller ? controller->GetSpellDuration(spellKind) : 0.0f;
    // This also keeps the division below from dividing by zero. With 5 s left of 20 the bar stands
    // at 0.25.
    if (!(duration > 0.0f))
        return;
    Level().DrawProgressBar(position + vec2(0.0f, -32.0f),
                            UnitLevelOf(owner).GetSpellTimer(spellKind) / duration);
}

void cAltar::DrawTop()
{
    if (!IsPlaying(laser))
        return;
    vec2 at;
    owner->WorldToVirtual(at, position);
    // The lift of 20 is added after the conversion, so it counts in virtual units, not world
    // units.
    laser.DrawRotated({2.0f, 6.0f}, at + vec2(0.0f, 20.0f), GetColor(), owner->GetSpriteBatch(), 0.0f);
}
