#pragma once
// The two profile files: "info.dat", the registry of every profile, and "middle.dat", one
// profile's progress. Encoding and decoding work on byte streams only, so they can be tested
// and fuzzed without the game object or any file.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/profile/level_progress.h"

namespace kiln
{
class ByteStream;
}

// Everything of a profile that "middle.dat" holds: all of it but the id.
struct ProfileData {
    std::string name;
    int32_t reserved = 0;
    bool hints = true;
    int32_t totalScore = 0;
    std::vector<float> achieveProgress;
    std::vector<int32_t> achieveNew;
    std::vector<int32_t> playerValues;
    std::vector<LevelProgress> levels;
    int32_t currentLevel = 0;

    bool operator==(const ProfileData&) const = default;
};

// What "info.dat" holds: the next player number, id -> display name, the last current id.
struct PlayerRegistry {
    int32_t nextNumber = 0;
    std::map<std::string, std::string> names;
    std::string currentId;

    bool operator==(const PlayerRegistry&) const = default;
};

// A profile id is "plr" followed by digits and nothing else: it names a folder, so nothing
// that could leave the profile folder passes.
bool IsPlayerId(const std::string& id);
// The number of a profile id, saturated at the int range; -1 for a text that is no id.
int64_t PlayerNumber(const std::string& id);
// The id a new profile gets from the next player number: "plr%03i", never below plr000.
std::string FreshPlayerId(int32_t nextNumber);

void WriteMiddleDat(kiln::ByteStream& stream, const ProfileData& data);
// Reads into data, whose list lengths are the ones the game has now. False when the file
// was damaged; the fields up to the damage are read, the others read as an ended file.
bool ReadMiddleDat(kiln::ByteStream& stream, ProfileData& data, const std::string& file);

void WriteInfoDat(kiln::ByteStream& stream, const PlayerRegistry& registry);
// Reads the registry; entries with ids that are not profile ids are dropped, and the next
// number is raised above every id. False when the file was damaged.
bool ReadInfoDat(kiln::ByteStream& stream, PlayerRegistry& registry, const std::string& file);

// Raises the next player number to at least 0 and 1 + every id's number (the current id's
// too), never past the int range, so a fresh id is never one a profile already has.
void MendNextNumber(PlayerRegistry& registry);
