#pragma once
// The picture of the comics: its pictures are sprites under the keys "0", "1", ...; each
// advance cross-fades to the next one.
#include <string>
#include <vector>

#include "scene/objects/object.h"

class cComicsFrame : public cObject
{
  public:
    explicit cComicsFrame(cBaseWidget* owner) : cObject(owner) {}

    void DrawEditor() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return 15; }
    bool IsObjectType(int kind) const override { return kind == 15 || kind == 1; }
    kiln::Rect GetFrameRect(int frame) const override;

    // The ";"-separated sprite names, empty pieces skipped; the first is shown.
    virtual void SetPictures(const std::string& list);
};

namespace kiln
{
class cFont;
}

class cComicsText : public cObject
{
  public:
    explicit cComicsText(cBaseWidget* owner) : cObject(owner) {}
    ~cComicsText() override = default;

    void Draw() override;
    void DrawEditor() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return 16; }
    bool IsObjectType(int kind) const override { return kind == 16 || kind == 1; }
    // "r;g;b" is the caption colour; anything else only stored.
    void SetType(const std::string& value) override;
    kiln::Rect GetFrameRect(int frame) const override;

    virtual void SetTexts(const std::string& fontName, const std::string& keyList);

    kiln::cFont* font = nullptr;
    std::vector<std::string> texts;
    int index = 0;
};

// The pen positions of a caption's lines: with n lines of height h, line i at
// y = centre y + n h / 2 - h - i h, each centred on x.
struct CaptionLine {
    std::string text;
    kiln::vec2 pen;
};
std::vector<CaptionLine> LayoutCaption(const std::string& text, const kiln::cFont* font, const kiln::vec2& at,
                                       float centreX);
