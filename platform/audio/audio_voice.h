#pragma once
// What the mixer plays: sample channels, module music and streams, each a voice with a
// play state, flags, volume and pan (each with an optional linear slide) and 3D settings.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_decode.h"

struct openmpt_module;

namespace plat::audio_detail
{

enum class PlayState { Stopped, Playing, Paused };

// A linear move of an attribute over a number of output frames.
struct Slide {
    uint32_t remaining = 0; // frames left; 0 when not sliding
    float target = 0.f;
    float step = 0.f;
    bool stopAtEnd = false; // a volume slide to -1: fade out, then stop

    void Start(float from, float to, uint32_t frames);
    // Advances one frame and returns the new value.
    float Tick(float value)
    {
        if (remaining == 0)
            return value;
        return --remaining == 0 ? target : value + step;
    }
};

// Two frames of a source and the fraction between them: linear resampling of any source
// that hands out one frame at a time.
struct Resampler {
    float a[2] = {0.f, 0.f}, b[2] = {0.f, 0.f};
    double frac = 0.0;
    bool primed = false;
    bool dry = false; // the source has no frame after b
};

// Where rendered frames go: stored as they are, or added in at a fixed gain for each side.
// A voice at a fixed volume and pan is added straight into the mix, without a pass through
// a scratch block; the sums are the same as storing first and adding after.
struct StoreFrames {
    float* out;
    void Put(size_t i, float l, float r) const
    {
        out[i * 2] = l;
        out[i * 2 + 1] = r;
    }
    StoreFrames From(uint32_t i) const { return {out + size_t(i) * 2}; }
};
struct AddFrames {
    float* out;
    float left, right;
    void Put(size_t i, float l, float r) const
    {
        out[i * 2] += l * left;
        out[i * 2 + 1] += r * right;
    }
    AddFrames From(uint32_t i) const { return {out + size_t(i) * 2, left, right}; }
};

struct Voice {
    virtual ~Voice() = default;

    // Renders up to frames stereo frames of the source at the output rate; fewer when the
    // source ends (it then has ended).
    virtual uint32_t RenderSource(float* out, uint32_t frames, uint32_t rate) = 0;
    // RenderSource's frames added into mix at the given gains; scratch holds a block of
    // frames for sources that can only render into memory of their own.
    virtual uint32_t AddSource(const AddFrames& mix, float* scratch, uint32_t frames, uint32_t rate);
    // Back to the beginning of the data.
    virtual void Rewind() = 0;
    // Stop resets sample channels to their start and keeps the place of music and streams.
    virtual void OnStop() {}
    virtual void OnFlagsChanged() {}
    virtual uint32_t Rate(uint32_t outputRate) const = 0;
    virtual uint32_t Chans() const = 0;
    // Positions in the voice's own modes; both return an error code (AUDIO_OK on success).
    virtual int GetPosition(uint32_t mode, uint64_t& pos) const = 0;
    virtual int SetPosition(uint32_t mode, uint64_t pos) = 0;

    PlayState state = PlayState::Stopped;
    bool ended = false; // reached the end of its data; the next play starts again
    uint32_t flags = 0;
    uint32_t ctype = 0;
    uint32_t gvolOption = 0; // the global volume that applies to it
    float volume = 1.f, pan = 0.f;
    Slide volumeSlide, panSlide;
    uint64_t startStamp = 0; // mixer clock when it last started from the stopped state

    int mode3d = 0;
    float min3d = 0.f, max3d = 0.f, outvol3d = 1.f;
    int iangle3d = 360, oangle3d = 360;
};

// The decoded data of a sample and the slots of its channels.
struct Sample {
    DecodedSound sound;
    uint32_t flags = 0;
    uint32_t max = 0;
    std::vector<uint32_t> channelSlots; // indices in the channel table
};

struct SampleChannel final : Voice {
    uint32_t RenderSource(float* out, uint32_t frames, uint32_t rate) override;
    uint32_t AddSource(const AddFrames& mix, float* scratch, uint32_t frames, uint32_t rate) override;
    void Rewind() override;
    void OnStop() override { Rewind(); }
    uint32_t Rate(uint32_t) const override { return sample->sound.rate; }
    uint32_t Chans() const override { return sample->sound.chans; }
    int GetPosition(uint32_t mode, uint64_t& pos) const override;
    int SetPosition(uint32_t mode, uint64_t pos) override;

    bool live = false; // its current handle has been handed out
    const Sample* sample = nullptr;
    uint32_t sampleIndex = 0; // slot of the sample, for ChannelGetInfo
    uint32_t next = 0;        // the next frame the resampler takes
    Resampler resampler;

  private:
    template <class Sink> uint32_t Render(Sink sink, uint32_t frames, uint32_t rate);
};

struct Music final : Voice {
    ~Music() override;
    uint32_t RenderSource(float* out, uint32_t frames, uint32_t rate) override;
    void Rewind() override;
    void OnFlagsChanged() override;
    uint32_t Rate(uint32_t outputRate) const override { return outputRate; }
    uint32_t Chans() const override { return 2; }
    int GetPosition(uint32_t mode, uint64_t& pos) const override;
    int SetPosition(uint32_t mode, uint64_t pos) override;

    openmpt_module* module = nullptr;
};

struct Stream final : Voice {
    uint32_t RenderSource(float* out, uint32_t frames, uint32_t rate) override;
    uint32_t AddSource(const AddFrames& mix, float* scratch, uint32_t frames, uint32_t rate) override;
    void Rewind() override;
    uint32_t Rate(uint32_t) const override { return decoder->Rate(); }
    uint32_t Chans() const override { return decoder->Chans(); }
    int GetPosition(uint32_t mode, uint64_t& pos) const override;
    int SetPosition(uint32_t mode, uint64_t pos) override;

    bool NextFrame(float* frame);
    // Decodes the next piece once every decoded frame is taken; false at the end.
    bool Refill();

    std::unique_ptr<StreamDecoder> decoder;
    std::vector<float> buffer; // decoded frames not yet taken
    uint32_t bufferFrames = 0, bufferPos = 0;
    uint64_t next = 0; // file frame the next taken frame comes from
    Resampler resampler;

  private:
    template <class Sink> uint32_t Render(Sink sink, uint32_t frames, uint32_t rate);
};

} // namespace plat::audio_detail
