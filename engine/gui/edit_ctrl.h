#pragma once
// The typing logic of an edit box: characters appended up to a length, Backspace, Enter,
// and the reports of each change. The text itself lives in the derived edit box.
#include "engine/gui/ctrl.h"

namespace kiln
{

class cEditCtrl : public cCtrl
{
  public:
    cEditCtrl(const std::string& name, cWindow* window);

    // Takes every event that reaches it.
    int OnEvent(int code, int p1, int p2) override;
    // Keeps no text here, and no caption: typed texts are never translated.
    void SetText(const std::string& text, int part) override;
    const char* GetClassName() const override;

    virtual std::string GetText() const;
    // The most characters (code points) typing may reach.
    virtual void SetMaxLength(unsigned length);
    virtual unsigned GetMaxLength() const;

  protected:
    void OnKey(int key);
    void OnCharacter(int c);

    unsigned maxLength = 0;
};

} // namespace kiln
