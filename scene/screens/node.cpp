#include "scene/screens/node.h"

#include "engine/render/render_batch.h"
#include "scene/base/base_widget.h"

// The scene deletes its objects in any order when it is cleared, so a node leaves its
// target's list alone.
cNode::~cNode() = default;

kiln::Rect cNode::GetFrameRect(int) const
{
    return {position.x - 6.0f, position.y - 6.0f, 12.0f, 12.0f};
}

Quad cNode::GetQuad(int frame) const
{
    return RectQuad(GetFrameRect(frame));
}

// Linked nodes are blue, free ones a faint red.
void cNode::DrawEditor()
{
    if (kiln::RenderBatch* batch = owner->GetSpriteBatch())
        batch->AddQuad(nullptr, {0.0f, 0.0f, 1.0f, 1.0f}, attachedTo ? 0xff000080u : 0x80800000u,
                       GetFrameRect(-1));
}

Quad RectQuad(const kiln::Rect& r)
{
    Quad q;
    q.corner[0] = {r.x, r.y};
    q.corner[1] = {r.x + r.w, r.y};
    q.corner[2] = {r.x + r.w, r.y + r.h};
    q.corner[3] = {r.x, r.y + r.h};
    return q;
}
