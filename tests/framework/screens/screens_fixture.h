#pragma once
// The application object with its GUI and the game object, and windows made for one test
// with a screen window function and the controls it reads.
#include <memory>
#include <string>

#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/label_ctrl.h"
#include "engine/gui/window.h"
#include "framework/screens/message_box_wf.h"
#include "framework/screens/screen_window_functions.h"
#include "tests/framework/game_fixture.h"

namespace kiln_test
{

class ScreensFixture : public GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        MakeGarden();
    }
    kiln::cGUI& Gui() { return *game->gui; }
    // A window with the screens' window function of that name.
    kiln::cWindow* MakeWindow(const std::string& name)
    {
        return Gui().CreateWindow(name, MakeScreenWindowFunction(name));
    }
    template <class T> T* Add(kiln::cWindow* w, const std::string& name) { return new T(name, w); }
    static void Filled(kiln::cWindow* w)
    {
        w->SendEvent(kiln::WE_LOCALE_CHANGED, 0, 0);
        w->SendEvent(kiln::WE_FILLED, 0, 0);
    }
    // The message box with its buttons and the given labels, serving the game object.
    kiln::cWindow* MakeMessageBox(std::initializer_list<const char*> labels)
    {
        kiln::cWindow* box = MakeWindow("messagebox");
        Add<kiln::cButtonSysCtrl>(box, "ok");
        Add<kiln::cButtonSysCtrl>(box, "cancel");
        for (const char* label : labels)
            Add<kiln::cLabelCtrl>(box, label);
        Filled(box);
        garden->messageBox = dynamic_cast<cMessageBoxWF*>(box->function.get());
        return box;
    }
    // GUI ticks of ms milliseconds each: posted events first, then each shown window's update.
    void Tick(int ms, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            Gui().Update(static_cast<float>(ms) / 1000.0f);
    }
};

} // namespace kiln_test
