// The forty gameplay levels as the data build makes them: each source built by the strict
// level builder, then started by the controller from the player's level buffer, as the game
// starts it. A level that holds a unit kind without its factory row yet is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "level/support/rules_fixture.h"
#include "tools/level_builder/level_builder.h"
#include "tools/level_builder/level_source.h"
#include "tools/level_builder/strict_check.h"
#include "units/base/unit_types.h"

using namespace rules_test;

namespace
{

constexpr int kReachTypes[] = {101, 107, 110, 102, 106, 111, 108, 115, 120, 124, 126, 117, 114, 0};

std::string LevelName(int index)
{
    char name[4];
    std::snprintf(name, sizeof name, "%03d", index);
    return name;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The builder refuses a level whose unit kind has no factory row, or whose class asks for a
// sprite the art does not have yet. A sprite that the level's own kind string names (a tree,
// a field, a barrier, an item or a decor picture) is the level's fault and not waited for.
bool AwaitsItsUnits(const std::string& message)
{
    if (message.find("unknown object type") != std::string::npos)
        return true;
    const size_t kind = message.find("kind '");
    const size_t type = message.find("' of type ");
    const size_t area = message.find("SpriteEx with area ");
    if (kind == std::string::npos || type == std::string::npos || area == std::string::npos)
        return false;
    const std::string kindText = message.substr(kind + 6, type - kind - 6);
    const int objectType = std::atoi(message.c_str() + type + 10);
    const std::string sprite = message.substr(area + 19, message.find(' ', area + 19) - area - 19);
    const std::set<int> namedByKind = {2, UNIT_BARRIER, UNIT_SOURCE, UNIT_ITEM, UNIT_FIELD};
    return !(namedByKind.count(objectType) && sprite == kindText);
}

class FortyLevels : public RulesTest, public ::testing::WithParamInterface<int>
{
  protected:
    // Builds the level's source as the data build does; false (with the builder's message)
    // when it is refused.
    bool BuildSource(std::string& bytes, std::string& message)
    {
        const std::string name = LevelName(GetParam());
        sourceFile = std::string(KILN_LEVEL_SOURCES) + "/level" + name + ".lua";
        const std::string out = kiln::g_AppPath + "/level" + name + ".lvl";
        level.reset();
        game.reset();
        testing::internal::CaptureStderr();
        const int code = RunLevelBuilder({"level_builder", "--strict", sourceFile, out, KILN_BUILT_DATA});
        message = testing::internal::GetCapturedStderr();
        bytes = ReadAll(out);
        // The builder ran its own game object: the test's is made again after it.
        TearDown();
        SetUp();
        return code == 0;
    }
    // Starts the level from the player's buffer through the controller's own level start.
    void Start(const std::string& bytes)
    {
        for (int i = 0; i < 40; ++i)
            game->levels.push_back(std::make_unique<kiln::ByteStream>());
        game->levels[static_cast<size_t>(GetParam())]->Assign(bytes.data(), bytes.size());
        game->currentPlayer->currentLevel = GetParam();
        ASSERT_TRUE(level->StartLevel());
        level->mode = SCENE_PLAY;
        level->inputFlags = 0;
    }
    ObjectList All(int type)
    {
        ObjectList found;
        level->FindObjectsByType(found, type, -1);
        return found;
    }

    std::string sourceFile;
    LevelSource source;
};

TEST_P(FortyLevels, StartsWholeAndIdlesTenSecondsWithoutLoss)
{
    std::string bytes, message;
    if (!BuildSource(bytes, message)) {
        if (AwaitsItsUnits(message))
            GTEST_SKIP() << "a unit kind of this level has no factory row or no art yet: " << message;
        FAIL() << message;
    }
    std::string error;
    ASSERT_TRUE(ReadLevelSource(sourceFile, source, error)) << error;
    Start(bytes);
    const std::string name = LevelName(GetParam());
    EXPECT_EQ(level->levelName, name);

    // One home, every worker in layer 6 and on his way home.
    ObjectList builds = All(UNIT_BUILD);
    EXPECT_EQ(
        std::count_if(builds.begin(), builds.end(), [](cObject* o) { return o->GetType() == "base00"; }), 1);
    ASSERT_NE(level->homeBuilding, nullptr);
    for (cObject* worker : All(UNIT_WORKER)) {
        EXPECT_EQ(worker->layer, 6);
        EXPECT_NE(worker->GetState(), kWorkerStranded)
            << "a worker stranded at " << worker->GetPosition().x << ", " << worker->GetPosition().y;
    }
    EXPECT_FALSE(All(UNIT_WORKER).empty());

    // The grid block read whole: every cell of the source's rows.
    ASSERT_EQ(level->pathFinder.grid.width, 31);
    ASSERT_EQ(level->pathFinder.grid.height, 25);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 31; ++c) {
            const char cell = source.grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
            EXPECT_EQ(level->GetCostKind(level->pathFinder.grid.StaticCost(c, r)),
                      cell == '#' ? -1 : cell - '0')
                << "cell " << c << ", " << r;
        }

    // Reachable after the link pass exactly when the source does not list it as cut off.
    const std::set<std::string> cutOff(source.cutOff.begin(), source.cutOff.end());
    ObjectList tested;
    level->FindObjectsByTypes(tested, kReachTypes, -1);
    std::set<std::string> seenCut;
    for (cObject* object : tested) {
        auto* g = dynamic_cast<cGameObject*>(object);
        // Each camp's probe enemy leaves the scene at the end of the first step.
        const bool leaving = std::find(level->removalList.begin(), level->removalList.end(), object) !=
                             level->removalList.end();
        if (!g || object == level->homeBuilding || leaving)
            continue;
        const bool listed = cutOff.count(object->GetName()) != 0;
        if (listed)
            seenCut.insert(object->GetName());
        EXPECT_EQ(g->workFlag == 0, listed)
            << "'" << object->GetType() << "' \"" << object->GetName() << "\"";
    }
    EXPECT_EQ(seenCut, cutOff);

    // Every name the level's rules look up, with its class.
    for (const WantedObject& w : WantedObjects())
        if (name == w.level && *w.name) {
            cObject* found = level->FindObject(w.name, -1);
            ASSERT_NE(found, nullptr) << w.name;
            EXPECT_TRUE(found->IsObjectType(w.type)) << w.name;
        }

    for (const TaskEntry& task : level->taskList.tasks)
        EXPECT_FALSE(task.done) << task.textKey;

    // Ten seconds of play with no order: the workers-blocked test stays silent.
    Run(300);
    EXPECT_EQ(level->gameOverText, "");
    EXPECT_EQ(level->inputFlags & 1, 0) << "the level ended while idle";
}

INSTANTIATE_TEST_SUITE_P(Level, FortyLevels, ::testing::Range(0, 40),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + LevelName(info.param);
                         });

} // namespace
