#pragma once
// A slider drawn as a nine-slice track with a thumb on it; both pictures shift one cell in
// their textures while the pointer is over the slider.
#include "engine/gui/frame_ctrl.h"
#include "engine/gui/image_ctrl.h"
#include "engine/gui/slider_ctrl.h"

namespace kiln
{

class cSliderSysCtrl : public cSliderCtrl
{
  public:
    cSliderSysCtrl(const std::string& name, cWindow* window);

    void Render() override;
    int OnEvent(int code, int p1, int p2) override;
    void Move(float dx, float dy, int part) override;
    // The rectangle setters place the thumb, the frame setters the track.
    void SetRect(float x, float y, float w, float h, int part) override;
    void SetUVRect(float u, float v, float w, float h, int part) override;
    void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int part) override;
    void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int part) override;
    // Part bit 4 is the track, bit 2 the thumb; part 0 means both.
    void SetTexture(const std::string& textureName, int part) override;
    const char* GetClassName() const override;
    Rect GetTrackRect() override;
    Rect GetThumbRect() override;

    bool IsHovered() const { return hovered; }
    cImageCtrl& GetThumb() { return thumb; }
    cFrameCtrl& GetTrack() { return track; }

  protected:
    cImageCtrl thumb;
    cFrameCtrl track;
    bool hovered = false;
};

} // namespace kiln
