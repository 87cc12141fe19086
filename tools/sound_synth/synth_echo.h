#pragma once
// A soft echo over the whole mix: a feedback delay whose repeats lose their highs, crossing
// between the sides of a stereo mix, to put the instruments in a room.
#include <vector>

#include "tools/sound_synth/synth_desc.h"

namespace sound_synth
{

// Seconds after the dry sound ends until the echoes have fallen by 60 dB.
double EchoTailSeconds(const Echo& echo);

// Adds the echo to mix (channels interleaved). A periodic mix is a loop: it is run round
// until the echoes that cross its end have been carried onto its start.
void AddEcho(std::vector<float>& mix, int channels, const Echo& echo, bool periodic);

} // namespace sound_synth
