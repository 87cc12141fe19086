// Every kind of control, built by layout scripts and driven through the real entry code,
// window layer and main loop; only the game object is the test's own. It loads the data
// folder's atlas, fonts and sounds, makes two windows from their layout scripts the way the
// game does, and then input pushed into SDL's queue clicks, ticks, types, drags and
// selects. Each report must reach the right window function with the right parameters,
// the controls must hold their new states, and the frames read back before and after must
// show them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <memory>
#include <string>
#include <vector>

#include "controls_data.h"
#include "e2e_support.h"
#include "engine/app/game.h"
#include "engine/app/widget.h"
#include "engine/fs/path_record.h"
#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/check_box_sys_ctrl.h"
#include "engine/gui/edit_sys_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/image_list_sys_ctrl.h"
#include "engine/gui/list_sys_ctrl.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "engine/gui/slider_sys_ctrl.h"
#include "engine/gui/window.h"
#include "engine/log/log.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/script/lua_api.h"
#include "engine/script/script.h"
#include "engine/sound/sound_manager.h"
#include "engine/sound/sound_reader.h"
#include "support/frame_png.h"
#include "support/log_capture.h"

namespace
{

using namespace kiln;

struct Event {
    std::string window;
    int code, p1, p2;
    bool operator==(const Event& o) const
    {
        return window == o.window && code == o.code && p1 == o.p1 && p2 == o.p2;
    }
};

std::ostream& operator<<(std::ostream& os, const Event& e)
{
    return os << "{" << e.window << " " << e.code << " " << e.p1 << " " << e.p2 << "}";
}

// What the run leaves for the test to look at once the program has ended.
struct RunRecord {
    std::string dataFolder;
    std::vector<Event> events;
    std::vector<std::string> startFailures;
    int soundsLoaded = 0;
};
RunRecord* g_record = nullptr;

class RecordingFunction : public cWindowFunction
{
  public:
    int OnEvent(cWindow* window, int code, int p1, int p2) override
    {
        if (g_record)
            g_record->events.push_back({window->name, code, p1, p2});
        return cWindowFunction::OnEvent(window, code, p1, p2);
    }
};

struct Backdrop : cWidget {
    Backdrop() : cWidget("backdrop") {}
    void Render() override
    {
        g_Render->SetClearColor(0.12f, 0.14f, 0.18f, 1.0f);
        g_Render->ClearTarget();
        cWidget::Render();
    }
};

template <class T> T* Find(const std::string& window, const std::string& control)
{
    cWindow* w = g_Game->gui->FindWindow(window);
    return w ? dynamic_cast<T*>(w->GetControl(w->FindControl(control))) : nullptr;
}

int IdOf(const std::string& window, const std::string& control)
{
    cWindow* w = g_Game->gui->FindWindow(window);
    return w ? w->FindControl(control) : -1;
}

Rect Cell(int x, int y, int w, int h)
{
    const float s = controls_e2e::kAtlasSize;
    return Rect(x / s, 1.0f - (y + h) / s, w / s, h / s);
}

class ControlsGame : public cGameObject
{
  public:
    void Start() override
    {
        // The entry code points {StaticPath} at the data folder beside the executable, the
        // build's data set. This run reads the folder the test put together in its own
        // temporary place instead (so the build's data set is never touched and every run
        // starts from the same files): the game object is the first of the program's own
        // code to run after the paths are set, so it moves the path here, before anything is
        // read through it. Everything below is then read through "{StaticPath}", as the game
        // reads its data.
        g_StaticPath = g_record->dataFolder;
        RegisterEngineLuaFunctions();
        Load(LoadTexture(PathRecord("{StaticPath}/gui/controls.png"), false), "the controls' atlas");
        for (const char* font : {"a_fontsystem14", "TimesNewRomanItalic22"})
            Load(LoadTexture(PathRecord(std::string("{StaticPath}/font/") + font + ".png"), false), font);
        for (const char* sound : {"click", "mouse_in", "typing"})
            LoadSound(sound);

        new Backdrop();
        g_Game->SetFocusWidget("backdrop");
        FillWindow("display");
        FillWindow("form");
        AddWhatNoScriptFunctionSets();
        g_Game->gui->ShowWindow("display");
        g_Game->gui->ShowWindow("form");
    }
    void Shutdown() override {}

  private:
    void Load(int rc, const std::string& what)
    {
        if (rc != 0)
            g_record->startFailures.push_back(what + ": " + std::to_string(rc));
    }

    // As the loading queue reads a sound: the whole file into a buffer of the manager. With
    // no audio output the library refuses it, and the controls ask for a missing sound.
    void LoadSound(const std::string& name)
    {
        SoundBufferRecord record;
        record.limit = 4;
        if (ReadSoundBuffer(&record, PathRecord("{StaticPath}/sound/" + name + ".wav")) != 0)
            return;
        new cSoundManager::cSoundBuffer(record.sample, name);
        ++g_record->soundsLoaded;
    }

    // What the game does for each window: make it, run its layout script, hand the window
    // to the script's FillWindow, then tell the window its language and that it is filled.
    void FillWindow(const std::string& name)
    {
        cWindow* window = g_Game->gui->CreateWindow(name, std::make_unique<RecordingFunction>());
        if (int rc = luafile(PathRecord("{StaticPath}/gui/" + name + ".lua")))
            return Load(rc, name + ".lua");
        lua_getglobal(g_LuaState, "FillWindow");
        lua_pushlightuserdata(g_LuaState, window);
        if (lua_pcall(g_LuaState, 1, 0, 0) != 0) {
            Load(1, name + ": " + lua_tostring(g_LuaState, -1));
            lua_pop(g_LuaState, 1);
        }
        window->SendEvent(WE_LOCALE_CHANGED, 0, 0);
        window->SendEvent(WE_FILLED, 0, 0);
    }

    // Progress, rows and toolbar pictures have no script function.
    void AddWhatNoScriptFunctionSets()
    {
        if (auto* bar = Find<cProgressBarSysCtrl>("display", "bar"))
            bar->SetProgress(0.65f);
        if (auto* dial = Find<cProgressBarSysCtrl>("display", "dial")) {
            dial->SetRadial(true);
            dial->SetProgress(1.0f);
        }
        if (auto* ring = Find<cProgressBarSysCtrl>("display", "ring")) {
            ring->SetRadial(true);
            ring->SetProgress(0.3f);
        }
        if (auto* list = Find<cListSysCtrl>("display", "list")) {
            for (const char* row : {"  Oak", "  Birch", "  Willow", "  Pine", "  Rowan"})
                list->AddString(list->GetCount(), row, 0);
            list->SelectItem(0, true, false);
        }
        if (auto* tools = Find<cToolbarSysCtrl>("form", "tools"))
            for (int i = 0; i < 4; ++i)
                tools->AddImage(i, "controls", Cell(64 + 16 * i, 80, 16, 16), i);
    }
};

cGameObject* MakeGame()
{
    return new ControlsGame();
}

// The headless screen is 1024 x 768, as the GUI's virtual screen: GUI points map onto
// window pixels with only y flipped.
int WindowY(int guiY)
{
    return 768 - guiY;
}

void PushMotion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = WindowY(y);
    SDL_PushEvent(&e);
}

void PushButton(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = WindowY(y);
    SDL_PushEvent(&e);
}

void PushClick(int x, int y)
{
    PushMotion(x, y);
    PushButton(SDL_MOUSEBUTTONDOWN, x, y);
    PushButton(SDL_MOUSEBUTTONUP, x, y);
}

void PushKey(SDL_Keycode key)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void PushText(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    SDL_PushEvent(&e);
}

// Where the layout scripts put things, in GUI coordinates.
constexpr int kApplyX = 644, kApplyY = 624;
constexpr int kBoxX = 560, kBoxY = 552; // the check box's square, 32 wide from x 544
constexpr int kEditX = 744, kEditY = 468;
constexpr int kTrackY = 410; // the slider track runs from x 48, 400 long
constexpr int kRowX = 248, kRow0Y = 326, kRow2Y = 270;
constexpr int kToolX = 664, kToolY = 284; // the third toolbar cell
constexpr int kLinkX = 570, kLinkY = 400;

// The input of the run, by the frame after which it is pushed.
void PushInput(int frame)
{
    switch (frame) {
    case 5:
        PushClick(kApplyX, kApplyY);
        break;
    case 8:
        PushClick(kBoxX, kBoxY);
        break;
    case 11:
        PushClick(kEditX, kEditY);
        PushText("Hello, kiln!");
        break;
    case 14:
        PushKey(SDLK_BACKSPACE);
        break;
    case 17: // the first press only gives the slider the focus
        PushMotion(248, kTrackY);
        PushButton(SDL_MOUSEBUTTONDOWN, 248, kTrackY);
        break;
    case 18:
        PushMotion(148, kTrackY);
        break;
    case 19:
        PushMotion(368, kTrackY);
        break;
    case 20:
        PushButton(SDL_MOUSEBUTTONUP, 368, kTrackY);
        break;
    case 23:
        PushClick(kRowX, kRow2Y);
        break;
    case 26:
        PushClick(kToolX, kToolY);
        break;
    case 29:
        PushClick(kLinkX, kLinkY);
        break;
    case 32: // rest over the button, which shows its pointer-over picture then
        PushMotion(kApplyX, kApplyY);
        break;
    default:
        break;
    }
}

struct FinalStates {
    bool checked = false;
    std::string edited;
    float sliderValue = -1.0f;
    bool row0 = true, row2 = false;
    int toolbarSelected = -1, toolbarCount = 0;
    int buttonState = -1;
    std::string applyText;
    int ids[7] = {};
};

FinalStates ReadStates()
{
    FinalStates s;
    if (auto* c = Find<cCheckBoxSysCtrl>("form", "remember"))
        s.checked = c->GetCheck();
    if (auto* e = Find<cEditSysCtrl>("form", "name"))
        s.edited = e->GetText();
    if (auto* sl = Find<cSliderSysCtrl>("display", "slider"))
        s.sliderValue = sl->GetValue();
    if (auto* l = Find<cListSysCtrl>("display", "list")) {
        s.row0 = l->IsSelected(0);
        s.row2 = l->IsSelected(2);
    }
    if (auto* t = Find<cToolbarSysCtrl>("form", "tools")) {
        s.toolbarSelected = t->NextSelected(0);
        s.toolbarCount = t->GetCount();
    }
    if (auto* b = Find<cButtonSysCtrl>("form", "apply")) {
        s.buttonState = b->GetState();
        s.applyText = b->GetLabel().GetText();
    }
    return s;
}

std::vector<int> Rgb(const plat::FrameImage& frame, int guiX, int guiY)
{
    const uint8_t* p = frame.Pixel(guiX, WindowY(guiY));
    return {p[0], p[1], p[2]};
}

std::vector<int> Rgb(controls_e2e::Rgba c)
{
    return {c.r, c.g, c.b};
}

// Pixels in a GUI rectangle much brighter than the dark edit field: the typed text.
int BrightPixels(const plat::FrameImage& frame, int x, int y, int w, int h)
{
    int n = 0;
    for (int gy = y; gy < y + h; ++gy)
        for (int gx = x; gx < x + w; ++gx)
            n += Rgb(frame, gx, gy)[1] > 120;
    return n;
}

TEST(ControlsEndToEnd, LayoutScriptsBuildEveryControlAndItsReportsReachTheWindowFunctions)
{
    kiln_test::LogCapture log;
    kiln_test::EntryRun run;
    RunRecord record;
    record.dataFolder = run.Home() + "/static";
    controls_e2e::MakeControlsData(record.dataFolder);
    g_record = &record;
    run.hooks.makeGameObject = &MakeGame;
    plat::FrameImage start, end;
    FinalStates states;
    constexpr int kStartFrame = 3, kEndFrame = 37;
    run.Run([&](int n) {
        PushInput(n);
        if (n == kStartFrame - 1 || n == kEndFrame - 1)
            plat::SetFrameCapture(true);
        if (n == kStartFrame) {
            plat::GetPresentedFrame(&start);
            plat::SetFrameCapture(false);
        }
        if (n == kEndFrame) {
            plat::GetPresentedFrame(&end);
            states = ReadStates();
            const char* names[][2] = {{"form", "apply"},     {"form", "remember"}, {"form", "name"},
                                      {"display", "slider"}, {"display", "list"},  {"form", "tools"},
                                      {"form", "manual"}};
            for (int i = 0; i < 7; ++i)
                states.ids[i] = IdOf(names[i][0], names[i][1]);
        }
        return n < kEndFrame;
    });
    g_record = nullptr;

    for (const std::string& failure : record.startFailures)
        ADD_FAILURE() << "start-up: " << failure;
    for (const auto& line : log.lines)
        EXPECT_NE(line.level, LOG_ERROR) << line.sender << ": " << line.message;
    // Where the audio library took the three sounds, every control found the one it asked for.
    if (record.soundsLoaded == 3) {
        EXPECT_FALSE(log.Contains("sound buffer not found"));
    }

    // The game's order for a window filled from its script, then shown.
    for (const char* window : {"display", "form"}) {
        std::vector<Event> first;
        for (const Event& e : record.events)
            if (e.window == window && first.size() < 5)
                first.push_back(e);
        const std::vector<Event> expected = {{window, WE_CREATED, 0, 0},
                                             {window, WE_LOCALE_CHANGED, 0, 0},
                                             {window, WE_FILLED, 0, 0},
                                             {window, WE_SHOWN, 0, 0},
                                             {window, WE_ACTIVATED, 0, 0}};
        EXPECT_EQ(first, expected);
    }

    // Every report of the run, in the order the window functions got them.
    const int apply = states.ids[0], remember = states.ids[1], name = states.ids[2], slider = states.ids[3],
              list = states.ids[4], tools = states.ids[5], manual = states.ids[6];
    std::vector<Event> expected = {{"form", WE_CLICKED, 0, apply}, {"form", WE_CHECKED, 1, remember}};
    for (int typed = 0; typed < 13; ++typed) // "Hello, kiln!", then the Backspace
        expected.push_back({"form", WE_EDIT_CHANGED, 0, name});
    expected.insert(expected.end(), {{"display", WE_SLIDER_CHANGED, 25, slider},
                                     {"display", WE_SLIDER_CHANGED, 80, slider},
                                     {"display", WE_LIST_SELECTED, 0, list},
                                     {"display", WE_LIST_SELECTED, 2, list},
                                     {"form", WE_LIST_SELECTED, 2, tools},
                                     {"form", WE_EDIT_FOCUS_LOST, 0, name},
                                     {"form", WE_CLICKED, 0, manual}});
    std::vector<Event> reports;
    for (const Event& e : record.events)
        if (e.code >= WE_CLICKED && e.code <= WE_LIST_SELECTED)
            reports.push_back(e);
    EXPECT_EQ(reports, expected);

    EXPECT_TRUE(states.checked);
    EXPECT_EQ(states.edited, "Hello, kiln");
    EXPECT_FLOAT_EQ(states.sliderValue, 80.0f);
    EXPECT_FALSE(states.row0);
    EXPECT_TRUE(states.row2);
    EXPECT_EQ(states.toolbarSelected, states.toolbarCount) << "a toolbar press selects nothing";
    EXPECT_EQ(states.buttonState, BUTTON_HOVER);
    EXPECT_EQ(states.applyText, "Apply") << "the bracketed caption is translated";

    ASSERT_GT(start.width, 0);
    ASSERT_GT(end.width, 0);
    const std::string startPng = kiln_test::WriteFramePng(start, "gui_controls_start.png");
    const std::string endPng = kiln_test::WriteFramePng(end, "gui_controls_end.png");
    using controls_e2e::kBoxFill, controls_e2e::kTick, controls_e2e::kThumb, controls_e2e::kSelection,
        controls_e2e::kPanel, controls_e2e::kButton, controls_e2e::kButtonOver, controls_e2e::kButtonDisabled,
        controls_e2e::kField;
    // The check box's square: clear, then ticked.
    EXPECT_EQ(Rgb(start, kBoxX, kBoxY), Rgb(kBoxFill)) << startPng;
    EXPECT_EQ(Rgb(end, kBoxX, kBoxY), Rgb(kTick)) << endPng;
    // The slider's thumb: in the middle of the track at 50, at four fifths at 80.
    EXPECT_EQ(Rgb(start, 248, kTrackY), Rgb(kThumb)) << startPng;
    EXPECT_NE(Rgb(end, 248, kTrackY), Rgb(kThumb)) << endPng;
    EXPECT_EQ(Rgb(end, 368, kTrackY), Rgb(kThumb)) << endPng;
    // The selection frame under the first row, then under the third.
    EXPECT_EQ(Rgb(start, 430, kRow0Y), Rgb(kSelection)) << startPng;
    EXPECT_EQ(Rgb(start, 430, kRow2Y), Rgb(kPanel)) << startPng;
    EXPECT_EQ(Rgb(end, 430, kRow0Y), Rgb(kPanel)) << endPng;
    EXPECT_EQ(Rgb(end, 430, kRow2Y), Rgb(kSelection)) << endPng;
    // The button's normal picture, then the pointer-over one; the disabled one's own.
    EXPECT_EQ(Rgb(start, 560, 612), Rgb(kButton)) << startPng;
    EXPECT_EQ(Rgb(end, 560, 612), Rgb(kButtonOver)) << endPng;
    EXPECT_EQ(Rgb(end, 792, 612), Rgb(kButtonDisabled)) << endPng;
    // The bar filled to 65 % of its 300 units; the ring's sector clockwise from twelve
    // o'clock over the full dark dial (centre (436, 494), radius 44).
    EXPECT_GT(Rgb(start, 230, 502)[1], 150) << startPng;
    EXPECT_EQ(Rgb(start, 300, 502), Rgb(kField)) << startPng;
    EXPECT_GT(Rgb(start, 459, 513)[1], 150) << startPng;
    EXPECT_EQ(Rgb(start, 436, 464), Rgb(kField)) << startPng;
    // The edit box: empty, then holding the typed text.
    EXPECT_EQ(BrightPixels(start, 560, 456, 368, 24), 0) << startPng;
    EXPECT_GT(BrightPixels(end, 560, 456, 368, 24), 40) << endPng;
}

} // namespace
