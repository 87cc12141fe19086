// Synthesises one sound or music loop from its description and writes it as OGG Vorbis:
//   sound_synth <description> <output.ogg>
// A description that can't be read, parsed or rendered stops the tool with a message naming
// the file, and no output file is left behind (an old one is removed, so the build can't go
// on with a stale sound).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/sound_synth/ogg_writer.h"
#include "tools/sound_synth/synth_desc.h"
#include "tools/sound_synth/synth_render.h"
#include "tools/sound_synth/synth_voice.h"

namespace
{

using namespace sound_synth;

bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return !in.bad();
}

bool Build(const std::string& source, const std::string& target, std::string& error)
{
    std::string text;
    if (!ReadText(source, text)) {
        error = "can't read the description";
        return false;
    }
    Description d;
    Rendered sound;
    if (!ParseDescription(text, d, error) || !RenderDescription(d, sound, error))
        return false;
    if (!WriteOgg(target, sound, d.quality, d.peakDb, error))
        return false;
    std::printf("sound_synth: %s: %.3f s, %s%s\n", target.c_str(), double(sound.frames) / kRate,
                sound.channels == 2 ? "stereo" : "mono", d.IsLoop() ? ", loop" : "");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_synth <description> <output.ogg>\n");
        return 2;
    }
    std::string error;
    if (!Build(argv[1], argv[2], error)) {
        std::fprintf(stderr, "sound_synth: %s: %s\n", argv[1], error.c_str());
        std::error_code ec;
        std::filesystem::remove(argv[2], ec);
        return 1;
    }
    return 0;
}
