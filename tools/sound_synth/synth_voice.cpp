/*
 * Renders one note and mixes it into a buffer that may already hold others. AddNote has Source
 * build the raw wave for the full length, hold plus release, then takes it sample by sample
 * through the low-pass, the high-pass, the gain and envelope, and the pan. One Random, seeded per
 * note, feeds noise, pops, plucks and start phases in turn, so an added or dropped draw changes
 * what the later ones get. Oscillators work on a phase counted in cycles, 0 to 1, and a step in
 * cycles per sample.
 */
#include "tools/sound_synth/synth_voice.h"

#include <algorithm>
#include <cmath>

namespace sound_synth
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

// xorshift32: the same noise on every machine and every build.
class Random
{
  public:
    // A state of 0 would stay 0 through every shift and xor, so seed 0 is swapped for a fixed
    // non-zero one.
    explicit Random(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, just
    // below 1.
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.f; } // 0 .. 1
    float Signed() { return Unit() * 2.f - 1.f; }                         // -1 .. 1

  private:
    uint32_t state_;
};

// Attack, decay to the sustain level while held, then a release that ends at exactly 0.
float Envelope(const Instrument& in, double hold, double t)
{
    auto held = [&](double s) {
        if (s < in.attack)
            return s / in.attack;
        if (in.decay <= 0.f)
            return double(in.sustain);
        // After one decay time exp(-5), about 0.7 %, of the way down to the sustain level is left.
        return in.sustain + (1.0 - in.sustain) * std::exp(-5.0 * (s - in.attack) / in.decay);
    };
    if (t < hold)
        return static_cast<float>(held(t));
    double r = (t - hold) / in.release;
    if (r >= 1.0)
        return 0.f;
    // The release starts from the level reached at hold, so a note let go during its attack does
    // not jump: attack 0.1 and hold 0.05 start it at 0.5, and halfway through it stands at 0.5 *
    // 0.25 = 0.125.
    return static_cast<float>(held(hold) * (1.0 - r) * (1.0 - r));
}

// The correction that takes the step out of a naive square or saw (polyBLEP).
double Blep(double phase, double step)
{
    // Needs phase in 0 .. 1. The result is -1 right after the wrap and nears +1 right before it,
    // so a square's +1 and -1 both meet at 0 there. Steps of at most 0.45 keep the two windows
    // apart.
    if (phase < step) {
        double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double phase, double step)
{
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0 * kPi * phase);
    case Wave::Triangle:
        return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Wave::Square: {
        double naive = phase < 0.5 ? 1.0 : -1.0;
        // The second term handles the falling edge at phase 0.5: half a cycle's shift puts that
        // edge at the wrap, and the minus sign turns the correction downwards.
        return naive + Blep(phase, step) - Blep(std::fmod(phase + 0.5, 1.0), step);
    }
    case Wave::SoftSquare:
        return std::tanh(4.0 * std::sin(2.0 * kPi * phase)) / std::tanh(4.0);
    case Wave::Saw:
        return 2.0 * phase - 1.0 - Blep(phase, step);
    default:
        return 0.0;
    }
}

// Second-order filter (the audio EQ cookbook's low and high pass), transposed direct form.
class Biquad
{
  public:
    // Changes the coefficients only. The delay values z1_ and z2_ stay, so a sweep can retune in
    // the middle of a note without restarting the filter.
    void Set(bool high, double hz, double q)
    {
        // The cut-off is held to 19845 Hz, below half the sample rate, where the formulas stop
        // being usable.
        double w = 2.0 * kPi * std::min(hz, kRate * 0.45) / kRate;
        double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), a0 = 1.0 + alpha;
        double side = high ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
        b0_ = side / a0, b1_ = (high ? -2.0 : 2.0) * side / a0, b2_ = side / a0;
        a1_ = -2.0 * c / a0, a2_ = (1.0 - alpha) / a0;
    }
    double Run(double x)
    {
        double y = b0_ * x + z1_;
        // z1_ must take the old z2_ before the next line replaces it.
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// A filter whose cut-off moves from hz to toHz over the note, exponentially.
class SweptFilter
{
  public:
    SweptFilter(const Filter& f, bool high, size_t frames) : f_(f), high_(high), frames_(frames)
    {
        if (f_.on)
            biquad_.Set(high_, f_.hz, f_.q);
    }
    double Run(double x, size_t i)
    {
        if (!f_.on)
            return x;
        // Retuning every 32 samples spares a pow, sin and cos on the others. From 400 to 1600 Hz
        // the cut-off is 800 halfway, equal times giving equal ratios.
        if (f_.toHz != f_.hz && i % 32 == 0)
            biquad_.Set(high_, f_.hz * std::pow(f_.toHz / f_.hz, double(i) / double(frames_)), f_.q);
        return biquad_.Run(x);
    }

  private:
    Filter f_;
    bool high_;
    size_t frames_;
    Biquad biquad_;
};

// Karplus-Strong: a burst of filtered noise circulating in a delay line one period long,
// averaged and damped at each pass, sounds like a plucked string.
std::vector<double> PluckString(const Instrument& in, double hz, size_t frames, Random& random)
{
    std::vector<double> y(frames, 0.0);
    const double period = kRate / hz;
    const size_t burst = std::min(frames, static_cast<size_t>(std::ceil(period)));
    // Brightness 1 leaves the noise as drawn; 0 lets each sample move only 15 % of the way to the
    // new value, a duller pluck.
    const double smooth = 0.15 + 0.85 * in.brightness;
    double low = 0.0, mean = 0.0;
    for (size_t i = 0; i < burst; ++i) {
        low += smooth * (random.Signed() - low);
        y[i] = low;
        mean += low;
    }
    // The averaging in the loop passes a constant offset unchanged, so it is taken out before it
    // can circulate.
    mean /= double(burst ? burst : 1);
    for (size_t i = 0; i < burst; ++i)
        y[i] -= mean;
    // The passes made in ring seconds multiply up to 10^-3, a fall of 60 dB. At 441 Hz and ring 1
    // that is 441 passes of about 0.984 each.
    const double gain = std::pow(10.0, -3.0 * period / (kRate * in.ring));
    const double delay = period - 0.5; // the averaging adds half a sample
    for (size_t i = burst; i < frames; ++i) {
        double back = double(i) - delay;
        auto at = [&](double pos) {
            if (pos < 1.0)
                return 0.0;
            size_t k = static_cast<size_t>(pos);
            double frac = pos - double(k);
            // The delay is rarely whole, so two neighbours are blended to keep the pitch true. The
            // min stops the blend from reading y[i], not yet computed, when the delay is one
            // sample or less.
            return y[k] * (1.0 - frac) + y[std::min(k + 1, i - 1)] * frac;
        };
        y[i] = gain * 0.5 * (at(back) + at(back - 1.0));
    }
    return y;
}

// The phase step of a sample at time t into the note, with its bend and vibrato.
double Step(const Instrument& in, double hz, double t)
{
    double semis = in.vibratoCents / 100.0 * std::sin(2.0 * kPi * in.vibratoHz * t);
    if (in.bendSeconds > 0.f) {
        double x = std::min(1.0, t / in.bendSeconds);
        // The bend eases out and then holds: 12 semitones stand at 9 after half of bendSeconds.
        semis += in.bendSemitones * (1.0 - (1.0 - x) * (1.0 - x));
    }
    return std::min(0.45, hz * std::exp2(semis / 12.0) / kRate);
}

// The raw wave of one note before envelope, filters and pan.
std::vector<double> Source(const Instrument& in, const Note& note, size_t frames, Random& random)
{
    std::vector<double> out(frames, 0.0);
    if (in.wave == Wave::Noise) {
        for (double& s : out)
            s = random.Signed();
        return out;
    }
    if (in.wave == Wave::Crackle) {
        // density is the average number of pops a second, and each pop falls to 1/e in 1.5 ms,
        // about 66 samples.
        const double chance = in.density / kRate, fall = std::exp(-1.0 / (0.0015 * kRate));
        double pop = 0.0;
        for (double& s : out) {
            if (random.Unit() < chance)
                pop = (random.Unit() < 0.5 ? -1.0 : 1.0) * (0.4 + 0.6 * random.Unit());
            s = pop;
            pop *= fall;
        }
        return out;
    }
    const int voices = std::max(1, in.unison);
    for (int v = 0; v < voices; ++v) {
        // Voices spread evenly across the detune: three at 10 cents get -10, 0 and +10. A single
        // voice skips the division by voices - 1.
        double cents = voices > 1 ? in.unisonCents * (2.0 * v / (voices - 1) - 1.0) : 0.0;
        double hz = note.hz * std::pow(2.0, cents / 1200.0);
        if (in.wave == Wave::Pluck) {
            std::vector<double> string = PluckString(in, hz, frames, random);
            for (size_t i = 0; i < frames; ++i)
                out[i] += string[i];
            continue;
        }
        // Random start phases keep unison voices from starting in step; a lone voice starts at 0.
        double phase = voices > 1 ? random.Unit() : 0.0;
        const bool glides = in.bendSemitones != 0.f || in.vibratoCents != 0.f;
        const double steady = std::min(0.45, hz / kRate);
        for (size_t i = 0; i < frames; ++i) {
            double step = glides ? Step(in, hz, double(i) / kRate) : steady;
            out[i] += Oscillator(in.wave, phase, step);
            phase += step;
            phase -= std::floor(phase);
        }
    }
    // Voices out of step add in power, not amplitude, so four are divided by 2 rather than 4.
    for (double& s : out)
        s /= std::sqrt(double(voices));
    return out;
}

} // namespace

double NoteSeconds(const Instrument& in, const Note& note)
{
    return note.hold + in.release;
}

void AddNote(const Instrument& in, const Note& note, int channels, uint32_t seed, std::vector<float>& mix)
{
    const size_t frames = static_cast<size_t>(std::ceil(NoteSeconds(in, note) * kRate));
    const size_t first = static_cast<size_t>(std::llround(note.start * kRate));
    const size_t mixFrames = mix.size() / size_t(channels);
    Random random(seed);
    std::vector<double> wave = Source(in, note, frames, random);
    SweptFilter low(in.lowpass, false, frames), high(in.highpass, true, frames);
    // Equal-power pan: -1 gives left 1 and right 0, the centre gives both about 0.707. Mono
    // ignores pan, and sides has room for two channels at most.
    const double angle = (in.pan + 1.0) * kPi / 4.0;
    const double sides[2] = {channels == 2 ? std::cos(angle) : 1.0, std::sin(angle)};
    const double gain = double(in.gain) * note.velocity;
    for (size_t i = 0; i < frames && first + i < mixFrames; ++i) {
        // Both filters carry state from sample to sample, so each must run once per frame, in
        // order.
        double s = high.Run(low.Run(wave[i], i), i) * gain * Envelope(in, note.hold, double(i) / kRate);
        for (int c = 0; c < channels; ++c)
            mix[(first + i) * size_t(channels) + size_t(c)] += static_cast<float>(s * sides[c]);
    }
}

} // namespace sound_synth
