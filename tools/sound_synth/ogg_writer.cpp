#include "tools/sound_synth/ogg_writer.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/sound_synth/synth_voice.h"

namespace sound_synth
{

namespace
{

bool Encode(int fd, const Rendered& sound, float quality, std::string& error)
{
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = sound.channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    if (!file) {
        error = std::string("libsndfile can't write OGG Vorbis: ") + sf_strerror(nullptr);
        return false;
    }
    double q = quality;
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof(q));
    // In pieces: the encoder copies what it holds along with every write.
    bool written = true;
    for (size_t at = 0; at < sound.frames && written; at += 4096) {
        const sf_count_t n = static_cast<sf_count_t>(std::min<size_t>(4096, sound.frames - at));
        written = sf_writef_float(file, sound.samples.data() + at * size_t(sound.channels), n) == n;
    }
    if (!written)
        error = std::string("writing failed: ") + sf_strerror(file);
    return sf_close(file) == 0 && written;
}

} // namespace

bool WriteOgg(const std::string& path, const Rendered& sound, float quality, std::string& error)
{
    std::string temp = path + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        error = "can't create a temporary file beside " + path;
        return false;
    }
    bool ok = Encode(fd, sound, quality, error);
    if (ok && fsync(fd) != 0) {
        error = "can't flush " + std::string(name.data());
        ok = false;
    }
    if (close(fd) != 0 && ok) {
        error = "can't close " + std::string(name.data());
        ok = false;
    }
    if (ok && std::rename(name.data(), path.c_str()) != 0) {
        error = "can't rename the temporary file to " + path;
        ok = false;
    }
    if (!ok)
        std::remove(name.data());
    return ok;
}

} // namespace sound_synth
