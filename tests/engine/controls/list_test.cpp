/*
 * Checks how a list lays out, scrolls, stores, selects and hovers its rows. The first tests use a
 * list without a window and read its state back directly. The later ones put a list of six rows
 * into a window, drive it with pointer moves and presses or direct calls, and compare the
 * selection events in order. Rows can share a string log that shows which of them the pointer
 * entered and left. The y axis points up throughout, so the first visible row has the highest y.
 */
#include "engine/gui/list_ctrl.h"

#include "controls_fixture.h"
#include "engine/gui/image_ctrl.h"

using namespace kiln;
using controls_test::Event;

namespace
{

// A row that records the pointer events the list passes to it.
class Row : public cImageCtrl
{
  public:
    explicit Row(std::vector<std::string>* seen, int n) : cImageCtrl("", nullptr), seen_(seen), n_(n) {}
    int OnEvent(int code, int p1, int p2) override
    {
        // Moves are dropped because they would flood the log. Whatever is not an enter is written
        // as a leave, so the log is meaningful only while rows get no other kinds of event. A null
        // seen_ turns logging off.
        if (seen_ && code != CE_MOUSE_MOVE)
            seen_->push_back((code == CE_MOUSE_ENTER ? "enter " : "leave ") + std::to_string(n_));
        return cImageCtrl::OnEvent(code, p1, p2);
    }

  private:
    std::vector<std::string>* seen_;
    int n_;
};

// Appends by passing the current count as the index. The data 100 + i identifies a row after later
// inserts and removals have shifted its index.
void Fill(cListCtrl& list, int count, std::vector<std::string>* seen = nullptr)
{
    for (int i = 0; i < count; ++i)
        list.InsertItem(list.GetCount(), new Row(seen, i), 100 + i);
}

struct RowsCase {
    const char* name;
    friend void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }
    float height;    // of the list
    float rowHeight; // of each row
    int rows;
    int ensure; // index to make visible from the top index 0, -1 for none
    int top;    // the top index afterwards
};

class VisibleRowsCases : public ::testing::TestWithParam<RowsCase>
{
};

TEST_P(VisibleRowsCases, CountsWholeRowsAndScrollsTheLeastToShowARow)
{
    const RowsCase& c = GetParam();
    cListCtrl list("l", nullptr);
    Fill(list, 10);
    // The last argument chooses what the rectangle applies to: 0 is the list itself, 8 is the size
    // of a row. With a height of 50 and rows of 16, three whole rows fit and the remaining 2 units
    // show nothing.
    list.SetRect(0, 0, 100, c.height, 0);
    list.SetRect(0, 0, 100, c.rowHeight, 8);
    EXPECT_EQ(list.GetVisibleRows(), c.rows);
    if (c.ensure >= 0)
        list.EnsureVisible(c.ensure);
    EXPECT_EQ(list.GetTopIndex(), c.top);
}

// Scrolling down stops as soon as the wanted row is the last visible one: for row 5 with three
// rows shown the top becomes 5 - 3 + 1 = 3, and for row 9 it becomes 7. Index 10 is one past the
// end and leaves the top at 0. Row heights of zero or less must give 0 rows rather than a division
// by zero or a negative count.
INSTANTIATE_TEST_SUITE_P(Rows, VisibleRowsCases,
                         ::testing::Values(RowsCase{"ThreeOfHeight16In50", 50, 16, 3, 5, 3},
                                           RowsCase{"AlreadyVisibleStays", 50, 16, 3, 2, 0},
                                           RowsCase{"LastRow", 50, 16, 3, 9, 7},
                                           RowsCase{"OutOfRangeIgnored", 50, 16, 3, 10, 0},
                                           RowsCase{"ExactFit", 48, 16, 3, -1, 0},
                                           RowsCase{"RowHigherThanTheList", 10, 16, 0, -1, 0},
                                           RowsCase{"RowsWithoutHeightShowNothing", 50, 0, 0, -1, 0},
                                           RowsCase{"NegativeRowHeightShowsNothing", 50, -16, 0, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(List, EnsureVisibleScrollsUpToARowAboveTheTop)
{
    cListCtrl list("l", nullptr);
    Fill(list, 10);
    // No row height is set here, so the default of 16 applies and three rows fit into 50.
    list.SetRect(0, 0, 100, 50, 0);
    list.SetTopIndex(6);
    // A row above the top becomes the new top itself, which leaves rows 4, 5 and 6 visible.
    list.EnsureVisible(4);
    EXPECT_EQ(list.GetTopIndex(), 4);
    EXPECT_TRUE(list.IsItemVisible(6));
    EXPECT_FALSE(list.IsItemVisible(7));
    list.SetTopIndex(10); // past the last row: ignored
    EXPECT_EQ(list.GetTopIndex(), 4);
}

TEST(List, LaysTheVisibleRowsOutFromTheTopDown)
{
    cListCtrl list("l", nullptr);
    Fill(list, 5);
    list.SetRect(10, 100, 80, 50, 0);
    list.SetTopIndex(1);
    // The list spans y 100 to 150, so the top row, index 1, starts at 150 - 16 = 134 and each
    // following row lies 16 lower.
    EXPECT_EQ(list.GetItem(1)->GetRect().y, 134.0f);
    EXPECT_EQ(list.GetItem(2)->GetRect().y, 118.0f);
    EXPECT_EQ(list.GetItem(3)->GetRect().y, 102.0f);
    EXPECT_EQ(list.GetItem(3)->GetRect().x, 10.0f);
    EXPECT_EQ(list.GetItem(3)->GetRect().w, 80.0f);
    EXPECT_EQ(list.GetItem(4)->GetRect().h, 0.0f); // not shown: never laid out
    // Moving shifts the rows already laid out by the same offset: row 3 goes from (10, 102) to
    // (15, 2).
    list.Move(5, -100, 0);
    EXPECT_EQ(list.GetItem(3)->GetRect().y, 2.0f);
    EXPECT_EQ(list.GetItem(3)->GetRect().x, 15.0f);
}

TEST(List, InsertsBeforeAnIndexOrAppendsAndKeepsEachRowsData)
{
    cListCtrl list("l", nullptr);
    Fill(list, 3); // data 100, 101, 102
    // Index 1 puts the new row before the one holding 101. Both 99 and -1 lie outside the list and
    // append instead.
    list.InsertItem(1, new Row(nullptr, 9), 7);
    list.InsertItem(99, new Row(nullptr, 9), 8);
    list.InsertItem(-1, new Row(nullptr, 9), 9);
    EXPECT_EQ(list.GetCount(), 6);
    const int want[] = {100, 7, 101, 102, 8, 9};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.GetItemData(i), want[i]) << i;
    EXPECT_EQ(list.GetItemData(6), 0);
    list.SetItemData(6, 1); // ignored
    list.SetItemData(0, 1);
    EXPECT_EQ(list.GetItemData(0), 1);
    // Takes out the row holding 7, which leaves five rows. Index 5 is then one past the end, so it
    // is ignored just like -1.
    list.RemoveItem(1);
    list.RemoveItem(-1);
    list.RemoveItem(5);
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetItemData(1), 101);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

class ListSelection : public controls_test::ControlsFixture
{
  protected:
    ListSelection() : list(new cListCtrl("list", window))
    {
        Fill(*list, 6, &seen);
        list->SetRect(0, 0, 100, 64, 0); // four rows: 48..64, 32..48, 16..32, 0..16
    }
    // The middle of a visible row, as a packed point.
    static int RowPoint(int row) { return PackGuiPoint(50, 56 - 16 * row); }
    void PressRow(int row)
    {
        // The move comes first so that the pointer is already over the list when the press
        // arrives.
        MoveTo(50, 56 - 16 * row);
        Press(50, 56 - 16 * row);
    }
    std::vector<Event> Selections() { return Take({WE_LIST_SELECTED}); }

    cListCtrl* list;
    std::vector<std::string> seen;
};

TEST_F(ListSelection, SelectingARowDeselectsTheOtherFirstAndReportsBothInOrder)
{
    list->SelectItem(4, true, true);
    EXPECT_EQ(Selections(), (std::vector<Event>{{WE_LIST_SELECTED, 4, 0}}));
    // In single selection the old row is deselected before the new one is selected. Both steps
    // send the same event with the row in p1, so a receiver has to ask IsSelected to tell them
    // apart.
    list->SelectItem(2, true, true);
    EXPECT_EQ(Selections(), (std::vector<Event>{{WE_LIST_SELECTED, 4, 0}, {WE_LIST_SELECTED, 2, 0}}));
    EXPECT_TRUE(list->IsSelected(2));
    EXPECT_FALSE(list->IsSelected(4));
    EXPECT_EQ(list->NextSelected(0), 2);
    // A result equal to the row count, here 6, means that no selected row was found from the start
    // index on.
    EXPECT_EQ(list->NextSelected(3), 6);
}

struct SelectCase {
    const char* name;
    friend void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.name; }
    bool multi;
    std::vector<int> pressed; // rows pressed in order
    std::vector<int> reports; // WE_LIST_SELECTED p1 in order
    std::vector<int> selected;
};

class ListPressCases : public ListSelection, public ::testing::WithParamInterface<SelectCase>
{
};

TEST_P(ListPressCases, APressSelectsTheRowUnderThePointer)
{
    const SelectCase& c = GetParam();
    list->SetMultiselect(c.multi);
    for (int row : c.pressed)
        PressRow(row);
    std::vector<int> reports;
    for (const Event& e : Selections())
        reports.push_back(e.p1);
    EXPECT_EQ(reports, c.reports);
    std::vector<int> selected;
    // NextSelected includes its start index in the search, so the loop must continue from i + 1 or
    // it would find the same row forever.
    for (int i = list->NextSelected(0); i < list->GetCount(); i = list->NextSelected(i + 1))
        selected.push_back(i);
    EXPECT_EQ(selected, c.selected);
}

// SingleMoves reports 1, then 1 again for its deselection, then 3. With multiselect a press
// affects just its own row, so the third press of MultiToggles takes row 1 out and leaves row 3.
INSTANTIATE_TEST_SUITE_P(Presses, ListPressCases,
                         ::testing::Values(SelectCase{"Single", false, {1}, {1}, {1}},
                                           SelectCase{"SingleMoves", false, {1, 3}, {1, 1, 3}, {3}},
                                           SelectCase{"SingleAgainDoesNothing", false, {1, 1}, {1}, {1}},
                                           SelectCase{"MultiAdds", true, {1, 3}, {1, 3}, {1, 3}},
                                           SelectCase{"MultiToggles", true, {1, 3, 1}, {1, 3, 1}, {3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListSelection, APressTakesTheFocusEvenOffTheRows)
{
    // Removing from the back keeps the remaining indices valid. The press at y 8 then falls inside
    // the list but below its last row, which ends at 16.
    list->RemoveItem(5);
    list->RemoveItem(4);
    list->RemoveItem(3); // three rows: 16..64
    PressRow(3);
    EXPECT_TRUE(Selections().empty());
    EXPECT_EQ(window->focus, list);
}

TEST_F(ListSelection, DisabledRowsAreNeitherSelectedNorReported)
{
    list->EnableItem(2, false);
    EXPECT_TRUE(list->IsItemDisabled(2));
    EXPECT_FALSE(list->IsItemEnabled(2));
    // An index outside the list counts as disabled, so callers need no separate range check.
    EXPECT_TRUE(list->IsItemDisabled(60));
    PressRow(2);
    list->SelectItem(2, true, true);
    EXPECT_TRUE(Selections().empty());
    EXPECT_FALSE(list->IsSelected(2));
}

TEST_F(ListSelection, DeselectingAndSelectingWithoutNotice)
{
    list->SelectItem(1, true, false);
    // Selecting row 3 silently deselects row 1 as well, which is why the next call finds nothing
    // to deselect and reports nothing.
    list->SelectItem(3, true, false);
    list->SelectItem(1, false, true); // not selected any more: nothing
    list->SelectItem(3, false, true);
    EXPECT_EQ(Selections(), (std::vector<Event>{{WE_LIST_SELECTED, 3, 0}}));
    EXPECT_EQ(list->NextSelected(0), list->GetCount());
}

TEST_F(ListSelection, AWindowFunctionThatEmptiesTheListOnTheDeselectionEndsTheSelection)
{
    // The reaction runs inside the report of row 4's deselection.
    class Clearing : public cWindowFunction
    {
      public:
        int OnEvent(cWindow*, int code, int, int) override
        {
            // The null check keeps the function idle until the test hands it a list.
            if (code == WE_LIST_SELECTED && list)
                list->Clear();
            return 0;
        }
        cListCtrl* list = nullptr;
    };
    auto fn = std::make_unique<Clearing>();
    // The window takes the unique_ptr over, so a plain pointer is kept to arm the function later.
    Clearing* clearing = fn.get();
    cWindow* w = gui.CreateWindow("clearing", std::move(fn));
    auto* l = new cListCtrl("l", w);
    Fill(*l, 6);
    l->SelectItem(4, true, false);
    clearing->list = l;
    // Row 4 is deselected first, and its report empties the list while SelectItem is still
    // running. Index 2 no longer names a row when control returns there, so nothing may be
    // selected or read through it.
    l->SelectItem(2, true, true);
    EXPECT_EQ(l->GetCount(), 0);
}

TEST_F(ListSelection, ThePointerIsTrackedOverTheVisibleRowsAndLeavesWithTheList)
{
    MoveTo(50, 56);
    MoveTo(50, 40);
    // Still inside row 1, which spans 32 to 48, so the log gains no second enter.
    MoveTo(50, 41);
    EXPECT_EQ(list->GetHoverIndex(), 1);
    MoveTo(500, 500);
    EXPECT_EQ(list->GetHoverIndex(), -1);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter 0", "leave 0", "enter 1", "leave 1"}));
    EXPECT_EQ(Take({WE_CTRL_MOUSE_IN, WE_CTRL_MOUSE_OUT}),
              (std::vector<Event>{{WE_CTRL_MOUSE_IN, 0, 0}, {WE_CTRL_MOUSE_OUT, 0, 0}}));
    list->SetTopIndex(2);
    // The hover index is an item index, not a position in the view: with the top at 2, the first
    // visible row is item 2.
    list->OnEvent(CE_MOUSE_MOVE, 0, RowPoint(0));
    EXPECT_EQ(list->GetHoverIndex(), 2);
    // Row 5 is not the hovered one, yet its removal also clears the hover index.
    list->RemoveItem(5);
    EXPECT_EQ(list->GetHoverIndex(), -1);
}

TEST_F(ListSelection, RemovingASelectedRowRemovesTheSelection)
{
    list->SelectItem(3, true, false);
    list->RemoveItem(3);
    // The row that moves up to index 3 must not inherit the selection of the removed one.
    EXPECT_EQ(list->NextSelected(0), list->GetCount());
}

} // namespace
