#pragma once
// What the level does when a worker reports a finished work cycle: at the home the bag is
// banked, elsewhere an empty bag takes the target's profit and the target's other workers
// are let go, since the cycle they shared is over.
#include "units/base/game_messages.h"

class cBaseWidget;

void HandleWorkerDelivered(cBaseWidget* scene, const DeliveryRecord& delivery);
