/*
 * Helpers the screen tests share for preparing a profile on disk and for judging what a run shows
 * and logs. A test builds its ProfileData from FreshProfile and passes it to WriteProfile before
 * the run starts. During the run ControlCentre gives the points to click, and afterwards Near and
 * Rgb check and print pixels of the captured frames.
 */
#include "screen_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/fs/byte_stream.h"
#include "engine/gui/ctrl.h"
#include "engine/gui/gui.h"
#include "engine/gui/locale_texts.h"
#include "engine/gui/window.h"

namespace screens_e2e
{

namespace
{

void WriteBytes(const std::string& path, const kiln::ByteStream& stream)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(stream.Data()), static_cast<std::streamsize>(stream.Size()));
}

} // namespace

kiln::vec2 ControlCentre(const std::string& window, const std::string& control)
{
    kiln::cWindow* w = kiln::g_Game->gui->FindWindow(window);
    if (!w)
        return {};
    const int i = w->FindControl(control);
    // An index at or past the count is taken as no such control, so the lookup below never reads
    // beyond the end.
    if (i >= w->GetControlCount())
        return {};
    const kiln::Rect r = w->controls[static_cast<size_t>(i)]->GetRect();
    return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

bool Near(const uint8_t* p, int r, int g, int b, int tolerance)
{
    // The bytes widen to int before subtracting, so differences can go negative; at tolerance 40,
    // 200 matches 240 but 199 does not.
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
           std::abs(p[2] - b) <= tolerance;
}

std::string Rgb(const uint8_t* p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

std::set<std::string> EmptyTexts()
{
    std::set<std::string> keys;
    for (const auto& [key, text] : kiln::LocaleTexts.Entries())
        if (text.empty())
            keys.insert(key);
    return keys;
}

bool ReportsMissingResource(const std::string& message)
{
    std::string lower = message;
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool missing = lower.find("not found") != std::string::npos ||
                         lower.find("can't load") != std::string::npos ||
                         lower.find("missing") != std::string::npos;
    // Exclusions are tested before the kinds, so "window a.lvl not found" gives false while "a.png
    // not found" gives true.
    if (!missing || lower.find(".lvl") != std::string::npos ||
        lower.find("settings.lua") != std::string::npos)
        return false;
    for (const char* kind :
         {"texture", "sprite", "sound", "music", "stream", "font", "window", ".png", ".ogg", ".lua"})
        if (lower.find(kind) != std::string::npos)
            return true;
    return false;
}

ProfileData FreshProfile()
{
    ProfileData data;
    data.name = "Ann";
    data.achieveProgress.assign(30, 0.0f);
    data.achieveNew.assign(30, 0);
    data.levels.assign(40, LevelProgress{});
    data.levels[0].grade = LEVEL_READY;
    return data;
}

void WriteProfile(const std::string& appFolder, ProfileData data)
{
    const std::string folder = appFolder + "/profile";
    // std::ofstream creates no directories, so both levels must exist before the writes below.
    std::filesystem::create_directories(folder + "/plr000");
    PlayerRegistry registry;
    registry.nextNumber = 1;
    registry.names["plr000"] = data.name;
    registry.currentId = "plr000";
    kiln::ByteStream info;
    WriteInfoDat(info, registry);
    WriteBytes(folder + "/info.dat", info);
    kiln::ByteStream middle;
    WriteMiddleDat(middle, data);
    WriteBytes(folder + "/plr000/middle.dat", middle);
}

} // namespace screens_e2e
