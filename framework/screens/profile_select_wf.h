#pragma once
// The list of player profiles: pick one, add one, delete one (after a question), back to
// the menu. The slider scrolls the list; its upper end stands for the first row.
#include <string>
#include <vector>

#include "framework/screens/base_wf.h"

namespace kiln
{
class cListSysCtrl;
class cSliderCtrl;
} // namespace kiln

class cProfileSelectWF : public cBaseWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

    // The profile ids in the order of the list rows.
    const std::vector<std::string>& RowIds() const { return ids; }

  private:
    void FillList(kiln::cWindow* window);
    void AskDelete();
    void Choose();
    void OnClicked(kiln::cWindow* window, int index);

    kiln::cListSysCtrl* list = nullptr;
    kiln::cSliderCtrl* slider = nullptr;
    std::vector<std::string> ids;
};
