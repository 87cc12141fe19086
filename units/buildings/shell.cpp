/*
 * Keeps shells in a list that the firing unit owns: one call adds a shell, another draws them, and
 * the template in the header moves them and asks ShellTargetStands before each hit.
 */
#include "units/buildings/shell.h"

#include "engine/core/animation_counter.h"
#include "scene/base/scene_messages.h"
#include "scene/objects/object.h"

namespace
{

constexpr float kShellScale = 0.3f;

} // namespace

void LaunchShell(std::vector<Shell>& shells, const kiln::vec2& muzzle, cObject* target)
{
    // The target must not be null, since its position is read here. Only this first position sets
    // the course, so a target that walks on does not bend the flight.
    Shell shell;
    shell.target = target;
    shell.mover.speed = kShellSpeed;
    shell.mover.SetPosition(muzzle);
    shell.mover.Start(target->GetPosition());
    shells.push_back(shell);
}

bool ShellTargetStands(const cObject* target)
{
    return target && target->GetState() != STATE_REMOVED;
}

void DrawShells(const std::vector<Shell>& shells, AnimatedSprite& sprite, uint32_t color,
                kiln::RenderBatch* batch)
{
    for (const Shell& shell : shells)
        sprite.DrawRotated(kiln::vec2(kShellScale, kShellScale), shell.mover.current, color, batch, 0.0f);
}

void PlayOnce(AnimatedSprite& sprite)
{
    kiln::AnimationCounter& counter = sprite.counter;
    counter.mode = counter.count < 2 ? kiln::ANIM_STOPPED : kiln::ANIM_FORWARD_ONCE;
    counter.ApplyMode(true);
}

bool IsPlaying(const AnimatedSprite& sprite)
{
    return sprite.counter.mode != kiln::ANIM_STOPPED;
}
