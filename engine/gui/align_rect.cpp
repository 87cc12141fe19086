/*
 * Turns the flags into an offset from the outer rectangle's origin and writes it to the inner
 * position.
 */
#include "engine/gui/align_rect.h"

namespace kiln
{

void AlignRect(const Rect& outer, Rect& inner, int flags)
{
    float dx = 0.0f;
    if (flags & ALIGN_RIGHT)
        dx = outer.w - inner.w;
    else if (flags & ALIGN_CENTER)
        dx = (outer.w - inner.w) * 0.5f;
    float dy = 0.0f;
    // y grows upwards: heights of 100 and 20 give 80 for Top, 40 for Middle and 0 otherwise.
    if (flags & ALIGN_TOP)
        dy = outer.h - inner.h;
    else if (flags & ALIGN_MIDDLE)
        dy = (outer.h - inner.h) * 0.5f;
    inner.x = outer.x + dx;
    inner.y = outer.y + dy;
}

} // namespace kiln
