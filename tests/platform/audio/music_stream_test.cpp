// Module music and streams from memory.
#include "mixer_fixture.h"

namespace kiln_test {
namespace {

using namespace plat;

// Order 0 plays a silent pattern, order 1 a pattern whose first row sounds a note.
std::vector<uint8_t> TwoOrderModule()
{
    return MakeMod({0, 1}, 2, {{1, 0, 0, 428}});
}

AudioHandle LoadMusic(const std::vector<uint8_t>& file, uint32_t flags = 0)
{
    // The whole vector is handed over from offset 0 with its length cut to 32 bits. A refused file
    // gives handle 0, with the reason left in AudioErrorGetCode.
    return MusicLoadMemory(file.data(), 0, static_cast<uint32_t>(file.size()), flags);
}

AudioHandle CreateStream(const std::vector<uint8_t>& file, uint32_t flags = 0)
{
    // The pointer goes straight into the caller's vector, so the callers keep the file in a local
    // for as long as the stream plays.
    return StreamCreateMemory(file.data(), 0, file.size(), flags);
}

TEST_F(MixerTest, ModulePlaysFromTheGivenOrder)
{
    auto file = TwoOrderModule();
    AudioHandle music = LoadMusic(file, AUDIO_MUSIC_PRESCAN | AUDIO_MUSIC_SURROUND2 | AUDIO_MUSIC_RAMPS);
    ASSERT_NE(music, 0u) << AudioErrorGetCode();
    // The low 16 bits hold the order and the bits above them the row, so the mask compares the
    // order alone.
    EXPECT_EQ(ChannelGetPosition(music, AUDIO_POS_MUSIC_ORDER) & 0xFFFF, 0u);

    ASSERT_TRUE(ChannelSetPosition(music, 1, AUDIO_POS_MUSIC_ORDER));
    EXPECT_EQ(ChannelGetPosition(music, AUDIO_POS_MUSIC_ORDER), 1u); // order 1, row 0
    ASSERT_TRUE(ChannelPlay(music, false));
    EXPECT_GT(Peak(RenderSeconds(0.1)), 0.01f);
    // One row lasts 7.68 s / 64 = 0.12 s, so after 0.1 s the module is still inside order 1.
    EXPECT_EQ(ChannelGetPosition(music, AUDIO_POS_MUSIC_ORDER) & 0xFFFF, 1u);

    ASSERT_TRUE(ChannelSetPosition(music, 0, AUDIO_POS_MUSIC_ORDER));
    // 0.5 s covers just over four of the silent pattern's 64 rows, so order 1 is not reached
    // again. An exact zero also shows that the jump cut off the note that was sounding.
    EXPECT_EQ(Peak(RenderSeconds(0.5)), 0.f);
    // The module has orders 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(ChannelSetPosition(music, 2, AUDIO_POS_MUSIC_ORDER));
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_POSITION);
}

TEST_F(MixerTest, ModuleFollowsTheGlobalMusicVolume)
{
    auto file = TwoOrderModule();
    AudioHandle music = LoadMusic(file);
    ChannelSetPosition(music, 1, AUDIO_POS_MUSIC_ORDER);
    ChannelPlay(music, false);
    float full = Peak(RenderSeconds(0.1));
    // Going back to order 1 makes both pulls render the same stretch of the note, so the two peaks
    // differ by the volume alone.
    ChannelSetPosition(music, 1, AUDIO_POS_MUSIC_ORDER);
    // 5000 is half of the full 10000. The next test's SetUp puts every global volume back to full.
    AudioSetConfig(AUDIO_CONFIG_GVOL_MUSIC, 5000);
    AudioSetConfig(AUDIO_CONFIG_GVOL_STREAM, 0); // streams only
    float half = Peak(RenderSeconds(0.1));
    EXPECT_GT(full, 0.01f);
    EXPECT_NEAR(half, full / 2, full * 0.05f);
}

TEST_F(MixerTest, ModuleWithoutLoopEndsAndWithLoopGoesOn)
{
    auto file = MakeMod({0}, 1, {{0, 0, 0, 428}}); // one pattern: 64 rows, 7.68 s
    AudioHandle once = LoadMusic(file);
    AudioHandle looped = LoadMusic(file, AUDIO_SAMPLE_LOOP);
    ChannelPlay(once, false);
    ChannelPlay(looped, false);
    // 8 s runs 0.32 s past the pattern's end, enough to part the ended module from the looping
    // one.
    RenderSeconds(8.0);
    EXPECT_EQ(ChannelIsActive(once), AUDIO_ACTIVE_STOPPED);
    EXPECT_EQ(ChannelIsActive(looped), AUDIO_ACTIVE_PLAYING);
    // The looping module has to go first, or its note could pass for the restarted one's in the
    // peak below.
    MusicFree(looped);
    // Playing the ended one again starts it from the top.
    ASSERT_TRUE(ChannelPlay(once, false));
    EXPECT_GT(Peak(RenderSeconds(0.1)), 0.01f);
}

TEST_F(MixerTest, ModuleLoaderRefusesOtherFormats)
{
    // A valid sound file, so the refusal is about the kind of file and not about damaged data.
    auto wav = SineWav(0.1f);
    EXPECT_EQ(LoadMusic(wav), 0u);
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_FILEFORM);
}

TEST_F(MixerTest, StreamFromMemoryPlaysOnceOrLoops)
{
    auto file = LevelWav(0.1f, 0.5f, 1); // right side only
    AudioHandle once = CreateStream(file);
    ASSERT_NE(once, 0u);
    ASSERT_TRUE(ChannelPlay(once, false));
    // Half of the file's 4,410 frames; the 0.1 s pulled afterwards carries the stream past its
    // end.
    auto out = Render(kRate / 20);
    EXPECT_NEAR(Peak(out, 1), 0.5f, 1e-4f);
    EXPECT_EQ(Peak(out, 0), 0.f);
    RenderSeconds(0.1);
    EXPECT_EQ(ChannelIsActive(once), AUDIO_ACTIVE_STOPPED);

    AudioHandle looped = CreateStream(file, AUDIO_STREAM_PRESCAN | AUDIO_SAMPLE_LOOP);
    ChannelPlay(looped, false);
    // Ten passes over the 0.1 s file. The peak is then taken from the last tenth of a second only,
    // which a stream that had played once would leave silent.
    out = RenderSeconds(1.0);
    EXPECT_EQ(ChannelIsActive(looped), AUDIO_ACTIVE_PLAYING);
    EXPECT_NEAR(Peak(out, 1, kRate * 9 / 10), 0.5f, 1e-4f);
    // A loop starts over, so its position stays inside the data.
    EXPECT_LT(ChannelGetPosition(looped, AUDIO_POS_BYTE), uint64_t(kRate / 10) * 4);

    ChannelInfo info;
    ASSERT_TRUE(ChannelGetInfo(looped, &info));
    EXPECT_EQ(info.ctype, AUDIO_CTYPE_STREAM);
    EXPECT_EQ(info.chans, 2u);
    EXPECT_TRUE(info.flags & AUDIO_SAMPLE_LOOP);
}

TEST_F(MixerTest, StreamLoopSwitchedOnByFlags)
{
    auto file = SineWav(0.1f, 0.8f, 441.f, 22050); // resampled on the way out
    AudioHandle stream = CreateStream(file);
    uint32_t flags = 0;
    ChannelInfo info;
    ChannelGetInfo(stream, &info);
    flags = info.flags;
    // The mask offers every bit, so the current flags are read first and passed back with the loop
    // bit added.
    ChannelFlags(stream, flags | AUDIO_SAMPLE_LOOP, ~0u);
    ChannelPlay(stream, false);
    auto out = RenderSeconds(0.5);
    EXPECT_EQ(ChannelIsActive(stream), AUDIO_ACTIVE_PLAYING);
    // Measured from 0.4 s on, in the fifth pass over the 0.1 s file. The tolerance is wider than
    // for unresampled sound.
    EXPECT_NEAR(Peak(out, 0, kRate * 4 / 10), 0.8f, 0.01f);
}

TEST_F(MixerTest, StreamStopKeepsItsPlaceAndRestartGoesBack)
{
    auto file = SineWav(1.f); // a stream reads these bytes while it plays
    AudioHandle stream = CreateStream(file);
    ChannelPlay(stream, false);
    RenderSeconds(0.2);
    ChannelStop(stream);
    uint64_t stopped = ChannelGetPosition(stream, AUDIO_POS_BYTE);
    // Mono 16-bit data: 0.2 * 44100 * 2 = 17,640 bytes, give or take four frames.
    EXPECT_NEAR(double(stopped), 0.2 * kRate * 2, 8);
    ChannelPlay(stream, false);
    RenderSeconds(0.1);
    // A stream that had gone back to the start would stand at 0.1 s here, below the 0.2 s where it
    // was stopped.
    EXPECT_GT(ChannelGetPosition(stream, AUDIO_POS_BYTE), stopped);
    ChannelPlay(stream, true);
    // Read before anything more is pulled, so the restart must give exactly 0.
    EXPECT_EQ(ChannelGetPosition(stream, AUDIO_POS_BYTE), 0u);
}

} // namespace
} // namespace kiln_test
