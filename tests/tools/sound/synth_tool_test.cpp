// The synthesiser run as the data build runs it, on descriptions of the test's own: lengths,
// levels, fades and loops come out as described, and a bad description stops it with a
// message naming the file and leaves no output file behind.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "sound_checks.h"
#include "support/test_paths.h"

extern char** environ;

namespace kiln_test
{
namespace
{

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1; // exit code; -1 when the tool didn't run or ended by a signal
    std::string errors;
};

class SynthTool : public ::testing::Test
{
  protected:
    void SetUp() override { folder = MakeTempFolder(); }

    std::string Write(const std::string& name, const std::string& text)
    {
        std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs the tool on the description; its error stream is captured in a file.
    ToolRun Synthesise(const std::string& description, const std::string& output)
    {
        const std::string errorFile = folder + "/errors.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string tool = KILN_SOUND_SYNTH;
        std::vector<char*> argv = {tool.data(), const_cast<char*>(description.c_str()),
                                   const_cast<char*>(output.c_str()), nullptr};
        ToolRun run;
        pid_t pid = 0;
        int wait = 0;
        if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0 &&
            waitpid(pid, &wait, 0) == pid && WIFEXITED(wait))
            run.status = WEXITSTATUS(wait);
        posix_spawn_file_actions_destroy(&actions);
        std::vector<uint8_t> bytes = ReadBytes(errorFile);
        run.errors.assign(bytes.begin(), bytes.end());
        return run;
    }

    // Synthesises the text and decodes the result; no frames when that fails.
    plat::audio_detail::DecodedSound Make(const std::string& text)
    {
        const std::string out = folder + "/out.ogg";
        ToolRun run = Synthesise(Write("sound.synth", text), out);
        EXPECT_EQ(run.status, 0) << run.errors;
        return DecodeFile(out);
    }

    std::string folder;
};

const char* const kTick = R"(
instrument tick
  wave sine
  envelope 0.001 0.05 0 0.02
)";

TEST_F(SynthTool, AOneShotLastsItsLengthPeaksWhereToldAndFadesAtBothEnds)
{
    // A square held at full level to the very end: only the fades bring its ends to silence.
    auto sound = Make(R"(
length 0.5
peak -6
instrument organ
  wave square
  envelope 0.001 0 1 0.01
play organ pitch A3 hold 1
)");
    ASSERT_EQ(sound.frames, 22050u);
    EXPECT_EQ(sound.chans, 1u);
    Span s{sound.data, 1};
    EXPECT_NEAR(Decibels(s.Peak()), -6.f, 0.6f);
    EXPECT_LT(s.Peak(0, kMs / 4), 0.1f);
    EXPECT_LT(s.Peak(sound.frames - kMs), 0.02f);
    EXPECT_GT(s.Peak(sound.frames - 20 * kMs, sound.frames - 10 * kMs), 0.3f) << "full level until the fade";
}

TEST_F(SynthTool, AOneShotWithoutLengthEndsAfterItsLastRelease)
{
    // Notes at 0 and 0.3 s, each 0.051 s of attack and decay and 0.02 s of release.
    auto sound = Make(std::string(kTick) + "play tick pitch 880\nplay tick at 0.3 pitch 660\n");
    float seconds = float(sound.frames) / 44100.f;
    EXPECT_GT(seconds, 0.37f);
    EXPECT_LT(seconds, 0.4f);
    Span s{sound.data, 1};
    EXPECT_LT(s.Peak(size_t(0.1 * 44100), size_t(0.29 * 44100)), 0.01f) << "silence between the notes";
    EXPECT_GT(s.Peak(size_t(0.3 * 44100), size_t(0.33 * 44100)), 0.2f);
}

TEST_F(SynthTool, ALoopIsAWholeNumberOfBarsWithItsLastNoteRingingOverTheStart)
{
    // One bar at 120 beats a minute is 2 s; the note starts at 1.5 s and rings for 1.2 s more.
    auto loop = Make(R"(
tempo 120
bars 1
instrument bell
  wave sine
  envelope 0.002 1 0.5 1.2
  legato 1
part bell
  notes r:3 E5:1
)");
    ASSERT_EQ(loop.frames, 88200u);
    EXPECT_EQ(loop.chans, 2u);
    Span s{loop.data, 2};
    EXPECT_GT(s.Peak(0, 10 * kMs), 0.1f) << "the release sounds over the loop's start";
    EXPECT_LT(s.Peak(size_t(1.3 * 44100), size_t(1.49 * 44100)), 0.01f) << "and has ended before the note";
    std::vector<float> joined = EndThenStart(loop.data, 2, kJoinReach + 2);
    EXPECT_LE(JoinRoughness(Span{joined, 2}, kJoinReach + 2), 1.5f);
}

TEST_F(SynthTool, EchoesRepeatTheSoundAndALoopCarriesThemOntoItsStart)
{
    // Ticks of 0.071 s with repeats 0.3 s apart at half the level each time.
    auto window = [](const plat::audio_detail::DecodedSound& s, double from, double to) {
        return Span{s.data, s.chans}.Peak(size_t(from * 44100), size_t(to * 44100));
    };
    auto once = Make(std::string(kTick) + "echo 0.3 0.5 1\nplay tick pitch 880\n");
    EXPECT_GT(float(once.frames) / 44100.f, 3.f) << "until the repeats have died away";
    const float first = window(once, 0.0, 0.08);
    EXPECT_LT(window(once, 0.1, 0.29), 0.01f);
    EXPECT_NEAR(window(once, 0.3, 0.38) / first, 1.f, 0.1f);
    EXPECT_NEAR(window(once, 0.6, 0.68) / first, 0.5f, 0.1f);

    // In a loop of 2 s the tick at 1.5 s repeats at 1.8 s and, carried round, at 0.1 s.
    auto loop = Make(std::string(kTick) + "tempo 120\nbars 1\necho 0.3 0.5 1\npart tick\n  notes r:3 A5:1\n");
    ASSERT_EQ(loop.frames, 88200u);
    EXPECT_GT(window(loop, 0.1, 0.18), 0.1f);
    std::vector<float> joined = EndThenStart(loop.data, 2, kJoinReach + 2);
    EXPECT_LE(JoinRoughness(Span{joined, 2}, kJoinReach + 2), 1.5f);
}

TEST(JoinRoughnessMeasure, TellsASmoothJoinFromAJumpOrAKink)
{
    // A sine of 80 frames a period, joined to itself: on phase; a quarter period off (a jump);
    // and turned back at a zero crossing (a kink: no jump, but the slope flips).
    auto sine = [](double frame) { return float(0.9 * std::sin(2 * 3.14159265 * frame / 80)); };
    const size_t join = 2 * kJoinReach; // a whole number of periods: a zero crossing
    struct Case {
        const char* what;
        std::function<float(size_t)> after;
        bool smooth;
    };
    const Case cases[] = {
        {"on phase", [&](size_t i) { return sine(double(i)); }, true},
        {"jump", [&](size_t i) { return sine(double(i) + 20); }, false},
        {"kink", [&](size_t i) { return sine(double(2 * join - 1 - i)); }, false},
    };
    for (const Case& c : cases) {
        std::vector<float> data(join * 2);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = i < join ? sine(double(i)) : c.after(i);
        const float roughness = JoinRoughness(Span{data, 1}, join);
        if (c.smooth) {
            EXPECT_LE(roughness, 1.5f) << c.what;
        } else {
            EXPECT_GT(roughness, 3.f) << c.what;
        }
    }
}

struct BadCase {
    const char* what;
    const char* text;
    const char* message; // part of what the tool says
};

const BadCase kBad[] = {
    {"UnknownKey", "instrument a\n  wave sine\n  gian 0.5\nplay a\n", "line 3: unknown key 'gian'"},
    {"UnknownWave", "instrument a\n  wave whistle\nplay a\n", "line 2: unknown wave 'whistle'"},
    {"NoWave", "instrument a\n  gain 0.5\nplay a\n", "line 1: instrument 'a' has no wave"},
    {"UndefinedInstrument", "play a\n", "line 1: instrument 'a' is not defined above"},
    {"TwiceDefined", "instrument a\n  wave sine\ninstrument a\n  wave sine\n",
     "line 3: instrument 'a' is defined twice"},
    {"NotANumber", "instrument a\n  wave sine\n  gain loud\nplay a\n", "line 3: gain 'loud' is not a number"},
    {"OutOfRange", "instrument a\n  wave sine\n  envelope 0 0.1 1 0.1\nplay a\n",
     "line 3: envelope 0 is outside"},
    {"FractionOfABar", "tempo 100\nbars 2.5\n", "line 2: bars 2.5 is not a whole number"},
    {"LoopWithoutTempo", "bars 2\ninstrument a\n  wave sine\nplay a\n", "a loop of bars needs a tempo"},
    {"EndlessLoop", "tempo 20\nbars 64\nmeter 16\ninstrument a\n  wave sine\nplay a\n",
     "the loop lasts 3072 s"},
    {"PeakAtFullScale", "peak 0\n", "line 1: peak 0 is outside -20 .. -0.5"},
    {"WrongCount", "instrument a\n  wave sine\n  bend 3\nplay a\n", "line 3: 'bend' takes 2 values"},
    {"NoteWithoutBeats", "tempo 100\ninstrument a\n  wave sine\npart a\n  notes C4\n",
     "line 5: note 'C4' has no ':beats'"},
    {"BadNoteName", "tempo 100\ninstrument a\n  wave sine\npart a\n  notes H4:1\n",
     "line 5: pitch 'H4' is not a number"},
    {"PartWithoutTempo", "instrument a\n  wave sine\npart a\n  notes C4:1\n", "line 3: a part needs a tempo"},
    {"PartNotDividingLoop", "tempo 100\nbars 1\ninstrument a\n  wave sine\npart a\n  notes C4:3\n",
     "line 5: the part lasts 3 beats, which doesn't divide the loop of 4 beats"},
    {"NothingPlayed", "instrument a\n  wave sine\n", "nothing is played"},
    {"Silent", "instrument a\n  wave sine\n  gain 0\nplay a\n", "the sound is silent"},
};

void PrintTo(const BadCase& c, std::ostream* os)
{
    *os << c.what;
}

class BadDescription : public SynthTool, public ::testing::WithParamInterface<BadCase>
{
};

TEST_P(BadDescription, StopsTheToolNamingTheFileAndLeavesNoOutput)
{
    const std::string description = Write("bad.synth", GetParam().text);
    const std::string out = folder + "/bad.ogg";
    std::ofstream(out) << "an older build's file";
    ToolRun run = Synthesise(description, out);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("sound_synth: " + description + ": "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(out));
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find("bad.ogg."), std::string::npos) << "temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadDescription, ::testing::ValuesIn(kBad),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(SynthTool, AMissingDescriptionStopsTheToolNamingIt)
{
    const std::string missing = folder + "/missing.synth";
    ToolRun run = Synthesise(missing, folder + "/missing.ogg");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(missing + ": can't read the description"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(folder + "/missing.ogg"));
}

} // namespace
} // namespace kiln_test
