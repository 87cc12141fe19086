/*
 * Gives each test a new sound manager while audio output is in manual mode, so a test renders the
 * sound it wants to measure. The Add helpers write the given bytes to a temporary folder, read
 * them back through the engine's readers and register the result under a name. Sounds and music
 * are then created from that name alone, so the helper has to run first.
 */
#pragma once
// A sound manager on a mixer that the test pulls, with sound files the test writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/sound/music.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_manager.h"
#include "engine/sound/sound_reader.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer_fixture.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

namespace kiln_test {

class SoundManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Manual mode goes on before the manager is created and off after it is destroyed, so it
        // covers the manager's whole life.
        plat::AudioUseManualOutput(true);
        ASSERT_TRUE(kiln::CreateSoundManager());
        manager = kiln::g_SoundManager;
        manager->SetVolume(1, 1.f);
        manager->SetVolume(2, 1.f);
        folder = MakeTempFolder();
    }
    void TearDown() override
    {
        // A test may have destroyed the manager itself, so this asks the global; the manager field
        // would still hold the old address.
        if (kiln::g_SoundManager)
            kiln::DestroySoundManager();
        plat::AudioUseManualOutput(false);
    }

    // Returns the path even if the file could not be opened, and reports nothing itself.
    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::string path = folder + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f) {
            // An empty vector still makes an empty file.
            if (!bytes.empty())
                std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return path;
    }

    // Reads the file as the loading jobs do and registers its buffer under the name.
    void AddSound(const std::string& name, const std::vector<uint8_t>& bytes, int limit = 1)
    {
        kiln::SoundBufferRecord record;
        // Set before the read, which receives it through the record. A limit of 4 lets playbacks
        // of one sample overlap.
        record.limit = limit;
        ASSERT_EQ(kiln::ReadSoundBuffer(&record, kiln::PathRecord(WriteFile(name + ".wav", bytes))), 0);
        new kiln::cSoundManager::cSoundBuffer(record.sample, name);
    }
    void AddStreamMusic(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        kiln::StreamBufferRecord record;
        ASSERT_EQ(kiln::ReadStreamBuffer(&record, kiln::PathRecord(WriteFile(name + ".wav", bytes))), 0);
        // The stream buffer comes before the cMusic, which is given nothing but the name.
        new kiln::cSoundManager::cStreamBuffer(record.stream, name, std::move(record.bytes));
        new kiln::cMusic(name);
    }
    void AddModuleBuffer(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        uint32_t handle = 0;
        ASSERT_EQ(kiln::ReadMusicBuffer(&handle, kiln::PathRecord(WriteFile(name + ".mod", bytes))), 0);
        new kiln::cSoundManager::cMusicBuffer(handle, name);
    }
    // The name must already be registered, because the index found is used unchecked.
    kiln::cMusic& Music(const std::string& name)
    {
        return *manager->musicList[static_cast<size_t>(manager->FindMusic(name))];
    }

    kiln::cSoundManager* manager = nullptr;
    std::string folder;
};

} // namespace kiln_test
