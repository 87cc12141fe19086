// The mixer's output bytes for fixed scenes: samples at the output rate and resampled, mono
// and stereo, one-shot and looped, with slides, fades, positions set and streams, pulled in
// uneven pieces. The fingerprints were taken from the mixer that ran every sample through
// the resampler one frame at a time (the steady-gain and Vorbis scenes from the one that
// rendered every voice into a scratch block before adding it in); a faster mixer must give
// the same bytes.
#include <cstring>

#include "mixer_fixture.h"

namespace kiln_test
{
namespace
{

using namespace plat;

// FNV-1a over bytes, so a scene's whole output fits in one number.
class Fingerprint
{
  public:
    void Add(const void* data, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    }
    uint64_t Value() const { return hash_; }

  private:
    uint64_t hash_ = 14695981039346656037ull;
};

std::vector<uint8_t> StereoWav(int frames, int rate)
{
    return MakeSoundFile(kWavFloat, rate, 2, frames, [](int i, int c) {
        return 0.4f * std::sin(0.013f * static_cast<float>(i) * (c ? 1.7f : 1.f));
    });
}

// Pulls the mixer in uneven pieces; every piece's bytes and the channels' byte positions
// after it go into the fingerprint.
uint64_t PullAndFingerprint(const std::vector<AudioHandle>& watched, int totalFrames)
{
    const int pieces[] = {333, 1024, 7, 4000, 1, 2048, 901};
    Fingerprint f;
    for (int done = 0, k = 0; done < totalFrames; ++k) {
        const int n = std::min(pieces[k % 7], totalFrames - done);
        std::vector<float> out = Render(n);
        f.Add(out.data(), out.size() * sizeof(float));
        for (AudioHandle h : watched) {
            uint64_t pos = ChannelGetPosition(h, AUDIO_POS_BYTE);
            uint32_t active = ChannelIsActive(h);
            f.Add(&pos, sizeof pos);
            f.Add(&active, sizeof active);
        }
        done += n;
    }
    return f.Value();
}

using Files = std::vector<std::vector<uint8_t>>;

struct MixScene {
    const char* name;
    uint64_t expected;
    // Sets the scene up and gives the channels whose positions are watched.
    std::vector<AudioHandle> (*setUp)(Files& files);
};

void PrintTo(const MixScene& scene, std::ostream* os)
{
    *os << scene.name;
}

class MixedBytesTest : public MixerTest, public ::testing::WithParamInterface<MixScene>
{
};

AudioHandle Play(Files& files, std::vector<uint8_t> file, uint32_t flags)
{
    files.push_back(std::move(file));
    const auto& f = files.back();
    AudioHandle sample = SampleLoadMemory(f.data(), 0, static_cast<uint32_t>(f.size()), 2, flags);
    AudioHandle channel = SampleGetChannel(sample, false);
    ChannelPlay(channel, false);
    return channel;
}

AudioHandle PlayStream(Files& files, std::vector<uint8_t> file, uint32_t flags)
{
    files.push_back(std::move(file));
    AudioHandle stream = StreamCreateMemory(files.back().data(), 0, files.back().size(), flags);
    ChannelPlay(stream, false);
    return stream;
}

std::vector<AudioHandle> OneShotsAtTheOutputRate(Files& files)
{
    return {Play(files, SineWav(0.4f, 0.5f, 440.f), 0), Play(files, StereoWav(kRate / 3, kRate), 0)};
}

std::vector<AudioHandle> LoopsWithSlideAndFade(Files& files)
{
    AudioHandle a = Play(files, SineWav(0.27f, 0.6f, 300.f), AUDIO_SAMPLE_LOOP);
    AudioHandle b = Play(files, StereoWav(5000, kRate), AUDIO_SAMPLE_LOOP);
    ChannelSlideAttribute(a, AUDIO_ATTRIB_PAN, -0.8f, 700);
    ChannelSlideAttribute(b, AUDIO_ATTRIB_VOL, -1.f, 1200);
    ChannelSetPosition(a, 2 * 1000, AUDIO_POS_BYTE);
    return {a, b};
}

std::vector<AudioHandle> ResampledBesideTheOutputRate(Files& files)
{
    AudioHandle a = Play(files, SineWav(0.5f, 0.4f, 200.f, 22050), AUDIO_SAMPLE_LOOP);
    AudioHandle b = Play(files, StereoWav(9000, 32000), 0);
    AudioHandle c = Play(files, SineWav(0.3f, 0.3f, 600.f), AUDIO_SAMPLE_LOOP);
    ChannelSetAttribute(c, AUDIO_ATTRIB_VOL, 0.5f);
    ChannelSetAttribute(c, AUDIO_ATTRIB_PAN, 0.25f);
    return {a, b, c};
}

std::vector<AudioHandle> LoopedStreamAtTheOutputRate(Files& files)
{
    AudioHandle a = PlayStream(files, StereoWav(kRate / 2, kRate), AUDIO_SAMPLE_LOOP);
    return {a, Play(files, SineWav(0.2f, 0.5f, 500.f), 0)};
}

std::vector<AudioHandle> ResampledStream(Files& files)
{
    AudioHandle b = PlayStream(files, SineWav(0.7f, 0.5f, 350.f, 22050), 0);
    ChannelSlideAttribute(b, AUDIO_ATTRIB_PAN, 0.6f, 300);
    return {b, Play(files, SineWav(0.2f, 0.5f, 500.f), 0)};
}

// Fixed volumes and pans under global volumes below full, a mono stream that ends part way
// through a pull, and a one-shot resampled sample that ends.
std::vector<AudioHandle> SteadyGainsAndEndings(Files& files)
{
    AudioSetConfig(AUDIO_CONFIG_GVOL_SAMPLE, 6000);
    AudioSetConfig(AUDIO_CONFIG_GVOL_STREAM, 4000);
    AudioHandle a = Play(files, StereoWav(kRate / 2, kRate), AUDIO_SAMPLE_LOOP);
    ChannelSetAttribute(a, AUDIO_ATTRIB_VOL, 0.7f);
    ChannelSetAttribute(a, AUDIO_ATTRIB_PAN, -0.3f);
    AudioHandle b = Play(files, SineWav(0.45f, 0.5f, 250.f, 22050), 0);
    ChannelSetAttribute(b, AUDIO_ATTRIB_PAN, 0.9f);
    AudioHandle c = PlayStream(files, SineWav(0.8f, 0.6f, 420.f), 0);
    ChannelSetAttribute(c, AUDIO_ATTRIB_VOL, 0.8f);
    return {a, b, c};
}

// The game's own kind of music: a stereo Vorbis stream at the output rate, looping several
// times within the scene, beside a mono Vorbis effect.
std::vector<AudioHandle> LoopedVorbisStream(Files& files)
{
    auto vorbis = [](int chans, int frames, float hz) {
        return MakeSoundFile(SF_FORMAT_OGG | SF_FORMAT_VORBIS, kRate, chans, frames, [=](int i, int c) {
            return 0.3f * std::sin(2.f * 3.14159265f * (hz + 40.f * c) * static_cast<float>(i) / kRate);
        });
    };
    AudioHandle a = PlayStream(files, vorbis(2, kRate * 2 / 5, 220.f), AUDIO_SAMPLE_LOOP);
    ChannelSetAttribute(a, AUDIO_ATTRIB_PAN, 0.2f);
    AudioHandle b = Play(files, vorbis(1, kRate / 4, 660.f), AUDIO_SAMPLE_LOOP);
    return {a, b};
}

TEST_P(MixedBytesTest, OutputBytesStayTheSame)
{
    Files files;
    std::vector<AudioHandle> watched = GetParam().setUp(files);
    EXPECT_EQ(PullAndFingerprint(watched, kRate * 3 / 2), GetParam().expected);
}

// One stream a scene: voices of one kind are summed in the order of their slots, which
// earlier tests' streams can change.
INSTANTIATE_TEST_SUITE_P(
    Scenes, MixedBytesTest,
    ::testing::Values(MixScene{"one-shots", 0x88FBCD9D87C0D3F8ull, OneShotsAtTheOutputRate},
                      MixScene{"loops", 0x40F86BA9F6B09690ull, LoopsWithSlideAndFade},
                      MixScene{"resampled", 0x3702C9FE1464DA79ull, ResampledBesideTheOutputRate},
                      MixScene{"looped stream", 0x59BD69685429F381ull, LoopedStreamAtTheOutputRate},
                      MixScene{"resampled stream", 0x5179D5ABFE2FF039ull, ResampledStream},
                      MixScene{"steady gains", 0x33CC3F4ABD965721ull, SteadyGainsAndEndings},
                      MixScene{"looped vorbis stream", 0x24FD5DD72F29796Cull, LoopedVorbisStream}));

} // namespace
} // namespace kiln_test
