#pragma once
// Decoders of the audio layer: libsndfile reading from memory for samples and streams,
// libopenmpt for module music.
#include <cstddef>
#include <cstdint>
#include <vector>

struct sf_private_tag;
struct openmpt_module;

namespace plat::audio_detail {

// A whole file decoded to float frames, at most two channels (further ones are dropped).
struct DecodedSound {
    std::vector<float> data; // interleaved, chans per frame
    uint32_t chans = 0;
    uint32_t rate = 0;
    uint32_t frames = 0;
};
bool DecodeWhole(const void* bytes, size_t size, DecodedSound& out);

// A read position in bytes held by someone else.
struct MemoryBytes {
    const uint8_t* data = nullptr;
    int64_t size = 0;
    int64_t pos = 0;
};

// Decodes a file held in memory piece by piece; the bytes must outlive it.
class StreamDecoder
{
  public:
    StreamDecoder() = default;
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    bool Open(const void* bytes, size_t size);
    // Reads up to count frames of at most two channels; returns the frames read.
    uint32_t Read(float* out, uint32_t count);
    bool Seek(uint64_t frame);

    uint32_t Chans() const { return outChans_; }
    uint32_t Rate() const { return rate_; }
    uint64_t Frames() const { return frames_; }

  private:
    MemoryBytes memory_;
    sf_private_tag* file_ = nullptr;
    uint32_t fileChans_ = 0, outChans_ = 0, rate_ = 0;
    uint64_t frames_ = 0;
    std::vector<float> wide_; // frames of a file with more than two channels
};

// A module from memory; null when libopenmpt refuses it. Ramping on when asked for.
openmpt_module* CreateModule(const void* bytes, size_t size, bool ramps);
void DestroyModule(openmpt_module* module);

} // namespace plat::audio_detail
