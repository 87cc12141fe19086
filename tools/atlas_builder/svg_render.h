#pragma once
// Renders one SVG file at its own pixel size (the root's width and height) with librsvg
// and Cairo, and turns Cairo's premultiplied pixels into straight-alpha RGBA.
#include <string>

#include "tools/atlas_builder/pixmap.h"

namespace atlas_builder
{

// False with a message naming the file when it can't be read, has no usable size or fails
// to render.
bool RenderSvg(const std::string& path, Pixmap& picture, std::string& error);

} // namespace atlas_builder
