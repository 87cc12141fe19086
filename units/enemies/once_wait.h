#pragma once
// A state that waits for a once-played animation to end: when the sprite is missing or has
// fewer than two frames, no end would ever come, so the wait is due on the next step instead.
class cObject;

class OnceWait
{
  public:
    // Right after the animation was started on the object.
    void Started(const cObject& object);
    // True once for a wait that cannot end by itself; the caller ends it.
    bool TakeDue();
    void Cancel() { due_ = false; }

  private:
    bool due_ = false;
};
