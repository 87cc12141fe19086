/*
 * Moves values toward a target at constant speed. Start makes the current value the new start,
 * derives the duration from distance and speed, and rewinds the time; Step then interpolates by
 * elapsed over duration. The two being equal means at rest, which is how Step knows to report
 * idle.
 */
#include "engine/core/tween.h"

#include <cmath>

namespace kiln {

namespace {
constexpr float kMinDuration = 0.0001f;

// Duration of a move over the distance; 0 (jump) when the move is too short or the speed
// can't carry it.
float MoveDuration(float distance, float speed)
{
    // The negated test also catches a NaN speed.
    if (!(speed > 0.0f))
        return 0.0f;
    const float duration = distance / speed;
    return duration < kMinDuration ? 0.0f : duration;
}
} // namespace

Tween& Tween::Start(const float& target)
{
    start = current;
    end = target;
    elapsed = 0.0f;
    duration = MoveDuration(std::fabs(end - start), speed);
    // With elapsed and duration both 0, the next Step reports TWEEN_IDLE; a jump never yields
    // TWEEN_FINISHED.
    if (duration == 0.0f)
        current = end;
    return *this;
}

int Tween::Step(float dt)
{
    if (elapsed == duration)
        return TWEEN_IDLE;
    elapsed += dt;
    if (elapsed >= duration) {
        // Exact assignments, not sums: the idle test and IsMoving compare for equality.
        // TWEEN_FINISHED is therefore returned once per move.
        elapsed = duration;
        current = end;
        return TWEEN_FINISHED;
    }
    current = start + (end - start) * elapsed / duration;
    return TWEEN_RUNNING;
}

TweenInt& TweenInt::Start(const int& target)
{
    start = current;
    end = target;
    elapsed = 0.0f;
    // Subtracting in double avoids int overflow between distant values of opposite sign.
    const double distance = std::fabs(static_cast<double>(end) - static_cast<double>(start));
    duration = MoveDuration(static_cast<float>(distance), speed);
    if (duration == 0.0f)
        current = end;
    return *this;
}

void TweenInt::SetSpeed(float speed_)
{
    speed = speed_;
    const int target = end;
    Start(target);
}

int TweenInt::Step(float dt)
{
    if (elapsed == duration)
        return TWEEN_IDLE;
    elapsed += dt;
    if (elapsed >= duration) {
        elapsed = duration;
        current = end;
        return TWEEN_FINISHED;
    }
    const double span = static_cast<double>(end) - static_cast<double>(start);
    // Rounds toward zero: halfway from 0 to 5 is 2.5, stored as 2.
    current = static_cast<int>(std::trunc(start + span * elapsed / duration));
    return TWEEN_RUNNING;
}

TweenVec2& TweenVec2::Start(const vec2& target)
{
    start = current;
    end = target;
    elapsed = 0.0f;
    duration = MoveDuration((end - start).Length(), speed);
    if (duration == 0.0f)
        current = end;
    return *this;
}

} // namespace kiln
