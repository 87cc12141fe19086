// The play step of the controller: the objects' tick first, then the level's rules.
#include "engine/core/geometry.h"
#include "engine/log/log.h"
#include "engine/sound/sound.h"
#include "level/controller/vorn_widget.h"
#include "level/spells/spell_table.h"
#include "scene/effects/sprite_effects.h"
#include "scene/objects/man.h"
#include "units/base/game_messages.h"
#include "units/base/unit_types.h"
#include "units/characters/player_character.h"
#include "units/worker/worker.h"

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kTwoThirds = 0.6666667f;
constexpr float kBlockedCheckPeriod = 4.0f;
constexpr float kTwoPi = 6.2831855f;
constexpr int kHalfSecondTicks = 15;
constexpr size_t kMana = 3;

} // namespace

void cVornWidget::TickPlay()
{
    cLevelWidget::TickPlay();
    if (!IsLevelEnded())
        RunLevelRules();
    RunLastingRules();
    // The flag is read again, so a level that ended during the rules above does not run the
    // tutorial in the same tick.
    if (!IsLevelEnded())
        RunTutorial();
}

bool cVornWidget::IsLevelEnded() const
{
    return (inputFlags & 1) != 0;
}

void cVornWidget::RunLevelRules()
{
    elapsedTime += kStep;
    WarnTime();
    StepDayNight();
    const int tint = tintTween.Step(kStep);
    // The finishing step is included so that the last colour of the tween is applied too; an idle
    // tween leaves the scene colour alone.
    if (tint == kiln::TWEEN_RUNNING || tint == kiln::TWEEN_FINISHED)
        SetSceneColor(
            kiln::PackColor(tintTween.current[0], tintTween.current[1], tintTween.current[2], 1.0f));
    lightAlpha.Step(kStep);
    CheckWorkersBlocked();
}

void cVornWidget::RunLastingRules()
{
    // Unlike the level rules, everything here goes on after the level has ended.
    DispatchWorkers();
    StepSpellTimers();
    for (SpriteEffects::Entry& glow : lightGlows.entries) {
        glow.phase += kStep;
        if (glow.phase >= kTwoPi)
            glow.phase = 0.0f;
    }
    UpdateLevelEvents();
    StepAmbience();
    StepKillWorkers();
    StepKillTowers();
    if (++halfSecondTicks >= kHalfSecondTicks) {
        // Fifteen steps of 1/30 second make half a second, so succubusDeaths holds only the deaths
        // of the current half second.
        halfSecondTicks = 0;
        counters.succubusDeaths = 0;
    }
}

void cVornWidget::WarnTime()
{
    if (levelTime <= 0.0f)
        return;
    // Each warning is sent once. With a level time of 90 seconds, the first comes just after 60
    // and the second just after 90.
    if (elapsedTime / levelTime > kTwoThirds && !twoThirdsWarned) {
        twoThirdsWarned = true;
        QueueMessage(GAMEMSG_TIME_WARNING, 3);
    } else if (elapsedTime > levelTime && !timeUpWarned) {
        timeUpWarned = true;
        QueueMessage(GAMEMSG_TIME_WARNING, 2);
    }
}

void cVornWidget::StepDayNight()
{
    // A night length of zero or less turns the day and night cycle off; the negated test also
    // catches a value that is not a number.
    if (!(nightLength > 1.1920929e-7f))
        return;
    const int phase = dayNightTimer.Step(kStep);
    if (phase == kiln::TWEEN_IDLE)
        RestartTimer(dayNightTimer, isNight ? nightLength : dayLength);
    else if (phase == kiln::TWEEN_FINISHED)
        SetNight(!isNight);
}

void cVornWidget::CheckWorkersBlocked()
{
    const int step = blockedCheckTimer.Step(kStep);
    if (step == kiln::TWEEN_IDLE) {
        RestartTimer(blockedCheckTimer, kBlockedCheckPeriod);
        return;
    }
    if (step != kiln::TWEEN_FINISHED)
        return;
    // A single worker who is neither stranded nor imprisoned is enough to go on playing. With no
    // live workers the loop finds none and the mana test decides.
    for (cObject* worker : LiveObjectsOfType(UNIT_WORKER, 6))
        if (worker->state != WORKER_STRANDED && worker->state != WORKER_IMPRISONED)
            return;
    const ResourceAmounts price = GetSpellPrice(SPELL_FREEZE_WATER);
    const int32_t mana = stock.size() > kMana ? stock[kMana] : 0;
    // Workers that are all shut in can still be saved by freezing the water.
    if (mana < price[kMana])
        LoseLevel("GameOver_WorkersBlocked");
}

void cVornWidget::StepSpellTimers()
{
    for (int kind = 0; kind < kSpellCount; ++kind) {
        float& timer = spellTimers[kind];
        if (timer < 0.0f)
            continue;
        timer -= kStep;
        if (timer <= 0.0f) {
            // The timer is switched off before the message goes out. If handling it cast the spell
            // again, the new duration would otherwise be overwritten. Negative values mark spells
            // that are not running.
            timer = -1.0f;
            OnInput(GAMEMSG_SPELL_ENDED, kind);
        }
    }
}

void cVornWidget::StepAmbience()
{
    if (ambienceTimer.elapsed == ambienceTimer.duration)
        return;
    if (ambienceTimer.Step(kStep) != kiln::TWEEN_FINISHED)
        return;
    kiln::PlaySoundOnce("ambi_forest");
    RestartTimer(ambienceTimer, ambienceTimer.end);
}

void cVornWidget::StepKillWorkers()
{
    if (killWorkersTimer.Step(kStep) != kiln::TWEEN_FINISHED)
        return;
    // One worker explodes each time the timer runs out. Those already exploding are passed over,
    // and when none is left the timer is not restarted, so the chain ends and level 009 is lost.
    for (cObject* worker : LiveObjectsOfType(UNIT_WORKER, 6))
        if (worker->state != WORKER_EXPLODING) {
            worker->SetState(WORKER_EXPLODING);
            RestartTimer(killWorkersTimer, killWorkersTimer.end);
            return;
        }
    if (levelName == "009")
        LoseLevel("GameOver_009");
}
