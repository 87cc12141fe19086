// The loading queue and screen: one job per two frames, the progress and label, the
// owner told once; the texture jobs; jobs made without a loading screen.
#include <vector>

#include "engine/gui/gui.h"
#include "engine/gui/label_ctrl.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "engine/render/texture.h"
#include "engine/sound/sound_manager.h"
#include "framework/loading/load_data.h"
#include "framework/loading/loading_widget.h"
#include "tests/framework/game_fixture.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

// A game object that counts how often it is told that loading has finished.
struct CountingGarden : cGarden {
    void FinishLoading() override { ++finished; }
    int finished = 0;
};

// A job that notes the progress and the label the screen showed before it ran.
struct NotingJob : cLoadData {
    NotingJob(const std::string& path, std::vector<std::string>* log) : cLoadData(path), log(log) {}
    void Load() override { log->push_back("load " + path.name); }
    std::vector<std::string>* log;
};

const char* const kLoadingLayout = R"(
function FillWindow(w)
    createProgressBarSysCtrl(w, 'progress')
    createLabelCtrl(w, 'label')
end)";

class LoadingTest : public GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        WriteStatic("gui/game_loading.lua", kLoadingLayout);
        owner = std::make_unique<CountingGarden>();
        owner->Init();
    }
    void TearDown() override
    {
        owner.reset();
        GameFixture::TearDown();
    }

    cLoadingWidget* MakeLoading()
    {
        auto* w = new cLoadingWidget(owner.get());
        game->SetFocusWidget("loading");
        return w;
    }
    std::string Label() const { return static_cast<cLabelCtrl*>(g_LoadingWidget->label)->GetText(); }

    std::unique_ptr<CountingGarden> owner;
};

TEST_F(LoadingTest, ThreeJobsTakeSixFramesAndTheOwnerIsToldInTheSeventh)
{
    cLoadingWidget* w = MakeLoading();
    ASSERT_NE(w->progress, nullptr);
    ASSERT_NE(w->label, nullptr);
    EXPECT_TRUE(game->gui->IsWindowVisible("loading"));
    std::vector<std::string> log;
    LogCapture lines;
    for (const char* name : {"a", "b", "c"})
        QueueLoadJob(std::make_unique<NotingJob>(std::string("{StaticPath}/x/") + name + ".png", &log));
    EXPECT_EQ(w->count, 3);
    EXPECT_FLOAT_EQ(w->total, 3.0f);

    struct Frame {
        float progress;   // shown by the frame that takes a job, or -1 for a frame that runs one
        const char* name; // the job taken or run
    };
    const Frame frames[] = {{0.0f, "a"}, {-1, "a"}, {1.0f / 3, "b"}, {-1, "b"}, {2.0f / 3, "c"}, {-1, "c"}};
    for (const Frame& f : frames) {
        log.clear();
        w->Update(0.016f);
        if (f.progress >= 0) {
            EXPECT_FLOAT_EQ(w->progress->GetProgress(), f.progress);
            EXPECT_EQ(Label(), ShownPath(PathRecord(std::string("{StaticPath}/x/") + f.name + ".png").full))
                << "the label shows the job's full path";
            EXPECT_TRUE(log.empty());
        } else {
            EXPECT_EQ(log, std::vector<std::string>{std::string("load ") + f.name});
            EXPECT_TRUE(lines.Contains(
                std::string("Load ") +
                    ShownPath(PathRecord(std::string("{StaticPath}/x/") + f.name + ".png").full),
                "cLoadingWidget"));
        }
        EXPECT_EQ(owner->finished, 0);
    }
    w->Update(0.016f);
    EXPECT_EQ(owner->finished, 1);
    for (int i = 0; i < 5; ++i)
        w->Update(0.016f);
    EXPECT_EQ(owner->finished, 1) << "told exactly once";
}

TEST_F(LoadingTest, WithoutJobsTheOwnerIsToldInTheFirstFrame)
{
    cLoadingWidget* w = MakeLoading();
    w->Update(0.016f);
    EXPECT_EQ(owner->finished, 1);
}

TEST_F(LoadingTest, TheLoadingScriptQueuesTexturesInTheFolderListingsOrder)
{
    for (const char* name : {"b.png", "a.png", "c.jpg", "d.pvr.bak", "B.PNG"})
        WriteStatic(std::string("texture/t/") + name, TinyPng());
    plat::MakeDirectories(g_StaticPath + "/texture/t/e.png");
    WriteStatic("conf/loading.lua", "loaded = loadTextures('{StaticPath}/texture/t', true)\n"
                                    "missing = loadTextures('{StaticPath}/texture/none', false)\n");
    cLoadingWidget* w = MakeLoading();
    std::vector<std::string> names;
    std::vector<int> deferred;
    for (const auto& job : w->queue) {
        names.push_back(job->path.name + "." + job->path.extension);
        deferred.push_back(static_cast<cLoadTexture*>(job.get())->flag);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "b.png", "c.jpg"}));
    EXPECT_EQ(deferred, (std::vector<int>{1, 1, 1}));
    lua_getglobal(g_LuaState, "loaded");
    lua_getglobal(g_LuaState, "missing");
    EXPECT_EQ(lua_tonumber(g_LuaState, -2), 0);
    EXPECT_EQ(lua_tonumber(g_LuaState, -1), 1);
    lua_pop(g_LuaState, 2);

    // Run them: deferred textures are registered, not read.
    for (int i = 0; i < 7; ++i)
        w->Update(0.016f);
    EXPECT_EQ(owner->finished, 1);
    for (const char* name : {"a", "b", "c"}) {
        ASSERT_TRUE(Textures()[name]) << name;
        EXPECT_FALSE(Textures()[name]->filePath.IsEmpty());
    }
}

TEST_F(LoadingTest, TextureJobsLeaveRegisteredTexturesButFillEmptyEntries)
{
    WriteStatic("t/kept.png", TinyPng());
    WriteStatic("t/looked_up.png", TinyPng());
    MakeLoading();
    LoadTexture(PathRecord(g_StaticPath + "/t/kept.png"), true);
    const TexturePtr kept = Textures()["kept"];
    ASSERT_TRUE(kept);
    EXPECT_FALSE(GetTexture("looked_up")) << "a lookup leaves an empty entry";

    cLoadTexture(g_StaticPath + "/t/kept.png", 0).Load();
    cLoadTexture(g_StaticPath + "/t/looked_up.png", 1).Load();
    EXPECT_EQ(Textures()["kept"], kept);
    EXPECT_TRUE(Textures()["looked_up"]) << "the empty entry did not stop the job";
}

// The salutes are queued alone with their playbacks and again by their folder: the second
// job finds the name registered and reads nothing (here it would log the missing file).
TEST_F(LoadingTest, ASoundJobForARegisteredNameReadsNothing)
{
    ASSERT_NE(g_SoundManager, nullptr);
    new cSoundManager::cSoundBuffer(0, "salute00");
    LogCapture log;
    cLoadSound(g_StaticPath + "/sound/salute00.ogg").Load();
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().message;
    size_t named = 0;
    for (const auto& buffer : g_SoundManager->soundBuffers)
        named += buffer && buffer->name == "salute00";
    EXPECT_EQ(named, 1u);
}

TEST_F(LoadingTest, AJobWithoutALoadingScreenIsLoggedAndDeleted)
{
    ASSERT_EQ(g_LoadingWidget, nullptr);
    LogCapture log;
    EXPECT_EQ(QueueLoadJob(std::make_unique<cLoadSound>("{StaticPath}/sound/click.ogg")), nullptr);
    EXPECT_TRUE(log.Contains("cLoadingWidget is unavailable. Memory leak!", "cLoadData"));
    // The leak checker of the sanitized build proves the job went.
}

TEST_F(LoadingTest, JobsLeftInTheQueueAreReportedWhenTheScreenGoes)
{
    cLoadingWidget* w = MakeLoading();
    w->Update(0.016f);
    ASSERT_EQ(owner->finished, 1);
    // A sound queued after loading has finished never runs.
    WriteStatic("conf/late.lua", "late = loadSound('{StaticPath}/sound/late.ogg', 3)\n"
                                 "wav = loadSound('{StaticPath}/sound/late.wav', 3)\n");
    luafile(PathRecord("{StaticPath}/conf/late.lua"));
    ASSERT_EQ(w->queue.size(), 1u);
    EXPECT_EQ(static_cast<cLoadSound*>(w->queue.front().get())->flag, 3);
    LogCapture log;
    garden.reset();
    owner.reset();
    game.reset();
    EXPECT_TRUE(log.Contains("~cLoadingWidget: not all data was loaded.", "cLoadingWidget"));
    EXPECT_EQ(g_LoadingWidget, nullptr);
}

} // namespace
} // namespace kiln_test
