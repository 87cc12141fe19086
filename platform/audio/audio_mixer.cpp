/*
 * Mixes the playing voices into interleaved stereo, with the caller holding the lock. MixLocked
 * clears the output and cuts it into blocks; MixBlock adds the sample channels, music and streams
 * to each, then clamps the sum and advances the clock. A voice with a slide goes through the
 * scratch buffer frame by frame, the others are added with fixed gains.
 */
#include <algorithm>

#include "platform/audio/audio_state.h"

namespace plat::audio_detail
{

namespace
{

constexpr uint32_t kBlockFrames = 1024;

float GlobalGain(const AudioState& s, const Voice& v)
{
    uint32_t g = v.gvolOption == AUDIO_CONFIG_GVOL_SAMPLE   ? s.gvolSample
                 : v.gvolOption == AUDIO_CONFIG_GVOL_STREAM ? s.gvolStream
                                                            : s.gvolMusic;
    return static_cast<float>(g) / static_cast<float>(AUDIO_GVOL_MAX);
}

// The centre leaves both sides at full gain: pan 0 gives 1 and 1, pan 0.5 gives 0.5 left and 1
// right.
inline float LeftGain(float pan)
{
    return std::min(1.f, 1.f - pan);
}
inline float RightGain(float pan)
{
    return std::min(1.f, 1.f + pan);
}

// Adds the frames of a voice with a slide running, one step per frame. Returns false when a
// fade-out ended and the voice stopped.
bool AddSliding(Voice& v, const float* src, float* out, uint32_t n, float gain)
{
    for (uint32_t i = 0; i < n; ++i) {
        bool fadeDone = false;
        if (v.volumeSlide.remaining) {
            v.volume = v.volumeSlide.Tick(v.volume);
            fadeDone = v.volumeSlide.remaining == 0 && v.volumeSlide.stopAtEnd;
        }
        if (v.panSlide.remaining)
            v.pan = v.panSlide.Tick(v.pan);
        out[i * 2] += src[i * 2] * v.volume * gain * LeftGain(v.pan);
        out[i * 2 + 1] += src[i * 2 + 1] * v.volume * gain * RightGain(v.pan);
        // The slide's last frame is still mixed; the rest of the block is dropped.
        if (fadeDone) {
            StopVoice(v);
            return false;
        }
    }
    return true;
}

void MixVoice(AudioState& s, Voice& v, float* out, uint32_t frames)
{
    if (v.state != PlayState::Playing)
        return;
    const float gain = GlobalGain(s, v);
    uint32_t n = 0;
    if (v.volumeSlide.remaining || v.panSlide.remaining) {
        n = v.RenderSource(s.scratch.data(), frames, s.rate);
        // Returning here keeps a finished fade-out from being taken for the end of the source
        // below, which would set ended.
        if (!AddSliding(v, s.scratch.data(), out, n, gain))
            return;
    } else {
        const AddFrames mix{out, v.volume * gain * LeftGain(v.pan), v.volume * gain * RightGain(v.pan)};
        n = v.AddSource(mix, s.scratch.data(), frames, s.rate);
    }
    // Fewer frames than asked for means the source has run out; ended makes the next ChannelPlay
    // rewind.
    if (n < frames) {
        v.state = PlayState::Stopped;
        v.ended = true;
    }
}

void MixBlock(AudioState& s, float* out, uint32_t frames)
{
    s.channels.ForEach([&](SampleChannel& c) {
        // Channels reserved for a sample but not yet handed out are passed over.
        if (c.live)
            MixVoice(s, c, out, frames);
    });
    s.musics.ForEach([&](Music& m) { MixVoice(s, m, out, frames); });
    s.streams.ForEach([&](Stream& st) { MixVoice(s, st, out, frames); });
    // Clamped only after all voices are in: 0.8 and 0.7 add up to 1.5 and come out as 1.
    for (uint32_t i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.f, 1.f);
    s.clock += frames;
}

} // namespace

void StopVoice(Voice& v)
{
    v.state = PlayState::Stopped;
    v.volumeSlide = {};
    v.panSlide = {};
    v.OnStop();
}

void MixLocked(AudioState& s, float* out, uint32_t frames)
{
    std::fill(out, out + size_t(frames) * 2, 0.f);
    // The output is already silent here, and while paused the clock and the voices stand still.
    if (!s.initialised || s.outputPaused)
        return;
    if (s.scratch.size() < kBlockFrames * 2)
        s.scratch.resize(kBlockFrames * 2);
    for (uint32_t done = 0; done < frames;) {
        // 2500 frames are mixed as 1024, 1024 and 452, so no block outgrows the scratch buffer.
        uint32_t n = std::min(kBlockFrames, frames - done);
        MixBlock(s, out + size_t(done) * 2, n);
        done += n;
    }
}

Voice* FindVoice(AudioState& s, AudioHandle h)
{
    switch (HandleKind(h)) {
    case KIND_CHANNEL: {
        SampleChannel* c = s.channels.Find(h);
        return c && c->live ? c : nullptr;
    }
    case KIND_MUSIC:
        return s.musics.Find(h);
    case KIND_STREAM:
        return s.streams.Find(h);
    default:
        return nullptr;
    }
}

} // namespace plat::audio_detail
