// Samples and their playback channels, pulled through the mixer without a device.
#include "mixer_fixture.h"

namespace kiln_test {
namespace {

using namespace plat;

// The expected peak is the 0.8 sine times the channel volume times the global volume over 10000,
// so 0.5 and 5000 give 0.8 * 0.5 * 0.5 = 0.2.
struct VolumeCase {
    float channelVolume;
    uint32_t globalVolume;
    float expectedPeak;
};

class SampleVolumeTest : public MixerTest, public ::testing::WithParamInterface<VolumeCase>
{
};

TEST_P(SampleVolumeTest, AmplitudeFollowsChannelAndGlobalVolume)
{
    const VolumeCase c = GetParam();
    AudioHandle sample = LoadSample(SineWav(0.5f, 0.8f));
    ASSERT_NE(sample, 0u);
    // Set after loading and before playing; MixerTest's SetUp restores full volume for the next
    // case.
    AudioSetConfig(AUDIO_CONFIG_GVOL_SAMPLE, c.globalVolume);
    AudioHandle channel = SampleGetChannel(sample, false);
    ASSERT_TRUE(ChannelSetAttribute(channel, AUDIO_ATTRIB_VOL, c.channelVolume));
    ASSERT_TRUE(ChannelPlay(channel, false));
    auto out = RenderSeconds(0.2);
    EXPECT_NEAR(Peak(out, 0), c.expectedPeak, 0.005f);
    EXPECT_NEAR(Peak(out, 1), c.expectedPeak, 0.005f); // a mono sample plays on both sides
}

INSTANTIATE_TEST_SUITE_P(Volumes, SampleVolumeTest,
                         ::testing::Values(VolumeCase{1.f, 10000, 0.8f}, VolumeCase{0.5f, 10000, 0.4f},
                                           VolumeCase{1.f, 5000, 0.4f}, VolumeCase{0.5f, 5000, 0.2f},
                                           VolumeCase{1.f, 0, 0.f}),
                         [](const ::testing::TestParamInfo<VolumeCase>& info) {
                             // Test names allow no decimal point, so the volume becomes a whole
                             // percentage: 0.5 and 5000 give "Channel50Global5000".
                             return "Channel" + std::to_string(int(info.param.channelVolume * 100)) +
                                    "Global" + std::to_string(info.param.globalVolume);
                         });

TEST_F(MixerTest, PanMovesASampleToOneSide)
{
    AudioHandle channel = SampleGetChannel(LoadSample(LevelWav(0.2f, 0.5f)), false);
    ChannelSetAttribute(channel, AUDIO_ATTRIB_PAN, -1.f);
    ChannelPlay(channel, false);
    auto out = RenderSeconds(0.1);
    // Panning hard left silences the right side completely but does not raise the left one above
    // the sample's own level.
    EXPECT_NEAR(Peak(out, 0), 0.5f, 1e-4f);
    EXPECT_EQ(Peak(out, 1), 0.f);
}

TEST_F(MixerTest, OneShotEndsAndLoopRunsUntilStopped)
{
    // A limit of two playbacks, so that both channels can exist at once.
    AudioHandle sample = LoadSample(SineWav(0.1f), 2);
    AudioHandle once = PlayNew(sample);
    AudioHandle looped = SampleGetChannel(sample, false);
    // ChannelFlags returns the flags after the change. Looping belongs to the channel, so the
    // other channel of the same sample still plays once.
    ASSERT_EQ(ChannelFlags(looped, AUDIO_SAMPLE_LOOP, AUDIO_SAMPLE_LOOP) & AUDIO_SAMPLE_LOOP,
              AUDIO_SAMPLE_LOOP);
    ChannelPlay(looped, false);

    // Ten times the sample's length, so the one-shot is long over.
    auto out = RenderSeconds(1.0);
    EXPECT_EQ(ChannelIsActive(once), AUDIO_ACTIVE_STOPPED);
    EXPECT_EQ(ChannelIsActive(looped), AUDIO_ACTIVE_PLAYING);
    EXPECT_GT(Peak(out, 0, kRate * 9 / 10), 0.7f); // still sounding in the last tenth

    ASSERT_TRUE(ChannelStop(looped));
    EXPECT_EQ(ChannelIsActive(looped), AUDIO_ACTIVE_STOPPED);
    EXPECT_EQ(Peak(RenderSeconds(0.1)), 0.f);
}

TEST_F(MixerTest, OneShotLastsAsLongAsItsData)
{
    // 0.1 s at 22,050 Hz is 4,410 output frames at 44,100 Hz.
    AudioHandle channel = PlayNew(LoadSample(LevelWav(0.1f, 0.5f, -1, 22050)));
    // Stops ten frames short of the end, so the channel must still be playing.
    auto out = Render(4400);
    EXPECT_EQ(ChannelIsActive(channel), AUDIO_ACTIVE_PLAYING);
    EXPECT_NEAR(Peak(out), 0.5f, 1e-4f);
    out = Render(100);
    EXPECT_EQ(ChannelIsActive(channel), AUDIO_ACTIVE_STOPPED);
    // The data ends at frame 10 of this second pull; from frame 20 on the output must be exactly
    // zero.
    EXPECT_EQ(Peak(out, 0, 20), 0.f);
}

TEST_F(MixerTest, PlayingAnEndedChannelStartsItAgain)
{
    AudioHandle channel = PlayNew(LoadSample(LevelWav(0.05f, 0.5f)));
    // Twice the sample's length, so the channel ends by itself.
    RenderSeconds(0.1);
    ASSERT_EQ(ChannelIsActive(channel), AUDIO_ACTIVE_STOPPED);
    ASSERT_TRUE(ChannelPlay(channel, false));
    // 0.04 s stays within the 0.05 s of data. Without a return to the start there would be nothing
    // left to hear, though the restart flag was false.
    EXPECT_NEAR(Peak(RenderSeconds(0.04)), 0.5f, 1e-4f);
}

TEST_F(MixerTest, PlaybackLimitTakesOverTheOldestPlayback)
{
    // Two playbacks at most; the flag lets a third request take one over instead of failing.
    AudioHandle sample = LoadSample(SineWav(1.f), 2, AUDIO_SAMPLE_OVER_POS);
    AudioHandle first = PlayNew(sample);
    RenderSeconds(0.1);
    AudioHandle second = PlayNew(sample);
    RenderSeconds(0.1);

    // The first playback is now 0.2 s in and the second 0.1 s, so the first is the one to give
    // way.
    AudioHandle third = SampleGetChannel(sample, false);
    ASSERT_NE(third, 0u);
    EXPECT_NE(third, first);
    // The oldest playback is gone: its handle is dead, the other plays on.
    EXPECT_EQ(ChannelIsActive(first), AUDIO_ACTIVE_STOPPED);
    // A dead handle reports "stopped" just as an ended channel does; only the error code tells
    // them apart.
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_HANDLE);
    EXPECT_FALSE(ChannelPlay(first, true));
    EXPECT_EQ(ChannelIsActive(second), AUDIO_ACTIVE_PLAYING);
    EXPECT_TRUE(ChannelPlay(third, false));
    // The new playback starts at the beginning and does not take on the place of the one it
    // replaced.
    EXPECT_EQ(ChannelGetPosition(third, AUDIO_POS_BYTE), 0u);
}

TEST_F(MixerTest, WithoutTakeOverABusySampleHasNoChannel)
{
    // One playback and no take-over flag, so a playing channel blocks the next request.
    AudioHandle sample = LoadSample(SineWav(1.f), 1);
    AudioHandle first = PlayNew(sample);
    EXPECT_EQ(SampleGetChannel(sample, false), 0u);
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_NOCHAN);
    EXPECT_EQ(ChannelIsActive(first), AUDIO_ACTIVE_PLAYING);

    // A channel that has stopped is handed out again, under a new handle.
    ChannelStop(first);
    AudioHandle again = SampleGetChannel(sample, false);
    ASSERT_NE(again, 0u);
    EXPECT_NE(again, first);
    // The old handle no longer works, although the channel behind it was handed out again.
    EXPECT_FALSE(ChannelPlay(first, false));
    // The second argument asks for a channel not used before. With a limit of one there is none,
    // even though the current channel is not playing.
    EXPECT_EQ(SampleGetChannel(sample, true), 0u); // no fresh one left
}

TEST_F(MixerTest, SampleInfoAndChannelInfo)
{
    AudioHandle sample = LoadSample(SineWav(0.5f, 0.8f, 441.f, 22050), 3, AUDIO_SAMPLE_3D);
    SampleInfo info;
    ASSERT_TRUE(SampleGetInfo(sample, &info));
    EXPECT_EQ(info.freq, 22050u);
    EXPECT_EQ(info.chans, 1u);
    EXPECT_EQ(info.max, 3u);
    EXPECT_EQ(info.flags, AUDIO_SAMPLE_3D);
    // The length is in bytes: half a second is 11,025 mono frames of two bytes, 22,050 in all.
    EXPECT_EQ(info.length, 22050u / 2 * 2);

    AudioHandle channel = SampleGetChannel(sample, false);
    ChannelInfo ci;
    ASSERT_TRUE(ChannelGetInfo(channel, &ci));
    EXPECT_EQ(ci.ctype, AUDIO_CTYPE_SAMPLE);
    EXPECT_EQ(ci.sample, sample);
    // The channel takes its flags from the sample it came from.
    EXPECT_EQ(ci.flags, AUDIO_SAMPLE_3D);
    // Every flag offered with the full mask: only looping changes.
    EXPECT_EQ(ChannelFlags(channel, ci.flags | AUDIO_SAMPLE_LOOP, ~0u), AUDIO_SAMPLE_3D | AUDIO_SAMPLE_LOOP);
    // The mask names only the loop bit, so the zero value clears looping and leaves the 3D flag
    // standing.
    EXPECT_EQ(ChannelFlags(channel, 0, AUDIO_SAMPLE_LOOP), AUDIO_SAMPLE_3D);
}

TEST_F(MixerTest, ThreeDAttributesOnlyForThreeDChannels)
{
    AudioHandle flat = SampleGetChannel(LoadSample(SineWav(0.1f)), false);
    // The same arguments succeed on the 3D channel below, so the refusal comes from the channel's
    // kind.
    EXPECT_FALSE(ChannelSet3DAttributes(flat, AUDIO_3DMODE_NORMAL, -1.f, -1.f, -1, -1, -1.f));
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_NO3D);
    AudioHandle spatial = SampleGetChannel(LoadSample(SineWav(0.1f), 1, AUDIO_SAMPLE_3D), false);
    EXPECT_TRUE(ChannelSet3DAttributes(spatial, AUDIO_3DMODE_NORMAL, -1.f, -1.f, -1, -1, -1.f));
    // An unknown mode is refused even on a 3D channel.
    EXPECT_FALSE(ChannelSet3DAttributes(spatial, 7, -1.f, -1.f, -1, -1, -1.f));
}

TEST_F(MixerTest, DecodesTheFormatsLibsndfileWrites)
{
    // One uncompressed, one lossless and two lossy formats.
    const int formats[] = {kWav16, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                           SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III};
    for (int format : formats) {
        auto file = MakeSoundFile(format, kRate, 2, kRate / 10, [](int i, int c) {
            // The left side is twice as loud as the right, so swapped or merged sides would fail
            // the peaks.
            return (c ? 0.25f : 0.5f) * std::sin(2.f * 3.14159265f * 441.f * static_cast<float>(i) / kRate);
        });
        // An empty result means that the file could not be written; it is caught here so that it
        // does not look like a decoding failure.
        ASSERT_FALSE(file.empty()) << std::hex << format;
        AudioHandle sample = LoadSample(file);
        ASSERT_NE(sample, 0u) << std::hex << format;
        AudioHandle channel = PlayNew(sample);
        auto out = Render(kRate / 20);
        // Leaves out the first 1,000 of the 2,205 frames, and the tolerance of 0.05 allows for
        // lossy coding.
        EXPECT_NEAR(Peak(out, 0, 1000), 0.5f, 0.05f) << std::hex << format;
        EXPECT_NEAR(Peak(out, 1, 1000), 0.25f, 0.05f) << std::hex << format;
        // Freeing the sample also ends its channel, so the next format is heard alone.
        SampleFree(sample);
        EXPECT_EQ(ChannelIsActive(channel), AUDIO_ACTIVE_STOPPED);
    }
}

TEST_F(MixerTest, RefusesDataItCannotDecode)
{
    std::vector<uint8_t> junk(1000, 0x5A);
    EXPECT_EQ(LoadSample(junk), 0u);
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_FILEFORM);
    // Null data is refused even when the given length is not zero.
    EXPECT_EQ(SampleLoadMemory(nullptr, 0, 10, 1, 0), 0u);
    // The file itself is good; the limit of zero playbacks is what gets refused.
    EXPECT_EQ(LoadSample(SineWav(0.1f), 0), 0u);
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_ILLPARAM);
}

} // namespace
} // namespace kiln_test
