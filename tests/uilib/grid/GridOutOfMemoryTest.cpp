// Running out of the rows' memory: the cap that makes it happen, and sorting and grouping that give up their order
// instead of leaving it half made, keep every row and tell the owner.
#include "GridFixture.h"
#include "tests/InputWait.h"
#include "uilib/grid/GridRowMemory.h"

#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

// Caps the rows' memory at the bytes in use now and the given room, for its lifetime.
class RowMemoryCap {
public:
    explicit RowMemoryCap(size_t room) { LxGridRowMemory::SetByteLimit(LxGridRowMemory::BytesInUse() + room); }
    ~RowMemoryCap() { LxGridRowMemory::SetByteLimit(0); }
    RowMemoryCap(const RowMemoryCap&) = delete;
    RowMemoryCap& operator=(const RowMemoryCap&) = delete;
};

// The owner that records what its grid gave up.
class OrderOwner : public CWnd {
public:
    std::vector<UINT> givenUp;

protected:
    afx_msg LRESULT OnOrderOutOfMemory(WPARAM wParam, LPARAM)
    {
        givenUp.push_back(static_cast<UINT>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(OrderOwner, CWnd)
    ON_REGISTERED_MESSAGE(LXM_GRID_ORDER_OUT_OF_MEMORY, OnOrderOutOfMemory)
END_MESSAGE_MAP()

// A grid that ranks its cells as the grid does, or compares them through their items, which a sort then makes out
// of the rows' memory.
class OrderGrid : public CLxGridCtrl {
public:
    BOOL compareItems = FALSE;

protected:
    BOOL ComparesColumnByPlainText(int) const override { return !compareItems; }
};

const int kRows = 60;
const int kNumbers = 20;
const wchar_t* const kWords[] = {L"pear", L"apple", L"fig"};

CString Tag(int row)
{
    CString tag;
    tag.Format(L"r%02d", row);
    return tag;
}

// Rows of a tag, one of kNumbers numbers and one of the words, in plain cells (no items until asked for).
void FillRows(CLxGridCtrl& grid)
{
    for (int i = 0; i < 3; ++i)
        grid.InsertColumn(i, L"column", 80);
    for (int r = 0; r < kRows; ++r) {
        CLxGridRow* row = grid.CreateRow(3);
        COleVariant number;
        number.vt = VT_I8;
        number.llVal = r % kNumbers;
        row->SetItemValue(0, COleVariant(Tag(r)));
        row->SetItemValue(1, number);
        row->SetItemValue(2, COleVariant(kWords[r % 3]));
        grid.AddRow(row, FALSE);
    }
}

CString CellText(CLxGridRow* row, int column)
{
    BSTR text = nullptr;
    return row->PeekItemText(column, text) && text != nullptr ? CString(text) : CString();
}

} // namespace

TEST(GridRowMemory, ACapRefusesEveryBlockPastItAndTheBytesInUseAreCounted)
{
    const size_t before = LxGridRowMemory::BytesInUse();
    void* first = LxGridRowMemory::Allocate(100);
    EXPECT_EQ(before + 100, LxGridRowMemory::BytesInUse());
    {
        RowMemoryCap cap(50);
        EXPECT_EQ(before + 150, LxGridRowMemory::ByteLimit());
        // Small blocks, blocks of the larger blocks' heap and texts alike.
        EXPECT_THROW(LxGridRowMemory::Allocate(51), std::bad_alloc);
        EXPECT_THROW(LxGridRowMemory::Allocate(4000), std::bad_alloc);
        EXPECT_THROW(LxGridRowMemory::AllocateText(L"a text too long for the room", 56), std::bad_alloc);
        void* second = LxGridRowMemory::Allocate(50);
        EXPECT_EQ(before + 150, LxGridRowMemory::BytesInUse());
        EXPECT_THROW(LxGridRowMemory::Allocate(1), std::bad_alloc);
        // A freed block makes room again.
        LxGridRowMemory::Free(second, 50);
        wchar_t* text = LxGridRowMemory::AllocateText(L"ab", 4);
        EXPECT_EQ(std::wstring(L"ab"), std::wstring(text));
        LxGridRowMemory::FreeText(text);
    }
    EXPECT_EQ(0u, LxGridRowMemory::ByteLimit());
    void* large = LxGridRowMemory::Allocate(4000);
    LxGridRowMemory::Free(large, 4000);
    LxGridRowMemory::Free(first, 100);
    EXPECT_EQ(before, LxGridRowMemory::BytesInUse());
}

TEST_F(GridTest, SortingOrGroupingOutOfMemoryGivesItsOrderUp_KeepsEveryRowAndTellsTheOwner)
{
    struct Case {
        const char* name;
        int groupColumn; // -1: none
        int sortColumn;  // -1: none
        BOOL compareItems;
        UINT givenUp;
        BOOL sorted; // what is kept
    };
    const UINT grouping = CLxGridCtrl::orderGroupingGivenUp, sort = CLxGridCtrl::orderSortGivenUp;
    const Case cases[] = {
        {"grouping", 1, -1, FALSE, grouping, FALSE},
        // The ranked sort needs none of the rows' memory: the rows stay sorted.
        {"grouping with a ranked sort", 1, 2, FALSE, grouping, TRUE},
        {"sort through items", -1, 2, TRUE, sort, FALSE},
        {"grouping with a sort through items", 1, 2, TRUE, grouping | sort, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderOwner owner;
        OrderGrid list;
        ASSERT_TRUE(OpenGridWindow(owner, list));
        list.compareItems = c.compareItems;
        FillRows(list);
        list.AdjustLayout();
        std::vector<CLxGridRow*> added;
        for (int r = 0; r < kRows; ++r)
            added.push_back(list.GetRowAtPosition(r));
        {
            // Room for a group row or a few items: the pass runs out part-way.
            RowMemoryCap cap(600);
            if (c.groupColumn >= 0) {
                if (c.sortColumn >= 0)
                    list.GetColumnsInfo().SetSortColumn(c.sortColumn, TRUE, FALSE);
                list.InsertGroupColumn(0, c.groupColumn);
            } else {
                list.SetSortColumn(c.sortColumn, TRUE);
            }
        }
        ASSERT_TRUE(PumpAppMessagesUntil([&] { return !owner.givenUp.empty(); }));
        EXPECT_EQ(std::vector<UINT>{c.givenUp}, owner.givenUp);
        EXPECT_FALSE(list.IsGrouping());
        EXPECT_EQ(c.sorted, list.IsSorted());
        // Every row, once, without a group row or a parent; sorted by the words (equal ones as added), or as added.
        ASSERT_EQ(kRows, list.GetPositionCount());
        EXPECT_EQ(kRows, list.GetRowCount(TRUE));
        std::set<CLxGridRow*> seen;
        for (int p = 0; p < kRows; ++p) {
            CLxGridRow* row = list.GetRowAtPosition(p);
            ASSERT_NE(nullptr, row);
            EXPECT_FALSE(row->IsGroup());
            EXPECT_EQ(nullptr, row->GetParent());
            seen.insert(row);
            if (!c.sorted) {
                EXPECT_EQ(added[static_cast<size_t>(p)], row) << p;
            } else if (p > 0) {
                CLxGridRow* previous = list.GetRowAtPosition(p - 1);
                const int order = CellText(previous, 2).Compare(CellText(row, 2));
                EXPECT_TRUE(order < 0 || (order == 0 && CellText(previous, 0) < CellText(row, 0))) << p;
            }
        }
        EXPECT_EQ(static_cast<size_t>(kRows), seen.size());
        // The layout went on: the rows are placed from the top of the list.
        EXPECT_EQ(0, list.GetFirstVisibleRow());
        // With memory again the list groups as asked.
        list.InsertGroupColumn(0, 1);
        EXPECT_TRUE(list.IsGrouping());
        EXPECT_EQ(kRows + kNumbers, list.GetRowCount(TRUE));
        EXPECT_EQ(kRows + kNumbers, list.GetPositionCount());
        PumpAppMessages(0);
        EXPECT_EQ(1u, owner.givenUp.size());
        CloseGridWindow(owner, list);
    }
}

TEST_F(GridTest, RemovingTheRowsFromAnIndexOnTakesTheLastAddedWhateverTheDisplayOrder)
{
    CWnd owner;
    ASSERT_TRUE(OpenGridWindow(owner, grid));
    FillRows(grid);
    grid.SetSortColumn(2, TRUE);
    ASSERT_EQ(kRows, grid.GetPositionCount());
    EXPECT_EQ(kRows - 45, grid.RemoveRowsFrom(45));
    EXPECT_EQ(0, grid.RemoveRowsFrom(45));
    grid.AdjustLayout();
    ASSERT_EQ(45, grid.GetRowCount());
    ASSERT_EQ(45, grid.GetPositionCount());
    std::set<std::wstring> tags;
    for (int p = 0; p < 45; ++p)
        tags.insert(CellText(grid.GetRowAtPosition(p), 0).GetString());
    EXPECT_EQ(45u, tags.size());
    EXPECT_EQ(std::wstring(Tag(0)), *tags.begin());
    EXPECT_EQ(std::wstring(Tag(44)), *tags.rbegin());
    CloseGridWindow(owner, grid);
}
