// Start-up of the framework part, the settings file and the level buffers.
#include <algorithm>

#include "engine/app/winmain.h"
#include "engine/fs/file_system.h"
#include "engine/sound/sound_manager.h"
#include "tests/framework/game_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

class SettingsTest : public GameFixture
{
  protected:
    std::string Settings() const { return ReadFile(g_AppPath + "/conf/settings.lua"); }

    // A fresh application object that runs the given settings file at its construction.
    void RestartWithSettings(const std::string& text)
    {
        // The game object goes before the application object it runs on. The file is written after
        // both are gone, so nothing that they save on their way out can replace it.
        garden.reset();
        game.reset();
        plat::MakeDirectories(g_AppPath + "/conf");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the new cGame reads it. Binary mode keeps the line ends as given.
        std::ofstream(g_AppPath + "/conf/settings.lua", std::ios::binary) << text;
        game = std::make_unique<cGame>();
    }
};

TEST_F(SettingsTest, InitCreatesTheFoldersAndOneBufferPerLevel)
{
    cGarden& g = MakeGarden();
    EXPECT_EQ(g.Init(), 0);
    EXPECT_TRUE(cFileSystem::FolderExists(PathRecord(g_AppPath + "/conf")));
    EXPECT_TRUE(cFileSystem::FolderExists(PathRecord(g_AppPath + "/profile")));
    EXPECT_EQ(g.levels.size(), 40u);
    // Init makes the buffers but reads no level file; they stay empty until LoadLevels. The
    // pointer is tested before Size is called on it.
    for (const auto& level : g.levels)
        ASSERT_TRUE(level && level->Size() == 0);
    EXPECT_TRUE(g.mapLevel && g.achieveLevel && g.menuLevel && g.comicsLevel);
    EXPECT_EQ(g.GetAchievementCount(), 30u);
    // Init leaves start-up running with the splash widget focused; the flag falls in
    // FinishLoading.
    EXPECT_TRUE(game->startupRunning);
    ASSERT_NE(game->focusedWidget, nullptr);
    EXPECT_EQ(game->focusedWidget->name, "splash");
}

TEST_F(SettingsTest, TheSettingsFileByteForByte)
{
    cGarden& g = MakeGarden();
    g.Init();
    struct Case {
        int fullscreen;
        float sound, music;
        const char* locale;
        const char* text;
    };
    // runWindowed is the opposite of the fullscreen flag, and the volumes are written with six
    // decimals, so 0.2999 becomes 0.299900. An empty locale still gets its line, with empty
    // quotes.
    const Case cases[] = {
        {1, 0.5f, 0.5f, "en",
         "runWindowed=false\nsoundVolume=0.500000\nmusicVolume=0.500000\ncurrentLocale='en'\n"},
        {0, 0.3f, 1.0f, "de",
         "runWindowed=true\nsoundVolume=0.300000\nmusicVolume=1.000000\ncurrentLocale='de'\n"},
        {1, 0.2999f, 0.0f, "zh_TW",
         "runWindowed=false\nsoundVolume=0.299900\nmusicVolume=0.000000\ncurrentLocale='zh_TW'\n"},
        {1, 0.7f, 0.5f, "",
         "runWindowed=false\nsoundVolume=0.700000\nmusicVolume=0.500000\ncurrentLocale=''\n"},
    };
    // The flag is a global that other tests share, so it is put back at the end. The loop uses
    // EXPECT and not ASSERT, because a failed ASSERT would return before that.
    const int oldFullscreen = g_Fullscreen;
    for (const Case& c : cases) {
        g_Fullscreen = c.fullscreen;
        // Channel 1 is the sound and channel 2 the music.
        g_SoundManager->SetVolume(1, c.sound);
        g_SoundManager->SetVolume(2, c.music);
        game->locale = c.locale;
        EXPECT_EQ(g.SaveSettings(), 0);
        EXPECT_EQ(Settings(), c.text);
    }
    g_Fullscreen = oldFullscreen;
}

TEST_F(SettingsTest, SavedVolumesReadBackUnchanged)
{
    // 0.3, 0.2999 and 0.7 have no exact binary form, so a careless conversion between text and
    // float could shift them a little on each start.
    for (float volume : {0.3f, 0.2999f, 0.7f, 1.0f}) {
        MakeGarden().Init();
        g_SoundManager->SetVolume(1, volume);
        g_SoundManager->SetVolume(2, volume);
        garden->SaveSettings();
        const std::string first = Settings();
        for (int run = 0; run < 3; ++run) {
            RestartWithSettings(Settings());
            cGarden& g = MakeGarden();
            g.Init();
            g.SaveSettings();
            // Each run is compared with the first file and not with the one before, so a small
            // drift over several starts cannot go unnoticed.
            EXPECT_EQ(Settings(), first) << volume;
        }
    }
}

TEST_F(SettingsTest, DamagedOrOutOfRangeSettingsLeaveTheDefaults)
{
    struct Case {
        const char* what;
        const char* settings;
        bool scriptFails;   // the script host reports the file
        const char* logged; // a further line expected, or null
    };
    // A syntax error stops Lua from compiling the file at all, so even the valid soundVolume=0.2
    // above the damaged line has no effect. The other two files are valid Lua and run without a
    // warning; their values are turned down afterwards.
    const Case cases[] = {
        {"a damaged line", "runWindowed=false\nsoundVolume=0.2\nmusicVolume=0.1 0.2 ==\n", true, nullptr},
        {"a volume above 1", "soundVolume=2\nmusicVolume=-1\n", false, "SetVolume: volume invalid"},
        {"not numbers", "soundVolume='loud'\nmusicVolume={}\n", false, nullptr},
    };
    for (const Case& c : cases) {
        // The capture must start before the restart, because the settings file runs while cGame is
        // being constructed.
        LogCapture log;
        RestartWithSettings(c.settings);
        const bool scriptWarned = std::any_of(log.lines.begin(), log.lines.end(), [](const auto& l) {
            return l.sender == "cScript" && l.level == LOG_WARNING;
        });
        EXPECT_EQ(scriptWarned, c.scriptFails) << c.what;
        cGarden& g = MakeGarden();
        g.Init();
        EXPECT_FLOAT_EQ(g_SoundManager->GetSoundVolume(), 0.5f) << c.what;
        EXPECT_FLOAT_EQ(g_SoundManager->GetMusicVolume(), 0.5f) << c.what;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        }
        g.SaveSettings();
        // Saving replaces the bad values in the file with the defaults, so the next start finds
        // usable settings.
        EXPECT_NE(Settings().find("soundVolume=0.500000\nmusicVolume=0.500000\n"), std::string::npos)
            << c.what;
    }
}

TEST_F(SettingsTest, TheLocaleFromTheSettingsOrTheUserOrEnglish)
{
    // Only English and German exist here, so "zz" is a well-formed name without a file and falls
    // back to English. The name with path parts is refused as a name, before it can lead to a file
    // outside the folder.
    WriteStatic("conf/locale_en.lua", "setLocale('GameTitle', 'English')");
    WriteStatic("conf/locale_de.lua", "setLocale('GameTitle', 'Deutsch')");
    struct Case {
        const char* settings;
        const char* locale;
        const char* logged;
    };
    const std::string user = GetUserLocale();
    const Case cases[] = {
        {"currentLocale='de'\n", "de", nullptr},
        {"currentLocale='zz'\n", "en", "Locale with name zz not found, change to en"},
        {"currentLocale='../../x'\n", "en", "Invalid locale name"},
        {"currentLocale=''\n", nullptr, nullptr}, // the user's language, else English
        {"runWindowed=true\n", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        RestartWithSettings(c.settings);
        cGarden& g = MakeGarden();
        g.Init();
        g.FinishLoading();
        if (c.locale) {
            EXPECT_EQ(game->locale, c.locale) << c.settings;
        } else {
            // The user's language depends on the machine that runs the test, and it may have no
            // locale file, so both outcomes are accepted.
            EXPECT_TRUE(game->locale == user || game->locale == "en") << c.settings;
        }
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.settings;
        }
        g.SaveSettings();
        // The locale in effect is saved, not the configured one: after a start with "zz" the file
        // says "en".
        EXPECT_NE(Settings().find("currentLocale='" + game->locale + "'\n"), std::string::npos);
    }
}

TEST_F(SettingsTest, AnExitBeforeTheLocaleIsAppliedKeepsTheConfiguredOne)
{
    struct Case {
        const char* configured;
        const char* written;
    };
    // FinishLoading is not called, so no locale has been applied and the configured text itself is
    // written back. In the third row the quote inside the value would end the Lua string early,
    // and the rest would run at the next start, so an empty name is written instead. The number 42
    // comes back as the string '42'.
    const Case cases[] = {
        {"currentLocale='de'\n", "currentLocale='de'\n"},
        {"", "currentLocale=''\n"},
        {"currentLocale=\"x' os.exit() --\"\n", "currentLocale=''\n"}, // never written back as code
        {"currentLocale=42\n", "currentLocale='42'\n"},
    };
    for (const Case& c : cases) {
        RestartWithSettings(c.configured);
        cGarden& g = MakeGarden();
        g.Init();
        g.SaveSettings();
        const std::string text = Settings();
        // The locale is the last line of the file, so the text from there to the end is exactly
        // that line.
        EXPECT_EQ(text.substr(text.find("currentLocale")), c.written) << c.configured;
    }
}

class LevelsTest : public GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        MakeGarden().Init();
    }
    // Copies the whole content whatever the read position is. The index must lie between 0 and 39,
    // since it is not checked here.
    std::string Bytes(int i) const
    {
        const auto& b = *garden->levels[static_cast<size_t>(i)];
        return std::string(reinterpret_cast<const char*>(b.Data()), b.Size());
    }
};

TEST_F(LevelsTest, LevelFilesAreReadIntoTheirBuffers)
{
    EXPECT_EQ(cMiddle::LevelFileName(7), "{StaticPath}/level/level007.lvl");
    WriteStatic("level/level000.lvl", "zero");
    WriteStatic("level/level039.lvl", "last");
    WriteStatic("level/map.lvl", "map");
    WriteStatic("level/comics.lvl", "comics");
    // Most of the level files do not exist, yet loading succeeds: a missing file leaves its buffer
    // empty.
    EXPECT_TRUE(garden->LoadLevels());
    EXPECT_EQ(Bytes(0), "zero");
    EXPECT_EQ(Bytes(39), "last");
    EXPECT_EQ(Bytes(1), "");
    EXPECT_EQ(garden->mapLevel->Size(), 3u);
    EXPECT_EQ(garden->comicsLevel->Size(), 6u);
    EXPECT_EQ(garden->menuLevel->Size(), 0u);
    EXPECT_EQ(garden->achieveLevel->Size(), 0u);
}

TEST_F(LevelsTest, MovingAndClearingLevels)
{
    // Each buffer holds its own index as text, so a later look at a slot tells where its content
    // came from.
    for (int i = 0; i < 40; ++i)
        garden->levels[static_cast<size_t>(i)]->Assign(std::to_string(i).data(), std::to_string(i).size());
    struct Case {
        const char* op;
        int index, result;
    };
    // The rows run in order on the same buffers. A move swaps the level with its neighbour and
    // returns its new index: 5 up gives 4, and 4 down gives 5 again. At the end of the list, or
    // with an index outside it, nothing moves and the index comes back as given.
    const Case cases[] = {
        {"up", 0, 0},     {"up", 40, 40},   {"up", -1, -1}, {"up", 5, 4},     {"down", 39, 39},
        {"down", 40, 40}, {"down", -3, -3}, {"down", 4, 5}, {"down", 38, 39},
    };
    for (const Case& c : cases) {
        const int got =
            std::string(c.op) == "up" ? garden->MoveLevelUp(c.index) : garden->MoveLevelDown(c.index);
        EXPECT_EQ(got, c.result) << c.op << " " << c.index;
    }
    // Up then down on 5 and 4 put them back; 38 went down to 39.
    EXPECT_EQ(Bytes(4), "4");
    EXPECT_EQ(Bytes(5), "5");
    EXPECT_EQ(Bytes(38), "39");
    EXPECT_EQ(Bytes(39), "38");

    garden->levels[3]->ReadInt();
    // Clearing must also put the read position back to 0, or a level written there later would be
    // read from the middle.
    garden->ClearLevel(3);
    EXPECT_EQ(garden->levels[3]->Size(), 0u);
    EXPECT_EQ(garden->levels[3]->ReadPosition(), 0u);
    // Indices just past both ends are ignored, and the other levels keep their content.
    garden->ClearLevel(40);
    garden->ClearLevel(-1);
    EXPECT_EQ(Bytes(2), "2");
}

TEST_F(LevelsTest, SavingWritesTheBuffersBackWhole)
{
    // The folder is made first, because saving into a missing one fails, as the end of this test
    // shows.
    plat::MakeDirectories(g_StaticPath + "/level");
    garden->levels[2]->WriteInt(0x01020304);
    garden->mapLevel->WriteString("map");
    garden->SaveLevels();
    // Integers are stored with the lowest byte first, so 0x01020304 becomes 04 03 02 01.
    EXPECT_EQ(ReadFile(g_StaticPath + "/level/level002.lvl"), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(ReadFile(g_StaticPath + "/level/level000.lvl"), "");
    EXPECT_EQ(garden->SaveMapLevel(), 0);
    // A string is stored as a two-byte length, low byte first, and then its characters without a
    // closing zero: 3, 0, "map". The explicit size 5 is needed because the literal contains a zero
    // byte, where the constructor would otherwise stop.
    EXPECT_EQ(ReadFile(g_StaticPath + "/level/map.lvl"), std::string("\x03\x00map", 5));
    EXPECT_EQ(garden->SaveAchieveLevel(), 0);
    EXPECT_EQ(garden->SaveMenuLevel(), 0);
    EXPECT_EQ(garden->SaveComicsLevel(), 0);

    // A folder that is not there: the write fails with the helper's code, logged.
    LogCapture log;
    g_StaticPath += "/nowhere";
    EXPECT_NE(garden->SaveMapLevel(), 0);
    EXPECT_TRUE(log.Contains("map.lvl", "File"));
}

} // namespace
} // namespace kiln_test
