#pragma once
// The game object the executable runs, with the links to the subsystems above the
// framework; the idle benchmark's driver runs the same one.
#include "engine/app/winmain.h"

kiln::cGameObject* MakeGameObject();
