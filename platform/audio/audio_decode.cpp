/*
 * Decodes sound files held in memory through libsndfile and creates modules through libopenmpt.
 * Open gives libsndfile a callback table and the address of the decoder's MemoryBytes, so its
 * reads and seeks come back to the Mem functions, which move the byte position. DecodeWhole runs a
 * temporary decoder to the end, while a stream keeps its own and reads as it plays. Failures come
 * back as false, 0 or null, and the error code is left to the caller.
 */
#include "platform/audio/audio_decode.h"

#include <libopenmpt/libopenmpt.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace plat::audio_detail {

namespace {

// libsndfile reads the caller's bytes through these; nothing is ever written.
sf_count_t MemLength(void* user)
{
    return static_cast<MemoryBytes*>(user)->size;
}

sf_count_t MemSeek(sf_count_t offset, int whence, void* user)
{
    auto* m = static_cast<MemoryBytes*>(user);
    sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0;
    sf_count_t target = base + offset;
    // The end itself is a valid target; a refused seek leaves the position where it was.
    if (target < 0 || target > m->size)
        return -1;
    m->pos = target;
    return m->pos;
}

sf_count_t MemRead(void* ptr, sf_count_t count, void* user)
{
    auto* m = static_cast<MemoryBytes*>(user);
    // Near the end the count is cut short: with size 100 and position 90, a request for 64 bytes
    // yields 10 and the next one 0.
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, m->size - m->pos));
    if (n > 0)
        std::memcpy(ptr, m->data + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*)
{
    return 0;
}
sf_count_t MemTell(void* user)
{
    return static_cast<MemoryBytes*>(user)->pos;
}

// The order of the entries is that of the fields of SF_VIRTUAL_IO.
SF_VIRTUAL_IO g_memoryIo = {MemLength, MemSeek, MemRead, MemWrite, MemTell};

} // namespace

StreamDecoder::~StreamDecoder()
{
    if (file_)
        sf_close(file_);
}

bool StreamDecoder::Open(const void* bytes, size_t size)
{
    // libsndfile keeps the address of memory_ while the file is open, so the decoder must not be
    // copied or moved.
    memory_ = {static_cast<const uint8_t*>(bytes), static_cast<int64_t>(size), 0};
    SF_INFO info{};
    file_ = sf_open_virtual(&g_memoryIo, SFM_READ, &info, &memory_);
    if (!file_)
        return false;
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(file_);
        // Cleared so that the destructor does not close the file a second time.
        file_ = nullptr;
        return false;
    }
    fileChans_ = static_cast<uint32_t>(info.channels);
    outChans_ = std::min<uint32_t>(fileChans_, 2);
    rate_ = static_cast<uint32_t>(info.samplerate);
    // 0 stands for an unknown length, and Stream::SetPosition then skips its range check.
    frames_ = info.frames > 0 ? static_cast<uint64_t>(info.frames) : 0;
    return true;
}

uint32_t StreamDecoder::Read(float* out, uint32_t count)
{
    if (!file_ || count == 0)
        return 0;
    if (fileChans_ == outChans_) {
        sf_count_t n = sf_readf_float(file_, out, count);
        return n > 0 ? static_cast<uint32_t>(n) : 0;
    }
    wide_.resize(size_t(count) * fileChans_);
    sf_count_t n = sf_readf_float(file_, wide_.data(), count);
    // Keeps the first two channels of each frame: with six channels, output frame 1 comes from
    // wide_[6] and wide_[7]. After a failed read the loop does not run.
    for (sf_count_t i = 0; i < n; ++i) {
        out[i * 2] = wide_[size_t(i) * fileChans_];
        out[i * 2 + 1] = wide_[size_t(i) * fileChans_ + 1];
    }
    return n > 0 ? static_cast<uint32_t>(n) : 0;
}

bool StreamDecoder::Seek(uint64_t frame)
{
    return file_ && sf_seek(file_, static_cast<sf_count_t>(frame), SEEK_SET) >= 0;
}

bool DecodeWhole(const void* bytes, size_t size, DecodedSound& out)
{
    StreamDecoder decoder;
    if (!decoder.Open(bytes, size))
        return false;
    out.chans = decoder.Chans();
    out.rate = decoder.Rate();
    // Some formats do not know their length up front: read in pieces until the end.
    std::vector<float> data;
    const uint32_t piece = 16384;
    size_t frames = 0;
    for (;;) {
        // Growing may move the data, so the write pointer is worked out anew for each piece.
        data.resize((frames + piece) * out.chans);
        uint32_t n = decoder.Read(data.data() + frames * out.chans, piece);
        frames += n;
        // A short piece marks the end: 40000 frames arrive as 16384, 16384 and 7232.
        if (n < piece)
            break;
    }
    data.resize(frames * out.chans);
    // SampleGetInfo multiplies the frames by up to 4 to get a byte length, which this limit keeps
    // within 32 bits.
    if (frames == 0 || frames > UINT32_MAX / 4)
        return false;
    out.data = std::move(data);
    out.frames = static_cast<uint32_t>(frames);
    return true;
}

openmpt_module* CreateModule(const void* bytes, size_t size, bool ramps)
{
    int error = 0;
    openmpt_module* module =
        openmpt_module_create_from_memory2(bytes, size, openmpt_log_func_silent, nullptr,
                                           openmpt_error_func_ignore, nullptr, &error, nullptr, nullptr);
    if (module && !ramps)
        openmpt_module_set_render_param(module, OPENMPT_MODULE_RENDER_VOLUMERAMPING_STRENGTH, 0);
    return module;
}

// Accepts null because a Music whose module failed to load is still destroyed through here.
void DestroyModule(openmpt_module* module)
{
    if (module)
        openmpt_module_destroy(module);
}

} // namespace plat::audio_detail
