/*
 * Times, fades and draws a cloud and its mark as one object. SetType loads the cloud picture and
 * the animated mark. Tick runs a cycle timer that flips the shown flag and a fade timer whose
 * value becomes the alpha of both pictures. Draw then sets both to the same side of the point.
 * SpawnWorkerCloud calls SetType before handing the cloud out, since there is no picture to draw
 * until then.
 */
#include "units/worker/worker_cloud.h"

#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "scene/base/base_widget.h"
#include "scene/base/scene_draw.h"
#include "scene/effects/scene_random.h"
#include "units/base/unit_types.h"

using kiln::Rect;
using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kShortest = 1.1920929e-7f;

// The generator's next 15 bits as a fraction of 1.
float NextFraction()
{
    return SceneRandom(0.0f, 1.0f);
}

} // namespace

cWorkerCloud::cWorkerCloud(cBaseWidget* owner_) : cObject(owner_)
{
    cycleTimer.Start(4.0f + 3.0f * NextFraction());
}

void cWorkerCloud::SetType(const std::string& value)
{
    type = value;
    cloudPicture = SceneSpriteLookup("cloud");
    if (cloudPicture.texture)
        cloudPicture.texture->SetWanted(true);
    cloudCounter = kiln::AnimationCounter{};
    cloudCounter.count = cloudPicture.frameCount;
    AddSprite("life", "exclamation");
    PlaySprite("life", kiln::ANIM_LOOP_FORWARD);
}

void cWorkerCloud::Tick()
{
    cObject::Tick();
    fadeTimer.Step(kStep);
    SetColor(ColorWithAlpha(0xFFFFFFFFu, fadeTimer.current), 0xFF000000u);
    StepCycle();
}

// Hidden 4 to 7 s at first, then shown 8 s and hidden 18 to 25 s by turns, with 1 s fades.
void cWorkerCloud::StepCycle()
{
    // A finished timer flips the flag and starts the fade. A later step finds the timer idle and
    // starts the next wait, so the flip and the new wait fall in different ticks.
    const int step = cycleTimer.Step(kStep);
    if (step == kiln::TWEEN_RUNNING)
        return;
    if (step == kiln::TWEEN_FINISHED) {
        shown = !shown;
        fadeTimer.current = shown ? 0.0f : 1.0f;
        fadeTimer.Start(shown ? 1.0f : 0.0f);
        return;
    }
    cycleTimer.current = 0.0f;
    cycleTimer.Start(shown ? 8.0f : 18.0f + 7.0f * NextFraction());
}

void cWorkerCloud::Draw()
{
    if (fadeTimer.current < kShortest)
        return;
    // A point at x = 200 gives an offset of 30, so the cloud is drawn mirrored at 230; a point at
    // x = 512 gives -30 and an unmirrored cloud at 482.
    const float dx = SideOffset(position.x);
    DrawPicture({position.x + dx, position.y - 5.0f}, dx > 0.0f);
    DrawMark(dx);
}

void cWorkerCloud::DrawPicture(const vec2& at, bool mirrored)
{
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    if (!batch || !cloudPicture.HasFrame(0))
        return;
    Rect uv = cloudPicture.rects[0];
    // A negative width reads the same strip of the texture from right to left: x 0.25 with width
    // 0.5 becomes x 0.75 with width -0.5.
    if (mirrored) {
        uv.x += uv.w;
        uv.w = -uv.w;
    }
    const vec2 corner = at - cloudPicture.hotspots[0];
    const vec2 size = cloudPicture.sizes[0];
    batch->AddQuad(cloudPicture.texture, uv, GetColor(), {corner.x, corner.y, size.x, size.y});
}

void cWorkerCloud::DrawMark(float dx)
{
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    if (!batch || !currentSprite || !currentSprite->HasFrame(animation.frame))
        return;
    // The mark shifts with the cloud, but its texture rect is not flipped, so it keeps its drawn
    // shape on both sides.
    Rect r = GetFrameRect(-1);
    r.x += dx;
    batch->AddQuad(currentSprite->texture, currentSprite->rects[animation.frame], GetColor(), r);
}

cWorkerCloud* SpawnWorkerCloud(cBaseWidget* scene, const vec2& point)
{
    if (!scene || scene->IsEditor())
        return nullptr;
    auto* cloud = dynamic_cast<cWorkerCloud*>(scene->CreateObject(UNIT_WORKER_CLOUD, 0));
    if (!cloud)
        return nullptr;
    cloud->SetType("worker_cloud");
    cloud->SetPosition(point);
    return cloud;
}
