/*
 * Turns elapsed seconds into frame changes. Advance collects time, converts whole periods into
 * steps and moves the frame as the mode asks; when a one-shot mode runs out, it calls
 * ApplyMode(false), which clears the time but keeps the end frame. The caller stores mode, and
 * count for a backward start, before ApplyMode reads them.
 */
#include "engine/core/animation_counter.h"

namespace kiln {

int AnimationCounter::Advance(float dt)
{
    // A counter without a positive period has no rate to step at.
    if (mode == ANIM_STOPPED || count < 2 || !(period > 0.0f))
        return 0;
    elapsed += dt;
    if (elapsed < period)
        return 0;
    // The remainder is kept for the next call: 0.25 s at a period of 0.1 gives n = 2 and leaves
    // about 0.05.
    const int n = static_cast<int>(elapsed / period);
    elapsed -= static_cast<float>(n) * period;

    switch (mode) {
    case ANIM_FORWARD_ONCE:
        frame += n;
        if (frame >= count) {
            frame = count - 1;
            mode = ANIM_STOPPED;
            ApplyMode(false);
        }
        break;
    case ANIM_BACKWARD_ONCE:
        frame -= n;
        if (frame < 0) {
            frame = 0;
            mode = ANIM_STOPPED;
            ApplyMode(false);
        }
        break;
    case ANIM_LOOP_FORWARD: frame = (frame + n) % count; break;
    case ANIM_LOOP_BACKWARD:
        frame -= n;
        // % keeps the sign: with count 5, -7 becomes -2 + 5 = 3, but -5 becomes 0 + 5 = 5, which
        // the next test wraps to 0.
        if (frame < 0)
            frame = frame % count + count;
        if (frame == count)
            frame = 0;
        break;
    case ANIM_PING_PONG:
        // Steps singly because the direction can flip midway: with count 3, frames run 0, 1, 2, 1,
        // 0.
        for (int i = 0; i < n; ++i) {
            frame += direction;
            if (frame == count - 1 || frame == 0)
                direction = -direction;
        }
        break;
    default: break;
    }
    return n;
}

void AnimationCounter::ApplyMode(bool reset)
{
    switch (mode) {
    case ANIM_STOPPED:
        elapsed = 0.0f;
        if (reset)
            frame = 0;
        break;
    case ANIM_FORWARD_ONCE:
    case ANIM_LOOP_FORWARD:
        direction = 1;
        if (reset) {
            frame = 0;
            elapsed = 0.0f;
        }
        break;
    case ANIM_BACKWARD_ONCE:
    case ANIM_LOOP_BACKWARD:
        direction = -1;
        if (reset) {
            elapsed = 0.0f;
            frame = count > 0 ? count - 1 : 0;
        }
        break;
    case ANIM_PING_PONG:
        if (reset) {
            direction = 1;
            frame = 0;
            elapsed = 0.0f;
        }
        break;
    default: break;
    }
}

} // namespace kiln
