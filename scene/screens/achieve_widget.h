#pragma once
// The achievements wall: a tall scrolling wall with one badge per registered achievement,
// built by the scene when its level holds none.
#include <string>

#include "scene/base/base_widget.h"
#include "scene/effects/animated_sprite.h"
#include "scene/screens/screen_palette.h"

namespace kiln
{
class cFont;
}

class cAchieveBaseWidget : public cBaseWidget
{
  public:
    explicit cAchieveBaseWidget(const std::string& name) : cBaseWidget(name) {}

    void OnFocus() override;
    void OnUnfocus() override;
    void AfterLoad() override;
    void DrawLabel(SceneLabel& label) override;
    int OnEnterPlay() override;
    int OnLeavePlay() override;
    void UpdateCursor() override;
    int InputEditor(int kind, MsgParam param) override;
    virtual int OnEditorCommand(int type, const std::string& command, int index);
    virtual kiln::cFont* GetScoreFont() { return nullptr; }
    virtual kiln::vec2 GetScoreOffset() { return {}; }

    ScenePalette palette;
};

class cAchieveWidget : public cAchieveBaseWidget
{
  public:
    cAchieveWidget() : cAchieveBaseWidget("achieve") {}

    void SetLevelName(const std::string& levelName) override;
    void LoadLevel(kiln::ByteStream& stream, int version) override;
    void RenderPlay(kiln::RenderBatch* batch) override;
    int OnEditorCommand(int type, const std::string& command, int index) override;
    kiln::cFont* GetScoreFont() override { return scoreFont; }
    kiln::vec2 GetScoreOffset() override { return {0.0f, -75.0f}; }

    // Builds the wall tiles and the badges of every registered achievement.
    void BuildWall();

    AnimatedSprite front;
    kiln::cFont* scoreFont = nullptr;
};

// The lower left box of the screen where the view does not scroll.
bool InNoScrollBox(const kiln::vec2& cursor);
