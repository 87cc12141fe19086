#pragma once
// The window functions of the level editor's windows: "freeze" (freeze and hide layers),
// "object" (name, tag and data of the selection) and "name" (the level name). Each works on
// the focused scene and leaves it alone when no scene has the focus.
#include <memory>
#include <string>

#include "engine/gui/window_function.h"
#include "scene/base/base_widget.h"

namespace kiln
{
class cCheckBoxSysCtrl;
class cCtrl;
class cWindow;
} // namespace kiln

// The scene widget that has the focus, or null.
cBaseWidget* FocusedScene();

class cFreezeWF : public kiln::cWindowFunction
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

    kiln::cCheckBoxSysCtrl* freezeBoxes[kLayerCount] = {};
    kiln::cCheckBoxSysCtrl* hideBoxes[kLayerCount] = {};

  private:
    void OnClicked(kiln::cWindow* window, const std::string& control);
};

// The edits' shared part: the character that opened the window is not typed into them.
class cEditorEditWF : public kiln::cWindowFunction
{
  protected:
    bool SwallowChar();
    bool swallowNextChar = false;
};

class cObjectWF : public cEditorEditWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

    kiln::cCtrl* nameEdit = nullptr;
    kiln::cCtrl* tagEdit = nullptr;
    kiln::cCtrl* dataEdit = nullptr;

  private:
    void Apply();
    void NextField(kiln::cWindow* window);
};

class cNameWF : public cEditorEditWF
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

    kiln::cCtrl* nameEdit = nullptr;

  private:
    // False (and a warning) when the typed name is not a level name.
    bool Apply();
};

// The window function of an editor window by its name; null for every other window.
std::unique_ptr<kiln::cWindowFunction> MakeEditorWindowFunction(const std::string& window);
