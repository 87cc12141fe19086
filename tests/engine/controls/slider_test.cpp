/*
 * Checks a slider's range and value, the place of its thumb and the way the pointer drags it.
 * Value and range are clamped together, the thumb's position is derived from them and the track,
 * and dragging runs the other way, from a pointer position back to a value. The geometry tests use
 * sliders without a window. The drag tests put one into a window, where a press must first give it
 * the focus before a further press can change the value, and where change reports are read after a
 * tick.
 */
#include "engine/gui/slider_sys_ctrl.h"

#include <cmath>

#include "controls_fixture.h"

using namespace kiln;
using controls_test::Event;

namespace
{

struct MinMaxCase {
    const char* name;
    friend void PrintTo(const MinMaxCase& c, std::ostream* os) { *os << c.name; }
    float min, max;
    float value; // before
    float wantMin, wantMax, wantValue;
};

class SetMinMaxCases : public ::testing::TestWithParam<MinMaxCase>
{
};

TEST_P(SetMinMaxCases, StoresTheRangeAndClampsTheValueAgain)
{
    const MinMaxCase& c = GetParam();
    cSliderCtrl s("s", nullptr);
    // The value is set while the default range 0 to 100 still holds, so SetMinMax finds it
    // unclamped and has to clamp it itself.
    s.SetValue(c.value);
    s.SetMinMax(c.min, c.max);
    EXPECT_FLOAT_EQ(s.GetMin(), c.wantMin);
    EXPECT_FLOAT_EQ(s.GetMax(), c.wantMax);
    EXPECT_FLOAT_EQ(s.GetValue(), c.wantValue);
}

// For min 10 and max 5 the minimum wins: the maximum is raised to 10, and the value 50 can then
// only become 10.
INSTANTIATE_TEST_SUITE_P(Ranges, SetMinMaxCases,
                         ::testing::Values(MinMaxCase{"MinAboveMaxIsASingleValue", 10, 5, 50, 10, 10, 10},
                                           MinMaxCase{"ValueInsideStays", 0, 100, 30, 0, 100, 30},
                                           MinMaxCase{"ValueBelowRises", 60, 80, 30, 60, 80, 60},
                                           MinMaxCase{"ValueAboveFalls", 0, 20, 50, 0, 20, 20},
                                           MinMaxCase{"NegativeRange", -10, -5, 50, -10, -5, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Slider, StartsWithTheRangeZeroToHundredAndTheValueFifty)
{
    cSliderCtrl s("s", nullptr);
    EXPECT_FLOAT_EQ(s.GetMin(), 0.0f);
    EXPECT_FLOAT_EQ(s.GetMax(), 100.0f);
    EXPECT_FLOAT_EQ(s.GetValue(), 50.0f);
    EXPECT_FALSE(s.IsVertical());
    EXPECT_STREQ(s.GetClassName(), "cSliderCtrl");
}

struct ThumbCase {
    const char* name;
    friend void PrintTo(const ThumbCase& c, std::ostream* os) { *os << c.name; }
    bool vertical;
    float value;
    float x, y;
};

class ThumbCases : public ::testing::TestWithParam<ThumbCase>
{
};

// Track (100, 50, 200, 20) lying down, or (100, 50, 20, 200) standing; thumb 20 x 20;
// range 0..100.
TEST_P(ThumbCases, TheThumbFollowsTheValueAndStaysOnTheTrack)
{
    const ThumbCase& c = GetParam();
    cSliderSysCtrl s("s", nullptr);
    s.SetVertical(c.vertical);
    // On this control SetRect gives the size of the thumb, while SetFrame gives the track it runs
    // on.
    s.SetRect(0, 0, 20, 20, 0);
    if (c.vertical)
        s.SetFrame(100, 50, 20, 200, 0, 0, 0);
    else
        s.SetFrame(100, 50, 200, 20, 0, 0, 0);
    s.SetValue(c.value);
    const Rect thumb = s.GetThumbRect();
    EXPECT_FLOAT_EQ(thumb.x, c.x);
    EXPECT_FLOAT_EQ(thumb.y, c.y);
    EXPECT_FLOAT_EQ(thumb.w, 20.0f);
    EXPECT_FLOAT_EQ(thumb.h, 20.0f);
}

// The thumb is centred on the value's point on the track and then held inside it. A quarter of the
// standing track is 50 + 0.25 * 200 = 100, less half a thumb gives 90. At the maximum the same sum
// gives 240, which is cut to 230 so that the thumb ends with the track.
INSTANTIATE_TEST_SUITE_P(Values, ThumbCases,
                         ::testing::Values(ThumbCase{"Min", false, 0, 100, 50},
                                           ThumbCase{"Max", false, 100, 280, 50},
                                           ThumbCase{"Half", false, 50, 190, 50},
                                           ThumbCase{"VerticalMin", true, 0, 100, 50},
                                           ThumbCase{"VerticalMax", true, 100, 100, 230},
                                           ThumbCase{"VerticalQuarter", true, 25, 100, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Slider, AnEmptyRangePutsTheThumbAtTheStart)
{
    cSliderSysCtrl s("s", nullptr);
    s.SetRect(0, 0, 20, 20, 0);
    s.SetFrame(100, 50, 200, 20, 0, 0, 0);
    // The range collapses to the single value 10. With max equal to min the value's share of the
    // range would be 0 / 0, so the thumb falls back to the start of the track.
    s.SetMinMax(10, 5);
    EXPECT_FLOAT_EQ(s.GetThumbRect().x, 100.0f);
}

TEST(Slider, ATrackThatIsNotANumberLeavesTheThumbWhereItIs)
{
    cSliderSysCtrl s("s", nullptr);
    s.SetRect(0, 0, 20, 20, 0);
    s.SetFrame(100, 50, 200, 20, 0, 0, 0);
    // The valid track before it put the thumb at 190 for the value 50. The NaN must not reach the
    // thumb, because every later comparison with it would fail.
    s.SetFrame(std::nanf(""), 50, 200, 20, 0, 0, 0);
    EXPECT_FLOAT_EQ(s.GetThumbRect().x, 190.0f);
    EXPECT_FLOAT_EQ(s.GetThumbRect().y, 50.0f);
}

class SliderDrag : public controls_test::ControlsFixture
{
  protected:
    SliderDrag()
    {
        slider = new cSliderSysCtrl("slider", window);
        new cCtrl("plain", window);
        slider->SetRect(0, 0, 20, 20, 0);
        slider->SetFrame(100, 50, 200, 20, 0, 0, 0);
    }
    cSliderSysCtrl* slider;
};

TEST_F(SliderDrag, TheFirstPressOnlyTakesTheFocusThenDraggingMovesTheValue)
{
    // No move has gone before, so this press does not give the slider the focus. Had it done so,
    // the press after the move would already jump the value to 25.
    Press(150, 60);
    MoveTo(150, 60);
    Press(150, 60);
    Tick();
    EXPECT_TRUE(Take({WE_SLIDER_CHANGED}).empty());
    EXPECT_FLOAT_EQ(slider->GetValue(), 50.0f);
    EXPECT_EQ(window->focus, slider);

    // The pointer's share of the track is (250 - 100) / 200 = 0.75, which gives the value 75.
    MoveTo(250, 60); // still pressed: the focus and the press drag
    MoveTo(10, 60);  // off the track, on the left: the value holds the minimum
    Release(10, 60);
    MoveTo(200, 60); // released: no drag
    Tick();
    EXPECT_EQ(Take({WE_SLIDER_CHANGED}),
              (std::vector<Event>{{WE_SLIDER_CHANGED, 75, 0}, {WE_SLIDER_CHANGED, 0, 0}}));
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
}

TEST_F(SliderDrag, APressOnTheFocusedSliderJumpsTheValueAndReportsItTruncated)
{
    slider->SetMinMax(0, 10);
    MoveTo(150, 60);
    Press(150, 60);
    Release(150, 60);
    // The share is (163 - 100) / 200 = 0.315, so the value becomes 3.15 in the range 0 to 10. The
    // event carries an integer, and the fraction is dropped from the report but kept in the
    // slider.
    Press(163, 60); // t = 0.315
    Tick();
    EXPECT_EQ(Take({WE_SLIDER_CHANGED}), (std::vector<Event>{{WE_SLIDER_CHANGED, 3, 0}}));
    EXPECT_NEAR(slider->GetValue(), 3.15f, 1e-5);
}

TEST_F(SliderDrag, LosingTheFocusStopsTheDrag)
{
    MoveTo(150, 60);
    Press(150, 60);
    // The second press finds the slider focused and jumps the value to 25. That is the one report
    // expected; a drag that survived the loss of focus would add another at x 250.
    Press(150, 60);
    window->SetFocusControl(nullptr);
    MoveTo(250, 60);
    Tick();
    EXPECT_EQ(Take({WE_SLIDER_CHANGED}).size(), 1u);
}

TEST_F(SliderDrag, ATrackWithoutLengthIgnoresTheDrag)
{
    // With a length of 0 the pointer's share of the track would be a division by zero, so the
    // value has to stay as it was.
    slider->SetFrame(100, 50, 0, 20, 0, 0, 0);
    // The thumb now lies at (80, 50), left of the track.
    MoveTo(90, 60);
    Press(90, 60);
    Press(90, 60);
    MoveTo(100, 60);
    Tick();
    EXPECT_TRUE(Take({WE_SLIDER_CHANGED}).empty());
    EXPECT_FLOAT_EQ(slider->GetValue(), 50.0f);
}

TEST_F(SliderDrag, TheSliderIsHitOnItsTrackOrItsThumbAndPlaysMouseInOnEntering)
{
    slider->SetRect(0, 0, 20, 40, 0); // the thumb overhangs the track
    EXPECT_TRUE(slider->HitTest(150, 60));
    // The track ends at y 70, so at y 75 just the thumb, which starts at x 190, can be hit. The
    // next point has the same height but lies beside the thumb.
    EXPECT_TRUE(slider->HitTest(195, 75));
    EXPECT_FALSE(slider->HitTest(150, 75));
    EXPECT_FALSE(slider->HitTest(100, 60)); // on the track's edge
    MoveTo(150, 60);
    EXPECT_TRUE(slider->IsHovered());
    MoveTo(150, 200);
    EXPECT_FALSE(slider->IsHovered());
    EXPECT_EQ(Sounds("mouse_in"), 1u);
    EXPECT_EQ(Take({WE_CTRL_MOUSE_IN, WE_CTRL_MOUSE_OUT}),
              (std::vector<Event>{{WE_CTRL_MOUSE_IN, 0, 0}, {WE_CTRL_MOUSE_OUT, 0, 0}}));
}

TEST(Slider, MovingMovesTrackAndThumbTogether)
{
    cSliderSysCtrl s("s", nullptr);
    s.SetRect(0, 0, 20, 20, 0);
    s.SetFrame(100, 50, 200, 20, 0, 0, 0);
    s.Move(10, -5, 0);
    EXPECT_FLOAT_EQ(s.GetTrackRect().x, 110.0f);
    EXPECT_FLOAT_EQ(s.GetRect().y, 45.0f);
    // The value 50 had put the thumb at x 190, so the move by 10 takes it to 200 along with the
    // track.
    EXPECT_FLOAT_EQ(s.GetThumbRect().x, 200.0f);
    EXPECT_FLOAT_EQ(s.GetThumbRect().y, 45.0f);
}

} // namespace
