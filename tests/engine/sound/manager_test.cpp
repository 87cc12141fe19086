// The sound manager's life, volumes and the reading of sound files.
#include <minizip/zip.h>

#include <cstdlib>

#include "sound_fixture.h"

namespace kiln_test {
namespace {

using namespace kiln;

TEST(SoundManagerLife, CreateAndDestroyLogTheirOutcome)
{
    LogCapture log;
    // Switched on before the manager is created and off after it is destroyed, so the setting does
    // not carry over into tests that use a driver.
    plat::AudioUseManualOutput(true);
    ASSERT_TRUE(CreateSoundManager());
    EXPECT_TRUE(log.Contains("Ok", "CreateSoundManager"));
    // Kept to show that the refused second creation leaves the existing manager in place.
    cSoundManager* first = g_SoundManager;
    EXPECT_FALSE(CreateSoundManager());
    EXPECT_TRUE(log.Contains("Manager already exists", "CreateSoundManager"));
    EXPECT_EQ(g_SoundManager, first);
    // Each list starts with its placeholder.
    EXPECT_EQ(first->soundBuffers.size(), 1u);
    // The placeholder takes index 0, so real entries count from 1 and a lookup can return 0 for
    // "not found".
    EXPECT_EQ(first->musicBuffers.size(), 1u);
    EXPECT_EQ(first->streamBuffers.size(), 1u);
    ASSERT_EQ(first->musicList.size(), 1u);
    EXPECT_EQ(first->musicList[0]->name, "unnamed");

    DestroySoundManager();
    EXPECT_EQ(g_SoundManager, nullptr);
    EXPECT_TRUE(log.Contains("Ok", "DestroySoundManager"));
    DestroySoundManager();
    EXPECT_TRUE(log.Contains("Manager does not exist", "DestroySoundManager"));
    plat::AudioUseManualOutput(false);
}

TEST(SoundManagerLife, InitialisesOnTheDummyDriver)
{
    // SDL reads the variable when audio is initialised, so it must be set before the manager is
    // created.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    ASSERT_TRUE(CreateSoundManager());
    // Failures are logged with the word "code" and a number, as in the test without a device, so
    // its absence means a clean start.
    EXPECT_FALSE(log.Contains("code"));
    EXPECT_FALSE(g_SoundManager->paused);
    g_SoundManager->SetPaused(true);
    EXPECT_TRUE(g_SoundManager->paused);
    g_SoundManager->SetPaused(false);
    DestroySoundManager();
    EXPECT_FALSE(log.Contains("Free: BASS_Free"));
}

// With no audio device at all the game runs on, silent.
TEST(SoundManagerLife, WithoutADeviceEverythingIsSilentAndHarmless)
{
    // SDL has no driver of this name, so opening the output fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    // False does not mean there is no manager: the object exists, is used below and still has to
    // be destroyed.
    EXPECT_FALSE(CreateSoundManager());
    // Restored at once, because the environment outlives this test.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(log.Contains("Init: BASS_Init, code: 3", "cSoundManager"));
    EXPECT_TRUE(log.Contains("Init", "CreateSoundManager"));
    ASSERT_NE(g_SoundManager, nullptr);

    std::string folder = MakeTempFolder();
    std::string path = folder + "/beep.wav";
    auto wav = SineWav(0.1f);
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(wav.data(), 1, wav.size(), f);
    std::fclose(f);
    SoundBufferRecord record;
    // The file itself is fine; the 4 comes from loading the sample without a device.
    EXPECT_EQ(ReadSoundBuffer(&record, PathRecord(path)), 4);
    EXPECT_TRUE(log.Contains("ReadSoundBuffer: BASS_SampleLoad", "cDataManager"));
    // Constructing the buffer registers it with the manager under its name, so the pointer is not
    // kept.
    new cSoundManager::cSoundBuffer(record.sample, "beep");

    g_SoundManager->SetVolume(1, 0.5f);
    g_SoundManager->SetVolume(2, 0.5f);
    EXPECT_FLOAT_EQ(g_SoundManager->GetMusicVolume(), 0.5f);
    EXPECT_EQ(PlaySoundOnce("beep"), 0);
    // A looped sound is still returned, with channel 0, so callers can stop it in the usual way.
    cSound* looped = PlayLoopedSound("beep");
    ASSERT_NE(looped, nullptr);
    EXPECT_EQ(looped->channel, 0u);
    StopLoopedSound(looped);
    EXPECT_FALSE(PlayMusic("unnamed"));
    g_SoundManager->SetPaused(true);
    g_SoundManager->SetPaused(false);
    DestroySoundManager();
    EXPECT_EQ(g_SoundManager, nullptr);
}

TEST_F(SoundManagerTest, SetVolumeStoresTenThousandths)
{
    LogCapture log;
    manager->SetVolume(1, 0.25f);
    // 0.25 times 10000 is 2500.
    EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_GVOL_SAMPLE), 2500u);
    EXPECT_FLOAT_EQ(manager->GetSoundVolume(), 0.25f);
    // A value outside 0 to 1 is rejected rather than clamped, so the earlier 0.25 stays.
    manager->SetVolume(1, 1.5f);
    EXPECT_TRUE(log.Contains("SetVolume: volume invalid", "cSoundManager"));
    EXPECT_FLOAT_EQ(manager->GetSoundVolume(), 0.25f);
    manager->SetVolume(1, -0.1f);
    EXPECT_EQ(log.Count("SetVolume: volume invalid"), 2u);

    // Kind 2 covers both module and stream output, since a music track can be either; the two
    // settings must move together.
    manager->SetVolume(2, 0.5f);
    EXPECT_FLOAT_EQ(manager->GetMusicVolume(), 0.5f);
    EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_GVOL_MUSIC), 5000u);
    EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_GVOL_STREAM), 5000u);
    manager->SetVolume(3, 0.1f); // no such kind
    EXPECT_FLOAT_EQ(manager->GetSoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(manager->GetMusicVolume(), 0.5f);
}

// A volume is stored rounded to the nearest ten-thousandth, so writing the read-back value
// into the settings and setting it again at the next start keeps it.
TEST_F(SoundManagerTest, VolumesSurviveSetReadBackAndSetAgain)
{
    // 0.00006 is 0.6 ten-thousandths and is stored as 1, where truncation would give 0; 0.12345 is
    // about 1234.5 and becomes 1235.
    const std::pair<float, uint32_t> cases[] = {{0.3f, 3000}, {0.2999f, 2999}, {0.7f, 7000}, {1.0f, 10000},
                                                {0.0f, 0}, {0.00006f, 1}, {0.12345f, 1235}};
    for (auto [volume, stored] : cases) {
        manager->SetVolume(1, volume);
        EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_GVOL_SAMPLE), stored) << volume;
        // For example, 2999 reads back as roughly 0.2999 and must round to 2999 again, not slip to
        // 2998.
        const float readBack = manager->GetSoundVolume();
        for (int save = 0; save < 3; ++save)
            manager->SetVolume(1, readBack);
        EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_GVOL_SAMPLE), stored) << volume;
    }
}

TEST_F(SoundManagerTest, PlaybackLimitIsClampedToOneToTwenty)
{
    const std::pair<int, uint32_t> cases[] = {{0, 1}, {-3, 1}, {5, 5}, {20, 20}, {50, 20}};
    for (auto [limit, expected] : cases) {
        SoundBufferRecord record;
        // The limit is an input taken from the record, so it has to be set before the read; the
        // sample handle is the output.
        record.limit = limit;
        ASSERT_EQ(ReadSoundBuffer(&record, PathRecord(WriteFile("s.wav", SineWav(0.05f)))), 0);
        plat::SampleInfo info;
        ASSERT_TRUE(plat::SampleGetInfo(record.sample, &info));
        EXPECT_EQ(info.max, expected) << limit;
        EXPECT_TRUE(info.flags & plat::AUDIO_SAMPLE_OVER_POS);
        // No manager buffer was made for this sample, so the test frees it itself.
        plat::SampleFree(record.sample);
    }
}

TEST_F(SoundManagerTest, ReadCodes)
{
    LogCapture log;
    SoundBufferRecord sound;
    StreamBufferRecord stream;
    uint32_t music = 0;
    const std::string missing = folder + "/missing.wav";
    const std::string empty = WriteFile("empty.wav", {});
    // Bytes that form no sound format: the file can be read but not decoded, which gives 4 instead
    // of the 2 for a missing file or the 3 for an empty one.
    const std::string junk = WriteFile("junk.wav", std::vector<uint8_t>(500, 0x33));
    const std::string wav = WriteFile("tone.wav", SineWav(0.05f));

    // A null target gives 4 as well, even though the file is good.
    EXPECT_EQ(ReadSoundBuffer(nullptr, PathRecord(wav)), 4);
    EXPECT_EQ(ReadSoundBuffer(&sound, PathRecord(missing)), 2);
    EXPECT_EQ(ReadSoundBuffer(&sound, PathRecord(empty)), 3);
    EXPECT_EQ(ReadSoundBuffer(&sound, PathRecord(junk)), 4);
    EXPECT_TRUE(log.Contains("ReadSoundBuffer: BASS_SampleLoad "));
    EXPECT_TRUE(log.Contains("junk.wav"));

    EXPECT_EQ(ReadMusicBuffer(nullptr, PathRecord(wav)), 4);
    EXPECT_EQ(ReadMusicBuffer(&music, PathRecord(empty)), 3);
    EXPECT_EQ(ReadMusicBuffer(&music, PathRecord(wav)), 4); // module formats only
    EXPECT_TRUE(log.Contains("ReadMusicBuffer: "));
    EXPECT_EQ(ReadMusicBuffer(&music, PathRecord(WriteFile("m.mod", MakeMod({0}, 1, {})))), 0);
    EXPECT_NE(music, 0u);

    EXPECT_EQ(ReadStreamBuffer(nullptr, PathRecord(wav)), 4);
    EXPECT_EQ(ReadStreamBuffer(&stream, PathRecord(missing)), 2);
    EXPECT_EQ(ReadStreamBuffer(&stream, PathRecord(junk)), 4);
    EXPECT_TRUE(log.Contains("ReadStreamBuffer: "));
    // The failed reads must leave no bytes in the record, which is then reused for the successful
    // one.
    EXPECT_TRUE(stream.bytes.empty());
    EXPECT_EQ(ReadStreamBuffer(&stream, PathRecord(wav)), 0);
    EXPECT_NE(stream.stream, 0u);
    // After a successful read the record holds the file's bytes along with the stream handle.
    EXPECT_FALSE(stream.bytes.empty());
    plat::StreamFree(stream.stream);
}

TEST_F(SoundManagerTest, SoundsAreReadFromZipArchivesToo)
{
    const std::string archive = folder + "/sounds.zip";
    auto wav = LevelWav(0.2f, 0.5f);
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip(zip, "beep.wav", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
    zipWriteInFileInZip(zip, wav.data(), unsigned(wav.size()));
    zipCloseFileInZip(zip);
    // The archive has to be closed before it is read, since closing writes its directory.
    zipClose(zip, nullptr);

    SoundBufferRecord record;
    ASSERT_EQ(ReadSoundBuffer(&record, PathRecord(archive + "/beep.wav")), 0);
    new cSoundManager::cSoundBuffer(record.sample, "beep");
    PlaySoundOnce("beep");
    // The 0.1 seconds rendered lie within the 0.2 second sound, so a peak of 0.5 shows that the
    // unpacked data is intact.
    EXPECT_NEAR(Peak(RenderSeconds(0.1)), 0.5f, 1e-4f);
}

TEST_F(SoundManagerTest, FindGivesTheFirstMatchOrThePlaceholder)
{
    AddSound("click", SineWav(0.05f));
    AddSound("click", SineWav(0.05f));
    // The two sounds of the same name sit at 1 and 2, and the search stops at the first.
    EXPECT_EQ(manager->FindSoundBuffer("click"), 1);
    // Names are compared with case, so this falls back to the placeholder.
    EXPECT_EQ(manager->FindSoundBuffer("Click"), 0);
    EXPECT_EQ(manager->FindSoundBuffer("unnamed"), 0);
    EXPECT_EQ(manager->FindMusic("nothing"), 0);
    EXPECT_EQ(manager->SoundHandle(0), 0u);
    // The list has three entries, 0 to 2, so 7 is past its end and gives handle 0 like the
    // placeholder.
    EXPECT_EQ(manager->SoundHandle(7), 0u);
    // The second "click" cannot be found by name but is still reachable by index.
    EXPECT_NE(manager->SoundHandle(2), 0u);
}

} // namespace
} // namespace kiln_test
