// A level's rules through the real entry code and main loop, on authored levels named "028":
// the map's "Play", the opening talk clicked through, orders clicked on trees and nuggets
// through SDL's queue, a refusal shown beside its object, both tasks done, the results with
// their cup and the map with the cup; then the same level with its workers shut in, lost.
// The profile's "middle.dat" is read back after each run; frames are read back from the
// device and kept beside the profile file in the test output.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/fs/byte_stream.h"
#include "engine/gui/ctrl.h"
#include "framework/controls/face_ctrl.h"
#include "framework/screens/screen_calls.h"
#include "framework/screens/window_lookup.h"
#include "level_entry.h"
#include "scene/objects/object.h"
#include "scene/screens/map_point.h"
#include "support/test_paths.h"
#include "units/resources/source.h"
#include "units/worker/worker.h"

namespace
{

using kiln::vec2;
using namespace screens_e2e;
using namespace level_e2e;

// The data set copied, with level 0 replaced by one of the authored levels.
void PrepareRulesData(const std::string& level)
{
    namespace fs = std::filesystem;
    DataCopy() = kiln_test::MakeTempFolder() + "-data";
    fs::remove_all(DataCopy());
    fs::copy(KILN_BUILT_DATA, DataCopy(), fs::copy_options::recursive);
    fs::copy_file(std::string(KILN_RULES_LEVELS) + "/" + level + ".lvl", DataCopy() + "/level/level000.lvl",
                  fs::copy_options::overwrite_existing);
}

ProfileData ReadProfile(const std::string& appFolder, const std::string& keepAs = "")
{
    const std::string file = appFolder + "/profile/plr000/middle.dat";
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!keepAs.empty())
        std::ofstream(kiln_test::OutputFolder() + "/" + keepAs, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    kiln::ByteStream stream;
    stream.Assign(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ProfileData data = FreshProfile();
    EXPECT_TRUE(ReadMiddleDat(stream, data, file));
    return data;
}

std::vector<cSource*> Sources()
{
    std::vector<cSource*> out;
    ObjectList found;
    if (cVornWidget* level = Level())
        level->FindObjectsByType(found, 106, -1);
    for (cObject* o : found)
        if (auto* source = dynamic_cast<cSource*>(o))
            out.push_back(source);
    return out;
}

bool Ordered(cVornWidget& level, cObject* source)
{
    for (const OrderMark& mark : level.marks)
        if (mark.object == source)
            return true;
    for (cWorker* w : Workers())
        if (w->target == source)
            return true;
    return false;
}

// A player who keeps every free worker busy: each pass clicks the next source that is
// ready, not ordered yet and not the shut-in tree, moving the pointer onto it first so the
// hover has found it when the button goes down.
class Player
{
  public:
    // The tree the player is told about and leaves alone.
    cObject* shutIn = nullptr;

    // One frame; true once the results window shows.
    bool Step()
    {
        if (WindowShown("finish"))
            return true;
        cVornWidget* level = Level();
        if (!level || ++frame_ < wakeAt_)
            return false;
        if (aimed_) {
            if (level->hoveredObject == aimed_) {
                ClickAt(WorldOnScreen(point_));
                ++clicks;
            }
            aimed_ = nullptr;
            wakeAt_ = frame_ + 3;
            return false;
        }
        if (FreeWorkers(*level) == 0)
            return false;
        for (cSource* source : Sources()) {
            if (source == shutIn || source->GetState() == SOURCE_EXHAUSTED || source->CanStartWork() != 0 ||
                Ordered(*level, source) || !ClickPoint(source, point_))
                continue;
            aimed_ = source;
            MoveTo(WorldOnScreen(point_));
            wakeAt_ = frame_ + 2;
            break;
        }
        return false;
    }

    int clicks = 0;

  private:
    static int FreeWorkers(cVornWidget& level)
    {
        int free = 0;
        for (cWorker* w : Workers())
            free += w->IsFreeForJob();
        for (const OrderMark& mark : level.marks)
            free -= mark.man == nullptr;
        return free;
    }

    cObject* aimed_ = nullptr;
    vec2 point_;
    int frame_ = 0;
    int wakeAt_ = 0;
};

cMapPoint* PointOfLevel(int index)
{
    ObjectList found;
    if (cBaseWidget* scene = FocusedScene())
        scene->FindObjectsByType(found, 7, -1);
    for (cObject* o : found)
        if (auto* p = dynamic_cast<cMapPoint*>(o); p && p->GetName() == std::to_string(index))
            return p;
    return nullptr;
}

// Pixels of a rectangle of the virtual screen, every second one each way, that pass a test.
template <class Test> int CountPixels(const plat::FrameImage& frame, const kiln::Rect& r, Test test)
{
    int n = 0;
    for (float y = r.y; y < r.y + r.h; y += 2.0f)
        for (float x = r.x; x < r.x + r.w; x += 2.0f)
            n += test(PixelAt(frame, {x, y}));
    return n;
}

// Pixels of a rectangle of the virtual screen that differ clearly from the colour at its
// first corner: something is drawn there beyond a plain fill.
int DrawnPixels(const plat::FrameImage& frame, const kiln::Rect& r, int step = 4)
{
    const uint8_t* base = PixelAt(frame, {r.x, r.y});
    const int b0 = base[0], b1 = base[1], b2 = base[2];
    int n = 0;
    for (float y = r.y; y < r.y + r.h; y += static_cast<float>(step))
        for (float x = r.x; x < r.x + r.w; x += static_cast<float>(step))
            n += !Near(PixelAt(frame, {x, y}), b0, b1, b2, 40);
    return n;
}

kiln::Rect ControlRect(const char* window, const char* control)
{
    kiln::cCtrl* c = FindControl(window, control);
    return c ? c->GetRect() : kiln::Rect{};
}

// The workers' states, the windows over the level, the mana and the clock.
std::string LevelState()
{
    cVornWidget* level = Level();
    if (!level)
        return "no level";
    std::string out = "workers";
    for (cWorker* w : Workers())
        out += " " + std::to_string(w->state);
    for (const char* window : {"talk", "escape", "game_over"})
        if (WindowShown(window))
            out += std::string(", ") + window + " shown";
    return out + ", mana " + std::to_string(level->stock[3]) + ", at " + std::to_string(level->elapsedTime) +
           " s, game over '" + level->gameOverText + "'";
}

struct TalkSeen {
    std::string leftFace, rightFace;
    kiln::Rect leftRect, rightRect;
    std::vector<std::string> lines;
};

// The opening talk: what the first line shows, then every line clicked through.
void ClickThroughTalk(Script& s, TalkSeen& seen, plat::FrameImage& frame, std::string& png)
{
    s.Wait(20).Do([&] {
        cVornWidget* level = Level();
        for (const TalkLine& line : level->talkLines) {
            std::string& face = line.side == 0 ? seen.leftFace : seen.rightFace;
            if (face.empty())
                face = line.face;
            seen.lines.push_back(Text(line.textKey));
        }
        seen.leftRect = ControlRect("talk", "left_face");
        seen.rightRect = ControlRect("talk", "right_face");
    });
    s.Capture(frame, "level_talk.png", png);
    for (int i = 0; i < 4; ++i)
        s.Do([] { ClickAt({512, 384}); }).Wait(12);
    s.Until([] { return !WindowShown("talk") && WindowShown("level"); }).Wait(5);
}

TEST(LevelRules, TheLevelIsPlayedByClicksToItsCupAndTheRecordIsSaved)
{
    PrepareRulesData("rules_028");
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeLevelGame;
    WriteProfile(run.AppFolder(), FreshProfile());
    kiln_test::LogCapture log;
    plat::FrameImage talk, orders, finish, map;
    std::string talkPng, ordersPng, finishPng, mapPng;
    const std::set<std::string> emptyBefore = EmptyTexts();
    std::set<std::string> emptyAfter;
    TalkSeen seen;
    cSource* shutIn = nullptr;
    std::string refusal, blockedText;
    vec2 refusalAt, shutInOnScreen, refusalOnScreen;
    vec2 refusalSize;
    int shutInCode = -9, workers = 0, grade = -1, score = -1;
    float elapsed = -1.0f;
    std::vector<int> taskCounts;
    vec2 cupOnMap, cupOnResults;
    Player player;

    Script s;
    PlayFromTheMenu(s, "talk");
    ClickThroughTalk(s, seen, talk, talkPng);
    // The tree in the pocket is refused with its reason beside it.
    s.Do([&] {
        workers = static_cast<int>(Workers().size());
        shutIn = Sources().back();
        shutInCode = shutIn->CanStartWork();
        blockedText = Text("PathIsBlocked");
        player.shutIn = shutIn;
        vec2 p;
        if (ClickPoint(shutIn, p)) {
            refusalAt = p;
            MoveTo(WorldOnScreen(p));
        }
    });
    s.Wait(3).Do([&] { ClickAt(WorldOnScreen(refusalAt)); });
    s.Wait(20).Do([&] {
        if (shutIn->hintLabel && shutIn->hintLabel->label) {
            const SceneLabel& label = *shutIn->hintLabel->label;
            for (const std::string& line : label.lines)
                refusal += line;
            refusalOnScreen =
                WorldOnScreen({label.anchor.x + label.anchor.w, label.anchor.y + label.anchor.h});
            refusalSize = {label.textBox.w, label.textBox.h};
        }
        shutInOnScreen = WorldOnScreen(shutIn->GetPosition());
    });
    s.Capture(orders, "level_orders.png", ordersPng);
    s.Then([&player](int) { return player.Step(); });
    // The results count up for a few seconds; then they stand at their values.
    s.Wait(200).Do([&] {
        cVornWidget* level = Level();
        for (const TaskEntry& task : level->taskList.tasks)
            taskCounts.push_back(task.current);
        elapsed = level->GetElapsedTime();
        grade = level->GetCupGrade();
        score = level->GetScore();
        const kiln::Rect cup = ControlRect("finish", "cup");
        cupOnResults = {cup.x + cup.w * 0.5f, cup.y + cup.h * 0.5f};
    });
    s.Capture(finish, "level_finish.png", finishPng);
    s.Do([] { ClickAt(ControlCentre("finish", "close")); });
    s.Until([] { return Playing("map") && WindowShown("map"); }).Wait(40);
    s.Do([&] {
        if (cMapPoint* point = PointOfLevel(0))
            cupOnMap = WorldOnScreen(point->GetPosition() + vec2(0, 28));
        emptyAfter = EmptyTexts();
    });
    s.Capture(map, "level_finish_map.png", mapPng);
    run.Run(std::ref(s), 12000);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At();
    std::printf("frames: %s %s %s %s\n", talkPng.c_str(), ordersPng.c_str(), finishPng.c_str(),
                mapPng.c_str());

    // The talk: hero on the left, trader on the right, every line with a text.
    EXPECT_EQ(seen.leftFace, "speech_hero_face");
    EXPECT_EQ(seen.rightFace, "speech_trader_face");
    ASSERT_EQ(seen.lines.size(), 4u);
    for (const std::string& line : seen.lines)
        EXPECT_FALSE(line.empty());
    ASSERT_GT(talk.width, 0);
    EXPECT_GT(DrawnPixels(talk, seen.leftRect), 40) << "the left portrait";
    EXPECT_GT(DrawnPixels(talk, seen.rightRect), 40) << "the right portrait";

    // The refusal: no path, its text as the hint beside the tree.
    EXPECT_EQ(workers, 6);
    EXPECT_EQ(shutInCode, 1);
    EXPECT_FALSE(blockedText.empty());
    EXPECT_EQ(refusal, blockedText);
    ASSERT_GT(orders.width, 0);
    EXPECT_LT((refusalOnScreen - shutInOnScreen).Length(), 250.0f);
    // The label's light frame with dark letters on it, on whichever side of its anchor it
    // was kept on screen.
    const kiln::Rect around{refusalOnScreen.x - refusalSize.x - 20.0f,
                            refusalOnScreen.y - refusalSize.y - 20.0f, 2.0f * refusalSize.x + 40.0f,
                            2.0f * refusalSize.y + 40.0f};
    EXPECT_GT(
        CountPixels(orders, around, [](const uint8_t* p) { return p[0] > 225 && p[1] > 225 && p[2] > 200; }),
        150)
        << "the refusal's frame";
    EXPECT_GT(CountPixels(orders, around, [](const uint8_t* p) { return p[0] + p[1] + p[2] < 200; }), 30)
        << "the refusal's letters";

    // Both tasks done by the clicks, a gold cup in the time.
    EXPECT_GE(player.clicks, 30);
    ASSERT_EQ(taskCounts.size(), 2u);
    EXPECT_GE(taskCounts[0], 300);
    EXPECT_GE(taskCounts[1], 300);
    EXPECT_EQ(grade, LEVEL_GOLD);
    ASSERT_GT(finish.width, 0);
    const uint8_t* cup = PixelAt(finish, cupOnResults);
    EXPECT_TRUE(Near(cup, 235, 190, 80, 60)) << "the results' cup: " << Rgb(cup);
    ASSERT_GT(map.width, 0);
    const uint8_t* mapCup = PixelAt(map, cupOnMap);
    EXPECT_TRUE(Near(mapCup, 235, 190, 80, 60)) << "the map's cup: " << Rgb(mapCup);

    // The record as the profile file keeps it.
    const ProfileData profile = ReadProfile(run.AppFolder(), "level_finish_middle.dat");
    ASSERT_FALSE(profile.levels.empty());
    const LevelProgress& record = profile.levels[0];
    EXPECT_EQ(record.grade, LEVEL_GOLD);
    EXPECT_EQ(record.plays, 1);
    EXPECT_FLOAT_EQ(record.lastTime, elapsed);
    EXPECT_FLOAT_EQ(record.bestTime, elapsed);
    EXPECT_EQ(record.lastScore, score);
    EXPECT_EQ(record.bestScore, score);
    EXPECT_EQ(record.scoreSum, score);
    EXPECT_EQ(profile.totalScore, score);
    ExpectNoNewEmptyTexts(emptyBefore, emptyAfter);
    ExpectCleanLog(log);
}

TEST(LevelRules, WorkersShutInLoseTheLevelAndOnlyThePlayIsCounted)
{
    PrepareRulesData("rules_028_walled");
    kiln_test::EntryRun run;
    run.hooks.makeGameObject = &MakeLevelGame;
    WriteProfile(run.AppFolder(), FreshProfile());
    kiln_test::LogCapture log;
    plat::FrameImage frame;
    std::string png;
    const std::set<std::string> emptyBefore = EmptyTexts();
    std::set<std::string> emptyAfter;
    int stranded = 0;
    std::string gameOverText, expected;
    kiln::Rect textRect;
    Script s;
    PlayFromTheMenu(s, "talk");
    s.Do([] { PressKey(SDLK_ESCAPE); });
    s.Until([] { return WindowShown("level"); }).Do([&] {
        for (cWorker* w : Workers())
            stranded += w->IsStranded();
    });
    // What the level stands at while the loss is awaited, told when it never comes.
    std::string states;
    s.Until([&] {
         states = LevelState();
         return WindowShown("game_over");
     })
        .Wait(40)
        .Do([&] {
            gameOverText = Level()->gameOverText;
            expected = Text("GameOver_WorkersBlocked");
            textRect = ControlRect("game_over", "text");
            emptyAfter = EmptyTexts();
        });
    s.Capture(frame, "level_game_over.png", png);
    run.Run(std::ref(s), 3000);
    ASSERT_TRUE(s.Finished()) << "stopped at step " << s.At() << ": " << states;
    std::printf("frame: %s\n", png.c_str());

    EXPECT_EQ(stranded, 3);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(gameOverText, expected);
    ASSERT_GT(frame.width, 0);
    EXPECT_GT(DrawnPixels(frame, textRect, 2), 20) << "the reason's text";

    const ProfileData profile = ReadProfile(run.AppFolder());
    ASSERT_FALSE(profile.levels.empty());
    LevelProgress untouched = FreshProfile().levels[0];
    untouched.plays = 1;
    EXPECT_EQ(profile.levels[0], untouched);
    EXPECT_EQ(profile.totalScore, 0);
    ExpectNoNewEmptyTexts(emptyBefore, emptyAfter);
    ExpectCleanLog(log);
}

} // namespace
