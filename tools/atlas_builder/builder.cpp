/*
 * Renders the SVG files a manifest names, packs them where needed and appends the finished files,
 * as bytes in memory, to one output list. Atlases and themes go through rendering, PackAtlas, PNG
 * encoding and a Lua script that shares the PNG's base name; a texture is rendered and encoded
 * alone. The index of a picture before packing is its index in the atlas's places afterwards, and
 * the scripts rely on that. The first failure stops the work and leaves its message in error.
 */
#include "tools/atlas_builder/builder.h"

#include <map>

#include "tools/atlas_builder/lua_scripts.h"
#include "tools/atlas_builder/svg_render.h"

namespace atlas_builder
{

namespace
{

// The folder is empty when the manifest was named without one. Joining it with "/" would then turn
// "a.svg" into the absolute path "/a.svg".
std::string SourcePath(const Manifest& manifest, const std::string& file)
{
    return manifest.folder.empty() ? file : manifest.folder + "/" + file;
}

// Leaves the extension off, so that a picture and its script differ only in ".png" and ".lua".
std::string OutputBase(const std::string& dataFolder, const std::string& folder, const std::string& name)
{
    return dataFolder + "/" + folder + "/" + name;
}

bool AddPng(const std::string& path, const Pixmap& picture, std::vector<OutputFile>& outputs,
            std::string& error)
{
    // The entry joins the list only after encoding succeeds, so a failure leaves no half-made file
    // in it.
    OutputFile file{path, {}};
    if (!EncodePng(picture, file.bytes)) {
        error = path + ": can't encode the PNG";
        return false;
    }
    outputs.push_back(std::move(file));
    return true;
}

// Renders every SVG once, however many sprites share it; `frameOf` maps each sprite's
// frames to the rendered pictures.
bool RenderFrames(const Manifest& manifest, const AtlasSpec& spec, std::vector<Pixmap>& frames,
                  std::vector<std::vector<size_t>>& frameOf, std::string& error)
{
    std::map<std::string, size_t> rendered;
    for (const SpriteSpec& sprite : spec.sprites) {
        frameOf.emplace_back();
        for (const std::string& file : sprite.frames) {
            // frames.size() is the index the next picture will get. If the file is already known,
            // emplace ignores it and returns the earlier entry. Sprites with frames {a, b} and {b,
            // c} thus render three pictures and give frameOf {0, 1} and {1, 2}.
            auto [it, added] = rendered.emplace(file, frames.size());
            if (added) {
                frames.emplace_back();
                if (!RenderSvg(SourcePath(manifest, file), frames.back(), error))
                    return false;
            }
            frameOf.back().push_back(it->second);
        }
    }
    return true;
}

bool BuildAtlas(const Manifest& manifest, const AtlasSpec& spec, const std::string& dataFolder,
                std::vector<OutputFile>& outputs, std::string& error)
{
    std::vector<Pixmap> frames;
    std::vector<std::vector<size_t>> frameOf;
    if (!RenderFrames(manifest, spec, frames, frameOf, error))
        return false;
    Atlas atlas;
    const std::string base = OutputBase(dataFolder, spec.folder, spec.name);
    // The pictures are moved into the packer and must not be used afterwards; frameOf stays valid
    // because it holds indices, not pointers.
    if (!PackAtlas(std::move(frames), atlas)) {
        error = manifest.path + ": the frames of the atlas \"" + spec.name + "\" don't fit 4096 x 4096";
        return false;
    }
    if (!AddPng(base + ".png", atlas.picture, outputs, error))
        return false;
    outputs.push_back({base + ".lua", MakeSideScript(spec, atlas, frameOf)});
    return true;
}

bool BuildTexture(const Manifest& manifest, const TextureSpec& spec, const std::string& dataFolder,
                  std::vector<OutputFile>& outputs, std::string& error)
{
    Pixmap picture;
    if (!RenderSvg(SourcePath(manifest, spec.svg), picture, error))
        return false;
    // A stand-alone texture is drawn whole and clamps at its border, so only its clear
    // pixels need their neighbours' colour.
    BleedColour(picture);
    return AddPng(OutputBase(dataFolder, spec.folder, spec.name) + ".png", picture, outputs, error);
}

bool BuildTheme(const Manifest& manifest, const ThemeSpec& spec, const std::string& dataFolder,
                std::vector<OutputFile>& outputs, std::string& error)
{
    // One picture for each part, in the order of the manifest: MakeThemeScript looks up part i at
    // place i, so parts sharing an SVG are still rendered separately.
    std::vector<Pixmap> parts(spec.parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const ThemePart& part = spec.parts[i];
        const std::string path = SourcePath(manifest, part.svg);
        if (!RenderSvg(path, parts[i], error))
            return false;
        // The script later divides the size by the grid in whole numbers. A width of 90 in 3
        // columns gives 30, but 100 would leave a pixel over. ReadThemePart has made sure that
        // neither divisor is 0.
        if (parts[i].width % part.columns != 0 || parts[i].height % part.rows != 0) {
            error = path + ": its size doesn't divide into the part's grid of pictures";
            return false;
        }
    }
    std::string style;
    if (!spec.script.empty() && !ReadWholeFile(SourcePath(manifest, spec.script), style)) {
        error = SourcePath(manifest, spec.script) + ": can't read the theme's script";
        return false;
    }
    Atlas atlas;
    if (!PackAtlas(std::move(parts), atlas)) {
        error = manifest.path + ": the parts of the theme \"" + spec.name + "\" don't fit 4096 x 4096";
        return false;
    }
    const std::string base = OutputBase(dataFolder, spec.folder, spec.name);
    if (!AddPng(base + ".png", atlas.picture, outputs, error))
        return false;
    outputs.push_back({base + ".lua", MakeThemeScript(spec, atlas, style)});
    return true;
}

} // namespace

// On failure outputs may already hold the files of earlier entries, so the caller has to drop the
// list when this returns false.
bool BuildManifest(const Manifest& manifest, const std::string& dataFolder, std::vector<OutputFile>& outputs,
                   std::string& error)
{
    for (const AtlasSpec& spec : manifest.atlases)
        if (!BuildAtlas(manifest, spec, dataFolder, outputs, error))
            return false;
    for (const TextureSpec& spec : manifest.textures)
        if (!BuildTexture(manifest, spec, dataFolder, outputs, error))
            return false;
    for (const ThemeSpec& spec : manifest.themes)
        if (!BuildTheme(manifest, spec, dataFolder, outputs, error))
            return false;
    return true;
}

} // namespace atlas_builder
