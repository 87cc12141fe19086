/*
 * Plays effects on channels taken from the manager's sample buffers. Constructing a cSound looks
 * up the buffer and fetches a channel; if either step fails, channel stays 0 and Play only warns,
 * once per object. The channel's loop flag decides what destruction does, and PlaySoundOnce and
 * PlayLoopedSound rest on that.
 */
#include "engine/sound/sound.h"

#include "engine/log/log.h"
#include "engine/sound/sound_manager.h"
#include "platform/audio/audio.h"

namespace kiln {

namespace {

uint32_t ChannelFlags(uint32_t channel)
{
    plat::ChannelInfo info;
    return plat::ChannelGetInfo(channel, &info) ? info.flags : 0;
}

// Index 0 means both "not found" and the placeholder itself; this tells the two apart, so asking
// for the placeholder on purpose logs no warning.
bool IsPlaceholderName(const std::string& name)
{
    return g_SoundManager && !g_SoundManager->soundBuffers.empty() &&
           g_SoundManager->soundBuffers[0]->name == name;
}

} // namespace

cSound::cSound(const std::string& bufferName)
{
    int index = g_SoundManager ? g_SoundManager->FindSoundBuffer(bufferName) : 0;
    if (index == 0 && !IsPlaceholderName(bufferName))
        LogMessage("cSound", LOG_WARNING, "constructor: sound buffer not found '%s'", bufferName);
    Init(index);
}

void cSound::Init(int index)
{
    if (index == 0 || !g_SoundManager)
        return;
    buffer = index;
    const cSoundManager::cSoundBuffer& source = *g_SoundManager->soundBuffers[static_cast<size_t>(index)];
    channel = plat::SampleGetChannel(source.sample, false);
    if (!channel) {
        LogMessage("cSound", LOG_WARNING, "Init: BASS_SampleGetChannel '%s'", source.name);
        return;
    }
    plat::SampleInfo info;
    if (plat::SampleGetInfo(source.sample, &info) && (info.flags & plat::AUDIO_SAMPLE_3D)) {
        if (!plat::ChannelSet3DAttributes(channel, plat::AUDIO_3DMODE_NORMAL, g_SoundManager->near3D,
                                          g_SoundManager->far3D, -1, -1, -1.f))
            LogMessage("cSound", LOG_WARNING, "Init: BASS_ChannelSet3DAttributes '%s'", source.name);
    }
}

cSound::~cSound()
{
    if (channel && (ChannelFlags(channel) & plat::AUDIO_SAMPLE_LOOP))
        plat::ChannelStop(channel);
}

bool cSound::Play()
{
    if (channel)
        return plat::ChannelPlay(channel, false);
    if (!warned) {
        LogMessage("cSound", LOG_WARNING, "Play: invalid sound (id = %i)", buffer);
        warned = true;
    }
    return false;
}

// The cSound dies as soon as it has started; its destructor leaves a channel without the loop flag
// playing.
int PlaySoundOnce(const std::string& name)
{
    cSound sound(name);
    sound.Play();
    return 0;
}

cSound* PlayLoopedSound(const std::string& name)
{
    auto* sound = new cSound(name);
    // Set before the channel starts; the present flags are passed back because the mask covers
    // every bit.
    if (sound->channel)
        plat::ChannelFlags(sound->channel, ChannelFlags(sound->channel) | plat::AUDIO_SAMPLE_LOOP,
                           0xFFFFFFFFu);
    sound->Play();
    return sound;
}

void StopLoopedSound(cSound* sound)
{
    if (!sound)
        return;
    if (sound->channel) {
        plat::ChannelStop(sound->channel);
        // With the channel cleared, the destructor does not query or stop it a second time.
        sound->channel = 0;
    }
    delete sound;
}

} // namespace kiln
