#pragma once
// Cairo's ARGB32 surfaces hold premultiplied channels in native-endian words; the data set's
// textures hold straight alpha. These copy between the two.
#include <cairo.h>

#include "tools/atlas_builder/pixmap.h"

namespace atlas_builder
{

// The surface's pixels as straight-alpha RGBA; a clear pixel becomes (0, 0, 0, 0).
Pixmap PixmapFromCairo(cairo_surface_t* surface);

} // namespace atlas_builder
