/*
 * Draws a breathing frame around the hovered game object's footprint. The constructor registers
 * the object with the level services, Tick turns phase, and Draw reads the owner's hover state
 * afresh, so no hovered pointer is kept here.
 */
#include "scene/decor/render_highlight.h"

#include <cmath>

#include "engine/render/render_batch.h"
#include "scene/base/base_widget.h"
#include "scene/base/level_stream.h"
#include "scene/objects/game_object.h"

cRenderHighlight::cRenderHighlight(cBaseWidget* owner_) : cObject(owner_)
{
    layer = 3;
    sprite = SceneSpriteLookup("highlight");
    owner_->GetLevelServices().SetHighlightObject(this);
}

void cRenderHighlight::Tick()
{
    cObject::Tick();
    phase += 0.1f;
    if (phase >= 6.2831855f)
        phase = 0.0f;
}

void cRenderHighlight::Draw()
{
    if (owner->IsEditor())
        return;
    cObject* hovered = owner->hoveredObject;
    if (!hovered || owner->hoveredPart > 1 || !hovered->IsObjectType(OBJTYPE_GAME_OBJECT) ||
        sprite.frameCount <= 1 || !sprite.rects)
        return;
    auto* object = static_cast<cGameObject*>(hovered);
    // A negative result draws nothing, 0 takes the second sprite rect, and 1 or more takes the
    // first.
    const int c = object->CanStartWork();
    if (c < 0)
        return;
    kiln::Rect r = object->GetFootprintRect();
    // Width and height swell a quarter cycle apart. At phase 0 a 100 x 40 footprint becomes 104 x
    // 40.
    const float dx = 2.0f * std::cos(phase), dy = 2.0f * std::sin(phase);
    r = kiln::Rect(r.x - dx, r.y - dy, r.w + 2.0f * dx, r.h + 2.0f * dy);
    if (kiln::RenderBatch* batch = owner->GetSpriteBatch())
        batch->AddQuad(sprite.texture, sprite.rects[c >= 1 ? 0 : 1], 0xFFFFFFFFu, r);
}
