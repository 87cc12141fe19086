#pragma once
// The level background: four large tiles named after the level, laid out as a 2 x 2 grid
// from the origin. Its geometry is fixed, so the editor can neither move nor turn it.
#include <memory>
#include <string>

#include "engine/fs/path_record.h"
#include "scene/objects/object.h"

// The ".alpha" mask beside an image path, or an empty path record.
kiln::PathRecord FindAlphaFile(const std::string& path);

class cBack : public cObject
{
  public:
    explicit cBack(cBaseWidget* owner);
    ~cBack() override;

    void Draw() override;
    int GetObjectType() const override { return 4; }
    bool IsObjectType(int kind) const override { return kind == 4 || kind == 1; }
    // Follows the scene's level name; the argument is not used.
    void SetType(const std::string& value) override;
    kiln::vec2 GetPosition() const override { return {}; }
    kiln::Rect GetFrameRect(int) const override { return {0.0f, 0.0f, 1024.0f, 768.0f}; }
    float GetAngle() const override { return 0.0f; }
    void SetScale(const kiln::vec2&) override {}
    kiln::vec2 GetScale() const override { return {1.0f, 1.0f}; }
    Quad GetQuad(int frame) const override;
    void SetPosition(const kiln::vec2&) override {}
    void Move(const kiln::vec2&) override {}
    void SetAngle(float) override {}
    void SetOffset(const kiln::vec2&) override {}
    void SetDrawOffset(const kiln::vec2&) override {}

    std::shared_ptr<kiln::cTexture> tiles[4];

  private:
    void ReleaseTiles();
};
