#pragma once
// An enemy camp's tag: the mean wait between releases and the most enemies of its kind on
// the level, joined by ";" ("8;3"). A tag without ";" gives 0 and 0.
#include <cstdint>
#include <string>

struct CampTag {
    float period = 0.0f;
    int32_t limit = 0;

    // Each number: blanks and tabs skipped, an optional sign, then digits up to the first
    // other character. A period too large for a float is infinite; a limit past the int
    // range stays at its end, and a negative limit is 0.
    static CampTag Parse(const std::string& tag);
};
