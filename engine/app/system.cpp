/*
 * Keeps the shell's process-wide state and wraps small platform services: text commands, window
 * title, user language, system paths, key and cursor queries. The title is stored apart from the
 * window, so it can be set before a window exists, and CreateMainWindow reads it back whenever it
 * builds one.
 */
#include <algorithm>
#include <iterator>

#include "engine/app/game.h"
#include "engine/app/winmain.h"
#include "engine/fs/path_record.h"
#include "engine/gui/locale_texts.h"
#include "engine/text/strings.h"
#include "platform/os/os.h"

namespace kiln
{

plat::HWND g_hWnd = nullptr;
int g_Fullscreen = 1;
unsigned g_RecreateMessage = 0;
// A divisor in MainLoop, so it starts at 1 until WinMain reads the real frequency.
int64_t g_CounterFrequency = 1;
int64_t g_LastCounter = 0;
int g_Inactive = 0;
plat::HWND g_SoundWindow = nullptr;

namespace
{

const unsigned kMaxTitleUnits = 254;

std::string g_windowTitle = kDefaultTitle;
char g_userLanguage[85] = {};

// Keeps at most 254 UTF-16 units of a UTF-8 title, never splitting a character.
std::string ClampTitle(const std::string& utf8)
{
    unsigned units = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone gives the length; a byte that cannot start a character counts as
        // one.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        unsigned need = len == 4 ? 2 : 1;
        // Characters of four bytes take two UTF-16 units: at 253 units used, one more would make
        // 255, so the title ends there. A character cut off by the end of the string is dropped as
        // well.
        if (units + need > kMaxTitleUnits || i + len > utf8.size())
            break;
        units += need;
        i += len;
    }
    return utf8.substr(0, i);
}

} // namespace

int RunCommand(const char* command)
{
    if (!command)
        return 0;
    std::string text(command);
    if (text == "exit") {
        // Only posts the quit; the caller carries on until MainLoop takes the message off the
        // queue.
        plat::PostQuitMessage(0);
    } else if (text == "OnGameStart") {
        // Comes back into RunCommand once, as a "title=" command.
        if (g_Game)
            g_Game->SetWindowTitle(LocaleTexts.Lookup("GameTitle"));
    } else {
        auto [key, value] = SplitPair(text, "=");
        if (key == "title" && text.find('=') != std::string::npos)
            SetWindowTitleText(value);
    }
    return 0;
}

void SetWindowTitleText(const std::string& utf8)
{
    g_windowTitle = ClampTitle(utf8);
    if (g_hWnd)
        plat::SetWindowText(g_hWnd, g_windowTitle);
}

std::string GetWindowTitleText()
{
    return g_windowTitle;
}

// The result may point into a shared buffer that the next call overwrites. "de-AT" gives "de", and
// an empty language gives "en".
const char* GetUserLocale()
{
    std::fill(std::begin(g_userLanguage), std::end(g_userLanguage), '\0');
    std::string lang = plat::GetUserLanguage();
    lang = lang.substr(0, lang.find('-'));
    if (lang.size() > sizeof(g_userLanguage) - 1)
        lang.resize(sizeof(g_userLanguage) - 1);
    if (lang.empty())
        return "en";
    std::copy(lang.begin(), lang.end(), g_userLanguage);
    return g_userLanguage;
}

bool InitSystemPaths()
{
    std::string exe = plat::GetExecutablePath();
    // "/opt/game/run" gives "/opt/game" as g_ExePath and "/opt/game/data" as g_StaticPath.
    size_t cut = exe.find_last_of('/');
    g_ExePath = cut == std::string::npos ? std::string() : exe.substr(0, cut);
    g_StaticPath = g_ExePath + "/data";
    // Without a data folder the suffix stays relative, to the working folder.
    std::string appData = plat::GetAppDataFolder(true);
    g_AppPath = (appData.empty() ? std::string() : appData + "/") + "Morvenhold/Quenbry/" + "Quillmoor2";
    std::string home = plat::GetUserProfileFolder();
    if (!home.empty())
        g_UserPath = home;
    return true;
}

bool IsLeftCtrlDown()
{
    // The high bit means the key is down now; the other bits are ignored.
    return (plat::GetAsyncKeyState(plat::VK_LCONTROL) & 0x8000) != 0;
}

void GetCursorPosition(int* x, int* y)
{
    // A failed query reads as 0, 0, which callers cannot tell from a real position.
    if (!plat::GetCursorClientPos(g_hWnd, x, y)) {
        if (x)
            *x = 0;
        if (y)
            *y = 0;
    }
}

} // namespace kiln
