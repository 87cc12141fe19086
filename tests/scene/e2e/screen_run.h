#pragma once
// A scripted run of the whole game for the screen scenes: the game object with the screen
// scenes linked in and {StaticPath} on the build's data set, steps that each wait for a
// condition before they act, input pushed through SDL's queue at points of the GUI's
// virtual 1024 x 768 screen, and frames read back as PNG.
#include <SDL.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "engine/app/game.h"
#include "engine/render/render.h"
#include "framework/game/garden_entry.h"
#include "framework/profile/profile_files.h"
#include "platform/gfx/gfx_control.h"
#include "scene/base/base_widget.h"
#include "scene/screens/screen_links.h"
#include "support/frame_png.h"

namespace screens_e2e
{

struct ScreenGame : cGardenEntry {
    static GardenLinks Links()
    {
        GardenLinks links;
        AddScreenSceneLinks(links);
        return links;
    }
    ScreenGame() : cGardenEntry(Links()) {}
    void Start() override
    {
        kiln::g_StaticPath = KILN_BUILT_DATA;
        cGardenEntry::Start();
    }
};

inline kiln::cGameObject* MakeScreenGame()
{
    return new ScreenGame();
}

// The focused scene, when it is a scene.
inline cBaseWidget* FocusedScene()
{
    return kiln::g_Game ? dynamic_cast<cBaseWidget*>(kiln::g_Game->focusedWidget) : nullptr;
}

inline bool Playing(const std::string& name)
{
    cBaseWidget* scene = FocusedScene();
    return scene && scene->name == name && scene->mode == SCENE_PLAY;
}

// A point of the virtual screen (y up) in client pixels (y down), through the 4:3 area.
inline void VirtualToClient(const kiln::vec2& v, int& x, int& y)
{
    const kiln::IntRect area = kiln::g_Render ? kiln::g_Render->fullArea : kiln::IntRect{0, 0, 1024, 768};
    const float scale = static_cast<float>(area.height) / 768.0f;
    const float border = (static_cast<float>(area.width) - 1024.0f * scale) / 2.0f;
    x = static_cast<int>(border + v.x * scale + 0.5f);
    y = static_cast<int>(static_cast<float>(area.height) - v.y * scale + 0.5f);
}

inline void MoveTo(const kiln::vec2& v)
{
    int x = 0, y = 0;
    VirtualToClient(v, x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

inline void ClickAt(const kiln::vec2& v)
{
    int x = 0, y = 0;
    VirtualToClient(v, x, y);
    kiln_test::PushLeftClick(x, y);
}

inline void PressKey(SDL_Keycode key)
{
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
}

// A world point of the focused scene on the virtual screen.
inline kiln::vec2 WorldOnScreen(const kiln::vec2& world)
{
    kiln::vec2 v;
    if (cBaseWidget* scene = FocusedScene())
        scene->WorldToVirtual(v, world);
    return v;
}

// Steps run one after another; a step answers true when it is done. The run ends after
// the last step.
class Script
{
  public:
    using Step = std::function<bool(int)>;

    Script& Then(Step step)
    {
        steps_.push_back(std::move(step));
        return *this;
    }
    Script& Wait(int frames)
    {
        auto left = std::make_shared<int>(frames);
        return Then([left](int) { return --*left <= 0; });
    }
    Script& Until(std::function<bool()> condition)
    {
        return Then([condition](int) { return condition(); });
    }
    Script& Do(std::function<void()> action)
    {
        return Then([action](int) {
            action();
            return true;
        });
    }
    // Reads back the next presented frame into image and writes it as the PNG name.
    Script& Capture(plat::FrameImage& image, const std::string& fileName, std::string& written)
    {
        Do([] { plat::SetFrameCapture(true); });
        Wait(1);
        return Do([&image, fileName, &written] {
            plat::GetPresentedFrame(&image);
            plat::SetFrameCapture(false);
            written = kiln_test::WriteFramePng(image, fileName);
        });
    }

    bool operator()(int frame)
    {
        if (at_ >= steps_.size())
            return false;
        if (steps_[at_](frame))
            ++at_;
        return at_ < steps_.size();
    }
    bool Finished() const { return at_ >= steps_.size(); }
    size_t At() const { return at_; }

  private:
    std::vector<Step> steps_;
    size_t at_ = 0;
};

// The pixel of a frame at a point of the virtual screen.
inline const uint8_t* PixelAt(const plat::FrameImage& image, const kiln::vec2& v)
{
    int x = 0, y = 0;
    VirtualToClient(v, x, y);
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    return image.Pixel(x, y);
}

// A log line that reports a missing texture, sprite sheet, sound, font or window. The
// gameplay levels are not part of these screens, and a first start has no settings file:
// neither counts.
bool ReportsMissingResource(const std::string& message);

// The centre of a control of a window, in virtual units; (0, 0) when there is none.
kiln::vec2 ControlCentre(const std::string& window, const std::string& control);

// A pixel within the tolerance of a colour in each channel, and its colour as text.
bool Near(const uint8_t* p, int r, int g, int b, int tolerance = 40);
std::string Rgb(const uint8_t* p);

// The locale keys whose text is empty: a key the locale lacks enters the table with one.
std::set<std::string> EmptyTexts();

// Writes the registry and one profile named "Ann" (id plr000) with the given data.
void WriteProfile(const std::string& appFolder, ProfileData data);

// A profile as a new player has it: 40 levels with the first ready, 30 achievements.
ProfileData FreshProfile();

} // namespace screens_e2e
