// CLxGridCtrl drag and drop of items: the archive hooks of the transfer record, the OLE drag of the selection,
// the grid as a drop target with its feedback (scrolling near the list's edges, the drop marker, the drag area).
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "framework/ErrorReport.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/grid/GridSerializeManager.h"

// ---- The drop target ----

BOOL CLxGridCtrlDropTarget::RegisterFor(CLxGridCtrl* grid)
{
    // The owner is stored before registration, so a drag callback that comes in once the window is
    // a target finds the grid. With no owner the callbacks below answer DROPEFFECT_NONE or do
    // nothing.
    m_pOwner = grid;
    return Register(grid);
}

DROPEFFECT CLxGridCtrlDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return m_pOwner != nullptr ? m_pOwner->BeginDragItems(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CLxGridCtrlDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return m_pOwner != nullptr ? m_pOwner->DragItems(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

// The result goes back to the drag source. A refused drop must report DROPEFFECT_NONE, because a
// source that sees a move may delete its data.
DROPEFFECT CLxGridCtrlDropTarget::OnDropEx(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT,
                                           CPoint point)
{
    if (m_pOwner == nullptr)
        return DROPEFFECT_NONE;
    return m_pOwner->DropItems(pDataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}

void CLxGridCtrlDropTarget::OnDragLeave(CWnd*)
{
    if (m_pOwner != nullptr)
        m_pOwner->EndDragItems();
}

DROPEFFECT CLxGridCtrlDropTarget::OnDragScroll(CWnd*, DWORD dwKeyState, CPoint point)
{
    // Never a scroll effect: the drag-over that follows decides the effect.
    if (m_pOwner != nullptr)
        m_pOwner->DragScroll(dwKeyState, point);
    return DROPEFFECT_NONE;
}

// ---- Archive hooks ----

BOOL CLxGridCtrl::CreateSerializeManager()
{
    // Later calls keep the existing manager. While the pointer is null, OnDragSelectionTimer,
    // OnDragOver and OnDrop refuse to work.
    if (m_pSerializeManager == nullptr)
        m_pSerializeManager = new CLxGridSerializeManager(this);
    return m_pSerializeManager != nullptr;
}

// Reads one row object and passes its ownership to the caller. The row takes the given index as
// its id, whatever id came with the record. Archive errors leave as exceptions from ReadObject.
CLxGridRow* CLxGridCtrl::LoadRowFromArchive(CArchive& ar, int index)
{
    CObject* object = ar.ReadObject(RUNTIME_CLASS(CLxGridRow));
    CLxGridRow* row = DYNAMIC_DOWNCAST(CLxGridRow, object);
    if (row == nullptr) {
        // The cast also gives null when an object of another class was read, so that object is
        // freed here. Deleting a null pointer does nothing.
        delete object;
        return nullptr;
    }
    row->SetRowId(index);
    return row;
}

CLxGridItem* CLxGridCtrl::LoadItemFromArchive(CArchive& ar, int row, int column)
{
    CObject* object = ar.ReadObject(RUNTIME_CLASS(CLxGridItem));
    CLxGridItem* item = DYNAMIC_DOWNCAST(CLxGridItem, object);
    if (item == nullptr) {
        delete object;
        return nullptr;
    }
    // The item must accept its position before anyone gets it. On refusal it is still owned here
    // and is deleted, so the caller sees either an attached item or null.
    if (!item->OnAttach(row, column)) {
        delete item;
        return nullptr;
    }
    // Items keep no modified flag that anything reads, so a loaded item is not marked as changed.
    return item;
}

// Reads the item in test mode too, so the archive moves past it in the same way as in a real
// replacement. Only the row's answer from CanReplaceItem is then returned and the row stays as it
// was. A null row returns before anything is read.
BOOL CLxGridCtrl::ReplaceItemFromArchive(CArchive& ar, CLxGridRow* row, int column, BOOL testOnly)
{
    if (row == nullptr)
        return FALSE;
    CLxGridItem* item = LoadItemFromArchive(ar, row->GetRowId(), column);
    if (item == nullptr)
        return FALSE;
    const BOOL accepted = row->CanReplaceItem(column, item);
    if (testOnly || !accepted) {
        delete item;
        return accepted;
    }
    // Ownership passes to the row only when this succeeds. On each earlier or failing path the
    // loaded item is deleted here.
    if (!row->ReplaceItem(column, item, FALSE, TRUE)) {
        delete item;
        return FALSE;
    }
    // Both pointers may still refer to the item that was just replaced, so they are dropped before
    // the new item's change handler runs.
    m_pFocusedItem = nullptr;
    m_pLastSelItem = nullptr;
    item->OnValueChanged();
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(item->GetRect(), TRUE);
    return TRUE;
}

BOOL CLxGridCtrl::AddItemFromArchive(CArchive& ar, CLxGridRow* row, int column, BOOL)
{
    if (row == nullptr)
        return FALSE;
    CLxGridItem* item = LoadItemFromArchive(ar, row->GetRowId(), column);
    if (item == nullptr)
        return FALSE;
    // Items arrive in column order: only the next one fits.
    if (column != row->GetItemCount()) {
        // A row with 3 items takes column 3 and refuses 2 or 4. The refused item has already been
        // read, so the archive stands after it.
        delete item;
        return FALSE;
    }
    row->AddItem(item);
    return TRUE;
}

// ---- Dragging items out ----

void CLxGridCtrl::ResetDragState()
{
    m_bDragSourceActive = FALSE;
    m_bDragOverGrid = FALSE;
    m_bRowHeaderDrag = FALSE;
    m_idDragAnchor = CLxGridItemID();
    m_idDropTarget = CLxGridItemID();
    m_nDropEffect = 0;
    // 2 means no side. GetDropInsertSide gives 0 for inserting above the row and 1 for below it.
    m_nDropInsertSide = 2;
}

// Only notes the press. OnDragSelectionTimer later hit-tests the stored point and starts the real
// drag, and StopDragSelection clears the pending flag.
BOOL CLxGridCtrl::StartDragSelection(CPoint point)
{
    ResetDragState();
    m_bDragPending = TRUE;
    m_ptClick = point;
    return TRUE;
}

BOOL CLxGridCtrl::OnDragSelectionTimer(CPoint)
{
    // DoDragDrop runs its own message loop, so a timer tick can arrive while a drag is under way.
    // It must not start a second one.
    if (m_bDragSourceActive)
        return FALSE;
    // The drag starts where the press was, not where the pointer is now.
    CLxGridItemID anchor;
    if (CLxGridRow* row = HitTestRowHeader(m_ptClick)) {
        // A header drag is anchored at column 0. OnDragOver forces its target to column 0 as well,
        // so only the row difference counts.
        m_bRowHeaderDrag = TRUE;
        anchor = CLxGridItemID(row->GetRowId(), 0);
    } else {
        CLxGridItem* item = nullptr;
        HitTest(m_ptClick, anchor, item);
    }
    if (anchor.IsNoCell())
        return FALSE;
    m_idDragAnchor = anchor;
    // OnBeginDrag can take the drag over. TRUE from it ends the work here, and the built-in item
    // drag is not run.
    if (OnBeginDrag(m_ptClick.x, m_ptClick.y))
        return TRUE;
    if (m_pSerializeManager == nullptr)
        return FALSE;
    return RunItemDrag();
}

BOOL CLxGridCtrl::RunItemDrag()
{
    // Without OLE the drag would end at once and move nothing: it is refused, and said why.
    if (!AfxOleIsReady()) {
        AfxReportError("grid drag",
                       "refused: OLE is not initialised on this thread (call AfxOleInit before rows are dragged)");
        return FALSE;
    }
    // The data source is reference counted, so both exits give it up through InternalRelease and
    // not with delete.
    COleDataSource* source = new COleDataSource;
    // Set before the OLE loop starts, because this grid's own drop target reads it to tell an
    // internal move from data brought in from elsewhere.
    m_bDragSourceActive = TRUE;
    HGLOBAL record = nullptr;
    try {
        if (m_pSerializeManager->CollectSelection())
            record = m_pSerializeManager->SaveToGlobalMemory();
    } catch (CException* e) {
        e->Delete();
        record = nullptr;
    }
    // An empty selection, a failed save and an exception all end here with a null record. No
    // feedback has been drawn yet, so the flag, the collected data and the source are all there is
    // to undo.
    if (record == nullptr) {
        m_bDragSourceActive = FALSE;
        m_pSerializeManager->ClearData();
        source->InternalRelease();
        return FALSE;
    }
    // The data source owns the memory from here on, so the record is not freed in this method.
    source->CacheGlobalData(m_pSerializeManager->GetClipboardFormat(), record);
    // OLE's loop calls the drop targets under the pointer, this grid's own included.
    const DROPEFFECT effect = source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    // A drop into this grid moved the data itself and reset the effect; only a move elsewhere clears here.
    const BOOL cleared =
        effect == DROPEFFECT_MOVE && m_nDropEffect != 0 && m_pSerializeManager->ClearSourceRanges(FALSE);
    // Has to follow the test above, since it resets m_nDropEffect to 0. ClearData likewise waits
    // until ClearSourceRanges has run.
    StopDragSelection();
    m_pSerializeManager->ClearData();
    if (cleared)
        RedrawDragFeedback();
    source->InternalRelease();
    return TRUE;
}

// Runs after a drop and again when RunItemDrag regains control, so a drop into the source grid
// calls it twice. The second call finds empty feedback rectangles and invalidates nothing.
void CLxGridCtrl::StopDragSelection()
{
    ResetDragState();
    m_bDragPending = FALSE;
    m_ptClick = CPoint(0, 0);
    EraseDragArea();
    EraseDropMarker();
}

// ---- The grid as a drop target ----

DWORD CLxGridCtrl::BeginDragItems(COleDataObject* data, DWORD keys, CPoint point)
{
    m_bDragOverGrid = TRUE;
    // Each entry reads the offered data afresh: a target kept from an earlier drag would place that drag's record.
    m_idDropTarget = CLxGridItemID();
    m_nDropInsertSide = 2;
    return DragItems(data, keys, point);
}

// Serves both entry and movement. OnDragOver decides, a refusal turns the effect to 0, and the
// feedback is then moved or erased to match the effect that is returned.
DWORD CLxGridCtrl::DragItems(COleDataObject* data, DWORD keys, CPoint point)
{
    if (!OnDragOver(data, keys, point))
        m_nDropEffect = 0;
    if (m_nDropEffect == DROPEFFECT_COPY || m_nDropEffect == DROPEFFECT_MOVE) {
        UpdateDragArea();
        if (m_pSerializeManager->GetFormatType() == CLxGridSerializeManager::formatRows)
            UpdateDropMarker(GetRowAtPosition(m_idDropTarget.m_nRow), m_nDropInsertSide);
    } else {
        EraseDragArea();
        EraseDropMarker();
    }
    RedrawDragFeedback();
    return static_cast<DWORD>(m_nDropEffect);
}

int CLxGridCtrl::GetDropInsertSide(int, int y, int, int, CLxGridRow* rowUnder) const
{
    if (m_pSerializeManager == nullptr || m_pSerializeManager->GetFormatType() != CLxGridSerializeManager::formatRows ||
        rowUnder == nullptr)
        return 2;
    const CRect& rect = rowUnder->GetRect();
    // The row is split at its middle. With top 100 and height 20, y = 110 gives 0 (above) and y =
    // 111 gives 1 (below).
    return rect.top + rect.Height() / 2 < y ? 1 : 0;
}

BOOL CLxGridCtrl::OnDragOver(COleDataObject* data, DWORD keys, CPoint point)
{
    if (m_bReadOnly || m_pSerializeManager == nullptr || data == nullptr)
        return FALSE;
    const CLIPFORMAT format = m_pSerializeManager->GetClipboardFormat();
    if (!data->IsDataAvailable(format))
        return FALSE;
    // Copied before m_idDropTarget is overwritten, so the test further down can tell whether the
    // pointer reached a new place.
    const CLxGridItemID previous = m_idDropTarget;
    CLxGridRow* under = nullptr;
    CLxGridItemID target;
    if (m_bRowHeaderDrag) {
        under = HitTestRowHeader(point);
        if (under != nullptr)
            target = CLxGridItemID(under->GetRowId(), 0);
    }
    // A row header drag also comes here when the pointer has left the headers, and then takes the
    // row of the cell under it.
    if (under == nullptr) {
        CLxGridItem* item = nullptr;
        under = HitTest(point, target, item);
    }
    // With the column fixed, moving sideways within a row counts as the same place and the record
    // is not read again.
    if (m_bRowHeaderDrag || m_bWholeRowSel)
        target.m_nColumn = 0;
    // Stored even if the checks below refuse. A repeated call there with the same side then keeps
    // the 0 that DragItems set, without testing again.
    m_idDropTarget = target;
    if (under == nullptr)
        return FALSE;
    const int side = GetDropInsertSide(point.x, point.y, target.m_nRow, target.m_nColumn, under);
    const int effect = (keys & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    // The same place keeps the effect it had, whatever the keys now say.
    if (target == previous && side == m_nDropInsertSide)
        return TRUE;
    // GetFileData creates a file object that the caller must delete. The early return above avoids
    // reading the record on each small pointer movement.
    CFile* file = data->GetFileData(format);
    if (file == nullptr)
        return FALSE;
    if (!m_bDragSourceActive)
        m_idDragAnchor = CLxGridItemID();
    // Only a drag that began in this grid is tested as a move. Data from elsewhere has no source
    // cells here, so it is tested like a copy.
    const BOOL move = effect == DROPEFFECT_MOVE && m_bDragSourceActive;
    const BOOL fits = m_pSerializeManager->LoadFromFile(file) &&
                      m_pSerializeManager->TestDrop(target, m_idDragAnchor, move, side == 1);
    delete file;
    if (!fits)
        return FALSE;
    // Effect and side change only after the record has loaded and fits. OnDrop later uses this
    // side without working it out again.
    m_nDropEffect = effect;
    m_nDropInsertSide = side;
    return TRUE;
}

BOOL CLxGridCtrl::DropItems(COleDataObject* data, DWORD effect, CPoint point)
{
    // Erases the feedback but keeps the target and side, which OnDrop needs. StopDragSelection
    // resets both, so it must come after OnDrop.
    EndDragItems();
    const BOOL result = OnDrop(data, effect, point);
    StopDragSelection();
    return result;
}

BOOL CLxGridCtrl::OnDrop(COleDataObject* data, DWORD effect, CPoint)
{
    if (m_pSerializeManager == nullptr || m_bReadOnly || data == nullptr ||
        !data->IsDataAvailable(m_pSerializeManager->GetClipboardFormat()) ||
        (effect != DROPEFFECT_MOVE && effect != DROPEFFECT_COPY))
        return FALSE;
    if (GetSafeHwnd() != nullptr) {
        // The old selection is marked for repaint before ApplyDrop changes the grid, while its
        // ranges still describe the cells on screen.
        InvalidateRect(GetSelectionBounds(), TRUE);
        for (int i = 0; i < GetSelectionCount(); ++i) {
            CLxGridRange range;
            if (GetSelection(i, range))
                InvalidateRect(GetRangeRect(range, TRUE), TRUE);
        }
    }
    if (!m_bDragSourceActive)
        m_idDragAnchor = CLxGridItemID();
    const BOOL move = effect == DROPEFFECT_MOVE && m_bDragSourceActive;
    // The drop lands on the target and side that the last drag-over stored. The drop point itself
    // is not used.
    const BOOL result = m_pSerializeManager->ApplyDrop(m_idDropTarget, m_idDragAnchor, move, m_nDropInsertSide == 1);
    // For a drag from this grid, RunItemDrag still needs the manager's data after DoDragDrop
    // returns and clears it itself.
    if (!m_bDragSourceActive)
        m_pSerializeManager->ClearData();
    return result;
}

// ---- Drop feedback ----

void CLxGridCtrl::RedrawDragFeedback()
{
    // RDW_UPDATENOW paints before the call returns, so the feedback keeps up with the pointer
    // during the drag loop.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxGridCtrl::UpdateDragArea()
{
    if (m_pSerializeManager == nullptr || m_pSerializeManager->GetFormatType() != CLxGridSerializeManager::formatRanges)
        return;
    const CLxGridItemID origin = m_pSerializeManager->GetTargetOrigin(m_idDragAnchor, m_idDropTarget);
    CLxGridRange range;
    if (!m_pSerializeManager->GetBoundingRange(range, origin))
        return;
    const CRect rect = GetRangeRect(range, TRUE);
    // An unchanged rectangle needs no repaint. Otherwise the old area is invalidated before the
    // new one replaces it, or its outline would stay on screen.
    if (rect == m_rectDragArea)
        return;
    if (GetSafeHwnd() != nullptr && !m_rectDragArea.IsRectEmpty())
        InvalidateRect(m_rectDragArea, TRUE);
    m_rectDragArea = rect;
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(m_rectDragArea, TRUE);
}

DWORD CLxGridCtrl::DragScroll(DWORD, CPoint point)
{
    const CRect& list = m_rectList;
    const int h = m_nPlainRowHeight;
    UINT vertical = 0, horizontal = 0;
    BOOL scroll = TRUE;
    // The edge band is one plain row height deep. With a height of 20 and a list bottom of 400, y
    // = 381 lies in it and y = 380 does not.
    if (list.bottom - point.y < h)
        vertical = SB_LINEDOWN;
    else if (point.y - list.top < h)
        vertical = SB_LINEUP;
    else if (!m_bRowHeaderDrag && list.right - point.x < h)
        horizontal = SB_LINERIGHT;
    else if (!m_bRowHeaderDrag && point.x - list.left - 1 < h)
        horizontal = SB_LINELEFT;
    else
        scroll = FALSE;
    if (!scroll)
        return DROPEFFECT_NONE;
    ClearDropMarker();
    // Scrolling waits for the selection step while the mouse drags; this is such a step.
    const BOOL running = m_bScrollStepRunning;
    m_bScrollStepRunning = TRUE;
    if (vertical == SB_LINEDOWN || vertical == SB_LINEUP)
        OnVScroll(vertical, 0, nullptr);
    else
        OnHScroll(horizontal, 0, nullptr);
    // The earlier value is put back instead of FALSE, so a selection step already running around
    // this call still counts as running.
    m_bScrollStepRunning = running;
    // The cells moved under the pointer: the feedback follows them.
    UpdateDragArea();
    if (m_pSerializeManager != nullptr && m_pSerializeManager->GetFormatType() == CLxGridSerializeManager::formatRows)
        UpdateDropMarker(GetRowAtPosition(m_idDropTarget.m_nRow), m_nDropInsertSide);
    return DROPEFFECT_NONE;
}

void CLxGridCtrl::UpdateDropMarker(CLxGridRow* target, int side)
{
    // This line along the list's top edge is the fallback for an empty grid, a missing target row
    // or a row with an empty rectangle.
    CRect marker(m_rectList.left, m_rectList.top, m_rectList.right, m_rectList.top + 1);
    if (!IsEmpty() && target != nullptr && !target->GetRect().IsRectEmpty()) {
        marker = target->GetRect();
        // For a row from 100 to 120, side 1 gives a line at 120 to 121, which the inflation widens
        // to 118 to 123. Side 0 gives 98 to 103.
        marker.top = side == 1 ? marker.bottom : marker.top;
        marker.bottom = marker.top + 1;
    }
    marker.InflateRect(0, 2);
    if (marker == m_rectDropMarker)
        return;
    if (GetSafeHwnd() != nullptr && !m_rectDropMarker.IsRectEmpty())
        InvalidateRect(m_rectDropMarker, TRUE);
    m_rectDropMarker = marker;
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(m_rectDropMarker, TRUE);
}

void CLxGridCtrl::EraseDropMarker()
{
    if (GetSafeHwnd() != nullptr && !m_rectDropMarker.IsRectEmpty())
        InvalidateRect(m_rectDropMarker, TRUE);
    // Emptying the rectangle makes a second erase harmless and lets the next UpdateDropMarker see
    // a change, even at the same place.
    m_rectDropMarker.SetRectEmpty();
}

void CLxGridCtrl::EraseDragArea()
{
    if (GetSafeHwnd() != nullptr && !m_rectDragArea.IsRectEmpty())
        InvalidateRect(m_rectDragArea, TRUE);
    m_rectDragArea.SetRectEmpty();
}

// Runs when the pointer leaves and at the start of a drop. m_nDropEffect is left alone, because
// RunItemDrag reads it after a drop elsewhere.
void CLxGridCtrl::EndDragItems()
{
    m_bDragOverGrid = FALSE;
    EraseDragArea();
    EraseDropMarker();
}
