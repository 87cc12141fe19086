/*
 * Steps a scene built on cBaseWidget and checks what its objects and handlers were told: layer
 * order, deferred removal, queued messages, mode changes, hover and clicks, letterbox bars and
 * floating texts. Probes append labelled lines such as "a:tick" or "p:5100" to a shared Journal,
 * while TestScene collects the messages and clicks it receives; a test runs FixedUpdate and then
 * compares these records. The journal is declared before the scene, so it is still there for
 * probes that write to it while being deleted. Tests that depend on ticks, queued messages or
 * hover enter SCENE_PLAY first, whereas removals are flushed without that.
 */
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "scene/base/base_widget.h"
#include "scene/base/level_stream.h"
#include "scene/effects/floating_texts.h"
#include "scene/support/scene_test_kit.h"
#include "scene/support/test_middle.h"

namespace
{

using kiln::vec2;
using scene_test::CountOf;
using scene_test::Journal;
using scene_test::Probe;
using scene_test::TestScene;

// The probe carries its layer from construction and AddObject files it there. The scene then owns
// it and Clear deletes it, so callers must not delete the returned pointer.
Probe* AddProbe(cBaseWidget& scene, const std::string& label, Journal* journal, int layer)
{
    auto* p = new Probe(&scene, label, journal, layer);
    scene.AddObject(p, 0);
    return p;
}

// Keeps the entries that end in the suffix, in journal order, and cuts the suffix off: "e:tick",
// "a:draw", "a:tick" with ":tick" gives "e", "a". The size test comes first so that the
// subtraction cannot wrap on an entry shorter than the suffix.
std::vector<std::string> Only(const Journal& journal, const std::string& suffix)
{
    std::vector<std::string> out;
    for (const std::string& e : journal)
        if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e.substr(0, e.size() - suffix.size()));
    return out;
}

TEST(SceneLayers, TickedAndDrawnInLayerThenListOrder)
{
    Journal journal;
    TestScene scene;
    // Added as c, a, d, b, e, so the expected order e, a, b, c, d can come neither from the order
    // of adding nor from layers alone: a before b and c before d also need the order within a
    // list.
    AddProbe(scene, "c", &journal, 6);
    AddProbe(scene, "a", &journal, 2);
    AddProbe(scene, "d", &journal, 6);
    AddProbe(scene, "b", &journal, 2);
    AddProbe(scene, "e", &journal, 0);
    scene.SetMode(SCENE_PLAY);
    scene.FixedUpdate();
    EXPECT_EQ(Only(journal, ":tick"), (std::vector<std::string>{"e", "a", "b", "c", "d"}));
    journal.clear();
    scene.RenderPlay(&scene.batch);
    EXPECT_EQ(Only(journal, ":draw"), (std::vector<std::string>{"e", "a", "b", "c", "d"}));
}

// A probe that does something to the scene from its own tick and update.
class Shifter : public Probe
{
  public:
    using Probe::Probe;
    void Tick() override
    {
        // The base class writes its journal line before the callback changes any list, so a
        // probe's own tick is recorded whatever the move does.
        Probe::Tick();
        if (onStep)
            onStep(this);
    }
    void Update(float dt) override
    {
        ++updates;
        Probe::Update(dt);
        if (onStep)
            onStep(this);
    }
    // Runs from both Tick and Update, so one callback disturbs both walks over the layers. Left
    // empty, the probe only records.
    std::function<void(Shifter*)> onStep;
    int updates = 0;
};

// However an object moves itself or another during its step, every object of the layers
// is ticked and updated once in that step.
TEST(SceneLayers, ObjectsMovingThemselvesOrOthersDuringTheirStepAreSteppedOnce)
{
    // Each move would upset a plain walk by index. With the layer a, m, b, c and m acting, moving
    // m away shifts b into its slot, where it would be skipped, and moving m up to layer 7 would
    // let the walk meet it again. Sending c to the back gives c, a, m, b, so m would be stepped
    // twice and c not at all.
    const struct {
        const char* name;
        std::function<void(cBaseWidget&, cObject* self, cObject* later)> move;
    } cases[] = {
        {"own layer up", [](cBaseWidget& s, cObject* self, cObject*) { s.SetObjectLayer(self, 7); }},
        {"own layer down", [](cBaseWidget& s, cObject* self, cObject*) { s.SetObjectLayer(self, 0); }},
        {"to the front", [](cBaseWidget& s, cObject* self, cObject*) { s.BringToFront(self); }},
        {"to the back", [](cBaseWidget& s, cObject* self, cObject*) { s.SendToBack(self); }},
        {"another to the back", [](cBaseWidget& s, cObject*, cObject* later) { s.SendToBack(later); }},
        {"another to an earlier layer",
         [](cBaseWidget& s, cObject*, cObject* later) { s.SetObjectLayer(later, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        TestScene scene;
        std::vector<Shifter*> probes;
        for (const char* label : {"a", "m", "b", "c"}) {
            probes.push_back(new Shifter(&scene, label, &journal, 2));
            scene.AddObject(probes.back(), 0);
        }
        auto* tail = new Shifter(&scene, "t", &journal, 5);
        scene.AddObject(tail, 0);
        probes.push_back(tail);
        // This is "c", which stands behind the acting probe "m" in the same layer and so has not
        // been stepped yet when it is moved.
        cObject* later = probes[3];
        probes[1]->onStep = [&scene, &c, later](Shifter* self) { c.move(scene, self, later); };
        scene.SetMode(SCENE_PLAY);
        scene.FixedUpdate();
        scene.Update(1.0f / 60.0f);
        const char* labels[] = {"a", "m", "b", "c", "t"};
        for (size_t i = 0; i < probes.size(); ++i) {
            EXPECT_EQ(CountOf(journal, std::string(labels[i]) + ":tick"), 1u) << labels[i];
            EXPECT_EQ(probes[i]->updates, 1) << labels[i];
        }
    }
}

TEST(SceneLayers, ObjectsOutsideEveryLayerAreNeitherTickedNorDrawn)
{
    Journal journal;
    TestScene scene;
    Probe* p = new Probe(&scene, "p", &journal, -1);
    scene.AddObject(p, 0);
    scene.AddObject(nullptr, 0);
    scene.SetMode(SCENE_PLAY);
    scene.FixedUpdate();
    // Layer -1 lies outside the layers, so AddObject did not take the probe, and the null pointer
    // added nothing either. The test therefore still owns the probe and deletes it at the end.
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_TRUE(journal.empty());
    delete p;
}

TEST(SceneLayers, SetObjectLayerClampsAndAppends)
{
    TestScene scene;
    cObject* a = scene.CreateObject(OBJTYPE_OBJECT, 0);
    cObject* b = scene.CreateObject(OBJTYPE_OBJECT, 0);
    const struct {
        // Layers run from 0 to 9 and the request is clamped: -3 becomes 0 and 12 becomes 9. The
        // return value is the layer actually used.
        int asked, layer;
    } cases[] = {{-3, 0}, {12, 9}, {4, 4}, {9, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(scene.SetObjectLayer(a, c.asked), c.layer);
        EXPECT_EQ(a->layer, c.layer);
        EXPECT_EQ(scene.Layer(c.layer).back(), a);
    }
    // b was never moved, so created objects start in layer 9. The end of a list is its front: a
    // came back last and stands behind b in the list, which means it is drawn over it.
    EXPECT_EQ(scene.Layer(9), (ObjectList{b, a}));
    scene.SendToBack(a);
    EXPECT_EQ(scene.Layer(9), (ObjectList{a, b}));
    scene.BringToFront(a);
    EXPECT_EQ(scene.Layer(9), (ObjectList{b, a}));
    EXPECT_EQ(scene.ObjectCount(), 2u);
}

TEST(SceneLayers, IdsComeFromTheCounterUnlessGiven)
{
    TestScene scene;
    EXPECT_EQ(scene.CreateObject(OBJTYPE_OBJECT, 0)->id, 1);
    EXPECT_EQ(scene.CreateObject(OBJTYPE_OBJECT, 0)->id, 2);
    EXPECT_EQ(scene.CreateObject(OBJTYPE_OBJECT, 77)->id, 77);
    // The counter holds the last id it gave out, so the first object gets 1. An explicit id such
    // as 77 leaves it alone, and the next automatic id is 3.
    EXPECT_EQ(scene.nextObjectId, 2);
    EXPECT_EQ(scene.CreateObject(OBJTYPE_OBJECT, 0)->id, 3);
    EXPECT_EQ(scene.CreateObject(11, 0), nullptr);
    scene.nextObjectId = INT_MAX;
    EXPECT_EQ(scene.CreateObject(OBJTYPE_OBJECT, 0)->id, INT_MIN) << "wraps, never overflows";
}

TEST(SceneLayers, QueriesSearchLayersInOrder)
{
    TestScene scene;
    cObject* a = scene.CreateObject(OBJTYPE_OBJECT, 0);
    cObject* b = scene.CreateObject(OBJTYPE_OBJECT, 0);
    cObject* c = scene.CreateObject(OBJTYPE_OBJECT, 0);
    scene.SetObjectLayer(a, 5);
    scene.SetObjectLayer(c, 2);
    a->SetName("gate");
    b->SetName("gate");
    c->SetName("Gate");
    a->SetType("stone");
    // Starts with a stale entry to show that a search replaces the list's contents: the result has
    // three objects, not four.
    ObjectList out{c};
    EXPECT_EQ(scene.FindObjectsByType(out, 1, -1), 3);
    // Sorted by layer rather than by creation: c is in 2, a in 5 and b still in 9. A layer
    // argument of -1 searches them all, while 10 is out of range and finds nothing.
    EXPECT_EQ(out, (ObjectList{c, a, b}));
    EXPECT_EQ(scene.FindObjectsByType(out, 1, 5), 1);
    EXPECT_EQ(scene.FindObjectsByType(out, 1, 10), 0);
    EXPECT_EQ(scene.FindObjectsByType(out, 10, -1), 0);
    EXPECT_EQ(scene.FindObjectsByName(out, "gate", -1), 2);
    EXPECT_EQ(out, (ObjectList{a, b}));
    EXPECT_EQ(scene.FindObjectsByTypeName(out, "stone", -1), 1);
    // The list of types ends at 0. Type 1 is named twice and matches three objects, which makes
    // six entries.
    const int types[] = {1, 1, 0};
    EXPECT_EQ(scene.FindObjectsByTypes(out, types, -1), 6) << "once per matching type";
    EXPECT_EQ(scene.FindObjectById(b->id, -1), b);
    EXPECT_EQ(scene.FindObjectById(b->id, 5), nullptr);
    EXPECT_EQ(scene.FindObjectById(999, -1), nullptr);
}

TEST(SceneRemoval, RemovedTwiceIsFlushedToldAndDeletedOnce)
{
    // Covers both ways a pending removal can end: flushed by a step and then cleared, or cleared
    // while the object is still in its layer and in the removal list at once. Either way it may be
    // deleted only once.
    for (bool clearFirst : {false, true}) {
        SCOPED_TRACE(clearFirst);
        Journal journal;
        auto scene = std::make_unique<TestScene>();
        Probe* p = AddProbe(*scene, "p", &journal, 4);
        scene->RemoveObject(p);
        scene->RemoveObject(p);
        EXPECT_EQ(scene->removalList.size(), 1u);
        EXPECT_EQ(scene->Layer(4).size(), 1u) << "nothing happens before the flush";
        if (!clearFirst) {
            scene->FixedUpdate();
            scene->FixedUpdate();
            // The flush takes the object out of its layer and tells it 5100, but does not delete
            // it; the pointer stays valid until Clear, which is why its fields can be read here.
            EXPECT_TRUE(scene->Layer(4).empty());
            EXPECT_EQ(p->layer, -1);
            EXPECT_EQ(p->GetState(), STATE_REMOVED);
            EXPECT_EQ(CountOf(journal, "p:5100"), 1u);
        }
        scene->Clear();
        EXPECT_EQ(CountOf(journal, "p:deleted"), 1u);
        scene.reset();
        EXPECT_EQ(CountOf(journal, "p:deleted"), 1u);
    }
}

TEST(SceneRemoval, ARefusedRemovalIsAskedAgainEveryStep)
{
    Journal journal;
    TestScene scene;
    Probe* p = AddProbe(scene, "p", &journal, 3);
    // While this is set the probe refuses the removal message 5100, and it stays pending even
    // though it has left its layer.
    p->refuse = 1;
    scene.RemoveObject(p);
    for (int i = 0; i < 3; ++i)
        scene.FixedUpdate();
    EXPECT_TRUE(scene.Layer(3).empty()) << "out of its layer anyway";
    EXPECT_EQ(CountOf(journal, "p:5100"), 3u);
    p->refuse = 0;
    scene.FixedUpdate();
    // An extra step after the accepted one: the count stays at three refusals plus one acceptance,
    // so the object is not asked again.
    scene.FixedUpdate();
    EXPECT_EQ(CountOf(journal, "p:5100"), 4u);
    EXPECT_EQ(p->GetState(), STATE_REMOVED);
}

TEST(SceneRemoval, ClearEmptiesTheSceneAndResetsItsCounters)
{
    Journal journal;
    TestScene scene;
    AddProbe(scene, "a", &journal, 1);
    AddProbe(scene, "b", &journal, 8);
    scene.SetSceneColor(0xFF336699u);
    // The null entry only makes the list non-empty, so that clearing it can be seen.
    scene.editorSelection.push_back(nullptr);
    scene.Clear();
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(CountOf(journal, "a:deleted") + CountOf(journal, "b:deleted"), 2u);
    EXPECT_EQ(scene.GetSceneColor(), 0xFFFFFFFFu);
    EXPECT_EQ(scene.nextObjectId, 0);
    EXPECT_TRUE(scene.editorSelection.empty());
    EXPECT_EQ(scene.hoveredObject, nullptr);
}

// Answers a message by queueing another while delivery is under way. The limit on the parameter
// ends the chain at 3; without it, a pass that also delivers newly queued messages would not
// finish.
class RelayScene : public TestScene
{
  public:
    int InputPlay(int kind, MsgParam param) override
    {
        if (kind == WIDMSG_UNITS_CHANGED && param < 3)
            QueueMessage(WIDMSG_UNITS_CHANGED, param + 1);
        return TestScene::InputPlay(kind, param);
    }
};

TEST(SceneMessages, QueuedDuringDeliveryGoOutInTheSamePass)
{
    RelayScene scene;
    scene.SetMode(SCENE_PLAY);
    // Drops the mode message recorded by SetMode, so the count below covers queued messages only.
    scene.messages.clear();
    scene.QueueMessage(WIDMSG_UNITS_CHANGED, 1);
    scene.QueueMessage(WIDMSG_TASK_DONE, 7);
    EXPECT_TRUE(scene.messages.empty()) << "delivered by the play step only";
    scene.FixedUpdate();
    ASSERT_EQ(scene.messages.size(), 4u);
    // New messages go to the end of the queue: delivering 1 queues 2 behind the waiting 7, and
    // delivering 2 queues 3. That gives 1, 7, 2, 3 within a single step.
    const MsgParam expected[][2] = {{WIDMSG_UNITS_CHANGED, 1},
                                    {WIDMSG_TASK_DONE, 7},
                                    {WIDMSG_UNITS_CHANGED, 2},
                                    {WIDMSG_UNITS_CHANGED, 3}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(scene.messages[i].code, expected[i][0]);
        EXPECT_EQ(scene.messages[i].param, expected[i][1]);
    }
    EXPECT_TRUE(scene.messageQueue.empty());
}

TEST(SceneModes, ModeChangesAreToldToTheOldAndTheNewHandler)
{
    TestScene scene;
    EXPECT_EQ(scene.SetMode(SCENE_PLAY), 0);
    ASSERT_EQ(scene.messages.size(), 1u);
    EXPECT_EQ(scene.messages[0].code, WIDMSG_MODE_ENTER);
    scene.messages.clear();
    // Asking for the current mode returns that mode and sends nothing, while a real change returns
    // 0.
    EXPECT_EQ(scene.SetMode(SCENE_PLAY), SCENE_PLAY);
    EXPECT_TRUE(scene.messages.empty());
    scene.SetMode(SCENE_EDITOR);
    ASSERT_EQ(scene.messages.size(), 1u);
    EXPECT_EQ(scene.messages[0].code, WIDMSG_MODE_LEAVE);
    EXPECT_TRUE(scene.IsEditor());
}

class VetoScene : public TestScene
{
  public:
    // A result other than 0 refuses the change; SetMode passes it on to its caller and the mode
    // stays as it was.
    int OnLeavePlay() override { return 7; }
};

TEST(SceneModes, AVetoKeepsTheMode)
{
    VetoScene scene;
    scene.SetMode(SCENE_PLAY);
    EXPECT_EQ(scene.SetMode(SCENE_EDITOR), 7);
    EXPECT_EQ(scene.mode, SCENE_PLAY);
}

TEST(SceneModes, LoadingPassesTheRegistryThenPlays)
{
    // Registers two names so the registry is not empty. It is shared beyond this scene, hence the
    // comparison with its full size and the erasing at the end.
    kiln::GetTexture("scene_test_a");
    kiln::GetTexture("scene_test_b");
    TestScene scene;
    scene.SetMode(SCENE_LOADING);
    EXPECT_EQ(scene.nextTextureName, kiln::Textures().begin()->first);
    scene.FixedUpdate();
    EXPECT_EQ(scene.mode, SCENE_LOADING) << "the first step walks the registry";
    EXPECT_EQ(scene.texturesPassed, kiln::Textures().size());
    scene.FixedUpdate();
    EXPECT_EQ(scene.mode, SCENE_PLAY);
    kiln::Textures().erase("scene_test_a");
    kiln::Textures().erase("scene_test_b");
}

// Two 100 by 100 objects, b over a from x 150; the world is twice the screen.
struct HoverFixture : ::testing::Test {
    void SetUp() override
    {
        scene.SetLevelSize(2048.0f, 1536.0f);
        a = AddProbe(scene, "a", &journal, 5);
        b = AddProbe(scene, "b", &journal, 5);
        // The rectangles are x, y, width and height, so a covers x 100 to 200 and b covers 150 to
        // 250. The point at 120 hits a alone, 175 hits both, and 1000 hits neither.
        a->hitRect = {100.0f, 100.0f, 100.0f, 100.0f};
        b->hitRect = {150.0f, 100.0f, 100.0f, 100.0f};
        scene.SetMode(SCENE_PLAY);
    }
    // The window is the default 1024 by 768 area; window y runs down.
    void CursorAtWorld(float x, float y)
    {
        // Uses the scene's current zoom and camera, so those must be set before this call. A
        // virtual y of 150 becomes window y 618.
        vec2 v;
        scene.WorldToVirtual(v, {x, y});
        scene.cursorWindow = {v.x, 768.0f - v.y};
    }
    // Runs one step and returns only the entries whose code starts with 51, dropping ticks and
    // anything older. Hover is worked out in the step, so a moved cursor has no effect until this
    // is called.
    std::vector<std::string> Step()
    {
        journal.clear();
        scene.FixedUpdate();
        std::vector<std::string> told;
        for (const std::string& e : journal)
            if (e.find(":51") != std::string::npos)
                told.push_back(e);
        return told;
    }
    Journal journal;
    TestScene scene;
    Probe* a = nullptr;
    Probe* b = nullptr;
};

TEST_F(HoverFixture, EnterLeaveAndOverThroughZoomAndPan)
{
    const struct {
        float zoom, cameraX, cameraY;
    } cameras[] = {
        {1.0f, 0.0f, 0.0f}, {2.0f, 300.0f, 250.0f}, {0.75f, 700.0f, 700.0f}, {4.0f, 170.0f, 150.0f}};
    for (const auto& c : cameras) {
        SCOPED_TRACE(c.zoom);
        scene.SetZoom(c.zoom);
        scene.SetCameraPos(c.cameraX, c.cameraY);
        CursorAtWorld(120.0f, 150.0f);
        // 5102 tells of entering, 5103 of leaving and 5104 of the part under the cursor. The last
        // is sent on entry and again when the part changes, but not while everything stays the
        // same.
        EXPECT_EQ(Step(), (std::vector<std::string>{"a:5102", "a:5104"}));
        EXPECT_EQ(scene.hoveredObject, a);
        CursorAtWorld(175.0f, 150.0f);
        EXPECT_EQ(Step(), (std::vector<std::string>{"a:5103", "b:5102", "b:5104"})) << "the later one wins";
        b->part = 2;
        EXPECT_EQ(Step(), (std::vector<std::string>{"b:5104"}));
        EXPECT_EQ(Step(), (std::vector<std::string>{}));
        CursorAtWorld(1000.0f, 1000.0f);
        EXPECT_EQ(Step(), (std::vector<std::string>{"b:5103"}));
        // Put back for the next camera; otherwise setting the part to 2 there would be no change
        // and 5104 would not be sent.
        b->part = 1;
    }
}

TEST_F(HoverFixture, FadeInSuspendsHoverAndEnterPlayClearsIt)
{
    CursorAtWorld(120.0f, 150.0f);
    Step();
    scene.FadeIn();
    CursorAtWorld(175.0f, 150.0f);
    // Suspending ends the current hover as well: a is told the cursor left, though b, now under
    // it, is not entered.
    EXPECT_EQ(Step(), (std::vector<std::string>{"a:5103"})) << "no candidate while suspended";
    scene.SetMode(SCENE_EDITOR);
    scene.SetMode(SCENE_PLAY);
    EXPECT_EQ(scene.inputFlags, 0);
    // Going through the editor and back cleared the flags, so b is entered although the cursor has
    // not moved since.
    EXPECT_EQ(Step(), (std::vector<std::string>{"b:5102", "b:5104"}));
}

TEST_F(HoverFixture, ALeftClickOnTheHoveredObjectIsAnObjectClick)
{
    CursorAtWorld(120.0f, 150.0f);
    // The step sets the hovered object, which the click below is then reported for.
    Step();
    scene.OnInput(kiln::WI_MOUSE_DOWN, 0);
    scene.OnInput(kiln::WI_MOUSE_UP, 0);
    ASSERT_EQ(scene.clicked.size(), 1u);
    EXPECT_EQ(scene.clicked[0], a);
    scene.OnInput(kiln::WI_MOUSE_UP, 0);
    EXPECT_EQ(scene.clicked.size(), 1u) << "no press before this release";
    scene.OnInput(kiln::WI_MOUSE_DOWN, 1);
    scene.OnInput(kiln::WI_MOUSE_UP, 1);
    EXPECT_EQ(scene.clicked.size(), 1u) << "the right button";
}

TEST_F(HoverFixture, AClickMovesLessThanFiveVirtualPixels)
{
    scene_test::TestMiddle game;
    CursorAtWorld(120.0f, 150.0f);
    Step();
    // The distance counts from the press, not from the last move: 5.0 arrives as two moves of 2.5,
    // each below the limit, and still is no click. The limit itself is excluded, so 4.9 clicks.
    const struct {
        float moved;
        bool click;
    } cases[] = {{0.0f, true}, {4.9f, true}, {5.0f, false}, {12.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        scene.clicked.clear();
        game.cursor = {300.0f, 300.0f};
        scene.OnInput(kiln::WI_MOUSE_DOWN, 0);
        game.cursor = {300.0f + c.moved / 2.0f, 300.0f};
        scene.OnInput(kiln::WI_MOUSE_MOVE, 0);
        game.cursor = {300.0f + c.moved, 300.0f};
        scene.OnInput(kiln::WI_MOUSE_MOVE, 0);
        scene.OnInput(kiln::WI_MOUSE_UP, 0);
        EXPECT_EQ(scene.clicked.size(), c.click ? 1u : 0u);
    }
}

TEST(SceneModes, TabOpensTheEditorOnlyWithTheEditorSwitch)
{
    scene_test::TestMiddle game;
    TestScene scene;
    scene.SetMode(SCENE_PLAY);
    // Key 9 is Tab. The same key is sent before and after the switch is set, so only the switch
    // can account for the change of mode.
    scene.OnInput(kiln::WI_KEY_DOWN, 9);
    EXPECT_EQ(scene.mode, SCENE_PLAY);
    game.editorSwitch = 1;
    scene.OnInput(kiln::WI_KEY_DOWN, 9);
    EXPECT_EQ(scene.mode, SCENE_EDITOR);
}

TEST(SceneFade, BarsGrowToTheirHeightAndWithdraw)
{
    TestScene scene;
    scene.SetMode(SCENE_PLAY);
    scene.FadeIn();
    EXPECT_EQ(scene.inputFlags & 3, 3);
    // The bars grow by 200 / 30, about 6.67, a step. Fourteen steps reach 93.3 and the fifteenth
    // would reach 100, so it is cut to 96 and the speed drops to 0; that is why the last step is
    // left out of the linear check. Withdrawing from 96 also takes 15 steps, the last one stopping
    // at 0.
    for (int step = 1; step <= 15; ++step) {
        scene.FixedUpdate();
        if (step < 15) {
            EXPECT_NEAR(scene.letterboxHeight, step * 200.0f / 30.0f, 1e-3f) << step;
        }
    }
    EXPECT_EQ(scene.letterboxHeight, 96.0f);
    EXPECT_EQ(scene.letterboxSpeed, 0.0f);
    scene.FadeOut();
    EXPECT_EQ(scene.inputFlags & 3, 0);
    for (int step = 1; step <= 15; ++step)
        scene.FixedUpdate();
    EXPECT_EQ(scene.letterboxHeight, 0.0f);
    EXPECT_EQ(scene.letterboxSpeed, 0.0f);
}

TEST(SceneFloatingTexts, ForwardedSteppedInPlayAndClearedWithTheScene)
{
    TestScene scene;
    scene.AddFloatingText("+5", {100.0f, 50.0f}); // a scene without a list ignores it
    scene.floatingTexts = std::make_unique<FloatingTexts>("no such font", &scene.batch);
    scene.AddFloatingText("+5", {100.0f, 50.0f});
    ASSERT_EQ(scene.floatingTexts->entries.size(), 1u);
    scene.SetMode(SCENE_PLAY);
    const FloatingTexts::Entry& text = scene.floatingTexts->entries[0];
    // At 30 steps a second, 45 steps are 1.5 seconds, which at 12 units a second lifts the text by
    // 18. The alpha in the top byte is half of 255, cut down to 127.
    for (int step = 1; step <= 45; ++step)
        scene.FixedUpdate();
    EXPECT_NEAR(text.y, 50.0f + 18.0f, 1e-3f) << "12 units a second";
    EXPECT_EQ(text.color >> 24, 127u) << "half faded";
    scene.AddFloatingText("-3", {0.0f, 0.0f});
    // Clear empties the list but keeps the list object, so it can still be read afterwards.
    scene.Clear();
    EXPECT_TRUE(scene.floatingTexts->entries.empty());
}

} // namespace
