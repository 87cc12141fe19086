#pragma once
// Turns a read manifest into the files of the data folder: every atlas's PNG and side
// script, every stand-alone texture's PNG and the GUI theme's PNG and side script. Nothing
// is written here; the caller writes the whole set or none of it.
#include <string>
#include <vector>

#include "tools/atlas_builder/manifest.h"
#include "tools/atlas_builder/output_files.h"

namespace atlas_builder
{

// False with a message naming the file at fault.
bool BuildManifest(const Manifest& manifest, const std::string& dataFolder, std::vector<OutputFile>& outputs,
                   std::string& error);

} // namespace atlas_builder
