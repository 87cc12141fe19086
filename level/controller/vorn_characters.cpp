// The factory rows of the hero, his wife and the player altars.
#include "level/controller/unit_makers.h"
#include "level/controller/vorn_widget.h"
#include "units/characters/altar.h"
#include "units/characters/hero.h"
#include "units/characters/wife.h"

cObject* MakeAltar(cVornWidget* owner)
{
    return new cAltar(owner);
}

cObject* MakeHero(cVornWidget* owner)
{
    return new cHero(owner);
}

cObject* MakeWife(cVornWidget* owner)
{
    return new cWife(owner);
}
