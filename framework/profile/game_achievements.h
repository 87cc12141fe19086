#pragma once
// The game's 30 achievements with their points, in the order they are registered, which is
// the order of their progress and "new" flags in every profile. Each name is the locale key
// of its title; its description's key is the name followed by "_d".
#include <array>
#include <cstdint>

class cMiddle;

struct AchievementEntry {
    const char* name;
    int32_t points;
};

// Registered in this order; a profile's achievement vectors are indexed by it.
inline constexpr std::array<AchievementEntry, 30> kGameAchievements = {{
    {"achieve_stone_barrier", 20}, {"achieve_wood_barrier", 20}, {"achieve_mana_well", 20},
    {"achieve_goblin", 50},        {"achieve_finish_well", 100}, {"achieve_witch", 50},
    {"achieve_tomatoes", 10},      {"achieve_wood", 10},         {"achieve_money", 10},
    {"achieve_mana", 10},          {"achieve_bell", 30},         {"achieve_ice_block", 50},
    {"achieve_fast_find", 70},     {"achieve_less_fire", 30},    {"achieve_tank", 30},
    {"achieve_napoleon", 30},      {"achieve_advisor", 50},      {"achieve_prison", 30},
    {"achieve_shield", 30},        {"achieve_in_love", 50},      {"achieve_ruins", 10},
    {"achieve_no_tower", 30},      {"achieve_succubus", 50},     {"achieve_gold_cup", 100},
    {"achieve_silver_cup", 50},    {"achieve_bronze_cup", 10},   {"achieve_skeleton", 40},
    {"achieve_no_mill", 30},       {"achieve_wheat", 10},        {"achieve_no_speed", 30},
}};

// Registers the 30 with the game object, each with the name followed by "_d" as its
// description key.
void RegisterGameAchievements(cMiddle& game);
