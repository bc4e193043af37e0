// CLxTabWnd: window lifecycle, keyboard, mouse tracking (resize edge, tab moves between groups, drag hosts),
// the new-tab pseudo-tab and tooltip upkeep.
#include "framework/Pch.h"
#include "uilib/frames/TabWnd.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/docking/TabbedPaneHost.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/TabbedToolbar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Handles window messages for a tab strip, turning input into tab activation, edge resizing, split
// box tracking or moves between tab groups. A left press chooses one mode: the split box and the
// resize edge take the capture and set their own flag, and anything else goes to the base class,
// whose dragging flag then steers the later mouse moves. The release or a cancel ends whichever
// mode is on. Resizes and tab moves are carried out by the parent window, which is asked and told
// through the registered messages below. Tab switches made from the keyboard or by an OLE drag are
// bracketed by userActivation.
const UINT LXM_ON_HSCROLL = ::RegisterWindowMessageW(L"LXM_ON_HSCROLL");
// Sent to the parent with the strip's handle in wParam and a CRect to fill in lParam. A resize
// starts only if the answer is nonzero and the rectangle is not empty.
const UINT LXM_GETDRAGBOUNDS = ::RegisterWindowMessageW(L"LXM_GETDRAGBOUNDS");
// lParam points to the wanted window rectangle in screen coordinates. It lives on the sender's
// stack, so the receiver must read it before returning.
const UINT LXM_ON_DRAGCOMPLETE = ::RegisterWindowMessageW(L"LXM_ON_DRAGCOMPLETE");
// A nonzero answer means the parent has dealt with the move, and the base class then doesn't see
// it.
const UINT LXM_ON_TABGROUPMOUSEMOVE = ::RegisterWindowMessageW(L"LXM_ON_TABGROUPMOUSEMOVE");
const UINT LXM_ON_CANCELTABMOVE = ::RegisterWindowMessageW(L"LXM_ON_CANCELTABMOVE");
const UINT LXM_ON_MOVETABCOMPLETE = ::RegisterWindowMessageW(L"LXM_ON_MOVETABCOMPLETE");

BOOL CLxTabWnd::g_bFocusOnTabActivate = TRUE;

namespace {

// Used both as the kind passed to CreateToolTipCtrl and as a bit mask on the wParam of
// LXM_UPDATETOOLTIPS, so it has to stay a single bit.
constexpr UINT kTabToolTipKind = 4;

} // namespace

BEGIN_MESSAGE_MAP(CLxTabWnd, CLxBaseTabWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_PARENTNOTIFY()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_HSCROLL()
    ON_MESSAGE(WM_GESTURE, OnGesture)
    ON_WM_SETTINGCHANGE()
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTips)
END_MESSAGE_MAP()

// ---- Lifecycle ----

int CLxTabWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CLxBaseTabWnd::OnCreate(cs) == -1)
        return -1;
    g_globalUiData.LoadSplitCursors();
    CreateButtons();
    // A flat strip gets no tab tooltip here but needs the brush for its active tab; the other
    // styles get the topmost tooltip instead. The close tooltip below is made for both.
    if (!m_bFlatStyle) {
        if (CreateToolTipCtrl(toolTip, this, kTabToolTipKind) && toolTip->GetSafeHwnd() != nullptr)
            toolTip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else if (activeTabBrush.GetSafeHandle() == nullptr) {
        activeTabBrush.CreateSolidBrush(GetActiveTabColor());
    }
    CreateToolTipCtrl(closeToolTip, this, kTabToolTipKind);
    RecalcTabsHeight();
    return 0;
}

void CLxTabWnd::OnDestroy()
{
    // The brush, button list and tooltips are released before the base class handles the
    // destruction, while the strip's own window still exists.
    activeTabBrush.DeleteObject();
    m_lstButtons.clear();
    DeleteToolTipCtrl(toolTip);
    DeleteToolTipCtrl(closeToolTip);
    CLxBaseTabWnd::OnDestroy();
}

void CLxTabWnd::OnSize(UINT type, int cx, int cy)
{
    CLxBaseTabWnd::OnSize(type, cx, cy);
    // In every style: a window switched to the shared scroll bar later finds its width ready.
    const int arrows = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
    // Half of the room left after four scroll bar widths and both borders goes to the bar, if that
    // is wider than its two arrows; otherwise all of the room, or 0 if even that is too narrow.
    // With 17-pixel metrics and no border, cx = 300 leaves 232 and gives 116; cx = 120 leaves 52,
    // where 26 is too small, and gives 52; cx = 100 leaves 32 and gives 0.
    const int c = cx - 4 * ::GetSystemMetrics(SM_CXVSCROLL) - 2 * GetTabBorderSize();
    m_nScrollBarWidth = c / 2 > arrows ? c / 2 : c > arrows ? c : 0;
    // Overlapping tabs start from the first tab again after each size change, so an old scroll
    // offset can't carry over into the new layout.
    if (IsOverlapping()) {
        m_nScrollOffset = 0;
        m_nFirstVisibleTab = 0;
    }
    // Painting stays off while layout, scrolling and the shared bar change one after another, so
    // no half-done state shows. SetRedraw(TRUE) doesn't repaint by itself, hence the explicit
    // RedrawWindow at the end, frame and children included.
    SetRedraw(FALSE);
    RecalcLayout();
    if (activeTab >= 0)
        EnsureTabVisible(activeTab);
    UpdateSharedScrollBar();
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void CLxTabWnd::OnSetFocus(CWnd* oldWnd)
{
    CLxBaseTabWnd::OnSetFocus(oldWnd);
    CWnd* page = GetActiveWnd();
    // The strip doesn't keep the focus when it has a live page: keyboard input goes on to the
    // active page's window.
    if (page != nullptr && page->GetSafeHwnd() != nullptr)
        page->SetFocus();
}

void CLxTabWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    CLxBaseTabWnd::OnParentNotify(message, lParam);
    // The low word holds the child's event and lParam the child's handle; only destruction matters
    // here.
    if (LOWORD(message) != WM_DESTROY)
        return;
    // A page destroyed elsewhere: its tab goes, without destroying the window a second time.
    const int index = FindTabByHwnd(reinterpret_cast<HWND>(lParam));
    if (index < 0)
        return;
    // The pointer is cleared before RemoveTab so that nothing in the removal works on a window
    // already being destroyed. Switching off autoDestroyWindows serves the same end, and its
    // former value is put back afterwards.
    tabs[index]->window = nullptr;
    const BOOL wasActive = index == activeTab;
    const BOOL keepDestroy = autoDestroyWindows;
    autoDestroyWindows = FALSE;
    RemoveTab(index);
    autoDestroyWindows = keepDestroy;
    // Steps in only if the removal left no active tab although visible ones remain. The search
    // starts at the removed tab's index, so a neighbour is preferred to the first tab of the
    // strip.
    if (wasActive && activeTab < 0 && GetVisibleTabCount() > 0) {
        int first = -1;
        GetFirstVisibleTabFrom(index, first);
        SetActiveTab(first);
    }
    // Only a tabbed pane host is told that its last tab has gone; the cast leaves other kinds of
    // parent alone.
    if (tabCount == 0) {
        if (auto* host = dynamic_cast<CLxTabbedPaneHost*>(GetParent()))
            host->CheckEmptyLater();
    }
}

void CLxTabWnd::OnSysColorChange()
{
    CLxBaseTabWnd::OnSysColorChange();
    if (m_bFlatStyle && activeTabTextColor == (COLORREF)-1) {
        activeTabBrush.DeleteObject();
        activeTabBrush.CreateSolidBrush(GetActiveTabColor());
        RedrawAll();
    }
}

void CLxTabWnd::OnSettingChange(UINT flags, LPCTSTR section)
{
    CLxBaseTabWnd::OnSettingChange(flags, section);
    if (m_bFlatStyle) {
        RecalcTabsHeight();
        RecalcLayout();
        UpdateSharedScrollBar();
    }
}

BOOL CLxTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const BOOL handled = CLxBaseTabWnd::OnNotify(wParam, lParam, result);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == TTN_SHOW) {
        // Tooltips of the strip stay above floating windows.
        for (CToolTipCtrl* tip : {toolTip, closeToolTip}) {
            // The tab tooltip is raised whenever any tooltip shows, the close tooltip only for its
            // own notification. As it comes second in the list, it then ends up above the tab
            // tooltip.
            if (tip != nullptr && tip->GetSafeHwnd() != nullptr &&
                (tip == toolTip || header->hwndFrom == tip->GetSafeHwnd()))
                tip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    // A header of the active page changed its columns: the page's horizontal range may have changed.
    if (header != nullptr && header->code == static_cast<UINT>(HDN_ITEMCHANGEDW))
        UpdateSharedScrollBar();
    return handled;
}

LRESULT CLxTabWnd::OnGesture(WPARAM wParam, LPARAM lParam)
{
    // Gestures over the strip go to the active top-level window.
    CWnd* active = CWnd::GetActiveWindow();
    // The active window's answer is returned as the strip's own; the base class gets the gesture
    // only when this thread has no active window.
    if (active != nullptr && active->GetSafeHwnd() != nullptr)
        return active->SendMessage(WM_GESTURE, wParam, lParam);
    return CLxBaseTabWnd::OnGestureMessage(wParam, lParam);
}

LRESULT CLxTabWnd::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // wParam is a set of tooltip kinds: 6 contains bit 4 and rebuilds the tooltips, 3 doesn't and
    // is ignored.
    if ((wParam & kTabToolTipKind) == 0)
        return 0;
    RecreateToolTips();
    RecalcLayout();
    return 0;
}

void CLxTabWnd::RecreateToolTips()
{
    CreateToolTipCtrl(toolTip, this, kTabToolTipKind);
    // Without a tab tooltip there is nothing to register the tabs with, so the close tooltip is
    // left as it was too.
    if (toolTip == nullptr || toolTip->GetSafeHwnd() == nullptr)
        return;
    CreateToolTipCtrl(closeToolTip, this, kTabToolTipKind);
    for (CLxTabInfo* info : tabs)
        AddTabTools(info);
}

// ---- New-tab pseudo-tab ----

void CLxTabWnd::EnableNewTabButton(BOOL on)
{
    m_bNewTabButton = on;
    // The pseudo-tab is recognised only as the last entry of tabs. Code that adds or moves tabs
    // must keep it there, or this test misses it and a second one is added.
    const BOOL present = tabCount > 0 && tabs.back()->isNewTabItem;
    if (on) {
        if (present)
            return;
        auto* info = new CLxTabInfo(m_strNewTabLabel, -1, nullptr, static_cast<UINT>(nextTabId), FALSE);
        info->isNewTabItem = TRUE;
        tabs.push_back(info);
        // tabCount is kept by hand beside the vector and has to change with it, since the loops
        // here index tabs by tabCount.
        ++tabCount;
        // No text of its own until the tools are made again; no close tool.
        if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr)
            toolTip->AddTool(this, customToolTips ? LPSTR_TEXTCALLBACK : L"", CRect(), info->id);
        // The id just used also names the tooltip tool, so it is advanced to keep the next tab
        // from sharing it.
        ++nextTabId;
    } else if (present) {
        // RemoveTab is called with this flag raised only for the pseudo-tab, and it is lowered at
        // once so that later removals don't inherit the permission.
        allowRemoveNewTabItem = TRUE;
        RemoveTab(tabCount - 1, FALSE);
        allowRemoveNewTabItem = FALSE;
    }
    RecalcLayout();
}

// ---- Keyboard ----

BOOL CLxTabWnd::HandleSwitchKey(UINT key)
{
    // Ctrl as held now, not as it was when the key was queued.
    if ((key != VK_PRIOR && key != VK_NEXT) || ::GetAsyncKeyState(VK_CONTROL) >= 0 || activeTab < 0)
        return FALSE;
    // Page Up goes backwards, Page Down forwards. The key counts as handled even when there is no
    // other visible tab to go to.
    ActivateNextVisible(key == VK_PRIOR);
    return TRUE;
}

BOOL CLxTabWnd::ActivateNextVisible(BOOL backwards)
{
    if (activeTab < 0 || tabCount < 2)
        return FALSE;
    // Starting at 1 and stopping before tabCount visits each other tab once and never the active
    // one. Adding tabCount keeps the backward index from going negative: with 4 tabs and tab 0
    // active, step 1 gives (0 - 1 + 4) % 4 = 3.
    for (int step = 1; step < tabCount; ++step) {
        const int index = backwards ? (activeTab - step + tabCount) % tabCount : (activeTab + step) % tabCount;
        // The new-tab pseudo-tab counts: activating it keeps the last real tab.
        if (!tabs[index]->visible)
            continue;
        // Stays set through the notification below, so that listeners too can see that the user
        // made the switch. Only the first visible candidate is tried; if it is refused, the loop
        // doesn't go on to the next.
        userActivation = TRUE;
        const BOOL done = SetActiveTab(index);
        // Also after a veto or onto a tab without a window: the owner hears of the active tab once more.
        CWnd* page = GetActiveWnd();
        if (page != nullptr && page->GetSafeHwnd() != nullptr)
            page->SetFocus();
        FireChangeActiveTab(activeTab);
        userActivation = FALSE;
        return done;
    }
    return FALSE;
}

BOOL CLxTabWnd::RelayToolTipMessage(MSG* msg)
{
    // The result tells whether the message was of a kind tooltips want, not whether it was used
    // up; PreTranslateMessage ignores it and carries on.
    if (!IsToolTipRelayMessage(msg->message, TRUE))
        return FALSE;
    for (CToolTipCtrl* tip : {closeToolTip, toolTip}) {
        if (tip != nullptr && tip->GetSafeHwnd() != nullptr)
            tip->RelayEvent(msg);
    }
    return TRUE;
}

BOOL CLxTabWnd::PreTranslateMessage(MSG* msg)
{
    // Also while a tab is renamed: Ctrl+Page Up/Down switches tabs, the tooltips follow the mouse.
    if (msg->message == WM_KEYDOWN && HandleSwitchKey(static_cast<UINT>(msg->wParam)))
        return TRUE;
    RelayToolTipMessage(msg);
    // A double-click on the close button ends here, after the tooltips have seen it, and is not
    // dispatched to the button.
    if (msg->message == WM_LBUTTONDBLCLK && m_btnClose.GetSafeHwnd() != nullptr &&
        msg->hwnd == m_btnClose.GetSafeHwnd())
        return TRUE;
    return CLxBaseTabWnd::PreTranslateMessage(msg);
}

void CLxTabWnd::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Keys sent to the strip itself (no message loop in between) switch tabs too.
    if (HandleSwitchKey(key))
        return;
    CLxBaseTabWnd::OnKeyDown(key, repeat, flags);
}

// ---- Mouse ----

void CLxTabWnd::OnLButtonDown(UINT flags, CPoint point)
{
    // The split box is tested before the resize edge, and both before the tabs, so the first match
    // decides the mode. Capture keeps the moves coming when the cursor leaves the strip.
    if (m_rectSplitBox.PtInRect(point)) {
        m_bTrackingSplitBox = TRUE;
        SetCapture();
        return;
    }
    if (!m_rectResizeEdge.IsRectEmpty() && m_rectResizeEdge.PtInRect(point) && GetParent() != nullptr) {
        CRect bounds;
        const LRESULT answer = GetParent()->SendMessage(LXM_GETDRAGBOUNDS, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                                                        reinterpret_cast<LPARAM>(&bounds));
        m_rectResizeBounds = bounds;
        // If the parent refuses or gives no room, the press falls through and is treated as an
        // ordinary click.
        if (answer != 0 && !bounds.IsRectEmpty()) {
            m_bResizing = TRUE;
            SetCapture();
            m_rectResizeDrag = m_rectResizeEdge;
            // The drag rectangle is kept in screen coordinates because it is drawn on the desktop
            // and compared with the cursor position and the parent's bounds.
            ClientToScreen(&m_rectResizeDrag);
            DrawResizeDragRect(&m_rectResizeDrag, nullptr);
            return;
        }
    }
    // A press on the tab that is already active still activates its MDI child, which may not be
    // the active one when another tab group was in use.
    if (IsInMDIClientArea() && activeTab >= 0 && HitTestTab(point) == activeTab)
        ActivateMDIChild(activeTab);
    m_bAnimateNext = TRUE;
    CLxBaseTabWnd::OnLButtonDown(flags, point);
    // The base class has to run first, since it decides whether a tab drag begins. Only a press
    // that started none is passed to the host, with the point converted to the host's client
    // coordinates.
    if (!dragging) {
        if (CWnd* host = GetDragHostAt(point)) {
            CPoint mapped = point;
            MapWindowPoints(host, &mapped, 1);
            host->SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(mapped.x, mapped.y));
        }
    }
}

void CLxTabWnd::OnLButtonDblClk(UINT flags, CPoint point)
{
    // Only a visible button takes the double-click: the layout leaves a hidden one empty, and one hidden by other
    // means would otherwise swallow the double-click on the tab under it.
    for (HWND button : m_lstButtons) {
        CRect rect;
        ::GetWindowRect(button, &rect);
        ScreenToClient(&rect);
        if (::IsWindowVisible(button) && rect.PtInRect(point))
            return;
    }
    if (CWnd* host = GetDragHostAt(point)) {
        CPoint mapped = point;
        MapWindowPoints(host, &mapped, 1);
        host->SendMessage(WM_LBUTTONDBLCLK, flags, MAKELPARAM(mapped.x, mapped.y));
        return;
    }
    CLxBaseTabWnd::OnLButtonDblClk(flags, point);
}

void CLxTabWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bResizing) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        CRect drag = m_rectResizeDrag;
        if (m_nResizeEdge == 1) {
            // The bar is centred on the cursor and then pushed back inside the bounds without
            // changing its size. With bounds from 100 to 500, a bar 6 wide and the cursor at 498,
            // it would span 495 to 501, so it is moved to 494 to 500.
            drag.MoveToX(cursor.x - drag.Width() / 2);
            if (drag.left < m_rectResizeBounds.left)
                drag.MoveToX(m_rectResizeBounds.left);
            else if (drag.right > m_rectResizeBounds.right)
                drag.MoveToX(m_rectResizeBounds.right - drag.Width());
        } else {
            drag.MoveToY(cursor.y - drag.Height() / 2);
            if (drag.top < m_rectResizeBounds.top)
                drag.MoveToY(m_rectResizeBounds.top);
            else if (drag.bottom > m_rectResizeBounds.bottom)
                drag.MoveToY(m_rectResizeBounds.bottom - drag.Height());
        }
        // The former rectangle is passed along to be erased, so m_rectResizeDrag may be
        // overwritten only after this call.
        DrawResizeDragRect(&drag, &m_rectResizeDrag);
        m_rectResizeDrag = drag;
        return;
    }
    if (m_bTrackingSplitBox) {
        TrackSplitBox(point);
        return;
    }
    if (::GetCapture() == GetSafeHwnd() && IsInMDIClientArea() && dragging) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        const int threshold = ::GetSystemMetrics(SM_CXDRAG);
        // Until the cursor has moved far enough on at least one axis, the move is dropped
        // altogether. dragStartPoint is compared with the screen position, so it must be in screen
        // coordinates.
        if (std::abs(cursor.x - dragStartPoint.x) < threshold && std::abs(cursor.y - dragStartPoint.y) < threshold)
            return;
        if (GetParent()->SendMessage(LXM_ON_TABGROUPMOUSEMOVE, flags, MAKELPARAM(point.x, point.y)) != 0)
            return;
    }
    // Read again on each move, so a change of visual manager takes effect without further notice.
    // Styles that match neither branch keep the hotTracking value they have.
    if (!m_bFlatStyle) {
        CLxVisualManager* look = CLxVisualManager::GetInstance();
        if (look->IsTabHotTrackingForced() || m_bStyle9)
            hotTracking = TRUE;
        else if (m_bStyle4)
            hotTracking = look->IsTabHotTrackingEnabled();
    }
    CLxBaseTabWnd::OnMouseMove(flags, point);
}

void CLxTabWnd::OnLButtonUp(UINT flags, CPoint point)
{
    // Finishing a resize reports the new size to the parent; the split box only needs its flag and
    // the capture dropped.
    if (m_bResizing || m_bTrackingSplitBox) {
        StopResizeDrag(FALSE);
        m_bTrackingSplitBox = FALSE;
        if (::GetCapture() == GetSafeHwnd())
            ReleaseCapture();
    }
    if (IsInMDIClientArea()) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        const int threshold = ::GetSystemMetrics(SM_CXDRAG);
        const BOOL moved =
            std::abs(cursor.x - dragStartPoint.x) > threshold || std::abs(cursor.y - dragStartPoint.y) > threshold;
        if (::GetCapture() == GetSafeHwnd() && dragging && moved) {
            // Capture is given up before the parent acts on the move. A release over the tabs area
            // cancels it; one outside completes it, with the strip's handle and the client point
            // as arguments.
            ReleaseCapture();
            if (IsPtInTabsArea(point))
                GetParent()->SendMessage(LXM_ON_CANCELTABMOVE, 0, 0);
            else
                GetParent()->SendMessage(LXM_ON_MOVETABCOMPLETE, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                                         MAKELPARAM(point.x, point.y));
        } else {
            // A plain click, or a drag too short to count, activates the MDI child of the active
            // tab; -1 stands for that tab.
            ActivateMDIChild(-1);
        }
    }
    CLxBaseTabWnd::OnLButtonUp(flags, point);
}

void CLxTabWnd::OnCancelMode()
{
    // Has to come before the base call: default handling of WM_CANCELMODE releases the capture,
    // and this test would then fail and leave the parent without its cancel message.
    if (IsInMDIClientArea() && ::GetCapture() == GetSafeHwnd())
        GetParent()->SendMessage(LXM_ON_CANCELTABMOVE, 0, 0);
    CLxBaseTabWnd::OnCancelMode();
    // TRUE erases the drag bar and drops the resize without reporting a size to the parent.
    StopResizeDrag(TRUE);
    if (m_bTrackingSplitBox) {
        m_bTrackingSplitBox = FALSE;
        if (::GetCapture() == GetSafeHwnd())
            ReleaseCapture();
    }
}

BOOL CLxTabWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // With renameEnabled set, the strip's own cursors are skipped and the base class chooses.
    // Otherwise the hand over a tab wins over the split cursors, and a cursor that failed to load
    // also falls through to the base.
    if (!renameEnabled) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        if (m_bHandCursor && HitTestTab(point) >= 0) {
            ::SetCursor(g_globalUiData.GetHandCursor());
            return TRUE;
        }
        if (m_bFlatStyle && m_rectSplitBox.PtInRect(point) && g_globalUiData.hcurSplitHorz != nullptr) {
            ::SetCursor(g_globalUiData.hcurSplitHorz);
            return TRUE;
        }
        if (m_rectResizeEdge.PtInRect(point)) {
            HCURSOR cursor = m_nResizeEdge == 1 ? g_globalUiData.hcurSplitHorz : g_globalUiData.hcurSplitVert;
            if (cursor != nullptr) {
                ::SetCursor(cursor);
                return TRUE;
            }
        }
    }
    return CLxBaseTabWnd::OnSetCursor(window, hitTest, message);
}

void CLxTabWnd::DrawResizeDragRect(const RECT* newRect, const RECT* oldRect)
{
    const CRect& edge = m_rectResizeDrag;
    // Just over half the bar's thickness, so that the borders from both sides meet and the bar
    // looks solid: a bar 6 wide gives 6 / 2 + 1 = 4, and 4 + 4 covers it.
    const int t = (m_nResizeEdge == 1 ? edge.Width() : edge.Height()) / 2 + 1;
    CWindowDC dc(CWnd::GetDesktopWindow());
    CRect empty;
    // DrawDragRect erases the old rectangle and draws the new one. A null oldRect means the first
    // drawing, and an empty new one leaves only the erasing.
    dc.DrawDragRect(newRect != nullptr ? newRect : &empty, CSize(t, t), oldRect, CSize(t, t));
}

void CLxTabWnd::StopResizeDrag(BOOL cancel)
{
    if (!m_bResizing)
        return;
    CRect empty;
    DrawResizeDragRect(&empty, &m_rectResizeDrag);
    // Cleared before the capture is released and the parent is called, so that a message arriving
    // meanwhile doesn't find a resize still running.
    m_bResizing = FALSE;
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    if (!cancel && GetParent() != nullptr) {
        CRect rect;
        GetWindowRect(&rect);
        // Only the far edge moves; the other three sides keep the current window position. For a
        // window from 100 to 300 and a bar ending at 360, the parent receives 100 to 360.
        if (m_nResizeEdge == 1)
            rect.right = m_rectResizeDrag.right;
        else
            rect.bottom = m_rectResizeDrag.bottom;
        GetParent()->SendMessage(LXM_ON_DRAGCOMPLETE, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                                 reinterpret_cast<LPARAM>(&rect));
    }
    m_rectResizeDrag.SetRectEmpty();
    m_rectResizeBounds.SetRectEmpty();
}

void CLxTabWnd::ActivateMDIChild(int index)
{
    const int target = index == -1 ? activeTab : index;
    CLxTabInfo* info = TabAt(target);
    if (info == nullptr || info->window == nullptr || info->window->GetSafeHwnd() == nullptr)
        return;
    // If SetActiveTab refuses the switch, neither the MDI activation nor the focus change happens.
    if (target != activeTab && !SetActiveTab(target))
        return;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(info->window->GetSafeHwnd()));
    info->window->SetFocus();
}

void CLxTabWnd::OnWindowPosChanging(WINDOWPOS* pos)
{
    CLxBaseTabWnd::OnWindowPosChanging(pos);
    // Tab groups stay below the documents of the client area.
    if (IsInMDIClientArea())
        pos->hwndInsertAfter = HWND_BOTTOM;
}

// ---- Geometry answers of the base ----

void CLxTabWnd::GetActiveTabButtonRect(CRect& rect)
{
    // rect comes in as the area to use and goes out as the room left for the button; an empty
    // result means there is no room for one, or none in this style.
    if (m_bStyle9) {
        rect.SetRectEmpty();
        return;
    }
    const CLxTabInfo* active = TabAt(activeTab);
    if (active != nullptr) {
        const int ig = g_globalUtils.ScaleByDPI(TabImageMargin);
        const int tm = g_globalUtils.ScaleByDPI(TabTextMargin);
        if (HasTabIcon(activeTab))
            rect.left += ig + imageSize.cx;
        // The button ends short of the close button, when the tab has one.
        if (!active->closeRect.IsRectEmpty())
            rect.right = active->closeRect.left - tm;
    }
    rect.DeflateRect(1, 2);
    const int h = GetTabsHeight();
    // Keeps clear of the tab's leading side by an amount that follows its height: at a height of
    // 24, flat tabs lose 10 pixels and styles 4 and 5 lose 24. In the latter case a rectangle from
    // 10 to 30 becomes 35 to 29 and is emptied below.
    if (m_bFlatStyle || m_bStyle6Or7)
        rect.left += h / 2 - 2;
    else if (m_bStyle4 || m_bStyle5)
        rect.left += h;
    if (rect.right <= rect.left)
        rect.SetRectEmpty();
}

CWnd* CLxTabWnd::GetDragHostAt(CPoint point)
{
    // Points within the first GetTabsHeight() pixels, or on a visible tab further down, belong to
    // the strip; the rest go to the parent.
    if (point.y < GetTabsHeight())
        return nullptr;
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->visible && tabs[i]->rect.PtInRect(point))
            return nullptr;
    }
    return GetParent();
}

void CLxTabWnd::OnTabHotChanged(int previous)
{
    if (!HasCloseButtonOnTabs())
        return;
    const int mode = EffectiveCloseMode();
    if (CLxTabInfo* old = TabAt(previous)) {
        old->closeHot = FALSE;
        old->closePressed = FALSE;
        // In modes 1 to 3 a tab that is neither active nor under the mouse has no close button, so
        // the one just left loses its rectangle. The active tab keeps its own.
        if (mode >= 1 && mode <= 3 && previous != activeTab) {
            old->closeRect.SetRectEmpty();
            InvalidateTab(previous);
        }
    }
    // Modes 2 and 3 also give the hovered tab a close button, except the new-tab pseudo-tab at the
    // end.
    if ((mode == 2 || mode == 3) && TabAt(hotTab) != nullptr && !(m_bNewTabButton && hotTab == tabCount - 1)) {
        ComputeCloseRect(hotTab);
        InvalidateTab(hotTab);
    }
}

DWORD CLxTabWnd::OnDragEnter(IDataObject* data, DWORD keyState, CPoint point)
{
    // Entering counts as hovering, so the tab under the cursor is activated at once.
    return OnDragOver(data, keyState, point);
}

DWORD CLxTabWnd::OnDragOver(IDataObject* data, DWORD keyState, CPoint point)
{
    if (DYNAMIC_DOWNCAST(CLxTabbedToolbar, GetParent()) == nullptr)
        return DROPEFFECT_NONE;
    // The data is only probed: the bar under the tab takes the drop itself.
    CLxToolbarButton* button = CLxToolbarButton::CreateFromOleData(data);
    if (button == nullptr)
        return DROPEFFECT_NONE;
    // The button was created only to learn whether the data holds one, and it is owned here, so it
    // must be freed on this path.
    delete button;
    const int tab = HitTestTab(point);
    if (tab < 0)
        return DROPEFFECT_NONE;
    userActivation = TRUE;
    SetActiveTab(tab);
    userActivation = FALSE;
    // Ctrl held reports a copy, otherwise a move. This only sets the feedback; nothing is
    // transferred here.
    return (keyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}
