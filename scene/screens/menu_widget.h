#pragma once
// The main menu's living background: decor only, over a light grey 4:3 area, with the
// window "menu" shown over it while it plays.
#include <string>

#include "scene/base/base_widget.h"
#include "scene/screens/screen_palette.h"

class cMenuBaseWidget : public cBaseWidget
{
  public:
    explicit cMenuBaseWidget(const std::string& name) : cBaseWidget(name) {}

    void OnFocus() override;
    void OnUnfocus() override;
    int OnEnterPlay() override;
    int OnLeavePlay() override;
    virtual int OnEditorCommand(int type, const std::string& command, int index);

    ScenePalette palette;
};

class cMenuWidget : public cMenuBaseWidget
{
  public:
    cMenuWidget() : cMenuBaseWidget("menu") {}

    void Render() override;
    void OnFocus() override;
    void SetLevelName(const std::string& levelName) override { cMenuBaseWidget::SetLevelName(levelName); }
    int OnEditorCommand(int type, const std::string& command, int index) override;
};

// The menu's palette pages: "second" (the main page), "people" and "tree"; null for others.
const PalettePage* MenuPalettePage(const std::string& name);

// The colour under the menu's decor.
inline constexpr uint32_t kMenuBackColor = 0xffc0c0c0u;
