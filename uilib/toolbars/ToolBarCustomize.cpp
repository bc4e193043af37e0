// CLxToolBar customisation: the class-wide mode, selecting and dragging buttons (Alt+drag outside the mode),
// the drop side with its insertion mark, separators by short drags and resizing stretchable buttons.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolBar.h"

#include "framework/FrameWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/ButtonDataSource.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/ToolbarDragDrop.h"

#include <algorithm>
#include <cstdlib>

// Runs toolbar customisation: a press on a button selects it and then stretches it or starts an
// OLE drag, and the bar under the cursor marks the place and inserts a new button built from the
// drag data. For a move the old button must go exactly once, and m_dragButton settles who does it:
// OnDrop takes it over for a drop on the same bar, and DragButton removes the button if the
// pointer is still set after the drag. The mode, the selected bar, the Alt+drag flag and the drop
// source are shared by all bars.
CLxToolbarDropSource CLxToolBar::DropSource;

namespace {

// Half the insertion mark's thickness, and the distances of a drag (scaled by DPI).
constexpr int kMarkerHalf = 3;
constexpr int kStretchGrip = 6;
constexpr int kStretchMinWidth = 5;
constexpr int kSeparatorDragDistance = 6;

constexpr UINT kFullRedraw = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;

BOOL IsCustomizeKeyDown(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

// Looks the class up by name at run time, so its declaration is not needed here. A null window or
// a name that no registered class bears gives FALSE, and derived classes match too.
BOOL IsWindowOfClassNamed(const CWnd* window, const char* name)
{
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name);
    return window != nullptr && runtimeClass != nullptr && window->IsKindOf(runtimeClass);
}

BOOL IsShownButton(const CLxToolbarButton* button)
{
    return button->IsVisible() && !button->IsHidden();
}

// A marker of the given thickness across an edge, kept inside the span.
void CenterMarkerOnEdge(int edge, int low, int high, LONG& first, LONG& second)
{
    // For a span of 0 to 200, edge 50 gives 47 to 53, edge 0 gives 0 to 6, and edge 200 is pushed
    // back to 194 to 200. The edge is passed by value because callers hand in the same field again
    // as the first output.
    first = std::max<LONG>(low, edge - kMarkerHalf);
    second = first + 2 * kMarkerHalf;
    if (second > high) {
        second = high;
        first = std::max<LONG>(low, second - 2 * kMarkerHalf);
    }
}

} // namespace

// Switches the mode for all bars in three passes: tell each bar, lay out the unlocked ones, then
// redraw the visible ones. Returns FALSE if the mode was already as asked, in which case no bar is
// told anything.
BOOL CLxToolBar::SetCustomizeMode(BOOL on)
{
    // Reduced to 0 or 1, so that the comparison with the stored mode is not misled by another
    // nonzero value.
    on = on != FALSE;
    if (CustomizeModeActive == on)
        return FALSE;
    // A bar may come or go during the calls: the walk starts over then, skipping those already told.
    CObList told(10);
    for (BOOL again = TRUE; again;) {
        again = FALSE;
        const INT_PTR count = AllToolBars.GetCount();
        for (POSITION pos = AllToolBars.GetHeadPosition(); pos != nullptr;) {
            auto* bar = static_cast<CLxToolBar*>(AllToolBars.GetNext(pos));
            if (told.Find(bar) != nullptr || bar->GetSafeHwnd() == nullptr)
                continue;
            told.AddTail(bar);
            bar->OnChangeCustomizeMode(on);
            // A changed count means the list was altered during the call, so the saved position
            // may no longer be valid and the walk must not go on from it.
            if (AllToolBars.GetCount() != count) {
                again = TRUE;
                break;
            }
        }
    }
    // Set only after the bars were told, so during OnChangeCustomizeMode the flag still holds the
    // old mode.
    CustomizeModeActive = on;
    CFrameWnd* relaidFrame = nullptr;
    for (POSITION pos = AllToolBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(AllToolBars.GetNext(pos));
        if (bar->GetSafeHwnd() != nullptr && !bar->m_locked)
            bar->AdjustLayout();
    }
    for (POSITION pos = AllToolBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(AllToolBars.GetNext(pos));
        if (bar->GetSafeHwnd() == nullptr || !bar->IsWindowVisible())
            continue;
        // The frame layout is recalculated once, for the first visible bar that has a dock site
        // frame. Bars without one leave the pointer null, so the next bar is tried.
        if (relaidFrame == nullptr) {
            relaidFrame = bar->GetDockSiteFrame();
            if (relaidFrame != nullptr && relaidFrame->GetSafeHwnd() != nullptr)
                relaidFrame->RecalcLayout();
        }
        bar->RedrawWindow(nullptr, nullptr, kFullRedraw);
    }
    if (!on)
        SelectedToolBar = nullptr;
    return TRUE;
}

void CLxToolBar::OnChangeCustomizeMode(BOOL entering)
{
    m_pressedIndex = -1;
    m_highlightedIndex = -1;
    m_selectedIndex = -1;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        button->OnCancelMode();
        // Buttons that carry the disabled style are passed over, so leaving the mode does not
        // enable their controls.
        if (!(button->m_nStyle & kButtonDisabled))
            button->EnableControl(!entering);
    }
}

// Keeps the selection to one bar at a time: in the mode, the bar that had it loses its selected
// button first. Only the old button is invalidated here, so the caller has to repaint the new one.
void CLxToolBar::SelectForCustomize(int index)
{
    if (CustomizeModeActive && SelectedToolBar != this) {
        CLxToolBar* previous = SelectedToolBar;
        // The remembered bar may have been destroyed since, so it is looked up in the list of live
        // bars before it is used.
        if (previous != nullptr && AllToolBars.Find(previous) != nullptr) {
            const int old = previous->m_selectedIndex;
            previous->m_selectedIndex = -1;
            previous->InvalidateButton(old);
        }
        SelectedToolBar = this;
    }
    const int old = m_selectedIndex;
    m_selectedIndex = index;
    if (old != index)
        InvalidateButton(old);
}

void CLxToolBar::OnCustomizeLButtonDown(UINT flags, CPoint point, BOOL altDrag)
{
    const int index = HitTest(point);
    // Passing the current index leaves the selection of this bar as it is, but takes the selection
    // away from another bar, even if the press hits no button.
    if (CustomizeModeActive)
        SelectForCustomize(m_selectedIndex);
    if (altDrag) {
        AltDragActive = TRUE;
        m_selectedIndex = index;
        m_highlightedIndex = -1;
        SelectedToolBar = this;
    }
    CLxToolbarButton* button = GetButton(index);
    if (button == nullptr) {
        if (CustomizeModeActive) {
            SelectForCustomize(-1);
            HighlightButton(-1);
        }
        if (altDrag)
            EndAltDrag();
        CLxBaseToolBar::OnLButtonDown(flags, point);
        return;
    }
    SelectForCustomize(index);
    m_dragButton = button;
    // A copy is chosen by Ctrl in the mouse flags or by the key state. OnDragOver sets it anew
    // while the drag is over a bar.
    m_dragCopy = (flags & MK_CONTROL) != 0 || IsCustomizeKeyDown(VK_CONTROL);
    if (!button->IsCustomizable()) {
        m_selectedIndex = -1;
        m_dragButton = nullptr;
        InvalidateButton(index);
        if (altDrag)
            EndAltDrag();
        return;
    }
    InvalidateButton(index);
    UpdateWindow();
    const int grip = g_globalUtils.ScaleByDPI(kStretchGrip);
    // The grip is the last strip inside the right edge: at 96 DPI, a button ending at x = 100 is
    // stretched from 94 to 100 and dragged from anywhere further left. An Alt+drag skips this and
    // goes on to dragging.
    if (!altDrag && button->CanBeStretched() && point.x >= button->m_rect.right - grip &&
        point.x <= button->m_rect.right) {
        m_stretching = TRUE;
        m_stretchRect = button->m_rect;
        if (button->GetControlHwnd() != nullptr)
            m_stretchRect.InflateRect(2, 2);
        m_stretchFrame.SetRectEmpty();
        CWnd* previous = GetCapture();
        // Kept as a handle and not as a pointer, so that EndStretch can check whether the window
        // still exists before giving the capture back.
        m_previousCapture = previous != nullptr ? previous->GetSafeHwnd() : nullptr;
        SetCapture();
        ::SetCursor(StretchCursor());
        return;
    }
    // The drag starts only if the button can be stored, because its content travels as data, and
    // if its drop-down agrees to close. DragButton then does its own cleanup, hence the return.
    if (button->CanBeStored() && button->CloseDropDown()) {
        DragButton(index, button, point, altDrag);
        return;
    }
    m_dragButton = nullptr;
    if (altDrag)
        EndAltDrag();
}

// Packs the button into an OLE data source, runs the drag and afterwards settles what becomes of
// the original. The call returns only when the drag is over.
void CLxToolBar::DragButton(int index, CLxToolbarButton* button, CPoint point, BOOL altDrag)
{
    auto* source = new CLxButtonDataSource;
    // A button that cannot be written in the clipboard format could not be rebuilt by a drop, so
    // the drag is given up before it starts.
    if (!button->WriteToDataSource(*source) || !source->HasFormat(CLxToolbarButton::GetClipboardFormat())) {
        source->Release();
        m_dragButton = nullptr;
        if (altDrag)
            EndAltDrag();
        return;
    }
    ShowCommandPrompt(button->m_nID);
    DropSource.dragStarted = FALSE;
    m_dragStart = point;
    // Set directly and not through SetCustomizeMode, so the bars are not told. The flag must be on
    // before the drag because the end of an Alt+drag relies on SetCustomizeMode(FALSE) finding a
    // change.
    if (altDrag)
        CustomizeModeActive = TRUE;
    CRect start = button->m_rect;
    ClientToScreen(start);
    // Copied now because m_hWnd must not be read after the drag if the bar has been deleted.
    const HWND window = m_hWnd;
    DWORD effect = DROPEFFECT_NONE;
    // Without a drop target on this bar (OLE refused it) no bar would take the button, and the drag would end as
    // a drop off every bar, which removes it.
    const char* refusal = RegisterDropTargets()
                              ? nullptr
                              : "refused: the toolbar takes no drops, OLE is not initialised on this thread (call "
                                "AfxOleInit before toolbar customisation)";
    const HRESULT hr =
        DropSource.Run(window, source->GetDataObject(), DROPEFFECT_COPY | DROPEFFECT_MOVE, start, effect, refusal);
    source->Release();
    // The drag runs a modal loop: the bar may be gone, and the pressed button with it (a move within
    // the bar deletes it), so only indexes are used from here on.
    if (!::IsWindow(window) || CWnd::FromHandlePermanent(window) != this) {
        // These three belong to the class and not to the bar, so they can be reset even if the
        // object is gone. EndAltDrag would touch the bar itself.
        if (altDrag) {
            CustomizeModeActive = FALSE;
            AltDragActive = FALSE;
            SelectedToolBar = nullptr;
        }
        return;
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // A failed drag, one that never got going, or one released over the place where the button
    // started changes nothing except the highlight.
    if (FAILED(hr) || !DropSource.dragStarted || start.PtInRect(cursor)) {
        m_highlightedIndex = index;
        HighlightButton(index);
    } else if (effect != DROPEFFECT_COPY && m_dragButton != nullptr && !DropSource.escapePressed &&
               OnBeforeDragButton(m_dragButton, effect)) {
        // Reached for a move to another bar and for a drop off every bar. After a drop on this bar
        // m_dragButton is null, so the button is not removed a second time.
        RemoveDraggedButton(altDrag);
    } else {
        InvalidateButton(ButtonToIndex(m_dragButton));
    }
    m_dragButton = nullptr;
    m_dragStart = CPoint(-1, -1);
    ShowCommandPrompt(0);
    if (altDrag)
        EndAltDrag();
}

// Lets the original be taken out while the drag is still being handled. Clearing m_dragButton
// first keeps DragButton from removing it again; outside the mode, without a drag or for a copy,
// nothing happens.
BOOL CLxToolBar::RemoveButtonBeingMoved()
{
    if (!CustomizeModeActive || m_dragButton == nullptr || m_dragCopy)
        return FALSE;
    const int at = ButtonToIndex(m_dragButton);
    m_dragButton = nullptr;
    return at >= 0 && RemoveButton(at);
}

// Catches up on bars whose drop target is not registered yet, since a drag may end on another bar.
// The result concerns this bar alone, and a bar marked as having no drop target counts as success.
BOOL CLxToolBar::RegisterDropTargets()
{
    for (POSITION pos = AllToolBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(AllToolBars.GetNext(pos));
        if (bar->m_dropTarget != nullptr && !bar->m_noDropTarget && !bar->m_dropTarget->IsRegistered() &&
            bar->GetSafeHwnd() != nullptr)
            bar->m_dropTarget->Register(bar->m_hWnd);
    }
    return m_noDropTarget || (m_dropTarget != nullptr && m_dropTarget->IsRegistered());
}

void CLxToolBar::RemoveDraggedButton(BOOL altDrag)
{
    const int at = ButtonToIndex(m_dragButton);
    // Cleared before the removal, so that no pointer to a deleted button stays behind.
    m_dragButton = nullptr;
    if (at < 0 || !RemoveButton(at))
        return;
    AdjustLocations();
    RedrawWindow(nullptr, nullptr, kFullRedraw);
    RecalcFixedSize(TRUE);
    CWnd* parent = GetParent();
    if (parent != nullptr)
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // For an Alt+drag the layout is left to EndAltDrag, which DragButton calls next and whose mode
    // change lays out the unlocked bars.
    if (!altDrag) {
        AdjustLayout();
        RedrawWindow(nullptr, nullptr, kFullRedraw);
    }
    RecalcTabbedPlacement();
}

// Does something only for a bar inside a tab window that itself sits in a tabbed toolbar. The
// holder then recalculates its placement, as the size of this bar may have changed.
void CLxToolBar::RecalcTabbedPlacement()
{
    CWnd* tabs = GetParent();
    if (!IsWindowOfClassNamed(tabs, "CLxTabWnd"))
        return;
    CWnd* holder = tabs->GetParent();
    if (IsWindowOfClassNamed(holder, "CLxTabbedToolbar"))
        static_cast<CLxToolBar*>(holder)->RecalcPlacement();
}

// Ends the temporary mode of an Alt+drag. If the press never got as far as switching the mode on,
// SetCustomizeMode sees no change and only the flags and the redraw remain.
void CLxToolBar::EndAltDrag()
{
    AltDragActive = FALSE;
    SelectedToolBar = nullptr;
    SetCustomizeMode(FALSE);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, kFullRedraw);
}

DWORD CLxToolBar::OnDragEnter(IDataObject* data, DWORD keyState, CPoint point)
{
    if (m_customizeDisabled)
        return DROPEFFECT_NONE;
    m_dropMarkerIndex = -1;
    DropSource.showDeleteCursor = FALSE;
    return OnDragOver(data, keyState, point);
}

DWORD CLxToolBar::OnDragOver(IDataObject* data, DWORD keyState, CPoint point)
{
    if (!AllowsCustomizeDrag() || m_customizeDisabled)
        return DROPEFFECT_NONE;
    // A button is built from the data just to ask whether it may be dropped on this bar, and is
    // deleted at once. OnDrop builds the one that is inserted.
    CLxToolbarButton* probe = CLxToolbarButton::CreateFromOleData(data);
    if (probe == nullptr)
        return DROPEFFECT_NONE;
    const BOOL welcome = probe->CanBeDroppedOn(this);
    delete probe;
    if (!welcome)
        return DROPEFFECT_NONE;
    m_dragCopy = (keyState & MK_CONTROL) != 0;
    // With no drag button of its own, this bar is receiving from elsewhere, so its selection would
    // only mislead and is dropped.
    if (m_dragButton == nullptr && m_selectedIndex >= 0) {
        const int old = m_selectedIndex;
        m_selectedIndex = -1;
        InvalidateButton(old);
    }
    CRect marker;
    const int index = FindDropIndex(point, marker);
    // Repaints only when the mark has moved, first where it was and then where it is now. This
    // avoids flicker, as the method is called over and over during a drag.
    if (marker != m_dropMarkerRect) {
        const CRect old = m_dropMarkerRect;
        m_dropMarkerIndex = index;
        m_dropMarkerRect = marker;
        RepaintMarkerArea(old);
        RepaintMarkerArea(marker);
    }
    const int under = HitTest(point);
    if (under != m_highlightedIndex)
        HighlightButton(under);
    if (index < 0)
        return DROPEFFECT_NONE;
    return m_dragCopy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CLxToolBar::RepaintMarkerArea(const CRect& rect)
{
    if (rect.IsRectEmpty() || GetSafeHwnd() == nullptr)
        return;
    CRect area = rect;
    area.InflateRect(2, 2);
    RedrawWindow(area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxToolBar::OnDragLeave()
{
    if (m_customizeDisabled)
        return;
    const CRect old = m_dropMarkerRect;
    m_dropMarkerIndex = -1;
    m_dropMarkerRect.SetRectEmpty();
    RepaintMarkerArea(old);
    // Off the bar, a release would remove the button, and the cursor shows that. OnDragEnter
    // switches it back.
    DropSource.showDeleteCursor = TRUE;
}

// Inserts the dropped button, or treats a drop at the old place as the separator gesture. Until
// InsertButton succeeds the new button belongs to this method, which deletes it on the other ways
// out.
BOOL CLxToolBar::OnDrop(IDataObject* data, DWORD effect, CPoint point)
{
    if (m_customizeDisabled)
        return FALSE;
    // Read before OnDragLeave, which resets the stored index to -1 along with the mark.
    int index = m_dropMarkerIndex;
    if (index < 0)
        return FALSE;
    CLxToolbarButton* dragged = m_dragButton;
    // Taking the pointer over tells DragButton that this bar deals with the original, so it stays
    // in place even if the drop is refused below.
    m_dragButton = nullptr;
    OnDragLeave();
    if (dragged != nullptr && dragged->m_rect.PtInRect(point))
        return FALSE;
    CLxToolbarButton* button = CreateDroppedButton(data);
    if (button == nullptr)
        return FALSE;
    // A button that declines here counts as a finished drop: nothing is inserted, and the original
    // on this bar stays.
    if (!button->OnBeforeDrop(this)) {
        delete button;
        return TRUE;
    }
    button->m_draggedFromList = FALSE;
    if (dragged != nullptr && effect != DROPEFFECT_COPY) {
        const int own = ButtonToIndex(dragged);
        // Before itself and after itself are the same place. For a button at 3, the marks 3 and 4
        // both leave the order unchanged.
        if (index == own || index == own + 1) {
            InsertOrRemoveSeparatorByDrag(dragged, m_dragStart, point);
            delete button;
            return TRUE;
        }
        // Removing the button may take a neighbouring separator along, and an index counted down by one would
        // then land past the button the mark stood before: the place is kept by that button.
        const CLxToolbarButton* anchor = GetButton(index);
        RemoveButton(own);
        // Take A, separator, B, separator, C and move B to the mark before C, index 4. If B goes
        // together with one separator, C now stands at 2, while counting down by one would give 3,
        // past C.
        const int anchorIndex = anchor != nullptr ? ButtonToIndex(anchor) : -1;
        // Without an anchor, as for a mark after the last button, the index is counted down and
        // capped. Moving button 2 of 5 to index 5 gives 4, or 3 if a separator went too.
        index = anchorIndex >= 0 ? anchorIndex : std::min(index > own ? index - 1 : index, GetCount());
    }
    if (InsertButton(button, index) < 0) {
        delete button;
        return FALSE;
    }
    FinishDrop(button);
    return TRUE;
}

void CLxToolBar::FinishDrop(CLxToolbarButton* button)
{
    AdjustLayout();
    RecalcTabbedPlacement();
    if (AltDragActive)
        button->OnAfterDrop();
    m_selectedIndex = -1;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    CWnd* parent = GetParent();
    if (IsWindowOfClassNamed(parent, "CLxPopupMenu"))
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

// Returns the insertion index for a point and the mark to draw, or -1 with an empty mark if there
// is no place. The two helpers supply the edge as a line without thickness.
int CLxToolBar::FindDropIndex(CPoint point, CRect& marker) const
{
    marker.SetRectEmpty();
    // A point above the client area counts as lying on its top edge, so it still finds the first
    // row.
    point.y = std::max<LONG>(point.y, 0);
    CRect client;
    GetClientRect(client);
    const int count = GetCount();
    // With nothing to insert between, the whole client area is the mark and the place is the
    // start.
    if (count == 0 || (count == 1 && m_customizeButton != nullptr)) {
        marker = client;
        return 0;
    }
    const BOOL horizontal = IsHorizontal();
    int index = horizontal ? FindDropIndexInRows(point, marker) : FindDropIndexInColumn(point, marker);
    if (index < 0) {
        marker.SetRectEmpty();
        return -1;
    }
    // The marker arrives as the edge (a line); it becomes a bar six pixels thick across it.
    if (horizontal)
        CenterMarkerOnEdge(marker.left, client.left, client.right, marker.left, marker.right);
    else
        CenterMarkerOnEdge(marker.top, client.top, client.bottom, marker.top, marker.bottom);
    // Keeps a drop at the end ahead of the customise button: with 5 entries, index 5 becomes 4,
    // the place before the last entry.
    if (m_customizeButton != nullptr && index >= count)
        index = count - 1;
    // An index equal to the count is kept: it is the place after the last button, where a bar without a
    // customise button takes a button dropped at the end of its row. Refused, that place would not exist, and a
    // button moved there (a shortcut dragged below the last of its page) would be deleted as one dropped off
    // every bar.
    if (index > count) {
        marker.SetRectEmpty();
        return -1;
    }
    return index;
}

int CLxToolBar::FindDropIndexInRows(CPoint point, CRect& marker) const
{
    const int rowHeight = std::max(1, GetRowHeight());
    // The gap between rows: measured between the first two rows of shown buttons, else a row height.
    int gap = rowHeight;
    const CLxToolbarButton* first = nullptr;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        const auto* button = static_cast<const CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (!IsShownButton(button) || button == m_customizeButton)
            continue;
        if (first == nullptr)
            first = button;
        else if (button->m_rect.top >= first->m_rect.bottom) {
            gap = button->m_rect.top - first->m_rect.bottom;
            break;
        }
    }
    // Each row takes its height plus the gap below it. With rows of 22 and a gap of 4, y = 25 is
    // still row 0 and y = 26 is row 1. The divisor is held to at least 1.
    const int row = point.y / std::max(1, rowHeight + gap);
    int current = 0;
    int lastOnRow = -1;
    const CLxToolbarButton* previous = nullptr;
    int index = 0;
    // The index also advances over skipped buttons, because it has to be a position in m_buttons
    // and not among the shown ones.
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr; ++index) {
        const auto* button = static_cast<const CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (!IsShownButton(button) || button == m_customizeButton)
            continue;
        const CRect& rect = button->m_rect;
        // A button that starts at or below the bottom of the one before it opens a new row.
        if (previous != nullptr && rect.top >= previous->m_rect.bottom) {
            if (current == row) {
                // Past the wanted row: the mark stands after its last button, and the index is the one after it,
                // so that the button lands where the mark shows.
                marker.SetRect(previous->m_rect.right, previous->m_rect.top, previous->m_rect.right,
                               previous->m_rect.bottom);
                return lastOnRow + 1;
            }
            ++current;
        }
        previous = button;
        if (current != row)
            continue;
        // The middle decides: on a button from x = 100 to 120, x = 110 still means before it and x
        // = 111 means after it. A point left of the button, in a gap for instance, also means
        // before it.
        if (point.x < rect.left || (point.x <= rect.right && point.x - rect.left <= rect.right - point.x)) {
            marker.SetRect(rect.left, rect.top, rect.left, rect.bottom);
            return index;
        }
        if (point.x <= rect.right) {
            marker.SetRect(rect.right, rect.top, rect.right, rect.bottom);
            return index + 1;
        }
        lastOnRow = index;
    }
    // The buttons ran out. If the last row was the wanted one, the place is the end of the bar; a
    // point below the last row has none.
    if (current != row || previous == nullptr)
        return -1;
    marker.SetRect(previous->m_rect.right, previous->m_rect.top, previous->m_rect.right, previous->m_rect.bottom);
    return GetCount();
}

int CLxToolBar::FindDropIndexInColumn(CPoint point, CRect& marker) const
{
    int index = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr; ++index) {
        const auto* button = static_cast<const CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (button == m_customizeButton)
            continue;
        const CRect& rect = button->m_rect;
        // As in the rows, the nearer edge wins, here from top to bottom: on a button from y = 20
        // to 40, y = 30 means before it and y = 31 after it.
        if (point.y < rect.top || (point.y <= rect.bottom && point.y - rect.top <= rect.bottom - point.y)) {
            marker.SetRect(rect.left, rect.top, rect.right, rect.top);
            return index;
        }
        if (point.y <= rect.bottom) {
            marker.SetRect(rect.left, rect.bottom, rect.right, rect.bottom);
            return index + 1;
        }
    }
    return -1;
}

// Rebuilds the button from the drag data and makes sure it has something to show. The caller owns
// the result; nullptr means the data gave no button or the appearance dialog was cancelled.
CLxToolbarButton* CLxToolBar::CreateDroppedButton(IDataObject* data)
{
    CLxToolbarButton* button = CLxToolbarButton::CreateFromOleData(data);
    if (button == nullptr)
        return nullptr;
    // Menu texts carry the shortcut key after a tab, which a toolbar button does not show, so
    // "Copy\tCtrl+C" becomes "Copy".
    const int tab = button->m_strText.Find(L'\t');
    if (tab >= 0)
        button->m_strText.Truncate(tab);
    if (button->m_draggedFromList) {
        button->m_showImage = TRUE;
        button->m_showText = FALSE;
        // Without an image or a text the appearance dialog gives it a look; cancelled, it is not dropped.
        if (button->GetImage() < 0 && button->m_strText.IsEmpty() && !RunAppearanceDialog(*button)) {
            delete button;
            return nullptr;
        }
    }
    // Applies to every dropped button, including one from the list that was just set to image
    // only, so that a button without an image falls back to its text.
    if (button->GetImage() < 0) {
        button->m_showImage = FALSE;
        button->m_showText = TRUE;
    }
    return button;
}

// A short drag forward along the bar puts a separator before the button, and one backward takes it
// away. The first button is left alone, since nothing stands before it to be separated.
void CLxToolBar::InsertOrRemoveSeparatorByDrag(CLxToolbarButton* button, CPoint start, CPoint end)
{
    const int index = ButtonToIndex(button);
    if (index <= 0)
        return;
    const int delta = IsHorizontal() ? end.x - start.x : end.y - start.y;
    // At 96 DPI a movement of 5 pixels is ignored and one of 6 counts.
    if (std::abs(delta) < g_globalUtils.ScaleByDPI(kSeparatorDragDistance))
        return;
    const CLxToolbarButton* before = GetButton(index - 1);
    const BOOL separatorBefore = before != nullptr && (before->m_nStyle & kButtonSeparator);
    // Backwards, only a visible separator directly before the button is removed. Forwards, one is
    // added only if none is there, so repeated drags do not pile them up.
    if (delta <= 0) {
        if (separatorBefore && before->IsVisible())
            RemoveButton(index - 1);
    } else if (!separatorBefore) {
        InsertSeparator(index);
    }
    AdjustLayout();
    m_selectedIndex = -1;
    RedrawWindow(nullptr, nullptr, kFullRedraw);
}

HCURSOR CLxToolBar::StretchCursor()
{
    HCURSOR split = g_globalUiData.hcurSplitHorz;
    return split != nullptr ? split : ::LoadCursor(nullptr, IDC_SIZEWE);
}

// Tests the selected button only, over the same grip width that OnCustomizeLButtonDown uses to
// start stretching.
BOOL CLxToolBar::IsOverStretchEdge(CPoint point) const
{
    const CLxToolbarButton* selected = GetButton(m_selectedIndex);
    if (selected == nullptr || !selected->CanBeStretched() || !selected->m_rect.PtInRect(point))
        return FALSE;
    return point.x >= selected->m_rect.right - g_globalUtils.ScaleByDPI(kStretchGrip);
}

// Draws the frame up to the mouse and returns TRUE as long as a stretch is running. Below the
// minimum width the last frame simply stays.
BOOL CLxToolBar::OnStretchMouseMove(CPoint point)
{
    if (!m_stretching)
        return FALSE;
    // The drag frame of a button that hosts a control is grown; the width is measured from the button itself.
    const int left = m_dragButton != nullptr ? m_dragButton->m_rect.left : m_stretchRect.left;
    if (point.x - left >= g_globalUtils.ScaleByDPI(kStretchMinWidth)) {
        CRect frame = m_stretchRect;
        frame.right = point.x;
        DrawStretchFrame(frame);
    }
    ::SetCursor(StretchCursor());
    return TRUE;
}

// DrawDragRect inverts pixels, so the previous frame has to be passed in to be erased. The first
// call has none, and m_stretchFrame must always hold what was drawn last.
void CLxToolBar::DrawStretchFrame(const CRect& rect)
{
    CClientDC dc(this);
    const CSize border(2, 2);
    if (m_stretchFrame.IsRectEmpty())
        dc.DrawDragRect(rect, border, nullptr, border);
    else
        dc.DrawDragRect(rect, border, m_stretchFrame, border);
    m_stretchFrame = rect;
}

// Finishes a stretch, taking over the new width only if apply is set, and clears the stretch state
// in either case.
void CLxToolBar::EndStretch(CPoint point, BOOL apply)
{
    if (!m_stretching)
        return;
    if (!m_stretchFrame.IsRectEmpty()) {
        CClientDC dc(this);
        const CSize border(2, 2);
        const CSize none(0, 0);
        // An empty new rectangle makes the call erase the last frame without drawing another.
        dc.DrawDragRect(CRect(0, 0, 0, 0), none, m_stretchFrame, border);
    }
    const int left = m_dragButton != nullptr ? m_dragButton->m_rect.left : m_stretchRect.left;
    const int right = m_dragButton != nullptr ? m_dragButton->m_rect.right : m_stretchRect.right;
    const BOOL wideEnough = point.x - left >= g_globalUtils.ScaleByDPI(kStretchMinWidth);
    // A click on the grip must not resize. With a button from 40 to 100 at 96 DPI, a release at
    // 104 is ignored, while one at 130 gives a width of 90.
    const BOOL moved = std::abs(point.x - right) > g_globalUtils.ScaleByDPI(kStretchGrip);
    if (apply && wideEnough && moved && m_dragButton != nullptr) {
        m_dragButton->OnWidthChanged(point.x - left);
        AdjustLayout();
    }
    m_stretchRect.SetRectEmpty();
    m_stretchFrame.SetRectEmpty();
    m_dragButton = nullptr;
    // Cleared before the capture is released, because that sends WM_CAPTURECHANGED at once. A
    // nested call of this method then returns at its first test.
    m_stretching = FALSE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_previousCapture != nullptr && ::IsWindow(m_previousCapture))
        ::SetCapture(m_previousCapture);
    m_previousCapture = nullptr;
    RecalcFixedSize(TRUE);
}
