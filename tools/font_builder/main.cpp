// Builds the bitmap fonts of the data set from TrueType and OpenType faces:
//   font_builder <font table> <face folders, separated by ":"> <output folder>
// For every font of the table it writes <name>.png and <name>.lua into the output folder.
// A face given as an absolute path is used as it is; a bare file name is looked for in the
// face folders in order.
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "tools/atlas_builder/output_files.h"
#include "tools/font_builder/font_output.h"
#include "tools/font_builder/font_raster.h"
#include "tools/font_builder/font_table.h"

namespace
{

using namespace font_builder;

std::vector<std::string> SplitFolders(const std::string& list)
{
    std::vector<std::string> folders;
    std::istringstream in(list);
    std::string folder;
    while (std::getline(in, folder, ':'))
        if (!folder.empty())
            folders.push_back(folder);
    return folders;
}

// The face file of the font; empty when no folder holds it.
std::string FindFace(const std::string& face, const std::vector<std::string>& folders)
{
    if (std::filesystem::path(face).is_absolute())
        return std::filesystem::exists(face) ? face : std::string();
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + face;
        if (std::filesystem::exists(path))
            return path;
    }
    return {};
}

bool BuildFont(const FontSpec& spec, const std::vector<std::string>& folders, const std::string& outFolder)
{
    const std::string face = FindFace(spec.faceFile, folders);
    if (face.empty()) {
        std::fprintf(stderr, "font_builder: %s: no face folder holds %s\n", spec.name.c_str(),
                     spec.faceFile.c_str());
        return false;
    }
    RasterFont font;
    std::string error;
    if (!RasteriseFont(spec, face, font, error)) {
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
    std::vector<atlas_builder::OutputFile> files{{base + ".png", {}},
                                                 {base + ".lua", MakeFontScript(spec, font, atlas)}};
    if (!atlas_builder::EncodePng(atlas.picture, files[0].bytes) ||
        !atlas_builder::WriteOutputs(files, error)) {
        std::fprintf(stderr, "font_builder: %s: %s\n", spec.name.c_str(),
                     error.empty() ? "can't encode the PNG" : error.c_str());
        return false;
    }
    std::printf("font_builder: %s: %s, %zu glyphs, line height %d, texture %d x %d\n", spec.name.c_str(),
                face.c_str(), font.cells.size(), font.lineHeight, atlas.width, atlas.height);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: font_builder <font table> <face folders, separated by \":\"> <output folder>\n");
        return 2;
    }
    std::string table, error;
    std::vector<FontSpec> fonts;
    if (!atlas_builder::ReadWholeFile(argv[1], table) || !ParseFontTable(table, fonts, error)) {
        std::fprintf(stderr, "font_builder: %s: %s\n", argv[1], error.empty() ? "can't read" : error.c_str());
        return 1;
    }
    const std::vector<std::string> folders = SplitFolders(argv[2]);
    bool ok = true;
    for (const FontSpec& spec : fonts)
        ok = BuildFont(spec, folders, argv[3]) && ok;
    return ok ? 0 : 1;
}
