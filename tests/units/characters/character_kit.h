#pragma once
// Four-frame sheets for every sprite the hero, the wife and the portal use, on the units'
// stand-in scene.
#include <string>

#include "units/support/obstacle_kit.h"

namespace unit_test
{

inline void AddCharacterSheets(TestGame& game)
{
    for (const char* who : {"hero_", "wife_"})
        for (const char* family : {"run", "walk", "strike", "magic"})
            for (char d = '0'; d <= '3'; ++d)
                game.AddSheet(std::string(who) + family + d, 4, 10.0f);
    for (const char* key : {"hero_wait0", "wife_stand0", "wife_hair0", "wife_skovoroda0", "succub_portal"})
        game.AddSheet(key, 4, 10.0f);
}

} // namespace unit_test
