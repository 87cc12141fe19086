/*
 * Sizes and runs a feedback delay; the tail length decides how many rounds a loop gets here and
 * how much room the renderer leaves after a one-shot.
 */
#include "tools/sound_synth/synth_echo.h"

#include <algorithm>
#include <cmath>

#include "tools/sound_synth/synth_voice.h"

namespace sound_synth
{

double EchoTailSeconds(const Echo& echo)
{
    if (!echo.On())
        return 0.0;
    // Solves feedback^n = 0.001: 0.5 takes about 10 repeats, so a 0.3 s delay rings for about 3.3
    // s. The feedback must stay below 1.
    double repeats = echo.feedback > 0.f ? std::log(0.001) / std::log(double(echo.feedback)) : 0.0;
    return std::min(10.0, echo.seconds * (1.0 + repeats));
}

void AddEcho(std::vector<float>& mix, int channels, const Echo& echo, bool periodic)
{
    if (!echo.On() || mix.empty())
        return;
    const size_t ch = size_t(channels), frames = mix.size() / ch;
    const size_t delay = std::max<size_t>(1, size_t(std::llround(echo.seconds * kRate)));
    const size_t tail = size_t(EchoTailSeconds(echo) * kRate);
    // Each pass rewrites mix from dry while line and dull carry over, so a loop keeps only the
    // last pass.
    const int passes = periodic ? 1 + int((tail + frames - 1) / frames) : 1;
    const std::vector<float> dry = mix;
    std::vector<float> line(delay * ch, 0.f), delayed(ch), dull(ch, 0.f);
    size_t pos = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t n = 0; n < frames; ++n) {
            // Both sides are copied first, because the loop below overwrites this slot while the
            // other side still needs it.
            for (size_t c = 0; c < ch; ++c)
                delayed[c] = line[pos * ch + c];
            for (size_t c = 0; c < ch; ++c) {
                const float x = dry[n * ch + c];
                dull[c] += 0.45f * (delayed[ch - 1 - c] - dull[c]); // the other side's repeat
                line[pos * ch + c] = x + echo.feedback * dull[c];
                mix[n * ch + c] = x + echo.mix * delayed[c];
            }
            pos = (pos + 1) % delay;
        }
    }
}

} // namespace sound_synth
