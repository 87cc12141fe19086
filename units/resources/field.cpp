/*
 * Takes a crop round from growing to ripe and back. While it grows, Tick steps a timer whose share
 * of the full time picks the sprite frame, and the timer's end makes the field ripe. CanStartWork
 * turns workers away until then, and the work-done message sets the field growing again.
 */
#include "units/resources/field.h"

#include "framework/screens/resource_amounts.h"
#include "framework/screens/screen_calls.h"
#include "scene/base/base_widget.h"
#include "scene/effects/scene_random.h"
#include "units/base/unit_level.h"
#include "units/obstacles/barrier.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kBonusStep = 0.11f;
constexpr int kFoodBonus = 1;
constexpr int kFoodEntry = 1;
constexpr int kNotRipe = 4;
constexpr float kNeverRun = 1.1920929e-7f;

} // namespace

cField::cField(cBaseWidget* owner_) : cGameObject(owner_)
{
    profit = NewResourceAmounts();
}

cField::~cField()
{
    leaves.Release();
}

void cField::SetType(const std::string& value)
{
    type = value;
    AddSprite("grow", value);
    progressOffset = {0.0f, -20.0f};
    counterOffset = {-20.0f, 10.0f};
    SetFadeTime(1.0f);
    if (profit.size() > kFoodEntry)
        profit[kFoodEntry] = 20;
    SetWorkDuration(4.0f);
    leaves.Create(owner->GetSpriteBatch(), "leaves");
    leaves.SetPosition(position + vec2(0.0f, 130.0f));
    leaves.SetEnabled(false);
    // The sprite is chosen before the state, because entering the growing state sets that sprite's
    // frame to 0.
    SetSprite("grow");
    SetState(FIELD_GROWING);
}

void cField::SetGrowing(bool on)
{
    // This switches only the leaves; the growth rate follows the level's spell timer, read in
    // Tick.
    leaves.SetEnabled(on);
}

int cField::OnStateChange(int, int newState)
{
    if (newState == FIELD_RIPE)
        SetFrame(GetFrameCount() - 1);
    else if (newState == FIELD_GROWING)
        SetFrame(0);
    return 0;
}

int cField::OnMessage(int code, MsgParam data)
{
    return EndWorkOnMessage(*this, FIELD_GROWING, code, data);
}

void cField::Tick()
{
    cGameObject::Tick();
    leaves.Update(kStep);
    // A timer at exactly zero still counts as running. The larger step is about 3.3 times the
    // normal one, so a growth of 13 s takes about 3.9 s.
    const bool bonus = UnitLevelOf(owner).GetSpellTimer(kFoodBonus) >= 0.0f;
    if (state == FIELD_GROWING)
        StepGrowth(bonus ? kBonusStep : kStep);
}

// The first growth after loading is five times shorter; every later one takes 13 to 18 s.
void cField::StepGrowth(float step)
{
    switch (growTween.Step(step)) {
    case kiln::TWEEN_IDLE: {
        float seconds = 13.0f + 5.0f * SceneRandom(0.0f, 1.0f);
        // The clock is still near zero only before its first run, so this test has to come before
        // the reset below. The first growth thus takes 2.6 to 3.6 s.
        if (growTween.current < kNeverRun)
            seconds /= 5.0f;
        growTween.start = growTween.end = growTween.current = 0.0f;
        growTween.elapsed = growTween.duration = 0.0f;
        growTween.Start(seconds);
        break;
    }
    case kiln::TWEEN_RUNNING:
        ShowGrowth();
        break;
    case kiln::TWEEN_FINISHED:
        SetState(FIELD_RIPE);
        ShowGrowth();
        break;
    default:
        break;
    }
}

void cField::ShowGrowth()
{
    // A clock that has no length yet would mean a division by zero.
    if (growTween.end <= 0.0f)
        return;
    // The share first, so that the end of the clock lands on the last frame exactly.
    const float share = growTween.current / growTween.end;
    // With 11 frames, half the time gives 10 * 0.5, frame 5; the full time gives frame 10, the
    // last.
    SetFrame(static_cast<int>(static_cast<float>(GetFrameCount() - 1) * share));
}

int cField::CanStartWork()
{
    const int base = cGameObject::CanStartWork();
    // A refusal by the base takes precedence over the ripeness test.
    if (base != 0)
        return base;
    return state == FIELD_GROWING ? kNotRipe : 0;
}

ResourceAmounts cField::GetProfit()
{
    return profit;
}

std::string cField::GetHintText()
{
    return Text(type) + "\n" + Text("Profit") + ": " + FormatResourceAmounts(profit, false);
}

void cField::Draw()
{
    // The leaves are drawn last, over the field and its extras.
    cObject::Draw();
    DrawExtra();
    leaves.Draw(owner->viewMatrix);
}
