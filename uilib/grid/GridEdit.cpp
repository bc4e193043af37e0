// CLxGridCtrl: in-place editing from the grid's side: starting, key and mouse routing, ending, owner notices.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/controls/Edit.h"
#include "uilib/grid/GridEditorServices.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridItemKinds.h"
#include "uilib/grid/GridRow.h"

namespace {

// Carries a cell's in-place edit from its opening to the notice that it has ended. EditItem opens
// an editor after closing the one before it, and EndEditItem closes it with or without taking its
// value. PreTranslateMessage meets keys and mouse messages before they are dispatched and either
// hands them to the editor or turns them into an end of editing. The kill-focus handlers end it
// too, unless m_bEndingEdit shows that a close is already running. The begin and end reasons set
// along the way reach the owner in m_editInfo.
BOOL IsComboDropped(CWnd* combo)
{
    return combo != nullptr && combo->GetSafeHwnd() != nullptr && combo->SendMessage(CB_GETDROPPEDSTATE) != 0;
}

} // namespace

// ---- Starting and ending ----

CLxGridRow* CLxGridCtrl::EditFocusedRow() const
{
    // A virtual grid keeps no row pointers: an open editor belongs to the focused row in the cache.
    if (m_bVirtualMode)
        return m_idActive.m_nRow >= 0 ? const_cast<CLxGridCtrl*>(this)->PeekCachedVirtualRow(m_idActive.m_nRow)
                                      : nullptr;
    return m_pFocusedRow;
}

CLxGridItem* CLxGridCtrl::EditFocusedItem() const
{
    if (!m_bVirtualMode)
        return m_pFocusedItem;
    // Virtual mode finds the cell by the active column of the cached row, so the result is null
    // when the cache yields no row.
    const CLxGridRow* row = EditFocusedRow();
    return row != nullptr ? row->GetItem(m_idActive.m_nColumn) : nullptr;
}

// TRUE means that the row accepted the edit, which need not leave an editor open. The editor
// already open is closed first with its value, and if that fails the new edit does not begin.
BOOL CLxGridCtrl::EditItem(CLxGridRow* row, LPPOINT point)
{
    // A reason left by an earlier attempt must not be reported for the edit that is closed here.
    ClearEndEditReason();
    if (!EndEditItem(TRUE))
        return FALSE;
    if (row == nullptr || (row->IsGroup() && !row->HasItems()))
        return FALSE;
    if (!row->OnEdit(point))
        return FALSE;
    if (GetSafeHwnd() != nullptr) {
        SyncRowPosition(row);
        InvalidateRect(row->GetRect());
        // Presses outside the editor reach the grid, which decides whether editing ends. A cell that
        // answers without an editor (a check box) leaves nothing to capture for.
        if (row->m_bInPlaceEdit)
            SetCapture();
    }
    return TRUE;
}

// Returns TRUE when no editor is open, so callers can use it simply to make sure that editing is
// over. With takeValue the value must pass ValidateItemData and then the row's OnUpdateValue
// before the editor closes; without it both are skipped.
BOOL CLxGridCtrl::EndEditItem(BOOL takeValue)
{
    CLxGridRow* row = EditFocusedRow();
    if (row == nullptr || !row->m_bInPlaceEdit)
        return TRUE;
    if (takeValue && (!ValidateItemData(row) || !row->OnUpdateValue())) {
        row->MarkEditCancelled();
        // Dropped on failure, so that a later end does not report the reason of this attempt.
        ClearEndEditReason();
        return FALSE;
    }
    // Lowered for the OnEndEdit call of a cancelled edit and raised again after it, whether or not
    // the close succeeds.
    if (!takeValue)
        m_bValueTakeOver = FALSE;
    // Closing an editor can move the focus and so call the kill-focus handlers while OnEndEdit
    // still runs. They return on this flag; without it they could start a second end of the same
    // edit.
    m_bEndingEdit = TRUE;
    const BOOL ended = row->OnEndEdit();
    m_bEndingEdit = FALSE;
    m_bValueTakeOver = TRUE;
    if (!ended) {
        ClearEndEditReason();
        return FALSE;
    }
    if (GetSafeHwnd() != nullptr) {
        // This gives back the capture taken in EditItem. The test leaves alone a capture that
        // another window has taken since.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        SyncRowPosition(row);
        InvalidateRect(row->GetRect());
    }
    return TRUE;
}

void CLxGridCtrl::DoClickValue(CPoint point)
{
    CLxGridRow* row = EditFocusedRow();
    // The typed value goes into the cell before the click is carried out, and a refused value
    // stops the click.
    if (row != nullptr && row->OnUpdateValue()) {
        if (CLxGridItem* item = EditFocusedItem())
            item->DoClickValue(point);
    }
}

// ---- Owner notices ----

void CLxGridCtrl::FillEditInfo(CLxGridItem* item, DWORD reason)
{
    m_editInfo = LX_GRID_ITEM_INFO();
    m_editInfo.pItem = item;
    CLxGridItemID id;
    if (item != nullptr)
        item->GetGridItemID(id);
    // A null item and an item without a parent row both report row -1.
    m_editInfo.nRow = item != nullptr && item->GetParentRow() != nullptr ? id.m_nRow : -1;
    m_editInfo.nColumn = id.m_nColumn;
    m_editInfo.dwReason = reason;
}

void CLxGridCtrl::OnBeginInplaceEdit(CLxGridItem* item)
{
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    FillEditInfo(item, m_dwBeginEditReason);
    // Sent, not posted, so the owner has dealt with the notice before this call returns.
    owner->SendMessage(LXM_GRID_ITEM_BEGININPLACEEDIT, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&m_editInfo));
}

void CLxGridCtrl::OnEndInplaceEdit(CLxGridItem* item)
{
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    FillEditInfo(item, m_dwEndEditReason);
    // The reasons are cleared only after FillEditInfo has copied the end reason, and the next edit
    // starts without them.
    ClearBeginEditReason();
    ClearEndEditReason();
    // Posting returns before the owner reads the pointer, so it has to point at a member and not
    // at a local.
    owner->PostMessage(LXM_GRID_ITEM_ENDINPLACEEDIT, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&m_editInfo));
}

// ---- Editor selection and navigation words ----

DWORD CLxGridCtrl::GetEditSelectionFlags(CLxGridItem*, DWORD reason) const
{
    // For example, 0x11 contains 0x10 and gives 4, which SetEditSelection takes as select all,
    // while 0x40200 contains neither bit and gives 0, which leaves the selection alone.
    return (reason & 0x10) != 0 || (reason & 0x80000) != 0 ? 4 : 0;
}

// One flag takes effect, tested in the order 4 (select all), 1 (caret at the start), 2 (caret at
// the end). With 2 and a text of five characters the selection becomes 5 to 5.
void CLxGridCtrl::SetEditSelection(DWORD flags)
{
    CLxGridRow* row = EditFocusedRow();
    CWnd* editor = row != nullptr ? row->GetInPlaceEdit() : nullptr;
    if (flags == 0 || editor == nullptr || editor->GetSafeHwnd() == nullptr)
        return;
    wchar_t className[16] = {};
    ::GetClassNameW(editor->GetSafeHwnd(), className, 16);
    // The messages below belong to the system edit control, so a window of another class, such as
    // a date-time picker, is left as it is.
    if (::lstrcmpiW(className, L"Edit") != 0)
        return;
    if (flags & 4) {
        editor->SendMessage(EM_SETSEL, 0, -1);
    } else if (flags & 1) {
        editor->SendMessage(EM_SETSEL, 0, 0);
    } else if (flags & 2) {
        const int length = editor->GetWindowTextLength();
        editor->SendMessage(EM_SETSEL, length, length);
    }
}

// Turns the reason an edit ended for into a navigation word. The 0x20 bit is tested first and is
// the one case where Shift (0x1000) matters: Tab ends with 0x21 and gives 0x22, Shift+Tab ends
// with 0x1021 and gives 0x11. Otherwise the first matching table entry decides, so Left's 0x41
// gives 0x4. Enter's 0x11 matches nothing and gives 0.
DWORD CLxGridCtrl::GetNavigationAfterEdit(CLxGridItem*, DWORD reason) const
{
    if (reason & 0x20)
        return (reason & 0x1000) ? 0x11 : 0x22;
    static const DWORD table[][2] = {{0x80, 0x8}, {0x40, 0x4}, {0x100, 0x1}, {0x200, 0x2}, {0x4000, 0x400},
                                     {0x8000, 0x800}};
    for (const auto& entry : table)
        if (reason & entry[0])
            return entry[1];
    return 0;
}

// ---- Keys while an editor is open ----

void CLxGridCtrl::OnItemChangedNotify(DWORD selectionMode)
{
    SetEditSelection(selectionMode);
}

BOOL CLxGridCtrl::EndEditByKey(DWORD reason)
{
    SetEndEditReason(reason);
    if (!EndEditItem(TRUE))
        ::MessageBeep(static_cast<UINT>(-1));
    // Runs after a refusal as well, and the key counts as handled in both cases.
    SetFocus();
    return TRUE;
}

// TRUE consumes the key; FALSE lets it go on to the window it was meant for. Keys that
// IsNavigationKey accepts may end the edit, and the rest fall through to the row or the editor's
// clipboard commands.
BOOL CLxGridCtrl::OnKeyDownInplaceEdit(CLxGridRow* row, MSG* pMsg)
{
    if (row == nullptr || pMsg == nullptr)
        return FALSE;
    const UINT key = static_cast<UINT>(pMsg->wParam);
    const BOOL nav = IsNavigationKey(key, LOWORD(pMsg->lParam), HIWORD(pMsg->lParam));
    const DWORD chord = (::GetKeyState(VK_SHIFT) < 0 ? 0x1000 : 0) | (::GetKeyState(VK_CONTROL) < 0 ? 0x2000 : 0);
    CWnd* combo = row->GetInPlaceCombo();
    const BOOL dropped = IsComboDropped(combo);
    switch (key) {
    case VK_RETURN:
        if (!nav)
            return FALSE;
        // With the list open, Enter picks the entry and editing goes on, with the text selected
        // and the focus back in the edit window.
        if (dropped) {
            row->OnSelectCombo();
            SetEditSelection(GetEditSelectionFlags(EditFocusedItem(), 0x80000));
            if (CWnd* edit = row->GetInPlaceEdit())
                edit->SetFocus();
            return TRUE;
        }
        return EndEditByKey(0x11 | chord);
    case VK_TAB:
        if (nav)
            return EndEditByKey(0x21 | chord);
        break;
    case VK_ESCAPE:
        if (nav) {
            // Escape is the one key here that ends the edit without taking its value, so no
            // validation can hold it back.
            SetEndEditReason(endEditByEscape | chord);
            EndEditItem(FALSE);
            SetFocus();
        }
        return TRUE;
    case VK_F4:
        if (nav && row->IsEnabled()) {
            // F4 opens the cell's list or runs its button; a cell with neither takes it as handled.
            CLxGridItem* item = EditFocusedItem();
            if (item != nullptr && (item->GetFlags() & (CLxGridItem::FlagList | CLxGridItem::FlagButton))) {
                // An open list gets F4 itself, as a dropped combo box closes on that key.
                if (dropped)
                    return FALSE;
                item->DoClickValue(CPoint(-1, -1));
            }
            return TRUE;
        }
        break;
    case VK_LEFT: case VK_RIGHT: case VK_HOME: case VK_END:
        if (nav)
            return EndEditByKey(key == VK_LEFT ? 0x41 : key == VK_RIGHT ? 0x81 : key == VK_HOME ? 0x4001 : 0x8001);
        break;
    case VK_UP: case VK_DOWN:
        // While the list is open these keys must not end the edit, since they move through its
        // entries.
        if (nav && !dropped)
            return EndEditByKey(key == VK_UP ? 0x101 : 0x201);
        break;
    default: break;
    }
    if (!row->IsEditable()) {
        // The row takes the key; it never reaches an editor that the row shows without a caret.
        row->OnChar(key);
        return TRUE;
    }
    return SendCharToInplaceEditor(key);
}

// Carries out the editing shortcuts by sending the matching message straight to the edit window.
// FALSE means that the key is no such shortcut and should be dispatched as usual.
BOOL CLxGridCtrl::SendCharToInplaceEditor(UINT key)
{
    CLxGridItem* item = EditFocusedItem();
    CWnd* edit = item != nullptr ? item->GetInPlaceEdit() : nullptr;
    if (edit == nullptr || edit->GetSafeHwnd() == nullptr)
        return FALSE;
    // Many keyboard layouts report AltGr as Ctrl plus the right Alt key. Leaving that out lets
    // AltGr+V type its character instead of pasting.
    const BOOL ctrl = IsCtrlDown() && ::GetKeyState(VK_RMENU) >= 0;
    const BOOL shift = IsShiftDown();
    // The order matters for Delete: Shift+Delete must be met as a cut before the plain Delete test
    // further down.
    if ((ctrl && key == 'C') || (ctrl && key == VK_INSERT))
        edit->SendMessage(WM_COPY);
    else if ((ctrl && key == 'V') || (shift && key == VK_INSERT))
        edit->SendMessage(WM_PASTE);
    else if ((ctrl && key == 'X') || (shift && key == VK_DELETE))
        edit->SendMessage(WM_CUT);
    else if (ctrl && key == 'Z')
        edit->SendMessage(WM_UNDO);
    else if (ctrl && key == 'A')
        edit->SendMessage(EM_SETSEL, 0, -1);
    else if (key == VK_DELETE)
        edit->SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    else
        return FALSE;
    // The original key message is then not dispatched, which would otherwise apply the command a
    // second time.
    return TRUE;
}

// ---- Messages of the grid and its editors, before they are dispatched ----

BOOL CLxGridCtrl::PreTranslateAltKey(MSG* pMsg)
{
    const UINT key = static_cast<UINT>(pMsg->wParam);
    CLxGridRow* row = KeyFocusedRow();
    if (row == nullptr || !row->IsEnabled())
        return FALSE;
    const DWORD reason = 0x40000 | (key == VK_DOWN ? 0x200 : 0x80);
    // Set before EditItem, because OnBeginInplaceEdit copies it into the notice.
    SetBeginEditReason(reason);
    CLxGridItem* item = KeyFocusedItem();
    if (item != nullptr && (item->GetFlags() & CLxGridItem::FlagList) && EditItem(row, nullptr)) {
        item->DoClickValue(CPoint(-1, -1));
        SetEditSelection(GetEditSelectionFlags(item, reason));
    }
    // The key is consumed even when the cell has no list or refuses the edit.
    return TRUE;
}

// Expects an open editor: the focused row is used without a null test, which PreTranslateMessage
// has already made. The point is brought into grid coordinates once, so that all rectangles below
// can be compared with it.
BOOL CLxGridCtrl::PreTranslateEditorMouse(MSG* pMsg)
{
    CLxGridRow* row = EditFocusedRow();
    // Wheel messages carry the cursor in screen coordinates, the others in the client coordinates of their window.
    // A wheel message passed on keeps its screen point, which is what its receiver reads.
    const BOOL wheel = pMsg->message == WM_MOUSEWHEEL || pMsg->message == WM_MOUSEHWHEEL;
    CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    ::MapWindowPoints(wheel ? nullptr : pMsg->hwnd, m_hWnd, &point, 1);
    // Converts the grid point back to what the target expects: screen coordinates for a wheel
    // message, the target's own client coordinates for the others.
    auto relay = [&](CWnd* target) {
        CPoint local = point;
        if (wheel)
            ClientToScreen(&local);
        else
            MapWindowPoints(target, &local, 1);
        target->SendMessage(pMsg->message, pMsg->wParam, MAKELPARAM(local.x, local.y));
    };
    CWnd* spin = row->GetInPlaceSpin();
    if (spin != nullptr && spin->GetSafeHwnd() != nullptr) {
        CRect rect;
        spin->GetWindowRect(rect);
        ScreenToClient(rect);
        if (rect.PtInRect(point)) {
            relay(spin);
            return TRUE;
        }
    }
    CWnd* edit = row->GetInPlaceEdit();
    if (edit == nullptr || edit->GetSafeHwnd() == nullptr)
        return CLxWnd::PreTranslateMessage(pMsg);
    if (!row->IsEditable())
        edit->HideCaret();
    CRect editRect;
    edit->GetWindowRect(editRect);
    ScreenToClient(editRect);
    const BOOL inside = editRect.PtInRect(point);
    // The row is offered a double click first, and the editor receives it only when the row
    // declines.
    if (inside && pMsg->message == WM_LBUTTONDBLCLK && row->OnDblClick(point))
        return TRUE;
    // Swallowed, so an editor that cannot be typed in does not react to the right button.
    if (inside && pMsg->message == WM_RBUTTONDOWN && !row->IsEditable())
        return TRUE;
    // A left press outside the editor has three outcomes: it works the cell's own button, it
    // passes through in browse mode 6, or it ends the edit.
    if (!inside && pMsg->message == WM_LBUTTONDOWN) {
        CLxGridItem* item = EditFocusedItem();
        if (item != nullptr && item->GetButtonRect().PtInRect(point)) {
            item->DoClickValue(point);
            return TRUE;
        }
        auto* lxEdit = dynamic_cast<CLxEdit*>(edit);
        if (lxEdit != nullptr && lxEdit->GetBrowseMode() == 6)
            return CLxWnd::PreTranslateMessage(pMsg);
        SetEndEditReason(endEditByOutsideClick);
        // Once the edit has ended, the press goes on and can act on the cell beneath it. After a
        // refusal it is consumed, so the focused cell does not change.
        if (EndEditItem(TRUE))
            return CLxWnd::PreTranslateMessage(pMsg);
        m_bDeferRepaint = FALSE;
        return TRUE;
    }
    // What is left goes to the editor even from outside its rectangle. A selection dragged past
    // the edge therefore keeps following the mouse, although the grid holds the capture.
    relay(edit);
    return TRUE;
}

BOOL CLxGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    // During a header drag, a column resize or mouse tracking the messages belong to that
    // operation and must not reach the editor.
    if (m_bHeaderDragging || m_bColumnResizing || m_bMouseTracking)
        return CLxWnd::PreTranslateMessage(pMsg);
    const UINT message = pMsg->message;
    const BOOL press = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN ||
                       message == WM_RBUTTONUP || message == WM_MBUTTONDOWN || message == WM_MBUTTONUP;
    const BOOL key = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if ((key || press || message == WM_MOUSEMOVE) && m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->RelayEvent(pMsg);
    const BOOL nonClientPress = message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONUP;
    // A key or press while the in-place tip is visible only hides it here and then takes the base
    // class route, skipping the editor handling below.
    if ((key || press || nonClientPress) && m_wndInplaceToolTip.GetSafeHwnd() != nullptr &&
        m_wndInplaceToolTip.IsWindowVisible()) {
        m_wndInplaceToolTip.Hide();
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return CLxWnd::PreTranslateMessage(pMsg);
    }
    // A wParam of 0 means that no mouse button, Shift or Ctrl is down, so the tip is not updated
    // during a drag.
    if (message == WM_MOUSEMOVE && pMsg->wParam == 0) {
        POINT point = {GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        ::MapWindowPoints(pMsg->hwnd, m_hWnd, &point, 1);
        UpdateInplaceToolTip(point);
    }
    // Alt combinations arrive as WM_SYSKEYDOWN, which the editor branch below does not handle, so
    // this works with or without an open editor.
    if (message == WM_SYSKEYDOWN && (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RIGHT) &&
        PreTranslateAltKey(pMsg))
        return TRUE;
    CLxGridRow* row = EditFocusedRow();
    if (row != nullptr && row->m_bInPlaceEdit && row->IsEnabled()) {
        if (message == WM_KEYDOWN)
            return OnKeyDownInplaceEdit(row, pMsg);
        if (message >= WM_MOUSEFIRST && message <= WM_MOUSEHWHEEL)
            return PreTranslateEditorMouse(pMsg);
    }
    return CLxWnd::PreTranslateMessage(pMsg);
}

// ---- The colour popup of a colour cell ----

void CLxGridCtrl::UpdateColorItem(COLORREF color)
{
    auto* item = dynamic_cast<CLxGridColorItem*>(EditFocusedItem());
    CLxGridRow* row = EditFocusedRow();
    if (item == nullptr || row == nullptr)
        return;
    const COLORREF before = item->GetColor();
    item->SetColor(color);
    // Choosing the colour that the cell already has sends no change notice.
    if (color != before) {
        CLxGridItemID id;
        item->GetGridItemID(id);
        row->OnItemChanged(item, id.m_nRow, id.m_nColumn);
    }
    if (item->GetInPlaceEdit() != nullptr)
        item->TextToVar();
}

void CLxGridCtrl::OnCloseColorPopup()
{
    auto* item = dynamic_cast<CLxGridColorItem*>(EditFocusedItem());
    if (item == nullptr)
        return;
    // The popup and the pressed state are reset before Redraw, so the repaint already shows the
    // cell without them.
    item->SetPopup(nullptr);
    item->SetButtonPressed(FALSE);
    item->Redraw();
    if (CWnd* edit = item->GetInPlaceEdit())
        edit->SetFocus();
}

// ---- Notifications of the in-place windows ----

void CLxGridCtrl::OnSelectCombo()
{
    if (CLxGridRow* row = EditFocusedRow())
        row->OnSelectCombo();
}

void CLxGridCtrl::OnCloseCombo()
{
    if (CLxGridRow* row = EditFocusedRow())
        row->OnCloseCombo();
}

// Shared end of the three kill-focus handlers. If the value is refused, the focus returns to the
// editor passed in, so the user can correct it.
void CLxGridCtrl::EndEditOnFocusLoss(CWnd* keepFocus)
{
    SetEndEditReason(endEditByFocusLoss);
    if (EndEditItem(TRUE)) {
        CWnd* focus = CWnd::GetFocus();
        // The focus left an editor and not the grid window itself, so the grid's own focus-loss
        // handling is called by hand.
        OnKillFocus(focus);
    } else if (keepFocus != nullptr && keepFocus->GetSafeHwnd() != nullptr) {
        keepFocus->SetFocus();
    }
}

void CLxGridCtrl::OnEditKillFocus()
{
    CLxGridRow* row = EditFocusedRow();
    if (m_bEndingEdit || row == nullptr || !row->m_bInPlaceEdit || !row->IsEnabled())
        return;
    // When an end reason is already pending, the row must first accept the text, or the edit is
    // left open.
    if (m_dwEndEditReason != 0 && !row->OnValidateEdit())
        return;
    const HWND focus = ::GetFocus();
    // Focus moving to another child of the grid does not count as a loss. IsChild is false for the
    // grid window itself, so focus on the grid goes on to the row's own check.
    if ((focus != nullptr && ::IsChild(m_hWnd, focus)) || !row->OnEditKillFocus())
        return;
    EndEditOnFocusLoss(row->GetInPlaceEdit());
}

void CLxGridCtrl::OnComboKillFocus()
{
    CLxGridRow* row = EditFocusedRow();
    if (m_bEndingEdit || row == nullptr || !row->IsEnabled() || row->GetInPlaceCombo() == nullptr)
        return;
    const HWND focus = ::GetFocus();
    if (focus != nullptr && ::IsChild(m_hWnd, focus))
        return;
    EndEditOnFocusLoss(row->GetInPlaceCombo());
}

// Differs from the other two handlers: focus on the editor or one of its ancestors, the grid
// included, keeps the edit open, while focus on a sibling window ends it.
void CLxGridCtrl::OnDateTimeKillFocus()
{
    CLxGridRow* row = EditFocusedRow();
    CWnd* editor = !m_bEndingEdit && row != nullptr && row->IsEnabled() ? row->GetInPlaceEdit() : nullptr;
    CLxGridEditorServices& editors = LxGridEditorServices();
    // An open calendar takes the focus from the picker, and that must not end the edit.
    if (editor == nullptr || editor->GetSafeHwnd() == nullptr || !editors.IsDateTimeEditor(editor) ||
        editors.IsDateTimeDropped(editor))
        return;
    const HWND focus = ::GetFocus();
    for (HWND h = editor->GetSafeHwnd(); h != nullptr && focus != nullptr; h = ::GetParent(h))
        if (h == focus)
            return;
    EndEditOnFocusLoss(editor);
}

// The system's date-time picker tells its focus loss by WM_NOTIFY instead of BN_KILLFOCUS.
void CLxGridCtrl::OnDateTimePickerKillFocus(NMHDR*, LRESULT* result)
{
    OnDateTimeKillFocus();
    *result = 0;
}

HBRUSH CLxGridCtrl::OnCtlColor(CDC* pDC, CWnd* window, UINT controlType)
{
    HBRUSH brush = CLxWnd::OnCtlColor(pDC, window, controlType);
    CLxGridItem* item = EditFocusedItem();
    CWnd* edit = item != nullptr ? item->GetInPlaceEdit() : nullptr;
    if (edit != nullptr && window != nullptr && edit->GetSafeHwnd() == window->GetSafeHwnd()) {
        // The base class brush stays in use when the cell supplies none.
        if (HBRUSH own = item->GetColorInfo(pDC, controlType))
            brush = own;
    }
    return brush;
}
