/*
 * Runs a self-charging spell source configured by its tag. SetType parses the tag, so the tag must
 * be set beforehand; Tick then steps the charge, and a full one sends the spell's message to the
 * owner through OnInput and starts over. IsCharged picks the orb for both Tick and Draw and
 * triggers the warning sound.
 */
#include "units/enemies/altar_enemy.h"

#include <charconv>
#include <cmath>

#include "engine/log/log.h"
#include "engine/sound/sound.h"
#include "framework/screens/screen_calls.h"
#include "scene/base/base_widget.h"
#include "units/base/game_messages.h"
#include "units/buildings/shell.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kWarnFraction = 0.8f;
constexpr float kOrbTurn = 0.02666666845480603f;
constexpr float kTwoPi = 6.2831855f;

// A decimal number after leading blanks and tabs; 0 when none is there.
float ReadDecimal(const std::string& text)
{
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos)
        return 0.0f;
    // std::from_chars does not accept a leading plus sign, so it is skipped by hand.
    if (text[at] == '+')
        ++at;
    float value = 0.0f;
    const std::from_chars_result read = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // Text after the number is ignored, so "45s" reads as 45; a number out of range gives 0.
    return read.ec == std::errc() ? value : 0.0f;
}

} // namespace

EnemyAltarTag EnemyAltarTag::Parse(const std::string& tag)
{
    EnemyAltarTag parsed;
    // "enemy_spell_kill_towers;45" gives that name and 45 seconds. Without a ";" the whole tag is
    // the name and the time stays 0.
    const size_t split = tag.find(';');
    parsed.spellName = tag.substr(0, split);
    if (split != std::string::npos)
        parsed.chargeTime = ReadDecimal(tag.substr(split + 1));
    return parsed;
}

int cAltarEnemy::SpellMessage(const std::string& spell)
{
    if (spell == "enemy_spell_kill_workers")
        return GAMEMSG_ENEMY_KILL_WORKERS;
    if (spell == "enemy_spell_kill_towers")
        return GAMEMSG_ENEMY_KILL_TOWERS;
    return 0;
}

cAltarEnemy::cAltarEnemy(cBaseWidget* owner_) : cGameObject(owner_)
{
    layer = 5;
}

cAltarEnemy::~cAltarEnemy() = default;

void cAltarEnemy::SetType(const std::string& value)
{
    type = value;
    AddSprite("life", "altar00");
    SetFootprint(2, 2);
    SetSprite("life");
    counterOffset = {-30.0f, 0.0f};
    laser.Load("effect_laser", kiln::ANIM_STOPPED, false);
    const EnemyAltarTag parsed = EnemyAltarTag::Parse(tag);
    spellName = parsed.spellName;
    chargeTime = parsed.chargeTime;
    // A charge that never fills, or fills at once every step, is a damaged tag.
    if (!std::isfinite(chargeTime) || chargeTime <= 0.0f) {
        kiln::LogMessage("cAltarEnemy", kiln::LOG_WARNING, "Enemy altar '%s' never casts: tag '%s'",
                         name.c_str(), tag.c_str());
        // Zero marks an unusable charge: IsCharged and Draw compare chargeTime with kEpsilon
        // before dividing by it.
        chargeTime = 0.0f;
    }
    orbOff.Load(spellName + "_off", kiln::ANIM_LOOP_FORWARD, false);
    orbOn.Load(spellName + "_on", kiln::ANIM_LOOP_FORWARD, false);
    RestartTimer(charge, chargeTime);
}

bool cAltarEnemy::IsCharged()
{
    // With a chargeTime of 50 this holds once charge.current is above 40.
    return chargeTime > kEpsilon && charge.current / chargeTime > kWarnFraction;
}

std::string cAltarEnemy::GetHintText()
{
    return Text(spellName);
}

void cAltarEnemy::Tick()
{
    cGameObject::Tick();
    laser.counter.Advance(kStep);
    (IsCharged() ? orbOn : orbOff).counter.Advance(kStep);
    orbAngle += kOrbTurn;
    // A turn takes 236 steps, a little under 8 seconds; the small overshoot is dropped.
    if (orbAngle >= kTwoPi)
        orbAngle = 0.0f;
    const bool charged = IsCharged();
    // Compares with the previous step so that the sound marks the crossing and is not repeated
    // while the charge stays high.
    if (charged && !wasCharged)
        kiln::PlaySoundOnce("altar_ready");
    wasCharged = charged;
    // This input flag holds the charge still, while the orb and laser above keep moving.
    if ((owner->inputFlags & 1) != 0)
        return;
    if (charge.Step(kStep) == kiln::TWEEN_FINISHED) {
        Cast();
        RestartTimer(charge, chargeTime);
    }
}

void cAltarEnemy::Cast()
{
    const int message = SpellMessage(spellName);
    // An unknown spell shows and sends nothing, yet Tick still restarts the charge.
    if (message == 0)
        return;
    PlayOnce(laser);
    kiln::PlaySoundOnce("bonus_start");
    owner->OnInput(message, 0);
}

void cAltarEnemy::Draw()
{
    cObject::Draw();
    DrawExtra();
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    if (chargeTime > kEpsilon)
        Level().DrawProgressBar(position + vec2(0.0f, -32.0f), charge.current / chargeTime);
    // The doubled angle in the sine makes the orb trace a flat figure of eight, 7 units to each
    // side and 3 up and down.
    const vec2 orbAt =
        position + vec2(-5.0f + 7.0f * std::cos(orbAngle), 30.0f + 3.0f * std::sin(2.0f * orbAngle));
    (IsCharged() ? orbOn : orbOff).DrawColored(orbAt, GetColor(), batch);
    if (IsPlaying(laser))
        laser.DrawRotated(vec2(2.0f, 6.0f), position + vec2(0.0f, 20.0f), GetColor(), batch, 0.0f);
}
