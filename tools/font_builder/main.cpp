// Builds the bitmap fonts of the data set from TrueType faces:
//   font_builder <font table> <folder of the faces> <output folder>
// For every font of the table it writes <name>.png and <name>.lua into the output folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/font_builder/font_output.h"
#include "tools/font_builder/font_raster.h"
#include "tools/font_builder/font_table.h"

namespace
{

using namespace font_builder;

bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return static_cast<bool>(in);
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

bool BuildFont(const FontSpec& spec, const std::string& faces, const std::string& outFolder)
{
    RasterFont font;
    std::string error;
    if (!RasteriseFont(spec, faces + "/" + spec.faceFile, font, error)) {
        std::fprintf(stderr, "font_builder: %s: %s\n", spec.name.c_str(), error.c_str());
        return false;
    }
    FontAtlas atlas;
    if (!PackFont(font, atlas)) {
        std::fprintf(stderr, "font_builder: %s: the glyphs don't fit a 2048 x 2048 texture\n",
                     spec.name.c_str());
        return false;
    }
    const std::string base = outFolder + "/" + spec.name;
    if (!WritePng(base + ".png", atlas) || !WriteText(base + ".lua", MakeFontScript(spec, font, atlas))) {
        std::fprintf(stderr, "font_builder: can't write %s.png or %s.lua\n", base.c_str(), base.c_str());
        return false;
    }
    std::printf("font_builder: %s: %zu glyphs, line height %d, texture %d x %d\n", spec.name.c_str(),
                font.cells.size(), font.lineHeight, atlas.width, atlas.height);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: font_builder <font table> <folder of the faces> <output folder>\n");
        return 2;
    }
    std::string table, error;
    std::vector<FontSpec> fonts;
    if (!ReadText(argv[1], table) || !ParseFontTable(table, fonts, error)) {
        std::fprintf(stderr, "font_builder: %s: %s\n", argv[1], error.empty() ? "can't read" : error.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[3], ec);
    bool ok = true;
    for (const FontSpec& spec : fonts)
        ok = BuildFont(spec, argv[2], argv[3]) && ok;
    return ok ? 0 : 1;
}
