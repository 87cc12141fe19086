/*
 * Turns the text of a description into instruments and a flat list of notes timed in seconds.
 * ParseDescription splits each line into words and feeds them to a Parser, which tracks the open
 * block and fills the caller's Description directly. "play" lines become notes at once, while
 * parts are kept in beats until Finish, because tempo, meter and bars may stand below them. Every
 * error is thrown as a Failure and caught in ParseDescription, which adds the line number the
 * parser holds at that moment.
 */
#include "tools/sound_synth/synth_desc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>

namespace sound_synth
{

namespace
{

// One step of a part, timed in beats from the part's start; a chord is a single step with several
// frequencies.
struct PartNote {
    double beat = 0.0, beats = 0.0;
    std::vector<float> hz; // empty for a rest
    float velocity = 1.f;
};

// length is the running sum of the steps' beats, so it is also where the next step begins. line is
// kept for errors found only in Finish.
struct Part {
    size_t instrument = 0;
    double length = 0.0; // beats
    std::vector<PartNote> notes;
    int line = 0;
};

struct Failure {
    std::string message;
};

// A word that begins with "#" starts a comment; inside a word it is a sharp ("F#4").
std::vector<std::string> Words(const std::string& line)
{
    // Splitting on whitespace also drops the carriage return that getline leaves on a CRLF line.
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w && w[0] != '#';)
        words.push_back(w);
    return words;
}

// Both limits are themselves allowed. The whole word must be used up, so "3x" fails, and an empty
// word needs its own test because strtod would stop at its end and give 0.
double Number(const std::string& word, double low, double high, const char* what)
{
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !std::isfinite(v))
        throw Failure{std::string(what) + " '" + word + "' is not a number"};
    if (v < low || v > high) {
        std::ostringstream m;
        m << what << " " << word << " is outside " << low << " .. " << high;
        throw Failure{m.str()};
    }
    return v;
}

// A count: a number without a fraction.
double Whole(const std::string& word, double low, double high, const char* what)
{
    double v = Number(word, low, high, what);
    if (v != std::floor(v))
        throw Failure{std::string(what) + " " + word + " is not a whole number"};
    return v;
}

// Note names are tried first, then plain Hz; the limits apply to the plain number only.
float Pitch(const std::string& word)
{
    float hz = 0.f;
    if (NoteFrequency(word, hz))
        return hz;
    return static_cast<float>(Number(word, 10.0, 20000.0, "pitch"));
}

Wave WaveNamed(const std::string& name)
{
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine},       {"triangle", Wave::Triangle},
        {"square", Wave::Square},   {"softsquare", Wave::SoftSquare},
        {"saw", Wave::Saw},         {"noise", Wave::Noise},
        {"crackle", Wave::Crackle}, {"pluck", Wave::Pluck}};
    auto it = waves.find(name);
    if (it == waves.end())
        throw Failure{"unknown wave '" + name +
                      "' (sine, triangle, square, softsquare, saw, noise, crackle, pluck)"};
    return it->second;
}

// Holds the state between lines. Line must be called for each line that has words, in order, and
// Finish once after the last. The Description is held by reference and has to outlive the parser.
class Parser
{
  public:
    explicit Parser(Description& out) : d_(out) {}

    void Line(const std::vector<std::string>& w, int lineNo)
    {
        // Set before anything can throw, so that a Failure carries this line's number.
        line_ = lineNo;
        const std::string& key = w[0];
        if (key == "instrument")
            return StartInstrument(w);
        if (key == "part")
            return StartPart(w);
        if (key == "play")
            return Play(w);
        // Global keys are tried before the block's own and don't close the block: a "tempo" line
        // between two "notes" lines is fine.
        if (GlobalKey(w))
            return;
        if (block_ == Block::Instrument)
            return InstrumentKey(d_.instruments.back(), w);
        if (block_ == Block::Part && key == "notes")
            return Notes(w);
        throw Failure{"unknown key '" + key + "'" +
                      (block_ == Block::None   ? ""
                       : block_ == Block::Part ? " in a part"
                                               : " in an instrument")};
    }

    void Finish()
    {
        // Runs before line_ is cleared, because it points line_ at the instrument's own line when
        // it fails.
        CheckLastInstrument();
        line_ = 0; // what is wrong now is the whole description's
        // This test must come before LoopSeconds, which divides by the tempo.
        if (d_.IsLoop() && d_.tempo <= 0.0)
            throw Failure{"a loop of bars needs a tempo"};
        if (d_.IsLoop() && d_.LoopSeconds() > 300.0) {
            std::ostringstream m;
            m << "the loop lasts " << d_.LoopSeconds() << " s, more than 300 s";
            throw Failure{m.str()};
        }
        for (const Part& p : parts_)
            ExpandPart(p);
        // ExpandPart left the last part's line here, and the error below belongs to no line.
        line_ = 0;
        if (d_.notes.empty())
            throw Failure{"nothing is played (no 'play' line and no part with notes)"};
    }

    int LineNo() const { return line_; }

  private:
    enum class Block { None, Instrument, Part };

    // low and high count the key itself, hence the minus 1 in the message: Arity(w, 2, 4) reports
    // "1 to 3 values".
    static void Arity(const std::vector<std::string>& w, size_t low, size_t high)
    {
        if (w.size() < low || w.size() > high)
            throw Failure{"'" + w[0] + "' takes " +
                          (low == high ? std::to_string(low - 1)
                                       : std::to_string(low - 1) + " to " + std::to_string(high - 1)) +
                          " values"};
    }

    bool GlobalKey(const std::vector<std::string>& w)
    {
        const std::string& k = w[0];
        if (k == "echo") {
            Arity(w, 4, 4);
            d_.echo.seconds = static_cast<float>(Number(w[1], 0.01, 2, "echo delay"));
            d_.echo.feedback = static_cast<float>(Number(w[2], 0, 0.9, "echo feedback"));
            d_.echo.mix = static_cast<float>(Number(w[3], 0, 1, "echo level"));
            return true;
        }
        // The list decides whether the key is global at all, so that the value count is checked
        // before w[1] is read. A key added here needs its own branch below, as the last else takes
        // whatever is left for the seed.
        static const std::string single[] = {"tempo",    "meter", "bars",    "length",
                                             "channels", "peak",  "quality", "seed"};
        if (std::find(std::begin(single), std::end(single), k) == std::end(single))
            return false;
        Arity(w, 2, 2);
        const std::string& v = w[1];
        if (k == "tempo")
            d_.tempo = Number(v, 20, 400, "tempo");
        else if (k == "meter")
            d_.meter = static_cast<int>(Whole(v, 1, 16, "meter"));
        else if (k == "bars")
            d_.bars = static_cast<int>(Whole(v, 1, 64, "bars"));
        else if (k == "length")
            d_.length = Number(v, 0.01, 60, "length");
        else if (k == "channels")
            d_.channels = static_cast<int>(Whole(v, 1, 2, "channels"));
        else if (k == "peak")
            d_.peakDb = static_cast<float>(Number(v, -20, -0.5, "peak"));
        else if (k == "quality")
            d_.quality = static_cast<float>(Number(v, 0, 1, "quality"));
        else
            d_.seed = static_cast<uint32_t>(Whole(v, 1, 4294967295.0, "seed"));
        return true;
    }

    // Gives an index, not a pointer, because the vector may still grow and move its elements. An
    // instrument has to be defined before the line that uses it.
    size_t FindInstrument(const std::string& name) const
    {
        for (size_t i = 0; i < d_.instruments.size(); ++i)
            if (d_.instruments[i].name == name)
                return i;
        throw Failure{"instrument '" + name + "' is not defined above"};
    }

    void StartInstrument(const std::vector<std::string>& w)
    {
        Arity(w, 2, 2);
        for (const Instrument& i : d_.instruments)
            if (i.name == w[1])
                throw Failure{"instrument '" + w[1] + "' is defined twice"};
        // Must come before the push, since it looks at the back of the list.
        CheckLastInstrument();
        d_.instruments.push_back(Instrument{});
        d_.instruments.back().name = w[1];
        block_ = Block::Instrument;
        instrumentLine_ = line_;
    }

    // Called wherever an instrument block may end: at the next instrument, part or play line and
    // in Finish. It moves line_ back to the "instrument" line, so the error names the definition
    // and not the line that ended it.
    void CheckLastInstrument()
    {
        if (block_ == Block::Instrument && !d_.instruments.back().hasWave) {
            line_ = instrumentLine_;
            throw Failure{"instrument '" + d_.instruments.back().name + "' has no wave"};
        }
    }

    void StartPart(const std::vector<std::string>& w)
    {
        Arity(w, 2, 2);
        CheckLastInstrument();
        parts_.push_back(Part{FindInstrument(w[1]), 0.0, {}, line_});
        block_ = Block::Part;
    }

    void InstrumentKey(Instrument& in, const std::vector<std::string>& w)
    {
        const std::string& k = w[0];
        // The key doubles as the value's name in the error, such as "gain 5 is outside 0 .. 4".
        auto num = [&](size_t i, double lo, double hi) {
            return static_cast<float>(Number(w[i], lo, hi, k.c_str()));
        };
        if (k == "wave") {
            Arity(w, 2, 2), in.wave = WaveNamed(w[1]), in.hasWave = true;
        } else if (k == "gain") {
            Arity(w, 2, 2), in.gain = num(1, 0, 4);
        } else if (k == "envelope") {
            Arity(w, 5, 5);
            in.attack = num(1, 0.001, 30), in.decay = num(2, 0, 30);
            in.sustain = num(3, 0, 1), in.release = num(4, 0.002, 30);
        } else if (k == "bend") {
            Arity(w, 3, 3), in.bendSemitones = num(1, -48, 48), in.bendSeconds = num(2, 0.001, 30);
        } else if (k == "vibrato") {
            Arity(w, 3, 3), in.vibratoHz = num(1, 0, 20), in.vibratoCents = num(2, 0, 200);
        } else if (k == "lowpass" || k == "highpass") {
            Arity(w, 2, 4);
            Filter& f = k == "lowpass" ? in.lowpass : in.highpass;
            // All fields are set anew, so a repeated filter line keeps nothing of the one before.
            // "lowpass 800" stays at 800 Hz; "lowpass 800 1 200" sweeps to 200 Hz, which means a
            // sweep can't be given without a q.
            f.on = true, f.hz = num(1, 10, 20000);
            f.q = w.size() > 2 ? num(2, 0.3, 20) : 0.7071f;
            f.toHz = w.size() > 3 ? num(3, 10, 20000) : f.hz;
        } else if (k == "pan") {
            Arity(w, 2, 2), in.pan = num(1, -1, 1);
        } else if (k == "unison") {
            Arity(w, 3, 3), in.unison = static_cast<int>(Whole(w[1], 1, 8, "unison")),
                            in.unisonCents = num(2, 0, 100);
        } else if (k == "ring") {
            Arity(w, 2, 2), in.ring = num(1, 0.05, 20);
        } else if (k == "brightness") {
            Arity(w, 2, 2), in.brightness = num(1, 0, 1);
        } else if (k == "density") {
            Arity(w, 2, 2), in.density = num(1, 1, 5000);
        } else if (k == "legato") {
            Arity(w, 2, 2), in.legato = num(1, 0.05, 1);
        } else {
            throw Failure{"unknown key '" + k + "' in an instrument"};
        }
    }

    // play <instrument> [at <s>] [pitch <note or Hz>] [hold <s>] [velocity <0..1>]
    void Play(const std::vector<std::string>& w)
    {
        // Key, instrument and pairs always make an even count, so w[i + 1] exists for each field
        // in the loop below.
        if (w.size() < 2 || w.size() % 2 != 0)
            throw Failure{
                "'play' takes an instrument and pairs of 'at', 'pitch', 'hold', 'velocity' and a value"};
        CheckLastInstrument();
        Note n;
        n.instrument = FindInstrument(w[1]);
        const Instrument& in = d_.instruments[n.instrument];
        n.hold = double(in.attack) + in.decay; // a struck sound: it fades on its own
        for (size_t i = 2; i < w.size(); i += 2) {
            if (w[i] == "at")
                n.start = Number(w[i + 1], 0, 60, "at");
            else if (w[i] == "pitch")
                n.hz = Pitch(w[i + 1]);
            else if (w[i] == "hold")
                n.hold = Number(w[i + 1], 0, 60, "hold");
            else if (w[i] == "velocity")
                n.velocity = static_cast<float>(Number(w[i + 1], 0, 1, "velocity"));
            else
                throw Failure{"unknown 'play' field '" + w[i] + "'"};
        }
        d_.notes.push_back(n);
        // Closes the block: an instrument key or "notes" line after this is refused until a new
        // block starts, so the attack and decay used above can't change later.
        block_ = Block::None;
    }

    // Note words: PITCH:BEATS or PITCH+PITCH...:BEATS, each optionally @VELOCITY; "r" rests.
    void Notes(const std::vector<std::string>& w)
    {
        Part& part = parts_.back();
        for (size_t i = 1; i < w.size(); ++i) {
            const std::string& word = w[i];
            size_t colon = word.find(':');
            if (colon == std::string::npos)
                throw Failure{"note '" + word + "' has no ':beats'"};
            std::string pitches = word.substr(0, colon), rest = word.substr(colon + 1);
            PartNote n;
            // A step starts where the last one ended, also across several "notes" lines of the
            // same part.
            n.beat = part.length;
            size_t at = rest.find('@');
            if (at != std::string::npos) {
                n.velocity = static_cast<float>(Number(rest.substr(at + 1), 0, 1, "velocity"));
                rest = rest.substr(0, at);
            }
            // The shortest step is 1/64 beat, so each step makes the part longer.
            n.beats = Number(rest, 0.015625, 64, "beats");
            // A rest adds no frequency but still takes up its beats. The split runs while s <=
            // size, so the empty piece after the plus in "C4+" reaches Pitch and is refused.
            if (pitches != "r")
                for (size_t s = 0, e; s <= pitches.size(); s = e + 1) {
                    e = pitches.find('+', s);
                    if (e == std::string::npos)
                        e = pitches.size();
                    n.hz.push_back(Pitch(pitches.substr(s, e - s)));
                }
            part.length += n.beats;
            part.notes.push_back(n);
        }
    }

    // Turns a part's beats into notes in seconds, repeating the part to fill a loop; in a one-shot
    // it plays once. The notes go after those of the "play" lines, and their order matters: the
    // renderer mixes each note's index into its seed.
    void ExpandPart(const Part& p)
    {
        line_ = p.line;
        if (d_.tempo <= 0.0)
            throw Failure{"a part needs a tempo"};
        if (p.length <= 0.0)
            throw Failure{"the part has no notes"};
        int times = 1;
        if (d_.IsLoop()) {
            double loop = double(d_.bars) * d_.meter;
            // Four bars of 4 make 16 beats: a part of 8 plays twice, while 6 (ratio 2.67) and 32
            // (ratio 0.5) are refused. The small tolerances absorb the rounding of summed beats.
            double ratio = loop / p.length;
            if (ratio < 1.0 - 1e-9 || std::fabs(ratio - std::round(ratio)) > 1e-6) {
                std::ostringstream m;
                m << "the part lasts " << p.length << " beats, which doesn't divide the loop of " << loop
                  << " beats";
                throw Failure{m.str()};
            }
            times = static_cast<int>(std::round(ratio));
        }
        // At tempo 120 a beat is 0.5 s, so a 1-beat note with legato 0.9 is held for 0.45 s, and
        // the second round of an 8-beat part starts at 4 s.
        const double beat = 60.0 / d_.tempo;
        const Instrument& in = d_.instruments[p.instrument];
        for (int t = 0; t < times; ++t)
            for (const PartNote& pn : p.notes)
                for (float hz : pn.hz)
                    d_.notes.push_back(Note{p.instrument, (t * p.length + pn.beat) * beat,
                                            pn.beats * beat * in.legato, hz, pn.velocity});
    }

    Description& d_;
    Block block_ = Block::None;
    std::vector<Part> parts_;
    int line_ = 0;
    int instrumentLine_ = 0;
};

} // namespace

// Takes a capital A to G, an optional # or b, and one octave digit from 0 to 8. hz is left alone
// when the name doesn't fit.
bool NoteFrequency(const std::string& name, float& hz)
{
    static const int steps[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return false;
    int semitone = steps[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // The length is compared first, so "F#", with no digit, fails before name[i] is looked at.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        return false;
    // A4 gives 12 * 5 + 9 = 69, which is 440 Hz. An accidental may cross the octave: Cb4 gives 59,
    // the same as B3.
    int midi = 12 * (name[i] - '0' + 1) + semitone;
    hz = static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
    return true;
}

// Stops at the first error, and out then holds whatever was read up to there.
bool ParseDescription(const std::string& text, Description& out, std::string& error)
{
    out = Description{};
    // Declared outside the try so that the handler can still ask for its line.
    Parser parser(out);
    std::istringstream in(text);
    int lineNo = 0;
    try {
        for (std::string line; std::getline(in, line);) {
            // Blank and comment lines are counted too, which keeps the reported numbers true to
            // the text.
            std::vector<std::string> w = Words(line);
            if (!w.empty())
                parser.Line(w, ++lineNo);
            else
                ++lineNo;
        }
        parser.Finish();
    } catch (const Failure& f) {
        int at = parser.LineNo();
        error = (at ? "line " + std::to_string(at) + ": " : std::string()) + f.message;
        return false;
    }
    return true;
}

} // namespace sound_synth
