/*
 * Switches a patch of 3 by 3 cells between water, ice and thawing ice. SetFrozen starts a change,
 * and entering the new state marks the cells and tells the owner whether paths opened or closed.
 * Tick then ends a thaw once no worker's cell lies within the lake. The snow effects follow the
 * freeze switch directly rather than the state.
 */
#include "units/obstacles/lake.h"

#include "engine/log/log.h"
#include "scene/base/base_widget.h"
#include "units/base/game_messages.h"
#include "units/base/unit_types.h"

using kiln::vec2;

namespace
{

constexpr float kStep = 1.0f / 30.0f;
const vec2 kSnowOffsets[3] = {{-20.0f, 80.0f}, {0.0f, 80.0f}, {20.0f, 80.0f}};

} // namespace

cLake::cLake(cBaseWidget* owner_) : cGameObject(owner_)
{
    layer = 1;
}

cLake::~cLake()
{
    for (Effect& effect : snow)
        effect.Release();
}

void cLake::SetType(const std::string& value)
{
    type = value;
    if (value == "lake00") {
        AddSprite("freeze", "ice");
        SetFootprint(3, 3);
        for (int i = 0; i < 3; ++i) {
            snow[i].Create(owner->GetSpriteBatch(), "snow=64");
            // The snow is placed from the position held at this moment, so the position has to be
            // set before the type.
            snow[i].SetPosition(position + kSnowOffsets[i]);
            snow[i].SetEnabled(false);
        }
    } else {
        kiln::LogMessage("cLake", kiln::LOG_WARNING, "Unknown lake type: %s", value.c_str());
    }
    SetState(LAKE_WATER);
}

void cLake::SetFrozen(bool on)
{
    SetState(on ? LAKE_FROZEN : LAKE_THAWING);
    ApplyFreeze(on);
}

void cLake::ApplyFreeze(bool on)
{
    for (Effect& effect : snow)
        effect.SetEnabled(on);
}

int cLake::OnStateChange(int, int newState)
{
    switch (newState) {
    case LAKE_WATER:
        // In the editor open water shows the ice picture too, which gives the designer something
        // to pick.
        SetSprite(owner->IsEditor() ? "freeze" : "");
        break;
    case LAKE_FROZEN:
        SetSprite("freeze");
        // The cells are freed first, so that they are already open when the owner reacts to the
        // message.
        MarkFootprint(0);
        owner->OnInput(GAMEMSG_PATHS_OPENED, 0);
        break;
    case LAKE_THAWING:
        // The way closes as soon as the thaw begins; what waits for the workers to leave is the
        // change to the water state.
        MarkFootprint(1);
        owner->OnInput(GAMEMSG_PATHS_CLOSED, 0);
        break;
    default:
        break;
    }
    return 0;
}

void cLake::Tick()
{
    cGameObject::Tick();
    for (Effect& effect : snow)
        effect.Update(kStep);
    if (state == LAKE_THAWING && !WorkerOnLake())
        SetState(LAKE_WATER);
}

// Only workers hold the thaw; the hero, the wife and enemies do not.
bool cLake::WorkerOnLake()
{
    cLevelServices& level = Level();
    GridCell first, last;
    // Without cell bounds nobody counts as standing on the lake, so a thaw ends on the next tick.
    if (!level.GetObjectCellBounds(this, first, last))
        return false;
    ObjectList workers;
    owner->FindObjectsByType(workers, UNIT_WORKER, 6);
    for (cObject* worker : workers) {
        GridCell at;
        level.GetObjectCell(at, worker);
        // Both bounds are inclusive: with columns 4 to 6, a worker in column 6 holds the thaw and
        // one in column 7 does not.
        if (at.column >= first.column && at.column <= last.column && at.row >= first.row &&
            at.row <= last.row)
            return true;
    }
    return false;
}

void cLake::DrawTop()
{
    for (Effect& effect : snow)
        effect.Draw(owner->viewMatrix);
}

// A lake is never clicked in play; the level designer picks it by its picture.
int cLake::HitTest(const vec2& point)
{
    if (!owner->IsEditor())
        return 0;
    return cGameObject::HitTest(point);
}
