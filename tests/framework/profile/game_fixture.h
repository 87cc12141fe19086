#pragma once
// A game object over a fresh "{AppPath}" for the profile tests: the 30 achievements
// registered, no screens, the popups it is asked for counted instead of shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/fs/byte_stream.h"
#include "engine/fs/data_manager.h"
#include "engine/fs/path_record.h"
#include "framework/game/garden.h"
#include "framework/profile/game_achievements.h"
#include "support/test_paths.h"

namespace profile_test
{

class TestGarden : public cGarden
{
  public:
    void PopupAchieve(const std::string& name, const std::string& textKey) override
    {
        popups.push_back(name + "|" + textKey);
        if (realPopups)
            cGarden::PopupAchieve(name, textKey);
    }
    std::vector<std::string> popups;
    bool realPopups = false;
};

class GameTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        savedAppPath_ = kiln::g_AppPath;
        root = kiln_test::MakeTempFolder();
        kiln::g_AppPath = root;
        std::filesystem::create_directories(Profile());
        StartGame();
    }
    void TearDown() override
    {
        game.reset();
        kiln::g_AppPath = savedAppPath_;
    }

    // A new game object, as a start of the program makes it (before any profile is read).
    void StartGame()
    {
        game.reset();
        game = std::make_unique<TestGarden>();
        RegisterGameAchievements(*game);
    }
    // The start-up's profile steps: the registry from "info.dat", then its current player.
    void LogOnFromInfoDat()
    {
        std::string id;
        game->ReadPlayers(&id);
        game->SwitchPlayer(id);
    }

    std::string Profile() const { return root + "/profile"; }
    std::vector<uint8_t> FileBytes(const std::string& path) const
    {
        std::vector<uint8_t> bytes;
        kiln::cDataManager::ReadWholeFile(kiln::PathRecord(path), bytes);
        return bytes;
    }
    // A file below "{AppPath}", by its path from there.
    std::vector<uint8_t> FileBytesOf(const std::string& fromRoot) const { return FileBytes(root + fromRoot); }
    void WriteFile(const std::string& path, const kiln::ByteStream& s) const
    {
        kiln::cDataManager::WriteWholeFile(kiln::PathRecord(path), s.Data(), s.Size());
    }

    std::string root;
    std::unique_ptr<TestGarden> game;

  private:
    std::string savedAppPath_;
};

} // namespace profile_test
