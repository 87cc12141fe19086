// The game object's life: construction, the framework's start-up steps, the settings file
// and the destruction order.
#include "framework/game/middle.h"

#include "engine/app/game.h"
#include "engine/app/winmain.h"
#include "engine/fs/data_manager.h"
#include "engine/fs/file_system.h"
#include "engine/log/log.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "engine/text/strings.h"
#include "framework/loading/loading_widget.h"
#include "framework/profile/profile_folders.h"
#include "platform/audio/audio.h"
#include "platform/os/os.h"

cMiddle* g_Middle = nullptr;

namespace
{

const char* const kSender = "cMiddle";

void CreateFolderWhenMissing(const std::string& folder)
{
    if (!kiln::cFileSystem::FileExists(kiln::PathRecord(folder)))
        kiln::cFileSystem::CreateFolder(folder);
}

// A global volume as the library holds it (0..10,000), as the settings file writes it.
double StoredVolume(uint32_t option)
{
    // Scales the library's range to 0..1, so 5,000 becomes 0.5; a reading above 10,000 is out of
    // range and becomes 0.
    const uint32_t raw = plat::AudioGetConfig(option);
    return raw > 10000 ? 0.0 : static_cast<double>(raw) / 10000.0;
}

} // namespace

cMiddle::cMiddle()
{
    g_Middle = this;
}

cMiddle::~cMiddle()
{
    // Releases the members in a fixed order while g_Middle is still set, so destructors that run
    // here can reach this object through it. The derived part is already gone by then, so virtual
    // calls end at cMiddle's own versions.
    levels.clear();
    comicsLevel.reset();
    menuLevel.reset();
    achieveLevel.reset();
    mapLevel.reset();
    currentPlayer.reset();
    weather.reset();
    TextureInfoExSheets().clear();
    playerValueNames.clear();
    achievements.clear();
    players.clear();
    if (g_Middle == this)
        g_Middle = nullptr;
}

// At 01:02:03 the sum is 3,723 seconds and the seed 3,723,000. The largest value, for 23:59:59, is
// 86,399,000, which fits 32 bits, and whole seconds of a day are exact in a float.
uint32_t cMiddle::SeedFromTimeOfDay(int hour, int minute, int second)
{
    const float seconds = static_cast<float>(hour * 3600 + minute * 60 + second);
    return static_cast<uint32_t>(seconds * 1000.0);
}

int cMiddle::Init()
{
    kiln::LogMessage(kSender, kiln::LOG_NORMAL, "Start game initialization...");
    const plat::LocalTime now = plat::GetLocalTime();
    randomState = SeedFromTimeOfDay(now.hour, now.minute, now.second);
    CreateFolderWhenMissing("{AppPath}/conf/");
    CreateFolderWhenMissing("{AppPath}/profile/");
    RemoveStaleTempFiles();
    // Starts from an empty list, so a repeated call does not append a second set of buffers.
    levels.clear();
    // The count is virtual, which is why this belongs in Init and not in the constructor: with
    // cGarden it gives 40, while during cMiddle's construction the base's 10 would answer. The
    // buffers are made empty here and LoadLevels is called later, from FinishLoading.
    for (int i = 0; i < GetLevelCount(); ++i)
        levels.push_back(std::make_unique<kiln::ByteStream>());
    mapLevel = std::make_unique<kiln::ByteStream>();
    achieveLevel = std::make_unique<kiln::ByteStream>();
    menuLevel = std::make_unique<kiln::ByteStream>();
    comicsLevel = std::make_unique<kiln::ByteStream>();
    return 0;
}

std::string cMiddle::SettingsText()
{
    std::string locale = kiln::g_Game ? kiln::g_Game->locale : std::string();
    // Before start-up has applied a locale (a close during the splash or the loading), the
    // one the settings named is kept rather than lost; only a plain locale name is written,
    // since the file is run as a script at the next start.
    if (locale.empty()) {
        const std::string configured = kiln::GetCurrentLocale(std::string());
        if (kiln::IsValidLocaleName(configured))
            locale = configured;
    }
    // runWindowed is the inverse of the fullscreen flag. Each line is a Lua assignment, and the
    // locale sits in single quotes, which is why its name has to be a plain one.
    return kiln::FormatString("runWindowed=%s\nsoundVolume=%f\nmusicVolume=%f\ncurrentLocale='%s'\n",
                              kiln::g_Fullscreen ? "false" : "true",
                              StoredVolume(plat::AUDIO_CONFIG_GVOL_SAMPLE),
                              StoredVolume(plat::AUDIO_CONFIG_GVOL_MUSIC), locale);
}

int cMiddle::SaveSettings()
{
    // Without a current player the profile and the registry are left alone, and only the settings
    // file is written.
    if (currentPlayer) {
        currentPlayer->Save();
        SavePlayers();
    }
    kiln::cDataManager::WriteTextFile(SettingsText(), kiln::PathRecord("{AppPath}/conf/settings.lua"));
    return 0;
}

void cMiddle::EndSplash()
{
    kiln::LogMessage(kSender, kiln::LOG_NORMAL, "End splash screen");
    kiln::LoadTexture(kiln::PathRecord("{StaticPath}/texture/system/gui_system"), false);
    // Made before the focus call, which looks the widget up by name.
    new cLoadingWidget(this);
    if (kiln::g_Game)
        kiln::g_Game->SetFocusWidget("loading");
    kiln::LogMessage(kSender, kiln::LOG_NORMAL, "Start loading...");
}

void cMiddle::FinishLoading()
{
    kiln::LogMessage(kSender, kiln::LOG_NORMAL, "Loading complete. Finish game initialization...");
    const auto& textures = kiln::Textures();
    const auto widescreen = textures.find("widescreen");
    // A borrowed pointer into the texture table, or null when no texture of that name is loaded.
    widescreenTexture = widescreen != textures.end() ? widescreen->second.get() : nullptr;
    if (weather && weatherInit)
        weatherInit(weather.get(), GetBatch());
    std::string lastId;
    // Must precede SwitchPlayer, as it fills both the registry and the id to switch to. When the
    // registry file cannot be read the id stays empty, and SwitchPlayer is still called with it.
    ReadPlayers(&lastId);
    kiln::LogMessage(kSender, kiln::LOG_NORMAL, "Found %i Player profiles", static_cast<int>(players.size()));
    kiln::LogMessage(kSender, kiln::LOG_NORMAL, "Switch to player '%s'", lastId);
    SwitchPlayer(lastId);
    LoadLevels();
}
