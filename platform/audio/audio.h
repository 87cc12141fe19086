#pragma once
// The audio library the engine plays its sounds through: samples with a fixed number of
// playback channels, module music, streams decoded from memory, global volumes, channel
// attributes with slides, and pause and start of the whole output. Everything is mixed by
// our own mixer into one output device.
//
// Handles are 32-bit values that carry their kind and a generation, so a handle that was
// freed or taken over never reaches the object that later reuses its slot: every call on
// it fails with AUDIO_ERROR_HANDLE and changes nothing. All calls come from one thread;
// the mixer's device callback runs on another and is locked out while a call runs.
#include <cstdint>

namespace plat {

using AudioHandle = uint32_t; // a sample, a sample channel, a module music or a stream; 0 is none

// Error codes, read back with AudioErrorGetCode after a call failed.
inline constexpr int AUDIO_OK = 0;
inline constexpr int AUDIO_ERROR_MEM = 1;       // out of memory or out of handle slots
inline constexpr int AUDIO_ERROR_DRIVER = 3;    // no audio driver could be started
inline constexpr int AUDIO_ERROR_HANDLE = 5;    // the handle is invalid, freed or taken over
inline constexpr int AUDIO_ERROR_POSITION = 7;  // the position is outside the data
inline constexpr int AUDIO_ERROR_INIT = 8;      // AudioInit has not succeeded
inline constexpr int AUDIO_ERROR_START = 9;     // the output is paused; AudioStart first
inline constexpr int AUDIO_ERROR_ALREADY = 14;  // already initialised, or already paused
inline constexpr int AUDIO_ERROR_NOCHAN = 18;   // every playback channel of the sample is busy
inline constexpr int AUDIO_ERROR_ILLTYPE = 19;  // an unknown attribute or option
inline constexpr int AUDIO_ERROR_ILLPARAM = 20; // a parameter is out of range
inline constexpr int AUDIO_ERROR_NO3D = 21;     // the channel has no 3D attributes
inline constexpr int AUDIO_ERROR_DEVICE = 23;   // an unknown device number
inline constexpr int AUDIO_ERROR_NOPLAY = 24;   // the channel is not playing
inline constexpr int AUDIO_ERROR_NOTAVAIL = 37; // the operation does not apply to this kind
inline constexpr int AUDIO_ERROR_FILEFORM = 41; // the data is not in a format that decodes

// Configuration options: the global volumes, 0 (silent) to 10,000 (full).
inline constexpr uint32_t AUDIO_CONFIG_GVOL_SAMPLE = 4;
inline constexpr uint32_t AUDIO_CONFIG_GVOL_STREAM = 5;
inline constexpr uint32_t AUDIO_CONFIG_GVOL_MUSIC = 6;
inline constexpr uint32_t AUDIO_GVOL_MAX = 10000;

// Sample, channel and stream flags.
inline constexpr uint32_t AUDIO_SAMPLE_LOOP = 4;
inline constexpr uint32_t AUDIO_SAMPLE_3D = 8;
inline constexpr uint32_t AUDIO_SAMPLE_OVER_POS = 0x20000; // all channels busy: take the oldest
inline constexpr uint32_t AUDIO_STREAM_PRESCAN = 0x20000;  // accepted; lengths are always known
// Module music flags. Ramping smooths volume steps; surround and prescan are accepted.
inline constexpr uint32_t AUDIO_MUSIC_RAMPS = 0x400;
inline constexpr uint32_t AUDIO_MUSIC_SURROUND2 = 0x1000;
inline constexpr uint32_t AUDIO_MUSIC_PRESCAN = 0x20000;

// Channel types reported by ChannelGetInfo.
inline constexpr uint32_t AUDIO_CTYPE_SAMPLE = 1;
inline constexpr uint32_t AUDIO_CTYPE_STREAM = 0x10000;
inline constexpr uint32_t AUDIO_CTYPE_MUSIC = 0x20000;

// ChannelIsActive results.
inline constexpr uint32_t AUDIO_ACTIVE_STOPPED = 0;
inline constexpr uint32_t AUDIO_ACTIVE_PLAYING = 1;
inline constexpr uint32_t AUDIO_ACTIVE_PAUSED = 3;

// Channel attributes. A volume slide to -1 fades to silence and then stops the channel.
inline constexpr uint32_t AUDIO_ATTRIB_VOL = 2;
inline constexpr uint32_t AUDIO_ATTRIB_PAN = 3;

// Position modes: bytes of 16-bit frames (samples and streams), or a module's order in the
// low 16 bits and its row in the high 16 bits.
inline constexpr uint32_t AUDIO_POS_BYTE = 0;
inline constexpr uint32_t AUDIO_POS_MUSIC_ORDER = 1;

// 3D modes for ChannelSet3DAttributes; -1 leaves a setting as it is.
inline constexpr int AUDIO_3DMODE_NORMAL = 0;
inline constexpr int AUDIO_3DMODE_RELATIVE = 1;
inline constexpr int AUDIO_3DMODE_OFF = 2;

inline constexpr uint64_t AUDIO_POS_INVALID = ~uint64_t(0);
inline constexpr uint32_t AUDIO_FLAGS_INVALID = ~uint32_t(0);
inline constexpr uint32_t AUDIO_CONFIG_INVALID = ~uint32_t(0);

struct SampleInfo {
    uint32_t freq = 0;   // the decoded data's sample rate
    float volume = 1.f;  // default volume of new channels
    float pan = 0.f;     // default pan of new channels
    uint32_t flags = 0;  // the flags it was loaded with
    uint32_t length = 0; // bytes of 16-bit frames
    uint32_t max = 0;    // simultaneous playbacks
    uint32_t chans = 0;  // 1 or 2
};

struct ChannelInfo {
    uint32_t freq = 0;
    uint32_t chans = 0;
    uint32_t flags = 0;
    uint32_t ctype = 0;
    AudioHandle sample = 0; // the sample a sample channel plays, else 0
};

// Output. Device -1 or 1 is the default output device; device 0 is no output at all: the
// mixer then runs only when AudioRender pulls it. A failed start leaves the library
// uninitialised and every later call fails with AUDIO_ERROR_INIT.
bool AudioInit(int device, uint32_t freq, uint32_t flags);
bool AudioFree(); // frees every sample, music and stream and closes the device
bool AudioStart();
bool AudioPause(); // silence; no channel advances until AudioStart
int AudioErrorGetCode();

// Global volumes; they work before AudioInit too and keep their values across it.
bool AudioSetConfig(uint32_t option, uint32_t value);
uint32_t AudioGetConfig(uint32_t option); // AUDIO_CONFIG_INVALID for unknown options

// Samples: decoded whole at load (WAV, OGG, FLAC, MP3); the caller's bytes may go after.
AudioHandle SampleLoadMemory(const void* data, uint64_t offset, uint32_t length, uint32_t max,
                             uint32_t flags);
bool SampleFree(AudioHandle sample); // its channels stop and their handles become invalid
bool SampleGetInfo(AudioHandle sample, SampleInfo* info);
// A playback channel of the sample: a free one, else (unless onlyNew) one that is not
// playing, else with AUDIO_SAMPLE_OVER_POS the one playing longest. A channel that is
// reused gets a new handle; the old one becomes invalid.
AudioHandle SampleGetChannel(AudioHandle sample, bool onlyNew);

// Module music (every format libopenmpt reads), rendered at the output rate.
AudioHandle MusicLoadMemory(const void* data, uint64_t offset, uint32_t length, uint32_t flags);
bool MusicFree(AudioHandle music);

// Streams decode while they play, from bytes the caller keeps alive until StreamFree.
AudioHandle StreamCreateMemory(const void* data, uint64_t offset, uint64_t length, uint32_t flags);
bool StreamFree(AudioHandle stream);

// Channels: a sample channel, a module music or a stream. Play resumes a paused channel,
// starts a stopped one where it stood (from the beginning when it had ended) and leaves a
// playing one playing; restart plays from the beginning. Stop keeps a music's or stream's
// position and puts a sample channel back to its beginning.
bool ChannelPlay(AudioHandle channel, bool restart);
bool ChannelPause(AudioHandle channel);
bool ChannelStop(AudioHandle channel);
uint32_t ChannelIsActive(AudioHandle channel); // a playing channel stays playing while the output is paused
bool ChannelGetInfo(AudioHandle channel, ChannelInfo* info);
// Sets the flags in mask to those in flags; only AUDIO_SAMPLE_LOOP can change. Returns the
// channel's flags after the change, or AUDIO_FLAGS_INVALID.
uint32_t ChannelFlags(AudioHandle channel, uint32_t flags, uint32_t mask);
bool ChannelSetAttribute(AudioHandle channel, uint32_t attrib, float value); // ends a slide of it
bool ChannelGetAttribute(AudioHandle channel, uint32_t attrib, float* value);
// A linear slide over the mixer's time; replaces a slide of the same attribute.
bool ChannelSlideAttribute(AudioHandle channel, uint32_t attrib, float value, uint32_t timeMs);
bool ChannelIsSliding(AudioHandle channel, uint32_t attrib);
// Accepted and kept for 3D channels; the mixer plays them as 2D sounds.
bool ChannelSet3DAttributes(AudioHandle channel, int mode, float min, float max, int iangle, int oangle,
                            float outvol);
uint64_t ChannelGetPosition(AudioHandle channel, uint32_t mode); // AUDIO_POS_INVALID on failure
bool ChannelSetPosition(AudioHandle channel, uint64_t pos, uint32_t mode);

// Pulls the mixer: fills frames of interleaved stereo float at the output rate (silence
// when not initialised or paused). Tests and benchmarks use it with device 0.
void AudioRender(float* out, uint32_t frames);
// While set, AudioInit opens no device whatever device it is given, so that code which
// asks for a real device can be driven by AudioRender alone.
void AudioUseManualOutput(bool manual);

} // namespace plat
