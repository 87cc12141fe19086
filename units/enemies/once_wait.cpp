/*
 * Flags a once-played animation whose end could never come and hands that out once.
 */
#include "units/enemies/once_wait.h"

#include "scene/objects/object.h"

void OnceWait::Started(const cObject& object)
{
    due_ = !object.GetSprite() || object.GetFrameCount() < 2;
}

bool OnceWait::TakeDue()
{
    const bool due = due_;
    due_ = false;
    return due;
}
