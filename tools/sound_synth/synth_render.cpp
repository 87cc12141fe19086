#include "tools/sound_synth/synth_render.h"

#include <algorithm>
#include <cmath>

#include "tools/sound_synth/synth_echo.h"
#include "tools/sound_synth/synth_voice.h"

namespace sound_synth
{

namespace
{

constexpr double kFadeIn = 0.002, kFadeOut = 0.008; // seconds

double LastNoteEnd(const Description& d)
{
    double end = 0.0;
    for (const Note& n : d.notes)
        end = std::max(end, n.start + NoteSeconds(d.instruments[n.instrument], n));
    return end;
}

// Every frame past the loop's end is added onto the frame a whole number of loops earlier,
// so the last notes' releases sound over the start and the end joins the beginning.
void WrapTail(std::vector<float>& mix, int channels, size_t loopFrames)
{
    const size_t loop = loopFrames * size_t(channels);
    for (size_t i = loop; i < mix.size(); ++i)
        mix[i % loop] += mix[i];
    mix.resize(loop);
}

// Raised-cosine fades: the sound starts and ends at exactly 0, whatever the notes do.
void FadeEnds(std::vector<float>& mix, int channels)
{
    const size_t frames = mix.size() / size_t(channels);
    const size_t in = std::min(frames / 2, size_t(kFadeIn * kRate));
    const size_t out = std::min(frames / 2, size_t(kFadeOut * kRate));
    auto ramp = [](size_t i, size_t n) {
        return static_cast<float>(0.5 - 0.5 * std::cos(3.14159265358979 * double(i) / double(n)));
    };
    for (size_t i = 0; i < frames; ++i) {
        float g = 1.f;
        if (i < in)
            g *= ramp(i, in);
        if (i + out >= frames)
            g *= ramp(frames - 1 - i, out);
        for (int c = 0; c < channels; ++c)
            mix[i * size_t(channels) + size_t(c)] *= g;
    }
}

} // namespace

bool RenderDescription(const Description& d, Rendered& out, std::string& error)
{
    const int channels = d.Channels();
    // A loop's echoes are carried round onto its start; a one-shot lasts until they die.
    const double end = LastNoteEnd(d) + (d.IsLoop() ? 0.0 : EchoTailSeconds(d.echo));
    size_t frames = 0, loopFrames = 0;
    if (d.IsLoop()) {
        loopFrames = static_cast<size_t>(std::llround(d.LoopSeconds() * kRate));
        frames = std::max(loopFrames, static_cast<size_t>(std::ceil(end * kRate)));
    } else {
        frames = static_cast<size_t>(std::ceil((d.length > 0.0 ? d.length : end + kFadeOut) * kRate));
    }
    std::vector<float> mix(frames * size_t(channels), 0.f);
    for (size_t i = 0; i < d.notes.size(); ++i) {
        const Note& n = d.notes[i];
        AddNote(d.instruments[n.instrument], n, channels, d.seed * 2654435761u + uint32_t(i) * 40503u, mix);
    }
    if (d.IsLoop()) {
        WrapTail(mix, channels, loopFrames);
        AddEcho(mix, channels, d.echo, true);
    } else {
        AddEcho(mix, channels, d.echo, false);
        FadeEnds(mix, channels);
    }
    float peak = 0.f;
    for (float s : mix)
        peak = std::max(peak, std::fabs(s));
    if (!(peak > 1e-6f) || !std::isfinite(peak)) {
        error = "the sound is silent";
        return false;
    }
    const float scale = std::pow(10.f, d.peakDb / 20.f) / peak;
    for (float& s : mix)
        s *= scale;
    out.channels = channels;
    out.frames = mix.size() / size_t(channels);
    out.samples = std::move(mix);
    return true;
}

} // namespace sound_synth
