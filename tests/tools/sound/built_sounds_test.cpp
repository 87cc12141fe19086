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
        // The loading jobs register a file under its name part and queue only "ogg" files.
        kiln::PathRecord path(kSoundFolder + "/" + s.name + ".ogg");
        EXPECT_EQ(path.name, s.name);
        EXPECT_EQ(path.extension, "ogg");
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

// The files are listed when the tests run, not when they are built, so a sound added to the
// data set is checked as soon as the build has made it.
std::string SoundPath(const std::string& name)
{
    return kSoundFolder + "/" + name + ".ogg";
}
std::string MusicPath(const std::string& name)
{
    return kMusicFolder + "/" + name + ".ogg";
}

using BuiltFiles = SoundManagerTest;

TEST_F(BuiltFiles, OneShotsAreMonoAndPeakBelowFullScaleButWellAboveSilence)
{
    for (const std::string& name : OggFiles(kSoundFolder)) {
        SCOPED_TRACE(name);
        ExpectFormatAndPeak(DecodeFile(SoundPath(name)), 1);
    }
}

TEST_F(BuiltFiles, OneShotsStartAndEndInSilence)
{
    for (const std::string& name : OggFiles(kSoundFolder)) {
        SCOPED_TRACE(name);
        auto sound = DecodeFile(SoundPath(name));
        if (sound.frames < 10 * kMs) {
            ADD_FAILURE() << "shorter than 10 ms";
            continue;
        }
        Span s{sound.data, sound.chans};
        EXPECT_LT(std::fabs(s.At(0, 0)), 0.02f);
        EXPECT_LT(s.Peak(0, kMs / 4), 0.1f) << "the first quarter millisecond";
        EXPECT_LT(s.Peak(sound.frames - 2 * kMs), 0.01f) << "the last two milliseconds";
    }
}

TEST_F(BuiltFiles, OneShotsPlayThroughTheEngineAtTheirOwnLevelAndThenStop)
{
    for (const std::string& name : OggFiles(kSoundFolder)) {
        SCOPED_TRACE(name);
        auto decoded = DecodeFile(SoundPath(name));
        kiln::SoundBufferRecord record;
        record.limit = 1;
        ASSERT_EQ(kiln::ReadSoundBuffer(&record, kiln::PathRecord(SoundPath(name))), 0);
        new kiln::cSoundManager::cSoundBuffer(record.sample, name);
        kiln::cSound sound(name);
        ASSERT_TRUE(sound.Play());
        auto out = Render(int(decoded.frames));
        const float peak = Span{decoded.data, 1}.Peak();
        EXPECT_NEAR(Peak(out, 0), peak, 1e-3f);
        EXPECT_NEAR(Peak(out, 1), peak, 1e-3f);
        Render(64);
        EXPECT_EQ(plat::ChannelIsActive(sound.channel), plat::AUDIO_ACTIVE_STOPPED);
    }
}

TEST_F(BuiltFiles, MusicIsStereoOfTwentyToFortySecondsBelowFullScale)
{
    for (const std::string& name : OggFiles(kMusicFolder)) {
        SCOPED_TRACE(name);
        auto music = DecodeFile(MusicPath(name));
        ExpectFormatAndPeak(music, 2);
        EXPECT_GE(music.frames, 20u * 44100u);
        EXPECT_LE(music.frames, 40u * 44100u);
    }
}

TEST_F(BuiltFiles, MusicEndJoinsItsBeginningWithoutASeam)
{
    for (const std::string& name : OggFiles(kMusicFolder)) {
        SCOPED_TRACE(name);
        auto music = DecodeFile(MusicPath(name));
        ASSERT_EQ(music.chans, 2u);
        ASSERT_GT(music.frames, 20 * kMs);
        // The file's end followed by its start, as a looping stream plays them.
        std::vector<float> joined = EndThenStart(music.data, 2, kJoinReach + 2);
        EXPECT_LE(JoinRoughness(Span{joined, 2}, kJoinReach + 2), 1.5f);
    }
}

TEST_F(BuiltFiles, MusicLoopsThroughTheEngineWithoutASeam)
{
    for (const std::string& name : OggFiles(kMusicFolder)) {
        SCOPED_TRACE(name);
        auto decoded = DecodeFile(MusicPath(name));
        kiln::StreamBufferRecord record;
        ASSERT_EQ(kiln::ReadStreamBuffer(&record, kiln::PathRecord(MusicPath(name))), 0);
        new kiln::cSoundManager::cStreamBuffer(record.stream, name, std::move(record.bytes));
        kiln::cMusic* music = new kiln::cMusic(name);
        ASSERT_TRUE(music->SetLoop());
        ASSERT_TRUE(music->Play());
        const int lead = int(20 * kMs);
        Render(int(decoded.frames) - lead);
        auto out = Render(2 * lead);
        EXPECT_TRUE(music->IsActive());
        EXPECT_LE(JoinRoughness(Span{out, 2}, size_t(lead)), 1.5f) << "as played";
        EXPECT_NEAR(out[size_t(lead) * 2], decoded.data[0], 1e-3f)
            << "the loop starts again at its first frame";
        plat::ChannelStop(music->Handle()); // the next file plays alone
    }
}

} // namespace
} // namespace kiln_test
