// Sorting and grouping of a grid window: value comparison, multi-column sorts, automatic group rows, added rows.
#include "GridFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Checks how a grid orders its rows when sorted and grouped, mostly by reading the whole display
// order as one string and comparing it with the expected one. The fixture opens a real grid window
// with three columns, and small helpers fill the grid, or a second grid of a derived kind, with
// the same five sample rows. Rows go in without an immediate layout, so a layout has to run,
// through AdjustLayout, a sort or grouping call, or the posted message, before positions are read.
// The table-driven tests share one grid between their cases and undo the previous case's settings
// first.
COleVariant Int64Value(LONGLONG value)
{
    COleVariant v;
    // A new variant is VT_EMPTY and owns nothing, so the tag and the union member can be written
    // directly. The two must agree, because the tag decides which member is read.
    v.vt = VT_I8;
    v.llVal = value;
    return v;
}

// Builds a variant of a chosen type from a double, so that one parameter type can feed a whole
// case table. The value is cast to the union member that belongs to the tag; 4000000000.0, for
// example, fits the unsigned 32-bit member but would not fit a signed one. A type not listed is
// written through the 64-bit member.
COleVariant TypedValue(VARTYPE type, double value)
{
    COleVariant v;
    v.vt = type;
    switch (type) {
    case VT_I2: v.iVal = static_cast<SHORT>(value); break;
    case VT_UI4: v.ulVal = static_cast<ULONG>(value); break;
    case VT_R8: v.dblVal = value; break;
    case VT_DATE: v.date = value; break;
    // VARIANT_TRUE is -1, so a plain numeric comparison would put TRUE before FALSE. The "FALSE
    // before TRUE" case depends on this representation.
    case VT_BOOL: v.boolVal = value != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    default: v.llVal = static_cast<LONGLONG>(value); break;
    }
    return v;
}

class GridSort : public GridTest
{
protected:
    // The base fixture comes first, then the window, then the columns. If the window does not
    // open, the assertion ends the set-up before any column is added and the test body does not
    // run.
    void SetUp() override
    {
        GridTest::SetUp();
        ASSERT_TRUE(OpenGridWindow(owner, grid));
        AddColumns(3, 80);
    }
    void TearDown() override
    {
        // The windows are closed while the owner and the grid are both alive, and before the base
        // fixture is taken down.
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }
    // A row tagged by its name in column 0, a 64-bit value in column 1 and a text in column 2.
    CLxGridRow* Add(const wchar_t* tag, LONGLONG number, const wchar_t* text) { return AddTo(grid, tag, number, text); }
    // Static, so that it can also fill a grid other than the fixture's. Every FALSE holds back the
    // immediate update, which lets several rows be added before one layout; until that layout
    // runs, the display order does not include the new row reliably. The returned pointer is for
    // inspection, and the callers do not delete a row once it has been added.
    static CLxGridRow* AddTo(CLxGridCtrl& target, const wchar_t* tag, LONGLONG number, const wchar_t* text)
    {
        CLxGridRow* row = target.CreateRow(3);
        row->GetItem(0)->SetValue(COleVariant(tag), FALSE);
        row->GetItem(1)->SetValue(Int64Value(number), FALSE);
        row->GetItem(2)->SetValue(COleVariant(text), FALSE);
        target.AddRow(row, FALSE);
        return row;
    }
    // The display order: data rows by their tag, automatic group rows as [caption].
    std::string Order() { return OrderOf(grid); }
    // Walks positions rather than stored rows, so automatic group rows appear between the data
    // rows. Rows inside a collapsed group keep their positions and are listed too, which means
    // that this string alone cannot show whether a group is open.
    static std::string OrderOf(CLxGridCtrl& target)
    {
        std::string out;
        for (int i = 0; i < target.GetPositionCount(); ++i) {
            CLxGridRow* row = target.GetRowAtPosition(i);
            CString text = row->IsAutoGroup() ? L"[" + row->GetItem(0)->GetLabel() + L"]" : row->GetItem(0)->GetLabel();
            out += (out.empty() ? "" : " ") + std::string(CStringA(text));
        }
        return out;
    }
    // Another grid, of a derived kind, in a window of its own with the fixture's three columns and sample rows.
    static void OpenWithSample(CWnd& targetOwner, CLxGridCtrl& target)
    {
        // A failed ASSERT returns from this helper and not from the test that called it, so
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE. All three columns get the same title,
        // which is why captions in these grids read "Column: pear" and not "Column 2: pear".
        ASSERT_TRUE(OpenGridWindow(targetOwner, target, CRect(0, 0, 400, 300), CRect(0, 0, 600, 500), 101));
        for (int c = 0; c < 3; ++c)
            target.InsertColumn(c, L"Column", 80);
        AddSampleTo(target);
    }
    void AddSample() { AddSampleTo(grid); }
    // The values repeat on purpose: -5 and 30 occur twice, apple twice and pear three times. Ties
    // therefore occur in both columns, and a sort that disturbs the order of equal rows shows up
    // in the expected strings.
    static void AddSampleTo(CLxGridCtrl& target)
    {
        AddTo(target, L"a", 30, L"pear");
        AddTo(target, L"b", -5, L"apple");
        AddTo(target, L"c", 30, L"apple");
        AddTo(target, L"d", 7, L"pear");
        AddTo(target, L"e", -5, L"pear");
        target.AdjustLayout();
    }

    // A member of this class, so it is destroyed before the members of the base fixture. TearDown
    // closes the windows explicitly and does not leave that to the destructors.
    CWnd owner;
};

// A grid whose rows keep the order they were added in: a sort leaves them, grouping only groups them.
class UnsortedGrid : public CLxGridCtrl {
public:
    UnsortedGrid() { m_bSortRows = FALSE; }
};

// A grid that names its groups itself: rows tagged "b" form custom group 7, the others are named by their item.
class NamingGrid : public CLxGridCtrl {
public:
    // A value of 0 or more would name a custom group, and -1 hands the row back to grouping by its
    // item. With the sample rows only "b" gets 7, and its caption becomes "custom 7/2" when column
    // 2 is grouped.
    int GetGroupByValueIndex(CLxGridRow* row, int column) override
    {
        return row->GetItem(0)->GetLabel() == L"b" ? 7 : -1;
    }
    CString GetGroupCaption(int valueIndex, int column) override
    {
        CString text;
        text.Format(L"custom %d/%d", valueIndex, column);
        return text;
    }
    CString GetGroupItemCaption(int column, CLxGridItem* item) override { return L"by " + item->GetLabel(); }
};

} // namespace

// Each pair is compared in both directions, so a comparison that is right one way but not
// antisymmetric fails as well. The items stand alone and belong to no row.
TEST_F(GridSort, ItemsCompareByValueTypeThenByLabel)
{
    struct Case
    {
        const char* name;
        COleVariant first, second;
        int expected;
    };
    const double nan = std::nan("");
    // Several pairs are picked so that a narrower or simpler comparison gives the wrong sign. Cut
    // to 32 bits, -4000000000 becomes 294967296, which is above 3; 4000000000 read as signed
    // becomes -294967296, which is below 1. By character code "Banana" would come before "apple".
    // The text "10" and the number 9 have different types, so their labels decide, and "10"
    // precedes "9".
    const Case cases[] = {
        {"64-bit below", Int64Value(-4000000000LL), Int64Value(3), -1},
        {"64-bit above the 32-bit range", Int64Value(5000000000LL), Int64Value(4000000000LL), 1},
        {"64-bit equal", Int64Value(9), Int64Value(9), 0},
        {"16-bit", TypedValue(VT_I2, -2), TypedValue(VT_I2, 1), -1},
        {"unsigned 32-bit", TypedValue(VT_UI4, 4000000000.0), TypedValue(VT_UI4, 1), 1},
        {"dates chronologically", TypedValue(VT_DATE, 40000.5), TypedValue(VT_DATE, 40001.0), -1},
        {"FALSE before TRUE", TypedValue(VT_BOOL, 0), TypedValue(VT_BOOL, 1), -1},
        {"NaN is unordered", TypedValue(VT_R8, nan), TypedValue(VT_R8, 1), 1},
        {"strings equal", COleVariant(L"Mail"), COleVariant(L"Mail"), 0},
        {"strings by locale", COleVariant(L"apple"), COleVariant(L"Banana"), -1},
        {"different types by label", COleVariant(L"10"), Int64Value(9), -1},
    };
    for (const Case& c : cases) {
        CLxGridItem a(c.first), b(c.second);
        EXPECT_EQ(grid.CompareItems(&a, &b), c.expected) << c.name;
        // Swapping normally flips the sign. NaN is neither equal to nor below a number, so both
        // directions give 1. The condition recognises that case as a VT_R8 pair expecting 1, so an
        // ordinary pair of doubles has to be listed with the smaller value first.
        EXPECT_EQ(grid.CompareItems(&b, &a), c.first.vt == c.second.vt && c.expected == 1 && c.first.vt == VT_R8
                                                 ? 1 : -c.expected) << c.name << " (swapped)";
    }
    // Both labels empty: the images decide.
    CLxGridItem a{COleVariant()}, b{COleVariant()};
    // Image 3 against image 1 gives 1, so the higher image index sorts later.
    a.SetImage(3, FALSE);
    b.SetImage(1, FALSE);
    EXPECT_EQ(grid.CompareItems(&a, &b), 1);
}

// The expected strings rest on a stable sort. Ascending by number gives -5 (b, e), 7 (d), 30 (a,
// c), and descending gives "a c d b e": the groups of equal values change places, but the rows
// inside them do not.
TEST_F(GridSort, SortsBySeveralColumnsWithTiesAndDescendingOrder)
{
    AddSample();
    struct Key
    {
        int column;
        BOOL ascending;
    };
    struct Case
    {
        const char* name;
        BOOL multiple;
        std::vector<Key> keys;
        std::vector<int> order; // display order of the columns; empty keeps index order
        const char* expected;
    };
    // With several sort columns the display order of the columns ranks the keys. Number ascending
    // and text descending give "e b d a c" while the number column stands to the left, since text
    // only settles the ties b/e and a/c. With the order 2, 1, 0 text ranks first: the pears e, d,
    // a by number, then the apples b, c.
    const Case cases[] = {
        {"one 64-bit column, ties keep the added order", FALSE, {{1, TRUE}}, {}, "b e d a c"},
        {"one 64-bit column descending", FALSE, {{1, FALSE}}, {}, "a c d b e"},
        {"text column descending, ties kept", FALSE, {{2, FALSE}}, {}, "a d e b c"},
        {"a second click replaces the first without multiple sort", FALSE, {{2, TRUE}, {1, FALSE}}, {}, "a c d b e"},
        {"number then text descending", TRUE, {{1, TRUE}, {2, FALSE}}, {}, "e b d a c"},
        {"the order of the clicks plays no part", TRUE, {{2, TRUE}, {1, FALSE}}, {}, "c a d b e"},
        {"the column shown further left is the stronger key", TRUE, {{1, TRUE}, {2, FALSE}}, {2, 1, 0},
         "e d a b c"},
    };
    for (const Case& c : cases) {
        grid.EnableMultipleSort(c.multiple);
        // The grid keeps its sort columns and column order from the case before, so both are reset
        // here. An empty order list has to restore the index order explicitly, or a case placed
        // after a reordered one would rank its keys wrongly.
        for (int column = 0; column < 3; ++column)
            grid.GetColumnsInfo().RemoveSortColumn(column);
        if (c.order.empty()) {
            for (int p = 0; p < 3; ++p)
                grid.GetColumnsInfo().ChangeColumnOrder(p, p);
        } else {
            for (int p = 0; p < 3; ++p)
                grid.GetColumnsInfo().ChangeColumnOrder(p, c.order[static_cast<size_t>(p)]);
        }
        // The last argument asks to add to the existing sort, yet without multiple sort the newer
        // column still replaces the older one. In the replacing case a stays before c, whereas a
        // leftover ascending text key would put c first.
        for (const Key& key : c.keys)
            grid.SetSortColumn(key.column, key.ascending, TRUE);
        EXPECT_EQ(Order(), c.expected) << c.name;
    }
}

// With a single sort column the clicks alternate between ascending and descending and never return
// to unsorted. With multiple sort the third click removes the column, and the other sorted column
// keeps its state throughout.
TEST_F(GridSort, HeaderClickCycleWithAndWithoutMultipleSort)
{
    AddSample();
    struct Case
    {
        const char* name;
        BOOL multiple;
        int clicks;
        int expectedState; // of column 1
        int otherState;    // of column 2, sorted ascending before the clicks
    };
    const Case cases[] = {
        {"single: one click ascends", FALSE, 1, 1, 0},   {"single: two descend", FALSE, 2, -1, 0},
        {"single: three ascend again", FALSE, 3, 1, 0},  {"multiple: one click adds", TRUE, 1, 1, 1},
        {"multiple: two descend", TRUE, 2, -1, 1},       {"multiple: three remove", TRUE, 3, 0, 1},
    };
    for (const Case& c : cases) {
        grid.EnableMultipleSort(c.multiple);
        // Each case must start with column 1 unsorted, because a state left by the previous case
        // would shift the click count. The FALSE in the next call makes column 2 the sole sort
        // column.
        grid.GetColumnsInfo().RemoveSortColumn(1);
        grid.SetSortColumn(2, TRUE, FALSE);
        for (int i = 0; i < c.clicks; ++i)
            grid.ToggleColumnSort(1);
        EXPECT_EQ(grid.GetColumnsInfo().GetColumnSortState(1), c.expectedState) << c.name;
        EXPECT_EQ(grid.GetColumnsInfo().GetColumnSortState(2), c.otherState) << c.name;
    }
    // Every flag bit except the one with value 4 is passed. Column 2 is then made the sole sort
    // column, so a state of 0 for column 1 after the toggle shows that the click was ignored.
    grid.EnableHeader(TRUE, 0xFFFFFFFF & ~4u);
    grid.EnableMultipleSort(FALSE);
    grid.SetSortColumn(2, TRUE, FALSE);
    grid.ToggleColumnSort(1);
    EXPECT_EQ(grid.GetColumnsInfo().GetColumnSortState(1), 0) << "without the click-sorts flag";
}

TEST_F(GridSort, GroupingMakesCaptionedGroupRowsAndKeepsCollapsedGroups)
{
    AddSample();
    // The sort by number orders the rows inside each group, while the grouping column ranks above
    // it: apple holds b (-5) and c (30), pear holds e (-5), d (7) and a (30).
    grid.SetSortColumn(1, TRUE, FALSE);
    grid.InsertGroupColumn(0, 2);
    EXPECT_EQ(Order(), "[Column 2: apple] b c [Column 2: pear] e d a");
    CLxGridRow* apple = grid.GetRowAtPosition(0);
    ASSERT_TRUE(apple->IsAutoGroup());
    EXPECT_EQ(apple->GetSubItemsCount(), 2);
    EXPECT_EQ(grid.GetRowAtPosition(1)->GetParent(), apple);

    // Two levels: the first row of a new outer value opens both; the inner row is a sub-row of the outer one.
    grid.InsertGroupColumn(1, 1);
    EXPECT_EQ(Order(), "[Column 2: apple] [Column 1: -5] b [Column 1: 30] c "
                       "[Column 2: pear] [Column 1: -5] e [Column 1: 7] d [Column 1: 30] a");
    EXPECT_EQ(grid.GetRowAtPosition(1)->GetParent(), grid.GetRowAtPosition(0));
    EXPECT_EQ(grid.GetRowAtPosition(2)->GetParent(), grid.GetRowAtPosition(1));

    // A collapsed group stays collapsed when the rows are sorted again; the others stay open.
    grid.GetRowAtPosition(5)->Expand(FALSE); // pear
    // Column 1 is both the sort key and the inner grouping level, so reversing it turns round the
    // inner group rows as well as the data. The outer groups by column 2 stay ascending, and pear
    // therefore remains at position 5.
    grid.SetSortColumn(1, FALSE, FALSE);
    EXPECT_EQ(Order(), "[Column 2: apple] [Column 1: 30] c [Column 1: -5] b "
                       "[Column 2: pear] [Column 1: 30] a [Column 1: 7] d [Column 1: -5] e");
    EXPECT_TRUE(grid.GetRowAtPosition(0)->IsExpanded());
    EXPECT_FALSE(grid.GetRowAtPosition(5)->IsExpanded());
    // Position 7 is the data row a, two levels below the collapsed pear group. A row is hidden
    // when an ancestor further up is collapsed, even though its own inner group was not touched.
    EXPECT_FALSE(grid.GetRowAtPosition(7)->IsVisible());

    // Ungrouped, the rows lose the group rows as parents and show again.
    grid.RemoveGroupColumn(1);
    grid.RemoveGroupColumn(2);
    // The sort by number, descending, outlives the grouping. Rows a and c both hold 30 and come
    // back in the order they were added, although grouping had shown c before a.
    EXPECT_EQ(Order(), "a c d b e");
    for (int i = 0; i < grid.GetPositionCount(); ++i) {
        EXPECT_EQ(grid.GetRowAtPosition(i)->GetParent(), nullptr);
        EXPECT_TRUE(grid.GetRowAtPosition(i)->IsVisible());
    }
}

// The sort column is accepted but moves nothing. Grouping then compares neighbouring rows only:
// the texts pear, apple, apple, pear, pear form three runs, so pear gets two group rows.
TEST_F(GridSort, WithoutRowSortingRowsKeepTheirOrderAndEachRunOfAValueIsAGroup)
{
    UnsortedGrid unsorted;
    CWnd unsortedOwner;
    ASSERT_NO_FATAL_FAILURE(OpenWithSample(unsortedOwner, unsorted));
    unsorted.SetSortColumn(1, TRUE, FALSE);
    EXPECT_EQ(OrderOf(unsorted), "a b c d e");
    unsorted.InsertGroupColumn(0, 2);
    EXPECT_EQ(OrderOf(unsorted), "[Column: pear] a [Column: apple] b c [Column: pear] d e");
    ASSERT_TRUE(unsorted.GetRowAtPosition(2)->IsAutoGroup());
    EXPECT_EQ(unsorted.GetRowAtPosition(3)->GetParent(), unsorted.GetRowAtPosition(2));
    EXPECT_EQ(unsorted.GetRowAtPosition(2)->GetSubItemsCount(), 2);
    // The local window is closed by hand, since TearDown knows only the fixture's own. It has to
    // happen before the function ends and destroys the owner and the grid.
    CloseGridWindow(unsortedOwner, unsorted);
}

// Without a sort column the data rows keep their added order inside a group. Grouping by column 1
// still arranges the inner groups by value, -5, 7 and 30 under pear.
TEST_F(GridSort, ACollapsedGroupKeepsItsLevelWhenAnInnerGroupingIsAdded)
{
    AddSample();
    grid.InsertGroupColumn(0, 2);
    ASSERT_EQ(Order(), "[Column 2: apple] b c [Column 2: pear] a d e");
    grid.GetRowAtPosition(3)->Expand(FALSE); // pear

    // The outer pear group stays collapsed; the new inner groups under it open.
    grid.InsertGroupColumn(1, 1);
    ASSERT_EQ(Order(), "[Column 2: apple] [Column 1: -5] b [Column 1: 30] c "
                       "[Column 2: pear] [Column 1: -5] e [Column 1: 7] d [Column 1: 30] a");
    EXPECT_TRUE(grid.GetRowAtPosition(0)->IsExpanded());
    // The pear group has moved from position 3 to position 5, so its collapsed state has to follow
    // the group itself and not the position. Positions 6 and 8 are new inner groups, which must
    // not inherit it.
    EXPECT_FALSE(grid.GetRowAtPosition(5)->IsExpanded());
    EXPECT_TRUE(grid.GetRowAtPosition(6)->IsExpanded());
    EXPECT_TRUE(grid.GetRowAtPosition(8)->IsExpanded());
}

TEST_F(GridSort, AutomaticGroupRowsAreNamedByColumnAndValue)
{
    AddSample();
    grid.InsertGroupColumn(0, 2);
    CLxGridRow* apple = grid.GetRowAtPosition(0);
    ASSERT_TRUE(apple->IsAutoGroup());
    // The name drawn as the caption, shown as the tooltip and read by accessibility.
    EXPECT_EQ(apple->GetName(), CString(L"Column 2: apple"));
    // A marker text shows whether the call writes to its output at all, which the return value
    // alone does not tell.
    CString text = L"kept";
    EXPECT_TRUE(grid.GetGroupRowText(apple, text));
    EXPECT_EQ(text, CString(L"Column 2: apple"));

    // A data row, and a group row that grouping did not make, give no group text.
    text = L"kept";
    EXPECT_FALSE(grid.GetGroupRowText(grid.GetRowAtPosition(1), text));
    EXPECT_EQ(text, CString(L"kept"));
    // A group row made by hand lacks the automatic flag, so its name is the general "Group" and
    // not the caption it was created with. It is never added to the grid, which leaves the test to
    // delete it.
    CLxGridRow* manual = grid.CreateGroupRow(L"Manual");
    EXPECT_FALSE(grid.GetGroupRowText(manual, text));
    EXPECT_EQ(manual->GetName(), CString(L"Group"));
    delete manual;

    // An automatic group row with an empty caption gives that empty text, and FALSE.
    CLxGridRow* unnamed = grid.CreateGroupRow(L"");
    // The flag is set by hand to get an automatic group row without a caption. The result shows
    // that FALSE does not promise an untouched text: here the marker is overwritten with an empty
    // string.
    unnamed->SetFlags(unnamed->GetFlags() | CLxGridRow::FlagAutoGroup);
    text = L"kept";
    EXPECT_FALSE(grid.GetGroupRowText(unnamed, text));
    EXPECT_EQ(text, CString());
    delete unnamed;
}

// The new rows must be merged into an existing order. Row f with 8 goes between d (7) and a (30)
// in the pear group, and cherry opens a group between apple and pear, which brings the count to
// three.
TEST_F(GridSort, AddedRowsTakeTheirSortedPlaceAndOpenNewGroups)
{
    AddSample();
    grid.SetSortColumn(1, TRUE, FALSE);
    grid.InsertGroupColumn(0, 2);
    Add(L"f", 8, L"pear");   // inside an existing group, no new group row
    Add(L"g", 1, L"cherry"); // a new group between the others
    grid.AdjustLayout();
    EXPECT_EQ(Order(), "[Column 2: apple] b c [Column 2: cherry] g [Column 2: pear] e d f a");
    EXPECT_EQ(grid.GetGroupRowCount(FALSE), 3);

    // Posted: the layout message places the row.
    grid.RemoveGroupColumn(2);
    CLxGridRow* row = grid.CreateRow(3);
    row->GetItem(0)->SetValue(COleVariant(L"h"), FALSE);
    row->GetItem(1)->SetValue(Int64Value(-6), FALSE);
    row->GetItem(2)->SetValue(COleVariant(L"x"), FALSE);
    grid.AddRow(row, TRUE);
    MSG msg;
    // AdjustLayout is not called here; the row gets its place when the posted message is handled.
    // The loop empties the queue of the grid's window so that this has happened before the order
    // is read.
    while (::PeekMessageW(&msg, grid.GetSafeHwnd(), 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
    EXPECT_EQ(Order(), "h b e g d f a c");
}

// Grouping a tree: a row holding sub-rows goes to the group of its value, its sub-rows follow it, sorted among
// themselves and not grouped, and each value has one group row.
TEST_F(GridSort, GroupingATreeKeepsSubRowsUnderTheirRowAndOneGroupRowPerValue)
{
    // A parent is named by its tag and has to be listed before its sub-rows, with holds set. Tags
    // must be unique within a case, because the lookup goes by tag.
    struct Node {
        const wchar_t* tag;
        LONGLONG number;
        const wchar_t* text;
        const wchar_t* parent; // tag of the row it is a sub-row of
        bool holds;            // may hold sub-rows
    };
    struct Case {
        const char* name;
        std::vector<Node> rows;
        int sortColumn; // -1: none
        BOOL ascending;
        std::vector<int> groups;
        const char* expected; // each row shown by its depth and tag, group rows as [caption]
    };
    // Only top-level rows are grouped. In the two-level case P and a share apple and 10 and so one
    // pair of group rows, while Q, y and z stay below P whatever their own values. Sorting works
    // among siblings: descending, the apple group runs c (30), P (10), b (-5), and below P come x
    // (3) and w (1).
    const Case cases[] = {
        {"a sub-row whose value sorts first stays under its row",
         {{L"a", 5, L"apple", nullptr, false}, {L"P", 10, L"pear", nullptr, true}, {L"x", 1, L"apple", L"P", false}},
         1,
         TRUE,
         {2},
         "0[Column 2: apple] 1a 0[Column 2: pear] 1P 2x"},
        {"two rows with sub-rows of one value share its group row",
         {{L"P", 10, L"apple", nullptr, true},
          {L"x", 1, L"pear", L"P", false},
          {L"Q", 5, L"apple", nullptr, true},
          {L"y", 2, L"pear", L"Q", false},
          {L"a", 1, L"pear", nullptr, false}},
         1,
         TRUE,
         {2},
         "0[Column 2: apple] 1P 2x 1Q 2y 0[Column 2: pear] 1a"},
        {"the other rows of the group sort around the row with sub-rows, which are sorted",
         {{L"a", 30, L"pear", nullptr, false},
          {L"b", -5, L"apple", nullptr, false},
          {L"P", 10, L"apple", nullptr, true},
          {L"x", 3, L"pear", L"P", false},
          {L"w", 1, L"apple", L"P", false},
          {L"c", 30, L"apple", nullptr, false},
          {L"d", 7, L"pear", nullptr, false}},
         1,
         TRUE,
         {2},
         "0[Column 2: apple] 1b 1P 2w 2x 1c 0[Column 2: pear] 1d 1a"},
        {"sorted descending",
         {{L"a", 30, L"pear", nullptr, false},
          {L"b", -5, L"apple", nullptr, false},
          {L"P", 10, L"apple", nullptr, true},
          {L"x", 3, L"pear", L"P", false},
          {L"w", 1, L"apple", L"P", false},
          {L"c", 30, L"apple", nullptr, false},
          {L"d", 7, L"pear", nullptr, false}},
         1,
         FALSE,
         {2},
         "0[Column 2: apple] 1c 1P 2x 2w 1b 0[Column 2: pear] 1a 1d"},
        {"a row that may hold sub-rows but has none",
         {{L"a", 1, L"pear", nullptr, false}, {L"P", 2, L"apple", nullptr, true}, {L"b", 3, L"apple", nullptr, false}},
         1,
         TRUE,
         {2},
         "0[Column 2: apple] 1P 1b 0[Column 2: pear] 1a"},
        {"two grouping columns, a tree two levels deep, sub-rows in the order added",
         {{L"P", 10, L"apple", nullptr, true},
          {L"Q", 2, L"pear", L"P", true},
          {L"z", 0, L"apple", L"Q", false},
          {L"y", 1, L"pear", L"P", false},
          {L"b", 3, L"pear", nullptr, false},
          {L"a", 10, L"apple", nullptr, false}},
         -1,
         TRUE,
         {2, 1},
         "0[Column 2: apple] 1[Column 1: 10] 2P 3Q 4z 3y 2a 0[Column 2: pear] 1[Column 1: 3] 2b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.RemoveAll();
        // The rows are removed above, but sort and group columns are settings of the columns and
        // would carry over into the next case.
        for (int column = 0; column < 3; ++column) {
            grid.GetColumnsInfo().RemoveSortColumn(column);
            grid.GetColumnsInfo().RemoveGroupColumn(column);
        }
        std::vector<std::pair<std::wstring, CLxGridRow*>> added;
        for (const Node& node : c.rows) {
            CLxGridRow* row = grid.CreateRow(3);
            row->GetItem(0)->SetValue(COleVariant(node.tag), FALSE);
            row->GetItem(1)->SetValue(Int64Value(node.number), FALSE);
            row->GetItem(2)->SetValue(COleVariant(node.text), FALSE);
            if (node.holds)
                row->AllowSubItems();
            CLxGridRow* parent = nullptr;
            // Searches the rows made so far. A row without a parent tag finds nothing and is added
            // to the grid itself, at the top level.
            for (const auto& earlier : added)
                if (node.parent != nullptr && earlier.first == node.parent)
                    parent = earlier.second;
            if (parent != nullptr)
                parent->AddSubItem(row, FALSE);
            else
                grid.AddRow(row, FALSE);
            added.emplace_back(node.tag, row);
        }
        // Sorting and grouping are set on the column settings directly and not through the grid.
        // The layout is therefore marked dirty below, and a single AdjustLayout then applies all
        // the settings at once.
        if (c.sortColumn >= 0)
            grid.GetColumnsInfo().SetSortColumn(c.sortColumn, c.ascending, FALSE);
        for (size_t i = 0; i < c.groups.size(); ++i)
            grid.GetColumnsInfo().InsertGroupColumn(static_cast<int>(i), c.groups[i]);
        grid.SetLayoutDirty(TRUE);
        grid.AdjustLayout();

        std::string shown;
        for (int p = 0; p < grid.GetPositionCount(); ++p) {
            CLxGridRow* row = grid.GetRowAtPosition(p);
            const CString label =
                row->IsAutoGroup() ? L"[" + row->GetItem(0)->GetLabel() + L"]" : row->GetItem(0)->GetLabel();
            shown +=
                (shown.empty() ? "" : " ") + std::to_string(row->GetHierarchyLevel()) + std::string(CStringA(label));
            // Each row's parent is the nearest row before it one level up.
            const CLxGridRow* expected = nullptr;
            // Checks the parent pointers against the displayed depths. For y at level 3 in the
            // last case the search passes z (4) and Q (3) and stops at P (2). A row at level 0
            // finds no row at level -1, so its parent must be null.
            for (int q = p - 1; q >= 0 && expected == nullptr; --q)
                if (grid.GetRowAtPosition(q)->GetHierarchyLevel() == row->GetHierarchyLevel() - 1)
                    expected = grid.GetRowAtPosition(q);
            EXPECT_EQ(row->GetParent(), expected) << "row " << p;
        }
        EXPECT_EQ(shown, c.expected);
    }
}

// Both ways of naming meet in one order. The rows answering -1 are grouped by their item, c under
// apple and a, d, e under pear, and the custom group of b follows them.
TEST_F(GridSort, ADerivedGridNamesItsGroupRows)
{
    NamingGrid naming;
    CWnd namingOwner;
    ASSERT_NO_FATAL_FAILURE(OpenWithSample(namingOwner, naming));
    naming.InsertGroupColumn(0, 2);
    EXPECT_EQ(OrderOf(naming), "[by apple] c [by pear] a d e [custom 7/2] b");
    // The grid's own caption names the column and the item's label; without an item it is empty.
    CLxGridItem* pear = naming.GetRowAtPosition(3)->GetItem(2);
    // The qualified call bypasses the override in NamingGrid and reaches the grid's own caption.
    // Position 3 is row a, whose item in column 2 is pear.
    EXPECT_EQ("Column: pear", std::string(CStringA(naming.CLxGridCtrl::GetGroupItemCaption(2, pear))));
    EXPECT_TRUE(naming.CLxGridCtrl::GetGroupItemCaption(2, nullptr).IsEmpty());
    CloseGridWindow(namingOwner, naming);
}

// The sort pass leaves the group of a row without the grouping column's item unnamed, whatever the grid's own group
// caption would say.
TEST_F(GridSort, TheGroupOfARowWithoutTheColumnsItemHasNoCaption)
{
    NamingGrid naming;
    CWnd namingOwner;
    ASSERT_TRUE(OpenGridWindow(namingOwner, naming, CRect(0, 0, 400, 300), CRect(0, 0, 600, 500), 101));
    for (int c = 0; c < 3; ++c)
        naming.InsertColumn(c, L"Column", 80);
    // A row created with one item has none in column 2. The override in NamingGrid uses its item
    // without a null check, so the sort pass must not ask it for a caption here.
    CLxGridRow* shortRow = naming.CreateRow(1);
    shortRow->GetItem(0)->SetValue(COleVariant(L"f"), FALSE);
    naming.AddRow(shortRow, FALSE);
    naming.InsertGroupColumn(0, 2);
    // The row still gets a group of its own, and the empty brackets are that group's blank
    // caption.
    EXPECT_EQ(OrderOf(naming), "[] f");
    ASSERT_NE(shortRow->GetParent(), nullptr);
    EXPECT_TRUE(shortRow->GetParent()->IsAutoGroup());
    CloseGridWindow(namingOwner, naming);
}

// The first removal reports TRUE and a repeated one FALSE, both through the grid and directly on
// the column settings. The direction of the sort makes no difference.
TEST_F(GridSort, RemovingASortColumnAnswersWhetherItWasSorted)
{
    AddSample();
    grid.EnableMultipleSort(TRUE);
    grid.SetSortColumn(1, TRUE, TRUE);
    EXPECT_TRUE(grid.RemoveSortColumn(1));
    EXPECT_FALSE(grid.RemoveSortColumn(1));
    grid.SetSortColumn(2, FALSE, TRUE);
    EXPECT_TRUE(grid.GetColumnsInfo().RemoveSortColumn(2));
    EXPECT_FALSE(grid.GetColumnsInfo().RemoveSortColumn(2));
}
