#pragma once
// Steps the frames of a sprite animation by play mode. Time comes from the caller.

namespace kiln {

enum AnimationMode : int {
    ANIM_STOPPED = 0,
    ANIM_FORWARD_ONCE = 1,
    ANIM_BACKWARD_ONCE = 2,
    ANIM_LOOP_FORWARD = 3,
    ANIM_LOOP_BACKWARD = 4,
    ANIM_PING_PONG = 5,
};

struct AnimationCounter {
    int mode = ANIM_STOPPED;
    int frame = 0;
    int count = 0;        // number of frames
    float elapsed = 0.0f; // seconds into the current frame
    float period = 0.0f;  // seconds per frame
    int direction = 1;

    // Returns the number of whole periods stepped.
    int Advance(float dt);
    // Sets frame, direction and time for the mode the caller has just stored.
    void ApplyMode(bool reset);
};

} // namespace kiln
