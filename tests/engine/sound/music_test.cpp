// Music tracks: fades, loops, module orders, the cross-fade and the paused output.
#include "sound_fixture.h"

namespace kiln_test {
namespace {

using namespace kiln;

class MusicTest : public SoundManagerTest
{
  protected:
    void SetUp() override
    {
        SoundManagerTest::SetUp();
        // Two tracks one can tell apart: the first sounds only left, the second only right.
        AddStreamMusic("music1", LevelWav(3.f, 0.5f, 0));
        AddStreamMusic("music2", LevelWav(3.f, 0.5f, 1));
    }
};

TEST_F(MusicTest, PlayMusicCrossFadesOverOneSecondEachWay)
{
    ASSERT_TRUE(PlayMusic("music1"));
    auto in = TenthLevels(RenderSeconds(1.0), 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(in[i], 0.5f * (i + 0.5f) / 10, 0.002f) << i;

    ASSERT_TRUE(PlayMusic("music2"));
    auto out = RenderSeconds(1.0);
    auto fall = TenthLevels(out, 0), rise = TenthLevels(out, 1);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(fall[i], 0.5f * (1 - (i + 0.5f) / 10), 0.002f) << i;
        EXPECT_NEAR(rise[i], 0.5f * (i + 0.5f) / 10, 0.002f) << i;
    }
    EXPECT_FALSE(Music("music1").IsActive()); // faded out and stopped
    EXPECT_TRUE(Music("music2").IsActive());

    // The new track loops: it plays on past the end of its three seconds.
    RenderSeconds(3.0);
    EXPECT_TRUE(Music("music2").IsActive());
    EXPECT_NEAR(Peak(RenderSeconds(0.1), 1), 0.5f, 1e-4f);
}

TEST_F(MusicTest, MusicPlaysAtTheMusicVolumeNotItsSquare)
{
    manager->SetVolume(2, 0.5f);
    ASSERT_TRUE(PlayMusic("music1"));
    RenderSeconds(1.0);
    EXPECT_NEAR(Peak(RenderSeconds(0.1), 0), 0.25f, 1e-4f);
    manager->SetVolume(2, 0.4f); // while it plays
    EXPECT_NEAR(Peak(RenderSeconds(0.1), 0), 0.2f, 1e-4f);
    float volume = 0.f;
    plat::ChannelGetAttribute(Music("music1").Handle(), plat::AUDIO_ATTRIB_VOL, &volume);
    EXPECT_EQ(volume, 1.f);
}

TEST_F(MusicTest, AskingForThePlayingMusicKeepsItPlaying)
{
    PlayMusic("music1");
    RenderSeconds(1.5);
    ASSERT_TRUE(PlayMusic("music1"));
    RenderSeconds(1.0);
    EXPECT_TRUE(Music("music1").IsActive());
    EXPECT_NEAR(Peak(RenderSeconds(0.1), 0), 0.5f, 1e-4f);
}

TEST_F(MusicTest, UnknownMusicIsLoggedByTheNameAskedFor)
{
    LogCapture log;
    PlayMusic("music1");
    EXPECT_FALSE(PlayMusic("no_such_track"));
    EXPECT_TRUE(log.Contains("Play: invalid music 'no_such_track'", "cMusic"));
    // The playing track still fades out, as for any change of music.
    RenderSeconds(1.1);
    EXPECT_FALSE(Music("music1").IsActive());

    auto* orphan = new cMusic("orphan", "no_such_buffer");
    EXPECT_FALSE(orphan->Play());
    EXPECT_TRUE(log.Contains("Play: invalid music 'orphan'"));
    EXPECT_FALSE(orphan->IsActive());
    EXPECT_FALSE(orphan->SetVolume(0.5f));
    EXPECT_FALSE(orphan->SetLoop());
    EXPECT_FALSE(orphan->Fade(true, 1.f));
}

TEST_F(MusicTest, MusicStartedWhilePausedWaitsForActivation)
{
    manager->SetPaused(true);
    ASSERT_TRUE(PlayMusic("music1"));
    EXPECT_TRUE(manager->paused);
    EXPECT_EQ(Peak(RenderSeconds(0.5)), 0.f);
    manager->SetPaused(false);
    auto in = TenthLevels(RenderSeconds(1.0), 0);
    EXPECT_NEAR(in[0], 0.025f, 0.002f); // the fade-in starts when the output does
    EXPECT_NEAR(in[9], 0.475f, 0.002f);
}

TEST_F(SoundManagerTest, ModuleMusicStartsFromItsStartOrder)
{
    // Order 0 is a silent pattern; order 1 sounds a note at once.
    AddModuleBuffer("tune", MakeMod({0, 1}, 2, {{1, 0, 0, 428}}));
    auto* fromTop = new cMusic("top", "tune");
    auto* fromSecond = new cMusic("second", "tune", 1, 0);
    EXPECT_EQ(fromSecond->startOrder, 1);
    EXPECT_EQ(fromTop->buffer, 1);

    ASSERT_TRUE(fromSecond->Play());
    EXPECT_GT(Peak(RenderSeconds(0.1)), 0.01f);
    uint32_t handle = fromSecond->Handle();
    EXPECT_EQ(plat::ChannelGetPosition(handle, plat::AUDIO_POS_MUSIC_ORDER) & 0xFFFF, 1u);

    // Still in its start order: playing again leaves the row where it is.
    uint64_t before = plat::ChannelGetPosition(handle, plat::AUDIO_POS_MUSIC_ORDER);
    ASSERT_TRUE(fromSecond->Play());
    EXPECT_EQ(plat::ChannelGetPosition(handle, plat::AUDIO_POS_MUSIC_ORDER), before);

    // The other instance of the same module goes back to order 0.
    ASSERT_TRUE(fromTop->Play());
    EXPECT_EQ(plat::ChannelGetPosition(handle, plat::AUDIO_POS_MUSIC_ORDER), 0u);
    EXPECT_EQ(Peak(RenderSeconds(0.3)), 0.f);
}

TEST_F(SoundManagerTest, FadeOutStopsAndFadeInRisesToFull)
{
    AddStreamMusic("track", LevelWav(3.f, 0.5f));
    cMusic& track = Music("track");
    ASSERT_TRUE(track.Fade(true, 0.5f));
    ASSERT_TRUE(track.Play());
    RenderSeconds(0.5);
    float volume = 0.f;
    plat::ChannelGetAttribute(track.Handle(), plat::AUDIO_ATTRIB_VOL, &volume);
    EXPECT_EQ(volume, 1.f);
    ASSERT_TRUE(track.Fade(false, 0.25f));
    RenderSeconds(0.2);
    EXPECT_TRUE(track.IsActive());
    RenderSeconds(0.1);
    EXPECT_FALSE(track.IsActive());
    EXPECT_TRUE(track.SetVolume(0.3f));
}

} // namespace
} // namespace kiln_test
