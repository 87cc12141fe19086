#pragma once
// Glowing quads (the light of bonfires at night) whose brightness follows the night.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace kiln
{
class cTexture;
class RenderBatch;
} // namespace kiln

class SpriteEffects
{
  public:
    struct Entry {
        bool enabled = true;
        std::shared_ptr<kiln::cTexture> texture;
        kiln::Rect square;
        float red = 0.0f, green = 0.0f, blue = 0.0f;
        float phase = 0.0f;
    };

    // A missing texture gives an entry that never draws. Returns the entry's index.
    int Add(uint32_t color, const std::string& textureName, const kiln::vec2& centre, float radius);
    void Draw(kiln::RenderBatch* batch, float brightness);

    std::vector<Entry> entries;
};
