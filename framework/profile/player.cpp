/*
 * Defines cPlayer's virtual destructor out of line, in this translation unit.
 */
#include "framework/profile/player.h"

cPlayer::~cPlayer() = default;
