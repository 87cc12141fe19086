#pragma once
// Naming a profile: "profile_add" adds a further profile (it has a "cancel" button),
// "profile_new" names the player of a fresh installation (it has none).
#include <string>

#include "framework/screens/base_wf.h"

namespace kiln
{
class cCtrl;
}

// Whether a typed character may go into a player name: with a Japanese, Korean or Chinese
// locale only ASCII letters, digits and "_"; otherwise anything but "_!$%'()[],.?+-*/:".
bool AcceptNameChar(int codePoint, bool cjk);
// The name with leading and trailing spaces removed.
std::string TrimName(const std::string& name);

class cProfileAddWF : public cBaseWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

  private:
    void Shown(kiln::cWindow* window);
    void FocusName(kiln::cWindow* window);
    // False when the name was refused (a message box says why).
    bool Confirm(kiln::cWindow* window);
    bool IsAddWindow() const { return cancel != nullptr; }

    kiln::cCtrl* cancel = nullptr;
    kiln::cCtrl* name = nullptr;
};
