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

// The edit windows' shared handling: the character that opened the window is not typed
// into it, Enter takes the fields (and closes the window when they were taken), Escape
// leaves them.
class cEditorEditWF : public kiln::cWindowFunction
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

  protected:
    virtual void OnFilled(kiln::cWindow* window) = 0;
    virtual void OnShown(kiln::cWindow* window) = 0;
    // False keeps the window open.
    virtual bool Apply() = 0;
    // True when the key was the window's own.
    virtual bool OnOwnKey(kiln::cWindow* window, int key);

    bool swallowNextChar = false;
};

class cObjectWF : public cEditorEditWF
{
  public:
    kiln::cCtrl* nameEdit = nullptr;
    kiln::cCtrl* tagEdit = nullptr;
    kiln::cCtrl* dataEdit = nullptr;

  protected:
    void OnFilled(kiln::cWindow* window) override;
    void OnShown(kiln::cWindow* window) override;
    bool Apply() override;
    // Tab moves the focus "name" -> "tag" -> "data" -> "name".
    bool OnOwnKey(kiln::cWindow* window, int key) override;
};

class cNameWF : public cEditorEditWF
{
  public:
    kiln::cCtrl* nameEdit = nullptr;

  protected:
    void OnFilled(kiln::cWindow* window) override;
    void OnShown(kiln::cWindow* window) override;
    // False (and a warning) when the typed name is not a level name.
    bool Apply() override;
};

// The window function of an editor window by its name; null for every other window.
std::unique_ptr<kiln::cWindowFunction> MakeEditorWindowFunction(const std::string& window);
