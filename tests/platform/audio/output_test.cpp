// Slides, pause and start of the whole output, and stale handles.
#include <cstdlib>
#include <string>

#include "mixer_fixture.h"

namespace kiln_test {
namespace {

using namespace plat;

TEST_F(MixerTest, VolumeSlidesAreLinearAndAFadeOutStops)
{
    // Five seconds of sound outlast the one-second slides, so the falling stream can only be
    // stopped by its fade and not by running out of data.
    auto file = LevelWav(5.f, 0.5f);
    AudioHandle falling = StreamCreateMemory(file.data(), 0, file.size(), 0);
    AudioHandle up = StreamCreateMemory(file.data(), 0, file.size(), 0);
    // Hard left and hard right give each slide a side of its own, so one pull measures both.
    ChannelSetAttribute(up, AUDIO_ATTRIB_PAN, -1.f);     // left
    ChannelSetAttribute(falling, AUDIO_ATTRIB_PAN, 1.f); // right
    ChannelSetAttribute(up, AUDIO_ATTRIB_VOL, 0.f);
    ASSERT_TRUE(ChannelSlideAttribute(up, AUDIO_ATTRIB_VOL, 1.f, 1000));
    // A target of -1 means fade to silence and then stop, where a target of 0 would only fade.
    ASSERT_TRUE(ChannelSlideAttribute(falling, AUDIO_ATTRIB_VOL, -1.f, 1000));
    ChannelPlay(up, false);
    ChannelPlay(falling, false);
    EXPECT_TRUE(ChannelIsSliding(falling, AUDIO_ATTRIB_VOL));

    auto out = RenderSeconds(1.0);
    // TenthLevels averages signed values, which works here because the sound is a constant level
    // and not a wave.
    auto rise = TenthLevels(out, 0), fall = TenthLevels(out, 1);
    ASSERT_EQ(rise.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        // The mean over a tenth is the envelope at its middle.
        EXPECT_NEAR(rise[i], 0.5f * (i + 0.5f) / 10, 0.002f) << i;
        // The fade runs from 1 to 0 over the full second: the first tenth averages 0.5 * 0.95 =
        // 0.475 and the last 0.5 * 0.05 = 0.025. Sliding in a straight line to -1 would reach zero
        // halfway through.
        EXPECT_NEAR(fall[i], 0.5f * (1 - (i + 0.5f) / 10), 0.002f) << i;
    }
    EXPECT_EQ(ChannelIsActive(falling), AUDIO_ACTIVE_STOPPED);
    EXPECT_EQ(ChannelIsActive(up), AUDIO_ACTIVE_PLAYING);
    // The pull is exactly as long as the slide, so the slide must be over at its last frame and
    // not one pull later.
    EXPECT_FALSE(ChannelIsSliding(up, AUDIO_ATTRIB_VOL));
    float volume = 0;
    ChannelGetAttribute(up, AUDIO_ATTRIB_VOL, &volume);
    // Compared exactly: the slide has to land on its target, without rounding left over from its
    // steps.
    EXPECT_EQ(volume, 1.f);
}

TEST_F(MixerTest, SlideWaitsForPlayAndSetAttributeEndsIt)
{
    auto file = LevelWav(1.f, 0.5f);
    AudioHandle stream = StreamCreateMemory(file.data(), 0, file.size(), 0);
    ChannelSlideAttribute(stream, AUDIO_ATTRIB_VOL, 0.f, 100);
    // Twice the slide's 100 ms, so a slide that ran while the stream was stopped would be finished
    // by now.
    RenderSeconds(0.2); // not playing: the slide does not move
    EXPECT_TRUE(ChannelIsSliding(stream, AUDIO_ATTRIB_VOL));
    ChannelSetAttribute(stream, AUDIO_ATTRIB_VOL, 0.5f);
    EXPECT_FALSE(ChannelIsSliding(stream, AUDIO_ATTRIB_VOL));
    ChannelPlay(stream, false);
    // Level 0.5 at volume 0.5 gives 0.25. Had the old slide lived on, the volume would have moved
    // away towards 0.
    EXPECT_NEAR(Peak(RenderSeconds(0.2)), 0.25f, 1e-4f);
    // A slide to -1 in no time stops at once.
    ASSERT_TRUE(ChannelSlideAttribute(stream, AUDIO_ATTRIB_VOL, -1.f, 0));
    // Nothing is pulled between the slide and this check, so the stop must happen inside the call
    // itself.
    EXPECT_EQ(ChannelIsActive(stream), AUDIO_ACTIVE_STOPPED);
    // -1 is the one negative target with a meaning; lower values are refused, and so is an unknown
    // attribute.
    EXPECT_FALSE(ChannelSlideAttribute(stream, AUDIO_ATTRIB_VOL, -2.f, 10));
    EXPECT_FALSE(ChannelSlideAttribute(stream, 99, 1.f, 10));
}

TEST_F(MixerTest, PauseGivesSilenceAndStartResumesWhereItWas)
{
    auto file = SineWav(1.f);
    // Called on the spot to record 0.2 s without a pause. Its stream is freed before the real run
    // so that it adds nothing to the later output.
    auto reference = [&] {
        AudioHandle s = StreamCreateMemory(file.data(), 0, file.size(), 0);
        ChannelPlay(s, false);
        auto out = RenderSeconds(0.2);
        StreamFree(s);
        return out;
    }();

    AudioHandle stream = StreamCreateMemory(file.data(), 0, file.size(), 0);
    AudioHandle channel = PlayNew(SampleLoadMemory(file.data(), 0, uint32_t(file.size()), 1, 0));
    ChannelStop(channel); // only the stream sounds; the channel checks play refusal below
    ChannelPlay(stream, false);
    auto before = RenderSeconds(0.1);
    uint64_t position = ChannelGetPosition(stream, AUDIO_POS_BYTE);
    ASSERT_TRUE(AudioPause());
    // Pausing an output that is already paused reports failure.
    EXPECT_FALSE(AudioPause());
    EXPECT_EQ(Peak(RenderSeconds(0.3)), 0.f);
    // The 0.3 s pulled during the pause gave zeros without using up any of the stream.
    EXPECT_EQ(ChannelGetPosition(stream, AUDIO_POS_BYTE), position);
    // Pausing the output leaves each channel's own state alone, unlike ChannelPause, which reports
    // AUDIO_ACTIVE_PAUSED.
    EXPECT_EQ(ChannelIsActive(stream), AUDIO_ACTIVE_PLAYING);
    EXPECT_FALSE(ChannelPlay(channel, false)); // nothing starts while the output is paused
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_START);

    ASSERT_TRUE(AudioStart());
    auto after = RenderSeconds(0.1);
    // The first 0.1 s is 8,820 floats, so this compares with the second half of the reference.
    // Exact equality means that no frame is lost, repeated or faded in around the pause.
    for (size_t i = 0; i < after.size(); ++i)
        ASSERT_EQ(after[i], reference[before.size() + i]) << i;
}

TEST_F(MixerTest, ChannelPauseHoldsItsPlace)
{
    auto file = LevelWav(1.f, 0.5f);
    AudioHandle stream = StreamCreateMemory(file.data(), 0, file.size(), 0);
    EXPECT_FALSE(ChannelPause(stream)); // not playing
    ChannelPlay(stream, false);
    RenderSeconds(0.1);
    ASSERT_TRUE(ChannelPause(stream));
    uint64_t position = ChannelGetPosition(stream, AUDIO_POS_BYTE);
    EXPECT_EQ(ChannelIsActive(stream), AUDIO_ACTIVE_PAUSED);
    EXPECT_EQ(Peak(RenderSeconds(0.1)), 0.f);
    // Playing without the restart flag resumes a paused stream. A restart would end the next 0.1 s
    // at the held position again, which the strict comparison below would catch.
    ChannelPlay(stream, false);
    RenderSeconds(0.1);
    EXPECT_GT(ChannelGetPosition(stream, AUDIO_POS_BYTE), position);
}

TEST_F(MixerTest, StaleAndFreedHandlesAreHarmless)
{
    auto wav = SineWav(1.f);
    auto mod = MakeMod({0}, 1, {{0, 0, 0, 428}});
    AudioHandle oldSample = SampleLoadMemory(wav.data(), 0, uint32_t(wav.size()), 1, 0);
    AudioHandle oldChannel = SampleGetChannel(oldSample, false);
    AudioHandle oldMusic = MusicLoadMemory(mod.data(), 0, uint32_t(mod.size()), 0);
    AudioHandle oldStream = StreamCreateMemory(wav.data(), 0, wav.size(), 0);
    // The old channel is not freed by itself; its handle dies with its sample.
    ASSERT_TRUE(SampleFree(oldSample));
    ASSERT_TRUE(MusicFree(oldMusic));
    ASSERT_TRUE(StreamFree(oldStream));

    // New objects take the freed slots, under new handles.
    AudioHandle sample = SampleLoadMemory(wav.data(), 0, uint32_t(wav.size()), 1, 0);
    AudioHandle channel = SampleGetChannel(sample, false);
    AudioHandle stream = StreamCreateMemory(wav.data(), 0, wav.size(), 0);
    ASSERT_NE(sample, oldSample);
    ASSERT_NE(channel, oldChannel);
    ASSERT_NE(stream, oldStream);
    ChannelPlay(channel, false);
    ChannelPlay(stream, false);

    // Besides the freed handles, the list holds zero, all ones and a live sample, which is not
    // something that can be played.
    const AudioHandle dead[] = {oldSample, oldChannel, oldMusic, oldStream, 0u, 0xFFFFFFFFu, sample};
    for (AudioHandle h : dead) {
        SCOPED_TRACE(h);
        // The calls are chosen to leave a mark if a stale handle reached the new object in its
        // slot: a restart, a stop, volume 0 and a fade that stops at once. The state and peak
        // checks at the end would show it.
        EXPECT_FALSE(ChannelPlay(h, true));
        EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_HANDLE);
        EXPECT_FALSE(ChannelStop(h));
        EXPECT_FALSE(ChannelPause(h));
        EXPECT_FALSE(ChannelSetAttribute(h, AUDIO_ATTRIB_VOL, 0.f));
        EXPECT_FALSE(ChannelSlideAttribute(h, AUDIO_ATTRIB_VOL, -1.f, 0));
        EXPECT_EQ(ChannelFlags(h, 0, AUDIO_SAMPLE_LOOP), AUDIO_FLAGS_INVALID);
        EXPECT_EQ(ChannelIsActive(h), AUDIO_ACTIVE_STOPPED);
        EXPECT_EQ(ChannelGetPosition(h, AUDIO_POS_BYTE), AUDIO_POS_INVALID);
        EXPECT_FALSE(ChannelSetPosition(h, 0, AUDIO_POS_BYTE));
        ChannelInfo info;
        EXPECT_FALSE(ChannelGetInfo(h, &info));
    }
    EXPECT_FALSE(SampleFree(oldSample));
    EXPECT_EQ(SampleGetChannel(oldSample, false), 0u);
    EXPECT_FALSE(MusicFree(oldMusic));
    EXPECT_FALSE(StreamFree(oldStream));
    EXPECT_FALSE(StreamFree(sample)); // a handle of another kind

    // The new objects were not touched.
    EXPECT_EQ(ChannelIsActive(channel), AUDIO_ACTIVE_PLAYING);
    EXPECT_EQ(ChannelIsActive(stream), AUDIO_ACTIVE_PLAYING);
    // 0.8 + 0.8 = 1.6 before clipping. One muted or stopped voice would leave 0.8, and voices out
    // of step would also fall short.
    EXPECT_EQ(Peak(RenderSeconds(0.1)), 1.f); // two sines of 0.8 in step, clipped at full scale
}

TEST_F(MixerTest, GlobalVolumeOptions)
{
    EXPECT_TRUE(AudioSetConfig(AUDIO_CONFIG_GVOL_SAMPLE, 2500));
    EXPECT_EQ(AudioGetConfig(AUDIO_CONFIG_GVOL_SAMPLE), 2500u);
    EXPECT_FALSE(AudioSetConfig(AUDIO_CONFIG_GVOL_SAMPLE, 10001));
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_ILLPARAM);
    // A refused value leaves the earlier setting in place.
    EXPECT_EQ(AudioGetConfig(AUDIO_CONFIG_GVOL_SAMPLE), 2500u);
    EXPECT_FALSE(AudioSetConfig(77, 1));
    EXPECT_EQ(AudioGetConfig(77), AUDIO_CONFIG_INVALID);
}

// Start-up and shut-down of the layer itself, with and without an output device.
class AudioDeviceTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // Several tests end without a running layer; AudioFree then just returns false.
        AudioFree();
        // The environment belongs to the whole process, so a driver name set by one test would
        // otherwise reach the next.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(AudioDeviceTest, CallsBeforeInitFail)
{
    auto wav = SineWav(0.1f);
    EXPECT_EQ(SampleLoadMemory(wav.data(), 0, uint32_t(wav.size()), 1, 0), 0u);
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_INIT);
    EXPECT_FALSE(AudioFree());
    EXPECT_FALSE(AudioStart());
    EXPECT_FALSE(AudioPause());
    // Filled with ones, so the zero peak proves that AudioRender writes silence even before
    // AudioInit. 64 floats are 32 stereo frames.
    std::vector<float> out(64, 1.f);
    AudioRender(out.data(), 32);
    EXPECT_EQ(Peak(out), 0.f);
}

TEST_F(AudioDeviceTest, OpensTheDummyDevice)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioInit(1, 44100, 0)) << AudioErrorGetCode();
    // The second start is refused without disturbing the first, which the sample played below
    // relies on.
    EXPECT_FALSE(AudioInit(1, 44100, 0));
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_ALREADY);
    auto wav = SineWav(0.1f);
    AudioHandle sample = SampleLoadMemory(wav.data(), 0, uint32_t(wav.size()), 1, 0);
    EXPECT_TRUE(ChannelPlay(SampleGetChannel(sample, false), false));
    EXPECT_TRUE(AudioFree());
    // Shutting the layer down also ends the sample's handle.
    EXPECT_FALSE(SampleFree(sample));
}

TEST_F(AudioDeviceTest, NoDriverMeansNoLibrary)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(AudioInit(1, 44100, 0));
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_DRIVER);
    auto wav = SineWav(0.1f);
    // A failed start leaves the layer as if AudioInit had not been called, so loading reports
    // AUDIO_ERROR_INIT and not the driver error.
    EXPECT_EQ(SampleLoadMemory(wav.data(), 0, uint32_t(wav.size()), 1, 0), 0u);
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_INIT);
    EXPECT_FALSE(AudioPause());
}

TEST_F(AudioDeviceTest, RefusesUnknownDevicesAndRates)
{
    EXPECT_FALSE(AudioInit(5, 44100, 0));
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_DEVICE);
    // Device 0 is accepted with a proper rate in MixerTest, so here only the zero rate can be at
    // fault.
    EXPECT_FALSE(AudioInit(0, 0, 0));
    EXPECT_EQ(AudioErrorGetCode(), AUDIO_ERROR_ILLPARAM);
}

TEST_F(AudioDeviceTest, ManualOutputOpensNoDevice)
{
    // Device 1 cannot start with this driver name, as the test of the missing driver shows, so
    // success here means that no device was opened.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioUseManualOutput(true);
    bool ok = AudioInit(1, 44100, 0);
    // Switched back before the assertion, because a failed ASSERT leaves the test at once and
    // would pass manual output on to later tests.
    AudioUseManualOutput(false);
    ASSERT_TRUE(ok);
    auto wav = LevelWav(0.1f, 0.5f);
    ChannelPlay(SampleGetChannel(SampleLoadMemory(wav.data(), 0, uint32_t(wav.size()), 1, 0), false), false);
    std::vector<float> out(200);
    AudioRender(out.data(), 100);
    EXPECT_NEAR(Peak(out), 0.5f, 1e-4f);
}

} // namespace
} // namespace kiln_test
