#pragma once
// A whole description rendered to samples: notes mixed, a loop's tails wrapped round to its
// start, one-shot ends faded, the peak normalised.
#include <string>
#include <vector>

#include "tools/sound_synth/synth_desc.h"

namespace sound_synth
{

struct Rendered {
    std::vector<float> samples; // channels interleaved
    int channels = 1;
    size_t frames = 0;
};

// False with a message when the result would be silent.
bool RenderDescription(const Description& d, Rendered& out, std::string& error);

} // namespace sound_synth
