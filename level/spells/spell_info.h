#pragma once
// One spell of the player's altars: its key (the spell kind 0 to 5) and its name.
#include <string>

struct SpellInfo {
    int key = 0;
    std::string name;
};
