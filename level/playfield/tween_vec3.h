#pragma once
// A three-component tween for colour fades: from the current value toward a target at a
// fixed speed (distance per second), stepped by its owner.
#include "engine/core/tween.h"

struct TweenVec3 {
    float start[3] = {1.0f, 1.0f, 1.0f};
    float end[3] = {1.0f, 1.0f, 1.0f};
    float current[3] = {1.0f, 1.0f, 1.0f};
    float speed = 1.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;

    void Start(const float target[3]);
    // kiln::TWEEN_IDLE, TWEEN_RUNNING or TWEEN_FINISHED.
    int Step(float dt);
};
