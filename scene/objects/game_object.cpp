/*
 * Gives playing pieces their shared work, hint, counter and grid behaviour on top of cObject.
 * CanStartWork answers whether a worker may begin, TickWork then counts the time down, and its end
 * comes back through OnMessage, which moves the object to state 1. Drawing reads the same timer
 * and counter for the progress bar and the icons. Services of the level, such as resources, cells
 * and hints, are reached through the owner.
 */
#include "scene/objects/game_object.h"

#include <algorithm>

#include "engine/render/render_batch.h"
#include "scene/base/base_widget.h"
#include "scene/effects/animated_sprite.h"

using kiln::Rect;
using kiln::vec2;

Rect InflateRect(const Rect& rect, float dx, float dy)
{
    return {rect.x - dx, rect.y - dy, rect.w + 2.0f * dx, rect.h + 2.0f * dy};
}

cGameObject::cGameObject(cBaseWidget* owner_) : cObject(owner_)
{
    layer = 5;
}

// The owner is used here to release the label, so it must outlive the object.
cGameObject::~cGameObject()
{
    owner->ReleaseLabel(hintLabel);
}

cLevelServices& cGameObject::Level() const
{
    return owner->GetLevelServices();
}

// Hints that show changing amounts are refreshed every half second.
void cGameObject::Tick()
{
    cObject::Tick();
    if (++hintTicks >= 15) {
        hintTicks = 0;
        if (hintLabel)
            owner->SetLabelText(hintLabel, GetHintText());
    }
}

void cGameObject::Draw()
{
    cObject::Draw();
    DrawExtra();
}

void cGameObject::DrawExtra()
{
    if (workTimer > 0.0f && workDuration > 0.0f)
        Level().DrawProgressBar(position + progressOffset, GetWorkProgress());
    AnimatedSprite* icon = Level().GetCounterIcon();
    if (counter <= 0 || !icon || !icon->info.texture)
        return;
    const Rect r = GetFrameRect(-1);
    const float iconWidth = icon->FrameRect(vec2()).w;
    const uint32_t color = GetColor();
    for (int i = 0; i < counter; ++i) {
        // Icons start at the frame's right edge and advance by 0.3 of their width, so they
        // overlap: icons 40 wide are placed 12 apart.
        const float x = r.x + r.w + counterOffset.x + static_cast<float>(i) * 0.3f * iconWidth;
        icon->Draw({x, r.y + counterOffset.y}, owner->GetSpriteBatch(), color);
    }
}

void cGameObject::DrawInfo()
{
    cObject::DrawInfo();
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    if (!batch)
        return;
    for (cObject* node : attached)
        batch->AddLine(node->GetPosition(), position, {0.0f, 0.0f, 1.0f, 1.0f}, 2.0f, 0xFF0000FFu);
}

int cGameObject::OnMessage(int code, MsgParam data)
{
    switch (code) {
    case OBJMSG_STATE_CHANGED: {
        const StateChange* change = FromParam<StateChange>(data);
        // The result of OnStateChange is passed back to the sender, which is how a subclass
        // refuses the change.
        return OnStateChange(change->oldState, change->newState);
    }
    case OBJMSG_CURSOR_LEAVE:
        if (hintLabel) {
            owner->ReleaseLabel(hintLabel);
            hintLabel = nullptr;
        }
        return 0;
    case OBJMSG_CURSOR_OVER:
        Level().SetObjectHint(this, std::string(), 0.0f);
        return 0;
    case OBJMSG_WORK_DONE:
        SetState(1);
        return 0;
    default:
        return 0;
    }
}

int cGameObject::HitTest(const vec2& point)
{
    if (!currentSprite)
        return 0;
    return GetFrameRect(-1).Contains(point.x, point.y) ? 1 : 0;
}

int cGameObject::OnStateChange(int, int)
{
    return 0;
}

// The checks run from the cheapest refusal to the price. Without workFlag the answer is 1 and
// nothing else is looked at; -3 means no free place, -2 that the places are already spoken for,
// and 2 that the price is not covered.
int cGameObject::CanStartWork()
{
    if (workFlag == 0)
        return 1;
    if (GetFreePlaces() == 0)
        return -3;
    if (placeCapacity == 1 && counter >= GetFreePlaces())
        return -2;
    // Workers present and the counter share the capacity: with 3 places, 1 worker and a counter of
    // 2, the next one is turned away.
    if (placeCapacity > 1 && Level().CountWorkersAt(this) + counter >= placeCapacity)
        return -2;
    // In state 0 the price is not looked at, and a price of all zeros skips the resource query.
    if (state != 0) {
        const ResourceAmounts price = GetPrice();
        const bool free = std::all_of(price.begin(), price.end(), [](int32_t v) { return v == 0; });
        if (!free && !Level().HasResources(price))
            return 2;
    }
    return 0;
}

ResourceAmounts cGameObject::GetPrice()
{
    // A negative count is raised to 0 first, because as size_t it would become a huge length.
    return ResourceAmounts(static_cast<size_t>(std::max(0, SceneResourceCount())), 0);
}

ResourceAmounts cGameObject::GetProfit()
{
    return ResourceAmounts(static_cast<size_t>(std::max(0, SceneResourceCount())), 0);
}

std::string cGameObject::GetHintText()
{
    return std::string();
}

// The call that starts the timer does not use up its dt. With a duration of 1 and steps of 0.5 the
// results are 2, 1 and 0, and a further call starts over while workDuration stays positive.
int cGameObject::TickWork(float dt)
{
    if (workTimer > 0.0f) {
        workTimer -= dt;
        if (workTimer > 0.0f)
            return 1;
        // Cleared before the notice, so a handler sees the work as ended and may set a new timer
        // that is not overwritten.
        workTimer = 0.0f;
        OnMessage(OBJMSG_WORK_DONE, 0);
        return 0;
    }
    if (workDuration > 0.0f) {
        workTimer = workDuration;
        return 2;
    }
    return 0;
}

float cGameObject::GetWorkProgress() const
{
    return workDuration > 0.0f ? 1.0f - workTimer / workDuration : 0.0f;
}

float cGameObject::GetReachRadius() const
{
    // With objects attached the radius is 0; otherwise it is half the current frame's width.
    return attached.empty() ? GetFrameRect(-1).w * 0.5f : 0.0f;
}

void cGameObject::SetFootprint(int width, int height)
{
    footprintWidth = width;
    footprintHeight = height;
}

int cGameObject::MarkFootprint(int blocked)
{
    // The footprint size only decides whether anything is marked; the cells come from the level,
    // with both bounds included.
    if (footprintWidth < 1 || footprintHeight < 1)
        return 0;
    GridCell first, last;
    if (!Level().GetObjectCellBounds(this, first, last))
        return 0;
    for (int column = first.column; column <= last.column; ++column)
        for (int row = first.row; row <= last.row; ++row)
            Level().SetCellBlocked(column, row, blocked);
    return 1;
}

Rect cGameObject::GetFootprintRect()
{
    const vec2 cell = Level().GetCellSize();
    const float fw = footprintWidth > 0 ? static_cast<float>(footprintWidth) : 1.0f;
    const float fh = footprintHeight > 0 ? static_cast<float>(footprintHeight) : 1.0f;
    const float w = fw * cell.x, h = fh * cell.y;
    // Both margins derive from the width. For a 2 by 1 footprint on cells of 50 by 40 the base is
    // 100 by 40, the margins are 40 and 16, and the result is 180 by 72.
    const float m = 0.4f * w;
    return InflateRect({position.x - w * 0.5f, position.y - h * 0.5f, w, h}, m, m / 2.5f);
}

int cGameObject::DecCounter()
{
    if (counter > 0)
        --counter;
    return counter;
}
