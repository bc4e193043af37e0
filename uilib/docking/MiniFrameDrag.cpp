// CLxMiniFrameWnd: dragging the caption, docking the held bar, cancelling, and the tear-off drag.
#include "framework/Pch.h"
#include "uilib/docking/MiniFrameWnd.h"

#include "uilib/dialogs/DialogLinks.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUtils.h"

namespace {

BOOL MiniFrameCtrlHeld()
{
    // GetKeyState returns a SHORT whose high bit means the key is down and whose low bit is the
    // toggle state, so the mask keeps a toggled but released key from counting.
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

} // namespace

// The held bar decides the mode. A frame without a bar falls back to the global default, so
// callers can test mode bits without checking for a bar first.
int CLxMiniFrameWnd::GetDockingMode() const
{
    if (CLxBaseControlBar* bar = GetFirstBar())
        return bar->GetDockingMode();
    return g_defaultDockingMode;
}

// The mode bit alone is not enough: the dock manager must exist and have smart docking active.
// DockAtDragEnd picks its branch by this result.
BOOL CLxMiniFrameWnd::SmartDockingShown() const
{
    CLxDockManager* manager = GetDockManager();
    return (GetDockingMode() & DockingModeSmart) != 0 && manager != nullptr && manager->IsSmartDockingActive();
}

void CLxMiniFrameWnd::SetDragMode(BOOL on)
{
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, GetFirstBar());
    if (bar != nullptr)
        bar->SetDragMode(on);
    if (on)
        return;
    // The handle may outlive its window, so it is checked before the destroy. It is cleared in
    // either case, which lets the next EnterDragMode store a new one.
    if (m_dragWindow != nullptr && ::IsWindow(m_dragWindow))
        ::DestroyWindow(m_dragWindow);
    m_dragWindow = nullptr;
    // The frame that the bar was dragged out of before it floated here goes with the end of the drag.
    if (bar != nullptr)
        bar->DestroyLeftMiniFrame(this);
}

// Sets up the state OnMouseMove works from. A second call during a drag returns at once, so the
// capture, the hot point and the pending dock choice stay as they are.
void CLxMiniFrameWnd::EnterDragMode(HWND startWindow)
{
    if (m_inDragMode)
        return;
    // A dock choice left from an earlier drag must not decide this one: DockAtDragEnd acts on
    // these two fields in immediate mode.
    m_dockMethod = 0;
    m_dockTarget = nullptr;
    SetCapture();
    // A drag window already held is kept. SetDragMode(FALSE) destroys whichever one is stored
    // here.
    if (m_dragWindow == nullptr)
        m_dragWindow = startWindow;
    m_inDragMode = true;
    SetDragMode(TRUE);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // OnMouseMove measures the distance to move the frame from this screen point.
    m_dragFrame.hotPoint = cursor;
    const int mode = GetDockingMode();
    if ((mode & DockingModeImmediate) && !(mode & DockingModeSmart))
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
    // Windows can send a mouse move without any motion, so OnMouseMove compares with this position
    // before it treats the drag as begun.
    m_lastCursor = cursor;
    if (CLxDockManager* manager = GetDockManager())
        manager->SortMiniFramesByZOrder();
}

// Ends capture and drag mode but leaves the outline and the smart markers alone; callers that used
// those finish them separately.
void CLxMiniFrameWnd::EndDragMode()
{
    if (GetCapture() == this)
        ReleaseCapture();
    m_inDragMode = false;
    SetDragMode(FALSE);
}

void CLxMiniFrameWnd::StoreRecentFloatRect()
{
    // A maximized window's own rectangle would be useless as a floating position, so the rectangle
    // to restore to is recorded instead.
    if (IsMaximized())
        m_recentFloatRect = m_restoreRect;
    else
        GetWindowRect(m_recentFloatRect);
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, GetFirstBar());
    if (bar == nullptr)
        return;
    bar->GetRecentDockInfo().recentFloatingRect = m_recentFloatRect;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // The hot spot is kept in the bar's client coordinates, while GetCursorPos gives screen
    // coordinates.
    bar->ScreenToClient(&cursor);
    bar->SetHotSpot(cursor);
}

// Returns TRUE while the frame should go on floating, and OnMouseMove moves the window just in
// that case. The service's own return value says whether it handled the move; the floating answer
// comes back through stillFloating.
BOOL CLxMiniFrameWnd::NotifyFrameOfMove()
{
    CWnd* site = GetDockSite();
    if (site == nullptr)
        return FALSE;
    BOOL stillFloating = FALSE;
    if (LxFrameDockingServices().MoveMiniFrame(site, this, stillFloating))
        return stillFloating;
    // A dock site of no library frame kind has no move hook: its dock manager is asked directly.
    CLxDockManager* manager = GetDockManager();
    return manager != nullptr && manager->OnMiniFrameMoved(this);
}

void CLxMiniFrameWnd::SetDockTimer(UINT delay)
{
    // The running timer is stopped first, so a repeated call restarts the delay. If SetTimer
    // fails, the stored 0 makes the next KillDockTimer skip the system call.
    KillDockTimer();
    m_dockTimer = SetTimer(kMiniFrameDockTimer, delay, nullptr);
}

void CLxMiniFrameWnd::KillDockTimer()
{
    if (m_dockTimer != 0 && m_hWnd != nullptr)
        CWnd::KillTimer(m_dockTimer);
    m_dockTimer = 0;
}

// Holding Ctrl vetoes docking at any position. Otherwise an expected rectangle with some area, or
// a tab preview, means the cursor is over a place that takes the bar; without a manager the answer
// is TRUE.
BOOL CLxMiniFrameWnd::CanDockNow() const
{
    if (MiniFrameCtrlHeld())
        return FALSE;
    CLxDockManager* manager = GetDockManager();
    if (manager == nullptr)
        return TRUE;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect rect;
    BOOL drawTab = FALSE;
    CLxBaseControlBar* target = nullptr;
    manager->CalcExpectedDockedRect(const_cast<CLxMiniFrameWnd*>(this), cursor, rect, drawTab, target);
    return !rect.IsRectEmpty() || drawTab;
}

void CLxMiniFrameWnd::UpdateDragOutline()
{
    m_dragFrame.MoveOutline(TRUE);
}

// ---- Mouse ----

void CLxMiniFrameWnd::OnLButtonDown(UINT flags, CPoint point)
{
    if (CWnd* menu = LxToolbarServices().ActivePopupMenu(); menu != nullptr && ::IsWindow(menu->GetSafeHwnd()))
        menu->SendMessage(WM_CLOSE);
    m_movedSinceButtonDown = FALSE;
    // A press on a caption button starts no drag and takes no drag capture. OnLButtonUp finds the
    // button through m_pressedCaptionButton.
    if (CLxCaptionButton* hot = FindCaptionButton(m_hotCaptionButton)) {
        m_pressedCaptionButton = m_hotCaptionButton;
        hot->m_pressed = TRUE;
        RedrawCaptionButton(hot);
        return;
    }
    EnterDragMode(nullptr);
    // Recorded before the first move, so a later cancel can hand the bar the position it had when
    // the button went down.
    StoreRecentFloatRect();
    CLxBaseControlBar* first = GetFirstBar();
    if (auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, first))
        bar->SetMiniFrameDrag(TRUE);
    if (!IsToolBarObject(first))
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CWnd::OnLButtonDown(flags, point);
}

void CLxMiniFrameWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (ignoreNextMouseMove) {
        ignoreNextMouseMove = false;
        return;
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (!m_inDragMode) {
        OnCaptionButtonHover(cursor);
        CWnd::OnMouseMove(flags, point);
        return;
    }
    const BOOL moved = cursor != m_lastCursor;
    // The first real move of a maximized frame restores it and puts the cursor at the middle of
    // its caption, as the old grab point may lie outside the smaller window. With left 100, right
    // 500, top 200 and a caption height of 20, the cursor goes to (300, 210).
    if (IsMaximized()) {
        if (!moved)
            return;
        RestoreSize();
        CRect window;
        GetWindowRect(window);
        cursor = CPoint(window.CenterPoint().x, window.top + m_captionHeight / 2);
        ::SetCursorPos(cursor.x, cursor.y);
        m_dragFrame.hotPoint = cursor;
        // The move message caused by SetCursorPos now compares equal to m_lastCursor, so it
        // doesn't count as dragging.
        m_lastCursor = cursor;
        return;
    }
    // Smart dragging begins with the first real motion, so a plain click on the caption doesn't
    // start it.
    if (!m_movedSinceButtonDown) {
        if (!moved)
            return;
        m_movedSinceButtonDown = TRUE;
        BeginSmartDrag();
    }
    const int mode = GetDockingMode();
    const BOOL stayPut = TrackSmartDrag(cursor);
    // In outline mode the window stays where it is; DockAtDragEnd moves it to the outline on the
    // drop.
    if (mode & DockingModeOutline) {
        m_dragFrame.MoveOutline(FALSE);
        return;
    }
    if (!(mode & DockingModeImmediate) || stayPut)
        return;
    // With the hot point at (300, 210) and the cursor at (312, 205) the offset is (12, -5), so a
    // window at (100, 200) goes to (112, 195). The hot point then becomes the cursor, and the next
    // offset starts from there.
    const CPoint offset = cursor - m_dragFrame.hotPoint;
    // The notification can dock the bar and take this window with it, so the handle is tested
    // after the call, not before.
    if (NotifyFrameOfMove() && m_hWnd != nullptr) {
        CRect window;
        GetWindowRect(window);
        window.OffsetRect(offset);
        SetWindowPos(nullptr, window.left, window.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_dragFrame.hotPoint = cursor;
        // Keeps the outline equal to the real window, because a drop with smart docking reads its
        // final rectangle from here.
        GetWindowRect(m_dragFrame.outlineRect);
    }
    if (!(mode & DockingModeSmart))
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
}

void CLxMiniFrameWnd::OnLButtonUp(UINT flags, CPoint point)
{
    m_movedSinceButtonDown = FALSE;
    if (m_pressedCaptionButton != 0 && !m_inDragMode) {
        ReleaseCaptionButton();
        CWnd::OnLButtonUp(flags, point);
        return;
    }
    if (!m_inDragMode) {
        CWnd::OnLButtonUp(flags, point);
        return;
    }
    // The capture and the drag window go before any docking starts. A drop as a tabbed document is
    // tried first and ends the handling if it succeeds.
    EndDragMode();
    if (DropAsTabbedDocument())
        return;
    BOOL docked = FALSE;
    CLxBaseControlBar* result = DockAtDragEnd(docked);
    // The two results differ: in immediate mode DockAtDragEnd returns the pane even after a plain
    // drop, with docked FALSE. That ends the handling too, but needs no layout pass.
    if (result != nullptr || docked) {
        if (docked)
            g_globalUtils.ForceAdjustLayout(GetDockManager(), FALSE, FALSE, FALSE);
        return;
    }
    m_dragFrame.ClearDragState();
    if (::IsWindow(m_hWnd))
        CWnd::OnLButtonUp(flags, point);
}

CLxBaseControlBar* CLxMiniFrameWnd::FindTargetForBar(BOOL& docked)
{
    // docked and the return value are independent: FindDockTarget may set its flag while its
    // target is no docking pane, which gives docked TRUE with a null result.
    docked = FALSE;
    auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, GetFirstBar());
    if (pane == nullptr || !CanDockNow())
        return nullptr;
    // An outline drag can leave the pane hidden, so it is shown, without activation, before the
    // target search.
    if (!pane->IsWindowVisible() && (pane->GetDockingMode() & DockingModeOutline))
        pane->ShowWindow(SW_SHOWNOACTIVATE);
    int flag = 0;
    CObject* target = pane->FindDockTarget(flag);
    docked = flag != 0;
    return DYNAMIC_DOWNCAST(CLxDockingControlBar, target);
}

CLxBaseControlBar* CLxMiniFrameWnd::DockAtDragEnd(BOOL& docked)
{
    docked = FALSE;
    auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, GetFirstBar());
    const int mode = GetDockingMode();
    CLxDockManager* manager = GetDockManager();
    if (manager == nullptr)
        return nullptr;
    // Without active smart docking, immediate mode uses the method and target that DockOnTarget
    // stored: 2 attaches as a tab, 1 docks beside a pane or at a dock bar. Method 0 falls through,
    // so the pane is returned undocked.
    if ((mode & DockingModeImmediate) && !SmartDockingShown()) {
        if (m_dockMethod == 2 && m_dockTarget != nullptr && pane != nullptr) {
            auto* target = DYNAMIC_DOWNCAST(CLxDockingControlBar, m_dockTarget);
            // Cleared before the attach, since this branch returns straight from that call; the
            // local target keeps the pointer.
            m_dockMethod = 0;
            m_dockTarget = nullptr;
            docked = TRUE;
            m_dragFrame.HideTabPreview();
            RemoveSmartMarkers();
            return pane->AttachToTabbedPane(target, DockMethodMouse, TRUE, nullptr);
        }
        if (m_dockMethod == 1 && pane != nullptr) {
            // A pane target takes the pane beside it at the cursor's side; otherwise a dock bar or a frame edge.
            if (auto* targetPane = DYNAMIC_DOWNCAST(CLxDockingControlBar, m_dockTarget)) {
                // The steps of DockToDockBarDefault, which takes only a dock bar: the pane may refuse first.
                CLxDockBar* noDockBar = nullptr;
                // The && lets a refusal by OnBeforeDock skip the docking itself, and OnAfterDock
                // runs just after a success.
                docked = pane->OnBeforeDock(noDockBar, nullptr, DockMethodMouse) &&
                         pane->PerformDockToPane(targetPane, nullptr, DockMethodMouse);
                if (docked)
                    pane->OnAfterDock(nullptr, nullptr, DockMethodMouse);
            } else
                docked = pane->DockToDockBarDefault(DYNAMIC_DOWNCAST(CLxDockBar, m_dockTarget));
        }
        RemoveSmartMarkers();
        m_dockMethod = 0;
        return pane;
    }
    if (!(mode & (DockingModeOutline | DockingModeSmart)))
        return nullptr;
    // Copied before FinishOutline runs, so the final placement uses the drop rectangle whatever
    // finishing does to the member.
    const CRect outline = m_dragFrame.outlineRect;
    if (pane != nullptr)
        m_dragFrame.FinishOutline(TRUE);
    CFrameWnd* owner = GetOwnerFrameWnd(this);
    // The earlier value is saved and put back, so a suspension already in force outlasts this
    // call. The layout is then brought up to date below, once the search is over.
    const BOOL suspended = g_dockLayoutSuspended;
    g_dockLayoutSuspended = TRUE;
    CLxBaseControlBar* result = FindTargetForBar(docked);
    g_dockLayoutSuspended = suspended;
    if (CLxSmartDockingManager* smart = static_cast<const CLxDockManager*>(manager)->GetSmartDockingManager())
        smart->RemoveMarkers();
    if (owner != nullptr)
        owner->RecalcLayout(TRUE);
    manager->AdjustDockingLayout(nullptr);
    if (outline.IsRectEmpty())
        return result;
    // The result now sits in another mini frame, so this one is not moved to the outline.
    if (result != nullptr && result->GetParentMiniFrame() != nullptr && result->GetParentMiniFrame() != this)
        return result;
    // Nothing docked, so the frame floats at the outline: one from (100, 100) to (400, 300) places
    // it at (100, 100) with size 300 by 200. A hidden frame is shown only if it has a visible bar.
    if (!docked && ::IsWindow(m_hWnd)) {
        SetWindowPos(nullptr, outline.left, outline.top, outline.Width(), outline.Height(),
                     SWP_NOZORDER | SWP_NOCOPYBITS);
        if (!IsWindowVisible() && GetVisibleBarCount() > 0)
            ShowWindow(SW_SHOWNA);
    }
    m_dragFrame.FinishOutline(TRUE);
    return result;
}

// Returns TRUE when the request gives nothing to dock to here: method 0, a tab without a tabbable
// target, or a target that itself floats in a mini frame. A refusal by the target or a docking
// attempt returns FALSE. Method 1 with a null target does go on, to the default dock bar.
BOOL CLxMiniFrameWnd::DockOnTarget(int method, CLxBaseControlBar* target)
{
    if (method == 0 || (method == 2 && (target == nullptr || !target->CanBeTabbed())) ||
        (target != nullptr && target->GetParentMiniFrame() != nullptr))
        return TRUE;
    CLxBaseControlBar* bar = GetFirstBar();
    if (bar != nullptr && target != nullptr && !target->CanAcceptBar(bar))
        return FALSE;
    // Read before EndDragMode clears the flag; it decides below whether the resulting bar takes
    // over the drag while docked.
    const BOOL wasDragging = m_inDragMode;
    if (m_inDragMode)
        EndDragMode();
    m_dockMethod = method;
    m_dockTarget = target;
    BOOL docked = FALSE;
    if (CLxBaseControlBar* result = DockAtDragEnd(docked)) {
        result->AdjustDockSiteLayout(nullptr);
        if (wasDragging)
            if (auto* controlBar = DYNAMIC_DOWNCAST(CLxControlBar, result))
                controlBar->EnterDragMode(FALSE);
    }
    return FALSE;
}

void CLxMiniFrameWnd::OnTimer(UINT_PTR id)
{
    // Asks the manager again even when no mouse message arrives. The timer keeps firing until
    // KillDockTimer stops it.
    if (id == kMiniFrameDockTimer) {
        if (CLxDockManager* manager = GetDockManager())
            manager->OnMiniFrameMoved(this);
        return;
    }
    if (id == kMiniFrameRollUpTimer)
        AdjustRolledUp();
    CWnd::OnTimer(id);
}

void CLxMiniFrameWnd::OnMoving(UINT side, LPRECT rect)
{
    CWnd::OnMoving(side, rect);
    NotifyFrameOfMove();
}

// ---- Cancelling and redocking ----

void CLxMiniFrameWnd::OnCancelMode()
{
    StopCaptionButtonTracking();
    if (m_inDragMode) {
        if (GetDockingMode() & DockingModeOutline) {
            m_dragFrame.FinishOutline(TRUE);
            auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, GetFirstBar());
            // An outline drag may have put the bar in a frame that was never shown. Cancelling
            // then docks the bar back and shows it instead of leaving it in a hidden window.
            if (!IsWindowVisible() && bar != nullptr && bar->GetParent() == this) {
                if (!bar->DockToDockBar(nullptr, nullptr, DockMethodDoubleClick))
                    return;
                bar->ShowControlBar(TRUE, FALSE, TRUE);
            }
        }
        if (SmartDockingShown())
            m_dragFrame.HideTabPreview();
        RemoveSmartMarkers();
        EndDragMode();
    }
    // Docking the bar back can destroy this frame's window, so the base handler runs only while a
    // handle remains.
    if (m_hWnd != nullptr)
        CWnd::OnCancelMode();
}

void CLxMiniFrameWnd::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (ch != VK_ESCAPE || !m_inDragMode) {
        CWnd::OnChar(ch, repeat, flags);
        return;
    }
    if (GetDockingMode() & DockingModeOutline) {
        OnCancelMode();
        return;
    }
    // Drag mode and the markers end with the capture: a frame left in drag mode would follow the cursor with no
    // button held once the bar cannot dock back.
    RemoveSmartMarkers();
    if (GetCapture() == this)
        ReleaseCapture();
    m_inDragMode = false;
    SetDragMode(FALSE);
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, GetFirstBar());
    // A bar with no enabled alignment bit inside this mask can't dock back, so Escape just leaves
    // the frame floating where it is.
    if (bar == nullptr || (bar->GetEnabledAlignment() & 0xF000) == 0)
        return;
    // The rectangle from the start of the drag is written back, so the next float doesn't use the
    // position where Escape was pressed.
    bar->GetRecentDockInfo().recentFloatingRect = m_recentFloatRect;
    if (bar->DockToDockBar(nullptr, nullptr, DockMethodDoubleClick) && ::IsWindow(m_hWnd))
        CWnd::OnChar(ch, repeat, flags);
}

LRESULT CLxMiniFrameWnd::RedockBar()
{
    RestoreSize();
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, GetFirstBar());
    if (bar == nullptr || (bar->GetEnabledAlignment() & 0xF000) == 0)
        return 0;
    StoreRecentFloatRect();
    // Fetched before docking, because the frame may no longer be able to supply its manager once
    // its bar has left.
    CLxDockManager* manager = GetDockManager();
    if (bar->DockToDockBar(nullptr, nullptr, DockMethodDoubleClick))
        g_globalUtils.ForceAdjustLayout(manager, FALSE, FALSE, FALSE);
    return 0;
}

void CLxMiniFrameWnd::ConvertBarToTabbedDocument()
{
    auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, GetSingleVisibleBar());
    if (pane == nullptr)
        return;
    pane->ConvertToTabbedDocument(FALSE);
    // Posted, not sent, so the check for an empty frame runs after this call has returned.
    PostMessage(LXMSG_CHECKEMPTYMINIFRAME);
}

// ---- Tear-off ----

BOOL CLxMiniFrameWnd::DragFromTearOffMenu(CLxPopupMenu* popupMenu)
{
    // The menu is hidden, not closed: an accepted drop closes it later, while a cancelled drag
    // shows it again.
    CWnd* menu = popupMenu != nullptr ? LxToolbarDialogServices().MenuWindow(popupMenu) : nullptr;
    if (menu != nullptr && ::IsWindow(menu->GetSafeHwnd())) {
        menu->ShowWindow(SW_HIDE);
        CRect buttonRect;
        if (CWnd* buttonWindow = LxToolbarDialogServices().MenuParentButtonRect(popupMenu, buttonRect)) {
            buttonRect.InflateRect(4, 4);
            buttonWindow->RedrawWindow(&buttonRect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
    CLxBaseControlBar* bar = GetFirstBar();
    if (bar == nullptr)
        return FALSE;
    MSG msg;
    // Pending paints are handled before the loop begins, so the area the menu covered is redrawn
    // before the frame starts to move.
    while (::PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessage(&msg);
    if (::GetCapture() != nullptr)
        return FALSE;
    bar->SetCapture();
    CRect window;
    GetWindowRect(window);
    // The frame is held at the middle of its width, 5 pixels below its top. A frame 200 wide at
    // (300, 400) puts the cursor at (400, 405); moving that to (450, 425) places the frame at
    // (350, 420).
    const CPoint hold(window.Width() / 2, 5);
    ::SetCursorPos(window.left + hold.x, window.top + hold.y);
    BOOL accepted = FALSE;
    BOOL done = FALSE;
    // Losing the capture to another window also ends the loop, and with accepted still FALSE it
    // counts as a cancel.
    while (!done && ::GetCapture() == bar->GetSafeHwnd()) {
        // GetMessage returns 0 for WM_QUIT, which has now been taken from the queue. It is posted
        // again so the outer message loop still ends.
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            CPoint cursor;
            ::GetCursorPos(&cursor);
            SetWindowPos(nullptr, cursor.x - hold.x, cursor.y - hold.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        case WM_LBUTTONUP:
            accepted = TRUE;
            done = TRUE;
            break;
        case WM_RBUTTONDOWN: done = TRUE; break;
        // Other keys are swallowed during the drag; Escape cancels it.
        case WM_KEYDOWN: done = msg.wParam == VK_ESCAPE; break;
        default: ::DispatchMessage(&msg); break;
        }
    }
    if (::GetCapture() == bar->GetSafeHwnd())
        ::ReleaseCapture();
    if (accepted) {
        if (menu != nullptr && ::IsWindow(menu->GetSafeHwnd()))
            menu->SendMessage(WM_CLOSE);
        if (CFrameWnd* top = LxTopLevelFrameOf(this))
            top->SetFocus();
        return TRUE;
    }
    if (menu != nullptr && ::IsWindow(menu->GetSafeHwnd()))
        menu->ShowWindow(SW_SHOWNOACTIVATE);
    // The bar is listed by the frame that took it, an active in-place frame maybe: it leaves that list too, so
    // that no list keeps a deleted bar.
    CFrameWnd* site = GetOwnerFrameWnd(bar);
    CFrameWnd* top = LxTopLevelFrameOf(site);
    LxFrameServices().RemoveTearOffBar(top, bar);
    // When the owner is itself the top-level frame, its list was already handled by the call
    // above.
    if (site != nullptr && site != top)
        LxFrameServices().RemoveTearOffBar(site, bar);
    // The window goes before its object. After this cancel the bar no longer exists, so a caller
    // must drop any pointer to it on FALSE.
    bar->DestroyWindow();
    delete bar;
    return FALSE;
}
