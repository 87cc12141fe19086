#pragma once
// The main menu: start, achievements, profiles, options and exit, and the greeting of the
// current player. cMainGDWF handles the two buttons that change the screen and leaves the
// rest to cMainWF.
#include "framework/screens/base_wf.h"

namespace kiln
{
class cCtrl;
}

class cMainWF : public cBaseWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

  private:
    void Greet();
    void OnClicked(kiln::cWindow* window, int index);

    kiln::cCtrl* profileLabel = nullptr;
};

class cMainGDWF : public cMainWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;
};
