// Draws the contact sheet of a built data folder: every sprite sheet's frames and every
// stand-alone texture, each under its name, on one PNG for reviewing the art at a glance.
//   make_contact_sheet <data folder> <output png>
// Fonts are left out (their pages are glyphs, not art). Frames show their hotspot as a
// small cross; a checkerboard behind each picture shows its transparent parts.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tools/atlas_builder/cairo_pixmap.h"
#include "tools/atlas_builder/output_files.h"
#include "tools/contact_sheet/sheet_layout.h"

namespace
{

namespace fs = std::filesystem;
using namespace contact_sheet;

// Every PNG of the data folder but the fonts', in name order so the sheet is the same on
// every run.
std::vector<fs::path> FindTextures(const fs::path& data)
{
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path relative = fs::relative(it->path(), data);
        if (it->is_regular_file() && it->path().extension() == ".png" && *relative.begin() != "font")
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_contact_sheet <data folder> <output png>\n");
        return 2;
    }
    std::vector<Tile> tiles;
    for (const fs::path& png : FindTextures(argv[1])) {
        std::string warning;
        if (!AddTiles(png.string(), fs::relative(png, argv[1]).string(), tiles, warning))
            std::fprintf(stderr, "make_contact_sheet: %s\n", warning.c_str());
    }
    cairo_surface_t* page = DrawSheet(tiles);
    std::vector<atlas_builder::OutputFile> out{{argv[2], {}}};
    std::string error;
    const bool ok = atlas_builder::EncodePng(atlas_builder::PixmapFromCairo(page), out[0].bytes) &&
                    atlas_builder::WriteOutputs(out, error);
    cairo_surface_destroy(page);
    const size_t pictures = tiles.size();
    ReleaseTiles(tiles);
    // Cairo's toy text keeps font caches for the whole process; let them go so leak checks
    // see only this program's own memory.
    cairo_debug_reset_static_data();
    FcFini();
    if (!ok) {
        std::fprintf(stderr, "make_contact_sheet: %s\n",
                     error.empty() ? "can't encode the sheet" : error.c_str());
        return 1;
    }
    std::printf("make_contact_sheet: %zu pictures in %s\n", pictures, argv[2]);
    return 0;
}
