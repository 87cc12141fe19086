#pragma once
// What the game object's message box service calls on the window function of the window
// "messagebox": the screens' message box window function implements it, and the game
// object finds it on that window's function when the window is created.
#include <string>

class cMessageBoxLink
{
  public:
    virtual ~cMessageBoxLink() = default;
    virtual int SetImages(const std::string& image, const std::string& icon) = 0;
    virtual int SetTexts(const std::string& text, const std::string& title) = 0;
    virtual int SetButtons(const std::string& okText, const std::string& cancelText) = 0;
    virtual void SetCommand(const std::string& command) = 0;
    virtual std::string GetCommand() const = 0;
    virtual int GetResult() const = 0;
};
