/*
 * Holds the drawing values behind setters that ignore their part argument, so the control behaves
 * as a single piece. The getters expose the stored values without changing them.
 */
#pragma once
// A textured quad: a rectangle, the part of the texture drawn into it and a colour.
#include <cstdint>

#include "engine/gui/ctrl.h"
#include "engine/gui/ctrl_links.h"

namespace kiln
{

class cImageCtrl : public cCtrl
{
  public:
    cImageCtrl(const std::string& name, cWindow* window);

    void Render() override;
    void Move(float dx, float dy, int part) override;
    void SetRect(float x, float y, float w, float h, int part) override;
    void SetUVRect(float u, float v, float w, float h, int part) override;
    bool HitTest(float x, float y) override;
    Rect GetRect() override;
    void SetTexture(const std::string& textureName, int part) override;
    void SetColor(float r, float g, float b, int part) override;
    const char* GetClassName() const override;

    const Rect& GetUVRect() const { return uvRect; }
    // Read from the handle that SetTexture replaces, so fetch it again after a texture change.
    cTexture* GetTexture() const { return texture.get(); }
    uint32_t GetPackedColor() const { return color; }

  protected:
    Rect rect;
    // Covers the whole texture until SetUVRect picks a part.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    CtrlTexture texture;
    // All channels full: opaque white.
    uint32_t color = 0xFFFFFFFFu;
};

} // namespace kiln
