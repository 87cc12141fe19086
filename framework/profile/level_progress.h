#pragma once
// One level's record in a player profile: its grade (closed, ready or a cup), how often it
// was played, and the times and scores of its wins.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln
{
class ByteStream;
}
class ProfileReader;

// Grades a level can have; a won level with a time limit earns one of the three cups.
enum LevelGrade : int32_t {
    LEVEL_CLOSED = 0,
    LEVEL_READY = 1,
    LEVEL_BRONZE = 2,
    LEVEL_SILVER = 3,
    LEVEL_GOLD = 4,
};

struct LevelProgress {
    int32_t grade = LEVEL_CLOSED;
    int32_t plays = 0;
    float lastTime = 0.0f;
    float bestTime = 0.0f;
    int32_t lastScore = 0;
    int32_t bestScore = 0;
    int32_t scoreSum = 0;
    std::vector<int32_t> firstList;
    std::vector<int32_t> secondList;

    // The smallest record in a file: both lists empty.
    static constexpr size_t kMinFileBytes = 36;

    // A win in `time` seconds with `score` points and the grade the level earned (a cup, or
    // LEVEL_READY on a level without a time limit).
    void RecordWin(float time, int32_t score, int32_t earnedGrade);
    // A lost or abandoned end of the level.
    void RecordLoss();

    void Write(kiln::ByteStream& stream) const;
    // Reads a whole record; false when the file was damaged inside it (what was read stays).
    bool Read(ProfileReader& reader);

    bool operator==(const LevelProgress&) const = default;
};
