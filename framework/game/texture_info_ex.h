#pragma once
// Sprite sheets: named sets of frames on one texture (texture rectangle, hotspot and size
// per frame, one frame rate for the sheet), held in one process-wide registry by name.
//
// Every fill of a sheet makes a new frame block held by shared ownership, and a sprite
// record keeps a share of the block it points into: a record taken before the sheet is
// filled again or replaced keeps drawing its own frames instead of reading freed memory.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace kiln
{
class cTexture;
}

// The frames of one fill of a sheet; the three lists always have the same length.
struct SpriteFrames {
    std::vector<kiln::Rect> rects;
    std::vector<kiln::vec2> hotspots;
    std::vector<kiln::vec2> sizes;
};

class cTextureInfoEx
{
  public:
    explicit cTextureInfoEx(const std::string& name) : name(name) {}

    int FrameCount() const { return frames ? static_cast<int>(frames->rects.size()) : 0; }
    // Replaces the frames with a new block; records taken earlier keep the old one.
    void SetFrames(SpriteFrames newFrames);

    std::string name;
    kiln::cTexture* texture = nullptr;
    float frameRate = 0.0f;
    std::shared_ptr<const SpriteFrames> frames;
};

using TextureInfoExPtr = std::shared_ptr<cTextureInfoEx>;
using TextureInfoExRegistry = std::map<std::string, TextureInfoExPtr>;

// The process-wide sheet registry; the game object's destructor empties it.
TextureInfoExRegistry& TextureInfoExSheets();

// A new empty sheet registered under the name; an earlier sheet of that name is released
// from the registry.
TextureInfoExPtr CreateTextureInfoEx(const std::string& name);

// The record a sprite lookup returns: it points into a sheet's frame block and holds a
// share of it. Index the lists with a frame number below frameCount.
struct SpriteInfoEx {
    kiln::cTexture* texture = nullptr;
    const kiln::Rect* rects = nullptr;
    int frameCount = 0;
    float frameRate = 0.0f;
    const kiln::vec2* hotspots = nullptr;
    const kiln::vec2* sizes = nullptr;
    std::shared_ptr<const SpriteFrames> frames;

    // True when the index names a frame of the record.
    bool HasFrame(int index) const { return texture && index >= 0 && index < frameCount; }
};

// The record of a sheet (zeros and nulls without one).
SpriteInfoEx MakeSpriteInfoEx(const cTextureInfoEx* sheet);
