/*
 * Lets controls look sprites up even while no game object exists.
 */
#include "framework/controls/sprite_lookup.h"

#include "framework/game/middle.h"

SpriteInfoEx LookUpSprite(const std::string& name)
{
    return g_Middle ? g_Middle->GetSpriteInfoEx(name) : SpriteInfoEx();
}
