#pragma once
// Writes rendered samples as OGG Vorbis through libsndfile. The encoded file is decoded
// again to measure its peak: a lossy codec lets hard edges overshoot, so a file that peaks
// above the level asked for is scaled down and encoded again. The file is written whole or
// not at all (through a temporary file beside it, as the picture tools write theirs).
#include <string>

#include "tools/sound_synth/synth_render.h"

namespace sound_synth
{

bool WriteOgg(const std::string& path, Rendered sound, float quality, float peakDb, std::string& error);

} // namespace sound_synth
