#pragma once
// The game framework's object on the engine: start-up after the engine, the settings file,
// the profiles and achievements, the screens and their windows, the message box, the level
// files held in memory, a few drawing services, the sprite lookup and the game's random
// generator. One instance exists (made concrete by cGarden); code of every subsystem
// reaches it through g_Middle.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/fs/byte_stream.h"
#include "engine/fs/path_record.h"
#include "framework/game/achievement_info.h"
#include "framework/game/texture_info_ex.h"
#include "framework/profile/player_base.h"

namespace kiln
{
class cTexture;
class cWidget;
class cWindow;
class cWindowFunction;
class RenderBatch;
} // namespace kiln

class cMessageBoxLink;
class Weather;

// Message box flags: the icon in the low byte, the buttons in the second.
enum MessageBoxFlags : int {
    MB_ICON_ERROR = 0x01,
    MB_ICON_INFO = 0x02,
    MB_ICON_WARNING = 0x04,
    MB_ICON_QUESTION = 0x08,
    MB_BUTTONS_OK = 0x100,
    MB_BUTTONS_OK_CANCEL = 0x200,
    MB_BUTTONS_YES_NO = 0x400,
};

// The side borders of a window wider than 4:3: each border's width and the 4:3 content
// between them, in pixels.
struct WidescreenBorders {
    int border = 0;
    int content = 0;
};

class cMiddle
{
  public:
    cMiddle();
    cMiddle(const cMiddle&) = delete;
    cMiddle& operator=(const cMiddle&) = delete;

    // Start-up, settings and shutdown.
    virtual ~cMiddle();
    virtual int Init();
    virtual int SaveSettings();
    virtual int SavePlayers();
    virtual void EndSplash();
    virtual void FinishLoading();

    // Profiles.
    virtual cPlayerBase* NewPlayer(const std::string& id) = 0;
    virtual std::string AddPlayer(const std::string& displayName);
    virtual int DeletePlayer(const std::string& id);
    virtual int SwitchPlayer(const std::string& id);
    virtual std::string GetPlayerFolder(const std::string& id);
    virtual std::string FindPlayerId(const std::string& displayName);
    // An id the registry lists or whose folder already holds a profile file.
    bool PlayerIdTaken(const std::string& id);

    // Screens, windows and the message box.
    virtual kiln::cWindow* CreateWindow(const std::string& name, const std::string& layoutFile,
                                        std::unique_ptr<kiln::cWindowFunction> function);
    virtual int ShowScreenWindow(const std::string& name, int mode);
    virtual void HideScreenWindows();
    virtual bool OnMessageBoxResult(const std::string& windowName);
    virtual int GetScreenWindowMode();
    virtual void MessageBox(int flags, const std::string& text, const std::string& command);

    // Drawing.
    virtual kiln::RenderBatch* GetBatch();
    virtual SpriteInfoEx GetSpriteInfoEx(const std::string& name);
    virtual void DrawSystemText(const std::string& text, float x, float y);
    virtual void DrawWidescreenBorders(kiln::RenderBatch* batch);

    // Achievements and player values.
    virtual void AddAchievement(const std::string& name, const std::string& descriptionKey, int points);
    virtual unsigned GetAchievementCount();
    virtual unsigned FindAchievement(const std::string& name);
    virtual void PopupAchieve(const std::string& name, const std::string& textKey);
    virtual void AddPlayerValueName(const std::string& name);
    virtual int GetPlayerValueCount();

    // Level buffers.
    virtual int GetResourceCount() { return 3; }
    virtual int GetLevelCount() { return 10; }
    virtual bool LoadLevels();
    virtual void SaveLevels();
    virtual int SaveMapLevel();
    virtual int SaveAchieveLevel();
    virtual int SaveMenuLevel();
    virtual int SaveComicsLevel();
    virtual int MoveLevelUp(int index);
    virtual int MoveLevelDown(int index);
    virtual void ClearLevel(int index);
    // Writes a level buffer to its file safely and keeps the result as the last write's.
    int NoteLevelWrite(const kiln::ByteStream* buffer, const kiln::PathRecord& path);

    // Screens and input.
    virtual void ChangeScreen(const std::string& to, const std::string& from);
    virtual kiln::cWidget* GetFocusedWidget();
    virtual kiln::vec2 GetCursorPos();
    virtual int GetVersion() = 0;
    virtual int GetLevelVersion() = 0;

    // The game random generator: one 32-bit state, advanced by every draw of every form.
    float Random(float low, float high) { return low + (high - low) * RandomFraction(); }
    // An index in 0..n-1 (0 when n is not positive).
    int RandomIndex(int n)
    {
        uint32_t bits = NextRandomBits();
        return n > 0 ? static_cast<int>(bits % static_cast<uint32_t>(n)) : 0;
    }
    float RandomFraction() { return static_cast<float>(NextRandomBits()) / 32768.0f; }

    // The settings file's text: the display mode, both global volumes and the locale.
    std::string SettingsText();
    // The random state for a local time of day: its seconds since midnight times 1000.
    static uint32_t SeedFromTimeOfDay(int hour, int minute, int second);

    // The border arithmetic of DrawWidescreenBorders, and its two quads (the right one
    // mirrored) added to a batch.
    static WidescreenBorders ComputeWidescreenBorders(int viewportX, int viewportWidth, int viewportHeight);
    void AddWidescreenQuads(kiln::RenderBatch* batch, const WidescreenBorders& borders, int height);

    // Reads "{AppPath}/profile/info.dat" into the registry; *currentId gets the last
    // current player's id (empty when the file cannot be read). False when it cannot be read.
    bool ReadPlayers(std::string* currentId);

    // The file name of a level buffer: "level%03i.lvl" and the four scene files, in
    // "{StaticPath}/level/".
    static std::string LevelFileName(int index);
    static std::string LevelFolder() { return "{StaticPath}/level/"; }

    int editorSwitch = 0;
    // The result of the last level file write (a SafeWriteResult) and that file's name; a
    // write of every level buffer keeps its first failure.
    int lastLevelWrite = 0;
    std::string lastLevelWriteFile;
    uint32_t randomState = 0;
    std::unique_ptr<cPlayerBase> currentPlayer;
    std::map<std::string, std::string> players;
    int nextPlayerNumber = 0;
    // The bytes of an "info.dat" that was read as damaged, kept beside it before the first
    // save over it; empty once kept (or when the file was sound).
    std::vector<uint8_t> damagedRegistryBytes;
    std::vector<AchievementInfo> achievements;
    std::vector<std::string> playerValueNames;
    float backColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    cMessageBoxLink* messageBox = nullptr;
    int screenWindowMode = 0;
    kiln::cTexture* widescreenTexture = nullptr;
    // Made and freed through the game's links: the scene framework builds it.
    std::unique_ptr<Weather, void (*)(Weather*)> weather{nullptr, nullptr};
    void (*weatherInit)(Weather* weather, kiln::RenderBatch* batch) = nullptr;
    std::vector<std::unique_ptr<kiln::ByteStream>> levels;
    std::unique_ptr<kiln::ByteStream> mapLevel;
    std::unique_ptr<kiln::ByteStream> achieveLevel;
    std::unique_ptr<kiln::ByteStream> menuLevel;
    std::unique_ptr<kiln::ByteStream> comicsLevel;

  private:
    uint32_t NextRandomBits()
    {
        randomState = randomState * 69069u + 1u;
        return randomState & 0x7FFFu;
    }
};

// The framework pointer: set by cMiddle's constructor, cleared by its destructor.
extern cMiddle* g_Middle;
