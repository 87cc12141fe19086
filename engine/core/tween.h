#pragma once
// Records that move a value toward a target at a fixed speed. Time comes from the caller.
#include "engine/core/geometry.h"

namespace kiln {

// Step results.
enum TweenStep : int { TWEEN_IDLE = 0, TWEEN_RUNNING = 1, TWEEN_FINISHED = 2 };

struct Tween {
    float start = 0.0f;
    float end = 0.0f;
    float current = 0.0f;
    float speed = 1.0f; // units per second
    float elapsed = 0.0f;
    float duration = 0.0f;

    Tween() = default;
    Tween(float value, float speed_) : start(value), end(value), current(value), speed(speed_) {}

    // From the current value toward the target; a speed of 0 or less jumps at once.
    Tween& Start(const float& target);
    int Step(float dt);
    bool IsMoving() const { return current != end; }
};

struct TweenInt {
    int start = 0;
    int end = 0;
    int current = 0;
    float speed = 1.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;

    TweenInt() = default;
    TweenInt(int value, float speed_) : start(value), end(value), current(value), speed(speed_) {}

    TweenInt& Start(const int& target);
    // Stores the speed and restarts from the current value toward the stored end.
    void SetSpeed(float speed_);
    int Step(float dt);
    bool IsMoving() const { return current != end; }
};

// Stepped by its users; the distance is the Euclidean length of end - start.
struct TweenVec2 {
    vec2 start;
    vec2 end;
    vec2 current;
    float speed = 1.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;

    TweenVec2& Start(const vec2& target);
};

} // namespace kiln
