/*
 * Walks a figure along a list of points and keeps its target, direction sprite, shadow and fading
 * ghost images in step. MoveAlongPath stores the path and target and enters state 2; Tick then
 * moves the figure, and NextPoint takes it to the next segment or reports arrival. Two periodic
 * checks can replace the path on the way: one leaves a blocked cell, the other looks ahead for a
 * blocked one. The target's place is taken and given back only in SetTarget, so changes of target
 * have to go through it.
 */
#include "scene/objects/man.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "scene/base/base_widget.h"
#include "scene/base/scene_draw.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kShortest = 1.1920929e-7f;

vec2 Normalized(vec2 v)
{
    v.Normalize();
    return v;
}

} // namespace

cMan::cMan(cBaseWidget* owner_) : cGameObject(owner_) {}

cMan::~cMan() = default;

void cMan::SetType(const std::string& value)
{
    type = value;
    shadow = SceneSpriteLookup("man_shadow");
    if (shadow.texture && !shadow.texture->filePath.IsEmpty() && !shadow.texture->wanted)
        shadow.texture->SetWanted(true);
    shadowAnimation = kiln::AnimationCounter{};
    shadowAnimation.count = shadow.frameCount;
    shadowAnimation.period = 1.0f / shadow.frameRate;
}

int cMan::HitTest(const vec2&)
{
    return 0;
}

void cMan::Tick()
{
    cGameObject::Tick();
    if (owner->IsEditor())
        return;
    const float speed = GetAnimationSpeed();
    // Ghosts age by the fixed step, not by measured time, so a life of 0.7 lasts about 21 ticks.
    for (Ghost& g : ghosts)
        g.life -= kStep;
    std::erase_if(ghosts, [](const Ghost& g) { return g.life <= 0.0f; });
    if (ghostFlag && ++ghostTicks >= 2) {
        ghostTicks = 0;
        AddEffect();
    }
    if (state != 2 && state != 3)
        return;
    CheckPathBlocked();
    CheckStuck();
    // Holding walkers keep their path and checks; a walker that gave up stands.
    if (state != 2)
        return;
    // StartMove sets the mover's speed to 1, so its time is really distance: an animation speed of
    // 90 moves the figure 3 units per tick.
    const int step = mover.Step(speed * kStep);
    SetPosition(mover.current);
    // IDLE counts as well as ARRIVED, because a segment of no length never reports an arrival and
    // would hold the figure there.
    if (step != LinearMover::MOVING)
        NextPoint();
}

void cMan::Draw()
{
    // The frame indexes the hotspots, sizes and rects, so it is checked first. The shadow is drawn
    // before the figure to lie beneath it.
    if (shadow.texture && shadowAnimation.frame >= 0 && shadowAnimation.frame < shadow.frameCount) {
        const int f = shadowAnimation.frame;
        const vec2 corner = position - shadow.hotspots[f];
        DrawSpriteSnapped({corner.x, corner.y, shadow.sizes[f].x, shadow.sizes[f].y}, shadow.rects[f],
                          owner->GetSpriteBatch(), shadow.texture, GetColor());
    }
    cObject::Draw();
    DrawExtra();
}

void cMan::DrawEffects()
{
    const uint32_t color = GetColor();
    for (const Ghost& g : ghosts)
        AddTexturedQuad(owner->GetSpriteBatch(), g.texture, g.corners, g.uv,
                        ColorWithAlpha(color, std::min(g.life, 1.0f)));
}

// The state change reaches OnStateChange through the work object's handling.
int cMan::OnMessage(int code, MsgParam data)
{
    if (code == OBJMSG_ARRIVED) {
        // Cleared before the owner hears of the arrival, so a walk it starts in reply has the
        // blocked-cell checks active again.
        escapeFlag = 0;
        owner->OnInput(WIDMSG_MAN_ARRIVED, data);
    }
    return cGameObject::OnMessage(code, data);
}

// Restarts the current segment at speed 1, replacing the duration GoToPoint worked out with the
// earlier speed. Later segments rely on the speed staying 1.
int cMan::StartMove()
{
    mover.speed = 1.0f;
    mover.Start(mover.to);
    return mover.IsMoving() ? 1 : 0;
}

int cMan::MoveAlongPath(const std::vector<vec2>& points, cObject* newTarget, int mode)
{
    SetState(-1);
    path = points;
    SetTarget(newTarget, mode);
    GoToPoint(0);
    SetState(2);
    return StartMove();
}

// Only a place that was taken is given back, so a target is never over-booked by walkers
// that found it full.
void cMan::SetTarget(cObject* newTarget, int mode)
{
    ManTargetRecord previous{this, target, targetMode};
    owner->OnInput(WIDMSG_TARGET_CHANGED, ToParam(&previous));
    // The old place is returned before a new one is requested, so a walker renewing the same
    // target does not compete with itself. Modes above 1 take no place.
    if (target && holdsPlace)
        target->ReleasePlace();
    holdsPlace = false;
    target = newTarget;
    targetMode = mode;
    if (target && mode <= 1)
        holdsPlace = target->TakePlace();
}

int cMan::GoToPoint(int index)
{
    // An index names a segment, not a point: a path of 3 points has segments 0 and 1.
    if (path.size() < 2 || index < 0 || static_cast<size_t>(index) >= path.size() - 1)
        return 0;
    pointIndex = index;
    mover.SetPosition(path[static_cast<size_t>(index)]);
    mover.Start(path[static_cast<size_t>(index) + 1]);
    UpdateDirectionSprite(Normalized(mover.to - mover.from), 3);
    return 1;
}

int cMan::NextPoint()
{
    if (path.size() >= 2 && static_cast<size_t>(pointIndex) + 2 < path.size())
        return GoToPoint(pointIndex + 1);
    // The state is left before the notice goes out, so a handler may start a new walk without
    // having it stopped here. The record lives on the stack and is valid only during the call.
    SetState(-1);
    ManTargetRecord arrival{this, target, targetMode};
    OnMessage(OBJMSG_ARRIVED, ToParam(&arrival));
    return 0;
}

vec2 cMan::GetDirection() const
{
    const vec2 heading = mover.to - mover.from;
    // A segment without length has no heading, so the figure faces its target instead.
    if (heading.Length() < kShortest && target)
        return Normalized(target->GetPosition() - position);
    return Normalized(heading);
}

void cMan::PlayDirectional(const std::string& prefix, const vec2& direction, int playMode)
{
    if (direction.Length() < kShortest) {
        PlaySprite(prefix, playMode);
        return;
    }
    walkPrefix = prefix;
    UpdateDirectionSprite(direction, playMode);
}

void cMan::UpdateDirectionSprite(const vec2& direction, int playMode)
{
    const int index = Level().GetDirectionIndex(direction, directionCount);
    std::string key = walkPrefix;
    // The index becomes a digit after the prefix, so prefix "walk" with index 3 gives "walk3";
    // outside 0 to 7 the bare prefix is used.
    if (index >= 0 && index <= 7)
        key += static_cast<char>('0' + index);
    // An unchanged key is not played again, which keeps the animation from restarting at each path
    // point; mode 1 forces it.
    if (key != spriteKey || playMode == 1)
        PlaySprite(key, playMode);
}

void cMan::ClearEffects(bool on)
{
    ghosts.clear();
    ghostFlag = on ? 1 : 0;
    ghostTicks = 0;
}

void cMan::AddEffect()
{
    const RenderInfo info = GetRenderInfo();
    Ghost g;
    g.texture = info.texture;
    g.uv = info.uv;
    // The corners are computed now, so the ghost stays where the figure was when it moves on.
    g.corners = BuildQuad(info.hotspot, info.size, info.scale, info.angle, info.position);
    g.life = 0.7f;
    ghosts.push_back(g);
}

bool cMan::InTargetFootprint(const GridCell& cell)
{
    GridCell first, last;
    return target && Level().GetObjectCellBounds(target, first, last) && cell.column >= first.column &&
           cell.column <= last.column && cell.row >= first.row && cell.row <= last.row;
}

// Every fifth step: a walker standing on a blocked cell walks, without its target, to the
// nearest free cell.
void cMan::CheckPathBlocked()
{
    // A walker on its way to a work object with workFlag set is left alone, even on a blocked
    // cell.
    const auto* work = dynamic_cast<cGameObject*>(target);
    if (state == 2 && work && work->workFlag)
        return;
    if (escapeFlag)
        return;
    if (--blockedCountdown >= 1)
        return;
    blockedCountdown = 5;
    cLevelServices& level = Level();
    GridCell cell;
    level.GetObjectCell(cell, this);
    // A negative kind means blocked. Cells under the target are exempt, since the walker has to be
    // able to stand there.
    if (level.GetCellKindAt(cell) >= 0 || InTargetFootprint(cell))
        return;
    GridCell free;
    level.GetFreeCellOf(free, this);
    // A default GridCell stands for no cell found.
    if (free == GridCell{})
        return;
    std::vector<vec2> points;
    // Without a path the walker goes straight to the centre of the free cell.
    if (!level.FindPathToCell(points, this, free.column, free.row, true)) {
        vec2 centre;
        level.GetCellCenter(centre, free);
        points = {position, centre};
    }
    // Suspends both checks until arrival, so the escape is not replanned while it is under way.
    escapeFlag = 1;
    MoveAlongPath(points, nullptr, 0);
}

// Every fifth step: when the next cell on the current segment has become blocked, the
// walker asks for a new path to its target, and stands when there is none.
void cMan::CheckStuck()
{
    if (escapeFlag)
        return;
    if (--lookCountdown > 0)
        return;
    lookCountdown = 5;
    cLevelServices& level = Level();
    GridCell own;
    level.GetObjectCell(own, this);
    if (level.GetCellKindAt(own) < 0)
        return;
    const vec2 toward = mover.to - mover.current;
    const float remaining = toward.Length();
    const vec2 cellSize = level.GetCellSize();
    const float stride = 0.1f * cellSize.Length();
    // A stride of 0 would keep the loop below from advancing.
    if (!(stride > 0.0f))
        return;
    const vec2 d = Normalized(toward);
    GridCell next = own;
    // Samples the rest of the segment at a tenth of the cell diagonal and stops at the first other
    // cell. Cells of 30 by 40 give a stride of 5.
    for (float t = stride; t < remaining && next == own; t += stride)
        level.WorldToCell(next, mover.current + d * t);
    if (next == own || next == GridCell{} || level.GetCellKindAt(next) >= 0 || InTargetFootprint(next))
        return;
    if (target && !level.MoveManTo(this, target, targetMode)) {
        SetTarget(nullptr, 0);
        SetState(-1);
    }
}
