/*
 * Encodes rendered samples into a memory buffer, decodes that buffer to find its peak, and repeats
 * with quieter samples until the peak fits or the tries run out. libsndfile sees the buffer as a
 * file through five callbacks that share one MemoryFile, handed over as user data. Only the
 * accepted encoding reaches WriteOutputs, so an encoding error returns before the target path is
 * touched.
 */
#include "tools/sound_synth/ogg_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/atlas_builder/output_files.h"
#include "tools/sound_synth/synth_voice.h"

namespace sound_synth
{

namespace
{

// A file in memory that libsndfile writes and reads through its virtual I/O.
struct MemoryFile {
    std::vector<uint8_t> bytes;
    sf_count_t pos = 0;
};

sf_count_t MemLength(void* user)
{
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}
sf_count_t MemSeek(sf_count_t offset, int whence, void* user)
{
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? MemLength(user) : 0;
    // A seek before the start is refused and leaves pos alone; one past the end is allowed.
    if (base + offset < 0)
        return -1;
    f->pos = base + offset;
    return f->pos;
}
sf_count_t MemRead(void* ptr, sf_count_t count, void* user)
{
    auto* f = static_cast<MemoryFile*>(user);
    // With pos past the end the remainder is negative, and the clamp turns that into a read of 0
    // bytes.
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, MemLength(user) - f->pos));
    if (n > 0)
        std::memcpy(ptr, f->bytes.data() + f->pos, static_cast<size_t>(n));
    f->pos += n;
    return n;
}
sf_count_t MemWrite(const void* ptr, sf_count_t count, void* user)
{
    auto* f = static_cast<MemoryFile*>(user);
    // Overwrites in place and grows only for what sticks out: 5 bytes at pos 10 of a 12-byte file
    // make it 15 long.
    if (f->pos + count > MemLength(user))
        f->bytes.resize(static_cast<size_t>(f->pos + count));
    std::memcpy(f->bytes.data() + f->pos, ptr, static_cast<size_t>(count));
    f->pos += count;
    return count;
}
sf_count_t MemTell(void* user)
{
    return static_cast<MemoryFile*>(user)->pos;
}
SF_VIRTUAL_IO g_memoryIo = {MemLength, MemSeek, MemRead, MemWrite, MemTell};

bool Encode(const Rendered& sound, float quality, std::vector<uint8_t>& bytes, std::string& error)
{
    MemoryFile file;
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = sound.channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* sf = sf_open_virtual(&g_memoryIo, SFM_WRITE, &info, &file);
    if (!sf) {
        error = std::string("libsndfile can't write OGG Vorbis: ") + sf_strerror(nullptr);
        return false;
    }
    // libsndfile takes this setting through a pointer to double, and it has to come before the
    // first samples.
    double q = quality;
    sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof(q));
    // In pieces: the encoder copies what it holds along with every write.
    bool written = true;
    for (size_t at = 0; at < sound.frames && written; at += 4096) {
        const sf_count_t n = static_cast<sf_count_t>(std::min<size_t>(4096, sound.frames - at));
        written = sf_writef_float(sf, sound.samples.data() + at * size_t(sound.channels), n) == n;
    }
    // The message is fetched while the handle is still open, since sf_close frees it.
    if (!written)
        error = std::string("encoding failed: ") + sf_strerror(sf);
    if (sf_close(sf) != 0 && written) {
        error = "encoding failed";
        written = false;
    }
    // Taken only after sf_close, which still writes the end of the stream into file.
    bytes = std::move(file.bytes);
    return written;
}

// The peak of the encoded file as a player decodes it; -1 when it doesn't decode.
float DecodedPeak(const std::vector<uint8_t>& bytes)
{
    MemoryFile file{bytes, 0};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&g_memoryIo, SFM_READ, &info, &file);
    if (!sf)
        return -1.f;
    std::vector<float> piece(4096 * size_t(std::max(info.channels, 1)));
    float peak = 0.f;
    for (sf_count_t n; (n = sf_readf_float(sf, piece.data(), 4096)) > 0;)
        for (size_t i = 0; i < size_t(n) * size_t(info.channels); ++i)
            peak = std::max(peak, std::fabs(piece[i]));
    sf_close(sf);
    return peak;
}

} // namespace

bool WriteOgg(const std::string& path, Rendered sound, float quality, float peakDb, std::string& error)
{
    // The 0.3 dB of slack spares a needless second encoding: at -3 dB the target is about 0.708
    // and up to about 0.733 passes.
    const float target = std::pow(10.f, peakDb / 20.f), allowed = target * std::pow(10.f, 0.3f / 20.f);
    std::vector<uint8_t> bytes;
    for (int attempt = 0;; ++attempt) {
        if (!Encode(sound, quality, bytes, error))
            return false;
        const float peak = DecodedPeak(bytes);
        if (peak < 0.f) {
            error = "the encoded file doesn't decode";
            return false;
        }
        // At most four encodings: the fourth is kept whatever its peak. A silent file, peak 0,
        // also leaves here, before the division below.
        if (peak <= allowed || attempt == 3)
            break;
        for (float& s : sound.samples)
            s *= target / peak;
    }
    return atlas_builder::WriteOutputs({{path, std::string(bytes.begin(), bytes.end())}}, error);
}

} // namespace sound_synth
