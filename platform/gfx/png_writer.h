#pragma once
// Writes a frame read back from the device as a PNG file a person can open.
#include <string>

#include "platform/gfx/gfx_control.h"

namespace plat
{

bool WritePng(const std::string& path, const FrameImage& frame);

} // namespace plat
