#include "platform/audio/audio.h"

#include "platform/audio/audio_state.h"

namespace plat {

using namespace audio_detail;

namespace audio_detail {

AudioState& State()
{
    static AudioState state;
    return state;
}

} // namespace audio_detail

namespace {

void DeviceCallback(void*, Uint8* stream, int len)
{
    AudioState& s = State();
    std::lock_guard guard(s.lock);
    MixLocked(s, reinterpret_cast<float*>(stream), static_cast<uint32_t>(len) / (2 * sizeof(float)));
}

// Frames the device asks for at a time: about 23 ms at 44.1 kHz, short enough that an effect
// starts with its cue. A device that nobody hears (the dummy driver of headless runs) has no
// latency to keep, so it is woken a quarter as often.
uint16_t DeviceBlockFrames()
{
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && SDL_strcmp(driver, "dummy") == 0 ? 4096 : 1024;
}

// Opens the output device; the SDL audio subsystem stays up only while a device is open.
bool OpenDevice(AudioState& s, uint32_t freq)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Fail(AUDIO_ERROR_DRIVER);
    SDL_AudioSpec want{}, have{};
    want.freq = static_cast<int>(freq);
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = DeviceBlockFrames();
    want.callback = DeviceCallback;
    // No changes allowed: SDL converts to whatever the hardware takes.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail(AUDIO_ERROR_DEVICE);
    }
    s.device = device;
    return true;
}

} // namespace

bool AudioInit(int device, uint32_t freq, uint32_t /*flags*/)
{
    AudioState& s = State();
    if (s.initialised)
        return Fail(AUDIO_ERROR_ALREADY);
    if (device < -1 || device > 1)
        return Fail(AUDIO_ERROR_DEVICE);
    if (freq < 8000 || freq > 192000)
        return Fail(AUDIO_ERROR_ILLPARAM);
    if (device != 0 && !s.manualOutput && !OpenDevice(s, freq))
        return false;
    {
        std::lock_guard guard(s.lock);
        s.rate = freq;
        s.clock = 0;
        s.outputPaused = false;
        s.scratch.assign(2 * 1024, 0.f);
        s.initialised = true;
    }
    if (s.device)
        SDL_PauseAudioDevice(s.device, 0);
    return Succeed();
}

bool AudioFree()
{
    AudioState& s = State();
    if (!s.initialised)
        return Fail(AUDIO_ERROR_INIT);
    // Close the device first, without the lock: closing waits for a running callback.
    if (s.device) {
        SDL_CloseAudioDevice(s.device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.device = 0;
    }
    std::vector<std::unique_ptr<SampleChannel>> channels;
    std::vector<std::unique_ptr<Sample>> samples;
    std::vector<std::unique_ptr<Music>> musics;
    std::vector<std::unique_ptr<Stream>> streams;
    {
        std::lock_guard guard(s.lock);
        s.initialised = false;
        channels = s.channels.TakeAll();
        samples = s.samples.TakeAll();
        musics = s.musics.TakeAll();
        streams = s.streams.TakeAll();
    }
    return Succeed();
}

bool AudioStart()
{
    AudioState& s = State();
    if (!s.initialised)
        return Fail(AUDIO_ERROR_INIT);
    std::lock_guard guard(s.lock);
    s.outputPaused = false;
    return Succeed();
}

bool AudioPause()
{
    AudioState& s = State();
    if (!s.initialised)
        return Fail(AUDIO_ERROR_INIT);
    std::lock_guard guard(s.lock);
    if (s.outputPaused)
        return Fail(AUDIO_ERROR_ALREADY);
    s.outputPaused = true;
    return Succeed();
}

int AudioErrorGetCode()
{
    return State().error;
}

bool AudioSetConfig(uint32_t option, uint32_t value)
{
    AudioState& s = State();
    uint32_t* target = option == AUDIO_CONFIG_GVOL_SAMPLE   ? &s.gvolSample
                       : option == AUDIO_CONFIG_GVOL_STREAM ? &s.gvolStream
                       : option == AUDIO_CONFIG_GVOL_MUSIC  ? &s.gvolMusic
                                                            : nullptr;
    if (!target)
        return Fail(AUDIO_ERROR_ILLTYPE);
    if (value > AUDIO_GVOL_MAX)
        return Fail(AUDIO_ERROR_ILLPARAM);
    std::lock_guard guard(s.lock);
    *target = value;
    return Succeed();
}

uint32_t AudioGetConfig(uint32_t option)
{
    AudioState& s = State();
    std::lock_guard guard(s.lock);
    uint32_t value = option == AUDIO_CONFIG_GVOL_SAMPLE   ? s.gvolSample
                     : option == AUDIO_CONFIG_GVOL_STREAM ? s.gvolStream
                     : option == AUDIO_CONFIG_GVOL_MUSIC  ? s.gvolMusic
                                                          : AUDIO_CONFIG_INVALID;
    if (value == AUDIO_CONFIG_INVALID)
        Fail(AUDIO_ERROR_ILLTYPE);
    else
        Succeed();
    return value;
}

void AudioRender(float* out, uint32_t frames)
{
    AudioState& s = State();
    std::lock_guard guard(s.lock);
    MixLocked(s, out, frames);
}

void AudioUseManualOutput(bool manual)
{
    State().manualOutput = manual;
}

} // namespace plat
