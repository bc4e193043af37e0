// CLxControlBar: creation, borders, layout rectangle, stretching, floating and the drag start.
#include "framework/Pch.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/MiniFrameWnd.h"

#include "framework/FrameWnd.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockBarRow.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/ReBar.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Registry.h"

#include <cstdlib>
#include <new>

IMPLEMENT_DYNAMIC(CLxControlBar, CLxBaseControlBar)

namespace {

// LoadState and SaveState both build their key here, so a bar finds its values again under the
// same profile, index and second index.
CString StateKey(LPCTSTR profile, int index, UINT secondIndex)
{
    return GetRegistryStateKey(g_controlBarsProfile, profile, L"DIRUControlBar", index, secondIndex);
}

} // namespace

BEGIN_MESSAGE_MAP(CLxControlBar, CLxBaseControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_CHAR()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CLxControlBar::CLxControlBar()
    : miniFrameClass(RUNTIME_CLASS(CLxMiniFrameWnd)), m_recentDockInfo(new CLxRecentDockInfo(this))
{
}

// The bar owns both: the array made by AllocLayoutBuffer and the dock info made in the
// constructor.
CLxControlBar::~CLxControlBar()
{
    delete[] m_layoutBuffer;
    delete m_recentDockInfo;
}

// Gives the window in whose client coordinates m_layoutRect is kept. It is null before the bar has
// a window or when that window has no parent; callers then leave the rectangle in screen
// coordinates.
CWnd* CLxControlBar::LayoutParent() const
{
    return m_hWnd != nullptr ? GetParent() : nullptr;
}

// Tells how far the window may still grow to reach the layout rectangle along the bar's direction.
// A window 150 wide with a layout of 200 gives 50; one of 220 gives 0, not -20.
int CLxControlBar::GetAvailableExpandSize() const
{
    CRect window;
    GetWindowRect(window);
    const int windowExtent = IsHorizontal() ? window.Width() : window.Height();
    const int layoutExtent = IsHorizontal() ? m_layoutRect.Width() : m_layoutRect.Height();
    return windowExtent >= layoutExtent ? 0 : layoutExtent - windowExtent;
}

// Unlike the expand size this isn't cut off at zero: a window 30 wide with a minimum of 50 gives
// -20. StretchBar then turns a request to shrink by 5 into a growth of 20, back to the minimum.
int CLxControlBar::GetAvailableShrinkSize() const
{
    CRect window;
    GetWindowRect(window);
    const CSize minimum = GetMinSize();
    return IsHorizontal() ? window.Width() - minimum.cx : window.Height() - minimum.cy;
}

// The dock info is copied by content, so the two bars keep separate objects and each deletes its
// own. The other bar must not be null.
void CLxControlBar::CopyControlBarState(CLxControlBar* other)
{
    CopyState(other);
    m_rowFlags[0] = other->m_rowFlags[0];
    m_rowFlags[1] = other->m_rowFlags[1];
    m_linkedValue = other->m_linkedValue;
    m_minSize = other->GetMinSize();
    m_recentDockInfo->Assign(*other->m_recentDockInfo);
    m_loadedDockedRect = other->m_loadedDockedRect;
    m_loadedFloating = other->m_loadedFloating;
}

CString CLxControlBar::GetBarName() const
{
    CString name;
    if (m_hWnd != nullptr)
        GetWindowText(name);
    return name;
}

// Widens a proposed screen rectangle to the minimum size, moves the bar there and reports the
// change. With keep set the minimum isn't applied.
CSize CLxControlBar::AdjustSizeToMinimum(CRect& proposed, BOOL keep)
{
    CRect window;
    GetWindowRect(window);
    const CSize minimum = GetMinSize();
    BOOL widthFixed = FALSE;
    BOOL heightFixed = FALSE;
    // The absolute value is compared because an edge dragged past its opposite one gives a
    // negative width.
    if (!keep && std::abs(proposed.Width()) < minimum.cx) {
        // The edge that still matches the window stays and the other gives way. With the window at
        // 100 to 300, a minimum of 80 and the left edge dragged to 260, the right edge holds and
        // left becomes 220.
        if (proposed.left == window.left || (proposed.left != window.left && proposed.right != window.right))
            proposed.right = window.left + minimum.cx;
        else if (proposed.right == window.right)
            proposed.left = window.right - minimum.cx;
        widthFixed = TRUE;
    }
    if (!keep && std::abs(proposed.Height()) < minimum.cy) {
        if (proposed.top == window.top || (proposed.top != window.top && proposed.bottom != window.bottom))
            proposed.bottom = window.top + minimum.cy;
        else if (proposed.bottom == window.bottom)
            proposed.top = window.bottom - minimum.cy;
        heightFixed = TRUE;
    }
    // A copy is converted, because the caller's rectangle has to stay in screen coordinates and is
    // still compared with the old window below.
    CRect client = proposed;
    if (LayoutParent() != nullptr)
        LayoutParent()->ScreenToClient(client);
    MoveBar(client, TRUE, nullptr);
    // The sign depends on the case. A width cut off at the minimum reports old minus new, so 200
    // to 80 gives 120; otherwise it is new minus old, so 200 to 150 gives -50.
    return CSize(widthFixed ? window.Width() - proposed.Width() : proposed.Width() - window.Width(),
                 heightFixed ? window.Height() - proposed.Height() : proposed.Height() - window.Height());
}

// Moves the right or bottom edge by at most what the bar can take and returns the amount really
// used. With a window of 150, a minimum of 100 and a layout of 200, a delta of 80 gives 50 and one
// of -100 gives -50.
int CLxControlBar::StretchBar(int delta, HDWP)
{
    int change = delta;
    if (delta < 1) {
        const int shrink = GetAvailableShrinkSize();
        if (-delta > shrink)
            change = -shrink;
    } else {
        const int expand = GetAvailableExpandSize();
        if (expand == 0)
            return 0;
        if (delta > expand)
            change = expand;
    }
    CRect window;
    GetWindowRect(window);
    // The hook is asked before the edge moves, so that the bar moves by the amount it reports: the row takes the
    // answer for what the bar took and places its other bars by it.
    OnBeforeStretch(change);
    if (change == 0)
        return 0;
    if (IsHorizontal())
        window.right += change;
    else
        window.bottom += change;
    if (LayoutParent() != nullptr)
        LayoutParent()->ScreenToClient(window);
    MoveBar(window, TRUE, nullptr);
    OnAfterStretch(change);
    return change;
}

// Decides whether a floating bar is near enough to dock. The allowed distance grows with the part
// of the bar that lies between the cursor and the edge facing the dock bar.
BOOL CLxControlBar::FloatingBarReachesDockBar(const CRect& bar, const CRect& dockBar, CPoint cursor, int sensitivity)
{
    if (dockBar.PtInRect(cursor))
        return TRUE;
    // The share of the bar between the cursor and the bar's far edge, as a percentage.
    auto threshold = [sensitivity](int part, int whole) {
        // With a sensitivity of 20, a bar 200 wide held 50 from its left edge has 150, or 75
        // percent, ahead of the cursor, so 15 pixels are allowed towards the right. An empty bar
        // gets 0, which also avoids dividing by zero.
        return whole <= 0 ? 0.0 : sensitivity * (part * 100.0 / whole) / 100.0;
    };
    // The sides are tried in turn, horizontal first, so a cursor off a corner is judged by its
    // horizontal distance alone.
    if (cursor.x < dockBar.left)
        return dockBar.left - cursor.x <= threshold(bar.right - cursor.x, bar.Width());
    // The comparison includes equality because PtInRect counts the right and bottom edges as
    // outside.
    if (cursor.x >= dockBar.right)
        return cursor.x - dockBar.right <= threshold(cursor.x - bar.left, bar.Width());
    if (cursor.y < dockBar.top)
        return dockBar.top - cursor.y <= threshold(bar.bottom - cursor.y, bar.Height());
    return cursor.y - dockBar.bottom <= threshold(cursor.y - bar.top, bar.Height());
}

// The result has two meanings: for a docked bar TRUE says that it should leave its dock bar, for a
// floating one that it should dock to the bar returned. The out parameter may be set even when the
// result is FALSE.
BOOL CLxControlBar::OnDragMove(int sensitivity, CLxBaseControlBar*& dockBar)
{
    dockBar = nullptr;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    dockBar = ControlBarFromPoint(cursor, sensitivity, FALSE, RUNTIME_CLASS(CLxDockBar));
    if (!IsFloating())
        return DockedBarLeavesDockBar(sensitivity, cursor);
    // The cast relies on the search above being restricted to CLxDockBar.
    if (dockBar == nullptr || !CanBeDockedTo(static_cast<CLxDockBar*>(dockBar)))
        return FALSE;
    CRect window;
    GetWindowRect(window);
    CRect target;
    dockBar->GetWindowRect(target);
    return FloatingBarReachesDockBar(window, target, cursor, sensitivity);
}

// A bar leaves when it no longer overlaps its dock bar, or when it sticks out far enough along the
// dock bar's direction with the cursor outside.
BOOL CLxControlBar::DockedBarLeavesDockBar(int sensitivity, CPoint cursor) const
{
    if (m_parentDockBar == nullptr)
        return FALSE;
    const CRect layout = GetLayoutRectScreen();
    CRect dockRect;
    m_parentDockBar->GetWindowRect(dockRect);
    CRect common;
    if (!common.IntersectRect(layout, dockRect))
        return TRUE;
    const BOOL horizontal = m_parentDockBar->IsHorizontal();
    const int before = horizontal ? dockRect.left - layout.left : dockRect.top - layout.top;
    const int after = horizontal ? layout.right - dockRect.right : layout.bottom - dockRect.bottom;
    // With a sensitivity of 20 the bar must stick out by more than 40 pixels at one end; exactly
    // 40 keeps it docked. An end that lies inside gives a negative value and doesn't count.
    return (before > 2 * sensitivity || after > 2 * sensitivity) && !dockRect.PtInRect(cursor);
}

void CLxControlBar::StopDragging(BOOL destroyLeftMiniFrame)
{
    // Capture that has meanwhile passed to another window is left alone.
    if (GetCapture() == this)
        ReleaseCapture();
    m_dragging = false;
    SetDragMode(FALSE);
    if (destroyLeftMiniFrame)
        DestroyLeftMiniFrame(nullptr);
}

void CLxControlBar::DestroyLeftMiniFrame(const CWnd* keep)
{
    const HWND left = m_leftMiniFrame;
    // Cleared before the window is destroyed, so that a call made during the destruction finds
    // nothing to destroy again. The frame passed as keep survives but is forgotten here as well.
    m_leftMiniFrame = nullptr;
    if (left != nullptr && (keep == nullptr || left != keep->m_hWnd) && ::IsWindow(left))
        ::DestroyWindow(left);
}

void CLxControlBar::CancelDrag()
{
    if (!m_dragging)
        return;
    // The outline has to be finished here, since StopDragging doesn't touch it and it would stay
    // on the screen.
    if (GetDockingMode() & DockingModeOutline)
        m_dragFrame.FinishOutline(TRUE);
    StopDragging(TRUE);
}

void CLxControlBar::EndDrag()
{
    // Makes OnLButtonUp handle the next release itself instead of passing it to the mini frame.
    // That handler clears the flag again.
    m_dragEnded = true;
    StoreRecentDockPosition();
    if (m_dragging)
        StopDragging(TRUE);
}

void CLxControlBar::OnAfterFloat()
{
    SetCurrentAlignment(0x2000);
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        miniFrame->SetPinned(m_pinState != 0);
        // Neither moves nor sizes the frame; SWP_FRAMECHANGED just makes Windows work out the
        // non-client area again after the pin state was set.
        miniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                                SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

BOOL CLxControlBar::OnBeforeDock(CLxDockBar*&, LPCRECT, int)
{
    // The mini frame goes away on docking, so its pin state is kept in the bar until OnAfterFloat
    // hands it to the next frame.
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame())
        m_pinState = miniFrame->IsPinned() ? 1 : 0;
    return TRUE;
}

CLxMiniFrameWnd* CLxControlBar::CreateDefaultMiniFrame(CRect rect)
{
    CObject* object = miniFrameClass != nullptr ? miniFrameClass->CreateObject() : nullptr;
    // The runtime class can be replaced, so the object is checked. A missing class or an object of
    // another type falls back to the standard mini frame.
    auto* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, object);
    if (miniFrame == nullptr) {
        delete object;
        miniFrame = new CLxMiniFrameWnd;
    }
    return CreateMiniFrame(miniFrame, rect);
}

// Takes over the frame object: on failure it is deleted and null returned, on success it is
// deleted along with its window.
CLxMiniFrameWnd* CLxControlBar::CreateMiniFrame(CLxMiniFrameWnd* miniFrame, CRect rect)
{
    // Set before CreateFrame so that the messages sent during creation already find the manager.
    miniFrame->dockManager = GetDockManager();
    CWnd* owner = GetOwnerFrameWnd(this);
    // A failed creation may already have destroyed the window; the object must then still be ours to delete.
    miniFrame->SetDeleteWithWindow(false);
    if (!miniFrame->CreateFrame(nullptr, WS_POPUP, rect, owner)) {
        if (miniFrame->GetSafeHwnd() != nullptr)
            miniFrame->DestroyWindow();
        delete miniFrame;
        return nullptr;
    }
    miniFrame->SetDeleteWithWindow(true);
    return miniFrame;
}

BOOL CLxControlBar::CreateControlBar(LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                                     DWORD abilityFlags, CCreateContext* context)
{
    return CreateControlBarEx(0, className, style, rect, parent, id, abilityFlags, context);
}

BOOL CLxControlBar::CreateControlBarEx(DWORD exStyle, LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent,
                                       UINT id, DWORD abilityFlags, CCreateContext* context)
{
    CString name = className != nullptr ? CString(className) : g_globalUiData.RegisterWindowClass(L"DIRUControlBar");
    // Stored even before the window exists, because LoadState and SaveState use it as the index
    // when there is no window to ask.
    m_savedId = id;
    if (!CreateBarWindow(exStyle, name, nullptr, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, parent, id,
                         abilityFlags, context))
        return FALSE;
    CRect screen = rect;
    if (parent != nullptr)
        parent->ClientToScreen(screen);
    // The two stored rectangles are filled just when empty, so places set earlier survive the
    // creation. The recent floating rectangle, in contrast, is replaced by any start rectangle
    // that isn't empty.
    if (m_recentDockInfo->floatingInfo.rect.IsRectEmpty())
        m_recentDockInfo->floatingInfo.rect = screen;
    if (m_recentDockInfo->dockedInfo.rect.IsRectEmpty())
        m_recentDockInfo->dockedInfo.rect = screen;
    if (!screen.IsRectEmpty())
        m_recentDockInfo->recentFloatingRect = screen;
    SetOwner(parent);
    UpdateLayoutRect();
    if (CanFloat())
        m_dragFrame.BindToWindow(this);
    return TRUE;
}

// Grows the rectangle to the right and downwards, so its top-left corner stays, and returns how
// much it differs from the present window. The window itself isn't moved.
CSize CLxControlBar::AdjustFloatingRect(CRect& rect)
{
    const CSize minimum = GetMinSize();
    if (rect.Width() < minimum.cx)
        rect.right = rect.left + minimum.cx;
    if (rect.Height() < minimum.cy)
        rect.bottom = rect.top + minimum.cy;
    CRect window;
    GetWindowRect(window);
    return CSize(rect.Width() - window.Width(), rect.Height() - window.Height());
}

void CLxControlBar::RecalcFixedSize(BOOL rowLayout)
{
    // A rebar sizes its own bands, so the bar must not size itself inside one.
    if (DYNAMIC_DOWNCAST(CLxReBar, GetParent()) != nullptr)
        return;
    const CSize size = CalcStretchSize(FALSE, IsHorizontal());
    CRect window;
    GetWindowRect(window);
    if (window.Size() != size)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_parentDockBar == nullptr)
        return;
    UpdateLayoutRect();
    // The bar's own window and layout rectangle are up to date by now. Without rowLayout the
    // neighbours and the frame are left for the caller to arrange.
    if (!rowLayout)
        return;
    if (m_dockBarRow != nullptr)
        m_dockBarRow->ArrangeBars(this);
    if (CFrameWnd* owner = GetOwnerFrameWnd(this))
        owner->RecalcLayout();
}

void CLxControlBar::CloseBar()
{
    // A bar that isn't in a mini frame stays open; this closes the whole frame, not just the bar.
    CLxMiniFrameWnd* miniFrame = GetParentMiniFrame();
    if (miniFrame != nullptr && miniFrame->CanCloseFrame())
        miniFrame->CloseFrame();
}

void CLxControlBar::EnterDragMode(BOOL changeHotSpot)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    UpdateLayoutRect();
    if (changeHotSpot) {
        // Kept in client coordinates, so that FloatControlBar can turn it back into a screen point
        // after the bar has moved to another parent.
        m_hotSpot = cursor;
        ScreenToClient(&m_hotSpot);
    }
    // The layout rectangle and hot spot are refreshed even when no drag starts. Capture is taken
    // just for a docked bar that isn't being dragged yet.
    if (m_dragging || !IsDocked())
        return;
    SetCapture();
    m_dragging = true;
    m_dragFrame.hotPoint = cursor;
    SetDragMode(TRUE);
    GetWindowRect(m_dragStartRect);
}

// Remembers row, dock bar and rectangle for a later return. Without a dock bar the row and dock
// bar are overwritten too, while the row index keeps its last value.
void CLxControlBar::StoreRecentDockPosition()
{
    CLxRecentDockInfo& info = *m_recentDockInfo;
    info.recentRow = m_dockBarRow;
    info.recentDockBar = m_parentDockBar;
    if (m_parentDockBar != nullptr)
        info.recentRowIndex = m_parentDockBar->GetRowIndex(m_dockBarRow);
    // Without a dock bar the docked rectangle is taken in the dock site's client coordinates.
    CWnd* host = m_parentDockBar != nullptr ? static_cast<CWnd*>(m_parentDockBar) : m_dockSite;
    if (host == nullptr || host->GetSafeHwnd() == nullptr || m_hWnd == nullptr)
        return;
    CRect rect;
    GetWindowRect(rect);
    host->ScreenToClient(rect);
    info.dockedInfo.rect = rect;
}

// Moves a docked or tabbed bar into a new mini frame. TRUE also means that there was nothing to do
// or that OnBeforeFloat refused; FALSE means that the frame couldn't be created.
BOOL CLxControlBar::FloatControlBar(CRect rect, int method, bool show)
{
    if (!(IsDocked() || IsInTabWindow()) || !CanFloat() || !(GetStyle() & WS_CHILD))
        return TRUE;
    CWnd* site = GetDockSiteFrame();
    CRect vacated;
    // Measured before the bar changes parent; the repaint of the vacated strip at the end needs
    // the old place.
    GetWindowRect(vacated);
    if (site != nullptr && site->GetSafeHwnd() != nullptr)
        site->ScreenToClient(vacated);
    CPoint hotSpot = m_hotSpot;
    ClientToScreen(&hotSpot);
    if (!OnBeforeFloat(rect, method))
        return TRUE;
    const CRect margins(16, 16, 16, 16);
    g_globalUtils.AdjustRectToWorkArea(rect, &margins);
    CLxMiniFrameWnd* miniFrame = CreateDefaultMiniFrame(rect);
    if (miniFrame == nullptr)
        return FALSE;
    // In a mouse drag under immediate docking, OnLButtonDown has stored the place already. Storing
    // it here could replace it with the spot to which the drag has pushed the bar.
    if (method != DockMethodMouse && GetDockManager() != nullptr && !g_dockLayoutApplying)
        StoreRecentDockPosition();
    m_recentDockInfo->recentFloatingRect = miniFrame->GetRecentFloatRect();
    OnBeforeChangeParent(miniFrame);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (method == DockMethodMouse) {
        CPoint client = cursor;
        ScreenToClient(&client);
        // Ends the drag and releases capture before the window gets its new parent. The flag value
        // 0xFFFF tells OnLButtonUp to leave the left mini frame undestroyed.
        SendMessage(WM_LBUTTONUP, 0xFFFF, MAKELPARAM(client.x, client.y));
        // A torn-off tab also ends the press of the mini frame that holds its tabbed pane.
        CLxMiniFrameWnd* holder = IsInTabWindow() ? GetParentMiniFrame() : nullptr;
        if (holder != nullptr && holder != miniFrame) {
            CPoint at = cursor;
            holder->ScreenToClient(&at);
            holder->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        }
    }
    CWnd* oldParent = GetParent();
    // Saved because the member is cleared before OnAfterChangeParent runs, which still needs to
    // learn where the bar came from.
    CLxDockBar* oldDockBar = m_parentDockBar;
    SetParent(miniFrame);
    m_parentDockBar = nullptr;
    OnAfterChangeParent(oldDockBar != nullptr ? static_cast<CWnd*>(oldDockBar) : oldParent);
    miniFrame->SetFloatingBar(this);
    miniFrame->OnBarsChanged();
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    // In immediate mode the button is still down, so the new frame takes over the drag that the
    // bar has just ended.
    if (method == DockMethodMouse && (GetDockingMode() & DockingModeImmediate)) {
        miniFrame->EnterDragMode(nullptr);
        miniFrame->ignoreNextMouseMove = true;
    }
    OnAfterFloat();
    // Set before the placement is worked out, because DeflateRectByBorders stops reserving room
    // for the gripper once the flag is there.
    m_barStyle |= kBarFloating;
    RecalcPlacement();
    if (show)
        miniFrame->OnBarLayoutChanged();
    if (method == DockMethodMouse) {
        CRect frameRect;
        miniFrame->GetWindowRect(frameRect);
        CPoint hold = m_hotSpot;
        ClientToScreen(&hold);
        // The grabbed point stays under the cursor; one that the frame no longer reaches across is taken to the
        // middle of the caption.
        if (hold.x < frameRect.left || hold.x >= frameRect.right) {
            hold.x = frameRect.CenterPoint().x;
            hold.y = frameRect.top + miniFrame->GetCaptionHeight() / 2;
        }
        // With the cursor at (500,300) and the held point now at (420,260), the frame moves by
        // (80,40).
        frameRect.OffsetRect(cursor - hold);
        miniFrame->SetWindowPos(nullptr, frameRect.left, frameRect.top, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        miniFrame->SetLastCursorPosition(cursor);
    }
    UNUSED(hotSpot);
    // Without show the frame stays hidden and the caller has to show it; the repaint and the focus
    // change are skipped too.
    if (!show)
        return TRUE;
    miniFrame->ShowWindow(SW_SHOWNA);
    // Every library frame, not only an OLE container's, lays out its bars and view here, so that the repaint below
    // shows the view in the vacated place: a pane or a bar docked on the frame itself asks no other layout, and the
    // view would keep its place, leaving the strip empty until the frame is next sized.
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, site); frame != nullptr && frame->GetSafeHwnd() != nullptr)
        LxFrameServices().AdjustDockingLayout(frame);
    if (site != nullptr && site->GetSafeHwnd() != nullptr)
        site->RedrawWindow(&vacated, nullptr,
                           RDW_INVALIDATE | RDW_NOINTERNALPAINT | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW |
                               RDW_FRAME);
    if (TakesFocusWhenFloated())
        miniFrame->SetFocus();
    return TRUE;
}

// Chooses who places the bar: a bar in a dock row just refreshes its layout rectangle, one in a
// tab window is left to that window, and one in a mini frame makes the frame lay itself out.
void CLxControlBar::RecalcPlacement()
{
    if (m_dockBarRow != nullptr) {
        UpdateLayoutRect();
        return;
    }
    // Looked up by name once and kept for later calls.
    static CRuntimeClass* tabWndClass = CRuntimeClass::FromName("CLxTabWnd");
    CWnd* parent = GetParent();
    if (tabWndClass != nullptr && parent != nullptr && parent->IsKindOf(tabWndClass))
        return;
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame())
        miniFrame->AdjustLayout();
}

void CLxControlBar::OnLayoutRTLChanged(BOOL rtl)
{
    // The flag is global, so a call on one bar changes the direction for the others that read it.
    g_globalUiData.isRTL = rtl;
    // A horizontal bar in a dock bar goes back to its laid-out place in the mirrored dock bar.
    if (m_parentDockBar != nullptr && IsHorizontal())
        SetBarWindowPos(nullptr, m_layoutRect.left, m_layoutRect.top, m_layoutRect.Width(), m_layoutRect.Height(),
                        SWP_NOZORDER, nullptr);
}

// The values are meant for a horizontal bar; DeflateRectByBorders swaps them for a vertical one.
// Nothing is laid out again here.
void CLxControlBar::SetBorders(int left, int top, int right, int bottom, BOOL parentBackground)
{
    m_leftBorder = left;
    m_topBorder = top;
    m_rightBorder = right;
    m_bottomBorder = bottom;
    m_parentBackground = parentBackground;
}

void CLxControlBar::SetBordersFromRect(const CRect& rect, BOOL parentBackground)
{
    SetBorders(rect.left, rect.top, rect.right, rect.bottom, parentBackground);
}

// Replaces the layout buffer by a zeroed one without copying the old contents. When the arguments
// are negative or memory runs out, the old buffer and its count stay in use.
BOOL CLxControlBar::AllocLayoutBuffer(int count, int elementSize)
{
    if (count < 0 || elementSize < 0)
        return FALSE;
    const size_t bytes = static_cast<size_t>(count) * static_cast<size_t>(elementSize);
    // A request for no bytes still gets one, so success leaves a buffer that isn't null.
    BYTE* buffer = new (std::nothrow) BYTE[bytes == 0 ? 1 : bytes]();
    if (buffer == nullptr)
        return FALSE;
    delete[] m_layoutBuffer;
    m_layoutBuffer = buffer;
    m_layoutBufferCount = count;
    return TRUE;
}

// Combines the window's present corner with the size the bar would like to have. The two sizes may
// differ, and GetAvailableExpandSize is worked out from that difference.
void CLxControlBar::UpdateLayoutRect()
{
    if (m_hWnd == nullptr)
        return;
    CRect window;
    GetWindowRect(window);
    if (LayoutParent() != nullptr)
        LayoutParent()->ScreenToClient(window);
    const CSize size = CalcStretchSize(FALSE, IsHorizontal());
    m_layoutRect = CRect(window.TopLeft(), size);
}

void CLxControlBar::SetLayoutSize(int width, int height)
{
    if (m_hWnd == nullptr)
        return;
    CRect window;
    GetWindowRect(window);
    if (LayoutParent() != nullptr)
        LayoutParent()->ScreenToClient(window);
    // Changes just the wanted size; the window keeps its own until the bar is stretched or moved.
    m_layoutRect = CRect(window.TopLeft(), CSize(width, height));
}

CRect CLxControlBar::GetLayoutRectScreen() const
{
    CRect rect = m_layoutRect;
    if (LayoutParent() != nullptr)
        LayoutParent()->ClientToScreen(rect);
    return rect;
}

void CLxControlBar::OffsetLayoutRect(int dx, int dy)
{
    // In a mirrored parent, client x grows to the left, so a horizontal bar's offset of 10 becomes
    // -10. The vertical offset isn't affected.
    CWnd* parent = LayoutParent();
    if (parent != nullptr && (parent->GetExStyle() & WS_EX_LAYOUTRTL) && IsHorizontal())
        dx = -dx;
    m_layoutRect.OffsetRect(dx, dy);
}

void CLxControlBar::MoveByAlignment(DWORD alignment, int delta)
{
    CRect window;
    GetWindowRect(window);
    if (LayoutParent() != nullptr)
        LayoutParent()->ScreenToClient(window);
    // The first pair of bits moves the bar sideways, the second up or down. The layout rectangle
    // shifts by the same delta, so it stays in step with the window.
    if (alignment & (0x1000 | 0x4000)) {
        window.OffsetRect(delta, 0);
        m_layoutRect.OffsetRect(delta, 0);
    } else if (alignment & (0x2000 | 0x8000)) {
        window.OffsetRect(0, delta);
        m_layoutRect.OffsetRect(0, delta);
    }
    SetWindowPos(nullptr, window.left, window.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// TRUE when the point lies before the bar's left edge in a horizontal dock bar, or above its top
// edge in a vertical one. A bar without a dock bar answers TRUE for every point.
BOOL CLxControlBar::IsBeforePoint(int x, int y, BOOL screen) const
{
    if (m_parentDockBar == nullptr)
        return TRUE;
    CRect window;
    GetWindowRect(window);
    // The point is in the dock bar's client coordinates unless screen is set, so the window is
    // brought into the same system.
    if (!screen)
        m_parentDockBar->ScreenToClient(window);
    return m_parentDockBar->IsHorizontal() ? x < window.left : y < window.top;
}

void CLxControlBar::DeflateRectByBorders(CRect& rect, BOOL horizontal) const
{
    const DWORD style = GetBarStyle();
    // The one-pixel edges belong to a docked bar; floating and tabbed bars go without them.
    if (!IsFloating() && !IsInTabWindow()) {
        if (style & kBarBorderLeft)
            rect.left++;
        if (style & kBarBorderTop)
            rect.top++;
        if (style & kBarBorderRight)
            rect.right--;
        if (style & kBarBorderBottom)
            rect.bottom--;
    }
    // A vertical bar swaps the borders in pairs. Borders of 1, 2, 3, 4 for left, top, right,
    // bottom then take 2 from the left, 1 from the top, 4 from the right and 3 from the bottom.
    if (horizontal)
        rect.DeflateRect(m_leftBorder, m_topBorder, m_rightBorder, m_bottomBorder);
    else
        rect.DeflateRect(m_topBorder, m_leftBorder, m_bottomBorder, m_rightBorder);
    if ((style & kBarGripper) && !(style & kBarFloating)) {
        // The window is asked just when it exists, so the rectangle can also be worked out before
        // creation, then with the gripper on the left.
        const BOOL rtl = m_hWnd != nullptr && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        if (!horizontal)
            rect.top += 7;
        else if (rtl)
            rect.right -= 7;
        else
            rect.left += 7;
    }
}

void CLxControlBar::OnLButtonDown(UINT flags, CPoint point)
{
    CLxMiniFrameWnd* miniFrame = GetParentMiniFrame();
    if (!m_dragging && CanFloat() && miniFrame != nullptr) {
        StoreRecentDockPosition();
        // A bar alone in its mini frame drags the frame, so the press is passed on in the frame's
        // coordinates. With several bars the frame must not follow, and the bar handles the press
        // itself.
        if (miniFrame->GetControlBarCount() == 1) {
            m_miniFrameDrag = TRUE;
            CPoint framePoint = point;
            MapWindowPoints(miniFrame, &framePoint, 1);
            miniFrame->SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(framePoint.x, framePoint.y));
        } else {
            EnterDragMode(TRUE);
        }
        return;
    }
    if (!m_dragging && CanFloat()) {
        const int mode = GetDockingMode();
        // Immediate mode wins if both bits are set. It stores the place now, before the drag moves
        // the bar; in outline mode the bar stays put and OnLButtonUp stores it.
        if (mode & DockingModeImmediate) {
            StoreRecentDockPosition();
            if (IsDocked()) {
                m_miniFrameDrag = FALSE;
                EnterDragMode(TRUE);
            }
        } else if (mode & DockingModeOutline) {
            m_miniFrameDrag = FALSE;
            EnterDragMode(TRUE);
        }
    }
    CLxBaseControlBar::OnLButtonDown(flags, point);
}

void CLxControlBar::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_dragging) {
        CLxBaseControlBar::OnMouseMove(flags, point);
        return;
    }
    if (!(GetDockingMode() & DockingModeImmediate)) {
        if (GetDockingMode() & DockingModeOutline)
            m_dragFrame.MoveOutline(FALSE);
        return;
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // The distance since the last move, not since the press, because the hot point is advanced at
    // the end. A cursor going 100, 108, 115 gives steps of 8 and 7.
    const CPoint delta = cursor - m_dragFrame.hotPoint;
    m_dragStartRect.OffsetRect(delta);
    m_layoutRect.OffsetRect(delta);
    if (m_parentDockBar != nullptr) {
        m_parentDockBar->MoveControlBar(this, flags, CSize(delta));
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    m_dragFrame.hotPoint = cursor;
}

// Finishes a drag in one of three ways: an outline is dropped, the release goes on to the mini
// frame, or the row settles its bars.
void CLxControlBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_dragging) {
        StopDragging(flags != 0xFFFF);
        CLxDockManager* manager = GetDockManager();
        if (manager != nullptr && manager->IsSmartDockingActive())
            manager->GetSmartDockingManager()->RemoveMarkers();
    }
    if ((GetDockingMode() & DockingModeOutline) && (m_dragFrame.outlineShown || m_dragFrame.previewTabIndex >= 0)) {
        // Copied first, because finishing the outline may change the rectangle that the new mini
        // frame needs.
        const CRect outline = m_dragFrame.outlineRect;
        if (m_dragFrame.outlineShown)
            m_dragFrame.FinishOutline(TRUE);
        StoreRecentDockPosition();
        int targetFlag = 0;
        CObject* target = FindDockTarget(targetFlag);
        // Floats just when the drop found no target flag, the outline has a size and the bar
        // wasn't dropped on itself. Otherwise the bar stays where it is.
        if (targetFlag == 0 && !outline.IsRectEmpty() && target != this)
            FloatControlBar(outline, DockMethodOutline, true);
        return;
    }
    CLxMiniFrameWnd* miniFrame = GetParentMiniFrame();
    // After EndDrag the release belongs to a drag that is already over, so it isn't passed to the
    // frame.
    if (miniFrame != nullptr && miniFrame->IsWindowVisible() && !m_dragEnded) {
        CPoint framePoint = point;
        MapWindowPoints(miniFrame, &framePoint, 1);
        miniFrame->SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(framePoint.x, framePoint.y));
        return;
    }
    m_dragEnded = false;
    if (m_dockBarRow != nullptr)
        m_dockBarRow->SyncBarRects(FALSE, nullptr);
    CLxBaseControlBar::OnLButtonUp(flags, point);
}

void CLxControlBar::OnCancelMode()
{
    CLxBaseControlBar::OnCancelMode();
    // Windows sends this message when, for example, a dialog box takes over, and the drag must not
    // keep the mouse captured then.
    CancelDrag();
}

void CLxControlBar::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // The message carries a character code, but the Escape character and VK_ESCAPE share the value
    // 27.
    if (ch == VK_ESCAPE)
        CancelDrag();
    CLxBaseControlBar::OnChar(ch, repeat, flags);
}

void CLxControlBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The first click of the pair may have started a drag. It has to end, and the docked place be
    // stored, before the bar floats.
    EndDrag();
    if (CanFloat())
        FloatControlBar(m_recentDockInfo->recentFloatingRect, DockMethodDoubleClick, true);
    CLxBaseControlBar::OnLButtonDblClk(flags, point);
}

void CLxControlBar::OnContextMenu(CWnd*, CPoint point)
{
    // The menus are tried in order: none while a menu or customizing is active, then the pane's
    // own, then the bar menu of the frame.
    if (LxToolbarServices().MenuOrCustomizeActive())
        return;
    if (ShowPaneMenu(point))
        return;
    // Without a frame as its site, the active in-place frame (or the one the application set) answers first.
    CFrameWnd* site = GetDockSiteFrame();
    OnShowBarMenu(site != nullptr ? site : LxTopLevelFrameOf(this), point.x, point.y);
}

// Reads the saved values into members without moving or floating the bar. A missing key returns
// FALSE before the base class gets to load its part.
BOOL CLxControlBar::LoadState(LPCTSTR profile, int index, UINT secondIndex)
{
    if (index == -1)
        index = m_hWnd != nullptr ? GetDlgCtrlID() : static_cast<int>(m_savedId);
    const CString key = StateKey(profile, index, secondIndex);
    {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, TRUE);
        if (!registry.OpenKey(key))
            return FALSE;
        // Preset with the present id, so that a value missing from the registry changes nothing.
        // The alignment below works the same way.
        int value = static_cast<int>(m_savedId);
        if (registry.ReadInt(L"ID", value))
            m_savedId = static_cast<UINT>(value);
        registry.ReadRect(L"RectRecentFloat", m_recentDockInfo->recentFloatingRect);
        // Kept apart from the dock info, because StoreRecentDockPosition overwrites the rectangle
        // there as soon as the bar's place is recorded again.
        registry.ReadRect(L"RectRecentDocked", m_loadedDockedRect);
        m_recentDockInfo->dockedInfo.rect = m_loadedDockedRect;
        DWORD alignment = m_recentDockInfo->recentAlignment;
        if (registry.ReadInt(L"RecentFrameAlignment", alignment))
            m_recentDockInfo->recentAlignment = alignment;
        registry.ReadInt(L"RecentRowIndex", m_recentDockInfo->recentRowIndex);
        // Goes to a member of its own; the bar's floating style isn't changed by loading.
        registry.ReadInt(L"IsFloating", m_loadedFloating);
        registry.ReadInt(L"MRUWidth", m_mruWidth);
        registry.ReadInt(L"PinState", m_pinState);
        registry.ReadInt(L"IsMaximized", m_maximized);
    }
    return CLxBaseControlBar::LoadState(profile, index, secondIndex);
}

BOOL CLxControlBar::SaveState(LPCTSTR profile, int index, UINT secondIndex)
{
    if (index == -1)
        index = m_hWnd != nullptr ? GetDlgCtrlID() : static_cast<int>(m_savedId);
    const CString key = StateKey(profile, index, secondIndex);
    {
        // The inner block lets go of the registry holder before the base class saves its part.
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, FALSE);
        // If the key can't be created, these values are skipped, but the base class still saves
        // and gives the result.
        if (registry.CreateKey(key)) {
            // A floating bar's place is where its mini frame stands now, wherever the user moved it since.
            CLxMiniFrameWnd* miniFrame = IsFloating() ? GetParentMiniFrame() : nullptr;
            // A floating bar doesn't store its dock position here, since that would replace the
            // docked rectangle with its floating place.
            if (miniFrame != nullptr && miniFrame->GetSafeHwnd() != nullptr)
                miniFrame->GetWindowRect(m_recentDockInfo->recentFloatingRect);
            else if (!IsFloating())
                StoreRecentDockPosition();
            // Refreshed just while docked, so a floating bar saves the alignment it had last.
            if (m_parentDockBar != nullptr)
                m_recentDockInfo->recentAlignment = m_parentDockBar->GetCurrentAlignment();
            registry.WriteInt(L"ID", static_cast<int>(m_savedId));
            registry.WriteRect(L"RectRecentFloat", m_recentDockInfo->recentFloatingRect);
            registry.WriteRect(L"RectRecentDocked", m_recentDockInfo->dockedInfo.rect);
            registry.WriteDword(L"RecentFrameAlignment", m_recentDockInfo->recentAlignment);
            registry.WriteInt(L"RecentRowIndex", m_recentDockInfo->recentRowIndex);
            registry.WriteInt(L"IsFloating", IsFloating());
            registry.WriteInt(L"MRUWidth", m_mruWidth);
            registry.WriteInt(L"PinState", m_pinState);
            CLxMiniFrameWnd* holder = GetParentMiniFrame();
            registry.WriteInt(L"IsMaximized", holder != nullptr && holder->IsMaximized());
        }
    }
    return CLxBaseControlBar::SaveState(profile, index, secondIndex);
}
