#pragma once
// Reads every byte of a decoded image's first level, as the texture upload does next, so a
// level shorter than its format and size say is an overread the sanitizer reports.
#include <cstdint>

#include "engine/fs/image.h"

inline void TouchLevel(const kiln::Image& image)
{
    const uint8_t* p = image.LevelData(0);
    const int64_t size = image.LevelSize(0);
    uint32_t sum = 0;
    for (int64_t i = 0; p && i < size; ++i)
        sum += p[i];
    asm volatile("" : : "r"(sum)); // the reads are kept, not optimised away
}
