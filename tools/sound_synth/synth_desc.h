#pragma once
// A synthesis description: the instruments a sound is made of and the notes they play.
// data/sound/README.md describes the text format.
#include <cstdint>
#include <string>
#include <vector>

namespace sound_synth
{

enum class Wave { Sine, Triangle, Square, SoftSquare, Saw, Noise, Crackle, Pluck };

struct Filter {
    bool on = false;
    float hz = 0.f;   // cut-off at the note's start
    float toHz = 0.f; // cut-off at the note's end (the same when it doesn't sweep)
    float q = 0.7071f;
};

struct Instrument {
    std::string name;
    Wave wave = Wave::Sine;
    bool hasWave = false;
    float gain = 1.f;
    float attack = 0.005f, decay = 0.1f, sustain = 1.f, release = 0.05f; // seconds, level
    float bendSemitones = 0.f, bendSeconds = 0.f;
    float vibratoHz = 0.f, vibratoCents = 0.f;
    Filter lowpass, highpass;
    float pan = 0.f; // -1 left .. 1 right
    int unison = 1;
    float unisonCents = 0.f;
    float ring = 1.5f;       // pluck: seconds to fall by 60 dB
    float brightness = 0.6f; // pluck: 0 dull .. 1 bright
    float density = 200.f;   // crackle: pops per second
    float legato = 0.9f;     // part notes sound for this share of their step
};

struct Note {
    size_t instrument = 0; // index into Description::instruments
    double start = 0.0;    // seconds
    double hold = 0.0;     // seconds before the release begins
    float hz = 440.f;
    float velocity = 1.f;
};

struct Echo {
    float seconds = 0.f;  // delay between repeats; 0 for no echo
    float feedback = 0.f; // each repeat's level against the one before
    float mix = 0.f;      // the echoes' level in the result
    bool On() const { return seconds > 0.f && mix > 0.f; }
};

struct Description {
    double tempo = 0.0;  // beats per minute; 0 when nothing counts in beats
    int meter = 4;       // beats per bar
    int bars = 0;        // a loop of this many bars; 0 for a one-shot sound
    double length = 0.0; // one-shot length in seconds; 0 to end after the last release
    int channels = 0;    // 0: mono for one-shots, stereo for loops
    float peakDb = -3.f;
    float quality = 0.5f; // Vorbis quality 0..1
    uint32_t seed = 1;
    Echo echo;
    std::vector<Instrument> instruments;
    std::vector<Note> notes;

    bool IsLoop() const { return bars > 0; }
    int Channels() const { return channels ? channels : (IsLoop() ? 2 : 1); }
    double LoopSeconds() const { return bars * meter * 60.0 / tempo; }
};

// Parses the text of a description; false with "line N: what is wrong" in error.
bool ParseDescription(const std::string& text, Description& out, std::string& error);

// The frequency of a note name such as "A4", "F#3" or "Bb2"; false when it isn't one.
bool NoteFrequency(const std::string& name, float& hz);

} // namespace sound_synth
