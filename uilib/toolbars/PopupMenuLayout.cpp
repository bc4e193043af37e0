// CLxPopupMenu placement on the screen and the inner layout of its bands, scroll buttons and item bar.
#include "framework/Pch.h"
#include "uilib/toolbars/PopupMenu.h"

#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/ShadowWnd.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Works out where a popup menu goes on the screen and how its client area is divided. RecalcLayout
// drives it: it takes the size the item bar asks for (or the user's), adds borders, logo, tear-off
// band and gripper, moves the result beside the parent button and into the monitor's work area,
// then sizes the window. PositionMenuBar afterwards gives the bar whatever room the bands leave
// and places the scroll buttons or scroll bar. The steps share m_dropDirection, m_scrollable and
// the band rectangles, so their order matters. In right-to-left layout the x passed between them
// is the menu's right edge, not its left.
constexpr UINT kTearOffTipString = 16028;
constexpr UINT kToolTipKindToolbar = 2;

// The same minimum-width distinction is passed to the visual manager when DrawFrame paints the
// gripper.
int GripperHeightFor(int minWidth)
{
    return g_globalUtils.ScaleByDPI(minWidth == 0 ? 9 : 12);
}

// The top of the monitor nearest to the point; 0 (the primary screen's) when none answers.
int MonitorTopAt(const CPoint& point)
{
    MONITORINFO info = {sizeof(info)};
    HMONITOR monitor = ::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    return monitor != nullptr && ::GetMonitorInfoW(monitor, &info) ? info.rcMonitor.top : 0;
}

} // namespace

// The monitor is picked from m_location, which RecalcLayout overwrites only after fitting, so a
// layout is fitted to the monitor of the previous position. If no monitor answers, the primary
// screen's work area stands in. The top offset narrows the area from above only.
CRect CLxPopupMenu::WorkArea() const
{
    CRect work;
    MONITORINFO info = {sizeof(info)};
    HMONITOR monitor = ::MonitorFromPoint(m_location, MONITOR_DEFAULTTONEAREST);
    if (monitor != nullptr && ::GetMonitorInfoW(monitor, &info))
        work = info.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    work.top += m_workAreaTopOffset;
    return work;
}

int CLxPopupMenu::FrameLeft() const
{
    // In right-to-left layout the shadow's strip lies at the client area's left, and the frame starts beside it.
    return IsRightToLeft() && !CLxToolBar::CustomizeModeActive ? m_shadowDepth : 0;
}

// Shifts the bands sideways without a new layout. CheckShadowFits calls it when it drops the
// shadow: in right-to-left layout the frame then starts at 0 instead of beside the strip. An empty
// band stays empty, because its rectangle is what tells the other methods that there is no band.
void CLxPopupMenu::MoveBands(int dx)
{
    if (dx == 0)
        return;
    if (!m_tearOffRect.IsRectEmpty()) {
        m_tearOffRect.OffsetRect(dx, 0);
        // Tool 1 is the one PlaceTearOffBand registers; its hot area has to follow the band.
        if (m_tearOffTip != nullptr && m_tearOffTip->GetSafeHwnd() != nullptr)
            m_tearOffTip->SetToolRect(this, 1, m_tearOffRect);
    }
    if (!m_gripperRect.IsRectEmpty())
        m_gripperRect.OffsetRect(dx, 0);
}

// Puts the band just inside the top border and adds its height to cy, so it must run before the
// gripper is placed and before the menu is fitted to the screen.
void CLxPopupMenu::PlaceTearOffBand(int& cy, int cx)
{
    const BOOL wanted = m_parentButton != nullptr && m_parentButton->IsTearOff() && !CLxToolBar::CustomizeModeActive;
    if (!wanted) {
        // A rectangle left over from an earlier layout would still take height in ContentArea and
        // still answer 5 in HitTest.
        m_tearOffRect.SetRectEmpty();
        return;
    }
    const int border = GetBorderSize();
    const int height = g_globalUtils.ScaleByDPI(10);
    const int left = FrameLeft();
    m_tearOffRect.SetRect(left + border, border, left + cx - border, border + height);
    cy += height;
    if (CLxToolBar::CustomizeModeActive)
        return;
    // The tip control is made once, on the first layout that shows the band; later layouts only
    // move its tool. If it can't be made, the band still works without a tip.
    if (m_tearOffTip == nullptr) {
        if (!CreateToolTipCtrl(m_tearOffTip, this, kToolTipKindToolbar) || m_tearOffTip == nullptr)
            return;
        m_tearOffTip->Activate(TRUE);
        if (g_globalUiData.toolTipMaxWidth != -1)
            m_tearOffTip->SetMaxTipWidth(g_globalUiData.toolTipMaxWidth);
        CString text;
        {
            CLxLocalResource local;
            text.LoadString(kTearOffTipString);
        }
        m_tearOffTip->AddTool(this, text, m_tearOffRect, 1);
    } else {
        m_tearOffTip->SetToolRect(this, 1, m_tearOffRect);
    }
}

// Overrides the starting point for a button on a floating menu bar, counting from
// m_initialLocation by the button's size. Opening up with a start of y = 500, a menu 200 high and
// a button 22 high gives y = 500 - 200 - 22 + 1 = 279, so the menu ends at 479. The extra pixel
// makes menu and button edges overlap. Other directions leave x and y as they came.
void CLxPopupMenu::PlaceBesideFloatingMenuBar(int& x, int& y, int cx, int cy, const CRect& work)
{
    auto* menuBar = DYNAMIC_DOWNCAST(CLxMenuBar, GetParentToolBar());
    if (menuBar == nullptr || m_parentButton == nullptr || !menuBar->IsFloating())
        return;
    const CSize button = m_parentButton->m_rect.Size();
    const BOOL rtl = IsRightToLeft();
    switch (menuBar->GetFloatPopupDirection(m_parentButton)) {
    case 2: // up
        y = m_initialLocation.y - cy - button.cy + 1;
        m_dropDirection = 2;
        break;
    case 3: // right
        x = m_initialLocation.x + (rtl ? -button.cx : button.cx);
        y = m_initialLocation.y - button.cy + 1;
        m_dropDirection = 3;
        break;
    case 4: // left
        y = m_initialLocation.y - button.cy + 1;
        m_dropDirection = 4;
        // Since x is the right edge in right-to-left layout, adding cx there opens the menu on the
        // opposite side. A menu pushed back to the work area's edge no longer sits beside its
        // button, hence direction 0.
        x = m_initialLocation.x + (rtl ? cx : -cx);
        if (!rtl && x < work.left) {
            x = work.left;
            m_dropDirection = 0;
        } else if (rtl && x > work.right) {
            x = work.right;
            m_dropDirection = 0;
        }
        break;
    default: break;
    }
}

// Joins a sub-menu to the item it hangs from and returns TRUE only if it did. The caller keeps the
// result in m_connected, which FitVertically reads to line up the menu's bottom with the item when
// there is no room below.
BOOL CLxPopupMenu::PlaceConnected(int& x, int& y, int cx)
{
    CLxPopupMenu* parent = GetParentPopupMenu();
    if (!CLxVisualManager::GetInstance()->IsPopupMenuConnected() || parent == nullptr || m_parentButton == nullptr ||
        !m_parentButton->m_downArrow || !parent->m_restoreRecentlyUsed || m_restoreRecentlyUsed)
        return FALSE;
    const BOOL rtl = IsRightToLeft();
    if (!rtl)
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CRect button;
    CWnd* window = GetParentButtonRect(button);
    if (window == nullptr)
        return FALSE;
    window->ClientToScreen(button);
    y = button.top;
    // With the item at 300 to 500 and a menu 180 wide, a left-to-right sub-menu starts at 120 when
    // it drops left and at 500 otherwise.
    if (m_dropDirection == 4)
        x = rtl ? button.left : button.left - cx;
    else
        x = rtl ? button.right + cx : button.right;
    return TRUE;
}

// Lays out the bar again at the window's present size, without going through RecalcLayout. Both
// resizing flags stay set until CheckShadowFits is done, since that may shrink the window, and
// OnWindowPosChanged leaves the shadow window alone while m_resizingNow is set.
void CLxPopupMenu::RefreshResizedLayout()
{
    if (GetSafeHwnd() == nullptr || m_bar.GetSafeHwnd() == nullptr)
        return;
    m_resizingNow = TRUE;
    m_bar.SetResizing(TRUE);
    m_bar.AdjustLayout();
    PositionMenuBar(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    CheckShadowFits();
    m_resizingNow = FALSE;
    m_bar.SetResizing(FALSE);
}

// Acts only if the menu runs over the edge it opens toward: the left one in right-to-left layout,
// otherwise the right one. A sub-menu moves to the other side of its parent menu, a menu from a
// horizontal bar slides back along the edge, and one from a vertical bar goes to the other side of
// its button.
void CLxPopupMenu::FitHorizontally(int& x, int cx, const CRect& work)
{
    const BOOL rtl = IsRightToLeft();
    const BOOL leftward = rtl || m_rightAligned;
    if (!((rtl && x - cx < work.left) || (!leftward && x + cx > work.right)))
        return;
    CLxPopupMenu* parent = GetParentPopupMenu();
    auto* menuBar = DYNAMIC_DOWNCAST(CLxMenuBar, GetParentToolBar());
    if (parent != nullptr) {
        CRect parentRect;
        parent->GetWindowRect(parentRect);
        // With a parent menu from 600 to 800 and cx = 250, the left-to-right sub-menu goes to x =
        // 350 and ends where the parent begins.
        x = rtl ? parentRect.right + cx : parentRect.left - cx;
        // A ribbon element's menu lines up with the element instead.
        CRect element;
        if (BelongsToRibbonElement() && GetRibbonElementRect(element))
            x = rtl ? element.left + cx : element.right - cx;
        m_dropDirection = rtl ? 3 : 4;
    } else if (menuBar == nullptr || menuBar->IsHorizontal()) {
        x = rtl ? work.left + 1 + cx : (m_rightAligned ? work.left + 1 : work.right - cx - 1);
        m_dropDirection = 0;
    } else {
        CRect button;
        if (GetParentButtonRect(button) != nullptr)
            GetParentToolBar()->ClientToScreen(button);
        x = rtl ? button.right + cx : button.left - cx;
        if (!rtl && x + cx >= work.right)
            x = work.right - cx - 1;
        m_dropDirection = 4;
    }
    // The other side can be too narrow as well; the menu then sticks to that edge and may cover
    // its parent, so it no longer counts as dropped in a direction.
    if (!rtl && x < work.left) {
        x = work.left;
        m_dropDirection = 0;
    } else if (rtl && x > work.right) {
        x = work.right;
        m_dropDirection = 0;
    }
    // A menu moved to the other side has to unfold from its new near edge. Kind 2 only grows in
    // height and needs no change.
    if (!m_animationDisabled) {
        if (m_animationKind == 1)
            m_animateFromLeft = FALSE;
        else if (m_animationKind == 3)
            m_animateFromLeft = m_animateFromTop = FALSE;
    }
}

// Fits the menu between the work area's top and bottom. It tries to open above the button, and if
// that fails it cuts the height and turns on scrolling. Both y and cy may change, and the gripper
// moves to the end of the menu away from the button. It needs the final m_dropDirection and
// m_connected, so it runs after the horizontal placement.
void CLxPopupMenu::FitVertically(int& y, int& cy, const CRect& work)
{
    const int border = GetBorderSize();
    const int gripperHeight = m_gripperRect.Height();
    CRect button;
    CWnd* buttonWindow = GetParentButtonRect(button);
    if (buttonWindow != nullptr)
        buttonWindow->ClientToScreen(button);
    auto* menuBar = DYNAMIC_DOWNCAST(CLxMenuBar, GetParentToolBar());
    const BOOL belowHorizontalMenuBar = menuBar != nullptr && menuBar->IsHorizontal();
    if (y + cy > work.bottom) {
        if (m_resizable) {
            // The menu is expected to open upward, so its free end, where the user drags, is now
            // the top. The branch that stays below undoes this.
            m_gripperRect.SetRect(m_gripperRect.left, border, m_gripperRect.right, border + gripperHeight);
            m_gripperOnTop = TRUE;
        }
        m_animateFromTop = FALSE;
        if (m_connected && buttonWindow != nullptr && (m_dropDirection == 3 || m_dropDirection == 4)) {
            // The sub-menu's last row ends level with its item instead of its first row starting
            // there.
            y = button.bottom - cy - 1;
        } else if (buttonWindow == nullptr || m_dropDirection == 3 || m_dropDirection == 4) {
            y -= cy;
            // Moves the menu down again by one row and its borders, so that its last row lies
            // level with the parent's item rather than above it. With y = 700, cy = 300, a row of
            // 22 and a border of 2, y becomes 400 + 26 = 426.
            if (GetParentPopupMenu() != nullptr)
                y += GetRowHeight() + 2 * border;
        } else {
            // Room above is measured from the top of the menu's monitor: on a monitor above the primary one every
            // coordinate is negative, and measured from 0 the flip below would leave the menu no height.
            const int screenTop = MonitorTopAt(m_location);
            const int above = button.top - cy;
            if (above >= screenTop) {
                y = above;
                m_dropDirection = belowHorizontalMenuBar ? 2 : 0;
            } else {
                const BOOL roomAboveBigger = work.bottom - button.top < button.top - work.top;
                // A menu that scrolls already stays below its button unless that sits on a horizontal tool bar (a
                // sub-menu or a ribbon element's menu stays below too).
                const auto* parentBar = DYNAMIC_DOWNCAST(CLxToolBar, buttonWindow);
                const BOOL mayFlip = !m_scrollable || (parentBar != nullptr && parentBar->IsHorizontal() &&
                                                       GetParentPopupMenu() == nullptr && !BelongsToRibbonElement());
                if (mayFlip && roomAboveBigger) {
                    y = work.top;
                    cy = button.top - screenTop;
                    m_dropDirection = 0;
                } else {
                    // Staying below, the menu keeps y and loses what hangs over the edge: from y =
                    // 900 with the work area ending at 1040, 140 pixels are left and the rest
                    // scrolls.
                    cy = work.bottom - y;
                    m_animateFromTop = TRUE;
                    // The gripper goes back to the bottom of the menu's new height.
                    if (m_resizable)
                        m_gripperRect.SetRect(m_gripperRect.left, cy - border - gripperHeight, m_gripperRect.right,
                                              cy - border);
                    m_gripperOnTop = FALSE;
                }
                m_heightLimited = TRUE;
                m_scrollable = TRUE;
            }
        }
        if (y < work.top) {
            y = work.top;
            m_dropDirection = 0;
        }
        // Moving the menu down to the work area's top can push its bottom out again; what still
        // doesn't fit is cut off and scrolled.
        if (y + cy > work.bottom) {
            cy = work.bottom - y;
            m_heightLimited = TRUE;
            m_scrollable = TRUE;
        }
    }
    // Reached only by a menu whose bottom did fit, since the block above already keeps y inside:
    // for example, one opened upward from a floating menu bar near the top of the screen. It falls
    // back to opening below its button.
    if (y < work.top) {
        if (buttonWindow != nullptr && GetParentPopupMenu() == nullptr) {
            y = button.bottom;
            m_dropDirection = belowHorizontalMenuBar ? 1 : 0;
        } else {
            y = work.top;
        }
        if (y + cy > work.bottom) {
            y = work.top;
            if (cy > work.Height()) {
                cy = work.Height();
                m_heightLimited = TRUE;
                m_scrollable = TRUE;
            }
            m_dropDirection = 0;
        }
    }
}

// Does nothing while the bar's layout is locked. UpdateShadow holds that lock while it shrinks and
// restores the window, and a layout in between would move the menu.
void CLxPopupMenu::RecalcLayout(BOOL)
{
    // A menu whose own bar stands in for the item bar (which is then never made) is placed by that bar.
    if (GetSafeHwnd() == nullptr || (m_bar.GetSafeHwnd() == nullptr && GetMenuBar()->GetSafeHwnd() == nullptr) ||
        m_bar.IsLayoutLocked())
        return;
    const CRect work = WorkArea();
    const int border = GetBorderSize();
    if (m_resizingNow) {
        // The user drags the gripper no further than the work area's edge.
        const int room = IsRightToLeft() ? m_initialLocation.x - work.left : work.right - m_initialLocation.x;
        m_userSize.cx = std::min<int>(m_userSize.cx, room - 2 * border);
        m_userSize.cy =
            std::min<int>(m_userSize.cy, work.bottom - m_initialLocation.y - 2 * border - m_gripperRect.Height());
    }
    // Each layout starts from the point asked for (moved by a resize at the top), not from where the last one put
    // the menu: laid out again from above its button, a menu that may not flip would be taken as opening below that
    // point and stretched over its button.
    int x = std::clamp<int>(m_initialLocation.x, work.left, work.right);
    int y = m_initialLocation.y;
    // With a parent button y stays unclamped, because FitVertically needs the true overflow to
    // decide whether to open above the button.
    if (m_parentButton == nullptr)
        y = std::clamp<int>(y, work.top, work.bottom);
    const BOOL userSized = m_resizingNow || m_resized;
    CSize size = userSized ? m_userSize : GetMenuBar()->CalcDynamicSize(TRUE);
    int cx = size.cx;
    int cy = size.cy;
    // A menu that scrolled in the last layout keeps its scroll bar's room from the start.
    BOOL scrollBarRoom = FALSE;
    if (!userSized) {
        cy += 2 * border;
        // A bar no wider than its minimum width is taken at that width; borders and scroll bar
        // room are added only beyond it.
        if (cx > m_bar.GetMinWidth()) {
            cx += 2 * border;
            scrollBarRoom = m_scrollable && m_scrollBarMode;
            if (scrollBarRoom)
                cx += ::GetSystemMetrics(SM_CXVSCROLL);
        }
        // Locations 0 and 1 are bands at the sides and cost width; the others lie at the top or
        // bottom and cost height. ContentArea takes the same amounts off again.
        if (m_logoLocation <= 1)
            cx += m_logoSize;
        else
            cy += m_logoSize;
    }
    if (m_customizePageMenu)
        cy += ::GetSystemMetrics(SM_CYSMCAPTION) + 5 + 2 * ::GetSystemMetrics(SM_CYBORDER);
    else
        PlaceTearOffBand(cy, cx);
    if (m_maxHeight > 0 && m_maxHeight < cy) {
        m_scrollable = TRUE;
        if (!userSized) {
            const int h = m_maxHeight - 2 * border;
            const int row = std::max(GetRowHeight(), 1);
            // Cuts the limit down to whole rows. With m_maxHeight = 300, a border of 2 and rows of
            // 22, h is 296, the remainder 10, and cy = 286 + 2 + 4 = 292.
            cy = h - (h % row) + 2 + 2 * border;
            m_heightLimited = TRUE;
        }
    }
    m_gripperRect.SetRectEmpty();
    if (m_resizable) {
        const int gripper = GripperHeightFor(m_minWidth);
        const int left = FrameLeft();
        // The gripper is set before cy grows by its height. With cy = 200, a border of 2 and a
        // gripper of 12 it spans 198 to 210, and the menu ends at 212, which leaves the border
        // below it.
        m_gripperRect.SetRect(left + border, cy - border, left + cx - border, cy - border + gripper);
        if (m_gripperOnTop)
            m_gripperRect.SetRect(left + border, border, left + cx - border, border + gripper);
        cy += gripper;
    }
    PlaceBesideFloatingMenuBar(x, y, cx, cy, work);
    m_connected = PlaceConnected(x, y, cx);
    FitHorizontally(x, cx, work);
    FitVertically(y, cy, work);
    // Scrolling may have been turned on just now by the height limit or FitVertically, too late
    // for the width worked out above. scrollBarRoom keeps the width from being added twice.
    if (m_scrollable && m_scrollBarMode && !userSized && !scrollBarRoom && cx > m_bar.GetMinWidth()) {
        const int width = ::GetSystemMetrics(SM_CXVSCROLL);
        cx += width;
        if (!m_gripperRect.IsRectEmpty())
            m_gripperRect.right += width;
    }
    m_location = CPoint(x, y);
    m_finalSize = CSize(cx, cy);
    // m_finalSize excludes the shadow; only the window itself is larger by the depth, and not in
    // customize mode, where no shadow is drawn.
    const int depth = CLxToolBar::CustomizeModeActive ? 0 : m_shadowDepth;
    // A menu on a customize page keeps its position and takes only the size.
    if (m_customizePageMenu)
        SetWindowPos(nullptr, 0, 0, cx + depth, cy + depth, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(nullptr, IsRightToLeft() ? x - cx - depth : x, y, cx + depth, cy + depth,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    if (CLxToolBar::CustomizeModeActive)
        m_bar.AdjustLocations();
    PrepareShadowUnderParent();
    PositionMenuBar(TRUE);
    if (m_scrollable && m_scrollBarMode && !userSized)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxPopupMenu::PrepareShadowUnderParent()
{
    if (m_shadowDepth <= 0 || CLxToolBar::CustomizeModeActive)
        return;
    CRect button;
    CWnd* parent = GetParentButtonRect(button);
    if (parent == nullptr || button.IsRectEmpty())
        return;
    // The shadow is built from what lies under its strips: a parent button there (still hot, say) is painted
    // afresh first.
    CRect window;
    GetWindowRect(window);
    const CRect strips[] = {CRect(window.right - m_shadowDepth, window.top, window.right, window.bottom),
                            CRect(window.left, window.bottom - m_shadowDepth, window.right, window.bottom)};
    // The flag is forced on just for the button's repaint and then put back, because the menu's
    // own frame may not be painted yet; DrawFrame sets it when it is.
    const BOOL drawn = frameDrawn;
    frameDrawn = TRUE;
    for (CRect strip : strips) {
        parent->ScreenToClient(strip);
        CRect meet;
        if (meet.IntersectRect(strip, button)) {
            parent->RedrawWindow(button, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            // The whole button is repainted at once, so a second strip that meets it needs nothing
            // more.
            break;
        }
    }
    frameDrawn = drawn;
}

// The client area inside border, shadow and gripper. Unlike ContentArea it still includes the logo
// and the tear-off band.
CRect CLxPopupMenu::FramedArea() const
{
    CRect area;
    GetClientRect(area);
    const int border = GetBorderSize();
    area.DeflateRect(border, border);
    const int depth = CLxToolBar::CustomizeModeActive ? 0 : m_shadowDepth;
    if (IsRightToLeft())
        area.left += depth;
    else
        area.right -= depth;
    area.bottom -= depth;
    if (!m_gripperRect.IsRectEmpty()) {
        if (m_gripperOnTop)
            area.top += m_gripperRect.Height();
        else
            area.bottom -= m_gripperRect.Height();
    }
    return area;
}

// Compares the requested size with the window's present one, so it is meaningful only before the
// change is applied. Going from 200 by 300 to 220 by 290 gives (20, -10).
CSize CLxPopupMenu::ResizeChange(const WINDOWPOS* position) const
{
    if (!m_resizingNow || (position->flags & SWP_NOSIZE))
        return CSize(0, 0);
    CRect window;
    GetWindowRect(window);
    return CSize(position->cx - window.Width(), position->cy - window.Height());
}

BOOL CLxPopupMenu::CanScrollUp() const
{
    return m_bar.GetFirstVisibleRow() > 0;
}

// With a visible scroll bar the row position decides; otherwise the last button's bottom is
// compared with m_barHeight, which must therefore be up to date. One row of overhang is tolerated:
// with a height of 200 and rows of 22, a bottom at 222 gives FALSE and one at 223 gives TRUE.
BOOL CLxPopupMenu::CanScrollDown() const
{
    if (m_scrollBar.GetSafeHwnd() != nullptr && m_scrollBar.IsWindowVisible())
        return m_bar.GetFirstVisibleRow() < ScrollMaximum();
    const int count = m_bar.GetCount();
    if (count == 0 || m_bar.GetSafeHwnd() == nullptr)
        return FALSE;
    const CLxToolbarButton* last = m_bar.GetButton(count - 1);
    return last->m_rect.bottom > m_barHeight + GetRowHeight();
}

// What is left for the item bar and its scroll controls once each band has given up its room. It
// reads the band rectangles, so they must be set first; an empty one takes nothing.
CRect CLxPopupMenu::ContentArea() const
{
    CRect area;
    GetClientRect(area);
    if (!CLxToolBar::CustomizeModeActive) {
        // In line with the frame, which leaves the shadow's strip on the left in right-to-left layout.
        if (IsRightToLeft())
            area.left += m_shadowDepth;
        else
            area.right -= m_shadowDepth;
        area.bottom -= m_shadowDepth;
    }
    const int border = GetBorderSize();
    area.DeflateRect(border, border);
    switch (m_logoLocation) {
    case 0:
        area.left += m_logoSize;
        break;
    case 1:
        area.right -= m_logoSize;
        break;
    case 2:
        area.top += m_logoSize;
        break;
    default:
        area.bottom -= m_logoSize;
        break;
    }
    area.top += m_tearOffRect.Height();
    if (m_gripperOnTop)
        area.top += m_gripperRect.Height();
    else
        area.bottom -= m_gripperRect.Height();
    return area;
}

// Returns TRUE only if a scroll button appeared, vanished or moved; a bar that was merely moved or
// resized returns FALSE. With force the bar is placed even if its rectangle is unchanged.
BOOL CLxPopupMenu::PositionMenuBar(BOOL force)
{
    if (m_bar.GetSafeHwnd() == nullptr)
        return FALSE;
    CRect area = ContentArea();
    const int border = GetBorderSize();
    const CRect oldUp = m_scrollUpRect;
    const CRect oldDown = m_scrollDownRect;
    m_scrollUpRect.SetRectEmpty();
    m_scrollDownRect.SetRectEmpty();
    if (m_scrollable && m_scrollBarMode) {
        area.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    } else if (m_scrollable) {
        // CanScrollDown reads m_barHeight, so it gets a provisional value here and another once
        // the up button has taken its share. A menu of 200 with an up button of 12 and a border of
        // 2 is tested for the down button with 186.
        m_barHeight = area.Height();
        if (CanScrollUp()) {
            m_scrollUpRect.SetRect(area.left, area.top + border, area.right, area.top + border + m_scrollButtonHeight);
            area.top += m_scrollButtonHeight + border;
        }
        m_barHeight = area.Height();
        if (CanScrollDown()) {
            m_scrollDownRect.SetRect(area.left, area.bottom - m_scrollButtonHeight, area.right, area.bottom);
            area.bottom -= m_scrollButtonHeight + border;
        }
    } else if (!m_animationDone) {
        KillTimer(2);
    }
    const BOOL changed = oldUp != m_scrollUpRect || oldDown != m_scrollDownRect;
    CRect current;
    m_bar.GetWindowRect(current);
    ScreenToClient(current);
    if (!changed && !force && current == area) {
        m_bar.AdjustLocations();
        return FALSE;
    }
    // The bar's minimum width would keep it wider than its room, so it is lowered to fit. The
    // scroll bar's width is added back because RecalcLayout compares the minimum with the menu's
    // full width.
    if (area.Width() < m_bar.GetMinWidth() && m_bar.GetColumnCount() <= 1) {
        m_bar.ForgetColumns();
        m_bar.SetMinWidth(area.Width() + (m_scrollable && m_scrollBarMode ? ::GetSystemMetrics(SM_CXVSCROLL) : 0));
    }
    m_bar.SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | (m_animationDone ? 0 : SWP_NOREDRAW));
    // The final height has to be stored before UpdateScrollBar, which derives the range and page
    // size from it.
    m_barHeight = area.Height();
    m_bar.AdjustLocations();
    UpdateScrollBar();
    if (changed) {
        // The old places are invalidated too, or a button that vanished would stay on the screen.
        InvalidateRect(oldUp);
        InvalidateRect(oldDown);
        InvalidateRect(m_scrollUpRect);
        InvalidateRect(m_scrollDownRect);
        UpdateWindow();
    }
    return changed;
}

// The highest first row, taking one row of equal height per button. With 20 buttons of 22 and a
// bar 200 high, 240 pixels are hidden; 240 / 22 = 10, and the added 1 brings the partly hidden
// last row fully into view, giving 11. Far fewer buttons give a negative number, which becomes 0.
int CLxPopupMenu::ScrollMaximum() const
{
    const int row = GetRowHeight();
    if (m_bar.GetCount() == 0 || row <= 0)
        return 0;
    return std::max(0, (m_bar.GetCount() * row - m_barHeight) / row + 1);
}

// Places the scroll bar in the strip PositionMenuBar kept free to the right of the item bar, so
// the bar must already be in its final place. The control is created on first use and moved after
// that.
void CLxPopupMenu::UpdateScrollBar()
{
    if (!m_scrollable || !m_scrollBarMode || m_bar.GetSafeHwnd() == nullptr)
        return;
    CRect barRect;
    m_bar.GetWindowRect(barRect);
    ScreenToClient(barRect);
    const CRect strip(barRect.right, barRect.top, barRect.right + ::GetSystemMetrics(SM_CXVSCROLL), barRect.bottom);
    if (m_scrollBar.GetSafeHwnd() == nullptr)
        m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, strip, this, 1);
    else
        m_scrollBar.MoveWindow(strip);
    const int row = GetRowHeight();
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS};
    if (m_bar.GetCount() > 0 && row > 0) {
        info.nMax = ScrollMaximum();
        // Windows lets the thumb go no further than nMax - nPage + 1, so a page of 1 makes
        // ScrollMaximum itself reachable. The real page, in rows, goes to the item bar instead.
        info.nPage = 1;
        m_bar.SetPageSize(m_barHeight / row);
    } else {
        m_bar.SetPageSize(0);
    }
    info.nPos = m_bar.GetFirstVisibleRow();
    m_scrollBar.SetScrollInfo(&info, TRUE);
    m_scrollBar.EnableScrollBar(info.nMax > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    m_scrollBar.EnableWindow(TRUE);
}

// Tells which part of the menu a screen point is on: 1 the side shadow, 2 the bottom shadow, 3 the
// logo, 4 outside the window, 5 the tear-off band, and 0 the rest. While a child popup is active
// the answer is 0 for every point, even one outside.
int CLxPopupMenu::HitTest(CPoint screenPoint) const
{
    if (HasActiveChildPopup())
        return 0;
    CRect client;
    GetClientRect(client);
    CPoint point = screenPoint;
    ScreenToClient(&point);
    if (!client.PtInRect(point))
        return 4;
    if (m_logoSize > 0) {
        // The band with the border on its outer side; the shadow strips are not part of it.
        CRect logo = client;
        if (!CLxToolBar::CustomizeModeActive) {
            if (IsRightToLeft())
                logo.left += m_shadowDepth;
            else
                logo.right -= m_shadowDepth;
            logo.bottom -= m_shadowDepth;
        }
        // Measured from the client edge, so the border counts as logo: a logo of 24 with a border
        // of 2 answers over 26 pixels.
        const int band = m_logoSize + GetBorderSize();
        switch (m_logoLocation) {
        case 0: logo.right = logo.left + band; break;
        case 1: logo.left = logo.right - band; break;
        case 2: logo.bottom = logo.top + band; break;
        default: logo.top = logo.bottom - band; break;
        }
        if (logo.PtInRect(point))
            return 3;
    }
    if (m_shadowDepth > 0) {
        // The side strip is tested first, so the corner where both strips meet answers 1.
        if (IsRightToLeft() ? point.x < client.left + m_shadowDepth : point.x > client.right - m_shadowDepth)
            return 1;
        if (point.y > client.bottom - m_shadowDepth)
            return 2;
    }
    if (m_tearOffRect.PtInRect(point))
        return 5;
    return 0;
}
