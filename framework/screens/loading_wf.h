#pragma once
// The loading screen's window: one of the loading pictures, a different one at each
// showing, over the round progress bar. Its textures are read when it is shown and freed
// when it is hidden.
#include "engine/gui/window_function.h"

namespace kiln
{
class cCtrl;
}

class cLoadingWF : public kiln::cWindowFunction
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

    int PictureCount() const { return pictureCount; }
    int NextPicture() const { return nextPicture; }

  private:
    void Register();
    void Shown();
    void Hidden();

    int pictureCount = 0;
    int nextPicture = 0;
    kiln::cCtrl* image = nullptr;
};
