#pragma once
// The one message box: its texts, pictures, buttons, the command the game object acts on
// once the box has been answered, and the answer (0 "ok", 1 "cancel").
#include <string>

#include "framework/game/message_box_link.h"
#include "framework/screens/base_wf.h"

class cMessageBoxWF : public cBaseWF, public cMessageBoxLink
{
  public:
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override;

    // Each returns 1 and changes nothing until the layout has been filled.
    int SetImages(const std::string& image, const std::string& icon) override;
    int SetTexts(const std::string& text, const std::string& title) override;
    int SetButtons(const std::string& okText, const std::string& cancelText) override;
    void SetCommand(const std::string& newCommand) override { command = newCommand; }
    std::string GetCommand() const override { return command; }
    int GetResult() const override { return result; }
    // True once a button has answered the box since it was last shown.
    bool IsAnswered() const { return answered; }

  private:
    void OnKey(kiln::cWindow* window, int key);
    void OnClicked(kiln::cWindow* window, int index);

    int result = 1;
    std::string command;
    kiln::cWindow* window = nullptr;
    bool answered = false;
    bool pauseHeld = false; // the pause counter is raised once per showing
};
