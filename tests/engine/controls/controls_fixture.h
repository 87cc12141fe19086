#pragma once
// A GUI of 1024 x 768 on a client of the same size, one window whose function records
// every event it receives, pointer helpers that go through the window's default handling,
// and a count of the interface sounds asked for (with no sound loaded, each one asked for
// logs that its buffer is missing).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"
#include "support/log_capture.h"

namespace controls_test
{

struct Event {
    int code;
    int p1;
    int p2;
    bool operator==(const Event& o) const { return code == o.code && p1 == o.p1 && p2 == o.p2; }
};

inline std::ostream& operator<<(std::ostream& os, const Event& e)
{
    return os << "{" << e.code << " " << e.p1 << " " << e.p2 << "}";
}

class RecordingFunction : public kiln::cWindowFunction
{
  public:
    explicit RecordingFunction(std::vector<Event>& events) : events_(events) {}
    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override
    {
        events_.push_back({code, p1, p2});
        return kiln::cWindowFunction::OnEvent(window, code, p1, p2);
    }

  private:
    std::vector<Event>& events_;
};

class ControlsFixture : public ::testing::Test
{
  protected:
    ControlsFixture() : gui(1024.0f, 768.0f)
    {
        gui.SetClientRect(0, 0, 1024, 768);
        window = gui.CreateWindow("w", std::make_unique<RecordingFunction>(received));
        window->active = true;
        received.clear();
    }

    void MoveTo(int x, int y) { window->SendEvent(kiln::WE_MOUSE_MOVE, 0, kiln::PackGuiPoint(x, y)); }
    void Press(int x, int y) { window->SendEvent(kiln::WE_LBUTTON_DOWN, 0, kiln::PackGuiPoint(x, y)); }
    void Release(int x, int y) { window->SendEvent(kiln::WE_LBUTTON_UP, 0, kiln::PackGuiPoint(x, y)); }
    void Click(int x, int y)
    {
        MoveTo(x, y);
        Press(x, y);
        Release(x, y);
    }
    // Delivers what the controls posted.
    void Tick() { gui.Update(0.0f); }

    // The events with one of the codes, in order, then forgets every event received.
    std::vector<Event> Take(std::initializer_list<int> codes)
    {
        std::vector<Event> out;
        for (const Event& e : received)
            for (int c : codes)
                if (e.code == c)
                    out.push_back(e);
        received.clear();
        return out;
    }

    size_t Sounds(const std::string& name) const
    {
        return log.Count("sound buffer not found '" + name + "'");
    }

    kiln_test::LogCapture log;
    std::vector<Event> received;
    kiln::cGUI gui;
    kiln::cWindow* window = nullptr;
};

} // namespace controls_test
