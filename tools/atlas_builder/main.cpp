// Builds one art group of the data set from its SVG sources:
//   atlas_builder <manifest.lua> <data folder>
// Every atlas, texture and theme of the manifest is rendered first; only when all of them
// succeed are their files written into the data folder, each through a temporary file.
#include <cstdio>

#include "tools/atlas_builder/builder.h"
#include "tools/atlas_builder/manifest.h"

int main(int argc, char** argv)
{
    using namespace atlas_builder;
    if (argc != 3) {
        std::fprintf(stderr, "usage: atlas_builder <manifest.lua> <data folder>\n");
        return 2;
    }
    Manifest manifest;
    std::vector<OutputFile> outputs;
    std::string error;
    if (!ReadManifest(argv[1], manifest, error) || !BuildManifest(manifest, argv[2], outputs, error) ||
        !WriteOutputs(outputs, error)) {
        std::fprintf(stderr, "atlas_builder: %s\n", error.c_str());
        return 1;
    }
    std::printf("atlas_builder: %s: %zu atlases, %zu textures, %zu themes\n", argv[1],
                manifest.atlases.size(), manifest.textures.size(), manifest.themes.size());
    return 0;
}
