/*
 * Keeps sprite sheets by name and turns a sheet into a drawing record whose raw pointers stay
 * valid through a shared frame block.
 */
#include "framework/game/texture_info_ex.h"

void cTextureInfoEx::SetFrames(SpriteFrames newFrames)
{
    frames = std::make_shared<const SpriteFrames>(std::move(newFrames));
}

TextureInfoExRegistry& TextureInfoExSheets()
{
    static TextureInfoExRegistry sheets;
    return sheets;
}

TextureInfoExPtr CreateTextureInfoEx(const std::string& name)
{
    auto sheet = std::make_shared<cTextureInfoEx>(name);
    TextureInfoExSheets()[name] = sheet;
    return sheet;
}

SpriteInfoEx MakeSpriteInfoEx(const cTextureInfoEx* sheet)
{
    SpriteInfoEx info;
    if (!sheet)
        return info;
    info.texture = sheet->texture;
    info.frameRate = sheet->frameRate;
    if (sheet->frames && !sheet->frames->rects.empty()) {
        // The share is taken before the pointers are read from it. A sheet without frames still
        // passes on its texture and rate, with frameCount 0.
        info.frames = sheet->frames;
        info.rects = info.frames->rects.data();
        info.hotspots = info.frames->hotspots.data();
        info.sizes = info.frames->sizes.data();
        info.frameCount = static_cast<int>(info.frames->rects.size());
    }
    return info;
}
