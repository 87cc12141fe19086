#pragma once
// A nine-slice frame: the rectangle and the texture rectangle are cut into nine cells by
// their border widths, so corners keep their size and edges stretch.
#include <cstdint>

#include "engine/gui/ctrl.h"
#include "engine/gui/ctrl_links.h"

namespace kiln
{

class cFrameCtrl : public cCtrl
{
  public:
    cFrameCtrl(const std::string& name, cWindow* window);

    void Render() override;
    void Move(float dx, float dy, int part) override;
    void SetRect(float x, float y, float w, float h, int part) override;
    void SetUVRect(float u, float v, float w, float h, int part) override;
    void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int part) override;
    void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int part) override;
    bool HitTest(float x, float y) override;
    Rect GetRect() override;
    void SetTexture(const std::string& textureName, int part) override;
    void SetColor(float r, float g, float b, int part) override;
    const char* GetClassName() const override;

    // Whether the centre cell is drawn too.
    virtual void SetDrawInnerRect(bool draw);

    cTexture* GetTexture() const { return texture.get(); }
    bool GetDrawInner() const { return drawInner; }
    const Rect& GetUVRect() const { return uvRect; }
    const vec2& GetBorder() const { return border; }
    const vec2& GetUVBorder() const { return uvBorder; }
    uint32_t GetPackedColor() const { return color; }

  protected:
    CtrlTexture texture;
    bool drawInner = true;
    Rect rect;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    vec2 border;
    vec2 uvBorder;
    uint32_t color = 0xFFFFFFFFu;
};

} // namespace kiln
