#pragma once
// The story comics between chapters: a picture frame and a caption, advanced by a key or
// a mouse press; after the last picture (or at once on Escape) the following screen.
#include <string>

#include "scene/base/base_widget.h"
#include "scene/screens/screen_palette.h"

class cComicsFrame;
class cComicsText;

class cComicsBaseWidget : public cBaseWidget
{
  public:
    explicit cComicsBaseWidget(const std::string& name) : cBaseWidget(name) {}

    void OnFocus() override;
    void OnUnfocus() override;
    void AfterLoad() override;
    void Clear() override;
    int InputPlay(int kind, MsgParam param) override;
    int OnEnterPlay() override;
    int OnLeavePlay() override;
    virtual int OnEditorCommand(int type, const std::string& command, int index);
    virtual void SetupComics(const std::string& pictureList, const std::string& font,
                             const std::string& keyList, const std::string& next);

    cComicsFrame* frame = nullptr;
    cComicsText* text = nullptr;
    std::string pictures;
    std::string fontName;
    std::string textKeys;
    std::string nextScreen;
    ScenePalette palette;
};

class cComicsWidget : public cComicsBaseWidget
{
  public:
    cComicsWidget() : cComicsBaseWidget("comics") {}

    void RenderPlay(kiln::RenderBatch* batch) override { cComicsBaseWidget::RenderPlay(batch); }
    int OnEditorCommand(int type, const std::string& command, int index) override
    {
        return cComicsBaseWidget::OnEditorCommand(type, command, index);
    }
};

const PalettePage& ComicsPalettePage();
