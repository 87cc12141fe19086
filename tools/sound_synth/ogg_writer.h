#pragma once
// Writes rendered samples as OGG Vorbis through libsndfile: into a temporary file beside the
// target, flushed and renamed over it, so a failed run never leaves half a file.
#include <string>

#include "tools/sound_synth/synth_render.h"

namespace sound_synth
{

bool WriteOgg(const std::string& path, const Rendered& sound, float quality, std::string& error);

} // namespace sound_synth
