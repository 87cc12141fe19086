#pragma once
// The art group's manifest.lua: a Lua 5.1 script that calls atlas{...}, texture{...} and
// theme{...} to say which SVG files become which atlases, textures and GUI theme (see
// data/art/README.md). The script runs with only Lua's base, string, table and math
// libraries; every name, folder and file it gives is checked before anything is built.
#include <string>
#include <vector>

namespace atlas_builder
{

struct Point {
    double x = 0, y = 0;
};

struct SpriteSpec {
    std::string name;
    std::vector<std::string> frames; // SVG files, relative to the manifest's folder
    std::vector<Point> hotspots;     // none (each frame's centre), one for all, or one a frame
    double fps = 0;
};

struct AtlasSpec {
    std::string name;   // the texture's file name, without extension
    std::string folder; // below the data folder
    std::vector<SpriteSpec> sprites;
};

struct TextureSpec {
    std::string name, folder, svg;
};

// One piece of the GUI theme: an SVG holding a grid of equal state pictures.
struct ThemePart {
    std::string name, svg;
    int columns = 1, rows = 1;
    Point border; // nine-slice border in pixels, of one cell
};

struct ThemeSpec {
    std::string name, folder; // the texture, as for an atlas
    std::string global;       // the Lua table the texture's side script defines
    std::string script;       // Lua file of the manifest's folder appended to the side script, or empty
    std::vector<ThemePart> parts;
};

struct Manifest {
    std::string path, folder; // the script and the folder its files are relative to
    std::vector<AtlasSpec> atlases;
    std::vector<TextureSpec> textures;
    std::vector<ThemeSpec> themes;
};

// Runs the manifest; false with a message naming the file (and the line where Lua knows it).
bool ReadManifest(const std::string& path, Manifest& manifest, std::string& error);

} // namespace atlas_builder
