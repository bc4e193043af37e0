// Dragging grid rows by OLE drag and drop: within one grid and into a second one through a real drag loop driven
// by SendInput, the drop marker deciding the place, refused drops, the dragged record's bytes, and the drop
// target's notifications called directly with a real data object.
#include "GridFixture.h"

#include "framework/ErrorReport.h"
#include "tests/HostWindow.h"
#include "tests/TestApp.h"
#include "uilib/grid/GridLayer.h"
#include "uilib/grid/GridSerializeManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A grid that keeps what the drag-overs saw: the dragged bytes and the last drop marker.
class WatchedGrid : public CLxGridCtrl {
public:
    DWORD DragItems(COleDataObject* data, DWORD keys, CPoint point) override
    {
        const DWORD effect = CLxGridCtrl::DragItems(data, keys, point);
        static const CLIPFORMAT rows = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"DIRUGridCtrlFmt1"));
        if (HGLOBAL block = data->GetGlobalData(rows)) {
            const char* p = static_cast<const char*>(::GlobalLock(block));
            draggedFormat1.assign(p, ::GlobalSize(block));
            ::GlobalUnlock(block);
            ::GlobalFree(block);
        }
        lastMarker = GetDropMarkerRect();
        lastEffect = effect;
        return effect;
    }
    // Answers the replace question itself, as a user who agrees.
    BOOL ConfirmReplaceItems(CLxGridItem*) override
    {
        ++replaceQuestions;
        return TRUE;
    }
    std::string draggedFormat1;
    CRect lastMarker;
    DWORD lastEffect = 0;
    int replaceQuestions = 0;
};

std::string BytesOfBlock(HGLOBAL block)
{
    const char* p = static_cast<const char*>(::GlobalLock(block));
    std::string bytes(p, ::GlobalSize(block));
    ::GlobalUnlock(block);
    return bytes;
}

class GridRowDrag : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        LxRegisterGridLayer();
        ASSERT_TRUE(CreatePopupOwner(owner, CRect(0, 0, 700, 360), WS_VISIBLE | SS_NOTIFY, L"owner"));
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 330, 330), &owner, 100));
        ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE, CRect(360, 10, 680, 330), &owner, 101));
        Fill(grid, L"a", 8);
        Fill(second, L"b", 6);
        PumpAppMessages(50);
    }
    void TearDown() override
    {
        second.DestroyWindow();
        grid.DestroyWindow();
        owner.DestroyWindow();
        GridTest::TearDown();
    }
    // Rows "<prefix><row>" in column 0 and "<prefix><row>.<column>" after it, selected as whole rows.
    static void Fill(CLxGridCtrl& target, LPCTSTR prefix, int rows)
    {
        for (int c = 0; c < 3; ++c)
            target.InsertColumn(c, L"C", 80);
        for (int r = 0; r < rows; ++r) {
            CLxGridRow* row = target.CreateRow(3);
            for (int c = 0; c < 3; ++c) {
                CString text;
                if (c == 0)
                    text.Format(L"%s%d", prefix, r);
                else
                    text.Format(L"%s%d.%d", prefix, r, c);
                row->GetItem(c)->SetValue(COleVariant(text), FALSE);
            }
            target.AddRow(row, FALSE);
        }
        target.EnableRowHeader(TRUE);
        target.SetWholeRowSelection(TRUE);
        target.GetSerializeManager()->SetFormatType(1);
        target.AdjustLayout();
    }
    static void SelectRows(CLxGridCtrl& target, int first, int last)
    {
        target.SetCurSel(CLxGridItemID(first, -1), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
        target.SetCurSel(CLxGridItemID(last, -1), DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_EXTEND, TRUE);
    }
    // Column 0 of every row, top to bottom.
    static std::vector<std::wstring> Column0(CLxGridCtrl& target)
    {
        std::vector<std::wstring> texts;
        for (int r = 0; r < target.GetRowCount(); ++r) {
            const COleVariant& value = target.GetRowAtPosition(r)->GetItem(0)->GetValue();
            texts.push_back(value.vt == VT_BSTR ? std::wstring(value.bstrVal) : std::wstring());
        }
        return texts;
    }
    static std::vector<std::wstring> Texts(std::initializer_list<LPCTSTR> list)
    {
        return std::vector<std::wstring>(list.begin(), list.end());
    }
    // A screen point on the row header of a row, in its upper half.
    static CPoint OnRowHeader(CLxGridCtrl& target, int row)
    {
        const CRect rect = target.GetRowAtPosition(row)->GetRect();
        CPoint point(target.GetRowHeaderArea().CenterPoint().x, rect.top + 3);
        target.ClientToScreen(&point);
        return point;
    }
    // A screen point in column 1 of a row, in its upper or lower half.
    static CPoint InRow(CLxGridCtrl& target, int row, bool lowerHalf)
    {
        const CRect rect = target.GetRowAtPosition(row)->GetRect();
        CPoint point(rect.left + 100, lowerHalf ? rect.bottom - 3 : rect.top + 3);
        target.ClientToScreen(&point);
        return point;
    }
    // Presses on the row header of a selected row and drags to the point, passing over the pressed row first.
    BOOL DragRowsTo(int pressRow, CPoint to, const std::vector<WORD>& keys = {})
    {
        const CPoint start = OnRowHeader(grid, pressRow);
        const CPoint moved = start + CPoint(0, 1);
        const CPoint started = start + CPoint(8, 1);
        const CPoint over = start + CPoint(40, 1);
        const CPoint beside = to - CPoint(3, 0);
        // A press soon after the last one at the same place would be a double click.
        ::Sleep(::GetDoubleClickTime() + 20);
        return DragThroughScreenPoints({start, moved, started, over, beside, to}, keys);
    }

    CWnd owner;
    WatchedGrid second;
};

} // namespace

TEST_F(GridRowDrag, WithinOneGrid_TheMarkerSideDecidesWhereTheRowsMove)
{
    struct Case {
        int row;
        bool lowerHalf;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {5, false, Texts({L"a0", L"a3", L"a4", L"a1", L"a2", L"a5", L"a6", L"a7"})},
        {5, true, Texts({L"a0", L"a3", L"a4", L"a5", L"a1", L"a2", L"a6", L"a7"})},
        {0, false, Texts({L"a1", L"a2", L"a0", L"a3", L"a4", L"a5", L"a6", L"a7"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << (c.lowerHalf ? " lower" : " upper"));
        grid.RemoveAll();
        grid.DeleteAllColumns();
        Fill(grid, L"a", 8);
        SelectRows(grid, 1, 2);
        ASSERT_TRUE(DragRowsTo(1, InRow(grid, c.row, c.lowerHalf)));
        EXPECT_EQ(c.expected, Column0(grid));
        EXPECT_FALSE(grid.IsDragSourceActive());
        EXPECT_TRUE(grid.GetDropMarkerRect().IsRectEmpty());
        // The moved rows stay selected at their new place.
        const int first = static_cast<int>(std::find(c.expected.begin(), c.expected.end(), L"a1") - c.expected.begin());
        EXPECT_TRUE(grid.IsRowSelected(first, TRUE));
        EXPECT_TRUE(grid.IsRowSelected(first + 1, TRUE));
    }
}

TEST_F(GridRowDrag, IntoASecondGrid_MovesOrWithControlCopies)
{
    struct Case {
        std::vector<WORD> keys;
        bool lowerHalf;
        std::vector<std::wstring> target;
        const wchar_t* sourceRow1; // column 0 of the source's row 1 afterwards
    };
    const Case cases[] = {
        {{}, true, Texts({L"b0", L"b1", L"b2", L"b3", L"a1", L"a2", L"b4", L"b5"}), L""},
        {{VK_CONTROL}, false, Texts({L"b0", L"b1", L"b2", L"a1", L"a2", L"b3", L"b4", L"b5"}), L"a1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys.size());
        second.RemoveAll();
        second.DeleteAllColumns();
        Fill(second, L"b", 6);
        grid.RemoveAll();
        grid.DeleteAllColumns();
        Fill(grid, L"a", 8);
        SelectRows(grid, 1, 2);
        const CRect row3 = second.GetRowAtPosition(3)->GetRect();
        ASSERT_TRUE(DragRowsTo(1, InRow(second, 3, c.lowerHalf), c.keys));
        EXPECT_EQ(c.target, Column0(second));
        // The marker lay along the target row's bottom or top edge, 5 pixels high.
        const int edge = c.lowerHalf ? row3.bottom : row3.top;
        EXPECT_EQ(CRect(row3.left, edge - 2, row3.right, edge + 3), second.lastMarker);
        // A move clears the source cells (its rows stay); a copy leaves them.
        EXPECT_EQ(8, grid.GetRowCount());
        EXPECT_EQ(c.sourceRow1, Column0(grid)[1]);
        EXPECT_EQ(L"a0", Column0(grid)[0]);
        EXPECT_EQ(L"a3", Column0(grid)[3]);
        // The inserted copies carry every item.
        const int at = c.lowerHalf ? 4 : 3;
        EXPECT_STREQ(L"a2.2", CString(second.GetRowAtPosition(at + 1)->GetItem(2)->GetValue().bstrVal));
    }
}

TEST_F(GridRowDrag, DraggedRecordIsTheSelectionsTransferRecordByteForByte)
{
    SelectRows(grid, 1, 2);
    CLxGridSerializeManager expected(&grid);
    expected.SetFormatType(1);
    ASSERT_TRUE(expected.CollectSelection());
    HGLOBAL block = expected.SaveToGlobalMemory();
    ASSERT_NE(nullptr, block);
    const std::string bytes = BytesOfBlock(block);
    ::GlobalFree(block);

    ASSERT_TRUE(DragRowsTo(1, InRow(second, 2, false), {VK_CONTROL}));
    EXPECT_EQ(bytes, second.draggedFormat1);
    // The header: whole rows, origin row 1 and column 0, one range of two rows and three columns.
    ASSERT_GE(second.draggedFormat1.size(), 36u);
    const auto* ints = reinterpret_cast<const int32_t*>(second.draggedFormat1.data());
    const std::vector<int32_t> header(ints, ints + 8);
    EXPECT_EQ((std::vector<int32_t>{1, 1, 0, 1, 0, 0, 2, 3}), header);
    const uint32_t blockSize = static_cast<uint32_t>(ints[8]);
    EXPECT_EQ(second.draggedFormat1.size(), 36u + blockSize);
}

// In a program that did not initialise OLE the row drag is refused as it would start, with the reason in the error
// report; both grids stay as they were.
TEST_F(GridRowDrag, WithoutOle_TheDragIsRefusedAndSaysWhy)
{
    SelectRows(grid, 1, 2);
    const std::vector<std::wstring> source = Column0(grid);
    const std::vector<std::wstring> target = Column0(second);
    WithoutOle noOle;
    ASSERT_FALSE(AfxOleIsReady());
    const int reports = AfxCaughtErrorCount();
    ASSERT_TRUE(DragRowsTo(1, InRow(second, 3, false)));
    EXPECT_EQ(reports + 1, AfxCaughtErrorCount()) << "the refusal is reported once";
    EXPECT_NE(std::string::npos, AfxLastCaughtError().find("AfxOleInit")) << AfxLastCaughtError();
    EXPECT_EQ(source, Column0(grid));
    EXPECT_EQ(target, Column0(second));
    EXPECT_FALSE(grid.IsDragSourceActive());
}

TEST_F(GridRowDrag, RefusedDropsChangeNothing)
{
    struct Case {
        const char* name;
        BOOL readOnly;
        int targetFormat;
    };
    const Case cases[] = {
        {"read-only target", TRUE, 1},
        {"cell-range target", FALSE, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        second.SetReadOnly(c.readOnly);
        second.GetSerializeManager()->SetFormatType(static_cast<DWORD>(c.targetFormat));
        SelectRows(grid, 1, 2);
        ASSERT_TRUE(DragRowsTo(1, InRow(second, 3, true)));
        EXPECT_EQ(0u, second.lastEffect);
        EXPECT_TRUE(second.lastMarker.IsRectEmpty());
        EXPECT_EQ(Texts({L"b0", L"b1", L"b2", L"b3", L"b4", L"b5"}), Column0(second));
        EXPECT_EQ(Texts({L"a0", L"a1", L"a2", L"a3", L"a4", L"a5", L"a6", L"a7"}), Column0(grid));
    }
}

TEST_F(GridRowDrag, DropTargetCalls_EachEntryReadsTheOfferedRecordAfresh)
{
    // Two records of the first grid: rows 1-2, and row 5.
    auto record = [this](int first, int last) {
        SelectRows(grid, first, last);
        CLxGridSerializeManager manager(&grid);
        manager.SetFormatType(1);
        EXPECT_TRUE(manager.CollectSelection());
        COleDataSource* source = new COleDataSource;
        source->CacheGlobalData(manager.GetClipboardFormat(), manager.SaveToGlobalMemory());
        return source;
    };
    COleDataSource* rows12 = record(1, 2);
    COleDataSource* row5 = record(5, 5);
    IDropTarget* target = second.GetDropTarget().GetDropTarget();
    const CPoint point = InRow(second, 3, false);
    const POINTL at = {point.x, point.y};

    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(S_OK, target->DragEnter(rows12->GetDataObject(), MK_LBUTTON, at, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), effect);
    target->DragLeave();
    // The same place again, with other data: that data is placed.
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(S_OK, target->DragEnter(row5->GetDataObject(), MK_LBUTTON | MK_CONTROL, at, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), effect);
    // Control let go on the same row half: the effect stays a copy.
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(S_OK, target->DragOver(MK_LBUTTON, at, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(S_OK, target->Drop(row5->GetDataObject(), 0, at, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), effect);
    EXPECT_EQ(Texts({L"b0", L"b1", L"b2", L"a5", L"b3", L"b4", L"b5"}), Column0(second));
    EXPECT_FALSE(second.IsDragOverGrid());
    EXPECT_EQ(2, second.GetDropSide());
    rows12->InternalRelease();
    row5->InternalRelease();
}

TEST_F(GridRowDrag, DropTargetCalls_AScrollNearTheEdgeMovesTheMarkerWithItsRow_ClearingForgetsOnlyTheDragArea)
{
    for (int r = 6; r < 40; ++r) {
        CLxGridRow* row = second.CreateRow(3);
        row->GetItem(0)->SetValue(COleVariant(L"b"), FALSE);
        second.AddRow(row, FALSE);
    }
    second.AdjustLayout();
    SelectRows(grid, 1, 2);
    CLxGridSerializeManager manager(&grid);
    manager.SetFormatType(1);
    ASSERT_TRUE(manager.CollectSelection());
    COleDataSource* source = new COleDataSource;
    source->CacheGlobalData(manager.GetClipboardFormat(), manager.SaveToGlobalMemory());
    IDropTarget* target = second.GetDropTarget().GetDropTarget();
    const CPoint point = InRow(second, 3, false);
    const POINTL at = {point.x, point.y};
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(S_OK, target->DragEnter(source->GetDataObject(), MK_LBUTTON, at, &effect));
    CLxGridRow* row3 = second.GetRowAtPosition(3);
    const int top = row3->GetRect().top;
    EXPECT_EQ(CRect(row3->GetRect().left, top - 2, row3->GetRect().right, top + 3), second.GetDropMarkerRect());
    // Near the bottom edge: one line down, and the marker stays on the top edge of its row.
    second.DragScroll(MK_LBUTTON, CPoint(second.GetListArea().CenterPoint().x, second.GetListArea().bottom - 2));
    ASSERT_LT(row3->GetRect().top, top) << "the list scrolled";
    EXPECT_EQ(row3->GetRect().top - 2, second.GetDropMarkerRect().top);
    target->DragLeave();
    source->InternalRelease();

    LxGridCtrlTestAccess::DragAreaRect(second) = CRect(1, 2, 3, 4);
    LxGridCtrlTestAccess::DropMarkerRect(second) = CRect(5, 6, 7, 8);
    second.ClearDropMarker();
    EXPECT_TRUE(second.GetDragAreaRect().IsRectEmpty());
    EXPECT_EQ(CRect(5, 6, 7, 8), second.GetDropMarkerRect());
}

TEST_F(GridRowDrag, DropTargetCalls_CellRangesReplaceTheCellsUnderTheDragArea)
{
    for (CLxGridCtrl* target : {static_cast<CLxGridCtrl*>(&grid), static_cast<CLxGridCtrl*>(&second)}) {
        target->SetWholeRowSelection(FALSE);
        target->GetSerializeManager()->SetFormatType(2);
    }
    // Cells of the columns 1-2 of rows 1-2.
    grid.SetCurSel(CLxGridItemID(1, 1), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
    grid.SetCurSel(CLxGridItemID(2, 2), DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_EXTEND, TRUE);
    CLxGridSerializeManager manager(&grid);
    ASSERT_TRUE(manager.CollectSelection());
    COleDataSource* source = new COleDataSource;
    source->CacheGlobalData(manager.GetClipboardFormat(), manager.SaveToGlobalMemory());

    CRect column0;
    second.GetColumnsInfo().GetColumnRect(0, column0);
    CPoint point(column0.CenterPoint().x, second.GetRowAtPosition(3)->GetRect().CenterPoint().y);
    second.ClientToScreen(&point);
    const POINTL at = {point.x, point.y};
    IDropTarget* target = second.GetDropTarget().GetDropTarget();
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(S_OK, target->DragEnter(source->GetDataObject(), MK_LBUTTON | MK_CONTROL, at, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), effect);
    // The drag area covers the two by two cells from the cell under the pointer; no row marker.
    EXPECT_EQ(second.GetRangeRect(CLxGridRange(0, 3, 1, 4), TRUE), second.GetDragAreaRect());
    EXPECT_TRUE(second.GetDropMarkerRect().IsRectEmpty());
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(S_OK, target->Drop(source->GetDataObject(), 0, at, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), effect);
    EXPECT_EQ(1, second.replaceQuestions);
    auto text = [this](int row, int column) {
        return CString(second.GetRowAtPosition(row)->GetItem(column)->GetValue().bstrVal);
    };
    EXPECT_EQ(CString(L"a1.1"), text(3, 0));
    EXPECT_EQ(CString(L"a1.2"), text(3, 1));
    EXPECT_EQ(CString(L"a2.1"), text(4, 0));
    EXPECT_EQ(CString(L"a2.2"), text(4, 1));
    EXPECT_EQ(CString(L"b3.2"), text(3, 2));
    EXPECT_EQ(CString(L"b5"), text(5, 0));
    EXPECT_TRUE(second.GetDragAreaRect().IsRectEmpty());
    // The source grid is untouched by a drop into another window.
    EXPECT_EQ(CString(L"a1.1"), CString(grid.GetRowAtPosition(1)->GetItem(1)->GetValue().bstrVal));
    source->InternalRelease();
}
