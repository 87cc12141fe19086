// The stock, the order marks, the object hint labels and the progress bar.
#include <algorithm>
#include <cmath>

#include "engine/render/render_batch.h"
#include "level/playfield/level_widget.h"
#include "scene/objects/game_object.h"

using kiln::vec2;

// Over the price's entries; a resource the stock has no entry for counts 0.
bool cLevelWidget::HasResources(const ResourceAmounts& price)
{
    for (size_t i = 0; i < price.size(); ++i) {
        const int32_t have = i < stock.size() ? stock[i] : 0;
        if (have < price[i])
            return false;
    }
    return true;
}

bool cLevelWidget::SpendResources(const ResourceAmounts& price)
{
    if (!HasResources(price))
        return false;
    if (stock.size() < price.size())
        stock.resize(price.size(), 0);
    for (size_t i = 0; i < price.size(); ++i)
        stock[i] -= price[i];
    return true;
}

void cLevelWidget::AddResources(const ResourceAmounts& amounts)
{
    for (size_t i = 0; i < amounts.size() && i < stock.size(); ++i)
        stock[i] += amounts[i];
}

bool cLevelWidget::AddMark(cGameObject* object, int markMode)
{
    if (markMode <= 1 && object)
        object->IncCounter();
    marks.push_back({object, markMode, nullptr});
    return true;
}

void cLevelWidget::ClearMarks()
{
    for (const OrderMark& mark : marks)
        if (mark.object)
            mark.object->ResetCounter();
    marks.clear();
}

bool cLevelWidget::ValidateOrder(cGameObject*, int, bool)
{
    return true;
}

void cLevelWidget::DispatchWorkers() {}

int cLevelWidget::CountWorkersAt(cGameObject*)
{
    return 0;
}

// The hint refresh counts up once per tick and takes the object's own hint at 15, so the
// given text stays for the seconds asked plus half a second.
void cLevelWidget::SetObjectHint(cGameObject* object, const std::string& text, float seconds)
{
    if (!object)
        return;
    const std::string shown = text.empty() ? object->GetHintText() : text;
    ReleaseLabel(object->hintLabel);
    object->hintLabel = nullptr;
    if (shown.empty())
        return;
    const float ticks = seconds * -30.0f;
    object->hintTicks = std::isfinite(ticks) ? static_cast<int>(std::clamp(ticks, -1.0e9f, 0.0f)) : 0;
    object->hintLabel = AddLabel(shown, object->GetRect());
}

// The empty bar centred on the point, the full bar over it from the same left edge cut to
// the fraction.
void cLevelWidget::DrawProgressBar(const vec2& position, float fraction)
{
    kiln::RenderBatch* batch = GetSpriteBatch();
    if (!batch || !progressSprite.texture || progressSprite.frameCount < 2 || std::isnan(fraction))
        return;
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    const kiln::Rect empty = progressSprite.rects[0];
    const vec2 size = progressSprite.sizes[0];
    const kiln::Rect at{position.x - size.x / 2.0f, position.y - size.y / 2.0f, size.x, size.y};
    batch->AddQuad(progressSprite.texture, empty, 0xFFFFFFFFu, at);
    kiln::Rect full = progressSprite.rects[1];
    full.w *= f;
    batch->AddQuad(progressSprite.texture, full, 0xFFFFFFFFu,
                   {at.x, at.y, progressSprite.sizes[1].x * f, at.h});
}
