#pragma once
// Effects: one library channel of a sample buffer per cSound.
#include <cstdint>
#include <string>

namespace kiln {

class cSound
{
  public:
    explicit cSound(const std::string& bufferName);
    // A looping channel stops with its sound; any other plays on to its end.
    virtual ~cSound();
    cSound(const cSound&) = delete;
    cSound& operator=(const cSound&) = delete;

    bool Play();

    // Screens and scene objects keep it to ask whether the sound still plays, to restart or
    // to stop it through the library's channel calls; 0 when there is none.
    uint32_t channel = 0;
    int buffer = 0; // index into the manager's sound buffers
    bool warned = false;

  private:
    void Init(int index);
};

// Plays a sound once and forgets it. Returns 0.
int PlaySoundOnce(const std::string& name);
// A new sound that loops, owned by the caller until StopLoopedSound.
cSound* PlayLoopedSound(const std::string& name);
// Stops the sound and deletes it.
void StopLoopedSound(cSound* sound);

} // namespace kiln
