#include "framework/profile/level_progress.h"

#include <algorithm>
#include <limits>

#include "engine/fs/byte_stream.h"
#include "framework/profile/profile_reader.h"

namespace
{

// Scores add up over many wins; a sum that would leave the int range stays at its end.
int32_t SaturatedAdd(int32_t a, int32_t b)
{
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void WriteList(kiln::ByteStream& stream, const std::vector<int32_t>& list)
{
    stream.WriteInt(static_cast<int32_t>(list.size()));
    for (int32_t v : list)
        stream.WriteInt(v);
}

} // namespace

void LevelProgress::RecordWin(float time, int32_t score, int32_t earnedGrade)
{
    ++plays;
    // A level without a time limit keeps the grade "ready" after its wins, so the first win
    // is the one that has no best time yet.
    const bool firstWin = bestTime <= 0.0f;
    lastTime = time;
    if (firstWin || time < bestTime)
        bestTime = time;
    lastScore = score;
    if (firstWin || score > bestScore)
        bestScore = score;
    scoreSum = firstWin ? score : SaturatedAdd(scoreSum, score);
    grade = std::max(grade, earnedGrade);
}

void LevelProgress::RecordLoss()
{
    ++plays;
}

void LevelProgress::Write(kiln::ByteStream& stream) const
{
    stream.WriteInt(grade);
    stream.WriteInt(plays);
    stream.WriteFloat(lastTime);
    stream.WriteFloat(bestTime);
    stream.WriteInt(lastScore);
    stream.WriteInt(bestScore);
    stream.WriteInt(scoreSum);
    WriteList(stream, firstList);
    WriteList(stream, secondList);
}

bool LevelProgress::Read(ProfileReader& reader)
{
    reader.Int(grade);
    reader.Int(plays);
    reader.Float(lastTime);
    reader.Float(bestTime);
    reader.Int(lastScore);
    reader.Int(bestScore);
    reader.Int(scoreSum);
    return reader.IntList(firstList) && reader.IntList(secondList);
}
