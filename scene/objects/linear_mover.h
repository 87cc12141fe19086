#pragma once
// Moves a point from one place to another at a fixed speed; time comes from the caller.
#include "engine/core/geometry.h"

struct LinearMover {
    enum StepResult : int { IDLE = 0, MOVING = 1, ARRIVED = 2 };

    kiln::vec2 from;
    kiln::vec2 to;
    kiln::vec2 current;
    float speed = 100.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;

    // Stands at the point with the segment finished.
    void SetPosition(const kiln::vec2& point);
    // From the current point toward the target; a target closer than 0.0001 is reached at once.
    void Start(const kiln::vec2& target);
    int Step(float dt);
    bool IsMoving() const { return current != to; }
};
