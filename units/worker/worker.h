#pragma once
// The player's worker: walks to what it is sent to, works it in cycles, carries the yield
// home, wanders and rests when idle, and reacts to enemies, spells and the alarm. Its
// states and drawing live in worker.cpp, its tick and jobs in worker_jobs.cpp, its messages
// in worker_messages.cpp.
#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "scene/curves/curve.h"
#include "scene/effects/animated_sprite.h"
#include "scene/effects/effect.h"
#include "scene/objects/man.h"
#include "units/base/unit_types.h"

class cWorkerCloud;

enum WorkerState : int {
    WORKER_WALKING = 2,
    WORKER_FOLLOWING = 3,
    WORKER_RESTING = 4,
    WORKER_REJOICING = 5,
    WORKER_IDLE = 6,
    WORKER_FRIGHTENED = 7,
    WORKER_WORKING = 8,
    WORKER_SEATED = 9,
    WORKER_STRANDED = 10,
    WORKER_THREATENED = 11,
    WORKER_CAPTURED = 12,
    WORKER_IMPRISONED = 13,
    WORKER_CHARMED = 14,
    WORKER_EXPLODING = 15,
    WORKER_STUNNED = 16,
};

// Carried amounts and the object they were taken from.
struct ResourceBag {
    ResourceAmounts amounts;
    cObject* origin = nullptr;

    bool IsEmpty() const;
    void Clear();
};

// The work animation and sound a target gives a worker when it starts working there.
struct WorkPlan {
    std::string animation;
    bool facesTarget = true;
    std::string sound;
    float firstDelay = 0.0f;
    float period = 0.0f;
};

class cWorker : public cMan
{
  public:
    explicit cWorker(cBaseWidget* owner);
    ~cWorker() override;

    void Tick() override;
    void Draw() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_WORKER; }
    bool IsObjectType(int kind) const override { return kind == UNIT_WORKER || cMan::IsObjectType(kind); }
    void SetType(const std::string& value) override;
    int SetState(int newState) override;
    float GetAnimationSpeed() override;
    int HitTest(const kiln::vec2& point) override;
    int OnStateChange(int oldState, int newState) override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;
    float GetReachRadius() const override { return 50.0f; }
    int StartMove() override;
    void CheckPathBlocked() override;
    void CheckStuck() override;

    virtual void SetApproachPoints(const std::vector<kiln::vec2>& points) { approachPoints = points; }
    virtual kiln::vec2 PickApproachPoint();
    virtual void RunToApproachPoint();
    virtual void CancelJob();
    virtual kiln::vec2 GetDirectionToTarget();
    virtual void SetBag(const ResourceAmounts& amounts, cObject* origin);
    virtual bool DeliverBag();
    virtual void RefundPayment();
    virtual bool IsFreeForJob();
    virtual bool IsStranded() { return state == WORKER_STRANDED; }
    virtual bool IsAvailable();
    virtual void SetFrozen(bool on);
    virtual bool IsFrozen() { return frozen; }
    virtual void SetInLove(bool on);
    virtual void ShowMark(bool on);

    // The walk speed a sprite key gives, and the rate factor without the spell.
    static float WalkSpeedOf(const std::string& key);
    static float RateOf(const std::string& key, float walkSpeed, bool repositioning);
    // The animation and sound plan of a target; no animation for anything unworkable.
    static WorkPlan PlanFor(cObject* target);
    // The base name of the walking sprite for the worker's present situation.
    std::string WalkingSprite() const;
    bool AtHome() const;

    std::vector<kiln::vec2> approachPoints;
    kiln::Tween repositionTimer{0.0f, 1.0f};
    bool repositioning = false;
    ResourceBag bag;
    ResourceAmounts payment;
    int restLoops = 0;
    cObject* scareSource = nullptr;
    curve_CatmullRomSpline flightPath;
    kiln::Tween flightTimer{0.0f, 0.3f};
    float spinAngle = 0.0f;
    bool frozen = false;
    AnimatedSprite iceSprite;
    kiln::Tween iceTimer{0.0f, 1.0f};
    bool inLove = false;
    Effect hearts;
    kiln::Tween loveTimer{0.0f, 1.0f};
    int doorPhase = 0;
    float phase = 0.0f;
    AnimatedSprite shieldSprite;
    kiln::Tween stunTimer{0.0f, 1.0f};
    float restCountdown = 10.0f;
    kiln::Tween soundTimer{0.0f, 1.0f};
    std::string workSound;
    float firstSoundDelay = 0.0f;
    float soundPeriod = 0.0f;
    cWorkerCloud* cloud = nullptr;

  private:
    void RegisterSprites();
    void EnterState(int newState);
    void LeaveState(int oldState);
    void EnterWorking();
    void EnterStunned();
    void EnterCharmed();
    void EnterExploding();
    void EnterImprisoned();
    void NextIdleAnimation();
    bool SpellRuns(int kind);
    void DrawShield();
    void DrawBar(const kiln::Tween& timer);

    void TickState();
    void TickWalking();
    bool TickDoorAndLove();
    void TickIdle();
    void TickFrightened();
    void TickWorking();
    void TickCaptured();
    void TickFollowing();
    void TickReposition(float step);
    void UpdateTrail();
    void PlayWorkSound();
    void WalkOutOfHome();
    bool WanderPath(std::vector<kiln::vec2>& points);
    void ReleaseJob();

    void OnArrived(MsgParam data);
    void OnAnimationEnd();
    int OnUnitMessage(int code, MsgParam data);
    void Capture(cObject* bandit);
    void OnShellHit();
};

// Timers are cleared to 0 and started toward their period.
void RestartTimer(kiln::Tween& timer, float period);
