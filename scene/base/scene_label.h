#pragma once
// Framed text boxes anchored to world points, in the look of a label and a frame control.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace kiln
{
class cFont;
class cTexture;
} // namespace kiln

struct TextTemplate {
    kiln::cFont* font = nullptr;
    uint32_t textColor = 0xFFFFFFFFu;
    kiln::Rect textRect;
    int align = 9;
    kiln::cTexture* frameTexture = nullptr;
    kiln::Rect frameRect;
    kiln::Rect frameUV;
    kiln::vec2 border;
    kiln::vec2 uvBorder;
};

struct SceneLabel {
    std::vector<std::string> lines;
    std::vector<kiln::vec2> lineOffsets;
    kiln::Rect textBox;
    float alpha = 0.0f;
    float alphaSpeed = 1.0f;
    // The anchor point is (x + w, y + h) in world units.
    kiln::Rect anchor;
    // The handle that refers to this label while its holder keeps it; null once released.
    struct LabelHandle* handle = nullptr;
};

// Held by the label's owner from AddLabel until ReleaseLabel. A label removed while its
// handle is still held (the scene cleared) leaves the handle pointing at nothing.
struct LabelHandle {
    SceneLabel* label = nullptr;
};
