#pragma once
// Writing the tools' outputs whole or not at all: every file of a build step goes to a
// temporary file beside its target first, and only when all of them are written are they
// renamed over their targets, so a failed step never leaves a half-written atlas.
#include <string>
#include <vector>

#include "tools/atlas_builder/pixmap.h"

namespace atlas_builder
{

struct OutputFile {
    std::string path;
    std::string bytes;
};

// The picture as PNG bytes (8-bit RGBA); false when libpng fails.
bool EncodePng(const Pixmap& picture, std::string& bytes);

// Writes every file (creating their folders) through temporary files and renames them into
// place; on failure no target changes and no temporary file stays, and `error` names the file.
bool WriteOutputs(const std::vector<OutputFile>& files, std::string& error);

bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace atlas_builder
