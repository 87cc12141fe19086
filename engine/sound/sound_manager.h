#pragma once
// The engine's sound manager: every loaded sound by name in one of three buffer lists
// (samples for effects, module music, streams), the music instances, the global volumes
// and whether the output is paused because the window is inactive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

class cMusic;

class cSoundManager
{
  public:
    // A loaded effect. The constructor appends it to the manager's list, which owns it from
    // then on (create it with new); the destructor frees the sample.
    class cSoundBuffer
    {
      public:
        cSoundBuffer(uint32_t sample, const std::string& name);
        virtual ~cSoundBuffer();
        cSoundBuffer(const cSoundBuffer&) = delete;
        cSoundBuffer& operator=(const cSoundBuffer&) = delete;

        uint32_t sample;
        std::string name;
    };

    // A loaded module; appended to the manager's list like a sound buffer.
    class cMusicBuffer
    {
      public:
        cMusicBuffer(uint32_t music, const std::string& name);
        virtual ~cMusicBuffer();
        cMusicBuffer(const cMusicBuffer&) = delete;
        cMusicBuffer& operator=(const cMusicBuffer&) = delete;

        uint32_t music;
        std::string name;
    };

    // A stream and the file's bytes it plays from: they go only after the stream is freed.
    // The bytes are moved in, so the stream keeps reading the same memory.
    class cStreamBuffer
    {
      public:
        cStreamBuffer(uint32_t stream, const std::string& name, std::vector<uint8_t> bytes);
        virtual ~cStreamBuffer();
        cStreamBuffer(const cStreamBuffer&) = delete;
        cStreamBuffer& operator=(const cStreamBuffer&) = delete;

        uint32_t stream;
        std::string name;
        std::vector<uint8_t> bytes;
    };

    cSoundManager();
    virtual ~cSoundManager();
    cSoundManager(const cSoundManager&) = delete;
    cSoundManager& operator=(const cSoundManager&) = delete;

    bool Init();
    bool Free();

    // kind 1 sounds, 2 music (and streams); volume 0..1.
    void SetVolume(int kind, float volume);
    float GetSoundVolume() const;
    float GetMusicVolume() const;

    // Index of the first entry with that name; 0 (the placeholder) when there is none.
    int FindSoundBuffer(const std::string& name) const;
    int FindMusicBuffer(const std::string& name) const;
    int FindStreamBuffer(const std::string& name) const;
    int FindMusic(const std::string& name) const;

    // The library handles behind list entries; 0 for the placeholder and outside the lists.
    uint32_t SoundHandle(int index) const;
    uint32_t MusicHandle(int index) const;
    uint32_t StreamHandle(int index) const;

    // The window's activation: paused while it is inactive, with the whole output held.
    void SetPaused(bool pause);

    std::vector<std::unique_ptr<cSoundBuffer>> soundBuffers;
    std::vector<std::unique_ptr<cMusicBuffer>> musicBuffers;
    std::vector<std::unique_ptr<cStreamBuffer>> streamBuffers;
    std::vector<std::unique_ptr<cMusic>> musicList;
    bool paused = false;
    float near3D = -1.f; // -1 leaves the library's distance as it is
    float far3D = -1.f;
};

// The process-wide sound manager; null before CreateSoundManager and after its teardown.
extern cSoundManager* g_SoundManager;

// Creates the manager and starts the library; the manager stays even when that fails,
// and then every sound is silent.
bool CreateSoundManager();
// The application object's teardown of the manager.
void DestroySoundManager();

} // namespace kiln
