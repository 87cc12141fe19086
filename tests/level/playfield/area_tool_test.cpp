/*
 * Drives the area tool through the scene's mouse and key handlers: a drag stores two corner cells,
 * and a later key paints the cells between them or, with control held, fills outward from the
 * first corner. The handlers read cursor, control and place type from the scene, so these are set
 * before the call. Results are read back as cell kinds or, for the overlay and the progress bar,
 * as vertices in the scene's batch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "engine/render/texture.h"
#include "level/support/level_kit.h"

namespace
{

using kiln::vec2;
using level_test::CellCentre;
using level_test::TestVorn;

class AreaTool : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        level_test::PaintAll(scene, 0);
        scene.mode = SCENE_EDITOR;
        scene.placeType = kAreaToolType;
    }
    // The handlers take only a button number, so the cursor has to be placed before the press and
    // again before the move. The release then happens at the end cell.
    void Drag(GridCell from, GridCell to)
    {
        scene.cursor = CellCentre(scene, from.column, from.row);
        scene.OnEditorMouseDown(0);
        scene.cursor = CellCentre(scene, to.column, to.row);
        scene.OnEditorMouseMove(0);
        scene.OnEditorMouseUp(0);
    }
    int Count(int kind)
    {
        int n = 0;
        for (int c = 0; c < 31; ++c)
            for (int r = 0; r < 25; ++r)
                n += scene.GetCellKind(c, r) == kind;
        return n;
    }

    TestVorn scene;
};

TEST_F(AreaTool, KeysPaintTheSelectedRectangle)
{
    // The drag runs from right to left, and the stored corners keep that order. Painting has to
    // sort them itself: columns 10 to 12 and rows 9 to 11 give 3 x 3 = 9 cells.
    Drag({12, 9}, {10, 11});
    EXPECT_EQ(scene.selectionStart, (GridCell{12, 9}));
    EXPECT_EQ(scene.selectionEnd, (GridCell{10, 11}));
    EXPECT_EQ(scene.lastCursor, CellCentre(scene, 10, 11));
    struct Case {
        int key, kind;
    };
    // Kind 0 is also the background, so painting it brings the count to 775 instead of 9. The last
    // '2' leaves nine cells for the unknown key below to preserve.
    for (const Case& c : {Case{'2', 2}, Case{'1', 1}, Case{189, -1}, Case{'0', 0}, Case{'2', 2}}) {
        scene.OnEditorKey(c.key);
        EXPECT_EQ(Count(c.kind), c.kind == 0 ? 31 * 25 : 9) << c.key;
        EXPECT_EQ(scene.GetCellKind(11, 10), c.kind);
    }
    scene.OnEditorKey('7'); // no kind
    EXPECT_EQ(Count(2), 9);
}

TEST_F(AreaTool, MovingWithoutTheButtonOrOutsideTheToolSelectsNothing)
{
    Drag({5, 5}, {6, 6});
    scene.cursor = CellCentre(scene, 20, 20);
    scene.OnEditorMouseMove(0);
    EXPECT_EQ(scene.selectionEnd, (GridCell{6, 6}));
    // The selection is still stored here; only the changed place type keeps the key from painting.
    scene.placeType = 0;
    scene.OnEditorKey('2');
    EXPECT_EQ(Count(2), 0);
}

TEST_F(AreaTool, TheRightButtonDropsTheSelectionAndKeysThenPaintNothing)
{
    Drag({5, 5}, {6, 6});
    scene.OnEditorMouseDown(2);
    scene.OnEditorMouseUp(2);
    EXPECT_EQ(scene.selectionStart, GridCell{});
    EXPECT_EQ(scene.selectionEnd, GridCell{});
    scene.OnEditorKey('1');
    EXPECT_EQ(Count(1), 0);
    // The control fill starts from the selection start, so it too must do nothing once that is
    // reset.
    scene.ctrl = true;
    scene.OnEditorKey('1');
    EXPECT_EQ(Count(1), 0);
}

TEST_F(AreaTool, LeftControlFillsFromTheSelectionStart)
{
    for (int r = 0; r < 25; ++r)
        scene.SetCellKind(8, r, -1);
    Drag({4, 4}, {4, 4});
    scene.ctrl = true;
    scene.OnEditorKey('2');
    // A wall stops its own column's run only: the sweeps go on with the next column.
    EXPECT_EQ(Count(2), 30 * 25);
    EXPECT_EQ(scene.GetCellKind(8, 4), -1);
    EXPECT_EQ(scene.GetCellKind(9, 4), 2);
}

TEST_F(AreaTool, TheOverlayDrawsOnlyWhenShownWithSelectedCellsRed)
{
    scene.cursor = CellCentre(scene, 3, 3);
    // The press alone selects one cell, (3, 3), which gives the six red vertices expected below.
    scene.OnEditorMouseDown(0);
    for (int c = 0; c < 10; ++c)
        scene.SetCellKind(c, 20, 1);
    scene.SetCellKind(0, 21, -1);
    scene.SetCellBlocked(1, 21, 1);
    scene.DrawGridOverlay();
    EXPECT_EQ(scene.batch.CommandCount(), 0);
    scene.showGrid = true;
    scene.DrawGridOverlay();
    std::map<uint32_t, int> byColour;
    int total = 0;
    for (int i = 0; i < scene.batch.CommandCount(); ++i)
        for (int k = 0; k < scene.batch.Command(i).count; ++k) {
            ++byColour[scene.batch.Vertices()[scene.batch.Command(i).first + k].color];
            ++total;
        }
    // 32 column lines and 26 row lines, then two triangles for every cell but kind 1.
    EXPECT_EQ(byColour[0xFF00FF00u], 58 * 6);
    EXPECT_EQ(byColour[0x80FF0000u], 6);
    EXPECT_EQ(byColour[0x96000000u], 6);
    EXPECT_EQ(byColour[0x460000FFu], 6);
    EXPECT_EQ(byColour[0x8000FF00u], (775 - 10 - 3) * 6);
    EXPECT_EQ(total, 58 * 6 + (775 - 10) * 6);
}

TEST(ProgressBar, ClampsItsFractionAndDrawsNothingForNaN)
{
    level_test::TestVorn scene;
    kiln::cTexture texture("bar");
    const kiln::Rect rects[2] = {{0.0f, 0.0f, 1.0f, 0.5f}, {0.0f, 0.5f, 1.0f, 0.5f}};
    const vec2 sizes[2] = {{48.0f, 8.0f}, {48.0f, 8.0f}};
    const vec2 hotspots[2] = {};
    scene.progressSprite.texture = &texture;
    scene.progressSprite.rects = rects;
    scene.progressSprite.sizes = sizes;
    scene.progressSprite.hotspots = hotspots;
    scene.progressSprite.frameCount = 2;
    auto fullWidth = [&](float fraction) {
        scene.batch.Clear();
        scene.DrawProgressBar({100.0f, 50.0f}, fraction);
        // -1 stands for nothing drawn and stays distinct from a bar drawn with width 0.
        if (scene.batch.CommandCount() == 0)
            return -1.0f;
        const kiln::BatchVertex* v = scene.batch.Vertices();
        const int total = scene.batch.Command(scene.batch.CommandCount() - 1).first +
                          scene.batch.Command(scene.batch.CommandCount() - 1).count;
        float minX = 1e9f, maxX = -1e9f;
        // The last six vertices are the last quad drawn, the filled part. Its left edge stays at
        // 100 - 48 / 2 = 76 and the right edge moves with the fraction: 0.5 gives 24, 2 is held to
        // 48 and -1 to 0.
        for (int i = total - 6; i < total; ++i) {
            minX = std::min(minX, v[i].x);
            maxX = std::max(maxX, v[i].x);
        }
        EXPECT_EQ(minX, 76.0f);
        return maxX - minX;
    };
    EXPECT_FLOAT_EQ(fullWidth(0.5f), 24.0f);
    EXPECT_FLOAT_EQ(fullWidth(2.0f), 48.0f);
    EXPECT_FLOAT_EQ(fullWidth(-1.0f), 0.0f);
    EXPECT_EQ(fullWidth(std::numeric_limits<float>::quiet_NaN()), -1.0f);
    scene.progressSprite.texture = nullptr;
    EXPECT_EQ(fullWidth(0.5f), -1.0f);
}

} // namespace
