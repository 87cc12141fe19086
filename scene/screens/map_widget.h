#pragma once
// The world map: the points of the 40 levels by the player's grades, the dotted trail
// through the opened ones, decor; a click on a point makes it the current level.
#include <string>

#include "scene/base/base_widget.h"
#include "scene/screens/screen_palette.h"

class cMapBaseWidget : public cBaseWidget
{
  public:
    explicit cMapBaseWidget(const std::string& name);

    void OnFocus() override;
    void OnUnfocus() override;
    void AfterLoad() override;
    int InputPlay(int kind, MsgParam param) override { return cBaseWidget::InputPlay(kind, param); }
    int OnEnterPlay() override;
    int OnLeavePlay() override;
    int OnObjectClick(cObject* object) override;
    int InputEditor(int kind, MsgParam param) override;
    virtual int OnEditorMouseDown(int button);
    virtual int OnEditorCommand(int type, const std::string& command, int index);

    // The placing type of the editor (7 while map points are placed).
    int placeType = 0;
    ScenePalette palette;
};

class cMapWidget : public cMapBaseWidget
{
  public:
    cMapWidget();

    void OnFocus() override;
    void OnUnfocus() override;
    void SetLevelName(const std::string& levelName) override;
    int OnEditorCommand(int type, const std::string& command, int index) override;
};

// The map's palette page.
const PalettePage& MapPalettePage();
// The cup achievements a set of grades earns: all bronze or better, all silver or better,
// all gold; in that order.
struct CupAchievements {
    bool bronze = true, silver = true, gold = true;
};
CupAchievements CupsFromGrades(const int* grades, int count);
// The lowest index in 0..count-1 that no entry of used names; -1 when all are taken.
int LowestFreeLevelIndex(const std::vector<int>& used, int count);
