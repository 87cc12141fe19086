/*
 * Moves three components in step along a straight line, with one duration taken from the whole
 * distance, so they arrive together.
 */
#include "level/playfield/tween_vec3.h"

#include <cmath>

void TweenVec3::Start(const float target[3])
{
    float squared = 0.0f;
    for (int i = 0; i < 3; ++i) {
        start[i] = current[i];
        end[i] = target[i];
        squared += (end[i] - start[i]) * (end[i] - start[i]);
    }
    elapsed = 0.0f;
    duration = speed > 0.0f ? std::sqrt(squared) / speed : 0.0f;
    // The negated test also catches NaN. A jump leaves elapsed equal to duration, so the next Step
    // reports idle, not finished.
    if (!(duration >= 0.0001f)) {
        duration = 0.0f;
        for (int i = 0; i < 3; ++i)
            current[i] = end[i];
    }
}

int TweenVec3::Step(float dt)
{
    if (elapsed == duration)
        return kiln::TWEEN_IDLE;
    elapsed += dt;
    if (elapsed >= duration) {
        elapsed = duration;
        for (int i = 0; i < 3; ++i)
            current[i] = end[i];
        return kiln::TWEEN_FINISHED;
    }
    for (int i = 0; i < 3; ++i)
        current[i] = start[i] + (end[i] - start[i]) * elapsed / duration;
    return kiln::TWEEN_RUNNING;
}
