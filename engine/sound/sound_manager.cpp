/*
 * Owns the loaded audio and the instances that play it, and switches the audio library on and off.
 * Buffers and music add themselves to the lists of g_SoundManager in their constructors, so the
 * global has to be set before Init runs. Init puts a placeholder at index 0 of each list, which
 * lets index 0 and handle 0 stand for "nothing to play" in the lookups here and in cSound and
 * cMusic. Those classes keep indices, so removing or reordering entries would redirect them.
 */
#include "engine/sound/sound_manager.h"

#include "engine/log/log.h"
#include "engine/sound/music.h"
#include "platform/audio/audio.h"

namespace kiln {

cSoundManager* g_SoundManager = nullptr;

namespace {

const char* const kPlaceholder = "unnamed";

// The engine's volume 0..1 as the library stores it, 0..10,000 rounded to the nearest
// step: dropping the fraction would turn 0.2999 into 2998 and let a saved volume drift
// down at every save and reload.
uint32_t ToLibraryVolume(float volume)
{
    return static_cast<uint32_t>(static_cast<double>(volume) * 10000.0 + 0.5);
}

float FromLibraryVolume(uint32_t value)
{
    // BASS reports a failed query as -1, which is far above 10000 when unsigned and so reads as
    // volume 0; 2500 reads as 0.25.
    return value > 10000 ? 0.f : static_cast<float>(value) / 10000.f;
}

// A linear search in loading order: with two entries of one name the later one is not found. It
// needs entry 0 to be the placeholder, since a miss returns the same 0.
template <class List> int FindByName(const List& list, const std::string& name)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->name == name)
            return static_cast<int>(i);
    return 0;
}

// The member pointer lets one bounds check serve the three buffer types, whose handle fields have
// different names.
template <class List, class Member> uint32_t HandleAt(const List& list, int index, Member handle)
{
    if (index <= 0 || static_cast<size_t>(index) >= list.size())
        return 0;
    return (*list[static_cast<size_t>(index)]).*handle;
}

} // namespace

cSoundManager::cSoundBuffer::cSoundBuffer(uint32_t s, const std::string& n) : sample(s), name(n)
{
    // Without a manager nothing takes ownership, and the creator must delete the buffer.
    if (g_SoundManager)
        g_SoundManager->soundBuffers.emplace_back(this);
}

cSoundManager::cSoundBuffer::~cSoundBuffer()
{
    if (sample)
        plat::SampleFree(sample);
}

cSoundManager::cMusicBuffer::cMusicBuffer(uint32_t m, const std::string& n) : music(m), name(n)
{
    if (g_SoundManager)
        g_SoundManager->musicBuffers.emplace_back(this);
}

cSoundManager::cMusicBuffer::~cMusicBuffer()
{
    if (music)
        plat::MusicFree(music);
}

cSoundManager::cStreamBuffer::cStreamBuffer(uint32_t s, const std::string& n, std::vector<uint8_t> b)
    : stream(s), name(n), bytes(std::move(b))
{
    if (g_SoundManager)
        g_SoundManager->streamBuffers.emplace_back(this);
}

cSoundManager::cStreamBuffer::~cStreamBuffer()
{
    // The bytes (a member) are released after this, once the stream no longer reads them.
    if (stream)
        plat::StreamFree(stream);
}

cSoundManager::cSoundManager() = default;

cSoundManager::~cSoundManager()
{
    Free();
    if (g_SoundManager == this)
        g_SoundManager = nullptr;
}

bool cSoundManager::Init()
{
    // These come before the library is started, so the lists have their index 0 even if AudioInit
    // fails.
    new cSoundBuffer(0, kPlaceholder);
    new cMusicBuffer(0, kPlaceholder);
    new cStreamBuffer(0, kPlaceholder, {});
    new cMusic(kPlaceholder, kPlaceholder);
    if (!plat::AudioInit(1, 44100, 0)) {
        LogMessage("cSoundManager", LOG_WARNING, "Init: BASS_Init, code: %i", plat::AudioErrorGetCode());
        return false;
    }
    paused = false;
    plat::AudioStart();
    return true;
}

bool cSoundManager::Free()
{
    // The lists are emptied before AudioFree, so the buffer destructors release their handles
    // while the library is still running.
    musicList.clear();
    musicBuffers.clear();
    soundBuffers.clear();
    streamBuffers.clear();
    if (!plat::AudioFree()) {
        LogMessage("cSoundManager", LOG_WARNING, "Free: BASS_Free");
        return false;
    }
    return true;
}

void cSoundManager::SetVolume(int kind, float volume)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(volume >= 0.f && volume <= 1.f)) {
        LogMessage("cSoundManager", LOG_WARNING, "SetVolume: volume invalid");
        return;
    }
    const uint32_t value = ToLibraryVolume(volume);
    if (kind == 1) {
        if (!plat::AudioSetConfig(plat::AUDIO_CONFIG_GVOL_SAMPLE, value))
            LogMessage("cSoundManager", LOG_WARNING, "SetVolume: BASS_SetConfig( BASS_CONFIG_GVOL_SAMPLE )");
    } else if (kind == 2) {
        // The global volumes alone carry the music volume; a track's own volume stays at
        // full, so it is heard at the volume set here and not at its square.
        bool music = plat::AudioSetConfig(plat::AUDIO_CONFIG_GVOL_MUSIC, value);
        // Called even when the first call failed, so one error does not leave both volumes old.
        bool stream = plat::AudioSetConfig(plat::AUDIO_CONFIG_GVOL_STREAM, value);
        if (!music || !stream)
            LogMessage("cSoundManager", LOG_WARNING, "SetVolume: BASS_SetConfig( BASS_CONFIG_GVOL_MUSIC )");
    }
}

float cSoundManager::GetSoundVolume() const
{
    return FromLibraryVolume(plat::AudioGetConfig(plat::AUDIO_CONFIG_GVOL_SAMPLE));
}

float cSoundManager::GetMusicVolume() const
{
    // Reading one setting is enough, because SetVolume gives modules and streams the same value.
    return FromLibraryVolume(plat::AudioGetConfig(plat::AUDIO_CONFIG_GVOL_MUSIC));
}

int cSoundManager::FindSoundBuffer(const std::string& name) const
{
    return FindByName(soundBuffers, name);
}
int cSoundManager::FindMusicBuffer(const std::string& name) const
{
    return FindByName(musicBuffers, name);
}
int cSoundManager::FindStreamBuffer(const std::string& name) const
{
    return FindByName(streamBuffers, name);
}
int cSoundManager::FindMusic(const std::string& name) const
{
    return FindByName(musicList, name);
}

uint32_t cSoundManager::SoundHandle(int index) const
{
    return HandleAt(soundBuffers, index, &cSoundBuffer::sample);
}
uint32_t cSoundManager::MusicHandle(int index) const
{
    return HandleAt(musicBuffers, index, &cMusicBuffer::music);
}
uint32_t cSoundManager::StreamHandle(int index) const
{
    return HandleAt(streamBuffers, index, &cStreamBuffer::stream);
}

void cSoundManager::SetPaused(bool pause)
{
    // cMusic::Play reads this flag to know that it must hold the output again.
    paused = pause;
    if (pause)
        plat::AudioPause();
    else
        plat::AudioStart();
}

bool CreateSoundManager()
{
    if (g_SoundManager) {
        LogMessage("CreateSoundManager", LOG_WARNING, "Manager already exists");
        return false;
    }
    g_SoundManager = new cSoundManager();
    // A failed Init leaves the global set, so another call is refused until DestroySoundManager
    // has run.
    if (!g_SoundManager->Init()) {
        LogMessage("CreateSoundManager", LOG_WARNING, "Init");
        return false;
    }
    LogMessage("CreateSoundManager", LOG_NORMAL, "Ok");
    return true;
}

void DestroySoundManager()
{
    if (!g_SoundManager) {
        LogMessage("DestroySoundManager", LOG_WARNING, "Manager does not exist");
        return;
    }
    delete g_SoundManager;
    g_SoundManager = nullptr;
    LogMessage("DestroySoundManager", LOG_NORMAL, "Ok");
}

} // namespace kiln
