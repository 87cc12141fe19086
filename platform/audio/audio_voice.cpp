#include "platform/audio/audio_voice.h"

#include <algorithm>

#include <libopenmpt/libopenmpt.h>

#include "platform/audio/audio.h"

namespace plat::audio_detail
{

namespace
{

// Fills out from a source that hands out one stereo frame at a time (next returns false
// when it has none left), stepping through it at step source frames per output frame.
// Returns fewer than frames once the source's last frame has been played.
template <class Next> uint32_t Resample(Resampler& r, float* out, uint32_t frames, double step, Next&& next)
{
    if (!r.primed) {
        if (!next(r.a))
            return 0;
        r.dry = !next(r.b);
        if (r.dry)
            r.b[0] = r.a[0], r.b[1] = r.a[1];
        r.frac = 0.0;
        r.primed = true;
    }
    for (uint32_t i = 0; i < frames; ++i) {
        float f = static_cast<float>(r.frac);
        out[i * 2] = r.a[0] + (r.b[0] - r.a[0]) * f;
        out[i * 2 + 1] = r.a[1] + (r.b[1] - r.a[1]) * f;
        r.frac += step;
        while (r.frac >= 1.0) {
            r.frac -= 1.0;
            if (r.dry)
                return i + 1;
            r.a[0] = r.b[0], r.a[1] = r.b[1];
            r.dry = !next(r.b);
            if (r.dry)
                r.b[0] = r.a[0], r.b[1] = r.a[1];
        }
    }
    return frames;
}

// Resample with a step of one source frame per output frame, as for a source already at
// the output rate: the fraction stays 0, so each output frame is the pair's first frame
// and the pair moves on by one. The resampler ends in the state Resample leaves it in.
template <class Next> uint32_t PassThrough(Resampler& r, float* out, uint32_t frames, Next&& next)
{
    if (!r.primed) {
        Resample(r, out, 0, 1.0, next); // takes the first pair only
        if (!r.primed)
            return 0;
    }
    for (uint32_t i = 0; i < frames; ++i) {
        out[i * 2] = r.a[0];
        out[i * 2 + 1] = r.a[1];
        if (r.dry)
            return i + 1;
        r.a[0] = r.b[0], r.a[1] = r.b[1];
        r.dry = !next(r.b);
        if (r.dry)
            r.b[0] = r.a[0], r.b[1] = r.a[1];
    }
    return frames;
}

// `frames` steps of PassThrough whose source frames all come from src (chans to a frame).
void CopyRun(Resampler& r, float* out, const float* src, uint32_t frames, uint32_t chans)
{
    float a0 = r.a[0], a1 = r.a[1], b0 = r.b[0], b1 = r.b[1];
    const uint32_t right = chans > 1 ? 1 : 0;
    for (uint32_t i = 0; i < frames; ++i, src += chans) {
        out[i * 2] = a0;
        out[i * 2 + 1] = a1;
        a0 = b0, a1 = b1;
        b0 = src[0], b1 = src[right];
    }
    r.a[0] = a0, r.a[1] = a1, r.b[0] = b0, r.b[1] = b1;
}

// The source frame being heard: the resampler has already taken up to two frames beyond.
uint64_t HeardFrame(uint64_t next, const Resampler& r)
{
    uint64_t ahead = !r.primed ? 0 : r.dry ? 1 : 2;
    return next > ahead ? next - ahead : 0;
}

uint64_t FrameBytes(uint32_t chans)
{
    return uint64_t(chans) * 2;
}

} // namespace

void Slide::Start(float from, float to, uint32_t frames)
{
    remaining = frames;
    target = to;
    step = frames ? (to - from) / static_cast<float>(frames) : 0.f;
}

uint32_t SampleChannel::RenderSource(float* out, uint32_t frames, uint32_t rate)
{
    const DecodedSound& s = sample->sound;
    const bool loop = (flags & AUDIO_SAMPLE_LOOP) != 0;
    auto take = [&](float* frame) {
        if (next >= s.frames) {
            if (!loop)
                return false;
            next = 0;
        }
        const float* src = s.data.data() + size_t(next) * s.chans;
        frame[0] = src[0];
        frame[1] = s.chans > 1 ? src[1] : src[0];
        ++next;
        return true;
    };
    if (s.rate != rate)
        return Resample(resampler, out, frames, double(s.rate) / rate, take);
    Resampler& r = resampler;
    if (!r.primed) {
        Resample(r, out, 0, 1.0, take); // takes the first pair only
        if (!r.primed)
            return 0;
    }
    // PassThrough's steps, with the frames between the data's ends taken in runs.
    for (uint32_t i = 0; i < frames;) {
        if (r.dry || (next >= s.frames && !loop)) {
            const uint32_t n = PassThrough(r, out + size_t(i) * 2, frames - i, take);
            return i + n;
        }
        if (next >= s.frames)
            next = 0;
        const uint32_t run = std::min(frames - i, s.frames - next);
        CopyRun(r, out + size_t(i) * 2, s.data.data() + size_t(next) * s.chans, run, s.chans);
        next += run;
        i += run;
    }
    return frames;
}

void SampleChannel::Rewind()
{
    next = 0;
    resampler = {};
}

int SampleChannel::GetPosition(uint32_t mode, uint64_t& pos) const
{
    if (mode != AUDIO_POS_BYTE)
        return AUDIO_ERROR_NOTAVAIL;
    pos = HeardFrame(next, resampler) * FrameBytes(Chans());
    return AUDIO_OK;
}

int SampleChannel::SetPosition(uint32_t mode, uint64_t pos)
{
    if (mode != AUDIO_POS_BYTE)
        return AUDIO_ERROR_NOTAVAIL;
    uint64_t frame = pos / FrameBytes(Chans());
    if (frame >= sample->sound.frames)
        return AUDIO_ERROR_POSITION;
    next = static_cast<uint32_t>(frame);
    resampler = {};
    ended = false;
    return AUDIO_OK;
}

Music::~Music()
{
    DestroyModule(module);
}

uint32_t Music::RenderSource(float* out, uint32_t frames, uint32_t rate)
{
    return static_cast<uint32_t>(
        openmpt_module_read_interleaved_float_stereo(module, static_cast<int32_t>(rate), frames, out));
}

void Music::Rewind()
{
    openmpt_module_set_position_seconds(module, 0.0);
}

void Music::OnFlagsChanged()
{
    openmpt_module_set_repeat_count(module, (flags & AUDIO_SAMPLE_LOOP) ? -1 : 0);
}

int Music::GetPosition(uint32_t mode, uint64_t& pos) const
{
    if (mode != AUDIO_POS_MUSIC_ORDER)
        return AUDIO_ERROR_NOTAVAIL;
    uint64_t order = static_cast<uint16_t>(openmpt_module_get_current_order(module));
    uint64_t row = static_cast<uint16_t>(openmpt_module_get_current_row(module));
    pos = order | (row << 16);
    return AUDIO_OK;
}

int Music::SetPosition(uint32_t mode, uint64_t pos)
{
    if (mode != AUDIO_POS_MUSIC_ORDER)
        return AUDIO_ERROR_NOTAVAIL;
    int32_t order = static_cast<int32_t>(pos & 0xFFFF), row = static_cast<int32_t>((pos >> 16) & 0xFFFF);
    if (order >= openmpt_module_get_num_orders(module))
        return AUDIO_ERROR_POSITION;
    openmpt_module_set_position_order_row(module, order, row);
    if (openmpt_module_get_current_order(module) != order)
        return AUDIO_ERROR_POSITION;
    ended = false;
    return AUDIO_OK;
}

int Stream::GetPosition(uint32_t mode, uint64_t& pos) const
{
    if (mode != AUDIO_POS_BYTE)
        return AUDIO_ERROR_NOTAVAIL;
    pos = HeardFrame(next, resampler) * FrameBytes(Chans());
    return AUDIO_OK;
}

int Stream::SetPosition(uint32_t mode, uint64_t pos)
{
    if (mode != AUDIO_POS_BYTE)
        return AUDIO_ERROR_NOTAVAIL;
    uint64_t frame = pos / FrameBytes(Chans());
    if ((decoder->Frames() && frame >= decoder->Frames()) || !decoder->Seek(frame))
        return AUDIO_ERROR_POSITION;
    bufferFrames = bufferPos = 0;
    next = frame;
    resampler = {};
    ended = false;
    return AUDIO_OK;
}

bool Stream::NextFrame(float* frame)
{
    if (bufferPos >= bufferFrames) {
        const uint32_t piece = 1024;
        buffer.resize(size_t(piece) * 2);
        bufferPos = 0;
        bufferFrames = decoder->Read(buffer.data(), piece);
        if (bufferFrames == 0 && (flags & AUDIO_SAMPLE_LOOP) && next > 0 && decoder->Seek(0)) {
            next = 0;
            bufferFrames = decoder->Read(buffer.data(), piece);
        }
        if (bufferFrames == 0)
            return false;
    }
    const float* src = buffer.data() + size_t(bufferPos) * decoder->Chans();
    frame[0] = src[0];
    frame[1] = decoder->Chans() > 1 ? src[1] : src[0];
    ++bufferPos;
    ++next;
    return true;
}

uint32_t Stream::RenderSource(float* out, uint32_t frames, uint32_t rate)
{
    auto take = [this](float* frame) { return NextFrame(frame); };
    if (decoder->Rate() == rate)
        return PassThrough(resampler, out, frames, take);
    return Resample(resampler, out, frames, double(decoder->Rate()) / rate, take);
}

void Stream::Rewind()
{
    decoder->Seek(0);
    bufferFrames = bufferPos = 0;
    next = 0;
    resampler = {};
}

} // namespace plat::audio_detail
