/*
 * Rings an alarm: Ring tells the workers, clears the level's marks and the bell flag and starts
 * the first swing, and Tick plays the remaining swings and brings the bell back to rest.
 */
#include "units/characters/bell.h"

#include "engine/sound/sound.h"
#include "framework/screens/screen_calls.h"
#include "scene/base/base_widget.h"
#include "units/base/unit_level.h"
#include "units/messages/unit_messages.h"

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr int kRestFrame = 5;
const int kWorkerTypes[] = {104, 0};

} // namespace

cBell::cBell(cBaseWidget* owner_) : cGameObject(owner_) {}

// The sprites are the bell's whatever the type string says.
void cBell::SetType(const std::string& value)
{
    type = value;
    AddSprite("life", "bell00");
    bellSwing.Load("bell00_bell", kiln::ANIM_STOPPED, false);
    const int count = bellSwing.counter.count;
    // A short sprite rests on its last frame: 4 frames give frame 3. An empty one gives -1, which
    // is raised to 0 below.
    bellSwing.counter.frame = count < kRestFrame + 1 ? count - 1 : kRestFrame;
    if (bellSwing.counter.frame < 0)
        bellSwing.counter.frame = 0;
    SetSprite("life");
}

std::string cBell::GetHintText()
{
    return Text(type);
}

void cBell::Ring()
{
    ObjectList workers;
    owner->FindObjectsByTypes(workers, kWorkerTypes, -1);
    for (cObject* worker : workers)
        worker->OnMessage(UNITMSG_ALARM, ToParam(static_cast<cObject*>(this)));
    swingsLeft = 2;
    kiln::PlaySoundOnce("alarm");
    // The mode is set without ApplyMode, which would restart the sprite; this swing has to go on
    // from the frame the bell is at.
    bellSwing.counter.mode = kiln::ANIM_FORWARD_ONCE;
    bellSwing.counter.direction = 1;
    Level().ClearMarks();
    UnitLevelOf(owner).Flags().bellFlag = false;
}

// One ring gives three swings: from the rest frame to the end, a whole one, and one back
// to the rest frame.
void cBell::Tick()
{
    cGameObject::Tick();
    kiln::AnimationCounter& swing = bellSwing.counter;
    swing.Advance(kStep);
    // The count goes from 2 to 1 to 0 as the whole swings start. The rest frame stops the bell
    // only at 0, so earlier swings pass through it.
    if (swingsLeft > 0 && swing.mode == kiln::ANIM_STOPPED) {
        --swingsLeft;
        swing.mode = kiln::ANIM_FORWARD_ONCE;
        swing.ApplyMode(true);
    } else if (swingsLeft <= 0 && swing.mode != kiln::ANIM_STOPPED && swing.frame == kRestFrame) {
        swing.mode = kiln::ANIM_STOPPED;
    }
}

void cBell::Draw()
{
    cObject::Draw();
    DrawExtra();
    bellSwing.Draw(position, owner->GetSpriteBatch(), GetColor());
}
