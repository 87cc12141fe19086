/*
 * Runs a cycle of states: alert until its animation ends, then wanting to move, then alert again
 * on arrival. OnMessage makes the changes that follow events, Tick requests the path, and
 * OnStateChange picks the directional animation.
 */
#include "scene/decor/animal.h"

#include <vector>

#include "scene/base/base_widget.h"

void cAnimal::SetType(const std::string& value)
{
    cMan::SetType(value);
    // Other type names get no sprites here. For "chip", sprite "walk0" is "chip_run0".
    if (value == "chip" || value == "rabbit") {
        for (int i = 0; i < 4; ++i)
            AddSprite("walk" + std::to_string(i), value + "_run" + std::to_string(i));
        AddSprite("alert", value + "_alert0");
        for (int i = 0; i < 4; ++i)
            AddSprite("alert" + std::to_string(i), value + "_alert" + std::to_string(i));
    }
    cObject::SetState(ANIMAL_ALERT);
}

int cAnimal::OnStateChange(int, int newState)
{
    if (newState == ANIMAL_WALKING)
        PlayDirectional("walk", GetDirection(), kiln::ANIM_LOOP_FORWARD);
    else if (newState == ANIMAL_ALERT)
        PlayDirectional("alert", GetDirection(), kiln::ANIM_FORWARD_ONCE);
    return 0;
}

int cAnimal::OnMessage(int code, MsgParam data)
{
    // The state changes before the base class handles the message.
    if (code == OBJMSG_ANIMATION_END && state == ANIMAL_ALERT)
        cObject::SetState(ANIMAL_WANTS_MOVE);
    else if (code == OBJMSG_ARRIVED)
        cObject::SetState(ANIMAL_ALERT);
    return cMan::OnMessage(code, data);
}

void cAnimal::Tick()
{
    // Without sprites there is no look-around to end, so the look is over at once.
    if (state == ANIMAL_ALERT && !GetSprite())
        cObject::SetState(ANIMAL_WANTS_MOVE);
    if (state == ANIMAL_WANTS_MOVE) {
        std::vector<kiln::vec2> points;
        // If no cell is found the state is not changed here, so the search repeats on later ticks
        // while it lasts.
        if (owner->GetLevelServices().FindRandomCellNear(points, this))
            MoveAlongPath(points, nullptr, 0);
    }
    cMan::Tick();
}

int cAnimal::StartMove()
{
    mover.speed = 20.0f;
    mover.Start(mover.to);
    return mover.IsMoving() ? 1 : 0;
}
