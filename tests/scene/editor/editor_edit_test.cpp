// The editor's picking, mouse and keys on a scene of square objects.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "editor_kit.h"
#include "support/log_capture.h"

namespace
{

using editor_test::EditorScene;
using editor_test::Square;
using kiln::vec2;

// Members are built in declaration order, so game exists before the scene that takes its cursor
// from it, and is destroyed after it. SetUp enters the editor before each test body runs, so
// effects of entering are already there at the first line of a test.
struct EditorFixture : ::testing::Test {
    void SetUp() override { scene.SetMode(SCENE_EDITOR); }
    scene_test::TestMiddle game;
    EditorScene scene;
};

TEST_F(EditorFixture, PickingFindsTheTopmostFirstAndSkipsFrozenAndHiddenLayers)
{
    // A square reaches 10 units to each side of its position: low covers x 90 to 110 and high 95
    // to 115, so x 102 lies in both.
    Square* low = scene.Add(100, 100, 2);
    Square* high = scene.Add(105, 100, 5);
    Square* other = scene.Add(300, 300, 5);
    ObjectList found;
    EXPECT_EQ(scene.GetObjectsAtPoint(found, {102, 100}), 2);
    EXPECT_EQ(found, (ObjectList{high, low}));
    // Strictly inside: a point on the left edge of the lower square is outside it.
    EXPECT_EQ(scene.GetObjectsAtPoint(found, {90, 100}), 0);
    EXPECT_EQ(scene.GetObjectsInRect(found, {80, 80, 300, 300}), 3);
    // The rectangle query lists objects from the bottom layer up, the reverse of the point query,
    // and in the order they were added within a layer.
    EXPECT_EQ(found, (ObjectList{low, high, other}));
    scene.layerFrozen[5] = true;
    EXPECT_EQ(scene.GetObjectsAtPoint(found, {102, 100}), 1);
    // The list is refilled by each call: the three objects of the rectangle query are gone from
    // it.
    EXPECT_EQ(found, (ObjectList{low}));
    scene.layerFrozen[5] = false;
    // Layer 5 is usable again by now, so the two objects found are high and other; only low drops
    // out.
    scene.layerHidden[2] = true;
    EXPECT_EQ(scene.GetObjectsInRect(found, {80, 80, 300, 300}), 2);
    // The selection's own test consults no layer flags.
    EXPECT_TRUE(scene.IsPointOnObject(ObjectList{low}, {95, 100}));
}

TEST_F(EditorFixture, ClicksSelectTheTopmostCtrlClicksToggleBandsSelectWhatTheyOverlap)
{
    Square* low = scene.Add(100, 100, 2);
    Square* high = scene.Add(105, 100, 5);
    Square* far = scene.Add(300, 300, 5);
    scene.Press(102, 100);
    scene.Release();
    EXPECT_EQ(scene.editorSelection, (ObjectList{high}));
    scene.ctrl = true;
    scene.Press(400, 400); // nothing under it: the selection stays
    scene.Release();
    scene.Press(302, 302);
    scene.Release();
    // A newly toggled object goes to the front of the selection, so far stands before high
    // although it was picked later.
    EXPECT_EQ(scene.editorSelection, (ObjectList{far, high}));
    scene.Press(104, 101); // both squares toggle: the selected one out, the other in
    scene.Release();
    // The point hits high and low. High is selected and leaves, low is not and enters at the
    // front, while far is not under the cursor and stays.
    EXPECT_EQ(scene.editorSelection, (ObjectList{low, far}));
    scene.ctrl = false;
    // Band from the top right to the bottom left: normalised on release.
    scene.Press(500, 500);
    scene.MoveTo(250, 250);
    // While the button is held the band keeps its sign: 250 - 500 = -250.
    EXPECT_EQ(scene.bandRect.w, -250.0f);
    scene.Release();
    // Once normalised the band runs from 250 to 500 and overlaps far, which covers 290 to 310.
    // Without Ctrl its result replaces the old selection, so low is dropped.
    EXPECT_EQ(scene.editorSelection, (ObjectList{far}));
    EXPECT_EQ(scene.bandRect.w, 0.0f);
    EXPECT_EQ(scene.editorFlags & (EF_BAND | EF_DRAG), 0);
    // A click on empty space without moving empties the selection.
    scene.Press(700, 700);
    scene.Release();
    EXPECT_TRUE(scene.editorSelection.empty());
}

TEST_F(EditorFixture, DraggingMovesTheWholeSelectionByTheCursorsMovement)
{
    Square* a = scene.Add(100, 100);
    Square* b = scene.Add(200, 100);
    scene.editorSelection = {a, b};
    // The press lands on b, which is already selected, so the selection is kept and a moves along
    // with it.
    scene.Press(201, 101);
    scene.MoveTo(211, 96);
    scene.MoveTo(221, 91);
    scene.Release();
    scene.MoveTo(300, 300); // released: nothing follows any more
    // The cursor went from (201, 101) to (221, 91), a movement of (20, -10). That is added to each
    // position, so b keeps its 1 unit offset from the cursor instead of jumping to it.
    EXPECT_EQ(a->GetPosition(), vec2(120, 90));
    EXPECT_EQ(b->GetPosition(), vec2(220, 90));
}

TEST_F(EditorFixture, APaletteEntryPlacesAnObjectAtEveryClickUntilTheRightButton)
{
    scene.PostEditorCommand(editor_test::kSquareType, "kind", 3);
    EXPECT_EQ(scene.placeType, editor_test::kSquareType);
    for (float x : {100.0f, 200.0f}) {
        // The press creates the object and selects it, and the move before the release carries it
        // along: pressed at (100, 50), it ends at (105, 55).
        scene.Press(x, 50);
        scene.MoveTo(x + 5, 55);
        scene.Release();
        ASSERT_EQ(scene.editorSelection.size(), 1u);
        EXPECT_EQ(scene.editorSelection[0]->GetType(), "kind");
        EXPECT_EQ(scene.editorSelection[0]->GetPosition(), vec2(x + 5, 55));
    }
    EXPECT_EQ(scene.ObjectCount(), 2u);
    scene.Press(0, 0, 2);
    EXPECT_EQ(scene.placeType, 0);
    EXPECT_TRUE(scene.placeTypeString.empty());
    EXPECT_TRUE(scene.editorSelection.empty());
    scene.Release(2);
    // With placing over, a left click is an ordinary selecting click again and the count stays at
    // 2.
    scene.Press(300, 300);
    scene.Release();
    EXPECT_EQ(scene.ObjectCount(), 2u);
}

TEST_F(EditorFixture, KeysNudgeRotateAndRelayerTheSelection)
{
    constexpr float pi = std::numbers::pi_v<float>;
    // Each row gives the expected change in position, the angle in radians and the final layer.
    // Squares start in layer 9, so a 9 means no layer change. Ctrl turns a step of 1 unit into 10,
    // and a turn of pi / 12 (15 degrees) into pi / 2 (90 degrees).
    const struct {
        int key;
        bool ctrl;
        vec2 moved;
        float turned;
        int layer;
    } cases[] = {
        {EK_LEFT, false, {-1, 0}, 0, 9},
        {EK_RIGHT, false, {1, 0}, 0, 9},
        {EK_UP, false, {0, 1}, 0, 9},
        {EK_DOWN, false, {0, -1}, 0, 9},
        {EK_LEFT, true, {-10, 0}, 0, 9},
        {EK_UP, true, {0, 10}, 0, 9},
        {EK_COMMA, false, {}, -pi / 12, 9},
        {EK_PERIOD, false, {}, pi / 12, 9},
        {EK_COMMA, true, {}, -pi / 2, 9},
        {EK_PERIOD, true, {}, pi / 2, 9},
        {'3', false, {}, 0, 3},
        {'0', false, {}, 0, 0},
        {'C', false, {}, 0, 9},
        {'Q', false, {}, 0, 9},
    };
    for (const auto& c : cases) {
        // A new scene for each row keeps the moves and turns of earlier rows from adding up.
        EditorScene s;
        s.SetMode(SCENE_EDITOR);
        Square* a = s.Add(100, 100);
        Square* b = s.Add(200, 100);
        s.editorSelection = {a, b};
        s.ctrl = c.ctrl;
        s.Key(c.key);
        for (Square* o : {a, b}) {
            EXPECT_EQ(o->GetPosition() - (o == a ? vec2(100, 100) : vec2(200, 100)), c.moved) << c.key;
            EXPECT_NEAR(o->GetAngle(), c.turned, 1e-6f) << c.key;
            EXPECT_EQ(o->layer, c.layer) << c.key;
        }
        // The layer is applied from the last selected to the first: the first ends last.
        if (c.layer != 9) {
            // b is moved first and a is appended after it, so the order within the new layer is
            // the reverse of the selection.
            EXPECT_EQ(s.Layer(c.layer), (ObjectList{b, a}));
        }
    }
}

TEST_F(EditorFixture, MirrorStepsThroughTheFourSignsAndBack)
{
    Square* a = scene.Add(100, 100);
    a->SetScale({2.0f, 0.5f});
    scene.editorSelection = {a};
    // The x and y signs flip in turn, and the fourth press restores the start. The unequal sizes 2
    // and 0.5 would show up swapped axes or a lost magnitude.
    const vec2 steps[] = {{-2.0f, 0.5f}, {-2.0f, -0.5f}, {2.0f, -0.5f}, {2.0f, 0.5f}};
    for (const vec2& expected : steps) {
        scene.Key('M');
        EXPECT_EQ(a->GetScale(), expected);
    }
}

TEST_F(EditorFixture, DeleteRemovesTheSelectionAndASaveInTheSameStepLeavesItOut)
{
    Square* keep = scene.Add(100, 100);
    Square* gone = scene.Add(200, 100);
    keep->SetName("keep");
    gone->SetName("gone");
    scene.editorSelection = {gone};
    // Deleting empties the selection at once but only marks the object for removal. The save has
    // to skip it by itself, since the layer still holds it.
    scene.Key(EK_DELETE);
    EXPECT_TRUE(scene.editorSelection.empty());
    ASSERT_EQ(scene.ObjectCount(), 2u) << "still in its layer until the step ends";
    kiln::ByteStream stream;
    scene.SaveLevel(stream, 100);
    EditorScene loaded;
    loaded.LoadLevel(stream);
    ASSERT_EQ(loaded.ObjectCount(), 1u);
    EXPECT_EQ(loaded.Layer(9)[0]->GetName(), "keep");
    // The step's end takes the deleted object out of its layer.
    scene.FixedUpdate();
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(EditorFixture, FrontAndBackKeysReorderWithinTheLayer)
{
    Square* a = scene.Add(1, 1);
    Square* b = scene.Add(2, 2);
    Square* c = scene.Add(3, 3);
    scene.editorSelection = {a, b};
    // From {a, b, c}, moving b gives {a, c, b} and moving a then gives {c, b, a}.
    scene.Key(EK_PLUS); // from the last to the first: b, then a goes on top
    EXPECT_EQ(scene.Layer(9), (ObjectList{c, b, a}));
    // From {c, b, a}, moving a gives {a, c, b} and moving b then gives {b, a, c}.
    scene.Key(EK_MINUS); // from the first to the last: a, then b goes under
    EXPECT_EQ(scene.Layer(9), (ObjectList{b, a, c}));
}

TEST_F(EditorFixture, CopyPastePasteLaysNewCopiesTenAndTwentyUnitsOn)
{
    Square* a = scene.Add(100, 100, 4);
    a->SetName("rock");
    a->SetTag("t");
    a->SetData(7);
    scene.editorSelection = {a};
    scene.Key('V'); // without Ctrl nothing happens
    EXPECT_EQ(scene.ObjectCount(), 1u);
    scene.ctrl = true;
    scene.Key('C');
    // One copy serves both pastes. The offset grows by 10 with each paste and counts from the
    // copied position, giving (110, 110) and then (120, 120). Each paste also replaces the
    // selection with its own copy.
    for (float offset : {10.0f, 20.0f}) {
        scene.Key('V');
        ASSERT_EQ(scene.editorSelection.size(), 1u);
        cObject* copy = scene.editorSelection[0];
        EXPECT_NE(copy, a);
        EXPECT_NE(copy->id, a->id);
        EXPECT_EQ(copy->GetPosition(), vec2(100 + offset, 100 + offset));
        EXPECT_EQ(copy->layer, 4);
        EXPECT_EQ(copy->GetName(), "rock");
        EXPECT_EQ(copy->GetTag(), "t");
        EXPECT_EQ(copy->GetData(), 7);
    }
    EXPECT_EQ(scene.ObjectCount(), 3u);
}

TEST_F(EditorFixture, APasteStopsAtATypeTheFactoryDoesNotMakeAndSaysSo)
{
    Square* a = scene.Add(100, 100);
    scene.editorSelection = {a};
    scene.ctrl = true;
    scene.Key('C');
    // A record of an unknown type, then a good one that must not be read as types.
    const std::vector<uint8_t> good(scene.clipboard.Data(), scene.clipboard.Data() + scene.clipboard.Size());
    // The type is stored in four bytes with the lowest first, so these read as 77.
    std::vector<uint8_t> bytes{77, 0, 0, 0};
    bytes.insert(bytes.end(), good.begin(), good.end());
    bytes.insert(bytes.end(), good.begin(), good.end());
    scene.clipboard.Assign(bytes.data(), bytes.size());
    kiln_test::LogCapture log;
    scene.Key('V');
    // Reading ends at the 77: neither good record behind it becomes an object, and only the
    // original square remains.
    EXPECT_EQ(scene.ObjectCount(), 1u);
    // The failed paste still clears the selection, which held a before the key.
    EXPECT_TRUE(scene.editorSelection.empty());
    EXPECT_TRUE(log.Contains("Invalid object type: 77", "cBaseWidget::LoadLevel"));
    EXPECT_EQ(scene.editorNotice, "Invalid object type: 77");
}

TEST_F(EditorFixture, NodeLinkingAttachesTheSelectedNodesToTheFirstOtherObject)
{
    Square* target = scene.Add(100, 100);
    cObject* n1 = scene.CreateObject(3, 0);
    cObject* n2 = scene.CreateObject(3, 0);
    ASSERT_TRUE(n1 && n2);
    // The target stands between the nodes to show that its place in the selection does not matter;
    // the nodes are attached in selection order.
    scene.editorSelection = {n1, target, n2};
    scene.Key('N');
    EXPECT_EQ(target->attached, (std::vector<cObject*>{n1, n2}));
    scene.editorSelection = {target};
    scene.Key('N');
    // The key replaces the attached list instead of adding to it, so a selection without nodes
    // empties it.
    EXPECT_TRUE(target->attached.empty());
    scene.editorSelection = {n1, n2};
    scene.Key('N'); // no object that is not a node: nothing happens
    EXPECT_EQ(n1->attachedTo, nullptr);
}

TEST_F(EditorFixture, CommandsChoosePlacingAndToggleTheInfoOverlay)
{
    EXPECT_EQ(scene.commands, (std::vector<std::string>{"second"})) << "entering builds the first page";
    scene.Key('D');
    // The overlay is on when the editor is entered, which is why the first press turns it off.
    EXPECT_EQ(scene.editorFlags & EF_INFO, 0);
    scene.Key('D');
    EXPECT_EQ(scene.editorFlags & EF_INFO, EF_INFO);
    Square* a = scene.Add(100, 100);
    scene.editorSelection = {a};
    scene.Key('F');
    EXPECT_TRUE(scene.editorSelection.empty());
    scene.Key(EK_TAB);
    EXPECT_EQ(scene.mode, SCENE_PLAY);
}

TEST_F(EditorFixture, ThePressStopsEdgeScrollingAndTheRightButtonPansAgainstTheMouse)
{
    game.cursor = {0.0f, 400.0f};
    scene.FixedUpdate();
    // The cursor at x = 0 touches the left edge and scrolls left; y = 400 is far from both
    // horizontal edges.
    EXPECT_EQ(scene.panVelocity, vec2(-1000.0f, 0.0f));
    game.cursor = {1023.5f, 767.0f};
    scene.FixedUpdate();
    // In a corner both axes scroll at the full 1000, with no scaling down for the diagonal.
    EXPECT_EQ(scene.panVelocity, vec2(1000.0f, 1000.0f));
    game.cursor = {500.0f, 400.0f};
    scene.Press(0, 0, 2);
    // The press itself clears the 1000 left from the corner, without waiting for a step.
    EXPECT_EQ(scene.panVelocity, vec2());
    game.cursor = {490.0f, 403.0f};
    scene.MoveTo(0, 0);
    // The cursor moved by (-10, 3) since the press and the velocity is -50 times that. It is taken
    // from game.cursor, so the coordinates given to MoveTo play no part.
    EXPECT_EQ(scene.panVelocity, vec2(500.0f, -150.0f));
    scene.Release(2);
    game.cursor = {480.0f, 403.0f};
    scene.MoveTo(0, 0);
    EXPECT_EQ(scene.panVelocity, vec2(500.0f, -150.0f)) << "released: moves pan no more";
}

TEST_F(EditorFixture, TheHoveredObjectIsTheLastUnderTheCursorFrozenLayersToo)
{
    scene.Add(100, 100, 1);
    Square* top = scene.Add(102, 100, 6);
    scene.layerFrozen[6] = true;
    // A cursor well inside the window keeps the step from starting an edge scroll.
    game.cursor = {500, 400};
    scene.world = {101, 101};
    scene.FixedUpdate();
    // The point (101, 101) is inside both squares, and the one in the higher layer wins although
    // that layer is frozen and could not be picked.
    EXPECT_EQ(scene.hoveredObject, top);
    scene.world = {900, 900};
    scene.FixedUpdate();
    // Hovering is worked out anew in each step, so leaving the squares resets it to null.
    EXPECT_EQ(scene.hoveredObject, nullptr);
}

} // namespace
