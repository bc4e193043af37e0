// CLxWindowsNavigator: keys, mouse, the modifier poll and activating the chosen window.
#include "framework/Pch.h"
#include "uilib/sheets/WindowsNavigator.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/sheets/PopupWindow.h"

#include <algorithm>

namespace {

// Moves the selection through the pane and file lists by key or mouse and brings the chosen window
// forward. OnKeyDown asks EntryForKey for a target and hands it to Select, which scrolls the
// target's list if needed and repaints. A modifier poll on a timer activates the selection once
// the held keys change. Activation, unrelated keys and clicks outside the host end in CloseHost,
// after which this dialog is gone, so callers return at once.
constexpr UINT_PTR kModifierPollTimer = 1;

CLxWindowsNavigatorObject* NavigatorEntry(const CPtrArray& list, INT_PTR index)
{
    return static_cast<CLxWindowsNavigatorObject*>(list[index]);
}

INT_PTR NavigatorIndex(const CPtrArray& list, const CLxWindowsNavigatorObject* entry)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i] == entry)
            return i;
    }
    return -1;
}

} // namespace

void CLxWindowsNavigator::OnTimer(UINT_PTR id)
{
    if (id != kModifierPollTimer) {
        CLxPopupDlg::OnTimer(id);
        return;
    }
    // Shift is left out of the comparison so that it can be pressed to step backwards without
    // ending the navigation. With startModifiers 0x08, Ctrl+Shift still reads 0x08, while letting
    // go of Ctrl reads 0 and activates the selection.
    if (CurrentModifiers(TRUE) != startModifiers)
        ActivateAndClose(selection);
}

void CLxWindowsNavigator::CloseHost()
{
    // The timer goes first, so no later tick can start a second activation while the host is
    // closing.
    KillTimer(kModifierPollTimer);
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    // The host destroys this dialog with itself: nothing of it may be touched afterwards.
    if (ownerAlert != nullptr && ownerAlert->GetSafeHwnd() != nullptr)
        ownerAlert->SendMessage(WM_CLOSE);
}

// A null entry, or one whose window has been destroyed since the lists were filled, activates
// nothing and only closes the navigator.
void CLxWindowsNavigator::ActivateAndClose(CLxWindowsNavigatorObject* entry)
{
    HWND window = entry != nullptr ? entry->windowHandle : nullptr;
    if (window != nullptr && ::IsWindow(window)) {
        // Only a window with a permanent framework object is usable here. For others the lookup
        // gives null, the casts below give null too, and nothing is activated.
        CWnd* object = CWnd::FromHandlePermanent(window);
        if (!entry->isPane) {
            auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, object);
            auto* frame = child != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, child->GetParentFrame()) : nullptr;
            if (frame != nullptr) {
                // The frame is restored and brought forward before its child is activated, because
                // the child may belong to a different frame from the one now in front.
                if (frame->IsIconic())
                    frame->ShowWindow(SW_RESTORE);
                frame->SetForegroundWindow();
                WINDOWPLACEMENT placement = {sizeof(placement)};
                if (child->GetWindowPlacement(&placement) && placement.showCmd == SW_SHOWMINIMIZED)
                    child->ShowWindow(SW_RESTORE);
                // Read before WM_MDIACTIVATE, which would make the answer true in any case.
                // Activating a child that is already active changes nothing, so if a pane had the
                // focus it has to be moved to the child explicitly.
                const BOOL wasActive = frame->MDIGetActive() == child;
                ::SendMessageW(frame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
                if (paneHadFocus && wasActive)
                    child->SetFocus();
            }
        } else if (auto* pane = DYNAMIC_DOWNCAST(CLxBaseControlBar, object)) {
            pane->ShowControlBar(TRUE, FALSE, TRUE);
            pane->SetFocus();
        }
    }
    CloseHost();
}

// Finds the neighbour by geometry: one column width sideways from the middle of the selection,
// wrapping at the outer edges. The selection must not be null. With the tool area at 0 to 200 and
// the files at 200 to 600, going right from x 500 gives 700, which wraps to 100.
CLxWindowsNavigatorObject* CLxWindowsNavigator::EntryBeside(BOOL right) const
{
    const CRect toolArea = AreaRect(const_cast<CStatic&>(toolWindowsArea));
    const CRect fileArea = AreaRect(const_cast<CStatic&>(filesArea));
    const int colW = toolArea.Width();
    CPoint point(selection->itemRect.CenterPoint().x + (right ? colW : -colW), selection->itemRect.CenterPoint().y);
    if (point.x > fileArea.right) {
        point.x = toolArea.CenterPoint().x;
    } else if (point.x < toolArea.left) {
        // Wrapping left lands in the rightmost column that holds a laid-out file. Entries with an
        // empty rectangle are scrolled out and do not count. With file columns starting at 200 and
        // 400 and a width of 200, the point becomes 400 + 100 = 500.
        int lastColumn = fileArea.left;
        for (INT_PTR i = 0; i < files.GetSize(); ++i) {
            if (!NavigatorEntry(files, i)->itemRect.IsRectEmpty())
                lastColumn = std::max<int>(lastColumn, NavigatorEntry(files, i)->itemRect.left);
        }
        point.x = lastColumn + colW / 2;
    }
    const int rh = selection->itemRect.Height();
    // The target column may be shorter than the current one, so the point climbs a row at a time
    // to its last entry. From y 110 with rows of 20 and a last entry at 60 to 80, it tries 110, 90
    // and 70. The height test stops an endless loop when the selection has an empty rectangle.
    for (;;) {
        if (CLxWindowsNavigatorObject* entry = EntryAt(point))
            return entry;
        point.y -= rh;
        if (point.y < fileArea.top || rh <= 0)
            return nullptr;
    }
}

// Null with close FALSE means the key is ignored; null with close TRUE means the navigator should
// go away. The step keys and F6 circle within the current list, while Up and Down cross into the
// other one.
CLxWindowsNavigatorObject* CLxWindowsNavigator::EntryForKey(UINT key, BOOL& close)
{
    close = FALSE;
    enum Move { None, Forward, Backward } move = None;
    // When one key serves both directions, the modifiers decide. With the default Tab, exactly
    // Ctrl+Shift goes back and any other combination goes forward.
    if (static_cast<int>(key) == nextKey)
        move = (nextKey == previousKey && CurrentModifiers(FALSE) == previousModifiers) ? Backward : Forward;
    else if (static_cast<int>(key) == previousKey)
        move = Backward;
    // Without this exit, pressing a modifier by itself would count as an unrelated key and close
    // the navigator.
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU)
        return nullptr;
    if (selection == nullptr) {
        const BOOL navigation = move != None || key == VK_F6 || key == VK_HOME || key == VK_END || key == VK_LEFT ||
                                key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
        close = !navigation;
        return navigation && panes.GetSize() > 0 ? NavigatorEntry(panes, 0) : nullptr;
    }
    CPtrArray& list = ListOf(selection);
    CPtrArray& other = selection->isPane ? files : panes;
    const INT_PTR n = list.GetSize();
    const INT_PTR index = NavigatorIndex(list, selection);
    if (move != None || key == VK_F6) {
        if (n == 1)
            return nullptr;
        // Going back is written as n - 1 steps forward, so the index never turns negative: from
        // entry 0 of 5, (0 + 4) % 5 gives 4.
        const INT_PTR step = move == Backward ? n - 1 : 1;
        return NavigatorEntry(list, (index + step) % n);
    }
    // In a mirrored dialog client x grows to the left, so the Left key has to look towards larger
    // x.
    BOOL rtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    switch (key) {
    case VK_DOWN:
        if (index + 1 < n)
            return NavigatorEntry(list, index + 1);
        return other.GetSize() > 0 ? NavigatorEntry(other, 0) : NavigatorEntry(list, 0);
    case VK_UP:
        if (index > 0)
            return NavigatorEntry(list, index - 1);
        return other.GetSize() > 0 ? NavigatorEntry(other, other.GetSize() - 1) : NavigatorEntry(list, n - 1);
    case VK_HOME: return NavigatorEntry(list, 0);
    case VK_END: return NavigatorEntry(list, n - 1);
    case VK_LEFT: return EntryBeside(rtl);
    case VK_RIGHT: return EntryBeside(!rtl);
    default: close = TRUE; return nullptr;
    }
}

void CLxWindowsNavigator::OnKeyDown(UINT key, UINT, UINT)
{
    // Return is taken before EntryForKey, which would treat it as an unrelated key and close
    // without activating.
    if (key == VK_RETURN && selection != nullptr) {
        ActivateAndClose(selection);
        return;
    }
    BOOL close = FALSE;
    CLxWindowsNavigatorObject* entry = EntryForKey(key, close);
    if (close) {
        CloseHost();
        return;
    }
    if (entry != nullptr)
        Select(entry);
}

BOOL CLxWindowsNavigator::ScrollIntoView(CLxWindowsNavigatorObject* entry, int step)
{
    int& top = TopOf(entry);
    const int count = static_cast<int>(ListOf(entry).GetSize());
    int used = 1;
    BOOL relaid = FALSE;
    if (entry->scrollMark != 0) {
        // For a mark of 1 and a step of 2, a top of 3 becomes 5; for a mark of -1, a top of 1
        // would become -1 and is held at 0.
        top = std::clamp(top + step * entry->scrollMark, 0, count);
        LayoutItems(used);
        relaid = TRUE;
    }
    // An entry still drawn as a scroll arrow after the move restarts the search too: an arrow shows no highlight,
    // so the selection would not be seen (in a list area only a few rows high).
    if (entry->itemRect.IsRectEmpty() || entry->scrollMark != 0) {
        // Tries each start position from 0 and stops at the first that shows the entry as a normal
        // row. Each try needs a fresh layout because the rectangles and scroll marks come from it.
        for (top = 0; top < count; ++top) {
            LayoutItems(used);
            if (!entry->itemRect.IsRectEmpty() && entry->scrollMark == 0)
                break;
        }
        relaid = TRUE;
    }
    return relaid;
}

void CLxWindowsNavigator::Select(CLxWindowsNavigatorObject* entry)
{
    const CRect oldRect = selection != nullptr ? selection->itemRect : CRect();
    SetSelection(entry);
    // After a new layout other entries have moved too, so the whole dialog is repainted. Otherwise
    // the old and new rows are enough.
    if (ScrollIntoView(entry, 2)) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return;
    }
    InvalidateRect(oldRect);
    InvalidateRect(entry->itemRect);
    UpdateWindow();
}

BOOL CLxWindowsNavigator::PreTranslateMessage(MSG* msg)
{
    // Key messages addressed to this dialog are reported as handled, so the message loop does not
    // dispatch them to OnKeyDown.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && msg->hwnd == GetSafeHwnd())
        return TRUE;
    if (msg->message < WM_MOUSEFIRST || msg->message > WM_MOUSELAST)
        return CLxPopupDlg::PreTranslateMessage(msg);
    // The message may belong to a child control, so its point is taken to screen coordinates first
    // and then to this dialog's client area.
    CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
    ::MapWindowPoints(msg->hwnd, nullptr, &point, 1);
    CPoint client = point;
    ScreenToClient(&client);
    CLxWindowsNavigatorObject* entry = EntryAt(client);
    switch (msg->message) {
    case WM_LBUTTONDOWN: {
        CRect host;
        if (ownerAlert != nullptr)
            ownerAlert->GetWindowRect(host);
        if (!host.PtInRect(point)) {
            CloseHost();
            return TRUE;
        }
        // A click on a scroll arrow moves that list by the entry's mark and leaves the selection
        // alone.
        if (entry != nullptr && entry->scrollMark != 0) {
            int used = 1;
            TopOf(entry) = std::max(0, TopOf(entry) + entry->scrollMark);
            LayoutItems(used);
        } else if (entry != nullptr) {
            SetSelection(entry);
        }
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return TRUE;
    }
    case WM_LBUTTONUP:
        // The press has already selected the entry, so releasing over a different one does nothing
        // and the user can still back out.
        if (entry != nullptr && entry == selection)
            ActivateAndClose(selection);
        else if (entry == nullptr && selection == nullptr)
            ActivateAndClose(nullptr);
        return TRUE;
    case WM_MOUSEMOVE:
        ::SetCursor(entry != nullptr ? g_globalUiData.GetHandCursor() : ::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    default: return TRUE;
    }
}
