/*
 * Moves a point along one straight segment by elapsed time, with elapsed equal to duration marking
 * a finished segment.
 */
#include "scene/objects/linear_mover.h"

void LinearMover::SetPosition(const kiln::vec2& point)
{
    from = to = current = point;
    elapsed = duration = 0.0f;
}

void LinearMover::Start(const kiln::vec2& target)
{
    from = current;
    to = target;
    elapsed = 0.0f;
    const float distance = (to - from).Length();
    // Both times end up 0 here, so the next Step returns IDLE and ARRIVED is not reported for this
    // start.
    if (distance < 0.0001f || !(speed > 0.0f)) {
        current = to;
        duration = 0.0f;
        return;
    }
    duration = distance / speed;
}

int LinearMover::Step(float dt)
{
    if (elapsed == duration)
        return IDLE;
    elapsed += dt;
    if (elapsed >= duration) {
        elapsed = duration;
        current = to;
        return ARRIVED;
    }
    current = from + (to - from) * (elapsed / duration);
    return MOVING;
}
