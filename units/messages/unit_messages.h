#pragma once
// The codes units send each other through cObject::OnMessage, at once and never queued, with
// the record the damage code points to. A receiver passes a code it does not handle to its
// base, which answers 0.
#include "scene/base/scene_messages.h"

class cObject;

enum UnitMessage : int {
    // Data: the clicked part number; a non-zero answer consumes the click.
    UNITMSG_PART_CLICKED = 8000,
    // Data of 8001 to 8007, 8010 and 8011: the sender.
    UNITMSG_SCARED = 8001,
    UNITMSG_THREATENED = 8002,
    UNITMSG_CAPTURED = 8003,
    UNITMSG_FROZEN = 8004,
    UNITMSG_CHARMED = 8005,
    UNITMSG_ENAMOURED = 8006,
    UNITMSG_ENGAGE = 8007,
    // Data: a DamageRecord on the sender's stack; 1 once the receiver is beaten.
    UNITMSG_DAMAGE = 8008,
    // Data: the receiving enemy itself.
    UNITMSG_BONFIRE_BURN = 8009,
    UNITMSG_ALARM = 8010,
    UNITMSG_SHELL_HIT = 8011,
};

struct DamageRecord {
    cObject* sender;
    float damage;
};

// The sender object a unit message carries.
inline cObject* MessageSender(MsgParam data)
{
    return FromParam<cObject>(data);
}
