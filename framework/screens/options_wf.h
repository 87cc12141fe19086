#pragma once
// The options: sound and music volumes, full screen (the box "cbWindowed" ticked means full
// screen), the current player's hints, and back to where the window was opened from.
#include <memory>

#include "engine/sound/sound.h"
#include "framework/screens/base_wf.h"

namespace kiln
{
class cSliderCtrl;
class cCheckBoxSysCtrl;
} // namespace kiln

class cOptionsWF : public cBaseWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

  private:
    void Fill(kiln::cWindow* window);
    void ShowValues();
    void OnSlider(kiln::cWindow* window, int index);
    void OnChecked(kiln::cWindow* window, int index, int checked);
    void OnClicked(kiln::cWindow* window, int index);
    bool TypingPlays() const;

    kiln::cSliderCtrl* sound = nullptr;
    kiln::cSliderCtrl* music = nullptr;
    kiln::cCheckBoxSysCtrl* fullscreen = nullptr;
    kiln::cCheckBoxSysCtrl* hints = nullptr;
    std::unique_ptr<kiln::cSound> typing;
};
