#pragma once
// A bar that fills from the left (or from the bottom) by its progress, or a disc that fills
// clockwise from twelve o'clock.
#include "engine/gui/image_ctrl.h"

namespace kiln
{

class cProgressBarSysCtrl : public cCtrl
{
  public:
    cProgressBarSysCtrl(const std::string& name, cWindow* window);

    void Render() override;
    // Cuts the picture down to the progress.
    void Refresh() override;
    void Move(float dx, float dy, int part) override;
    void SetRect(float x, float y, float w, float h, int part) override;
    void SetUVRect(float u, float v, float w, float h, int part) override;
    bool HitTest(float x, float y) override;
    Rect GetRect() override;
    void SetTexture(const std::string& textureName, int part) override;
    const char* GetClassName() const override;

    // Held inside 0..1.
    virtual void SetProgress(float progress);
    virtual float GetProgress() const;
    virtual void SetRadial(bool radial);
    virtual void SetVertical(bool vertical);

    cImageCtrl& GetImage() { return image; }

  protected:
    cImageCtrl image;
    float progress = 0.0f;
    Rect rect;
    Rect uvRect{0.0f, 0.0f, 0.0f, 0.0f};
    bool radial = false;
    bool vertical = false;
};

} // namespace kiln
