// The calls on a playing thing: a sample channel, a module music or a stream.
#include <cmath>

#include "platform/audio/audio_state.h"

namespace plat {

using namespace audio_detail;

namespace {

// Holds the lock and finds the voice behind a channel handle.
class VoiceAccess
{
  public:
    explicit VoiceAccess(AudioHandle h) : s_(State()), guard_(s_.lock), voice_(FindVoice(s_, h))
    {
        if (!voice_)
            Fail(AUDIO_ERROR_HANDLE);
    }
    Voice* operator->() const { return voice_; }
    Voice& operator*() const { return *voice_; }
    explicit operator bool() const { return voice_ != nullptr; }
    AudioState& state() const { return s_; }

  private:
    // The members initialise in this order, so FindVoice runs with the lock already taken, and the
    // lock lasts as long as the object. Placing voice_ above guard_ would look the handle up
    // unlocked.
    AudioState& s_;
    std::lock_guard<std::mutex> guard_;
    Voice* voice_;
};

// The product is formed in 64 bits so that a long time does not wrap. The division rounds down: at
// 44100, 500 ms gives 22050 frames and 1 ms gives 44.
uint32_t MsToFrames(uint32_t ms, uint32_t rate)
{
    return static_cast<uint32_t>(uint64_t(ms) * rate / 1000);
}

// There is no upper limit, so a volume above 1 amplifies; the mixer clamps the sum of the voices.
// NaN and infinity are refused.
bool ValidVolume(float v)
{
    return std::isfinite(v) && v >= 0.f;
}
bool ValidPan(float p)
{
    return std::isfinite(p) && p >= -1.f && p <= 1.f;
}

} // namespace

bool ChannelPlay(AudioHandle h, bool restart)
{
    VoiceAccess v(h);
    if (!v)
        return false;
    // Refused before the voice is touched, so its state and position stay as they were.
    if (v.state().outputPaused)
        return Fail(AUDIO_ERROR_START);
    // The mixer sets ended when a source runs out, so such a voice starts over even without
    // restart.
    if (restart || v->ended) {
        v->Rewind();
        v->ended = false;
    }
    if (v->state == PlayState::Playing && !restart)
        return Succeed();
    // ChooseChannel compares startStamp to find the longest playing channel. A voice resumed from
    // pause keeps its stamp and with it its age.
    if (v->state == PlayState::Stopped || restart)
        v->startStamp = v.state().clock;
    v->state = PlayState::Playing;
    return Succeed();
}

bool ChannelPause(AudioHandle h)
{
    VoiceAccess v(h);
    if (!v)
        return false;
    // A stopped or already paused voice gives this error too.
    if (v->state != PlayState::Playing)
        return Fail(AUDIO_ERROR_NOPLAY);
    v->state = PlayState::Paused;
    return Succeed();
}

bool ChannelStop(AudioHandle h)
{
    VoiceAccess v(h);
    if (!v)
        return false;
    StopVoice(*v);
    return Succeed();
}

// A bad handle also reads as stopped; only the error code tells the two apart.
uint32_t ChannelIsActive(AudioHandle h)
{
    VoiceAccess v(h);
    if (!v)
        return AUDIO_ACTIVE_STOPPED;
    Succeed();
    switch (v->state) {
    case PlayState::Playing:
        return AUDIO_ACTIVE_PLAYING;
    case PlayState::Paused:
        return AUDIO_ACTIVE_PAUSED;
    default:
        return AUDIO_ACTIVE_STOPPED;
    }
}

bool ChannelGetInfo(AudioHandle h, ChannelInfo* info)
{
    VoiceAccess v(h);
    if (!v)
        return false;
    if (!info)
        return Fail(AUDIO_ERROR_ILLPARAM);
    info->freq = v->Rate(v.state().rate);
    info->chans = v->Chans();
    info->flags = v->flags;
    info->ctype = v->ctype;
    info->sample = 0;
    // The cast holds because FindVoice takes a handle of this kind from the channel table only.
    // Music and streams report sample 0.
    if (HandleKind(h) == KIND_CHANNEL)
        info->sample = v.state().samples.HandleOf(static_cast<SampleChannel&>(*v).sampleIndex);
    return Succeed();
}

uint32_t ChannelFlags(AudioHandle h, uint32_t flags, uint32_t mask)
{
    VoiceAccess v(h);
    if (!v)
        return AUDIO_FLAGS_INVALID;
    // Only the loop bit can change, whatever else the mask asks for. A mask of 0 changes nothing
    // and simply returns the current flags.
    const uint32_t changeable = mask & AUDIO_SAMPLE_LOOP;
    v->flags = (v->flags & ~changeable) | (flags & changeable);
    // Has to follow the new flags: music passes its loop bit on to libopenmpt here.
    v->OnFlagsChanged();
    Succeed();
    return v->flags;
}

bool ChannelSetAttribute(AudioHandle h, uint32_t attrib, float value)
{
    VoiceAccess v(h);
    if (!v)
        return false;
    if (attrib == AUDIO_ATTRIB_VOL) {
        if (!ValidVolume(value))
            return Fail(AUDIO_ERROR_ILLPARAM);
        v->volume = value;
        // A slide still running would overwrite the new value at the next mixed frame.
        v->volumeSlide = {};
        return Succeed();
    }
    if (attrib == AUDIO_ATTRIB_PAN) {
        if (!ValidPan(value))
            return Fail(AUDIO_ERROR_ILLPARAM);
        v->pan = value;
        v->panSlide = {};
        return Succeed();
    }
    return Fail(AUDIO_ERROR_ILLTYPE);
}

bool ChannelGetAttribute(AudioHandle h, uint32_t attrib, float* value)
{
    VoiceAccess v(h);
    if (!v)
        return false;
    if (!value)
        return Fail(AUDIO_ERROR_ILLPARAM);
    if (attrib != AUDIO_ATTRIB_VOL && attrib != AUDIO_ATTRIB_PAN)
        return Fail(AUDIO_ERROR_ILLTYPE);
    *value = attrib == AUDIO_ATTRIB_VOL ? v->volume : v->pan;
    return Succeed();
}

bool ChannelSlideAttribute(AudioHandle h, uint32_t attrib, float value, uint32_t timeMs)
{
    VoiceAccess v(h);
    if (!v)
        return false;
    if (attrib != AUDIO_ATTRIB_VOL && attrib != AUDIO_ATTRIB_PAN)
        return Fail(AUDIO_ERROR_ILLTYPE);
    const bool isVolume = attrib == AUDIO_ATTRIB_VOL;
    // A volume of -1 asks for a slide to 0 that then stops the channel. For pan, -1 is an ordinary
    // value, the far left, hence the check on the attribute.
    const bool fadeOut = isVolume && value == -1.f;
    if (isVolume ? !(fadeOut || ValidVolume(value)) : !ValidPan(value))
        return Fail(AUDIO_ERROR_ILLPARAM);
    float& current = isVolume ? v->volume : v->pan;
    Slide& slide = isVolume ? v->volumeSlide : v->panSlide;
    const float target = fadeOut ? 0.f : value;
    // Counted at the output rate, since the mixer moves a slide by one step per output frame.
    const uint32_t frames = MsToFrames(timeMs, v.state().rate);
    if (frames == 0) {
        // No time: the value applies at once, and a fade-out stops the channel now.
        current = target;
        slide = {};
        if (fadeOut)
            StopVoice(*v);
        return Succeed();
    }
    // The step is worked out from the current value, so a new slide goes on from wherever an
    // earlier one had got to.
    slide.Start(current, target, frames);
    // Start leaves stopAtEnd alone, so a plain slide has to clear what an earlier fade-out set.
    slide.stopAtEnd = fadeOut;
    return Succeed();
}

// Slides advance only while the mixer renders the voice, so the slide of a paused channel stays
// pending. An unknown attribute gives false without an error.
bool ChannelIsSliding(AudioHandle h, uint32_t attrib)
{
    VoiceAccess v(h);
    if (!v)
        return false;
    Succeed();
    if (attrib == AUDIO_ATTRIB_VOL)
        return v->volumeSlide.remaining != 0;
    if (attrib == AUDIO_ATTRIB_PAN)
        return v->panSlide.remaining != 0;
    return false;
}

bool ChannelSet3DAttributes(AudioHandle h, int mode, float min, float max, int iangle, int oangle,
                            float outvol)
{
    VoiceAccess v(h);
    if (!v)
        return false;
    if (!(v->flags & AUDIO_SAMPLE_3D))
        return Fail(AUDIO_ERROR_NO3D);
    auto angleOk = [](int a) { return a == -1 || (a >= 0 && a <= 360); };
    // Everything is checked before anything is stored, so a refused call changes no setting.
    if (mode < -1 || mode > AUDIO_3DMODE_OFF || !angleOk(iangle) || !angleOk(oangle) || outvol > 1.f)
        return Fail(AUDIO_ERROR_ILLPARAM);
    // Negative values (and -1 for the mode and angles) leave a setting as it is.
    if (mode >= 0)
        v->mode3d = mode;
    if (min >= 0.f)
        v->min3d = min;
    if (max >= 0.f)
        v->max3d = max;
    if (iangle >= 0)
        v->iangle3d = iangle;
    if (oangle >= 0)
        v->oangle3d = oangle;
    if (outvol >= 0.f)
        v->outvol3d = outvol;
    return Succeed();
}

// The voice decides which modes it knows: samples and streams count bytes as if each value had 16
// bits, music packs the order in the low 16 bits and the row above it.
uint64_t ChannelGetPosition(AudioHandle h, uint32_t mode)
{
    VoiceAccess v(h);
    if (!v)
        return AUDIO_POS_INVALID;
    uint64_t pos = 0;
    if (int code = v->GetPosition(mode, pos); code != AUDIO_OK)
        return Fail(code, AUDIO_POS_INVALID);
    Succeed();
    return pos;
}

bool ChannelSetPosition(AudioHandle h, uint64_t pos, uint32_t mode)
{
    VoiceAccess v(h);
    if (!v)
        return false;
    // Setting a position also clears ended, so a later ChannelPlay without restart starts there
    // instead of rewinding.
    if (int code = v->SetPosition(mode, pos); code != AUDIO_OK)
        return Fail(code);
    return Succeed();
}

} // namespace plat
