// What the composite controls draw for their states: the cell of the texture each state
// shows, the radial progress sector, the selection frame under a selected row.
#include <cmath>

#include "engine/gui/button_sys_ctrl.h"
#include "engine/gui/check_box_sys_ctrl.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/image_list_sys_ctrl.h"
#include "engine/gui/list_sys_ctrl.h"
#include "engine/gui/progress_bar_sys_ctrl.h"
#include "engine/gui/slider_sys_ctrl.h"
#include "font_fixture.h"

using namespace kiln;

namespace
{

using ControlDrawing = controls_test::DrawFixture;

struct ButtonPictureCase {
    const char* name;
    bool disabled;
    bool single;
    int event; // brought to the button before drawing, 0 for none
    float v0;  // the lower edge of the picture drawn
    friend void PrintTo(const ButtonPictureCase& c, std::ostream* os) { *os << c.name; }
};

// The drawing fixture is a gtest fixture already, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ButtonPictures : public controls_test::DrawFixture,
                       public ::testing::WithParamInterface<ButtonPictureCase>
{
};

// Four pictures of a quarter each, the normal one at the top: v 0.75 .. 1.
TEST_P(ButtonPictures, TheStateSelectsThePictureFromTheTopDown)
{
    const ButtonPictureCase& c = GetParam();
    cButtonSysCtrl button("b", nullptr);
    button.SetFrame(10, 10, 100, 40, 8, 8, 0);
    button.SetUVFrame(0, 0.75f, 1, 0.25f, 0.05f, 0.05f, 0);
    button.Enable(!c.disabled);
    button.SetSingleFrame(c.single);
    // The event goes straight to the control, which has no window here. It comes after Enable and
    // SetSingleFrame, so those cases show that neither press nor pointer overrides them.
    if (c.event)
        button.OnEvent(c.event, 0, 0);
    button.Render();
    const controls_test::UVBounds uv = UV(0, 54); // the frame, centre cell included
    EXPECT_FLOAT_EQ(uv.v0, c.v0);
    EXPECT_FLOAT_EQ(uv.v1, c.v0 + 0.25f);
    EXPECT_EQ(Drawn()[0].color, 0xFFFFFFFFu);
}

// Each picture lies 0.25 below the one before: normal 0.75, pressed 0.5, pointer over 0.25,
// disabled 0. The single-frame case is disabled and pressed as well, yet stays on the normal
// picture.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonPictures,
    ::testing::Values(ButtonPictureCase{"Normal", false, false, 0, 0.75f},
                      ButtonPictureCase{"Pressed", false, false, CE_MOUSE_PRESS, 0.5f},
                      ButtonPictureCase{"PointerOver", false, false, CE_MOUSE_ENTER, 0.25f},
                      ButtonPictureCase{"Disabled", true, false, CE_MOUSE_ENTER, 0.0f},
                      ButtonPictureCase{"SingleFrame", true, true, CE_MOUSE_PRESS, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlDrawing, AButtonAlwaysDrawsTheCentreCellThenItsLabel)
{
    cButtonSysCtrl button("b", nullptr);
    button.SetFrame(10, 10, 100, 40, 8, 8, 0);
    button.SetFont("test", 0);
    button.SetText("ok", 0);
    button.Render();
    const std::vector<BatchVertex> v = Drawn();
    // The frame is nine cells of six vertices; without the centre cell it would be 48. The label
    // adds six for each of its two letters, and starts at x = 10 + (100 - 20) / 2 = 50.
    ASSERT_EQ(v.size(), 54u + 12u);
    EXPECT_FLOAT_EQ(v[54].x, 50.0f); // "ok", 20 wide, centred
    EXPECT_FLOAT_EQ(v[54].y, 20.0f);
}

struct CheckCellCase {
    const char* name;
    bool checked, hovered;
    float u0, v0;
    friend void PrintTo(const CheckCellCase& c, std::ostream* os) { *os << c.name; }
};

class CheckBoxCells : public controls_test::DrawFixture, public ::testing::WithParamInterface<CheckCellCase>
{
};

// A 2 x 2 grid: the clear box at the top left (0, 0.5, 0.5, 0.5).
TEST_P(CheckBoxCells, TheCellShowsTickAndPointer)
{
    const CheckCellCase& c = GetParam();
    cCheckBoxSysCtrl box("c", nullptr);
    box.SetRect(0, 0, 100, 20, 0);
    box.SetUVRect(0, 0.5f, 0.5f, 0.5f, 0);
    box.SetCheck(c.checked);
    if (c.hovered)
        box.OnEvent(CE_MOUSE_ENTER, 0, 0);
    box.Render();
    const controls_test::UVBounds uv = UV(0, 6);
    EXPECT_FLOAT_EQ(uv.u0, c.u0);
    EXPECT_FLOAT_EQ(uv.v0, c.v0);
    EXPECT_FLOAT_EQ(uv.u1 - uv.u0, 0.5f);
    // Vertex 5 lies on the right edge of the quad, so 20 here means that the box ignores the 100
    // of the control's width.
    EXPECT_FLOAT_EQ(Drawn()[5].x, 20.0f); // a square of the height
}

INSTANTIATE_TEST_SUITE_P(Cells, CheckBoxCells,
                         ::testing::Values(CheckCellCase{"Clear", false, false, 0, 0.5f},
                                           CheckCellCase{"Ticked", true, false, 0, 0},
                                           CheckCellCase{"ClearUnderThePointer", false, true, 0.5f, 0.5f},
                                           CheckCellCase{"TickedUnderThePointer", true, true, 0.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlDrawing, ARadialProgressIsASectorClockwiseFromTwelveOClock)
{
    cProgressBarSysCtrl bar("bar", nullptr);
    bar.SetRadial(true);
    // The radius is half the shorter side, 60 / 2, so the sector stays round in a rectangle that
    // isn't square.
    bar.SetRect(100, 100, 80, 60, 0); // centre (140, 130), radius 30
    bar.SetUVRect(0, 0, 1, 1, 0);
    bar.SetProgress(0.25f);
    bar.Render();
    const std::vector<BatchVertex> v = Drawn();
    // 32 triangles, each of three vertices. The first starts at the centre with the beginning of
    // the arc next, and the last vertex of all is the arc's end.
    ASSERT_EQ(v.size(), 96u);
    EXPECT_FLOAT_EQ(v[0].x, 140.0f);
    EXPECT_FLOAT_EQ(v[0].y, 130.0f);
    EXPECT_NEAR(v[1].x, 140.0f, 1e-3); // twelve o'clock
    EXPECT_NEAR(v[1].y, 160.0f, 1e-3);
    EXPECT_NEAR(v[95].x, 170.0f, 1e-3); // three o'clock
    EXPECT_NEAR(v[95].y, 130.0f, 1e-3);
    for (const BatchVertex& p : v) // never left of the centre: a quarter, not three
        EXPECT_GE(p.x, 140.0f - 1e-3f);
}

TEST_F(ControlDrawing, ALinearProgressDrawsItsCutPicture)
{
    cProgressBarSysCtrl bar("bar", nullptr);
    bar.SetRect(100, 100, 80, 60, 0);
    bar.SetUVRect(0, 0, 1, 1, 0);
    bar.SetProgress(0.5f);
    bar.Render();
    const std::vector<BatchVertex> v = Drawn();
    ASSERT_EQ(v.size(), 6u);
    // Half of the width 80 ends at x = 100 + 40, and u stops at 0.5 with it: the picture is
    // cropped, not squeezed into the shorter bar.
    EXPECT_FLOAT_EQ(v[5].x, 140.0f);
    EXPECT_FLOAT_EQ(v[5].u, 0.5f);
}

TEST_F(ControlDrawing, AHoveredSliderShiftsTrackAndThumbByOneCell)
{
    for (bool vertical : {false, true}) {
        // The batch keeps what the round before drew, and the vertex ranges below count from its
        // start, so it has to be emptied for each orientation.
        game->batch->Clear();
        cSliderSysCtrl s("s", nullptr);
        s.SetVertical(vertical);
        s.SetRect(0, 0, 20, 20, 0);
        s.SetUVRect(0, 0, 0.25f, 0.25f, 0);
        s.SetFrame(100, 50, 200, 20, 4, 4, 0);
        s.SetUVFrame(0, 0.5f, 0.5f, 0.5f, 0.1f, 0.1f, 0);
        s.OnEvent(CE_MOUSE_ENTER, 0, 0);
        s.Render();
        const controls_test::UVBounds track = UV(0, 54);
        const controls_test::UVBounds thumb = UV(54, 6);
        // The track starts at (0, 0.5). Under the pointer a horizontal one moves down a cell to
        // (0, 0), a vertical one right to (0.5, 0.5). The thumb moves right by its own width,
        // 0.25, in both.
        EXPECT_FLOAT_EQ(track.u0, vertical ? 0.5f : 0.0f) << vertical;
        EXPECT_FLOAT_EQ(track.v0, vertical ? 0.5f : 0.0f) << vertical;
        EXPECT_FLOAT_EQ(thumb.u0, 0.25f) << vertical;
        EXPECT_FLOAT_EQ(thumb.v0, 0.0f) << vertical;
    }
}

TEST_F(ControlDrawing, ASliderTextureWithPartZeroGoesToTrackAndThumb)
{
    RegisterTexture("a", Image());
    RegisterTexture("b", Image());
    cSliderSysCtrl s("s", nullptr);
    s.SetTexture("a", 0);
    EXPECT_EQ(s.GetTrack().GetTexture(), GetTexture("a").get());
    EXPECT_EQ(s.GetThumb().GetTexture(), GetTexture("a").get());
    // Part 2 addresses the thumb alone, so the track must keep the texture that part 0 gave to
    // both.
    s.SetTexture("b", 2);
    EXPECT_EQ(s.GetTrack().GetTexture(), GetTexture("a").get());
    EXPECT_EQ(s.GetThumb().GetTexture(), GetTexture("b").get());
}

TEST_F(ControlDrawing, ASelectedRowIsDrawnOverTheSelectionFrame)
{
    cListSysCtrl list("l", nullptr);
    list.SetFont("test", 0);
    list.SetRect(0, 0, 100, 40, 0);
    list.SetFrame(0, 0, 100, 20, 2, 2, 0);
    list.AddString(0, "a", 0);
    list.AddString(1, "b", 0);
    list.SelectItem(1, true, false);
    list.Render();
    const std::vector<BatchVertex> v = Drawn();
    // The frame comes right before the text of its own row, not ahead of the whole list: vertices
    // 0 to 5 are "a", 6 to 59 the frame, 60 to 65 "b". Rows run downwards from the top, so the
    // second of two 20 high rows has its lower edge at y = 0.
    ASSERT_EQ(v.size(), 6u + 54u + 6u); // "a", then the frame and "b"
    EXPECT_FLOAT_EQ(v[6].x, 0.0f);      // the frame on the second row
    EXPECT_FLOAT_EQ(v[6].y, 0.0f);
    EXPECT_FLOAT_EQ(v[60].y, 0.0f); // "b" over it, in the middle of its row
}

TEST_F(ControlDrawing, AnImageListDrawsItsVisibleCells)
{
    cImageListSysCtrl images("i", nullptr);
    images.SetRect(0, 0, 100, 50, 0);
    // Part 8 sets the size of one cell, where part 0 above set the whole list. Cells of 50 x 50
    // fit twice into 100 x 50.
    images.SetRect(0, 0, 50, 50, 8);
    for (int i = 0; i < 3; ++i)
        images.AddImage(i, "none", {0.25f * i, 0, 0.25f, 1}, 0);
    images.Render();
    const std::vector<BatchVertex> v = Drawn();
    // Two quads: the third image has no room and is left out. The second one starts a cell further
    // right, at x = 50, and shows its own quarter of the texture, from u = 0.25.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[6].x, 50.0f);
    EXPECT_FLOAT_EQ(v[6].u, 0.25f);
}

} // namespace
