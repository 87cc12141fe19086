/*
 * Compares each character with explicit ASCII ranges, so the locale plays no part and a dot, slash
 * or space fails.
 */
#include "scene/decor/level_name.h"

bool IsValidLevelName(const std::string& name)
{
    if (name.empty())
        return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-')
            return false;
    }
    return true;
}
