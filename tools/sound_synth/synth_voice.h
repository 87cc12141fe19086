#pragma once
// One note of an instrument, rendered and added into a mix.
#include <cstdint>
#include <vector>

#include "tools/sound_synth/synth_desc.h"

namespace sound_synth
{

inline constexpr int kRate = 44100;

// Seconds from the note's start to the end of its release.
double NoteSeconds(const Instrument& in, const Note& note);

// Adds the note into mix (channels interleaved, kRate frames a second); what falls past the
// mix's end is dropped. seed makes the note's noise and phases repeat from build to build.
void AddNote(const Instrument& in, const Note& note, int channels, uint32_t seed, std::vector<float>& mix);

} // namespace sound_synth
