#pragma once
// A tiny font made in memory, with metrics easy to add up by hand: line height 10; letters,
// digits, "^" and "_" 6 wide with bearing 1 and advance 8 (so n of them measure 8n - 2);
// the space 0 wide with advance 4; "W" 20 wide with advance 20; three CJK characters
// (U+4E00, U+4E8C, U+4E09) 10 wide with advance 10.
#include <string>

#include "engine/render/font.h"

namespace kiln_test
{

inline void FillTinyFont(kiln::cFont& font)
{
    font.Init("tiny", "Tiny", 10, 10.0f);
    font.SetTexture("tiny", nullptr, 64, 64);
    const std::string narrow = "abcdefghijklmnopqrstuvwxyz0123456789^_";
    for (size_t i = 0; i < narrow.size(); ++i)
        font.AddSymbol({static_cast<int>(i % 8) * 8, static_cast<int>(i / 8) * 10, 6, 10},
                       narrow.substr(i, 1), 6.0f, 1.0f, 8.0f);
    font.AddSymbol({0, 50, 0, 10}, " ", 0.0f, 0.0f, 4.0f);
    font.AddSymbol({0, 50, 20, 10}, "W", 20.0f, 0.0f, 20.0f);
    for (const char* cjk : {"\xE4\xB8\x80", "\xE4\xBA\x8C", "\xE4\xB8\x89"})
        font.AddSymbol({20, 50, 10, 10}, cjk, 10.0f, 0.0f, 10.0f);
}

} // namespace kiln_test
