#pragma once
// The game object's sprite lookup for the game's controls; an empty record without a game object.
#include <string>

#include "framework/game/texture_info_ex.h"

SpriteInfoEx LookUpSprite(const std::string& name);
