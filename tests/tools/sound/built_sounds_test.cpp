// The sounds and music the build made for the data set: each file decodes through the audio
// layer with a fitting length and level, one-shots start and end in silence, music loops join
// without a seam, and the engine reads and plays them as the loading jobs do.
#include <filesystem>
#include <set>

#include "engine/sound/sound_fixture.h"
#include "sound_checks.h"

namespace kiln_test
{
namespace
{

namespace fs = std::filesystem;

const std::string kSoundFolder = std::string(KILN_BUILT_DATA) + "/sound";
const std::string kMusicFolder = std::string(KILN_BUILT_DATA) + "/music";

// The names the game plays; interface sounds are short enough to repeat quickly.
struct OneShot {
    const char* name;
    float minSeconds, maxSeconds;
};
const OneShot kOneShots[] = {
    {"click", 0.02f, 0.15f},     {"mouse_in", 0.02f, 0.15f}, {"typing", 0.01f, 0.08f},
    {"hint", 0.3f, 1.5f},        {"task_done", 0.3f, 1.5f},  {"start_game", 0.5f, 3.5f},
    {"level_success", 1.f, 4.f}, {"salute00", 0.5f, 2.5f},   {"salute01", 0.5f, 2.5f},
};

// Loops of a whole number of bars.
struct Loop {
    const char* name;
    int bars, beatsPerBar;
    double tempo;
};
const Loop kLoops[] = {{"music0", 12, 4, 96.0}};

std::vector<std::string> OggFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".ogg")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info)
{
    return info.param;
}

TEST(BuiltSounds, EveryDescriptionHasItsFileAndEveryNameThatIsPlayedIsThere)
{
    std::set<std::string> sounds, music;
    for (const std::string& n : OggFiles(kSoundFolder))
        sounds.insert(n);
    for (const std::string& n : OggFiles(kMusicFolder))
        music.insert(n);
    for (const auto& [folder, built] : {std::pair{std::string(KILN_SOUND_SOURCES), &sounds},
                                        {std::string(KILN_SOUND_SOURCES) + "/music", &music}})
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".synth") {
                EXPECT_TRUE(built->count(entry.path().stem().string())) << entry.path();
            }
        }
    for (const OneShot& s : kOneShots) {
        EXPECT_TRUE(sounds.count(s.name)) << s.name;
    }
    for (const Loop& l : kLoops) {
        EXPECT_TRUE(music.count(l.name)) << l.name;
    }
}

TEST(BuiltSounds, OneShotsLastAsLongAsTheirUseAllows)
{
    for (const OneShot& s : kOneShots) {
        auto sound = DecodeFile(kSoundFolder + "/" + s.name + ".ogg");
        float seconds = float(sound.frames) / 44100.f;
        EXPECT_GE(seconds, s.minSeconds) << s.name;
        EXPECT_LE(seconds, s.maxSeconds) << s.name;
    }
}

TEST(BuiltSounds, LoopsLastAWholeNumberOfBars)
{
    for (const Loop& l : kLoops) {
        auto music = DecodeFile(kMusicFolder + "/" + l.name + ".ogg");
        double seconds = l.bars * l.beatsPerBar * 60.0 / l.tempo;
        EXPECT_EQ(music.frames, uint32_t(std::llround(seconds * 44100.0))) << l.name;
    }
}

// The data set's format, and a peak below full scale (no clipping) but well above silence.
void ExpectFormatAndPeak(const plat::audio_detail::DecodedSound& sound, uint32_t chans)
{
    ASSERT_GT(sound.frames, 0u);
    EXPECT_EQ(sound.rate, 44100u);
    EXPECT_EQ(sound.chans, chans);
    const float peak = Decibels(Span{sound.data, sound.chans}.Peak());
    EXPECT_GE(peak, -20.f);
    EXPECT_LE(peak, -0.5f);
}

// A file the build made, by its name in its folder.
class BuiltFile : public SoundManagerTest, public ::testing::WithParamInterface<std::string>
{
  protected:
    explicit BuiltFile(std::string folder) : folder_(std::move(folder)) {}
    std::string Path() const { return folder_ + "/" + GetParam() + ".ogg"; }

  private:
    std::string folder_;
};

// Every one-shot the build made.
class OneShotFile : public BuiltFile
{
  protected:
    OneShotFile() : BuiltFile(kSoundFolder) {}
};

TEST_P(OneShotFile, IsMonoAndPeaksBelowFullScaleButWellAboveSilence)
{
    ExpectFormatAndPeak(DecodeFile(Path()), 1);
}

TEST_P(OneShotFile, StartsAndEndsInSilence)
{
    auto sound = DecodeFile(Path());
    ASSERT_GT(sound.frames, 10 * kMs);
    Span s{sound.data, sound.chans};
    EXPECT_LT(std::fabs(s.At(0, 0)), 0.02f);
    EXPECT_LT(s.Peak(0, kMs / 4), 0.1f) << "the first quarter millisecond";
    EXPECT_LT(s.Peak(sound.frames - 2 * kMs), 0.01f) << "the last two milliseconds";
}

TEST_P(OneShotFile, PlaysThroughTheEngineAtItsOwnLevelAndThenStops)
{
    auto decoded = DecodeFile(Path());
    kiln::SoundBufferRecord record;
    record.limit = 1;
    ASSERT_EQ(kiln::ReadSoundBuffer(&record, kiln::PathRecord(Path())), 0);
    new kiln::cSoundManager::cSoundBuffer(record.sample, GetParam());
    kiln::cSound sound(GetParam());
    ASSERT_TRUE(sound.Play());
    auto out = Render(int(decoded.frames));
    const float peak = Span{decoded.data, 1}.Peak();
    EXPECT_NEAR(Peak(out, 0), peak, 1e-3f);
    EXPECT_NEAR(Peak(out, 1), peak, 1e-3f);
    Render(64);
    EXPECT_EQ(plat::ChannelIsActive(sound.channel), plat::AUDIO_ACTIVE_STOPPED);
}

INSTANTIATE_TEST_SUITE_P(DataSet, OneShotFile, ::testing::ValuesIn(OggFiles(kSoundFolder)), TestName);

// Every music stream the build made.
class MusicFile : public BuiltFile
{
  protected:
    MusicFile() : BuiltFile(kMusicFolder) {}
};

TEST_P(MusicFile, IsStereoOfTwentyToFortySecondsBelowFullScale)
{
    auto music = DecodeFile(Path());
    ExpectFormatAndPeak(music, 2);
    EXPECT_GE(music.frames, 20u * 44100u);
    EXPECT_LE(music.frames, 40u * 44100u);
}

TEST_P(MusicFile, EndJoinsTheBeginningWithoutASeam)
{
    auto music = DecodeFile(Path());
    ASSERT_GT(music.frames, 20u * kMs);
    // The file's end followed by its start, as a looping stream plays them.
    std::vector<float> joined = EndThenStart(music.data, music.chans, kJoinReach + 2);
    const size_t half = kJoinReach + 2;
    EXPECT_LE(JoinRoughness(Span{joined, 2}, half), 1.5f);
}

TEST_P(MusicFile, LoopsThroughTheEngineWithoutASeam)
{
    auto decoded = DecodeFile(Path());
    kiln::StreamBufferRecord record;
    ASSERT_EQ(kiln::ReadStreamBuffer(&record, kiln::PathRecord(Path())), 0);
    new kiln::cSoundManager::cStreamBuffer(record.stream, GetParam(), std::move(record.bytes));
    kiln::cMusic* music = new kiln::cMusic(GetParam());
    ASSERT_TRUE(music->SetLoop());
    ASSERT_TRUE(music->Play());
    const int lead = int(20 * kMs);
    Render(int(decoded.frames) - lead);
    auto out = Render(2 * lead);
    EXPECT_TRUE(music->IsActive());
    EXPECT_LE(JoinRoughness(Span{out, 2}, size_t(lead)), 1.5f) << "as played";
    EXPECT_NEAR(out[size_t(lead) * 2], decoded.data[0], 1e-3f) << "the loop starts again at its first frame";
}

INSTANTIATE_TEST_SUITE_P(DataSet, MusicFile, ::testing::ValuesIn(OggFiles(kMusicFolder)), TestName);

} // namespace
} // namespace kiln_test
