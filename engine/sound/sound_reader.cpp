#include "engine/sound/sound_reader.h"

#include <algorithm>

#include "engine/fs/data_manager.h"
#include "engine/log/log.h"
#include "platform/audio/audio.h"

namespace kiln
{

namespace
{

constexpr int kDone = 0, kOpenFailed = 2, kEmpty = 3, kRefused = 4;
constexpr int kMaxPlaybacks = 20;

uint32_t Length(const std::vector<uint8_t>& bytes)
{
    return static_cast<uint32_t>(bytes.size());
}

// The whole file, from disk or from an archive: 0, 2 when it can't be opened (the file
// system has logged why), 3 when it is empty.
int ReadSoundFile(const PathRecord& path, std::vector<uint8_t>& bytes)
{
    if (cDataManager::ReadWholeFile(path, bytes) != DATA_OK)
        return kOpenFailed;
    return bytes.empty() ? kEmpty : kDone;
}

} // namespace

int ReadSoundBuffer(SoundBufferRecord* record, const PathRecord& path)
{
    if (!record)
        return kRefused;
    std::vector<uint8_t> bytes;
    if (int code = ReadSoundFile(path, bytes); code != kDone)
        return code;
    // When every playback is busy, the one that has played longest is taken over.
    const uint32_t limit = static_cast<uint32_t>(std::clamp(record->limit, 1, kMaxPlaybacks));
    record->sample =
        plat::SampleLoadMemory(bytes.data(), 0, Length(bytes), limit, plat::AUDIO_SAMPLE_OVER_POS);
    if (!record->sample) {
        LogMessage("cDataManager", LOG_WARNING, "ReadSoundBuffer: BASS_SampleLoad %s", ShownPath(path.full));
        return kRefused;
    }
    return kDone;
}

int ReadMusicBuffer(uint32_t* music, const PathRecord& path)
{
    if (!music)
        return kRefused;
    std::vector<uint8_t> bytes;
    if (int code = ReadSoundFile(path, bytes); code != kDone)
        return code;
    const uint32_t flags = plat::AUDIO_MUSIC_PRESCAN | plat::AUDIO_MUSIC_SURROUND2 | plat::AUDIO_MUSIC_RAMPS;
    *music = plat::MusicLoadMemory(bytes.data(), 0, Length(bytes), flags);
    if (!*music) {
        LogMessage("cDataManager", LOG_WARNING, "ReadMusicBuffer: %s", ShownPath(path.full));
        return kRefused;
    }
    return kDone;
}

int ReadStreamBuffer(StreamBufferRecord* record, const PathRecord& path)
{
    if (!record)
        return kRefused;
    std::vector<uint8_t> bytes;
    if (int code = ReadSoundFile(path, bytes); code != kDone)
        return code;
    record->stream = plat::StreamCreateMemory(bytes.data(), 0, bytes.size(), plat::AUDIO_STREAM_PRESCAN);
    if (!record->stream) {
        LogMessage("cDataManager", LOG_WARNING, "ReadStreamBuffer: %s", ShownPath(path.full));
        return kRefused;
    }
    record->bytes = std::move(bytes); // the heap block moves with them, so the stream still reads it
    return kDone;
}

} // namespace kiln
