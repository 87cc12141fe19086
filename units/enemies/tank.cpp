/*
 * Swings a gun back and forth over a quarter turn and shoots at working workers that come into its
 * line. The sweep value is the source of the aim: it gives a frame index, the index gives a
 * direction, and the direction gives the muzzle point. Scan compares that direction with each
 * worker's and calls Fire, which launches a shell and starts the pause. Shells fly on
 * independently in Tick and report their hit through HitTarget.
 */
#include "units/enemies/tank.h"

#include <cmath>

#include "engine/sound/sound.h"
#include "scene/base/base_widget.h"
#include "units/base/level_controller.h"
#include "units/messages/unit_messages.h"
#include "units/worker/worker.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kFirePause = 1.5f;
constexpr float kScanPeriod = 0.3f;
constexpr float kAimTolerance = 0.15f;
constexpr float kMuzzleReach = 110.0f;
constexpr float kEpsilon = 1.1920929e-7f;

// The muzzle's offset from the tank for each frame of the gun.
const vec2 kGunOffsets[] = {{92.0f, -49.0f},  {69.0f, -70.0f},   {42.0f, -84.0f},
                            {4.0f, -89.0f},   {-38.0f, -88.0f},  {-66.0f, -74.0f},
                            {-89.0f, -55.0f}, {-106.0f, -33.0f}, {-99.0f, -2.0f}};
constexpr int kDirectionCount = static_cast<int>(sizeof(kGunOffsets) / sizeof(kGunOffsets[0]));

} // namespace

cTank::cTank(cBaseWidget* owner_) : cGameObject(owner_)
{
    layer = 5;
    gunSweep.Start(kQuarterTurn);
}

cTank::~cTank() = default;

void cTank::SetType(const std::string& value)
{
    type = value;
    shellSprite.Load("cannon", kiln::ANIM_STOPPED, false);
    muzzleFlash.Load("effect_explosion", kiln::ANIM_STOPPED, false);
    gunSprite.Load("tank_gun", kiln::ANIM_STOPPED, false);
    AddSprite("life", "tank");
    SetSprite("life");
    SetState(1);
}

bool cTank::IsValidTarget(cObject* object)
{
    // Only the state is read here, so the object must not be null; availability is a separate test
    // in Scan.
    return object->GetState() == WORKER_WORKING;
}

// A gun without frames has no step to divide by and points the first way.
int cTank::GetGunDirectionIndex()
{
    const int frames = gunSprite.counter.count;
    if (frames <= 0)
        return 0;
    // The step is held in single precision and the quotient taken in double, so the end of
    // the sweep falls just short of the frame count.
    const float step = kQuarterTurn / static_cast<float>(frames);
    // With nine frames a step is about 0.1745, so a sweep of 0.5 gives 2.86 and the index 2.
    return static_cast<int>(static_cast<double>(gunSweep.current) / static_cast<double>(step));
}

vec2 cTank::DirectionOf(int index)
{
    // An index can lie beyond the table when the sprite has more frames than the table has
    // entries.
    if (index < 0 || index >= kDirectionCount)
        return vec2(1.0f, 0.0f);
    const vec2 offset = kGunOffsets[index];
    const float heading = std::atan2(offset.y, offset.x);
    vec2 direction(std::cos(heading), std::sin(heading));
    const float length = direction.Length();
    return length > 0.0f ? direction * (1.0f / length) : vec2(1.0f, 0.0f);
}

vec2 cTank::GetGunDirection()
{
    return DirectionOf(GetGunDirectionIndex());
}

vec2 cTank::GetMuzzlePoint()
{
    // Only the direction of the table entry is used, not its length. Entry 4, (-38, -88), gives
    // about (-0.396, -0.918), which puts the muzzle at (-43.6, -101.0) from the tank.
    return position + GetGunDirection() * kMuzzleReach;
}

void cTank::Fire(cObject* target)
{
    LaunchShell(shells, GetMuzzlePoint(), target);
    RestartTimer(firePause, kFirePause);
    PlayOnce(muzzleFlash);
    kiln::PlaySoundOnce("shot");
}

int cTank::HitTarget(cObject* target)
{
    return target->OnMessage(UNITMSG_SHELL_HIT, ToParam(static_cast<cObject*>(this)));
}

void cTank::Tick()
{
    // The flash and the shells advance before the pause is tested, so they keep moving while the
    // gun rests.
    muzzleFlash.counter.Advance(kStep);
    StepShells(shells, kStep, [this](cObject* target) { HitTarget(target); });
    // The gun stands still after a shot until the pause is over.
    const int pause = firePause.Step(kStep);
    // The step in which the pause finishes still returns; scanning and sweeping resume in a later
    // one.
    if (pause == kiln::TWEEN_RUNNING || pause == kiln::TWEEN_FINISHED)
        return;
    const int scan = scanTimer.Step(kStep);
    if (scan == kiln::TWEEN_IDLE)
        RestartTimer(scanTimer, kScanPeriod);
    else if (scan == kiln::TWEEN_FINISHED)
        Scan();
    SweepGun();
    cGameObject::Tick();
}

void cTank::Scan()
{
    ObjectList workers;
    owner->FindObjectsByType(workers, UNIT_WORKER, 6);
    const vec2 gun = GetGunDirection();
    for (cObject* object : workers) {
        auto* worker = dynamic_cast<cWorker*>(object);
        if (!worker || !IsValidTarget(worker) || !worker->IsAvailable())
            continue;
        vec2 toward = worker->GetPosition() - position;
        const float length = toward.Length();
        // A worker exactly on the tank's position has no direction, and the division below would
        // be by zero.
        if (!(length > 0.0f))
            continue;
        toward = toward * (1.0f / length);
        // Each axis is compared by itself. With the gun at (-0.396, -0.918), a worker toward
        // (-0.5, -0.866) differs by 0.104 and 0.052, and the tank fires.
        if (std::fabs(toward.x - gun.x) < kAimTolerance && std::fabs(toward.y - gun.y) < kAimTolerance) {
            Fire(worker);
            // One scan fires at most once, at the first match in the list, which need not be the
            // nearest.
            return;
        }
    }
}

void cTank::SweepGun()
{
    // TankTimeFactor scales only the sweep; the scan, the pause and the shells run on the plain
    // step.
    const int sweep = gunSweep.Step(TankTimeFactor * kStep);
    if (sweep == kiln::TWEEN_RUNNING || sweep == kiln::TWEEN_FINISHED) {
        ShowGunFrame();
        return;
    }
    // The sweep has come to rest at one end. Near zero it sets out for the quarter turn, otherwise
    // back to zero, keeping its speed.
    const bool atStart = gunSweep.current < kEpsilon;
    gunSweep = kiln::Tween(atStart ? 0.0f : kQuarterTurn, gunSweep.speed);
    gunSweep.Start(atStart ? kQuarterTurn : 0.0f);
}

void cTank::ShowGunFrame()
{
    kiln::AnimationCounter& counter = gunSprite.counter;
    counter.mode = kiln::ANIM_STOPPED;
    counter.ApplyMode(true);
    const int index = GetGunDirectionIndex();
    // With nine frames an index of 9 is held at frame 8. A sprite without frames gives index 0 and
    // skips this, so the frame cannot become -1.
    if (index > 0)
        counter.frame = index >= counter.count ? counter.count - 1 : index;
}

void cTank::Draw()
{
    cObject::Draw();
    DrawExtra();
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    gunSprite.Draw(position, batch, GetColor());
    // The muzzle point is worked out afresh for each draw, so the flash stays with the gun.
    if (IsPlaying(muzzleFlash))
        muzzleFlash.Draw(GetMuzzlePoint(), batch, GetColor());
    DrawShells(shells, shellSprite, GetColor(), batch);
}
