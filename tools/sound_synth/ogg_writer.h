#pragma once
// Writes rendered samples as OGG Vorbis through libsndfile. The encoded file is decoded
// again to measure its peak: a lossy codec lets hard edges overshoot, so a file that peaks
// above the level asked for is scaled down and encoded again. The bytes go to a temporary
// file beside the target, flushed and renamed over it, so a failed run never leaves half a
// file.
#include <string>

#include "tools/sound_synth/synth_render.h"

namespace sound_synth
{

bool WriteOgg(const std::string& path, Rendered sound, float quality, float peakDb, std::string& error);

} // namespace sound_synth
