// Loading and freeing samples, module music and streams, and handing out sample channels.
#include <algorithm>

#include "platform/audio/audio_state.h"

namespace plat {

using namespace audio_detail;

namespace {

// The bytes from offset on, or null when the range is empty or the library is down.
const uint8_t* DataRange(const void* data, uint64_t offset, uint64_t length)
{
    // Each failure sets its own error code, so the loaders just return 0 when they get null.
    if (!State().initialised)
        return Fail<const uint8_t*>(AUDIO_ERROR_INIT, nullptr);
    if (!data || length == 0)
        return Fail<const uint8_t*>(AUDIO_ERROR_ILLPARAM, nullptr);
    return static_cast<const uint8_t*>(data) + offset;
}

// Frees the sample's channel slots; returns the channels for destruction outside the lock.
std::vector<std::unique_ptr<SampleChannel>> ReleaseChannels(AudioState& s, Sample& sample)
{
    // Take also moves each slot's generation on, so handles to these channels stop matching even
    // if they were playing.
    std::vector<std::unique_ptr<SampleChannel>> gone;
    for (uint32_t index : sample.channelSlots)
        gone.push_back(s.channels.Take(index));
    sample.channelSlots.clear();
    return gone;
}

// Reserves max channel slots for a new sample; false when the table is full.
bool ReserveChannels(AudioState& s, Sample& sample, uint32_t sampleIndex)
{
    for (uint32_t i = 0; i < sample.max; ++i) {
        auto channel = std::make_unique<SampleChannel>();
        // The sample lives on the heap and its owner only passes the pointer along, so this
        // address stays good until the sample is destroyed.
        channel->sample = &sample;
        channel->sampleIndex = sampleIndex;
        AudioHandle h = s.channels.Add(std::move(channel));
        // The slots reserved so far stay listed in channelSlots, where the caller finds them to
        // give them back.
        if (!h)
            return false;
        sample.channelSlots.push_back(HandleIndex(h));
    }
    return true;
}

// The slot a new playback takes: one never handed out, else one not playing (unless only
// new ones are wanted), else with take-over the one that started longest ago. kMaxSlots
// when every channel is busy.
uint32_t ChooseChannel(AudioState& s, const Sample& sample, bool onlyNew)
{
    // kMaxSlots serves as "none", since valid indices end one below it.
    uint32_t idle = kMaxSlots, oldest = kMaxSlots;
    for (uint32_t index : sample.channelSlots) {
        const SampleChannel* c = s.channels.At(index);
        if (!c->live)
            return index;
        // A paused channel does not count as idle, though it can still be taken over as the
        // oldest.
        if (idle == kMaxSlots && c->state == PlayState::Stopped)
            idle = index;
        // The smallest stamp wins: of channels started at 900, 300 and 600, the one with 300 is
        // taken.
        if (oldest == kMaxSlots || c->startStamp < s.channels.At(oldest)->startStamp)
            oldest = index;
    }
    if (idle != kMaxSlots && !onlyNew)
        return idle;
    if (sample.flags & AUDIO_SAMPLE_OVER_POS)
        return oldest;
    return kMaxSlots;
}

void ResetChannel(SampleChannel& c, const Sample& sample)
{
    c.live = true;
    // A channel taken over in mid-play falls silent here, and ChannelPlay, finding it stopped,
    // gives it a fresh startStamp.
    c.state = PlayState::Stopped;
    c.ended = false;
    // Copied anew each time, so a loop bit changed through ChannelFlags does not carry over to the
    // next playback.
    c.flags = sample.flags;
    c.ctype = AUDIO_CTYPE_SAMPLE;
    c.gvolOption = AUDIO_CONFIG_GVOL_SAMPLE;
    c.volume = 1.f;
    c.pan = 0.f;
    c.volumeSlide = {};
    c.panSlide = {};
    c.mode3d = AUDIO_3DMODE_NORMAL;
    c.min3d = c.max3d = 0.f;
    // Clears the resampler's frame pair as well, or the new playback would begin with frames of
    // the old one.
    c.Rewind();
}

} // namespace

AudioHandle SampleLoadMemory(const void* data, uint64_t offset, uint32_t length, uint32_t max, uint32_t flags)
{
    const uint8_t* bytes = DataRange(data, offset, length);
    if (!bytes)
        return 0;
    if (max == 0 || max > 65535)
        return Fail(AUDIO_ERROR_ILLPARAM, AudioHandle(0));
    auto sample = std::make_unique<Sample>();
    // Decoding comes before the lock is taken, so a long file does not hold up the mixer.
    if (!DecodeWhole(bytes, length, sample->sound))
        return Fail(AUDIO_ERROR_FILEFORM, AudioHandle(0));
    sample->flags = flags;
    sample->max = max;
    AudioState& s = State();
    // Declared before the guard and so destroyed after it: channels given back on failure are
    // freed once the lock is released.
    std::vector<std::unique_ptr<SampleChannel>> unused;
    std::lock_guard guard(s.lock);
    // Taken now because the move in the next line empties the unique_ptr.
    Sample* raw = sample.get();
    AudioHandle h = s.samples.Add(std::move(sample));
    if (h && ReserveChannels(s, *raw, HandleIndex(h))) {
        Succeed();
        return h;
    }
    if (h) {
        // The channels go first, since the list of their slots is part of the sample that the next
        // line destroys.
        unused = ReleaseChannels(s, *raw);
        s.samples.Take(HandleIndex(h));
    }
    return Fail(AUDIO_ERROR_MEM, AudioHandle(0));
}

bool SampleFree(AudioHandle handle)
{
    AudioState& s = State();
    // Both owners sit outside the inner block, so the decoded data is freed after the lock is
    // released and the mixer does not wait for it.
    std::vector<std::unique_ptr<SampleChannel>> channels;
    std::unique_ptr<Sample> sample;
    {
        std::lock_guard guard(s.lock);
        Sample* found = s.samples.Find(handle);
        if (!found)
            return Fail(AUDIO_ERROR_HANDLE);
        channels = ReleaseChannels(s, *found);
        sample = s.samples.Take(HandleIndex(handle));
    }
    return Succeed();
}

bool SampleGetInfo(AudioHandle handle, SampleInfo* info)
{
    AudioState& s = State();
    std::lock_guard guard(s.lock);
    const Sample* sample = s.samples.Find(handle);
    if (!sample)
        return Fail(AUDIO_ERROR_HANDLE);
    if (!info)
        return Fail(AUDIO_ERROR_ILLPARAM);
    info->freq = sample->sound.rate;
    info->volume = 1.f;
    info->pan = 0.f;
    info->flags = sample->flags;
    // Bytes as if the data were 16-bit, the unit ChannelGetPosition uses too, although it is held
    // as floats. 1000 stereo frames give 4000.
    info->length = sample->sound.frames * sample->sound.chans * 2;
    info->max = sample->max;
    info->chans = sample->sound.chans;
    return Succeed();
}

// Hands out a channel that is reset but not started; ChannelPlay starts it. When no channel can be
// had, the error is AUDIO_ERROR_NOCHAN.
AudioHandle SampleGetChannel(AudioHandle handle, bool onlyNew)
{
    AudioState& s = State();
    std::lock_guard guard(s.lock);
    const Sample* sample = s.samples.Find(handle);
    if (!sample)
        return Fail(AUDIO_ERROR_HANDLE, AudioHandle(0));
    uint32_t slot = ChooseChannel(s, *sample, onlyNew);
    if (slot == kMaxSlots)
        return Fail(AUDIO_ERROR_NOCHAN, AudioHandle(0));
    ResetChannel(*s.channels.At(slot), *sample);
    Succeed();
    // Whoever still holds the handle of the slot's previous playback can no longer reach the new
    // one.
    return s.channels.Renew(slot);
}

AudioHandle MusicLoadMemory(const void* data, uint64_t offset, uint32_t length, uint32_t flags)
{
    const uint8_t* bytes = DataRange(data, offset, length);
    if (!bytes)
        return 0;
    auto music = std::make_unique<Music>();
    // The module is parsed before the lock is taken, as sample data is decoded.
    music->module = CreateModule(bytes, length, (flags & AUDIO_MUSIC_RAMPS) != 0);
    if (!music->module)
        return Fail(AUDIO_ERROR_FILEFORM, AudioHandle(0));
    music->flags = flags;
    music->ctype = AUDIO_CTYPE_MUSIC;
    music->gvolOption = AUDIO_CONFIG_GVOL_MUSIC;
    // Needs both the module and the flags in place, as it turns the loop bit into libopenmpt's
    // repeat count: -1 with it, 0 without.
    music->OnFlagsChanged();
    AudioState& s = State();
    std::lock_guard guard(s.lock);
    AudioHandle h = s.musics.Add(std::move(music));
    if (!h)
        return Fail(AUDIO_ERROR_MEM, AudioHandle(0));
    Succeed();
    return h;
}

bool MusicFree(AudioHandle handle)
{
    AudioState& s = State();
    std::unique_ptr<Music> music;
    {
        std::lock_guard guard(s.lock);
        // Take goes by the index alone, so Find has to turn away a stale handle or one of another
        // kind first.
        if (!s.musics.Find(handle))
            return Fail(AUDIO_ERROR_HANDLE);
        music = s.musics.Take(HandleIndex(handle));
    }
    return Succeed();
}

// Only opens the file; frames are decoded as the mixer asks for them. The caller's bytes must
// therefore stay in place until the stream is freed, whereas a sample's are done with once its
// load returns.
AudioHandle StreamCreateMemory(const void* data, uint64_t offset, uint64_t length, uint32_t flags)
{
    const uint8_t* bytes = DataRange(data, offset, length);
    if (!bytes)
        return 0;
    auto stream = std::make_unique<Stream>();
    stream->decoder = std::make_unique<StreamDecoder>();
    if (!stream->decoder->Open(bytes, length))
        return Fail(AUDIO_ERROR_FILEFORM, AudioHandle(0));
    // Refill looks at the loop bit whenever the decoder runs out, so it needs no passing on as
    // with music.
    stream->flags = flags;
    stream->ctype = AUDIO_CTYPE_STREAM;
    stream->gvolOption = AUDIO_CONFIG_GVOL_STREAM;
    AudioState& s = State();
    std::lock_guard guard(s.lock);
    AudioHandle h = s.streams.Add(std::move(stream));
    if (!h)
        return Fail(AUDIO_ERROR_MEM, AudioHandle(0));
    Succeed();
    return h;
}

bool StreamFree(AudioHandle handle)
{
    AudioState& s = State();
    // Outlives the guard below, so the decoder is closed without holding the lock.
    std::unique_ptr<Stream> stream;
    {
        std::lock_guard guard(s.lock);
        if (!s.streams.Find(handle))
            return Fail(AUDIO_ERROR_HANDLE);
        stream = s.streams.Take(HandleIndex(handle));
    }
    return Succeed();
}

} // namespace plat
