// 20,000 live particles across the effect presets, stepped and batched each frame, against a
// plain loop doing the same arithmetic on the same particles with no emitter bookkeeping.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/render_batch.h"
#include "scene/effects/effect.h"

namespace
{

constexpr float kDt = 1.0f / 60.0f;
const char* const kPresets[] = {"fog",    "fire",           "smoke",  "build_smoke=32", "snow=64",
                                "leaves", "pillar_snow=16", "hearts", "wood_spark",     "stars_tail"};

// Effects of every preset until their slots add up to 20,000; lives are long, so every
// slot is live once the pools have filled.
struct Scene {
    std::vector<std::unique_ptr<Effect>> effects;
    kiln::RenderBatch batch;
    kiln::Matrix4 view;
    int live = 0;

    Scene()
    {
        view.SetScale(1.0f, 1.0f, 1.0f);
        int slots = 0;
        // The total is checked only between whole sets, so every preset occurs equally often and
        // the slots may end somewhat above 20,000.
        for (int set = 0; slots < 20000; ++set)
            for (const char* preset : kPresets) {
                auto e = std::make_unique<Effect>();
                e->Create(&batch, preset);
                e->SetPosition({static_cast<float>(set * 20), 300.0f});
                e->emitter->lifeLow = e->emitter->lifeHigh = 1.0e6f;
                // About 166 of these intervals fit into one step of 1/60 s, so that the pools fill
                // during the few warm-up frames.
                e->emitter->interval = e->emitter->timer = 1.0e-4f;
                // An effect keeps its particles in a pool or, when that pointer is null, in a
                // group; the same choice is made wherever the slots are needed.
                slots += e->pool ? e->pool->capacity : e->group->capacity;
                effects.push_back(std::move(e));
            }
        for (int i = 0; i < 3; ++i)
            Frame();
        // Counted once after the warm-up; the benchmark uses this number as its items per frame.
        for (const auto& e : effects)
            live += e->pool ? e->pool->LiveCount() : e->group->LiveCount();
    }

    // Draws nothing itself: it makes room for the mesh's quads, at six vertices each, and must
    // therefore run before the effect's Draw. The end of the last command tells how much is used,
    // so 100 quads need 600 vertices beyond it. If these or one more command would not fit, the
    // batch is emptied and filling starts again. An empty batch has no last command to look at and
    // is left as it is.
    void DrawInto(ParticleMesh& mesh)
    {
        const int needed = mesh.drawCount * 6;
        const int count = batch.CommandCount();
        if (count > 0) {
            const kiln::BatchCommand& last = batch.Command(count - 1);
            if (last.first + last.count + needed > kiln::RenderBatch::kMaxVertices ||
                count + 1 >= kiln::RenderBatch::kMaxCommands)
                batch.Clear();
        }
    }

    void Frame()
    {
        batch.Clear();
        for (const auto& e : effects) {
            e->Update(kDt);
            // The cast gives both branches the common type ParticleMesh, without which pool and
            // group could not share one conditional.
            DrawInto(e->pool ? static_cast<ParticleMesh&>(*e->pool) : *e->group);
            e->Draw(view);
        }
    }
};

void BM_EffectsStepAndBatch(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        scene.Frame();
        // Makes the compiler treat the written vertices as used, so the work cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.counters["live"] = scene.live;
    state.SetItemsProcessed(state.iterations() * scene.live);
}
BENCHMARK(BM_EffectsStepAndBatch)->Unit(benchmark::kMicrosecond);

// The same particles in one flat array: each frame steps them and writes their quads,
// then copies the vertices into the batch in runs the batch can take.
void BM_PlainLoop(benchmark::State& state)
{
    // The scene supplies the starting particles and the batch; its effects are not stepped again
    // once the particles are copied.
    Scene scene;
    std::vector<Particle> particles;
    for (const auto& e : scene.effects) {
        const auto& slots = e->pool ? e->pool->particles : e->group->particles;
        for (const Particle& p : slots)
            if (p.life > 0.0f)
                particles.push_back(p);
    }
    // Sized once, because expired particles stay in the array and the vertex count never changes.
    std::vector<kiln::BatchVertex> vertices(particles.size() * 6);
    const Vec3 A{1, 0, 0}, B{0, 1, 0};
    for (auto _ : state) {
        kiln::BatchVertex* out = vertices.data();
        for (Particle& p : particles) {
            // An expired particle shrinks to size zero but still writes its six vertices, which
            // keeps the output position in step.
            p.life -= kDt;
            if (p.life <= 0.0f)
                p.size = 0.0f;
            else
                p.Step(kDt);
            Vec3 r = A, u = B;
            // Only spinning particles pay for the sine and cosine. The axes turn together: at a
            // quarter turn r becomes B and u becomes the negative of A.
            if (p.spin != 0.0f) {
                const float c = std::cos(p.angle), s = std::sin(p.angle);
                r = {c * A.x + s * B.x, c * A.y + s * B.y, c * A.z + s * B.z};
                u = {-s * A.x + c * B.x, -s * A.y + c * B.y, -s * A.z + c * B.z};
            }
            // The size is half an edge, as the corners lie that far from the centre along both
            // axes: size 3 gives a quad 6 wide.
            const float sz = p.size;
            const Vec3 c0{p.x - sz * r.x - sz * u.x, p.y - sz * r.y - sz * u.y, p.z - sz * r.z - sz * u.z};
            const Vec3 c1{p.x + sz * r.x - sz * u.x, p.y + sz * r.y - sz * u.y, p.z + sz * r.z - sz * u.z};
            const Vec3 c2{p.x - sz * r.x + sz * u.x, p.y - sz * r.y + sz * u.y, p.z - sz * r.z + sz * u.z};
            const Vec3 c3{p.x + sz * r.x + sz * u.x, p.y + sz * r.y + sz * u.y, p.z + sz * r.z + sz * u.z};
            const uint32_t color = ParticleColor(p);
            // Two triangles, c0 c1 c2 and c2 c1 c3, share the diagonal, so two corners are written
            // twice.
            out[0] = {c0.x, c0.y, c0.z, color, 0, 0};
            out[1] = {c1.x, c1.y, c1.z, color, 1, 0};
            out[2] = {c2.x, c2.y, c2.z, color, 0, 1};
            out[3] = out[2];
            out[4] = out[1];
            out[5] = {c3.x, c3.y, c3.z, color, 1, 1};
            out += 6;
        }
        scene.batch.Clear();
        const int total = static_cast<int>(vertices.size());
        for (int first = 0; first < total;) {
            // At most 2,000 whole quads a run, so no quad is split: 20,000 particles make 120,000
            // vertices, or ten runs.
            const int run = std::min(total - first, 6 * 2000);
            kiln::BatchVertex* dst = scene.batch.Reserve(nullptr, run);
            // On null the batch is emptied and the same run is tried again, since first has not
            // moved. The loop ends only if an empty batch can take a full run of 12,000 vertices.
            if (!dst) {
                scene.batch.Clear();
                continue;
            }
            std::memcpy(dst, vertices.data() + first, sizeof(kiln::BatchVertex) * static_cast<size_t>(run));
            first += run;
        }
        benchmark::ClobberMemory();
    }
    state.counters["live"] = static_cast<double>(particles.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(particles.size()));
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace
