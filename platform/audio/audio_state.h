#pragma once
// The one mixer behind the audio layer's calls. The layer stands in for a library that is
// one per process, so its state is too; every access holds the lock, which the device
// callback takes as well.
#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/audio_slots.h"
#include "platform/audio/audio_voice.h"

namespace plat::audio_detail {

struct AudioState {
    std::mutex lock;
    bool initialised = false;
    bool outputPaused = false;
    bool manualOutput = false;
    uint32_t rate = 44100;
    SDL_AudioDeviceID device = 0;
    uint32_t gvolSample = AUDIO_GVOL_MAX, gvolStream = AUDIO_GVOL_MAX, gvolMusic = AUDIO_GVOL_MAX;
    int error = AUDIO_OK; // only the calling thread reads and writes it
    uint64_t clock = 0;   // frames mixed since AudioInit

    SlotTable<Sample> samples{KIND_SAMPLE};
    SlotTable<SampleChannel> channels{KIND_CHANNEL};
    SlotTable<Music> musics{KIND_MUSIC};
    SlotTable<Stream> streams{KIND_STREAM};

    std::vector<float> scratch; // one voice's frames before they are mixed in
};

AudioState& State();

// Mixes frames of interleaved stereo into out; the caller holds the lock.
void MixLocked(AudioState& s, float* out, uint32_t frames);

// The voice behind a channel handle (sample channel, music or stream), or null.
Voice* FindVoice(AudioState& s, AudioHandle h);

void StopVoice(Voice& v);

// Sets the error code and returns false (or the given value), for the calls' failure paths.
inline bool Fail(int code)
{
    State().error = code;
    return false;
}
template <class T> T Fail(int code, T value)
{
    State().error = code;
    return value;
}
inline bool Succeed()
{
    State().error = AUDIO_OK;
    return true;
}

} // namespace plat::audio_detail
