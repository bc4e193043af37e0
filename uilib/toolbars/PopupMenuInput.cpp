// CLxPopupMenu input: keys, scroll buttons and wheel, the resize loop, the tear-off band and show-all.
#include "framework/Pch.h"
#include "uilib/toolbars/PopupMenu.h"

#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/MenuText.h"
#include "uilib/toolbars/MenuSound.h"
#include "uilib/toolbars/ShadowWnd.h"
#include "uilib/toolbars/TearOffIdManager.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

#include <algorithm>

namespace {

constexpr UINT_PTR kMenuScrollTimer = 2;
constexpr UINT kScrollInterval = 80;

// Drops the previous or next menu of the tool bar the menu came from; FALSE when there is none.
BOOL DropNeighbourMenu(CLxToolBar* bar, BOOL next)
{
    if (bar == nullptr)
        return FALSE;
    return next ? bar->DropDownNextMenu() : bar->DropDownPrevMenu();
}

} // namespace

void CLxPopupMenu::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (IsRightToLeft() && (key == VK_LEFT || key == VK_RIGHT))
        key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    CLxToolBar* parentBar = GetParentToolBar();
    switch (key) {
    case VK_ESCAPE:
        m_closedByEscape = TRUE;
        CloseMenu(TRUE);
        return;
    case VK_LEFT:
        // The bar the menu came from moves its highlight back; inside a popup menu that closes this menu. A bar that
        // cannot move it leaves the menu open.
        if (parentBar != nullptr) {
            DropNeighbourMenu(parentBar, FALSE);
            return;
        }
        // A ribbon popup's panel closes its sub-menus on Left itself, before this handler sees the key.
        if (m_parentButton != nullptr && m_parentButton->IsDroppedDown())
            CloseMenu(FALSE);
        return;
    case VK_RIGHT: {
        CLxToolbarMenuButton* item = GetSelectedItem();
        if (item != nullptr && (item->m_nID == (UINT)-1 || item->m_nID == 0 || item->AllowsEmptyMenu())) {
            const int saved = AnimationType;
            AnimationType = 0;
            const BOOL opened = item->OpenPopupMenu(&m_bar);
            AnimationType = saved;
            if (opened && item->GetPopupMenu() != nullptr) {
                item->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
                return;
            }
        }
        if (parentBar != nullptr && !parentBar->IsKindOf(RUNTIME_CLASS(CLxPopupMenuBar)))
            DropNeighbourMenu(parentBar, TRUE);
        else if (CLxPopupMenu* parent = GetParentPopupMenu())
            parent->SendMessage(WM_KEYDOWN, IsRightToLeft() ? VK_LEFT : VK_RIGHT);
        return;
    }
    case VK_DOWN:
        if ((::GetKeyState(VK_CONTROL) & 0x8000) && !m_bar.IsAllItemsShown()) {
            ShowAllCommands();
            return;
        }
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (!m_scrollBarMode) {
            if (!m_bar.OnKey(key))
                CMiniFrameWnd::OnKeyDown(key, repeat, flags);
            return;
        }
        break;
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_RETURN:
        break;
    default:
        if (!m_bar.OnKey(key))
            CMiniFrameWnd::OnKeyDown(key, repeat, flags);
        return;
    }
    // Paging a scroll-bar menu (the only way here for the page keys) goes on in customisation too.
    if (CLxToolBar::CustomizeModeActive && key != VK_PRIOR && key != VK_NEXT)
        return;
    m_bar.OnKey(key);
    if (key == VK_RETURN || !::IsWindow(GetSafeHwnd()))
        return;
    ScrollHighlightedIntoView();
    if (!IsListMode())
        return;
    const HWND self = m_hWnd;
    m_reportingHotItem = TRUE;
    OnChangeHotItem(m_bar.GetHighlightedIndex());
    // A menu closed by the report is already gone.
    if (::IsWindow(self))
        m_reportingHotItem = FALSE;
}

void CLxPopupMenu::ScrollHighlightedIntoView()
{
    const CLxToolbarButton* item = m_bar.GetButton(m_bar.GetHighlightedIndex());
    if (!m_scrollable || item == nullptr)
        return;
    CRect client;
    m_bar.GetClientRect(client);
    const int row = std::max(GetRowHeight(), 1);
    int first = m_bar.GetFirstVisibleRow();
    if (item->m_rect.top < client.top)
        first += (item->m_rect.top - client.top) / row - 1;
    else if (item->m_rect.bottom > client.bottom)
        first += (item->m_rect.bottom - client.bottom) / row + 1;
    else
        return;
    const int visibleRows = m_finalSize.cy / row - 2;
    first = std::clamp(first, 0, std::max(0, m_bar.GetCount() - visibleRows - 1));
    if (first == m_bar.GetFirstVisibleRow())
        return;
    m_bar.SetFirstVisibleRow(first);
    m_bar.AdjustLocations();
    const BOOL buttonsChanged = PositionMenuBar();
    if (m_scrollBarMode && m_scrollBar.GetSafeHwnd() != nullptr)
        m_scrollBar.SetScrollPos(first);
    else if (buttonsChanged)
        PositionMenuBar();
    m_bar.Invalidate();
    m_bar.UpdateWindow();
}

void CLxPopupMenu::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    if (scrollBar == nullptr || scrollBar->GetSafeHwnd() != m_scrollBar.GetSafeHwnd()) {
        CMiniFrameWnd::OnVScroll(code, position, scrollBar);
        return;
    }
    // The scroll bar's own page, the one its range maximum leaves room for.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE};
    m_scrollBar.GetScrollInfo(&info, SIF_PAGE);
    const int page = static_cast<int>(info.nPage);
    const int maximum = ScrollMaximum();
    int first = m_bar.GetFirstVisibleRow();
    switch (code) {
    case SB_LINEUP:
        --first;
        break;
    case SB_LINEDOWN:
        ++first;
        break;
    case SB_PAGEUP:
        first -= page;
        break;
    case SB_PAGEDOWN:
        first += page;
        break;
    case SB_TOP:
        first = 0;
        break;
    case SB_BOTTOM:
        first = maximum;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        first = static_cast<int>(position);
        break;
    default:
        return;
    }
    first = std::clamp(first, 0, maximum);
    if (first == m_bar.GetFirstVisibleRow())
        return;
    m_bar.SetFirstVisibleRow(first);
    m_bar.AdjustLocations();
    m_scrollBar.SetScrollPos(first);
    PositionMenuBar();
    m_bar.Invalidate();
}

void CLxPopupMenu::ScrollBy(int rows)
{
    const int first = std::max(0, m_bar.GetFirstVisibleRow() + rows);
    if (first == m_bar.GetFirstVisibleRow())
        return;
    m_bar.SetFirstVisibleRow(first);
    m_bar.AdjustLocations();
    PositionMenuBar();
    m_bar.Invalidate();
    m_bar.UpdateWindow();
}

void CLxPopupMenu::OnScrollTimer()
{
    if (CLxToolbarMenuButton* open = m_bar.GetDroppedDownItem())
        open->OnCancelMode();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // The layout drops a scroll button that can scroll no further, so the end tests below change nothing one can
    // see; they keep a button rectangle not yet laid out again from scrolling past either end.
    if (m_scrollUpRect.PtInRect(cursor) && m_scrollDirection < 0 && CanScrollUp()) {
        ScrollBy(-1);
        return;
    }
    if (m_scrollDownRect.PtInRect(cursor) && m_scrollDirection > 0 && CanScrollDown()) {
        ScrollBy(1);
        return;
    }
    KillTimer(kMenuScrollTimer);
    m_scrollDirection = 0;
    InvalidateRect(m_scrollUpRect);
    InvalidateRect(m_scrollDownRect);
}

void CLxPopupMenu::OnMouseMove(UINT flags, CPoint point)
{
    if (m_tearOffTracking) {
        if (!m_tearOffRect.PtInRect(point)) {
            ::ReleaseCapture();
            m_tearOffTracking = FALSE;
            TearOff(point);
        }
        return;
    }
    CMiniFrameWnd::OnMouseMove(flags, point);
    if (!m_scrollable || m_scrollDirection != 0)
        return;
    if (m_scrollUpRect.PtInRect(point) && CanScrollUp()) {
        m_scrollDirection = -1;
        InvalidateRect(m_scrollUpRect);
    } else if (m_scrollDownRect.PtInRect(point) && CanScrollDown()) {
        m_scrollDirection = 1;
        InvalidateRect(m_scrollDownRect);
    }
    if (m_scrollDirection != 0)
        SetTimer(kMenuScrollTimer, kScrollInterval, nullptr);
}

void CLxPopupMenu::OnLButtonDown(UINT flags, CPoint point)
{
    if (!CLxToolBar::CustomizeModeActive && m_tearOffRect.PtInRect(point)) {
        m_tearOffHighlighted = TRUE;
        m_tearOffTracking = TRUE;
        InvalidateRect(m_tearOffRect);
        SetCapture();
        return;
    }
    CMiniFrameWnd::OnLButtonDown(flags, point);
}

void CLxPopupMenu::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_tearOffTracking) {
        m_tearOffTracking = FALSE;
        ::ReleaseCapture();
        m_tearOffHighlighted = FALSE;
        InvalidateRect(m_tearOffRect);
        return;
    }
    CMiniFrameWnd::OnLButtonUp(flags, point);
}

BOOL CLxPopupMenu::OnMouseWheel(UINT, short delta, CPoint)
{
    if (GetActiveMenu() != this || !m_scrollable)
        return TRUE;
    // A line a whole notch; a part of a notch is kept for the next turn.
    const int notches = m_wheelTurns.TakeNotches(delta);
    for (int steps = std::abs(notches); steps > 0; --steps) {
        if (delta > 0 && CanScrollUp())
            ScrollBy(-1);
        else if (delta < 0 && CanScrollDown())
            ScrollBy(1);
        else
            break;
    }
    return TRUE;
}

BOOL CLxPopupMenu::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const BOOL handled = CMiniFrameWnd::OnNotify(wParam, lParam, result);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || m_tearOffTip == nullptr || m_tearOffTip->GetSafeHwnd() == nullptr ||
        header->hwndFrom != m_tearOffTip->GetSafeHwnd() || (header->code != TTN_SHOW && header->code != TTN_POP))
        return handled;
    m_tearOffHighlighted = header->code == TTN_SHOW;
    if (::IsWindow(GetSafeHwnd())) {
        InvalidateRect(m_tearOffRect);
        UpdateWindow();
    }
    return handled;
}

BOOL CLxPopupMenu::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (m_tearOffRect.PtInRect(cursor)) {
        static HCURSOR sizeAll = ::LoadCursor(nullptr, IDC_SIZEALL);
        ::SetCursor(sizeAll);
        return TRUE;
    }
    return CMiniFrameWnd::OnSetCursor(window, hitTest, message);
}

BOOL CLxPopupMenu::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_MOUSEMOVE && msg->hwnd == GetSafeHwnd()) {
        const CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
        if (m_scrollUpRect.PtInRect(point) || m_scrollDownRect.PtInRect(point)) {
            OnMouseMove(static_cast<UINT>(msg->wParam), point);
            return TRUE;
        }
    }
    return CMiniFrameWnd::PreTranslateMessage(msg);
}

LRESULT CLxPopupMenu::OnNcHitTest(CPoint point)
{
    if (m_resizable && !m_gripperRect.IsRectEmpty()) {
        CPoint client = point;
        ScreenToClient(&client);
        CRect grip = m_gripperRect;
        if (m_minWidth > 0)
            grip.left = grip.right - grip.Height();
        if (grip.PtInRect(client)) {
            if (m_minWidth == 0)
                return m_gripperOnTop ? HTTOP : HTBOTTOM;
            if (IsRightToLeft())
                return m_gripperOnTop ? HTTOPLEFT : HTBOTTOMLEFT;
            return m_gripperOnTop ? HTTOPRIGHT : HTBOTTOMRIGHT;
        }
    }
    return CMiniFrameWnd::OnNcHitTest(point);
}

void CLxPopupMenu::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    const BOOL top = hitTest == HTTOP || hitTest == HTTOPLEFT || hitTest == HTTOPRIGHT;
    const BOOL bottom = hitTest == HTBOTTOM || hitTest == HTBOTTOMLEFT || hitTest == HTBOTTOMRIGHT;
    if (m_resizable && ((top && m_gripperOnTop) || (bottom && !m_gripperOnTop))) {
        TrackResize();
        return;
    }
    CMiniFrameWnd::OnNcLButtonDown(hitTest, point);
}

void CLxPopupMenu::TrackResize()
{
    // Pending paints first (bounded: a window that never validates must not hold the loop).
    MSG pending;
    for (int i = 0; i < 64 && ::PeekMessageW(&pending, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
        ::DispatchMessageW(&pending);
    if (::GetCapture() != nullptr)
        return;
    SetCapture();
    m_resizingNow = TRUE;
    m_bar.SetResizing(TRUE);
    if (m_shadowWnd != nullptr)
        m_shadowWnd->ShowWindow(SW_HIDE);
    const int depth = m_shadowDepth;
    m_shadowDepth = 0;
    BOOL moved = FALSE;
    while (::GetCapture() == GetSafeHwnd()) {
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A button released where no message reports it ends the loop too.
            if (!(::GetAsyncKeyState(VK_LBUTTON) & 0x8000))
                break;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message != WM_MOUSEMOVE) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            continue;
        }
        if (ResizeToCursor(depth))
            moved = TRUE;
    }
    m_shadowDepth = depth;
    if (moved) {
        m_rightShadow.DeleteObject();
        m_bottomShadow.DeleteObject();
        RecalcLayout();
        CheckShadowFits();
        if (m_shadowWnd != nullptr)
            m_shadowWnd->Reposition();
        ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    if (::IsWindow(GetSafeHwnd())) {
        m_resizingNow = FALSE;
        m_bar.SetResizing(FALSE);
    }
}

BOOL CLxPopupMenu::ResizeToCursor(int depth)
{
    const int border = GetBorderSize();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(window);
    int width = (IsRightToLeft() ? window.right - cursor.x : cursor.x - window.left) + depth + 2 * border;
    int height = m_gripperOnTop ? window.bottom - cursor.y : cursor.y - window.top;
    height = std::max(height, m_minHeight);
    // Without a minimum width the width stays the menu's own; the window lost its shadow at the first move, so
    // taking the depth off its width again would narrow the menu at every move.
    width = m_minWidth == 0 ? m_finalSize.cx : std::max(width, m_minWidth);
    if (CSize(width, height) == m_userSize)
        return FALSE;
    m_userSize = CSize(width, height);
    if (m_gripperOnTop && height > m_minHeight)
        m_initialLocation.y = cursor.y - m_gripperRect.Height() - border - 1;
    RecalcLayout();
    // The new size may have cut the scroll range below the first row shown: the list takes the bar's position.
    if (m_scrollBarMode && m_scrollBar.GetSafeHwnd() != nullptr)
        SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, m_scrollBar.GetScrollPos()),
                    reinterpret_cast<LPARAM>(m_scrollBar.GetSafeHwnd()));
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // No shadow fit is checked here: with the depth at 0 for the loop it could only repaint the owner at once,
    // which the loop's own dispatching of its paint messages does; it runs when the button is released.
    m_resized = TRUE;
    return TRUE;
}

BOOL CLxPopupMenu::TearOff(CPoint point)
{
    const UINT id = m_parentButton != nullptr ? m_parentButton->GetTearOffId() : 0;
    // The active in-place frame takes the torn-off bar, else the menu's top-level frame.
    CFrameWnd* frame = GetFrameInCharge();
    if (id == 0 || frame == nullptr)
        return FALSE;
    ClientToScreen(&point);
    CWnd* found = nullptr;
    if (!LxFrameServices().FindTearOffBar(frame, id, found))
        return FALSE;
    auto* bar = DYNAMIC_DOWNCAST(CLxToolBar, found);
    if (bar == nullptr) {
        CString title = m_parentButton->m_strText;
        title.Remove(L'&');
        bar = CreateTearOffBar(frame, id, title);
        if (bar == nullptr)
            return FALSE;
        LxFrameServices().AddTearOffBar(frame, bar);
    }
    // The frame may refuse the tear-off; the bar then goes, even one torn off before.
    if (!LxFrameServices().AllowsTearOff(frame, this, bar)) {
        LxFrameServices().RemoveTearOffBar(frame, bar);
        delete bar;
        return FALSE;
    }
    bar->UpdateCommandUI(frame, FALSE);
    const CSize size = bar->CalcDynamicSize(FALSE);
    if (CLxMiniFrameWnd* holder = bar->GetParentMiniFrame())
        holder->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        bar->FloatControlBar(CRect(point, size), DockMethodRect, true);
    bar->ShowWindow(SW_SHOWNOACTIVATE);
    bar->AdjustLayout();
    frame->RecalcLayout();
    CLxMiniFrameWnd* miniFrame = bar->GetParentMiniFrame();
    if (miniFrame == nullptr)
        return FALSE;
    miniFrame->ShowWindow(SW_SHOWNOACTIVATE);
    // The accepted drag closes this menu: nothing of it may be touched afterwards. A cancelled drag has deleted
    // the bar; one that could not start, another window holding the capture, leaves it floating.
    return miniFrame->DragFromTearOffMenu(this);
}

CLxToolBar* CLxPopupMenu::CreateTearOffBar(CFrameWnd* frame, UINT id, LPCTSTR title)
{
    if (m_menu == nullptr || frame == nullptr)
        return nullptr;
    auto* bar = new CLxToolBar;
    if (!bar->CreateBarEx(frame, 0x0800, 0x50402808, CRect(1, 1, 1, 1), id)) {
        delete bar;
        return nullptr;
    }
    bar->SetWindowText(title);
    const int count = ::GetMenuItemCount(m_menu);
    for (int i = 0; i < count; ++i) {
        CString text = LxMenuItemText(m_menu, i);
        const UINT command = ::GetMenuItemID(m_menu, i);
        if (command == (UINT)-1) {
            const UINT tearOff = TearOffIdManager::ParseIdFromText(text);
            const int tab = text.Find(L'\t');
            if (tab >= 0)
                text = text.Left(tab);
            CLxToolbarMenuButton button(0, ::GetSubMenu(m_menu, i), -1, text);
            button.SetTearOffId(tearOff);
            bar->InsertButtonCopy(button);
        } else if (command == 0) {
            if (i < count - 1)
                bar->InsertSeparator();
        } else if (!CLxToolBar::IsReservedCommand(command)) {
            CLxToolbarButton button(command, -1, text);
            bar->InsertButtonCopy(button);
        }
    }
    // Tooltips, fly-by help and dynamic size; docks on every side.
    bar->SetBarStyle(bar->GetBarStyle() | 0x34);
    bar->SetEnabledAlignment(0xF000);
    if (m_parentButton != nullptr && m_parentButton->m_paletteMode)
        bar->SetMRUWidth(bar->GetColumnWidth() * (bar->GetCount() / std::max(m_parentButton->m_paletteRows, 1) + 1));
    return bar;
}

void CLxPopupMenu::ShowAllCommands()
{
    if (m_parentButton == nullptr)
        return;
    m_bar.SetHighlightedButton(nullptr);
    CLxMenuBar::ShowAllCommands = TRUE;
    PlayMenuSound(MenuSoundPopup);
    ShowWindow(SW_HIDE);
    frameDrawn = FALSE;
    // The items are made again: the frame fills and reports the menu again.
    m_shownWith = nullptr;
    m_rightShadow.DeleteObject();
    m_bottomShadow.DeleteObject();
    m_location = m_initialLocation;
    InitMenuBar();
    if (m_scrollable)
        PositionMenuBar(TRUE);
    CheckShadowFits();
    CaptureScreenUnder();
    ShowWindow(SW_SHOWNOACTIVATE);
    if (CWnd* parent = m_parentButton->GetParentWnd())
        parent->RedrawWindow(m_parentButton->m_rect);
}
