#pragma once
// Music tracks: module music from the music buffers or a stream from the stream buffers,
// played, faded, looped and cross-faded.
#include <cstdint>
#include <string>

namespace kiln {

class cMusic
{
  public:
    // Module music from its first order, or from a start order; the constructor appends
    // the instance to the manager's music list, which owns it from then on (create it
    // with new).
    cMusic(const std::string& name, const std::string& bufferName);
    cMusic(const std::string& name, const std::string& bufferName, int startOrder, int secondOrder);
    // The stream of the same name.
    explicit cMusic(const std::string& name);
    virtual ~cMusic() = default;
    cMusic(const cMusic&) = delete;
    cMusic& operator=(const cMusic&) = delete;

    bool Play();
    bool IsActive() const;
    bool SetVolume(float volume);
    bool SetLoop();
    bool Fade(bool in, float seconds);

    // The library handle of its buffer; 0 for the placeholder.
    uint32_t Handle() const;

    std::string name;
    int buffer = 0;
    int kind = 0; // 0 module music, 1 stream
    int startOrder = 0;
    int secondOrder = 0;

  private:
    void Register(const std::string& bufferName);
};

// Cross-fades to the named music over one second.
bool PlayMusic(const std::string& name);

} // namespace kiln
