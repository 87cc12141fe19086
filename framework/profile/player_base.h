#pragma once
// A player profile: one player's progress and settings, kept in "middle.dat" in the
// profile's own folder below "{AppPath}/profile/".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/fs/path_record.h"
#include "framework/profile/profile_files.h"

// The fields "middle.dat" holds come from ProfileData, so the file's encoding works on a
// profile and on a bare record alike.
class cPlayerBase : public ProfileData
{
  public:
    // An empty id takes the game object's next player number and registers the new id.
    explicit cPlayerBase(const std::string& id);
    virtual ~cPlayerBase() = default;
    cPlayerBase(const cPlayerBase&) = delete;
    cPlayerBase& operator=(const cPlayerBase&) = delete;

    // Sets the display name here and in the game object's registry.
    virtual void SetName(const std::string& name);
    // Holds the index to the game's levels; returns the level count.
    virtual int SetCurrentLevel(int index);
    // Reads "middle.dat"; false when it cannot be read (the values stay as they are).
    virtual bool Load();
    // Writes "middle.dat"; a failed write is logged by the writer and leaves the old file.
    virtual bool Save();

    // The record of the current level, or null when there is none; level play records the
    // end of a level in it.
    LevelProgress* CurrentLevelProgress();
    // "middle.dat" in the profile's folder; empty for an id that is no profile id.
    kiln::PathRecord FilePath() const;

    std::string id;
    // The bytes of a "middle.dat" that was read as damaged, kept beside it before the first
    // save over it; empty once kept (or when the file was sound).
    std::vector<uint8_t> damagedBytes;
};
