// Cut, copy and paste of appointments through the clipboard, and OLE drag and drop between planner controls.
#include "framework/Pch.h"
#include "uilib/planner/PlannerClipboard.h"

#include "framework/Archive.h"
#include "framework/ErrorReport.h"
#include "framework/File.h"
#include "uilib/calendar/Calendar.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/PlannerNotifications.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerView.h"

// Moves appointments between planners as a block in a private clipboard format: a count followed
// by the archived objects. Copy and drag write it with SerializeSelectedAppointments; paste and
// drop read it with ReadAppointmentsFromStream, shift the dates and offer each object to
// AddAppointment, deleting those it refuses. A drag runs inside StartDragDrop, whose DoDragDrop
// call may lead back into OnDrop of the same control; the dragging flag tells that case from a
// foreign drop. Changes are bracketed by StartChangeOperation with an operation and then with
// None, so early exits between the two must close the bracket.
IMPLEMENT_DYNAMIC(CLxPlannerDropTarget, COleDropTarget)
IMPLEMENT_DYNAMIC(CLxPlannerDropSource, COleDropSource)

CLIPFORMAT CLxPlannerManagerCtrl::clipboardFormat = 0;

namespace {

// The child window with this id is the text editor. While it exists, the edit commands go to it
// and not to the appointments.
constexpr UINT kPlannerEditorId = 2;
// The same bit as DROPEFFECT_SCROLL. The view answers with exactly this value to ask for
// scrolling, and the drop target adds copy or move to it.
constexpr DROPEFFECT kPlannerDropScroll = 0x80000000;
// No step for a bar; both bars without one.
constexpr UINT kNoPlannerScroll = 0xFFFF;
// Equals MAKELONG of two kNoPlannerScroll words, so it compares directly with a combined scroll
// code.
constexpr DWORD kNoPlannerScrolls = 0xFFFFFFFF;

// The window the clipboard is opened for: the main window, else the control.
HWND PlannerClipboardOwner(const CWnd* control)
{
    CWnd* main = AfxGetMainWnd();
    return main && main->GetSafeHwnd() ? main->GetSafeHwnd() : control->GetSafeHwnd();
}

// A new shareable global block holding the file's bytes; null when it cannot be made.
HGLOBAL PlannerFileToGlobal(CFile& file)
{
    // The length is taken before rewinding; the writer has left the file position at the end, and
    // reading from there would give nothing.
    const UINT size = static_cast<UINT>(file.GetLength());
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size);
    if (!block)
        return nullptr;
    void* bytes = ::GlobalLock(block);
    if (!bytes) {
        ::GlobalFree(block);
        return nullptr;
    }
    file.SeekToBegin();
    const UINT read = file.Read(bytes, size);
    ::GlobalUnlock(block);
    // A short read gives the block up, so no half-filled block reaches the clipboard.
    if (read != size) {
        ::GlobalFree(block);
        return nullptr;
    }
    return block;
}

// The descriptions of the editable selected appointments, empty ones left out, one a line.
CString PlannerSelectionText(const XLxAppointmentList& selection)
{
    CString text;
    for (POSITION position = selection.GetHeadPosition(); position;) {
        const CLxAppointment* appointment = selection.GetNext(position);
        const CString description = appointment->GetDescription();
        if (!appointment->IsEditable() || description.IsEmpty())
            continue;
        // The separator goes before each text but the first, so "A", an empty one and "B" give two
        // lines and no trailing break.
        if (!text.IsEmpty())
            text += L"\r\n";
        text += description;
    }
    return text;
}

// For lists that own their appointments. Those already handed to the control must be taken out
// first or they would be deleted under it.
void PlannerDeleteAll(XLxAppointmentArray& list)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list[i];
    list.RemoveAll();
}

} // namespace

CLIPFORMAT CLxPlannerManagerCtrl::GetClipboardFormat()
{
    // Registers the format on first use. Windows gives the same number for the same name in other
    // processes, which lets two programs exchange the block. A failure leaves 0, which callers
    // test for, and the next call tries again.
    if (clipboardFormat == 0)
        clipboardFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"DIRUPlannerManagerClpFmt"));
    return clipboardFormat;
}

BOOL CLxPlannerManagerCtrl::IsClipboardFormatAvailable(COleDataObject* data)
{
    return data && GetClipboardFormat() != 0 && data->IsDataAvailable(GetClipboardFormat());
}

BOOL CLxPlannerManagerCtrl::CanEditCopy() const
{
    // An open editor makes copying possible whatever the selection holds.
    if (GetSafeHwnd() && ::GetDlgItem(GetSafeHwnd(), kPlannerEditorId))
        return TRUE;
    // This does not check that an appointment is editable; OnEditCopy finds that out and fails if
    // there are none.
    return GetClipboardFormat() != 0 && !selection.IsEmpty();
}

BOOL CLxPlannerManagerCtrl::CanEditCut() const
{
    return CanEditCopy() && !readOnly;
}

BOOL CLxPlannerManagerCtrl::CanEditPaste() const
{
    if (readOnly)
        return FALSE;
    // The editor takes text. Windows converts between its text formats, so CF_TEXT is also
    // reported when only Unicode text was placed.
    if (GetSafeHwnd() && ::GetDlgItem(GetSafeHwnd(), kPlannerEditorId))
        return ::IsClipboardFormatAvailable(CF_TEXT);
    return GetClipboardFormat() != 0 && ::IsClipboardFormatAvailable(GetClipboardFormat());
}

// Writes the number of editable selected appointments, then the objects in selection order. The
// count must match the objects exactly, because the reader relies on it. With none editable it
// returns FALSE and writes nothing.
BOOL CLxPlannerManagerCtrl::SerializeSelectedAppointments(CFile& file)
{
    XLxAppointmentArray editable;
    for (POSITION position = selection.GetHeadPosition(); position;) {
        CLxAppointment* appointment = selection.GetNext(position);
        if (appointment->IsEditable())
            editable.Add(appointment);
    }
    if (editable.IsEmpty())
        return FALSE;
    try {
        CArchive archive(&file, CArchive::store, 4096);
        archive << static_cast<LONG>(editable.GetSize());
        for (INT_PTR i = 0; i < editable.GetSize(); ++i)
            archive.WriteObject(editable[i]);
        // Closing flushes the buffer and can throw as well, so it stays inside the try block. Left
        // to the destructor, a failed write would go unreported.
        archive.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Fills the list with new appointments that the caller owns after TRUE. A target of zero leaves
// the dates as written; another target moves the whole group so that its earliest start lands
// there and the gaps between appointments are kept.
BOOL CLxPlannerManagerCtrl::ReadAppointmentsFromStream(CFile& file, XLxAppointmentArray& list, int type,
                                                       const COleDateTime& target)
{
    // Set once the caller's entries are let go of; from then on the array holds only what was read here.
    BOOL emptied = FALSE;
    try {
        CArchive archive(&file, CArchive::load, 4096);
        LONG count = 0;
        archive >> count;
        if (count <= 0)
            return FALSE;
        // The caller's entries are only let go of, never deleted: the array may hold appointments others own.
        list.RemoveAll();
        emptied = TRUE;
        for (LONG i = 0; i < count; ++i) {
            CObject* object = archive.ReadObject(RUNTIME_CLASS(CLxAppointment));
            // A null object in the block is skipped, so the later loops can use the entries
            // without testing them.
            if (!object)
                continue;
            list.Add(static_cast<CLxAppointment*>(object));
            // Each record is its own appointment: a later reference back to it breaks the block.
            archive.ForgetLoadedObject(object);
        }
        archive.Close();
    } catch (CException* e) {
        e->Delete();
        // A block too short for its count fails before the array is emptied: the caller's entries stay as they were.
        if (emptied)
            PlannerDeleteAll(list);
        return FALSE;
    }
    if (list.IsEmpty())
        return FALSE;
    if (target.m_dt != 0.0 || target.GetStatus() != COleDateTime::valid) {
        COleDateTime earliest = list[0]->GetStart();
        for (INT_PTR i = 1; i < list.GetSize(); ++i) {
            if (list[i]->GetStart() < earliest)
                earliest = list[i]->GetStart();
        }
        // Day-type views keep the hour; week and month views only the day.
        earliest = PlannerDateOnly(earliest) + COleDateTimeSpan(0, IsDayTypeView(type) ? earliest.GetHour() : 0, 0, 0);
        // With the earliest start on the 10th at 09:30 and a target of the 12th at 14:00, a day
        // view takes 09:00 as the base, shifts by 2 days 5 hours and lands at 14:30. In a month
        // view the base is midnight, so a target of the 12th gives the 12th at 09:30. The
        // direction is passed apart from the span, which stays non-negative.
        if (target >= earliest)
            MoveAppointments(list, target - earliest, TRUE);
        else
            MoveAppointments(list, earliest - target, FALSE);
    }
    return TRUE;
}

// Shifts both ends of each appointment by the same span, so durations are kept. An invalid span
// leaves the whole list where it was.
void CLxPlannerManagerCtrl::MoveAppointments(XLxAppointmentArray& list, const COleDateTimeSpan& span, BOOL forward)
{
    if (list.IsEmpty() || span.GetStatus() != COleDateTimeSpan::valid)
        return;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CLxAppointment* appointment = list[i];
        if (!appointment)
            continue;
        if (forward)
            appointment->SetInterval(appointment->GetStart() + span, appointment->GetFinish() + span);
        else
            appointment->SetInterval(appointment->GetStart() - span, appointment->GetFinish() - span);
    }
}

// Returns TRUE once the block could be read, even if AddAppointment then refuses some or all of
// the appointments.
BOOL CLxPlannerManagerCtrl::PasteAppointments(CFile& file, const COleDateTime& target)
{
    XLxAppointmentArray list;
    if (!ReadAppointmentsFromStream(file, list, viewType, target))
        return FALSE;
    BOOL longAdded = FALSE;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CLxAppointment* appointment = list[i];
        // An occurrence becomes an appointment of its own; a series' master stays a series (with a new id).
        if (appointment->IsRecurrenceClone())
            appointment->RemoveRecurrence();
        appointment->SetResourceID(0);
        // After TRUE the appointment is the control's and must not be deleted here. After FALSE it
        // still belongs to this method.
        if (!AddAppointment(appointment, FALSE, FALSE)) {
            delete appointment;
            continue;
        }
        // A long appointment in a day-type view calls for a full layout below, not just for
        // placing the appointments again.
        longAdded = longAdded || (IsDayTypeView(viewType) && IsLongAppointment(appointment));
    }
    // During a drag the selection and the layout are in use by the drag, so this refresh is left
    // out.
    if (!dragging) {
        ClearAppointmentSelection(FALSE);
        ReloadAppointments();
        if (currentView) {
            if (longAdded)
                currentView->AdjustLayout(FALSE);
            else
                currentView->AdjustAppointments();
        }
        if (GetSafeHwnd())
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    return TRUE;
}

// The result tells whether the appointment block is on the clipboard, which OnEditCut needs before
// it removes anything. Text passed to the open editor returns FALSE.
BOOL CLxPlannerManagerCtrl::OnEditCopy()
{
    if (GetSafeHwnd() && ::GetDlgItem(GetSafeHwnd(), kPlannerEditorId)) {
        ::SendMessageW(::GetDlgItem(GetSafeHwnd(), kPlannerEditorId), WM_COPY, 0, 0);
        return FALSE;
    }
    if (!CanEditCopy() || !GetSafeHwnd())
        return FALSE;
    if (!::OpenClipboard(PlannerClipboardOwner(this)))
        return FALSE;
    if (!::EmptyClipboard()) {
        ::CloseClipboard();
        return FALSE;
    }
    // Only editable appointments are written; with none, no block goes on the clipboard and the copy fails, so that
    // a cut of appointments that may not be edited removes nothing it could not paste back.
    BOOL placed = FALSE;
    try {
        CMemFile file(4096);
        if (SerializeSelectedAppointments(file)) {
            HGLOBAL block = PlannerFileToGlobal(file);
            // On success the system owns the block and it must not be freed here; the lines below
            // free it only when it was not accepted.
            placed = block && ::SetClipboardData(GetClipboardFormat(), block) != nullptr;
            if (block && !placed)
                ::GlobalFree(block);
        }
        // The text for other programs is an extra. If it cannot be placed, the copy still counts
        // as done.
        if (placed) {
            ::SetClipboardData(CF_OWNERDISPLAY, nullptr);
            const CString text = PlannerSelectionText(selection);
            HGLOBAL textBlock = nullptr;
            if (!text.IsEmpty()) {
                // Counts the terminating null and converts to bytes: two characters take (2 + 1) *
                // 2 = 6.
                const SIZE_T bytes = (static_cast<SIZE_T>(text.GetLength()) + 1) * sizeof(WCHAR);
                textBlock = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, bytes);
                if (void* target = textBlock ? ::GlobalLock(textBlock) : nullptr) {
                    memcpy(target, static_cast<LPCWSTR>(text), bytes);
                    ::GlobalUnlock(textBlock);
                }
            }
            if (::SetClipboardData(CF_UNICODETEXT, textBlock) == nullptr && textBlock)
                ::GlobalFree(textBlock);
        }
    } catch (CException* e) {
        // The clipboard has to be closed before the message box, or it would stay locked for other
        // programs until the user answers.
        e->Delete();
        ::CloseClipboard();
        AfxMessageBox(IDS_LX_INTERNAL_ERROR, MB_OK);
        return FALSE;
    }
    ::CloseClipboard();
    return placed;
}

BOOL CLxPlannerManagerCtrl::OnEditCut()
{
    if (GetSafeHwnd() && ::GetDlgItem(GetSafeHwnd(), kPlannerEditorId)) {
        ::SendMessageW(::GetDlgItem(GetSafeHwnd(), kPlannerEditorId), WM_CUT, 0, 0);
        return FALSE;
    }
    // The owner may refuse the cut here, before the clipboard is emptied.
    if (!CanEditCut() || !StartChangeOperation(PlannerChangeOperation::Cut))
        return FALSE;
    const BOOL ok = OnEditCopy();
    if (ok) {
        // The copy holds only the editable appointments; the others leave the selection and stay, so that the cut
        // removes nothing it could not paste back.
        for (POSITION position = selection.GetHeadPosition(); position;) {
            // GetNext moves on to the following entry, so the current position is kept for
            // RemoveAt, which must not take away the entry the loop continues from.
            const POSITION current = position;
            CLxAppointment* appointment = selection.GetNext(position);
            if (appointment->IsEditable())
                continue;
            selection.RemoveAt(current);
            appointment->SetSelected(FALSE);
            if (notifyEnabled)
                NotifyParent(LXM_PLANNER_SELECT_APPOINTMENT, 0, reinterpret_cast<LPARAM>(appointment));
        }
        RemoveSelectedAppointments(TRUE, TRUE);
    }
    // Closes the operation on success and failure alike and passes the outcome on.
    StartChangeOperation(PlannerChangeOperation::None, ok);
    return ok;
}

BOOL CLxPlannerManagerCtrl::OnEditPaste(const COleDateTime& date)
{
    if (GetSafeHwnd() && ::GetDlgItem(GetSafeHwnd(), kPlannerEditorId)) {
        ::SendMessageW(::GetDlgItem(GetSafeHwnd(), kPlannerEditorId), WM_PASTE, 0, 0);
        return FALSE;
    }
    if (!CanEditPaste() || !GetSafeHwnd() || !StartChangeOperation(PlannerChangeOperation::Paste))
        return FALSE;
    BOOL result = FALSE;
    if (::OpenClipboard(PlannerClipboardOwner(this))) {
        // The handle stays the property of the clipboard: it is locked for reading and unlocked,
        // not freed, and it can be used only until CloseClipboard.
        HANDLE data = ::GetClipboardData(GetClipboardFormat());
        const BYTE* bytes = data ? static_cast<const BYTE*>(::GlobalLock(data)) : nullptr;
        if (bytes) {
            try {
                // The file works directly on the locked memory. GlobalSize may exceed the bytes
                // once written, which does no harm because the leading count decides where reading
                // ends.
                CMemFile file(const_cast<BYTE*>(bytes), static_cast<UINT>(::GlobalSize(data)));
                // A valid zero date means that the caller named no place, so the start of the
                // view's selection is used.
                const BOOL zero = date.m_dt == 0.0 && date.GetStatus() == COleDateTime::valid;
                const COleDateTime target = zero && currentView ? currentView->GetSelectionStart() : date;
                result = PasteAppointments(file, target);
                if (result)
                    UpdateCalendarsState(nullptr);
            } catch (CException* e) {
                e->Delete();
                AfxMessageBox(IDS_LX_INTERNAL_ERROR, MB_OK);
            }
            ::GlobalUnlock(data);
        }
        ::CloseClipboard();
    }
    StartChangeOperation(PlannerChangeOperation::None, result);
    return result;
}

// The press position is the centre of a rectangle of the system's drag size. With a width of 4 and
// a press at x = 100 it covers 98 to 101, because the right edge is excluded, so 97 or 102 starts
// the drag.
BOOL CLxPlannerManagerCtrl::IsDragThresholdPassed() const
{
    if (dragging || !currentView || !currentView->CanStartDrag() || selection.IsEmpty())
        return FALSE;
    const int cx = ::GetSystemMetrics(SM_CXDRAG);
    const int cy = ::GetSystemMetrics(SM_CYDRAG);
    CRect area(capturePoint, CSize(cx, cy));
    area.OffsetRect(-cx / 2, -cy / 2);
    return !area.PtInRect(mousePoint);
}

// Runs the whole drag: DoDragDrop returns only after the drop or its cancellation, and in between
// OnDragOver and OnDrop of this control may be called. What was selected is therefore serialised
// beforehand.
void CLxPlannerManagerCtrl::StartDragDrop()
{
    if (!currentView || dragging || !IsDragThresholdPassed())
        return;
    // Without OLE the drag would end at once and move nothing: it is refused, once for the press, and said why.
    if (!AfxOleIsReady()) {
        StopCapture();
        AfxReportError("planner appointment drag",
                       "refused: OLE is not initialised on this thread (call AfxOleInit before appointments are "
                       "dragged)");
        return;
    }
    if (!StartChangeOperation(PlannerChangeOperation::Drag))
        return;
    COleDataSource* source = new COleDataSource;
    try {
        CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
        dragging = SerializeSelectedAppointments(file);
        // Detach gives up the file's memory block, which then belongs to the data source. Without
        // it the file's destructor would free the block.
        if (dragging)
            source->CacheGlobalData(GetClipboardFormat(), file.Detach());
    } catch (CException* e) {
        e->Delete();
        dragging = FALSE;
    }
    if (!dragging) {
        // Data sources are counted COM objects, so this one is released, not deleted. A drop
        // target may still hold a reference.
        source->InternalRelease();
        StartChangeOperation(PlannerChangeOperation::None, FALSE);
        return;
    }
    // OLE captures the mouse itself during the drag, so the control's own capture ends first.
    StopCapture();
    currentView->BeginChangeOperation();
    dragEffect = 0;
    // Clears what the last drag left, including the custom cursors; cursors assigned before this
    // point would be destroyed.
    dropSource->Empty();
    // A move would remove the originals, so a read-only planner offers just a copy.
    const DROPEFFECT allowed =
        readOnly ? DROPEFFECT_COPY | DROPEFFECT_SCROLL : DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL;
    const DROPEFFECT result = source->DoDragDrop(allowed, dropSource);
    const BOOL dropped = result == DROPEFFECT_MOVE || result == DROPEFFECT_COPY;
    // Messages are processed during the drag, so the view is tested again and not assumed to be
    // the one from the start.
    if (currentView)
        currentView->EndChangeOperation();
    StopDragDrop();
    // After a move to another target the originals are still selected and are removed here. After
    // a move inside this control OnDrop has already replaced them and cleared the selection.
    if (result == DROPEFFECT_MOVE && !selection.IsEmpty())
        RemoveSelectedAppointments(FALSE, FALSE);
    if (currentView)
        currentView->ClearDragData();
    if (result == DROPEFFECT_MOVE) {
        ClearAppointmentSelection(FALSE);
        ReloadAppointments();
        AdjustLayout(TRUE);
        UpdateCalendarsState(nullptr);
    } else if (relayoutAfterDrop && !dropped) {
        relayoutAfterDrop = FALSE;
        AdjustLayout(TRUE);
    }
    if (notifyEnabled && dropped)
        NotifyParent(LXM_PLANNER_DRAG_APPOINTMENTS, result, 0);
    StartChangeOperation(PlannerChangeOperation::None, dropped);
    if (notifyEnabled)
        NotifyParent(LXM_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0, TRUE);
    source->InternalRelease();
}

// Clearing dragging matters most: OnDrop would otherwise treat the next foreign drop as one of
// this control's own.
void CLxPlannerManagerCtrl::StopDragDrop()
{
    if (dropSource)
        dropSource->Empty();
    dragging = FALSE;
    dragEffect = 0;
}

DROPEFFECT CLxPlannerManagerCtrl::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point)
{
    return OnDragOver(data, keyState, point);
}

DROPEFFECT CLxPlannerManagerCtrl::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    if (readOnly || !currentView)
        return DROPEFFECT_NONE;
    // The view handles the point first, since GetLayoutNeeded then reports what this movement has
    // changed.
    const DROPEFFECT effect = currentView->OnDragOver(data, keyState, point);
    const int layout = currentView->GetLayoutNeeded();
    // Nothing changed during the control's own drag, so the last effect is repeated without the
    // cost and flicker of a redraw.
    if (dragging && layout == 0)
        return dragEffect;
    dragEffect = effect;
    // 1 means that placing the appointments again is enough; other values lead to a full layout.
    if (layout == 1)
        currentView->AdjustAppointments();
    else
        currentView->AdjustLayout(FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return dragEffect;
}

void CLxPlannerManagerCtrl::OnDragLeave()
{
    dragEffect = 0;
    // Only a view that holds a preview has to be cleaned up and drawn again.
    if (currentView && currentView->HasDragData()) {
        currentView->ClearDragData();
        currentView->AdjustAppointments();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

DROPEFFECT CLxPlannerManagerCtrl::OnDragScroll(DWORD keyState, CPoint point)
{
    return currentView ? currentView->OnDragScroll(keyState, point) : DROPEFFECT_NONE;
}

// Reads the dropped block, turns each appointment into what the target place calls for and adds
// it. In the control's own drag the originals are replaced, so the order is read, remove, add.
// Returns whether the block could be read.
BOOL CLxPlannerManagerCtrl::OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point)
{
    if ((effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE) || !currentView || !data)
        return FALSE;
    // A move dropped where it started changes nothing.
    if (effect == DROPEFFECT_MOVE && currentView->IsChangeOperationEmpty())
        return FALSE;
    if (readOnly)
        return FALSE;
    // Taken before ClearDragData, since it comes from the change the view has been tracking.
    dropDate = currentView->GetChangeCurrentDate();
    // In its own drag the control has opened a Drag operation in StartDragDrop, so the drop inside
    // it is announced to the owner directly. A foreign drop opens an operation of its own. EndDrop
    // closes whichever was begun.
    if (dragging) {
        if (notifyEnabled && NotifyParent(LXM_PLANNER_BEGIN_CHANGE_OPERATION, PlannerChangeOperation::Drop, 0) != 0) {
            // StartDragDrop sees this after DoDragDrop returns and restores the layout.
            relayoutAfterDrop = TRUE;
            dropDate = COleDateTime();
            return FALSE;
        }
    } else if (!StartChangeOperation(PlannerChangeOperation::Drop)) {
        dropDate = COleDateTime();
        AdjustLayout(TRUE);
        return FALSE;
    }
    currentView->ClearDragData();
    XLxAppointmentArray list;
    CFile* stream = data->GetFileData(GetClipboardFormat());
    // In the control's own drag the zero date keeps the reader from shifting. The shift follows
    // below, measured from the start of the change, so the point of the appointment that was
    // grabbed stays under the mouse.
    const COleDateTime target = dragging ? COleDateTime() : currentView->GetDateFromPoint(point);
    BOOL read = FALSE;
    if (stream) {
        read = ReadAppointmentsFromStream(*stream, list, viewType, target);
        delete stream;
    }
    DWORD resource = currentView->GetResourceFromPoint(point);
    const DWORD oldResource = currentView->GetCurrentResourceID();
    if (read) {
        const int area = currentView->HitTestArea(point);
        // In the day-type views these areas stand for whole days; the loop below uses this to
        // switch appointments between timed and all-day.
        const BOOL dayArea = (viewType == PlannerViewType::Day || viewType == PlannerViewType::WorkWeek ||
                              viewType == PlannerViewType::Multi) &&
                             (area == HitHeader || area == HitAllDayArea || area == HitResourceCaption);
        const BOOL onCaption = area == HitResourceCaption;
        // True when the drop date has a time of day, so midnight counts as no time.
        const BOOL dropHasTime = dropDate.GetStatus() == COleDateTime::valid && dropDate != PlannerDateOnly(dropDate);
        if (viewType == PlannerViewType::Schedule && !onCaption && dropHasTime) {
            for (INT_PTR i = 0; i < list.GetSize(); ++i) {
                if (list[i]->IsAllDay()) {
                    list[i]->SetAllDay(FALSE);
                    // On a timed place in the schedule an all-day appointment becomes a timed one
                    // of exactly one day from its start.
                    list[i]->SetInterval(list[i]->GetStart(), list[i]->GetStart() + COleDateTimeSpan(1, 0, 0, 0));
                }
            }
        }
        // Dragging from the 10th at 09:00 to the 11th at 10:30 shifts by 1 day 1:30. A drop on a
        // resource caption of the schedule changes the resource and leaves the dates alone.
        if (dragging && !(viewType == PlannerViewType::Schedule && onCaption)) {
            const COleDateTime& from = currentView->GetChangeStartDate();
            if (dropDate >= from)
                MoveAppointments(list, dropDate - from, TRUE);
            else
                MoveAppointments(list, from - dropDate, FALSE);
        }
        const BOOL moving = dragging && effect == DROPEFFECT_MOVE;
        // Keeps the setting while a move runs silently, so that removing and adding do not reach
        // the owner as separate changes. The value is put back further down, and no path in
        // between returns.
        const BOOL notify = notifyEnabled;
        if (moving)
            notifyEnabled = FALSE;
        if (dragging) {
            // Dropped copies of shown occurrences take their places in the selection.
            for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
                CLxAppointment* shown = appointments[i];
                if (shown && shown->IsSelected() && shown->IsRecurrenceClone() && shown->GetResourceID() == resource)
                    SelectAppointment(shown, FALSE, FALSE);
            }
            // The dropped copies are already in the list, so the originals can go before the
            // copies are added.
            if (effect == DROPEFFECT_MOVE)
                RemoveSelectedAppointments(FALSE, FALSE);
        }
        COleDateTime selStart, selFinish;
        BOOL added = FALSE;
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            CLxAppointment* appointment = list[i];
            // An occurrence stays part of its series only when it is moved within its resource. A
            // copy, or a move to another resource, makes it an appointment of its own.
            if (appointment->IsRecurrenceClone() && (!moving || appointment->GetResourceID() != resource))
                appointment->RemoveRecurrence();
            appointment->SetResourceID(resource);
            if (viewType == PlannerViewType::Day || viewType == PlannerViewType::WorkWeek ||
                viewType == PlannerViewType::Multi) {
                // Long appointments dropped among the hours lose their all-day state and start at
                // the drop date.
                if (IsLongAppointment(appointment) && !dayArea) {
                    appointment->SetAllDay(FALSE);
                    appointment->SetInterval(dropDate, dropDate);
                } else if (!IsLongAppointment(appointment) && dayArea) {
                    // The opposite case: a short appointment dropped on a day area becomes an
                    // all-day one.
                    appointment->SetAllDay(TRUE);
                    appointment->SetInterval(dropDate, dropDate);
                }
            }
            const LPARAM item = reinterpret_cast<LPARAM>(appointment);
            // While moving the other messages rest, but the owner still hears of each update.
            if (moving && notify && NotifyParent(LXM_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, item) != 0) {
                // The original is already removed, so a refused appointment is still added unless
                // it is an occurrence, whose copy is deleted.
                if (appointment->IsRecurrenceClone()) {
                    delete appointment;
                } else if (!AddAppointment(appointment, FALSE, FALSE)) {
                    delete appointment;
                }
                continue;
            }
            // Start, finish and kind are read before AddAppointment takes the appointment over.
            const COleDateTime start = appointment->GetStart();
            const COleDateTime finish = appointment->GetFinish();
            const BOOL occurrence = appointment->IsRecurrenceClone();
            if (!AddAppointment(appointment, FALSE, FALSE)) {
                delete appointment;
                continue;
            }
            // The selection follows the last appointment added, never one the owner refused.
            selStart = start;
            selFinish = finish;
            added = TRUE;
            if (moving && notify)
                NotifyParent(LXM_PLANNER_UPDATE_APPOINTMENT, 0, occurrence ? 0 : item);
        }
        // Each entry is now either with the control or deleted, so the array just lets the
        // pointers go.
        list.RemoveAll();
        // When nothing was added, the view's present selection serves in place of the dates of a
        // new appointment.
        if (!added) {
            selStart = currentView->GetSelectionStart();
            selFinish = currentView->GetSelectionEnd();
        }
        if (viewType == PlannerViewType::Week || viewType == PlannerViewType::Month) {
            selStart = PlannerDateOnly(selStart);
            selFinish = PlannerDateOnly(selFinish);
        } else {
            // An empty interval is widened by one unit, and the end then steps back a second to
            // stay inside the last slot: 09:00 to 09:00 with a half-hour unit gives 09:00 to
            // 09:29:59.
            if (selStart == selFinish)
                selFinish = selFinish + currentView->GetDateSpanUnit();
            selFinish = selFinish - COleDateTimeSpan(0, 0, 0, 1);
        }
        // If the view refuses the resource, the old one counts as current and the notice of a
        // resource change below is not sent.
        if (!currentView->SetCurrentResourceID(resource, FALSE, FALSE))
            resource = oldResource;
        currentView->SetSelection(selStart, selFinish, FALSE);
        ClearAppointmentSelection(FALSE);
        ReloadAppointments();
        AdjustLayout(TRUE);
        UpdateCalendarsState(nullptr);
        // Restored before the closing messages, which would otherwise be held back after a move.
        notifyEnabled = notify;
        if (notifyEnabled) {
            NotifyParent(LXM_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0);
            NotifyParent(LXM_PLANNER_DROP_APPOINTMENTS, 0, 0);
            if (resource != oldResource)
                NotifyParent(LXM_PLANNER_RESOURCEID_CHANGED, 0, 0);
        }
    }
    return EndDrop(read);
}

// The drop for a place that knows only a date, not a point in the view. It follows the steps of
// OnDrop, but does not adapt appointments to an area or resource.
BOOL CLxPlannerManagerCtrl::OnDropAtDate(COleDataObject* data, DROPEFFECT effect, const COleDateTime& date)
{
    if ((effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE) || !currentView || !data || readOnly)
        return FALSE;
    if (dragging) {
        if (notifyEnabled && NotifyParent(LXM_PLANNER_BEGIN_CHANGE_OPERATION, PlannerChangeOperation::Drop, 0) != 0) {
            relayoutAfterDrop = TRUE;
            return FALSE;
        }
    } else if (!StartChangeOperation(PlannerChangeOperation::Drop)) {
        return FALSE;
    }
    dropDate = date;
    currentView->ClearDragData();
    XLxAppointmentArray list;
    CFile* stream = data->GetFileData(GetClipboardFormat());
    BOOL read = FALSE;
    if (stream) {
        // The month type makes the reader count from midnight of the earliest day, so appointments
        // move to the given date and keep their times. This shift also serves the control's own
        // drags.
        read = ReadAppointmentsFromStream(*stream, list, PlannerViewType::Month, date);
        delete stream;
    }
    if (read) {
        const BOOL moving = dragging && effect == DROPEFFECT_MOVE;
        const BOOL notify = notifyEnabled;
        // As in OnDrop, the messages rest during a move, and the saved value is restored after the
        // reload.
        if (moving)
            notifyEnabled = FALSE;
        if (dragging) {
            for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
                CLxAppointment* shown = appointments[i];
                if (shown && shown->IsSelected() && shown->IsRecurrenceClone())
                    SelectAppointment(shown, FALSE, FALSE);
            }
            if (effect == DROPEFFECT_MOVE)
                RemoveSelectedAppointments(FALSE, FALSE);
        }
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            CLxAppointment* appointment = list[i];
            // A moved occurrence stays in its series; a copied one becomes independent.
            if (appointment->IsRecurrenceClone() && !moving)
                appointment->RemoveRecurrence();
            const LPARAM item = reinterpret_cast<LPARAM>(appointment);
            // Noted before AddAppointment takes the object over; the update message then carries 0
            // for an occurrence and not its pointer.
            const BOOL occurrence = appointment->IsRecurrenceClone();
            // A move still asks the owner about each update; a refused occurrence copy goes.
            const BOOL refused = moving && notify && NotifyParent(LXM_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, item) != 0;
            if (refused && occurrence) {
                delete appointment;
                continue;
            }
            if (!AddAppointment(appointment, FALSE, FALSE)) {
                delete appointment;
                continue;
            }
            if (moving && notify && !refused)
                NotifyParent(LXM_PLANNER_UPDATE_APPOINTMENT, 0, occurrence ? 0 : item);
        }
        list.RemoveAll();
        ClearAppointmentSelection(FALSE);
        ReloadAppointments();
        // Brings the planner to the day of the drop, so that the result is visible.
        SetDate(date, FALSE);
        AdjustLayout(TRUE);
        UpdateCalendarsState(nullptr);
        notifyEnabled = notify;
        if (notifyEnabled) {
            NotifyParent(LXM_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0);
            NotifyParent(LXM_PLANNER_DROP_APPOINTMENTS, 0, 0);
        }
    }
    return EndDrop(read);
}

// The counterpart of how a drop was begun. In the control's own drag just the inner Drop is
// reported as ended, because StartDragDrop closes the surrounding Drag operation itself. The drop
// date is reset in both cases.
BOOL CLxPlannerManagerCtrl::EndDrop(BOOL read)
{
    if (!dragging)
        StartChangeOperation(PlannerChangeOperation::None, read);
    else if (notifyEnabled)
        NotifyParent(LXM_PLANNER_END_CHANGE_OPERATION, PlannerChangeOperation::Drop, read);
    dropDate = COleDateTime();
    return read;
}

// ---- CLxPlannerDropTarget

DROPEFFECT CLxPlannerDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Kept for OnDragScroll, which gets no data object but may have to call OnDragEnter. The
    // pointer is valid only during the drag, so OnDragLeave clears it.
    lastData = pDataObject;
    if (!CLxPlannerManagerCtrl::IsClipboardFormatAvailable(pDataObject))
        return DROPEFFECT_NONE;
    // One target class serves both windows: the planner control comes first, and a calendar is
    // asked only without one.
    if (ownerControl)
        return ownerControl->OnDragEnter(pDataObject, dwKeyState, point);
    return ownerCalendar ? ownerCalendar->OnDragEnter(pDataObject, dwKeyState, point.x, point.y) : DROPEFFECT_NONE;
}

DROPEFFECT CLxPlannerDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    lastData = pDataObject;
    if (!CLxPlannerManagerCtrl::IsClipboardFormatAvailable(pDataObject))
        return DROPEFFECT_NONE;
    if (ownerControl)
        return ownerControl->OnDragOver(pDataObject, dwKeyState, point);
    return ownerCalendar ? ownerCalendar->OnDragOver(pDataObject, dwKeyState, point.x, point.y) : DROPEFFECT_NONE;
}

BOOL CLxPlannerDropTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    // The drag is over, so the next one starts scrolling with the full delay again.
    scrollCode = kNoPlannerScrolls;
    if (!CLxPlannerManagerCtrl::IsClipboardFormatAvailable(pDataObject))
        return FALSE;
    if (ownerControl)
        return ownerControl->OnDrop(pDataObject, dropEffect, point);
    return ownerCalendar && ownerCalendar->OnDrop(pDataObject, dropEffect, point.x, point.y);
}

void CLxPlannerDropTarget::OnDragLeave(CWnd*)
{
    scrollCode = kNoPlannerScrolls;
    lastData = nullptr;
    if (ownerControl)
        ownerControl->OnDragLeave();
    else if (ownerCalendar)
        ownerCalendar->OnDragLeave();
}

// The framework calls this before OnDragOver, and an answer with the scroll bit takes the place of
// the normal drag handling for that mouse message.
DROPEFFECT CLxPlannerDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    if (!ownerControl)
        return DROPEFFECT_NONE;
    const DROPEFFECT answer = ownerControl->OnDragScroll(dwKeyState, point);
    // Other answers of the view are final; the border handling below runs only on its request to
    // scroll.
    if (answer != kPlannerDropScroll)
        return answer;
    // The border width in pixels and the two times in milliseconds come from the user's Windows
    // settings, with the usual defaults if they are not set.
    const int inset = static_cast<int>(::GetProfileIntW(L"windows", L"DragScrollInset", 11));
    const DWORD delay = ::GetProfileIntW(L"windows", L"DragScrollDelay", 50);
    const DWORD interval = ::GetProfileIntW(L"windows", L"DragScrollInterval", 50);
    const CRect view = ownerControl->GetViewRect();
    CRect inner = view;
    inner.DeflateRect(inset, inset);
    // The view's scroll code names the bar in its low byte (1 vertical, 0 horizontal) and the step in the high
    // byte, one bar a code: a point near a corner scrolls both ways.
    UINT vertical = kNoPlannerScroll;
    UINT horizontal = kNoPlannerScroll;
    // Only the border strip scrolls. With the view's top at 100 and an inset of 11 it reaches down
    // to 110, and from 111 on the point is inside.
    if (view.PtInRect(point) && !inner.PtInRect(point)) {
        if (point.y < inner.top)
            vertical = MAKEWORD(SB_VERT, SB_LINEUP);
        else if (point.y >= inner.bottom)
            vertical = MAKEWORD(SB_VERT, SB_LINEDOWN);
        // Left is MAKEWORD(0, 0), which is 0. Zero is thus a real scroll code, and "no step" needs
        // the separate value 0xFFFF.
        if (point.x < inner.left)
            horizontal = MAKEWORD(SB_HORZ, SB_LINELEFT);
        else if (point.x >= inner.right)
            horizontal = MAKEWORD(SB_HORZ, SB_LINERIGHT);
        // FALSE as the last argument asks whether a step is possible without making it. A bar
        // already at its end drops out here, so the drag does not stay in scroll mode there.
        if (vertical != kNoPlannerScroll && !ownerControl->OnScroll(vertical, 0, FALSE))
            vertical = kNoPlannerScroll;
        if (horizontal != kNoPlannerScroll && !ownerControl->OnScroll(horizontal, 0, FALSE))
            horizontal = kNoPlannerScroll;
    }
    if (vertical == kNoPlannerScroll && horizontal == kNoPlannerScroll) {
        scrollCode = kNoPlannerScrolls;
        return DROPEFFECT_NONE;
    }
    // Scrolling is just beginning, so the drag is entered again with the remembered data object.
    if (scrollCode == kNoPlannerScrolls && lastData)
        OnDragEnter(pWnd, lastData, dwKeyState, point);
    // Both directions go into one number: the lower right corner gives 0x01000101, the lower edge
    // alone 0xFFFF0101.
    const DWORD code = MAKELONG(vertical, horizontal);
    const DWORD now = ::GetTickCount();
    // Reaching the border, or changing to another edge, restarts the longer wait, so passing over
    // the border does not scroll at once.
    if (code != scrollCode) {
        scrollStart = now;
        // With a delay of 50, entering at tick 1000 scrolls at the first call after tick 1050;
        // later steps wait for the interval.
        scrollDelay = delay;
    } else if (now - scrollStart > scrollDelay) {
        if (vertical != kNoPlannerScroll)
            ownerControl->OnScroll(vertical, 0, TRUE);
        if (horizontal != kNoPlannerScroll)
            ownerControl->OnScroll(horizontal, 0, TRUE);
        scrollStart = now;
        scrollDelay = interval;
    }
    scrollCode = code;
    // Ctrl shows a copy while scrolling and anything else a move, since the view's own OnDragOver
    // is not asked in this state.
    return kPlannerDropScroll | ((dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
}

// ---- CLxPlannerDropSource

CLxPlannerDropSource::~CLxPlannerDropSource()
{
    // Frees cursors that a drag has left behind.
    Empty();
}

SCODE CLxPlannerDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // Records the Escape key and leaves the decision whether the drag goes on to the base class.
    escapePressed = bEscapePressed;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CLxPlannerDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    // The effect must match exactly. With the scroll bit added, or without a custom cursor, the
    // base class shows the standard ones.
    HCURSOR cursor =
        dropEffect == DROPEFFECT_COPY ? copyCursor : (dropEffect == DROPEFFECT_MOVE ? moveCursor : nullptr);
    if (cursor) {
        ::SetCursor(cursor);
        // S_OK tells OLE that the cursor is set; the base class's answer could have it replaced by
        // a default cursor.
        return S_OK;
    }
    return COleDropSource::GiveFeedback(dropEffect);
}

void CLxPlannerDropSource::OnBeginDrag()
{
    COleDropSource::OnBeginDrag();
    beginDragResult = 1;
}

// Runs before and after each drag and from the destructor, so the handles are nulled once
// destroyed; a second call then finds nothing to destroy.
void CLxPlannerDropSource::Empty()
{
    escapePressed = 0;
    beginDragResult = 0;
    if (moveCursor)
        ::DestroyCursor(moveCursor);
    if (copyCursor)
        ::DestroyCursor(copyCursor);
    moveCursor = nullptr;
    copyCursor = nullptr;
}
