#pragma once
// Reading helpers for level streams. A level file is outside input: a string whose stated
// length runs past the end is read as the bytes that are there, so nothing is allocated
// from a length the file cannot back.
#include <string>

namespace kiln
{
class ByteStream;
}

// Object type numbers of the scene framework's classes.
enum ObjectTypeNumber : int {
    OBJTYPE_OBJECT = 1,
    OBJTYPE_DECOR = 2,
    OBJTYPE_NODE = 3,
    OBJTYPE_BACK = 4,
    OBJTYPE_PARTICLES_DECOR = 5,
    OBJTYPE_FLY_DECOR = 6,
    OBJTYPE_MAP_POINT = 7,
    OBJTYPE_MAP_PATH = 8,
    OBJTYPE_RENDER_AREA = 9,
    OBJTYPE_GAME_OBJECT = 10,
    OBJTYPE_MAN = 12,
    OBJTYPE_RENDER_HIGHLIGHT = 13,
    OBJTYPE_ACHIEVE = 14,
    OBJTYPE_COMICS_FRAME = 15,
    OBJTYPE_COMICS_TEXT = 16,
    OBJTYPE_ANIMAL = 17,
};

std::string ReadLevelString(kiln::ByteStream& stream);
// Moves the read position back to the start.
void RewindLevelStream(kiln::ByteStream& stream);
