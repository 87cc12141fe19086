#pragma once
// Runs the real entry code headless: a fresh home for settings and log, a private lock
// folder, and a clock that the test advances by exactly one fixed step per frame.
#include <SDL.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/app/winmain.h"
#include "engine/fs/path_record.h"
#include "engine/render/dx8.h"
#include "platform/gfx/gfx_control.h"
#include "platform/os/os.h"
#include "support/test_paths.h"

namespace kiln_test
{

// The fake performance counter; a test may move it on from another thread (an SDL timer)
// while the main loop waits for a message.
inline std::atomic<int64_t>& FakeClockNow()
{
    static std::atomic<int64_t> now{0};
    return now;
}

inline int64_t FakeClock()
{
    return FakeClockNow();
}

// The time of day of every run, so that the game's random numbers start from one seed.
inline plat::LocalTime FixedTimeOfDay()
{
    return {12, 0, 0, 0};
}

// A pointer move to (x, y) and a left click there, through SDL's queue in client pixels.
inline void PushLeftClick(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        e = SDL_Event{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

class EntryRun
{
  public:
    EntryRun()
    {
        home_ = MakeTempFolder();
        setenv("XDG_DATA_HOME", (home_ + "/data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", home_.c_str(), 1);
        plat::SetPerformanceCounterSource(&FakeClock);
        plat::SetLocalTimeSource(&FixedTimeOfDay);
        kiln::SetDeviceSleep([](unsigned) {});
        plat::ClearGraphicsFaults();
        hooks.afterFrame = &EntryRun::AfterFrame;
        hooks.user = this;
    }
    ~EntryRun()
    {
        plat::SetPerformanceCounterSource(nullptr);
        plat::SetLocalTimeSource(nullptr);
        kiln::SetDeviceSleep(nullptr);
        plat::ClearGraphicsFaults();
        plat::SetFrameCapture(false);
        plat::OverrideWorkArea(nullptr);
    }

    // Runs the program; every frame the clock moves on by one fixed step and `frame` is
    // called with the frame number. The window closes when it returns false or after
    // maxFrames frames.
    int Run(std::function<bool(int)> frame, int maxFrames = 600)
    {
        frame_ = std::move(frame);
        maxFrames_ = maxFrames;
        return kiln::WinMain(hooks);
    }

    std::string LogText() const
    {
        std::ifstream in(home_ + "/data/Morvenhold/Quenbry/Quillmoor2/_log.html", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // The folder the game's settings and log go to ({AppPath}).
    std::string AppFolder() const { return home_ + "/data/Morvenhold/Quenbry/Quillmoor2"; }

    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    // The game starts in a window rather than full screen.
    void StartWindowed() const
    {
        std::filesystem::create_directories(AppFolder() + "/conf");
        std::ofstream(AppFolder() + "/conf/settings.lua") << "runWindowed = true\n";
    }

    // The run's own folder (its settings and log live below "data"); free for fixtures too.
    const std::string& Home() const { return home_; }

    kiln::EntryHooks hooks;

  private:
    static bool AfterFrame(void* user, int frame)
    {
        auto* self = static_cast<EntryRun*>(user);
        FakeClockNow() += plat::QueryPerformanceFrequency() / 30 + 1;
        if (frame >= self->maxFrames_)
            return false;
        return self->frame_ ? self->frame_(frame) : false;
    }

    std::string home_;
    std::function<bool(int)> frame_;
    int maxFrames_ = 600;
};

} // namespace kiln_test
