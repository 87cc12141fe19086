#pragma once
// A window function that records every event it receives, and a small control with a
// rectangle that records its control events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/window.h"

namespace gui_test
{

struct Received {
    std::string who; // window name, or control name for control events
    int code;
    int p1;
    int p2;
    bool operator==(const Received& o) const
    {
        return who == o.who && code == o.code && p1 == o.p1 && p2 == o.p2;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Received& r)
{
    return os << "{" << r.who << " " << r.code << " " << r.p1 << " " << r.p2 << "}";
}

using Journal = std::vector<Received>;

// Records, then runs an optional reaction, then answers with the default handling or with
// a fixed result.
class RecordingFunction : public kiln::cWindowFunction
{
  public:
    explicit RecordingFunction(Journal& journal) : journal_(journal) {}

    int OnEvent(kiln::cWindow* window, int code, int p1, int p2) override
    {
        journal_.push_back({window->name, code, p1, p2});
        if (react)
            react(window, code, p1, p2);
        if (useDefault)
            return kiln::cWindowFunction::OnEvent(window, code, p1, p2);
        return result;
    }

    std::function<void(kiln::cWindow*, int, int, int)> react;
    bool useDefault = true;
    int result = 0;

  private:
    Journal& journal_;
};

class TestCtrl : public kiln::cCtrl
{
  public:
    TestCtrl(const std::string& name, kiln::cWindow* window, Journal* journal, kiln::Rect rect = {})
        : cCtrl(name, window), rect_(rect), journal_(journal)
    {
    }

    int OnEvent(int code, int p1, int p2) override
    {
        if (journal_)
            journal_->push_back({name, code, p1, p2});
        if (code == kiln::CE_KEY_DOWN || code == kiln::CE_CHAR)
            return takesKeys ? 0 : 1;
        if (code == kiln::CE_MOUSE_PRESS && !takesPress)
            return 1;
        return cCtrl::OnEvent(code, p1, p2);
    }
    bool HitTest(float x, float y) override { return rect_.Contains(x, y); }
    kiln::Rect GetRect() override { return rect_; }
    void Render() override { ++renders; }
    void SetText(const std::string& text, int part) override
    {
        texts.push_back(text);
        cCtrl::SetText(text, part);
    }

    bool takesKeys = false;
    bool takesPress = true;
    int renders = 0;
    std::vector<std::string> texts;

  private:
    kiln::Rect rect_;
    Journal* journal_;
};

// A GUI of 1024 x 768 on a client area of the same size, so client and GUI pixels differ
// only by the flipped y axis.
class GuiFixture : public ::testing::Test
{
  protected:
    GuiFixture() : gui(1024.0f, 768.0f) { gui.SetClientRect(0, 0, 1024, 768); }

    kiln::cWindow* Make(const std::string& name, bool active = true, bool modal = false)
    {
        auto fn = std::make_unique<RecordingFunction>(journal);
        functions[name] = fn.get();
        kiln::cWindow* w = gui.CreateWindow(name, std::move(fn));
        w->active = active;
        w->modal = modal;
        return w;
    }
    // The events received since the last call, then forgets them.
    Journal Take()
    {
        Journal out;
        out.swap(journal);
        return out;
    }
    // Only the events with the given code, in order, as "who" names.
    static std::vector<std::string> Who(const Journal& j, int code)
    {
        std::vector<std::string> out;
        for (const auto& r : j)
            if (r.code == code)
                out.push_back(r.who);
        return out;
    }

    Journal journal;
    std::map<std::string, RecordingFunction*> functions;
    kiln::cGUI gui;
};

} // namespace gui_test
