#include "framework/loading/load_data.h"

#include "engine/log/log.h"
#include "engine/render/texture.h"
#include "engine/sound/music.h"
#include "engine/sound/sound_manager.h"
#include "engine/sound/sound_reader.h"
#include "framework/loading/loading_widget.h"

using namespace kiln;

cLoadData* QueueLoadJob(std::unique_ptr<cLoadData> job)
{
    if (!g_LoadingWidget) {
        // Nothing would ever run or free the job: it goes now, with the warning.
        LogMessage("cLoadData", LOG_WARNING, "cLoadingWidget is unavailable. Memory leak!");
        return nullptr;
    }
    cLoadData* queued = job.get();
    g_LoadingWidget->AddData(std::move(job));
    return queued;
}

void cLoadTexture::Load()
{
    // An empty entry (left by a lookup of a name not yet loaded) does not count as loaded.
    const auto& textures = Textures();
    const auto entry = textures.find(path.name);
    if (entry != textures.end() && entry->second)
        return;
    LoadTexture(path, flag == 1);
}

void cLoadSound::Load()
{
    // A name taken is a file read already (the salutes are queued alone with their own
    // playbacks, then again by their folder): it is neither read nor registered twice.
    if (!g_SoundManager || g_SoundManager->FindSoundBuffer(path.name) != 0)
        return;
    SoundBufferRecord record;
    record.limit = flag;
    if (ReadSoundBuffer(&record, path) == 0)
        new cSoundManager::cSoundBuffer(record.sample, path.name);
}

void cLoadMusic::Load()
{
    if (!g_SoundManager)
        return;
    if (g_SoundManager->FindMusicBuffer(path.name) == 0) {
        uint32_t music = 0;
        if (ReadMusicBuffer(&music, path) != 0)
            return;
        new cSoundManager::cMusicBuffer(music, path.name);
    }
    if (secondName.empty())
        new cMusic(path.name, path.name);
    else
        new cMusic(secondName, path.name, startOrder, secondOrder);
}

void cLoadStream::Load()
{
    if (!g_SoundManager)
        return;
    if (g_SoundManager->FindStreamBuffer(path.name) == 0) {
        StreamBufferRecord record;
        if (ReadStreamBuffer(&record, path) != 0)
            return;
        new cSoundManager::cStreamBuffer(record.stream, path.name, std::move(record.bytes));
    }
    new cMusic(path.name);
}
