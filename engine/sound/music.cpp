/*
 * Plays background music through channels that belong to the sound manager's buffers. A cMusic
 * stores only the index of its buffer and asks the manager for the handle at each call, so a track
 * whose buffer was not found has handle 0 and its calls return false, in Play with a warning.
 * PlayMusic fades out what is sounding, then fades in, loops and starts the named track, so the
 * two overlap for about a second.
 */
#include "engine/sound/music.h"

#include "engine/log/log.h"
#include "engine/sound/sound_manager.h"
#include "platform/audio/audio.h"

namespace kiln {

namespace {

constexpr int kModule = 0;
constexpr int kStream = 1;
constexpr uint32_t kOrderMask = 0xFFFF;

bool LogInvalid(const std::string& name)
{
    LogMessage("cMusic", LOG_WARNING, "Play: invalid music '%s'", name);
    return false;
}

// Starts a module at its start order (row 0) unless it already is in that order.
bool PlayModule(uint32_t handle, int startOrder)
{
    uint64_t position = plat::ChannelGetPosition(handle, plat::AUDIO_POS_MUSIC_ORDER);
    // Only the low 16 bits, the order, are compared, so a module halfway through its start order
    // goes on from there instead of jumping back to row 0.
    if ((position & kOrderMask) != static_cast<uint32_t>(startOrder)) {
        if (!plat::ChannelSetPosition(handle, static_cast<uint32_t>(startOrder),
                                      plat::AUDIO_POS_MUSIC_ORDER)) {
            LogMessage("cMusic", LOG_WARNING, "Play: BASS_ChannelSetPosition");
            return false;
        }
    }
    return plat::ChannelPlay(handle, false);
}

} // namespace

cMusic::cMusic(const std::string& n, const std::string& bufferName) : name(n), kind(kModule)
{
    Register(bufferName);
}

cMusic::cMusic(const std::string& n, const std::string& bufferName, int start, int second)
    : name(n), kind(kModule), startOrder(start), secondOrder(second)
{
    Register(bufferName);
}

cMusic::cMusic(const std::string& n) : name(n), kind(kStream)
{
    Register(n);
}

void cMusic::Register(const std::string& bufferName)
{
    // Without a manager the instance joins no list, so its creator still owns it.
    if (!g_SoundManager)
        return;
    buffer = kind == kModule ? g_SoundManager->FindMusicBuffer(bufferName)
                             : g_SoundManager->FindStreamBuffer(bufferName);
    g_SoundManager->musicList.emplace_back(this);
}

uint32_t cMusic::Handle() const
{
    if (!g_SoundManager)
        return 0;
    return kind == kModule ? g_SoundManager->MusicHandle(buffer) : g_SoundManager->StreamHandle(buffer);
}

bool cMusic::IsActive() const
{
    uint32_t h = Handle();
    return h && plat::ChannelIsActive(h) == plat::AUDIO_ACTIVE_PLAYING;
}

bool cMusic::SetVolume(float volume)
{
    uint32_t h = Handle();
    return h && plat::ChannelSetAttribute(h, plat::AUDIO_ATTRIB_VOL, volume);
}

bool cMusic::SetLoop()
{
    uint32_t h = Handle();
    if (!h)
        return false;
    plat::ChannelInfo info;
    // The mask below covers every flag bit, so the present flags are read first and passed back
    // with the loop bit added; otherwise they would be cleared.
    uint32_t flags = plat::ChannelGetInfo(h, &info) ? info.flags : 0;
    return plat::ChannelFlags(h, flags | plat::AUDIO_SAMPLE_LOOP, 0xFFFFFFFFu) != plat::AUDIO_FLAGS_INVALID;
}

bool cMusic::Fade(bool in, float seconds)
{
    uint32_t h = Handle();
    if (!h)
        return false;
    // A fade-in rises to the track's full volume: the global music volume already scales it.
    float target = -1.f;
    if (in) {
        plat::ChannelSetAttribute(h, plat::AUDIO_ATTRIB_VOL, 0.f);
        target = 1.f;
    }
    // A volume slide to -1 makes BASS fade to silence and then stop the channel. Seconds become
    // milliseconds: 1.5 gives 1500.
    return plat::ChannelSlideAttribute(h, plat::AUDIO_ATTRIB_VOL, target,
                                       static_cast<uint32_t>(seconds * 1000.f));
}

bool cMusic::Play()
{
    uint32_t h = Handle();
    if (!h)
        return LogInvalid(name);
    // While the window is inactive the output is held; start it just long enough to set the
    // track going, so that it sounds once the window is active again.
    const bool wasPaused = g_SoundManager->paused;
    if (wasPaused) {
        g_SoundManager->paused = false;
        plat::AudioStart();
    }
    bool started = kind == kStream ? plat::ChannelPlay(h, false) : PlayModule(h, startOrder);
    if (wasPaused) {
        // Runs after a failed start too, so the output is held again either way.
        g_SoundManager->paused = true;
        plat::AudioPause();
    }
    return started;
}

bool PlayMusic(const std::string& name)
{
    if (!g_SoundManager)
        return false;
    for (const auto& music : g_SoundManager->musicList)
        if (music->IsActive())
            music->Fade(false, 1.f);
    // The fade-out has already begun, so an unknown name ends in silence.
    int index = g_SoundManager->FindMusic(name);
    if (index == 0)
        return LogInvalid(name);
    cMusic& music = *g_SoundManager->musicList[static_cast<size_t>(index)];
    // The volume drops to 0 before Play, so the track does not burst in at its old level.
    music.Fade(true, 1.f);
    music.SetLoop();
    return music.Play();
}

} // namespace kiln
