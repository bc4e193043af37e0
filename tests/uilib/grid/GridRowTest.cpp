// Grid rows: items, sub-rows and groups, expanding, layout heights and the archive record.
#include "GridFixture.h"

#include "framework/File.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Workspace.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Rows reach the tests in two ways: Group puts its row in the grid at once, while Plain leaves it
// loose, so a test that never hands such a row on must delete it.
class GridRows : public GridTest {
protected:
    // The measures a window would give this windowless grid for a font line of 20 pixels.
    void SetUp() override
    {
        // The base set-up runs before the measures are written, so nothing it does to them can
        // undo the values below.
        GridTest::SetUp();
        LxGridCtrlTestAccess::RowHeight(grid) = 20;
        LxGridCtrlTestAccess::PlainRowHeight(grid) = 20;
        LxGridCtrlTestAccess::GroupRowHeight(grid) = 20;
        LxGridCtrlTestAccess::ButtonWidth(grid) = 20;
    }
    CLxGridRow* Group(LPCTSTR caption)
    {
        CLxGridRow* row = grid.CreateGroupRow(caption);
        grid.AddRow(row, FALSE);
        return row;
    }
    // Belongs to the caller until AddRow or a successful AddSubItem takes it. A refused AddSubItem
    // leaves it with the caller.
    CLxGridRow* Plain(int columns = 2) { return grid.CreateRow(columns); }
};

// Counts the expand notifications. It is told through a virtual call, so a call of Expand that
// changes nothing shows up as an unchanged count.
class CountingRow : public CLxGridRow {
public:
    void OnExpand(BOOL) override { ++expandCalls; }
    int expandCalls = 0;
};

// A row that answers its own accessible value and refuses every edited value, noting the cancelled edits.
class OwnValueRow : public CLxGridRow {
public:
    CString GetAccValueText() override { return L"own value"; }
    BOOL OnUpdateValue() override { return FALSE; }
    // Counts the call and then passes it on, so the base row still records the cancelled state
    // that the test reads from m_nEditState.
    void MarkEditCancelled() override
    {
        ++cancelled;
        CLxGridRow::MarkEditCancelled();
    }
    int cancelled = 0;
};

} // namespace

TEST_F(GridRows, DynamicallyCreatedRowIsEmpty)
{
    // CreateObject runs the default constructor and hands the object to the caller, which is why
    // the test deletes it at the end.
    CObject* object = RUNTIME_CLASS(CLxGridRow)->CreateObject();
    ASSERT_NE(object, nullptr);
    auto* row = static_cast<CLxGridRow*>(object);
    EXPECT_EQ(row->GetItemCount(), 0);
    EXPECT_FALSE(row->IsGroup());
    EXPECT_TRUE(row->IsExpanded());
    // A row that is in no grid has the id -1, which cannot be mistaken for the first row's 0.
    EXPECT_EQ(row->GetRowId(), -1);
    EXPECT_EQ(row->GetLinesNumber(), 1);
    delete row;
}

// The grid asks a derived row for its accessible value and tells it of an edit that ended refused.
TEST_F(GridRows, TheGridCallsADerivedRowsValueTextAndCancelledEdit)
{
    CWnd owner;
    ASSERT_TRUE(OpenGridWindow(owner, grid));
    grid.InsertColumn(0, L"Column", 80);
    auto* row = new OwnValueRow;
    row->AddItem(new CLxGridItem(COleVariant(L"text")));
    grid.AddRow(row, FALSE);
    grid.AdjustLayout();
    BSTR value = nullptr;
    // Accessible child ids start at 1, as 0 means the control itself, so 1 names the only row. The
    // returned string belongs to the caller, who frees it.
    EXPECT_EQ(S_OK, grid.get_accValue(LongVariant(1), &value));
    EXPECT_STREQ(L"own value", value);
    ::SysFreeString(value);
    grid.SetCurSel(CLxGridItemID(0, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    ASSERT_TRUE(grid.EditItem(row));
    ASSERT_TRUE(row->m_bInPlaceEdit);
    // TRUE asks for the edited value to be stored. OnUpdateValue refuses it, so the call returns
    // FALSE and the row is told exactly once that the edit was cancelled.
    EXPECT_FALSE(grid.EndEditItem(TRUE));
    EXPECT_EQ(1, row->cancelled);
    EXPECT_EQ(2, row->m_nEditState);
    grid.EndEditItem(FALSE);
    CloseGridWindow(owner, grid);
}

TEST_F(GridRows, ItemsAreNumberedAndOutOfRangeIsNull)
{
    CLxGridRow* row = Plain(12);
    for (int i = 0; i < 12; ++i) {
        ASSERT_NE(row->GetItem(i), nullptr);
        EXPECT_EQ(row->GetItem(i)->GetColumnId(), i);
        EXPECT_EQ(row->GetItem(i)->GetParentRow(), row);
    }
    // One below and one past the valid range 0 to 11 give null, so callers can test the pointer
    // without checking the index first.
    EXPECT_EQ(row->GetItem(-1), nullptr);
    EXPECT_EQ(row->GetItem(12), nullptr);
    delete row;
}

TEST_F(GridRows, ReplaceItemTakesOverOrLeavesTheCallerOwner)
{
    AddColumns(2, 60);
    CLxGridRow* row = AddTextRow(0, 2);
    // The item about to be replaced is made the focused one, so the test can see that the focus
    // moves to its replacement and does not stay on the old item.
    grid.SetFocusedCell(row, row->GetItem(1));
    auto* replacement = new CLxGridItem(COleVariant(L"new"));
    EXPECT_TRUE(row->CanReplaceItem(1, replacement));
    EXPECT_TRUE(row->ReplaceItem(1, replacement, FALSE));
    EXPECT_EQ(row->GetItem(1), replacement);
    EXPECT_EQ(replacement->GetColumnId(), 1);
    EXPECT_EQ(grid.GetCurSelItem(), replacement);

    // This item lives on the stack. If a refused ReplaceItem kept it, both the row and the end of
    // the scope would destroy it.
    CLxGridItem spare(COleVariant(L"spare"));
    // The row has items 0 and 1, so index 2 is one past the end. The refusal must leave the item
    // without a parent row.
    EXPECT_FALSE(row->ReplaceItem(2, &spare, FALSE));
    EXPECT_EQ(spare.GetParentRow(), nullptr);
    // A read-only item in place blocks the replacement, even though the index is valid and the new
    // item is free.
    row->GetItem(0)->SetReadOnly(TRUE);
    EXPECT_FALSE(row->CanReplaceItem(0, &spare));
}

TEST_F(GridRows, SubItemCountsAndOrder)
{
    CLxGridRow* group = Group(L"G");
    CLxGridRow* a = Plain();
    CLxGridRow* b = Plain();
    // A plain row takes sub-rows only after this call. Without it the AddSubItem calls on b would
    // be refused.
    b->AllowSubItems();
    ASSERT_TRUE(group->AddSubItem(a, FALSE));
    ASSERT_TRUE(group->AddSubItem(b, FALSE));
    grid.AdjustLayout();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(b->AddSubItem(Plain(), FALSE));
    EXPECT_EQ(group->GetSubItemsCount(), 2);
    // With TRUE the count goes through the whole subtree: a and b, and the three rows under b,
    // make 5. Without it only the two direct children count.
    EXPECT_EQ(group->GetSubItemsCount(TRUE), 5);
    EXPECT_EQ(group->GetSubItem(1), b);
    EXPECT_EQ(group->GetSubItem(2), nullptr);
    EXPECT_TRUE(group->IsSubItem(b->GetSubItem(2)));
    EXPECT_FALSE(a->IsSubItem(b));
    // Levels count from 0 at the top: the group is 0, b is 1 and its children are 2.
    EXPECT_EQ(b->GetSubItem(0)->GetHierarchyLevel(), 2);
    EXPECT_EQ(b->GetSubItem(0)->GetOwnerList(), &grid);

    CLxGridRowList all;
    // The list is filled depth first, each row ahead of its own children, so a and b take the
    // first two places and b's three children follow.
    group->GetSubItems(all, TRUE);
    ASSERT_EQ(all.GetCount(), 5);
    EXPECT_EQ(all.GetHead(), a);
    EXPECT_EQ(all.GetAt(all.FindIndex(1)), b);

    grid.AdjustLayout(); // flat list order is pre-order, so numbering follows the tree
    EXPECT_EQ(grid.GetRow(0), group);
    EXPECT_EQ(grid.GetRow(2), b);
    // The argument is a row index of the whole grid, not a position among the children. The order
    // is group 0, a 1, b 2 and b's children 3 to 5, so 5 is b's third child.
    EXPECT_EQ(group->FindSubItemByIndex(5), b->GetSubItem(2));
    EXPECT_TRUE(a->HasNextSibling());
    EXPECT_FALSE(b->HasNextSibling());
}

TEST_F(GridRows, SubItemsGoBehindTheLastDescendantOrFirst)
{
    for (int i = 0; i < 4; ++i)
        AddTextRow(i, 1);
    CLxGridRow* group = Group(L"G"); // index 4
    for (int i = 0; i < 5; ++i)
        group->AddSubItem(Plain(1), FALSE);
    grid.AdjustLayout();
    ASSERT_EQ(group->GetRowId(), 4);
    CLxGridRow* last = Plain(1);
    group->AddSubItem(last, FALSE);
    // Rows 0 to 3 are the plain ones, 4 is the group and 5 to 9 its five children, so the next
    // free place is 10. No layout runs in between: adding the row has to number it.
    EXPECT_EQ(last->GetRowId(), 10);
    CLxGridRow* first = Plain(1);
    // The first TRUE asks for the place right behind the group, index 5, ahead of the children
    // that were there before.
    group->InsertSubItem(first, TRUE, FALSE);
    EXPECT_EQ(first->GetRowId(), 5);
    EXPECT_EQ(group->GetSubItem(0), first);
}

TEST_F(GridRows, OnlyGroupRowsTakeSubRows)
{
    CLxGridRow* plain = Plain();
    grid.AddRow(plain, FALSE);
    CLxGridRow* child = Plain();
    // The refusal must leave no trace: no child is counted, the grid still has one row, and the
    // child stays with the test, which deletes it.
    EXPECT_FALSE(plain->AddSubItem(child, FALSE));
    EXPECT_EQ(plain->GetSubItemsCount(), 0);
    EXPECT_EQ(grid.GetRowCount(), 1);
    delete child;
}

TEST_F(GridRows, VisibilityFollowsParentsAndFilter)
{
    CLxGridRow* group = Group(L"G");
    CLxGridRow* inner = Plain();
    inner->AllowSubItems();
    group->AddSubItem(inner, FALSE);
    CLxGridRow* leaf = Plain();
    inner->AddSubItem(leaf, FALSE);
    EXPECT_TRUE(leaf->IsVisible());
    group->Expand(FALSE);
    EXPECT_FALSE(group->IsExpanded());
    EXPECT_TRUE(group->IsVisible()); // its own flag does not matter
    // Collapsing the group leaves the flags of the rows below it alone. The leaf is hidden because
    // one of its ancestors is collapsed, although its direct parent is still expanded.
    EXPECT_TRUE(inner->IsExpanded());
    EXPECT_FALSE(leaf->IsVisible());
    grid.AdjustLayout();
    // A hidden row keeps no old position after a layout. Its rectangle is emptied, so it takes up
    // no height.
    EXPECT_TRUE(leaf->GetRect().IsRectEmpty());
    EXPECT_FALSE(group->GetRect().IsRectEmpty());
}

TEST_F(GridRows, ExpandDoesNothingWithoutChangeOrChildren)
{
    auto* row = new CountingRow;
    row->AllowSubItems();
    grid.AddRow(row, FALSE);
    // A row without children stays expanded when asked to collapse, so children added later are
    // visible from the start.
    row->Expand(FALSE); // no sub-rows
    EXPECT_EQ(row->expandCalls, 0);
    EXPECT_TRUE(row->IsExpanded());
    row->AddSubItem(Plain(), FALSE);
    row->Expand(TRUE); // already expanded
    EXPECT_EQ(row->expandCalls, 0);
    row->Expand(FALSE);
    EXPECT_EQ(row->expandCalls, 1);
    EXPECT_TRUE(row->HasExpandButton());
    // The button needs both a row with children and the grid's setting. Here the children remain
    // and only the setting changes.
    grid.SetShowExpandButtons(FALSE);
    EXPECT_FALSE(row->HasExpandButton());
}

TEST_F(GridRows, MultiLineChildrenAndExtraLines)
{
    CLxGridRow* group = Group(L"G");
    const int lines[] = {1, 3, 2};
    for (int n : lines) {
        CLxGridRow* child = Plain();
        child->SetLinesNumber(n);
        group->AddSubItem(child, FALSE);
    }
    // Only children of more than one line count, which are those with 3 and 2 lines.
    EXPECT_EQ(group->GetMultiLineChildCount(), 2);
    // Each row adds its lines beyond the first: 0 + 2 + 1 = 3. The group has a single line and
    // adds nothing.
    EXPECT_EQ(grid.GetExtraTextLines(), 3);
}

TEST_F(GridRows, DestroyedRowGivesItsLinesBack)
{
    CLxGridRow parent;
    parent.AllowSubItems();
    auto* child = new CLxGridRow;
    child->SetLinesNumber(3);
    ASSERT_TRUE(parent.AddSubItem(child, FALSE)); // no grid: only the tree is recorded
    // Joining the grid is what reports the lines. The child already has 3 of them, so the grid
    // gains 3 - 1 = 2 extra lines.
    child->SetOwnerGrid(&grid);
    EXPECT_EQ(parent.GetMultiLineChildCount(), 1);
    EXPECT_EQ(grid.GetExtraTextLines(), 2);
    // The parent and the grid both outlive the child, so its destructor must take its share out of
    // both counts, or they would go on counting a row that is gone.
    delete child;
    EXPECT_EQ(parent.GetMultiLineChildCount(), 0);
    EXPECT_EQ(grid.GetExtraTextLines(), 0);
}

TEST_F(GridRows, MultiLineRowTurnsItsItemsWordWrapped)
{
    AddColumns(2, 60);
    CLxGridRow* row = grid.CreateMultiLineRow(2);
    EXPECT_EQ(row->GetLinesNumber(), 2);
    ASSERT_EQ(row->GetItemCount(), 2);
    // The mask picks out the bits under test: 0x600 and 0x10 must be set, 0x20 and 0x40 must be
    // clear, and other flags are ignored.
    EXPECT_EQ(row->GetItem(0)->GetFlags() & 0x670u, 0x610u);
    delete row;
}

TEST_F(GridRows, RowHeightsFromLinesAndGroups)
{
    AddColumns(2, 60);
    LxGridCtrlTestAccess::RowHeight(grid) = 20;
    // The group height differs from the row height of 20, so a layout that used the wrong one
    // would fail the checks below.
    LxGridCtrlTestAccess::GroupRowHeight(grid) = 24;
    CLxGridRow* three = grid.CreateMultiLineRow(3);
    grid.AddRow(three, FALSE);
    CLxGridRow* group = Group(L"G");
    group->SetLinesNumber(3);
    grid.AdjustLayout();
    // The padding above and below the text is counted once per row, so each further line adds the
    // row height less this amount. Where the scaled value is 2, the padding is 4 and three lines
    // take 20 + 2 * 16 = 52.
    const int pad = 2 * g_globalUtils.ScaleByDPI(2);
    EXPECT_EQ(three->GetRect().Height(), 20 + 2 * (20 - pad));
    // The group was given 3 lines, yet it keeps the fixed group height: the line count does not
    // stretch group rows.
    EXPECT_EQ(group->GetRect().Height(), 24);
    EXPECT_EQ(group->GetRect().top, three->GetRect().bottom);
}

TEST_F(GridRows, LayoutPlacesItemsByDisplayOrder)
{
    grid.EnableRowHeader(TRUE); // no tree indent
    AddColumns(3, 50);
    // Moving column 0 to the last place gives the order 1, 2, 0. With column 1 hidden, column 2 is
    // drawn first and column 0 second.
    grid.GetColumnsInfo().ChangeColumnOrder(0, 2);
    grid.GetColumnsInfo().SetColumnVisible(1, FALSE);
    CLxGridRow* row = AddTextRow(0, 3);
    grid.AdjustLayout();
    // Items are looked up by column index but placed by display order. Each starts one pixel
    // inside its 50 pixel column, giving 1 to 50 and 51 to 100, while the row itself starts at 0.
    EXPECT_EQ(row->GetItem(2)->GetRect(), CRect(1, 0, 50, 20));
    EXPECT_EQ(row->GetItem(0)->GetRect(), CRect(51, 0, 100, 20));
    EXPECT_TRUE(row->GetItem(1)->GetRect().IsRectEmpty());
    EXPECT_EQ(row->GetRect(), CRect(0, 0, 100, 20));
    // Shifting moves the row and its items together, without a new layout.
    row->Shift(0, 5);
    EXPECT_EQ(row->GetItem(0)->GetRect(), CRect(51, 5, 100, 25));
    EXPECT_EQ(row->GetRect().top, 5);
}

TEST_F(GridRows, CheckStateOnlyWithCheckBoxes)
{
    CLxGridRow* row = Plain();
    grid.AddRow(row, FALSE);
    // Without check boxes the call is refused and the state stays 0, so nothing is stored that
    // would appear once they are turned on.
    EXPECT_FALSE(row->SetCheck(1));
    EXPECT_EQ(row->GetCheck(), 0);
    grid.EnableRowCheckBoxes(TRUE);
    EXPECT_TRUE(row->SetCheck(1));
    row->ToggleCheck();
    EXPECT_EQ(row->GetCheck(), 0);
    row->ToggleCheck();
    EXPECT_EQ(row->GetCheck(), 1);
}

TEST_F(GridRows, SelectedByFlagOrAsCurrentRow)
{
    CLxGridRow* a = Plain();
    CLxGridRow* b = Plain();
    grid.AddRow(a, FALSE);
    grid.AddRow(b, FALSE);
    EXPECT_FALSE(a->IsSelected());
    // Being the current row is enough to count as selected: no selected flag was set on a. Row b
    // below shows the other way, a flag on a row that is not current.
    grid.SetFocusedCell(a, nullptr);
    EXPECT_TRUE(a->IsSelected());
    b->SetSelected(TRUE);
    EXPECT_TRUE(b->IsSelected());
}

TEST_F(GridRows, ArchiveRecordSizeFollowsTheDataVersion)
{
    struct Case {
        const char* name;
        bool workspace;
        int major, minor;
        ULONGLONG bytes;
    };
    // Minor 1280 gives the data version 0x18000, 1281 gives 0x18010.
    const Case cases[] = {
        {"no workspace", false, 0, 0, 20},
        {"version 0x18000", true, 1, 1280, 20},
        {"version above 0x18000", true, 1, 1281, 24},
    };
    for (const Case& c : cases) {
        // Serialize takes the data version from this global. The workspace is a local of this
        // pass, so the old pointer must be put back before the pass ends. The checks in between
        // are EXPECTs, which go on after a failure and so still reach that line.
        CLxWorkspace* saved = g_pWorkspace;
        CLxWorkspace workspace;
        workspace.stateVersionMajor = c.major;
        workspace.stateVersionMinor = c.minor;
        g_pWorkspace = c.workspace ? &workspace : nullptr;
        CLxGridRow row(0, 0x1234);
        row.SetLinesNumber(3);
        row.SetFlags(0x100);
        CMemFile file;
        {
            // The inner scope ends the archive before the file is measured. Until its destructor
            // flushes it, bytes may still sit in its buffer and the length would be too small.
            CArchive ar(&file, CArchive::store);
            row.Serialize(ar);
        }
        EXPECT_EQ(file.GetLength(), c.bytes) << c.name << " version " << workspace.GetDataVersion();
        file.SeekToBegin();
        CLxGridRow copy;
        {
            // Loading runs under the same workspace as storing, so both sides agree on whether the
            // line count is in the record.
            CArchive ar(&file, CArchive::load);
            copy.Serialize(ar);
        }
        EXPECT_EQ(copy.GetData(), 0x1234u) << c.name;
        EXPECT_EQ(copy.GetFlags(), 0x100u) << c.name;
        // Only the 24 byte record carries the line count. From a 20 byte record the copy keeps the
        // 1 line it was constructed with, though 3 were set on the original.
        EXPECT_EQ(copy.GetLinesNumber(), c.bytes == 24 ? 3 : 1) << c.name;
        g_pWorkspace = saved;
    }
}

TEST_F(GridRows, CollapsingGivesBackTheChildrensExtraLines)
{
    ASSERT_TRUE(grid.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CLxGridRow* group = Group(L"G");
    const int lines[] = {1, 3, 2};
    for (int n : lines) {
        CLxGridRow* child = Plain();
        child->SetLinesNumber(n);
        group->AddSubItem(child, FALSE);
    }
    grid.AdjustLayout();
    const int before = grid.GetExtraTextLines();
    // The flag is set by hand to show that Expand does its own layout without clearing a request
    // for a full one.
    grid.SetLayoutDirty(TRUE);
    group->Expand(FALSE);
    // The children have 1, 3 and 2 lines, so hiding them takes away 0 + 2 + 1 = 3 extra lines.
    // Expanding again must add the same 3 back.
    EXPECT_EQ(grid.GetExtraTextLines(), before - 3);
    EXPECT_TRUE(grid.IsLayoutDirty());                          // kept for the next full layout
    EXPECT_TRUE(group->GetSubItem(1)->GetRect().IsRectEmpty()); // laid out again at once
    group->Expand(TRUE);
    EXPECT_EQ(grid.GetExtraTextLines(), before);
    EXPECT_FALSE(group->GetSubItem(1)->GetRect().IsRectEmpty());
    grid.DestroyWindow();
}

namespace {

// The process's committed private memory, in bytes.
size_t CommittedPrivateBytes()
{
    // Walks the address space region by region from address zero. VirtualQuery returns 0 beyond
    // the last address a program can use, and that ends the loop.
    size_t bytes = 0;
    MEMORY_BASIC_INFORMATION info;
    for (const char* at = nullptr; ::VirtualQuery(at, &info, sizeof(info)) == sizeof(info);) {
        // Reserved address space and mapped files or images are left out, so the sum follows what
        // heaps hold and give back.
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE)
            bytes += info.RegionSize;
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        // At the top of the address space the sum could wrap round to a low address. Stopping when
        // it does not grow prevents an endless walk.
        if (next <= at)
            break;
        at = next;
    }
    return bytes;
}

} // namespace

TEST_F(GridRows, EmptyingTheListFreesEveryBlockOfItsRowsCellsAndItems)
{
    const size_t before = LxGridRowMemory::BlocksInUse();
    AddColumns(3, 60);
    for (int r = 0; r < 300; ++r)
        AddTextRow(r, 3);
    grid.AdjustLayout();
    // Five blocks for each of 300 rows make 1500. The check is a lower bound because the group
    // rows come on top.
    grid.InsertGroupColumn(0, 1);
    // A row, its cells and three items each, and the group rows.
    EXPECT_GE(LxGridRowMemory::BlocksInUse(), before + 300 * 5);
    grid.RemoveAll();
    EXPECT_EQ(before, LxGridRowMemory::BlocksInUse());
}

TEST(GridRowMemory, TheLastBlockFreedGivesTheMemoryBackToTheSystem)
{
    // Freed blocks of the common heap stay committed while blocks that live on lie among them (the program's
    // other allocations made while a list fills); the rows' heap goes back whole.
    ASSERT_EQ(0u, LxGridRowMemory::BlocksInUse()) << "rows or items of an earlier test are still alive";
    // The test's own lists are counted in the start (200,000 pointers are 1.6 MB in a 64-bit program).
    std::vector<void*> blocks;
    std::vector<std::unique_ptr<char[]>> others;
    blocks.reserve(200000);
    others.reserve(400);
    const size_t start = CommittedPrivateBytes();
    for (int i = 0; i < 200000; ++i) {
        // The sizes run from 64 to 127 bytes and average 95.5, so 200,000 blocks come to about 19
        // MB. That is enough for the 16 MiB lower bound checked after the loop.
        blocks.push_back(LxGridRowMemory::Allocate(64 + i % 64));
        if (i % 500 == 0)
            others.emplace_back(new char[48]);
    }
    const size_t full = CommittedPrivateBytes();
    EXPECT_GE(full, start + 16 * 1024 * 1024);
    // Every other block first: the heap keeps what is left among them.
    for (size_t i = 0; i < blocks.size(); i += 2)
        LxGridRowMemory::Free(blocks[i], 64 + i % 64);
    // The blocks at even places are gone, so 100,000 remain. Free is given the size each block was
    // allocated with, worked out again from its place in the list.
    EXPECT_EQ(blocks.size() / 2, LxGridRowMemory::BlocksInUse());
    for (size_t i = 1; i < blocks.size(); i += 2)
        LxGridRowMemory::Free(blocks[i], 64 + i % 64);
    EXPECT_EQ(0u, LxGridRowMemory::BlocksInUse());
    // The 400 small blocks made along the way are still alive here, so the limit leaves room for
    // them and for other small changes. Keeping the rows' 19 MB committed would go far beyond it.
    EXPECT_LT(CommittedPrivateBytes(), start + 2 * 1024 * 1024)
        << "committed " << start << " bytes before, " << full << " full";
}

TEST(GridRowMemory, BlocksOfEverySizeKeepTheirBytesThroughFreesAndReuse)
{
    static_assert(LxGridRowMemory::kAlignment == MEMORY_ALLOCATION_ALIGNMENT, "the system heap's alignment");
    ASSERT_EQ(0u, LxGridRowMemory::BlocksInUse()) << "rows or items of an earlier test are still alive";
    struct Taken {
        BYTE* block;
        size_t size;
        BYTE mark;
    };
    std::vector<Taken> taken;
    const auto take = [&](size_t size) {
        auto* block = static_cast<BYTE*>(LxGridRowMemory::Allocate(size));
        // Since 37 is odd, 256 blocks in a row get 256 different marks: 1, 38, 75 and so on,
        // modulo 256. A block that runs into a neighbour therefore leaves a foreign byte there.
        const BYTE mark = static_cast<BYTE>(taken.size() * 37 + 1);
        std::memset(block, mark, size);
        taken.push_back({block, size, mark});
    };
    const auto intact = [&](const Taken& t) {
        for (size_t i = 0; i < t.size; ++i) {
            if (t.block[i] != t.mark)
                return false;
        }
        return true;
    };
    // Every size a row's blocks take, both sides of the largest block cut from chunks, and several chunks' worth.
    const size_t sizes[] = {1, 8, 15, 16, 17, 40, 64, 255, 256, 257, 1000, 1023, 1024, 1025, 4000, 70000};
    // The sizes are taken in turn, 16 a round, which makes 9600 blocks. They are checked only
    // after the last one is written, so that a later block overlapping an earlier one is noticed.
    for (int round = 0; round < 600; ++round) {
        for (size_t size : sizes)
            take(size);
    }
    for (const Taken& t : taken)
        ASSERT_TRUE(intact(t)) << t.size << " bytes overwritten";
    for (const Taken& t : taken)
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(t.block) % LxGridRowMemory::kAlignment) << t.size << " bytes";
    // Free two in three, scattered, then take new blocks into the holes: nothing left may change.
    std::vector<Taken> kept;
    for (size_t i = 0; i < taken.size(); ++i) {
        // 7919 leaves the remainder 2 when divided by 3, so this keeps places 0, 3, 6 and so on,
        // 3200 of 9600. As 16 is not a multiple of 3, each size has blocks that stay and blocks
        // that go.
        if ((i * 7919) % 3 == 0)
            kept.push_back(taken[i]);
        else
            LxGridRowMemory::Free(taken[i].block, taken[i].size);
    }
    EXPECT_EQ(kept.size(), LxGridRowMemory::BlocksInUse());
    // The list drops the freed blocks here, so they are neither read nor freed again. The new
    // blocks are added behind the kept ones and checked with them.
    taken = kept;
    for (int round = 0; round < 300; ++round) {
        for (size_t size : sizes)
            take(size);
    }
    for (const Taken& t : taken)
        ASSERT_TRUE(intact(t)) << t.size << " bytes overwritten after reuse";
    for (const Taken& t : taken)
        LxGridRowMemory::Free(t.block, t.size);
    EXPECT_EQ(0u, LxGridRowMemory::BlocksInUse());
}

namespace {

// A text as a BSTR keeps it, null characters inside included.
COleVariant TextValue(const wchar_t* text, UINT length)
{
    COleVariant value;
    value.vt = VT_BSTR;
    // The length is passed on its own, so a null character does not end the text. The variant owns
    // the string and frees it when it is destroyed.
    value.bstrVal = ::SysAllocStringLen(text, length);
    return value;
}

std::wstring ValueText(const VARIANT& value)
{
    if (value.vt != VT_BSTR || value.bstrVal == nullptr)
        return L"<not a text>";
    // Takes the length stored with the string, since building from the pointer alone would cut
    // "a\0b" down to "a".
    return std::wstring(value.bstrVal, ::SysStringLen(value.bstrVal));
}

} // namespace

TEST_F(GridRows, TextsOfCellsAndItemsAreBlocksOfTheRowsHeapThroughEveryChange)
{
    // Column 0 is kept in the row until read; column 1's item is made before the step.
    struct Case {
        const char* name;
        std::function<void(CLxGridRow*)> step;
        size_t addedBlocks; // the texts, and the item a step makes
        int column;         // read afterwards
        std::wstring expected;
    };
    const std::wstring notText = L"<not a text>";
    const Case cases[] = {
        {"kept cell", [](CLxGridRow* r) { r->SetItemValue(0, TextValue(L"Weekly report", 13)); }, 1, 0,
         L"Weekly report"},
        {"kept cell changed",
         [](CLxGridRow* r) {
             r->SetItemValue(0, TextValue(L"first", 5));
             // The second text must replace the first and free its block: one block is expected at
             // the end, not two.
             r->SetItemValue(0, TextValue(L"second", 6));
         },
         1, 0, L"second"},
        {"kept cell with a null inside", [](CLxGridRow* r) { r->SetItemValue(0, TextValue(L"a\0b", 3)); }, 1, 0,
         std::wstring(L"a\0b", 3)},
        {"empty text", [](CLxGridRow* r) { r->SetItemValue(0, TextValue(L"", 0)); }, 0, 0, L""},
        {"kept cell read as an item",
         [](CLxGridRow* r) {
             r->SetItemValue(0, TextValue(L"moved", 5));
             // Reading the cell turns it into an item that takes the text along. The item and one
             // text make 2 blocks, so a text left behind in the cell would be counted as a third.
             r->GetItem(0);
         },
         2, 0, L"moved"},
        {"made item set", [](CLxGridRow* r) { r->GetItem(1)->SetValue(TextValue(L"set", 3), FALSE); }, 1, 1, L"set"},
        {"made item set to its own text",
         [](CLxGridRow* r) {
             CLxGridItem* item = r->GetItem(1);
             item->SetValue(TextValue(L"own", 3), FALSE);
             // A plain VARIANT copy shares the item's own string and does not own it. SetValue
             // must therefore not free the old text before it has taken the new one, as here they
             // are the same block.
             VARIANT same = item->GetValue();
             item->SetValue(same, FALSE);
         },
         1, 1, L"own"},
        {"typed by the user",
         [](CLxGridRow* r) {
             r->GetItem(1)->SetValue(TextValue(L"old", 3), FALSE);
             r->GetItem(1)->SetValueFromText(L"typed");
         },
         1, 1, L"typed"},
        {"emptied",
         [](CLxGridRow* r) {
             r->GetItem(1)->SetValue(TextValue(L"gone", 4), FALSE);
             // Emptying frees the text but keeps the item, which was counted before the step, so
             // no block is added and the value is no longer a text.
             r->GetItem(1)->EmptyValue(FALSE);
         },
         0, 1, notText},
    };
    const size_t start = LxGridRowMemory::BlocksInUse();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxGridRow* row = grid.CreateRow(2);
        // Reading column 1 makes its item now, so the count taken next already includes it and the
        // difference shows only what the step does.
        row->GetItem(1);
        const size_t before = LxGridRowMemory::BlocksInUse();
        c.step(row);
        EXPECT_EQ(before + c.addedBlocks, LxGridRowMemory::BlocksInUse());
        VARIANT value;
        // The value is only looked at: the test never clears it, and reads it before the row is
        // deleted.
        ASSERT_TRUE(row->PeekItemValue(c.column, value));
        EXPECT_EQ(c.expected, ValueText(value));
        // A copy is an ordinary BSTR of the same text.
        const COleVariant copy(value);
        EXPECT_EQ(c.expected, ValueText(copy));
        delete row;
        // The start was counted before the first row existed, so the deleted row must have given
        // back its cells, items and texts as well as itself.
        EXPECT_EQ(start, LxGridRowMemory::BlocksInUse());
    }
}

TEST(GridRowMemory, EmptyingAListOfTextsGivesTheirMemoryBackToTheSystem)
{
    // As a list fills: each text comes in a passing value, and a small block of the process heap that lives on is
    // made beside each row (6.4 MB of them, which stay).
    ASSERT_EQ(0u, LxGridRowMemory::BlocksInUse()) << "rows or items of an earlier test are still alive";
    const int count = 100000;
    std::vector<CLxGridRow*> rows;
    std::vector<void*> others;
    rows.reserve(count);
    others.reserve(count);
    const size_t start = CommittedPrivateBytes();
    for (int i = 0; i < count; ++i) {
        auto* row = new CLxGridRow(0);
        for (int c = 0; c < 4; ++c) {
            // The row starts with no columns, so a cell has to be added before a value can be set
            // at its index. No item is asked for, so this fills the list the way unread cells do.
            row->AddDeferredItem();
            CString text;
            text.Format(L"Weekly report number %d of column %d", i, c);
            row->SetItemValue(c, COleVariant(text));
        }
        rows.push_back(row);
        others.push_back(::HeapAlloc(::GetProcessHeap(), 0, 48));
    }
    const size_t full = CommittedPrivateBytes();
    // With a five-digit number a text has 38 characters, 76 bytes, so four of them take 304 bytes
    // a row and about 30 MB in all. Rows, cells and the side blocks bring the sum past the limit.
    EXPECT_GE(full, start + 32 * 1024 * 1024);
    for (CLxGridRow* row : rows)
        delete row;
    EXPECT_EQ(0u, LxGridRowMemory::BlocksInUse());
    // The side blocks are still held at this point, so the limit of 12 MiB has to allow for their
    // 6.4 MB. They are freed only after the measurement.
    EXPECT_LT(CommittedPrivateBytes(), start + 12 * 1024 * 1024)
        << "committed " << start << " bytes before, " << full << " full";
    for (void* other : others)
        ::HeapFree(::GetProcessHeap(), 0, other);
}
