#pragma once
// Writes a presented frame to a PNG in the test-output folder, so a person can open it.
#include <string>

#include "platform/gfx/gfx_control.h"
#include "platform/gfx/png_writer.h"
#include "support/test_paths.h"

namespace kiln_test
{

// The path written, or an empty text when the file could not be written.
inline std::string WriteFramePng(const plat::FrameImage& frame, const std::string& fileName)
{
    std::string path = OutputFolder() + "/" + fileName;
    return plat::WritePng(path, frame) ? path : std::string();
}

} // namespace kiln_test
