#pragma once
// The alignment flags of labels, text boxes and the software cursor, and the aligner that
// places one rectangle inside another by them.
#include "engine/core/geometry.h"

namespace kiln
{

// Left and Bottom are the positions taken when no other horizontal or vertical flag is set.
enum AlignFlag : int {
    ALIGN_NONE = 0x00,
    ALIGN_LEFT = 0x01,
    ALIGN_CENTER = 0x02,
    ALIGN_RIGHT = 0x04,
    ALIGN_TOP = 0x08,
    ALIGN_MIDDLE = 0x10,
    ALIGN_BOTTOM = 0x20,
};

// Moves inner inside outer and keeps its size. Right wins over Center, Top over Middle.
void AlignRect(const Rect& outer, Rect& inner, int flags);

} // namespace kiln
