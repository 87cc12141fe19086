#pragma once
// Draws from the game's random generator in the forms the scene's visuals use.
#include "scene/base/game_link.h"

// low + (high - low) x the generator's next 15-bit value / 32768.
inline float SceneRandom(float low, float high)
{
    return low + (high - low) * static_cast<float>(SceneRandomIndex(32768)) / 32768.0f;
}

// The low bit of the generator's next state.
inline int SceneRandomBit()
{
    return SceneRandomIndex(2);
}
