#pragma once
// Short texts (income, costs) that rise and fade over the gameplay scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace kiln
{
class cFont;
class RenderBatch;
} // namespace kiln

class FloatingTexts
{
  public:
    struct Entry {
        float life;
        std::string text;
        float x, y;
        uint32_t color;
    };

    FloatingTexts(const std::string& fontName, kiln::RenderBatch* batch);

    // Centres the text on the point; it lives 2 s.
    void Add(const std::string& text, const kiln::vec2& centre);
    void Update(float dt);
    void Draw(const kiln::Matrix4& view);

    kiln::RenderBatch* batch;
    std::vector<Entry> entries;
    std::shared_ptr<kiln::cFont> font;
};
