/*
 * Plays firework bursts as short sprite animations and runs the launchers that set them off.
 * Launch only queues a launcher; Update ages the bursts, then counts the launchers down and lets
 * each due one add a burst at a random offset with a sound. Draw picks each burst's frame from its
 * elapsed time, so it changes no state.
 */
#include "scene/effects/fireworks.h"

#include <cmath>

#include "engine/render/render_batch.h"
#include "engine/sound/sound.h"
#include "engine/text/format.h"
#include "scene/effects/scene_random.h"

void Fireworks::Launch(const kiln::vec2& point, float spread, int count, float interval)
{
    launchers.push_back({point.x, point.y, spread, count, interval, 0.0f, 0});
}

// A sprite without frames or frame rate would give a burst whose first draw divides 0 by 0.
void Fireworks::AddBurst(const std::string& spriteName, const kiln::vec2& point)
{
    const SpriteInfoEx sprite = SceneSpriteLookup(spriteName);
    if (!sprite.texture || sprite.frameCount <= 0 || sprite.frameRate == 0.0f || !sprite.rects ||
        !sprite.hotspots || !sprite.sizes)
        return;
    bursts.push_back({0.0f, point.x, point.y, sprite, 1.0f / sprite.frameRate});
}

// The offset falls in a square reaching spread to each side of the launcher. The sound plays even
// if AddBurst adds nothing.
void Fireworks::FireRocket(const Launcher& l)
{
    const float dx = SceneRandom(-l.spread, l.spread);
    const float dy = SceneRandom(-l.spread, l.spread);
    AddBurst("effect_firework", kiln::vec2(l.x + dx, l.y + dy));
    kiln::cSound sound(kiln::Format("salute0%i", SceneRandomBit()));
    sound.Play();
}

void Fireworks::Update(float dt)
{
    // Bursts age before launchers fire, so a new one is first drawn at frame 0. Ten frames at 20 a
    // second leave after 0.5 s.
    for (auto it = bursts.begin(); it != bursts.end();) {
        it->elapsed += dt;
        if (it->elapsed / it->secondsPerFrame >= static_cast<float>(it->sprite.frameCount))
            it = bursts.erase(it);
        else
            ++it;
    }
    for (size_t i = 0; i < launchers.size();) {
        Launcher& l = launchers[i];
        l.timer -= dt;
        if (l.timer > 0.0f) {
            ++i;
            continue;
        }
        FireRocket(l);
        // Tested after firing, so a count of 0 still gives one rocket. Erasing moves the next
        // launcher into slot i, hence no increment.
        if (l.rocketsLeft <= 1) {
            launchers.erase(launchers.begin() + static_cast<long>(i));
            continue;
        }
        l.rocketsLeft -= 1;
        // Overshoot is dropped: a launcher fires at most once per update, however long dt is.
        l.timer = l.interval;
        ++i;
    }
}

void Fireworks::Draw(kiln::RenderBatch* batch)
{
    if (!batch)
        return;
    batch->Clear();
    for (const Burst& b : bursts) {
        const int n = static_cast<int>(b.elapsed / b.secondsPerFrame);
        if (n < 0 || n >= b.sprite.frameCount)
            continue;
        const kiln::vec2 h = b.sprite.hotspots[n], s = b.sprite.sizes[n];
        // The hotspot lands on the burst's point, rounded down to whole units: x 100.7 with
        // hotspot 32 gives 68.
        const kiln::Rect rect(std::floor(b.x - h.x), std::floor(b.y - h.y), std::floor(s.x), std::floor(s.y));
        batch->AddQuad(b.sprite.texture, b.sprite.rects[n], 0xFFFFFFFFu, rect);
    }
    batch->Flush();
}

void Fireworks::Clear()
{
    bursts.clear();
    launchers.clear();
}
