/*
 * Shows a route point as an opaque red square in the editor's drawing pass.
 */
#include "units/enemies/way_point.h"

#include "engine/render/render_batch.h"
#include "scene/base/base_widget.h"

namespace
{

constexpr int kRouteLayer = 7;
constexpr float kSide = 12.0f;
constexpr uint32_t kOpaqueRed = 0xFFFF0000u;

} // namespace

cWayPoint::cWayPoint(cBaseWidget* owner_) : cGameObject(owner_)
{
    layer = kRouteLayer;
}

kiln::Rect cWayPoint::GetFrameRect(int) const
{
    // Half a side comes off each coordinate to centre the square: a point at (100, 50) gives the
    // corner (94, 44).
    return {position.x - kSide * 0.5f, position.y - kSide * 0.5f, kSide, kSide};
}

void cWayPoint::DrawEditor()
{
    if (kiln::RenderBatch* batch = owner->GetSpriteBatch())
        batch->AddQuad(nullptr, {0.0f, 0.0f, 1.0f, 1.0f}, kOpaqueRed, GetFrameRect(-1));
}
