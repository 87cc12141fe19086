#pragma once
// Reading sound files whole into memory through the data manager (from folders or zip
// archives) and handing them to the library, for the loading jobs. Result codes: 0 done, 2 the file can't be
// opened, 3 it is empty, 4 no target was given or the library refused the data.
#include <cstdint>
#include <vector>

#include "engine/fs/path_record.h"

namespace kiln {

struct SoundBufferRecord {
    uint32_t sample = 0; // out
    int limit = 0;       // in: simultaneous playbacks, clamped to 1..20
};

struct StreamBufferRecord {
    uint32_t stream = 0;        // out
    std::vector<uint8_t> bytes; // out: the stream plays from them; move them, never copy
};

int ReadSoundBuffer(SoundBufferRecord* record, const PathRecord& path);
int ReadMusicBuffer(uint32_t* music, const PathRecord& path);
int ReadStreamBuffer(StreamBufferRecord* record, const PathRecord& path);

} // namespace kiln
