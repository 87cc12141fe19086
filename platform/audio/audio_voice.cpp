#include "platform/audio/audio_voice.h"

#include <algorithm>

#include <libopenmpt/libopenmpt.h>

#include "platform/audio/audio.h"

namespace plat::audio_detail
{

namespace
{

// Fills sink from a source that hands out one stereo frame at a time (next returns false
// when it has none left), stepping through it at step source frames per output frame.
// Returns fewer than frames once the source's last frame has been played.
template <class Sink, class Next>
uint32_t ResampleLocal(Resampler& r, Sink sink, uint32_t frames, double step, Next&& next)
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
        sink.Put(i, r.a[0] + (r.b[0] - r.a[0]) * f, r.a[1] + (r.b[1] - r.a[1]) * f);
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

// The pair and fraction are worked on in a copy: the sink's stores could otherwise reach
// them, which would keep them in memory rather than in registers.
template <class Sink, class Next>
uint32_t Resample(Resampler& state, Sink sink, uint32_t frames, double step, Next&& next)
{
    Resampler r = state;
    const uint32_t n = ResampleLocal(r, sink, frames, step, next);
    state = r;
    return n;
}

// Takes the first pair of frames from the source; false when it has none.
template <class Next> bool Prime(Resampler& r, Next&& next)
{
    if (!r.primed)
        Resample(r, StoreFrames{nullptr}, 0, 1.0, next);
    return r.primed;
}

// Resample with a step of one source frame per output frame, as for a source already at
// the output rate: the fraction stays 0, so each output frame is the pair's first frame
// and the pair moves on by one. The resampler ends in the state Resample leaves it in.
template <class Sink, class Next> uint32_t PassThrough(Resampler& r, Sink sink, uint32_t frames, Next&& next)
{
    if (!Prime(r, next))
        return 0;
    for (uint32_t i = 0; i < frames; ++i) {
        sink.Put(i, r.a[0], r.a[1]);
        if (r.dry)
            return i + 1;
        r.a[0] = r.b[0], r.a[1] = r.b[1];
        r.dry = !next(r.b);
        if (r.dry)
            r.b[0] = r.a[0], r.b[1] = r.a[1];
    }
    return frames;
}

// `frames` steps of PassThrough whose source frames all come from src (Chans to a frame):
// the pair's two frames first, then the source's frames in order, so the loop over them
// carries no state from one frame to the next.
template <uint32_t Chans, class Sink> void CopyRun(Resampler& r, Sink sink, const float* src, uint32_t frames)
{
    constexpr uint32_t right = Chans - 1;
    if (frames == 0)
        return;
    sink.Put(0, r.a[0], r.a[1]);
    if (frames == 1) {
        r.a[0] = r.b[0], r.a[1] = r.b[1];
        r.b[0] = src[0], r.b[1] = src[right];
        return;
    }
    sink.Put(1, r.b[0], r.b[1]);
    const Sink rest = sink.From(2);
    const size_t count = frames - 2;
    for (size_t i = 0; i < count; ++i)
        rest.Put(i, src[i * Chans], src[i * Chans + right]);
    const float* last = src + size_t(frames - 2) * Chans;
    r.a[0] = last[0], r.a[1] = last[right];
    r.b[0] = last[Chans], r.b[1] = last[Chans + right];
}

template <class Sink> void CopyRun(Resampler& r, Sink sink, const float* src, uint32_t frames, uint32_t chans)
{
    if (chans > 1)
        CopyRun<2>(r, sink, src, frames);
    else
        CopyRun<1>(r, sink, src, frames);
}

// PassThrough's steps with the source's frames taken in runs: ready(src) points src at the
// frames the source holds in memory and gives their count, or 0 where the source must be
// taken frame by frame (at its end); advance(n) moves the source on by n frames.
template <class Sink, class Next, class Ready, class Advance>
uint32_t PassThroughInRuns(Resampler& r, Sink sink, uint32_t frames, uint32_t chans, Next&& next,
                           Ready&& ready, Advance&& advance)
{
    if (!Prime(r, next))
        return 0;
    for (uint32_t i = 0; i < frames;) {
        const float* src = nullptr;
        const uint32_t held = r.dry ? 0 : ready(src);
        if (held == 0)
            return i + PassThrough(r, sink.From(i), frames - i, next);
        const uint32_t run = std::min(frames - i, held);
        CopyRun(r, sink.From(i), src, run, chans);
        advance(run);
        i += run;
    }
    return frames;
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

uint32_t Voice::AddSource(const AddFrames& mix, float* scratch, uint32_t frames, uint32_t rate)
{
    const uint32_t n = RenderSource(scratch, frames, rate);
    for (uint32_t i = 0; i < n; ++i)
        mix.Put(i, scratch[i * 2], scratch[i * 2 + 1]);
    return n;
}

template <class Sink> uint32_t SampleChannel::Render(Sink sink, uint32_t frames, uint32_t rate)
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
        return Resample(resampler, sink, frames, double(s.rate) / rate, take);
    // The frames between the data's ends come in runs.
    auto ready = [&](const float*& src) -> uint32_t {
        if (next >= s.frames && !loop)
            return 0;
        if (next >= s.frames)
            next = 0;
        src = s.data.data() + size_t(next) * s.chans;
        return s.frames - next;
    };
    return PassThroughInRuns(resampler, sink, frames, s.chans, take, ready, [&](uint32_t n) { next += n; });
}

uint32_t SampleChannel::RenderSource(float* out, uint32_t frames, uint32_t rate)
{
    return Render(StoreFrames{out}, frames, rate);
}

uint32_t SampleChannel::AddSource(const AddFrames& mix, float*, uint32_t frames, uint32_t rate)
{
    return Render(mix, frames, rate);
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

bool Stream::Refill()
{
    if (bufferPos < bufferFrames)
        return true;
    // Large pieces: each read of the decoder has a cost of its own beyond the frames.
    const uint32_t piece = 4096;
    buffer.resize(size_t(piece) * 2);
    bufferPos = 0;
    bufferFrames = decoder->Read(buffer.data(), piece);
    if (bufferFrames == 0 && (flags & AUDIO_SAMPLE_LOOP) && next > 0 && decoder->Seek(0)) {
        next = 0;
        bufferFrames = decoder->Read(buffer.data(), piece);
    }
    return bufferFrames > 0;
}

bool Stream::NextFrame(float* frame)
{
    if (!Refill())
        return false;
    const float* src = buffer.data() + size_t(bufferPos) * decoder->Chans();
    frame[0] = src[0];
    frame[1] = decoder->Chans() > 1 ? src[1] : src[0];
    ++bufferPos;
    ++next;
    return true;
}

template <class Sink> uint32_t Stream::Render(Sink sink, uint32_t frames, uint32_t rate)
{
    auto take = [this](float* frame) { return NextFrame(frame); };
    if (decoder->Rate() != rate)
        return Resample(resampler, sink, frames, double(decoder->Rate()) / rate, take);
    // The decoded piece's frames come in runs.
    auto ready = [this](const float*& src) -> uint32_t {
        if (!Refill())
            return 0;
        src = buffer.data() + size_t(bufferPos) * decoder->Chans();
        return bufferFrames - bufferPos;
    };
    auto advance = [this](uint32_t n) {
        bufferPos += n;
        next += n;
    };
    return PassThroughInRuns(resampler, sink, frames, decoder->Chans(), take, ready, advance);
}

uint32_t Stream::RenderSource(float* out, uint32_t frames, uint32_t rate)
{
    return Render(StoreFrames{out}, frames, rate);
}

uint32_t Stream::AddSource(const AddFrames& mix, float*, uint32_t frames, uint32_t rate)
{
    return Render(mix, frames, rate);
}

void Stream::Rewind()
{
    decoder->Seek(0);
    bufferFrames = bufferPos = 0;
    next = 0;
    resampler = {};
}

} // namespace plat::audio_detail
