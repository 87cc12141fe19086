// Effects: sounds, one-shot and looped playback.
#include "sound_fixture.h"

namespace kiln_test {
namespace {

using namespace kiln;

TEST_F(SoundManagerTest, PlaceholderNameGivesASilentSoundWithoutMessage)
{
    // The capture starts before the sound is built, so messages from the constructor are caught
    // too.
    LogCapture log;
    cSound sound("unnamed");
    EXPECT_EQ(sound.channel, 0u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SoundManagerTest, MissingBufferLogsOnceAtConstructionAndOnceAtPlay)
{
    LogCapture log;
    cSound sound("no_such_sound");
    EXPECT_EQ(log.Count("constructor: sound buffer not found 'no_such_sound'"), 1u);
    // Both calls fail, but the message is counted once: after the first one, the sound is marked
    // as warned.
    EXPECT_FALSE(sound.Play());
    EXPECT_FALSE(sound.Play());
    EXPECT_EQ(log.Count("Play: invalid sound (id = 0)"), 1u);
    EXPECT_TRUE(sound.warned);
}

TEST_F(SoundManagerTest, SoundPlaysAtTheSoundVolume)
{
    AddSound("tone", SineWav(0.5f, 0.8f));
    manager->SetVolume(1, 0.5f);
    cSound sound("tone");
    ASSERT_NE(sound.channel, 0u);
    EXPECT_TRUE(sound.Play());
    // The file's amplitude of 0.8 times the volume of 0.5 gives a peak of 0.4.
    EXPECT_NEAR(Peak(RenderSeconds(0.1)), 0.4f, 0.005f);
}

TEST_F(SoundManagerTest, OneShotPlaysOnAfterItsSoundIsDeleted)
{
    // A limit of 4 leaves room for both playbacks at once.
    AddSound("tone", SineWav(0.5f), 4);
    // The result 0 does not prove that anything is heard, since the call also returns 0 once the
    // manager is gone; the peaks below do.
    EXPECT_EQ(PlaySoundOnce("tone"), 0);
    {
        // The block ends right after Play, so the sound object is gone before any audio is
        // rendered.
        cSound kept("tone");
        kept.Play();
    }
    RenderSeconds(0.1);
    auto out = RenderSeconds(0.2);
    EXPECT_GT(Peak(out), 1.f - 1e-6f); // both still sound (0.8 + 0.8, clipped)
    // By now 0.1 + 0.2 + 0.3 = 0.6 seconds have been rendered, more than the 0.5 seconds of the
    // tone.
    RenderSeconds(0.3);
    EXPECT_EQ(Peak(RenderSeconds(0.1)), 0.f); // and both ended with their data
}

TEST_F(SoundManagerTest, LoopedSoundRunsUntilStopped)
{
    AddSound("hum", LevelWav(0.05f, 0.5f));
    cSound* hum = PlayLoopedSound("hum");
    ASSERT_NE(hum->channel, 0u);
    // Copied now because hum is not touched again after StopLoopedSound.
    uint32_t channel = hum->channel;
    // The file lasts 0.05 seconds, so one second of steady level needs about twenty passes through
    // it.
    EXPECT_NEAR(Peak(RenderSeconds(1.0), 0, kRate * 9 / 10), 0.5f, 1e-4f);
    EXPECT_EQ(plat::ChannelIsActive(channel), plat::AUDIO_ACTIVE_PLAYING);
    StopLoopedSound(hum);
    EXPECT_EQ(plat::ChannelIsActive(channel), plat::AUDIO_ACTIVE_STOPPED);
    EXPECT_EQ(Peak(RenderSeconds(0.1)), 0.f);
}

TEST_F(SoundManagerTest, DeletingALoopedSoundStopsIt)
{
    AddSound("hum", LevelWav(0.05f, 0.5f));
    cSound* hum = PlayLoopedSound("hum");
    RenderSeconds(0.1);
    // Deleting is the only stop here, in contrast to a one-shot sound, which plays on without its
    // object.
    delete hum;
    EXPECT_EQ(Peak(RenderSeconds(0.1)), 0.f);
}

TEST_F(SoundManagerTest, ANewPlaybackTakesOverTheOldestWhenAllAreBusy)
{
    // With a limit of 1, the one-second tone is still busy when the second sound asks to play.
    AddSound("tone", SineWav(1.f), 1);
    cSound first("tone");
    first.Play();
    RenderSeconds(0.1);
    cSound second("tone");
    EXPECT_TRUE(second.Play());
    EXPECT_NE(second.channel, first.channel);
    // The first sound's channel is gone; using it does nothing.
    EXPECT_FALSE(first.Play());
    EXPECT_EQ(plat::ChannelIsActive(second.channel), plat::AUDIO_ACTIVE_PLAYING);
    // Nothing was rendered since second.Play(), so position 0 shows a start from the beginning.
    EXPECT_EQ(plat::ChannelGetPosition(second.channel, plat::AUDIO_POS_BYTE), 0u);
}

TEST_F(SoundManagerTest, ThreeDSampleGetsTheManagersDistances)
{
    LogCapture log;
    auto wav = SineWav(0.1f);
    // Loaded directly because AddSound has no way to pass the 3D flag.
    uint32_t sample = plat::SampleLoadMemory(wav.data(), 0, uint32_t(wav.size()), 1, plat::AUDIO_SAMPLE_3D);
    new cSoundManager::cSoundBuffer(sample, "spatial");
    cSound sound("spatial");
    EXPECT_NE(sound.channel, 0u);
    EXPECT_FALSE(log.Contains("BASS_ChannelSet3DAttributes"));
    EXPECT_TRUE(sound.Play());
}

TEST_F(SoundManagerTest, SoundsOutlivingTheManagerAreHarmless)
{
    AddSound("hum", LevelWav(0.05f, 0.5f));
    cSound* hum = PlayLoopedSound("hum");
    cSound* kept = new cSound("hum");
    // Both sounds still exist here, one of them looping. The calls below must cope without a
    // manager, and TearDown then skips its own destroy.
    DestroySoundManager();
    EXPECT_FALSE(kept->Play());
    delete kept;
    StopLoopedSound(hum);
    EXPECT_EQ(PlaySoundOnce("hum"), 0);
    EXPECT_FALSE(PlayMusic("hum"));
}

} // namespace
} // namespace kiln_test
