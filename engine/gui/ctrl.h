#pragma once
// The base of every GUI control: name, flags, id (the index in its window), caption, and
// the virtual operations every control answers. The visual setters take a trailing part
// index that says which part of a composite control the call is meant for; plain
// controls ignore it.
#include <string>

#include "engine/core/geometry.h"

namespace kiln
{

class cGUI;
class cWindow;

class cCtrl
{
  public:
    // With a window the control joins it (the window owns it from here on) and takes the
    // next id; without one it is a part of another control and reports to no window.
    cCtrl(const std::string& name, cWindow* window);
    virtual ~cCtrl();
    cCtrl(const cCtrl&) = delete;
    cCtrl& operator=(const cCtrl&) = delete;

    virtual void Render();
    // 0 when the control takes the event, non-zero when it leaves it to others.
    virtual int OnEvent(int code, int p1, int p2);
    virtual void Refresh();
    virtual const std::string& GetName() const;
    virtual int GetId() const;
    virtual void Move(float dx, float dy, int part);
    virtual void SetRect(float x, float y, float w, float h, int part);
    virtual void SetUVRect(float u, float v, float w, float h, int part);
    virtual void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int part);
    virtual void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int part);
    virtual bool HitTest(float x, float y);
    virtual Rect GetRect();
    virtual void Show(bool show);
    virtual void Enable(bool enable);
    virtual void Ignore(bool ignore);
    virtual void Select(bool select);
    // True when any bit of the mask is set.
    virtual bool TestFlags(int mask) const;
    virtual void SetTexture(const std::string& textureName, int part);
    // Channels 0..1; colours are packed with alpha 1.
    virtual void SetColor(float r, float g, float b, int part);
    // Keeps the first non-empty text as the caption, so a bracketed locale key stays the
    // caption and is translated again on every language change.
    virtual void SetText(const std::string& text, int part);
    virtual void SetFont(const std::string& fontName, int part);
    virtual void SetAlign(int align, int part);
    virtual const std::string& GetCaption() const;
    virtual const char* GetClassName() const;

    cWindow* GetWindow() const { return window; }
    cGUI* GetGui() const { return gui; }
    int GetFlags() const { return flags; }

  protected:
    void SetFlag(int flag, bool on) { flags = on ? flags | flag : flags & ~flag; }

    cWindow* window;
    cGUI* gui;
    std::string name;
    int flags;
    int id = -1;
    std::string caption;
};

// The application's GUI, which controls made without a window belong to.
cGUI* GetApplicationGui();

} // namespace kiln
