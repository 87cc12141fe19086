// A scene of 2,000 animated objects ticked and drawn into the batch, and a 2,000-object
// level loaded through the scene's factory against reading the same bytes with the byte
// stream alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fs/byte_stream.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "scene/base/base_widget.h"
#include "scene/base/level_stream.h"
#include "scene/objects/game_object.h"

namespace
{

// Measures a scene of 2,000 objects in three ways: ticking it, drawing it into a batch, and
// loading it from level bytes. The tick and draw runs fill a scene by hand with sprites from one
// shared sheet. The load run takes bytes that a scene built through the factory has saved, and a
// last benchmark reads those bytes field by field to give the cost of parsing alone. Setup stays
// outside the timed loops.
constexpr int kObjects = 2000;

// Supplies what the base scene asks of its host: a batch of its own, a fixed cursor position and a
// cursor update that does nothing, so input cannot vary the runs.
class BenchScene : public cBaseWidget
{
  public:
    BenchScene() : cBaseWidget("bench") {}
    kiln::RenderBatch* GetSpriteBatch() override { return &batch; }
    void GetCursorWorldPos(kiln::vec2& out) override { out = {512.0f, 384.0f}; }
    void UpdateCursor() override {}
    kiln::RenderBatch batch;
};

// Eight frames of 32 by 48 on one texture.
struct Sheet {
    kiln::cTexture texture{"bench_sheet"};
    std::vector<kiln::Rect> rects;
    std::vector<kiln::vec2> hotspots, sizes;
    // Holds raw pointers to the texture and into the vectors above, so the sheet must stay in
    // place and outlive the objects using it. The benchmarks declare it before the scene, which is
    // therefore destroyed first.
    SpriteInfoEx info;
    Sheet()
    {
        for (int i = 0; i < 8; ++i) {
            rects.push_back({i * 0.125f, 0.0f, 0.125f, 1.0f});
            hotspots.push_back({16.0f, 0.0f});
            sizes.push_back({32.0f, 48.0f});
        }
        // The data pointers are taken only after the vectors are full, because a later push_back
        // could reallocate and leave them dangling.
        info.texture = &texture;
        info.rects = rects.data();
        info.frameCount = 8;
        info.frameRate = 12.0f;
        info.hotspots = hotspots.data();
        info.sizes = sizes.data();
    }
};

void Populate(BenchScene& scene, const Sheet& sheet)
{
    for (int i = 0; i < kObjects; ++i) {
        // The two classes alternate, layers run from 1 to 9 and positions fill 50 columns by 40
        // rows. Object 123 is a cGameObject on layer 7 at (460, 36).
        cObject* o = i % 2 ? new cGameObject(&scene) : new cObject(&scene);
        o->layer = 1 + i % 9;
        scene.AddObject(o, 0);
        // Stored before PlaySprite asks for it by name.
        o->sprites["idle"] = sheet.info;
        o->PlaySprite("idle", kiln::ANIM_LOOP_FORWARD);
        o->SetPositionXY(static_cast<float>(i % 50) * 20.0f, static_cast<float>(i / 50) * 18.0f);
    }
}

void BM_SceneTick(benchmark::State& state)
{
    Sheet sheet;
    BenchScene scene;
    Populate(scene, sheet);
    scene.mode = SCENE_PLAY;
    // State carries over between iterations, so each tick continues from the one before.
    for (auto _ : state)
        scene.FixedUpdate();
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SceneTick);

void BM_SceneDraw(benchmark::State& state)
{
    Sheet sheet;
    BenchScene scene;
    Populate(scene, sheet);
    // Nothing ticks the scene between draws, so the loop measures drawing without any update.
    for (auto _ : state) {
        scene.RenderPlay(&scene.batch);
        benchmark::DoNotOptimize(scene.batch.Vertices());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SceneDraw);

kiln::ByteStream LevelBytes()
{
    Sheet sheet;
    BenchScene scene;
    for (int i = 0; i < kObjects; ++i) {
        cObject* o = scene.CreateObject(OBJTYPE_OBJECT, 0);
        scene.SetObjectLayer(o, i % 10);
        // Names, types and tags vary so the strings differ in content and length: object 5 is
        // "object5" of type "decor:tree01" with an empty tag, while object 6 is tagged "forest".
        o->SetName("object" + std::to_string(i));
        o->SetType("decor:tree0" + std::to_string(i % 4));
        o->SetTag(i % 3 ? "" : "forest");
        o->SetPositionXY(static_cast<float>(i), static_cast<float>(2 * i));
    }
    kiln::ByteStream stream;
    // LoadLevel below is given the same second argument, 100; keep the two calls in step.
    scene.SaveLevel(stream, 100);
    return stream;
}

void BM_LoadLevel(benchmark::State& state)
{
    const kiln::ByteStream bytes = LevelBytes();
    BenchScene scene;
    for (auto _ : state) {
        kiln::ByteStream stream;
        // Reading consumes a stream, so each iteration fills a new one. The byte-only benchmark
        // does the same inside its loop, which keeps the two times comparable.
        stream.Assign(bytes.Data(), bytes.Size());
        // The scene is reused, so from the second iteration on the load starts from a scene that
        // has already loaded this level.
        scene.LoadLevel(stream, 100);
        benchmark::DoNotOptimize(scene.nextObjectId);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.Size()));
}
BENCHMARK(BM_LoadLevel);

// The same fields read and dropped: what the level costs without any object.
void BM_ReadLevelBytesOnly(benchmark::State& state)
{
    const kiln::ByteStream bytes = LevelBytes();
    for (auto _ : state) {
        kiln::ByteStream stream;
        stream.Assign(bytes.Data(), bytes.Size());
        // These reads must follow the order in which the level is saved. If a field is added there
        // and not here, later counts and strings are taken from the wrong bytes.
        stream.ReadInt();
        std::string name = stream.ReadString();
        stream.ReadInt();
        const int count = stream.ReadInt();
        float sum = 0.0f;
        for (int i = 0; i < count; ++i) {
            stream.ReadInt();
            stream.ReadInt();
            stream.ReadInt();
            std::string objectName = stream.ReadString();
            std::string type = stream.ReadString();
            std::string tag = stream.ReadString();
            stream.ReadInt();
            for (int f = 0; f < 5; ++f)
                sum += stream.ReadFloat();
            benchmark::DoNotOptimize(objectName.data());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.Size()));
}
BENCHMARK(BM_ReadLevelBytesOnly);

} // namespace
