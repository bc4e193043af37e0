// The row-by-row sort mode: each row inserts itself at its sorted place under the group rows it needs, giving the
// rows, order and group rows of the default array sort; group rows without items are left out, and a new group
// row takes its expanded state from the first row that arrives in it.
#include "GridFixture.h"

#include "uilib/grid/GridCaptionRow.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Named, so that the helpers do not meet those of the other grid tests built in the same unit.
namespace grid_row_by_row_sort {

// Counts the array sort's comparisons, which the row-by-row mode never makes.
class CountingGrid : public CLxGridCtrl {
public:
    int CompareRowsBySortKeys(const CLxGridRow* first, const CLxGridRow* second) const override
    {
        ++arrayComparisons;
        return CLxGridCtrl::CompareRowsBySortKeys(first, second);
    }
    mutable int arrayComparisons = 0;
};

enum Column { kTag, kNumber, kFruit, kColour, kSame, kColumns };

struct Sample {
    const wchar_t* tag;
    LONGLONG number;
    const wchar_t* fruit;
    const wchar_t* colour;
};

const Sample kRows[] = {
    {L"a", 30, L"pear", L"red"},   {L"b", -5, L"apple", L"green"}, {L"c", 30, L"apple", L"red"},
    {L"d", 7, L"pear", L"green"},  {L"e", -5, L"pear", L"red"},    {L"f", 7, L"cherry", L"red"},
    {L"g", 30, L"pear", L"green"}, {L"h", -5, L"apple", L"red"},   {L"i", 12, L"cherry", L"green"},
    {L"j", 7, L"apple", L"green"},
};

COleVariant Int64Value(LONGLONG value)
{
    COleVariant v;
    v.vt = VT_I8;
    v.llVal = value;
    return v;
}

CLxGridRow* AddSample(CLxGridCtrl& grid, const Sample& sample)
{
    CLxGridRow* row = grid.CreateRow(kColumns);
    row->GetItem(kTag)->SetValue(COleVariant(sample.tag), FALSE);
    row->GetItem(kNumber)->SetValue(Int64Value(sample.number), FALSE);
    row->GetItem(kFruit)->SetValue(COleVariant(sample.fruit), FALSE);
    row->GetItem(kColour)->SetValue(COleVariant(sample.colour), FALSE);
    row->GetItem(kSame)->SetValue(COleVariant(L"same"), FALSE);
    grid.AddRow(row, FALSE);
    return row;
}

int PositionOf(CLxGridCtrl& grid, const CLxGridRow* row)
{
    for (int p = 0; p < grid.GetPositionCount(); ++p)
        if (grid.GetRowAtPosition(p) == row)
            return p;
    return -1;
}

// The shown rows in order: data rows by tag, automatic group rows as [caption] ("-" when collapsed), rows without
// cells as {name}, each after its depth; then each group row's sub-rows by position, in the order shown.
std::string Shown(CLxGridCtrl& grid)
{
    std::string out, groups;
    for (int p = 0; p < grid.GetPositionCount(); ++p) {
        CLxGridRow* row = grid.GetRowAtPosition(p);
        out += std::to_string(row->GetHierarchyLevel());
        if (row->IsAutoGroup()) {
            out += "[" + std::string(CStringA(row->GetItem(0)->GetLabel())) + (row->IsExpanded() ? "] " : "-] ");
            groups += std::to_string(p) + ":";
            std::vector<int> positions;
            for (int s = 0; s < row->GetSubItemsCount(); ++s)
                positions.push_back(PositionOf(grid, row->GetSubItem(s)));
            std::sort(positions.begin(), positions.end());
            for (int position : positions)
                groups += " " + std::to_string(position);
            groups += "; ";
        } else if (row->GetItemCount() == 0) {
            out += "{" + std::string(CStringA(row->GetName())) + "} ";
        } else {
            out += std::string(CStringA(row->GetItem(kTag)->GetLabel())) + " ";
        }
    }
    return out + "| " + groups;
}

// When a row reached the grid's row list: an automatic group row when the first of the rows under it did.
size_t Arrival(CLxGridCtrl& grid, const CLxGridRow* row)
{
    const auto& rows = LxGridCtrlTestAccess::Rows(grid);
    if (!row->IsAutoGroup()) {
        for (INT_PTR i = 0; i < rows.GetSize(); ++i)
            if (rows[i] == row)
                return static_cast<size_t>(i);
        return SIZE_MAX;
    }
    size_t first = SIZE_MAX;
    for (int s = 0; s < row->GetSubItemsCount(); ++s)
        first = std::min(first, Arrival(grid, row->GetSubItem(s)));
    return first;
}

// What breaks the tree: a row whose parent is not the nearest row before it one level up, or an automatic group
// row whose sub-rows are not listed in the order they arrived (row by row) or in the order shown (the array sort).
std::string TreeFaults(CLxGridCtrl& grid, bool inArrivalOrder)
{
    std::string faults;
    for (int p = 0; p < grid.GetPositionCount(); ++p) {
        CLxGridRow* row = grid.GetRowAtPosition(p);
        CLxGridRow* expected = nullptr;
        for (int q = p - 1; q >= 0 && expected == nullptr; --q)
            if (grid.GetRowAtPosition(q)->GetHierarchyLevel() == row->GetHierarchyLevel() - 1)
                expected = grid.GetRowAtPosition(q);
        if (row->GetParent() != expected)
            faults += "parent of " + std::to_string(p) + "; ";
        size_t last = 0;
        for (int s = 0; row->IsAutoGroup() && s < row->GetSubItemsCount(); ++s) {
            const CLxGridRow* sub = row->GetSubItem(s);
            const size_t at = inArrivalOrder ? Arrival(grid, sub) : static_cast<size_t>(PositionOf(grid, sub));
            if (s > 0 && at <= last)
                faults += "sub-rows of " + std::to_string(p) + "; ";
            last = at;
        }
    }
    return faults;
}

class GridRowByRowSort : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        ASSERT_TRUE(OpenGridWindow(owner, grid));
        ASSERT_TRUE(OpenGridWindow(rowByRowOwner, rowByRow, CRect(0, 0, 400, 300), CRect(0, 0, 600, 500), 101));
        rowByRow.SetSortMode(CLxGridCtrl::sortModeRowByRow);
        for (CLxGridCtrl* g : Both()) {
            for (int c = 0; c < kColumns; ++c) {
                CString name;
                name.Format(L"Column %d", c);
                g->InsertColumn(c, name, 60);
            }
        }
    }
    void TearDown() override
    {
        CloseGridWindow(rowByRowOwner, rowByRow);
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }
    std::vector<CLxGridCtrl*> Both() { return {&grid, &rowByRow}; }
    void AddRows(size_t first, size_t end)
    {
        for (CLxGridCtrl* g : Both()) {
            for (size_t i = first; i < end; ++i)
                AddSample(*g, kRows[i]);
            g->AdjustLayout();
        }
    }
    // Sorts and groups both grids the same way, each with its own layout.
    void Arrange(BOOL multiple, const std::vector<std::pair<int, BOOL>>& sorts, const std::vector<int>& groups)
    {
        for (CLxGridCtrl* g : Both()) {
            g->EnableMultipleSort(multiple);
            for (int c = 0; c < kColumns; ++c) {
                g->GetColumnsInfo().RemoveSortColumn(c);
                g->GetColumnsInfo().RemoveGroupColumn(c);
            }
            for (const auto& sort : sorts)
                g->GetColumnsInfo().SetSortColumn(sort.first, sort.second, TRUE);
            for (size_t i = 0; i < groups.size(); ++i)
                g->GetColumnsInfo().InsertGroupColumn(static_cast<int>(i), groups[i]);
            g->SetLayoutDirty(TRUE);
            g->AdjustLayout();
        }
    }

    CWnd owner;
    CWnd rowByRowOwner;
    CountingGrid rowByRow;
};

TEST_F(GridRowByRowSort, GivesTheRowsOrderAndGroupRowsOfTheArraySort)
{
    AddRows(0, 10);
    struct Case {
        const char* name;
        BOOL multiple;
        std::vector<std::pair<int, BOOL>> sorts; // column, ascending
        std::vector<int> groups;                 // outermost first
        const char* expected;                    // the rows shown, group rows as [caption]
    };
    const Case cases[] = {
        {"one column ascending, ties in the order added",
         FALSE,
         {{kNumber, TRUE}},
         {},
         "0b 0e 0h 0d 0f 0j 0i 0a 0c 0g "},
        {"one text column descending", FALSE, {{kFruit, FALSE}}, {}, "0a 0d 0e 0g 0f 0i 0b 0c 0h 0j "},
        {"two columns, the number descending first",
         TRUE,
         {{kNumber, FALSE}, {kFruit, TRUE}},
         {},
         "0c 0a 0g 0i 0j 0f 0d 0b 0h 0e "},
        {"two columns ascending", TRUE, {{kFruit, TRUE}, {kColour, TRUE}}, {}, "0b 0j 0c 0h 0i 0f 0d 0g 0a 0e "},
        {"every row ties", FALSE, {{kSame, TRUE}}, {}, "0a 0b 0c 0d 0e 0f 0g 0h 0i 0j "},
        {"grouped by one column", FALSE, {}, {kFruit}, nullptr},
        {"grouped by one column, sorted descending",
         FALSE,
         {{kNumber, FALSE}},
         {kFruit},
         "0[Column 2: apple] 1c 1j 1b 1h 0[Column 2: cherry] 1i 1f 0[Column 2: pear] 1a 1g 1d 1e "},
        {"grouped by two columns, sorted", FALSE, {{kNumber, TRUE}}, {kFruit, kColour}, nullptr},
        {"grouped by two columns, two sort keys", TRUE, {{kNumber, FALSE}, {kTag, TRUE}}, {kColour, kFruit}, nullptr},
        {"grouped by a column sorted descending", FALSE, {{kNumber, FALSE}}, {kNumber}, nullptr},
        {"grouped where every row ties", FALSE, {}, {kSame}, "0[Column 4: same] 1a 1b 1c 1d 1e 1f 1g 1h 1i 1j "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange(c.multiple, c.sorts, c.groups);
        const std::string shown = Shown(rowByRow);
        EXPECT_EQ(shown, Shown(grid));
        if (c.expected != nullptr) {
            EXPECT_EQ(shown.substr(0, shown.find('|')), c.expected);
        }
        EXPECT_EQ(TreeFaults(rowByRow, true), "");
        EXPECT_EQ(rowByRow.GetPositionCount(), grid.GetPositionCount());
    }
    // Each row found its place by the row comparisons, never by the array sort.
    EXPECT_EQ(rowByRow.arrayComparisons, 0);
}

TEST_F(GridRowByRowSort, RowsAddedAfterASortTakeTheirPlaceInTheirGroups)
{
    AddRows(0, 6);
    Arrange(FALSE, {{kNumber, TRUE}}, {kFruit, kColour});
    EXPECT_EQ(Shown(rowByRow), Shown(grid));
    // Into existing groups (g, h, j), ties behind the rows before them, and a new inner group (i: cherry, green).
    AddRows(6, 10);
    const std::string shown = Shown(rowByRow);
    EXPECT_EQ(shown, Shown(grid));
    EXPECT_EQ(shown.substr(0, shown.find('|')), "0[Column 2: apple] 1[Column 3: green] 2b 2j 1[Column 3: red] 2h 2c "
                                                "0[Column 2: cherry] 1[Column 3: green] 2i 1[Column 3: red] 2f "
                                                "0[Column 2: pear] 1[Column 3: green] 2d 2g 1[Column 3: red] 2e 2a ");
    EXPECT_EQ(TreeFaults(rowByRow, true), "");
    EXPECT_EQ(rowByRow.GetGroupRowCount(FALSE), grid.GetGroupRowCount(FALSE));
    EXPECT_EQ(rowByRow.arrayComparisons, 0);
}

TEST_F(GridRowByRowSort, CollapsedGroupsStayCollapsedWhenSortedAgain)
{
    AddRows(0, 10);
    Arrange(FALSE, {{kNumber, TRUE}}, {kFruit, kColour});
    for (CLxGridCtrl* g : Both()) {
        // pear and, inside apple, red.
        for (int p = 0; p < g->GetPositionCount(); ++p) {
            CLxGridRow* row = g->GetRowAtPosition(p);
            const CString caption = row->IsAutoGroup() ? row->GetItem(0)->GetLabel() : CString();
            if (caption == L"Column 2: pear" ||
                (caption == L"Column 3: red" && row->GetParent()->GetItem(0)->GetLabel() == L"Column 2: apple"))
                row->Expand(FALSE);
        }
    }
    Arrange(FALSE, {{kNumber, FALSE}}, {kFruit, kColour});
    const std::string shown = Shown(rowByRow);
    EXPECT_EQ(shown, Shown(grid));
    EXPECT_EQ(shown.substr(0, shown.find('|')), "0[Column 2: apple] 1[Column 3: green] 2j 2b 1[Column 3: red-] 2c 2h "
                                                "0[Column 2: cherry] 1[Column 3: green] 2i 1[Column 3: red] 2f "
                                                "0[Column 2: pear-] 1[Column 3: green] 2g 2d 1[Column 3: red] 2a 2e ");
    // One level fewer. The array sort gives each new group the state of the old group at the same level, counted
    // from the outermost, that held the row opening it: green opens with g and red with a, both in the collapsed
    // pear. Row by row a new group climbs from the old group that held its first row to arrive, as many levels as
    // the new group lies above the row: b arrives first in green, a in red, and their groups apple/green and
    // pear/red were open.
    Arrange(FALSE, {{kNumber, FALSE}}, {kColour});
    const std::string arraySorted = Shown(grid), rowByRowSorted = Shown(rowByRow);
    EXPECT_EQ(arraySorted.substr(0, arraySorted.find('|')),
              "0[Column 3: green-] 1g 1i 1d 1j 1b 0[Column 3: red-] 1a 1c 1f 1e 1h ");
    EXPECT_EQ(rowByRowSorted.substr(0, rowByRowSorted.find('|')),
              "0[Column 3: green] 1g 1i 1d 1j 1b 0[Column 3: red] 1a 1c 1f 1e 1h ");
    EXPECT_EQ(rowByRow.arrayComparisons, 0);
}

TEST_F(GridRowByRowSort, AnInnerGroupingTakesTheStateOfTheGroupThatHeldTheRow)
{
    AddRows(0, 10);
    Arrange(FALSE, {{kNumber, TRUE}}, {kFruit});
    for (CLxGridCtrl* g : Both())
        for (int p = 0; p < g->GetPositionCount(); ++p)
            if (g->GetRowAtPosition(p)->IsAutoGroup() &&
                g->GetRowAtPosition(p)->GetItem(0)->GetLabel() == L"Column 2: pear")
                g->GetRowAtPosition(p)->Expand(FALSE);
    // The array sort keeps pear collapsed at its level and opens the new inner groups. Row by row the inner groups,
    // right above the rows, take the state of the group that held the rows, pear's; no old group lies two levels
    // above a row, so the outer groups open.
    Arrange(FALSE, {{kNumber, TRUE}}, {kFruit, kColour});
    const std::string arraySorted = Shown(grid), rowByRowSorted = Shown(rowByRow);
    EXPECT_EQ(arraySorted.substr(0, arraySorted.find('|')),
              "0[Column 2: apple] 1[Column 3: green] 2b 2j 1[Column 3: red] 2h 2c "
              "0[Column 2: cherry] 1[Column 3: green] 2i 1[Column 3: red] 2f "
              "0[Column 2: pear-] 1[Column 3: green] 2d 2g 1[Column 3: red] 2e 2a ");
    EXPECT_EQ(rowByRowSorted.substr(0, rowByRowSorted.find('|')),
              "0[Column 2: apple] 1[Column 3: green] 2b 2j 1[Column 3: red] 2h 2c "
              "0[Column 2: cherry] 1[Column 3: green] 2i 1[Column 3: red] 2f "
              "0[Column 2: pear] 1[Column 3: green-] 2d 2g 1[Column 3: red-] 2e 2a ");
}

TEST_F(GridRowByRowSort, ANewGroupTakesTheStateOfTheFirstRowToArriveInIt)
{
    AddRows(0, 10);
    struct Case {
        const wchar_t* collapsed; // the fruit group closed before regrouping by colour
        const char* arraySorted;
        const char* rowByRowSorted;
    };
    // Sorted by tag descending, red opens with h (apple) while a (pear) is the first red row to arrive; green
    // opens with j (apple), and b (apple) arrives first.
    const Case cases[] = {
        {L"Column 2: apple", "0[Column 3: green-] 1j 1i 1g 1d 1b 0[Column 3: red-] 1h 1f 1e 1c 1a ",
         "0[Column 3: green-] 1j 1i 1g 1d 1b 0[Column 3: red] 1h 1f 1e 1c 1a "},
        {L"Column 2: pear", "0[Column 3: green] 1j 1i 1g 1d 1b 0[Column 3: red] 1h 1f 1e 1c 1a ",
         "0[Column 3: green] 1j 1i 1g 1d 1b 0[Column 3: red-] 1h 1f 1e 1c 1a "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.collapsed));
        Arrange(FALSE, {}, {kFruit});
        for (CLxGridCtrl* g : Both()) {
            for (int p = 0; p < g->GetPositionCount(); ++p) {
                CLxGridRow* row = g->GetRowAtPosition(p);
                if (row->IsAutoGroup())
                    row->Expand(row->GetItem(0)->GetLabel() != c.collapsed);
            }
        }
        Arrange(FALSE, {{kTag, FALSE}}, {kColour});
        const std::string arraySorted = Shown(grid), rowByRowSorted = Shown(rowByRow);
        EXPECT_EQ(arraySorted.substr(0, arraySorted.find('|')), c.arraySorted);
        EXPECT_EQ(rowByRowSorted.substr(0, rowByRowSorted.find('|')), c.rowByRowSorted);
    }
}

TEST_F(GridRowByRowSort, GroupRowsWithoutItemsAreLeftOut)
{
    AddRows(0, 4);
    std::vector<CLxGridRow*> captions;
    for (CLxGridCtrl* g : Both()) {
        captions.push_back(g->CreateCaptionRow(L"Note"));
        g->AddRow(captions.back(), FALSE);
        AddSample(*g, kRows[4]);
        g->AdjustLayout();
    }
    ASSERT_FALSE(captions[1]->GetRect().IsRectEmpty());
    struct Case {
        const char* name;
        std::vector<int> groups;
        const char* expected;
    };
    const Case cases[] = {
        {"sorted", {}, "0b 0e 0d 0a 0c "},
        {"grouped", {kFruit}, "0[Column 2: apple] 1b 1c 0[Column 2: pear] 1e 1d 1a "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange(FALSE, {{kNumber, TRUE}}, c.groups);
        // The array sort keeps the caption row among the others.
        EXPECT_NE(PositionOf(grid, captions[0]), -1);
        EXPECT_EQ(PositionOf(rowByRow, captions[1]), -1);
        EXPECT_TRUE(captions[1]->GetRect().IsRectEmpty());
        EXPECT_EQ(nullptr, captions[1]->GetParent());
        const std::string shown = Shown(rowByRow);
        EXPECT_EQ(shown.substr(0, shown.find('|')), c.expected);
        EXPECT_EQ(TreeFaults(rowByRow, true), "");
    }
}

// The shown data rows and automatic group rows as Shown gives them, rows without cells and group rows holding only
// such rows left out; then each group row's caption with the tags (or captions) of its sub-rows, in sorted order.
std::string DataRows(CLxGridCtrl& grid)
{
    std::string out, groups;
    for (int p = 0; p < grid.GetPositionCount(); ++p) {
        CLxGridRow* row = grid.GetRowAtPosition(p);
        if (!row->IsAutoGroup() && row->GetItemCount() == 0)
            continue;
        if (!row->IsAutoGroup()) {
            out +=
                std::to_string(row->GetHierarchyLevel()) + CStringA(row->GetItem(kTag)->GetLabel()).GetString() + " ";
            continue;
        }
        const std::string caption(CStringA(row->GetItem(0)->GetLabel()));
        std::vector<std::string> members;
        for (int s = 0; s < row->GetSubItemsCount(); ++s) {
            CLxGridRow* sub = row->GetSubItem(s);
            if (sub->IsAutoGroup())
                members.push_back(std::string(CStringA(sub->GetItem(0)->GetLabel())));
            else if (sub->GetItemCount() > 0)
                members.push_back(std::string(CStringA(sub->GetItem(kTag)->GetLabel())));
        }
        if (members.empty())
            continue;
        out += std::to_string(row->GetHierarchyLevel()) + "[" + caption + "] ";
        std::sort(members.begin(), members.end());
        groups += caption + ":";
        for (const std::string& member : members)
            groups += " " + member;
        groups += "; ";
    }
    return out + "| " + groups;
}

// A caption row compares equal to every row. The array sort keeps it in its place and sorts and groups the other rows
// as if it were not there, as the row-by-row sort does, which leaves it out.
TEST_F(GridRowByRowSort, ACaptionRowAmongTheRowsLeavesTheirOrderAndGroupsAsTheyWouldBe)
{
    struct Case {
        const char* name;
        size_t captionAt; // the rows added before the caption row
        std::vector<int> groups;
        const char* dataRows; // both sorts
        const char* shown;    // the array sort, with the caption row
    };
    const char* const sorted = "0b 0e 0d 0f 0a 0c | ";
    const char* const byFruit = "0[Column 2: apple] 1b 1c 0[Column 2: cherry] 1f 0[Column 2: pear] 1e 1d 1a | "
                                "Column 2: apple: b c; Column 2: cherry: f; Column 2: pear: a d e; ";
    const char* const byFruitAndColour =
        "0[Column 2: apple] 1[Column 3: green] 2b 1[Column 3: red] 2c 0[Column 2: cherry] 1[Column 3: red] 2f "
        "0[Column 2: pear] 1[Column 3: green] 2d 1[Column 3: red] 2e 2a | Column 2: apple: Column 3: green Column 3: "
        "red; Column 3: green: b; Column 3: red: c; Column 2: cherry: Column 3: red; Column 3: red: f; Column 2: pear: "
        "Column 3: green Column 3: red; Column 3: green: d; Column 3: red: a e; ";
    const Case cases[] = {
        {"sorted, caption first", 0, {}, sorted, "0{Note} 0b 0e 0d 0f 0a 0c "},
        {"sorted, caption amid", 3, {}, sorted, "0b 0e 0d 0{Note} 0f 0a 0c "},
        {"sorted, caption last", 6, {}, sorted, "0b 0e 0d 0f 0a 0c 0{Note} "},
        {"grouped, caption first",
         0,
         {kFruit},
         byFruit,
         "0[] 1{Note} 0[Column 2: apple] 1b 1c 0[Column 2: cherry] 1f 0[Column 2: pear] 1e 1d 1a "},
        {"grouped, caption amid",
         3,
         {kFruit},
         byFruit,
         "0[Column 2: apple] 1b 1c 0[Column 2: cherry] 1f 1{Note} 0[Column 2: pear] 1e 1d 1a "},
        {"grouped, caption last",
         6,
         {kFruit},
         byFruit,
         "0[Column 2: apple] 1b 1c 0[Column 2: cherry] 1f 0[Column 2: pear] 1e 1d 1a 1{Note} "},
        {"grouped by two columns, caption amid",
         3,
         {kFruit, kColour},
         byFruitAndColour,
         "0[Column 2: apple] 1[Column 3: green] 2b 1[Column 3: red] 2c 0[Column 2: cherry] 1[Column 3: red] 2f "
         "2{Note} 0[Column 2: pear] 1[Column 3: green] 2d 1[Column 3: red] 2e 2a "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CLxGridRow*> captions;
        for (CLxGridCtrl* g : Both()) {
            g->RemoveAll();
            for (size_t i = 0; i < 6; ++i) {
                if (i == c.captionAt) {
                    captions.push_back(g->CreateCaptionRow(L"Note"));
                    g->AddRow(captions.back(), FALSE);
                }
                AddSample(*g, kRows[i]);
            }
            if (c.captionAt == 6) {
                captions.push_back(g->CreateCaptionRow(L"Note"));
                g->AddRow(captions.back(), FALSE);
            }
            g->AdjustLayout();
        }
        Arrange(FALSE, {{kNumber, TRUE}}, c.groups);
        EXPECT_EQ(DataRows(grid), c.dataRows);
        EXPECT_EQ(DataRows(rowByRow), c.dataRows);
        const std::string shown = Shown(grid);
        EXPECT_EQ(shown.substr(0, shown.find('|')), c.shown);
        EXPECT_EQ(TreeFaults(grid, false), "");
        EXPECT_EQ(PositionOf(rowByRow, captions[1]), -1);
    }
}

TEST_F(GridRowByRowSort, ATreeKeepsItsSubRowsUnderItsRowSorted)
{
    AddRows(0, 5);
    for (CLxGridCtrl* g : Both()) {
        CLxGridRow* parent = AddSample(*g, {L"P", 10, L"apple", L"red"});
        parent->AllowSubItems();
        for (const Sample& sample : {Sample{L"x", 3, L"apple", L"red"}, Sample{L"w", 1, L"apple", L"red"}}) {
            CLxGridRow* row = g->CreateRow(kColumns);
            row->GetItem(kTag)->SetValue(COleVariant(sample.tag), FALSE);
            row->GetItem(kNumber)->SetValue(Int64Value(sample.number), FALSE);
            row->GetItem(kFruit)->SetValue(COleVariant(sample.fruit), FALSE);
            parent->AddSubItem(row, FALSE);
        }
        g->AdjustLayout();
    }
    struct Case {
        const char* name;
        std::vector<int> groups;
        const char* expected;
    };
    // The row with sub-rows keeps its place among the others (rows holding sub-rows compare by their index); grouped,
    // it joins the group of its value.
    const Case cases[] = {
        {"sorted", {}, "0b 0e 0d 0a 0c 0P 1w 1x "},
        {"grouped", {kFruit}, "0[Column 2: apple] 1b 1c 1P 2w 2x 0[Column 2: pear] 1e 1d 1a "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange(FALSE, {{kNumber, TRUE}}, c.groups);
        const std::string shown = Shown(rowByRow);
        EXPECT_EQ(shown.substr(0, shown.find('|')), c.expected);
        EXPECT_EQ(shown, Shown(grid));
        EXPECT_EQ(TreeFaults(rowByRow, true), "");
        EXPECT_EQ(TreeFaults(grid, false), "");
    }
}

// Names the group of rows that have no value in the column.
class CaptionGrid : public CLxGridCtrl {
public:
    CString GetGroupCaption(int valueIndex, int column) override
    {
        CString text;
        text.Format(L"none %d/%d", valueIndex, column);
        return text;
    }
};

TEST_F(GridTest, AGroupRowForARowWithoutTheColumnsItemTakesTheGridsGroupCaption)
{
    CaptionGrid captions;
    for (int c = 0; c < 3; ++c)
        captions.InsertColumn(c, L"Column", 60);
    CLxGridRow* row = captions.CreateRow(3);
    row->GetItem(2)->SetValue(COleVariant(L"x"), FALSE);
    captions.AddRow(row, FALSE);
    CLxGridRow* shortRow = captions.CreateRow(1);
    captions.AddRow(shortRow, FALSE);
    CLxGridRow* full = captions.MakeAutoGroupRow(row, 2, 0, 0);
    CLxGridRow* missing = captions.MakeAutoGroupRow(shortRow, 2, 0, 0);
    EXPECT_EQ(CString(L"Column: x"), full->GetItem(0)->GetLabel());
    EXPECT_EQ(CString(L"none -1/2"), missing->GetItem(0)->GetLabel());
}

} // namespace grid_row_by_row_sort
