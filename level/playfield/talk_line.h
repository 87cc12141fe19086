#pragma once
// One queued line of a talk: the speaking side, the portrait's face, eye and mouth sprites
// and the locale key of the text.
#include <string>

struct TalkLine {
    int side = 0;
    std::string face;
    std::string eye;
    std::string mouth;
    std::string textKey;
};
