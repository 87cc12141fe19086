/*
 * Draws the trail of the world map as one sprite repeated along a curve. BuildDots collects the
 * map points, BuildTrailDots turns them into positions, and Draw only reads the stored dots. After
 * a point changes its state or place, BuildDots has to run again for the trail to follow.
 */
#include "scene/screens/map_path.h"

#include <set>

#include "engine/render/render_batch.h"
#include "scene/base/base_widget.h"
#include "scene/base/level_stream.h"
#include "scene/base/scene_draw.h"
#include "scene/curves/curve.h"
#include "scene/screens/map_point.h"
#include "scene/screens/node.h"

namespace
{

constexpr int kDotsPerStep = 5;

} // namespace

// Keys of equal index would make a zero-length segment, whose spline divides by zero:
// only the first point of each index makes a key, and the dots count the keys.
std::vector<kiln::vec2> BuildTrailDots(const std::vector<TrailKey>& keys)
{
    curve_CatmullRomSpline spline;
    std::set<int> used;
    for (const TrailKey& key : keys)
        if (used.insert(key.index).second)
            spline.AddKey(key.position, static_cast<float>(key.index));
    std::vector<kiln::vec2> dots;
    const int n = spline.KeyCount();
    // A single key gives no curve; the empty result makes Draw leave at once.
    if (n < 2)
        return dots;
    // Four keys with indexes 0 to 3 give 15 dots at times 0 to 2.8, so the last key itself gets
    // none.
    const int count = kDotsPerStep * n - kDotsPerStep;
    dots.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        dots.push_back(spline.Evaluate(static_cast<float>(i) / kDotsPerStep));
    return dots;
}

cMapPath::cMapPath(cBaseWidget* sceneOwner) : cObject(sceneOwner)
{
    AddSprite("base", "map_pt");
    PlaySprite("base", 0);
}

void cMapPath::BuildDots()
{
    ObjectList points;
    owner->FindObjectsByType(points, OBJTYPE_MAP_POINT, -1);
    std::vector<TrailKey> keys;
    for (cObject* object : points) {
        auto* point = dynamic_cast<cMapPoint*>(object);
        // Points in state 0 and points without a name stay off the trail.
        if (point && point->GetState() != 0 && !point->GetName().empty())
            keys.push_back({point->GetLevelIndex(), point->GetPosition()});
    }
    dots = BuildTrailDots(keys);
}

kiln::Rect cMapPath::GetFrameRect(int) const
{
    // A fixed box around the object's own position; it does not enclose the dots, which lie at the
    // map points.
    return {position.x - 50.0f, position.y - 25.0f, 100.0f, 50.0f};
}

Quad cMapPath::GetQuad(int frame) const
{
    return RectQuad(GetFrameRect(frame));
}

void cMapPath::Draw()
{
    if (!currentSprite || !currentSprite->texture || dots.empty() || currentSprite->frameCount < 1)
        return;
    // Fetched once, so all dots show the same frame.
    const RenderInfo frame = GetRenderInfo();
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    const uint32_t color = GetColor();
    for (const kiln::vec2& dot : dots)
        DrawSpriteSnapped({dot.x - frame.hotspot.x, dot.y - frame.hotspot.y, frame.size.x, frame.size.y},
                          frame.uv, batch, frame.texture, color);
}

void cMapPath::DrawEditor()
{
    if (kiln::RenderBatch* batch = owner->GetSpriteBatch())
        batch->AddQuad(nullptr, {0.0f, 0.0f, 1.0f, 1.0f}, 0xff004000u, GetFrameRect(-1));
    SceneDrawSystemText("Map Path", position.x, position.y);
}
