// CLxDialogBar: a docking pane made from a dialog template; its dialog implementation serves the controls,
// and the pane's scroll buttons page through a content larger than the pane.
#include "framework/Pch.h"
#include "uilib/docking/DialogBar.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/Gesture.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Hosts a dialog's controls in a docking pane and moves them when the pane is smaller than the
// dialog. Window messages are split between m_impl, which is asked first about tooltip texts, the
// cursor and info-tip clicks, and the docking base class, which runs the caption and the pane
// buttons. Scrolling starts in OnInitDialog, which records the dialog extent; RecalcScrollRange
// derives the range from it and the client area, and ScrollBy moves the child windows and stores
// the offset. An extent of zero switches scrolling off.
IMPLEMENT_SERIAL(CLxDialogBar, CLxDockingControlBar, VERSIONABLE_SCHEMA | 2)

namespace {

// A registered message has its number at run time only, and ON_REGISTERED_MESSAGE stores the
// address of a variable, so this must stay a variable with static lifetime.
const UINT dialogBarLookChangedMessage = CLxVisualManager::ChangeMessage();

// Hit codes on which the pane's own button handling runs: the caption and its and the scroll buttons.
BOOL IsPaneButtonHit(int hit, BOOL withCaptionButtons)
{
    if (hit == HTCAPTION)
        return TRUE;
    // Zero and negative codes such as HTNOWHERE and HTTRANSPARENT are refused before the cast,
    // which would turn -1 into 4294967295.
    if (hit <= 0)
        return FALSE;
    const UINT code = static_cast<UINT>(hit);
    if (code >= kHitScrollUpButton && code <= kHitScrollRightButton)
        return TRUE;
    return withCaptionButtons && (code == kHitMenuToggleButton || code == kHitPinButton || code == kHitCloseButton);
}

// One axis of a scroll code: the move for a code, with the scroll buttons that come and go at the start.
int ScrollAxisDelta(BYTE code, int offset, int line, int page, int extent, int buttonSize)
{
    int delta = 0;
    switch (code) {
    case 0: delta = -line; break;
    case 1: delta = line; break;
    case 2: delta = -page; break;
    case 3: delta = page; break;
    case 6: delta = -offset; break;
    // The whole extent is more than the range can hold; the clamp in ScrollBy cuts the move down
    // to the end.
    case 7: delta = extent; break;
    // An unlisted code, such as the 0xFF that OnGesturePan puts in the other byte, leaves this
    // axis where it is.
    default: return 0;
    }
    // Leaving the start makes room for the start button, and returning near it takes that room
    // back. With a line of 5 and a button of 10, a step from 0 moves 15; the step back would reach
    // 10, which is not above the button size, so it moves -15 and lands on 0 again.
    if (delta > 0 && offset == 0)
        delta += buttonSize;
    else if (delta < 0 && offset + delta <= buttonSize)
        delta -= buttonSize;
    return delta;
}

} // namespace

BEGIN_MESSAGE_MAP(CLxDialogBar, CLxDockingControlBar)
    ON_WM_CREATE()
    ON_MESSAGE(WM_INITDIALOG, OnInitDialog)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
    ON_REGISTERED_MESSAGE(dialogBarLookChangedMessage, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateDialogToolTips)
END_MESSAGE_MAP()

CLxDialogBar::CLxDialogBar() = default;

int CLxDialogBar::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CLxDockingControlBar::OnCreate(createStruct) == -1)
        return -1;
    // The result of m_impl is passed on, so a -1 from it also makes the window creation fail.
    return m_impl.OnCreate();
}

LRESULT CLxDialogBar::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    OnInitDialogMessage(wParam, lParam);
    Default();
    if (m_impl.m_visualManagerMode) {
        m_impl.EnableVisualManagerMode(TRUE, FALSE, nullptr);
        // Cleared after the mode is enabled, so that this value stands whatever the call has set.
        m_impl.m_transparentStatics = FALSE;
    }
    if (scrollingEnabled) {
        CRect client;
        GetClientRect(client);
        // The client size at this moment is taken as the full size of the dialog, so later
        // shrinking of the pane is measured against it.
        m_dialogExtent = client.Size();
        CLxGestureConfig gestures;
        gestures.EnablePan(TRUE, GC_PAN | GC_PAN_WITH_SINGLE_FINGER_VERTICALLY |
                                     GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY | GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA);
        g_gestureManager.SetGestureConfig(m_hWnd, gestures);
    }
    AdjustControlsLayout();
    return TRUE;
}

BOOL CLxDialogBar::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // The rebar background needs both flags; otherwise the visual manager may paint a dialog
    // background, and the plain button-face fill covers the case that it declines.
    if (m_impl.m_visualManagerMode && m_rebarBackground)
        look->FillThemedRebarBackground(pDC, this, client, client);
    else if (!look->FillDialogBackground(pDC, this, client))
        pDC->FillRect(client, &g_globalUiData.brBtnFace);
    // The info tips come last, as the background would paint over them.
    m_impl.DrawControlInfoTips(pDC);
    return TRUE;
}

void CLxDialogBar::FillPaneBackground(CDC* pDC, CRect rect)
{
    if (m_impl.m_visualManagerMode && CLxVisualManager::GetInstance()->FillDialogBackground(pDC, this, rect))
        return;
    CLxDockingControlBar::FillPaneBackground(pDC, rect);
}

void CLxDialogBar::OnSize(UINT type, int cx, int cy)
{
    // The base class goes first, so that the controls and the tooltip area are laid out after it
    // has handled the new size.
    CLxDockingControlBar::OnSize(type, cx, cy);
    AdjustControlsLayout();
    m_impl.UpdateToolTipRect();
}

void CLxDialogBar::OnWindowPosChanging(WINDOWPOS* pos)
{
    // The default handling may change the proposed position, so the minimum is enforced on its
    // outcome.
    Default();
    // A pure move carries no size (cx and cy are 0): raising it would send a bar that only moves, as while an
    // auto-hide pane slides, to the bottom of the z-order.
    if (IsResizable() || (pos->flags & SWP_NOSIZE))
        return;
    const CSize minimum = GetMinSize();
    BOOL raised = FALSE;
    // Only the thickness is held to the minimum: the height of a horizontal bar, the width of a
    // vertical one. With a minimum height of 40, a proposed 25 becomes 40.
    if (IsHorizontal() && pos->cy < minimum.cy) {
        pos->cy = minimum.cy;
        raised = TRUE;
    } else if (!IsHorizontal() && pos->cx < minimum.cx) {
        pos->cx = minimum.cx;
        raised = TRUE;
    }
    if (raised) {
        pos->hwndInsertAfter = HWND_BOTTOM;
        // With SWP_NOZORDER still set, Windows would ignore hwndInsertAfter.
        pos->flags &= ~SWP_NOZORDER;
    }
}

void CLxDialogBar::OnLButtonDown(UINT flags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    // HitTest takes screen coordinates. Clicks outside the caption and the pane buttons go to the
    // default handling, so that they do not start the pane's own mouse actions.
    if (IsPaneButtonHit(HitTest(screen, TRUE), TRUE))
        CLxDockingControlBar::OnLButtonDown(flags, point);
    else
        Default();
}

void CLxDialogBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    // Unlike a single click, a double click on the menu, pin or close button is not passed to the
    // pane's handling.
    if (IsPaneButtonHit(HitTest(screen, TRUE), FALSE))
        CLxDockingControlBar::OnLButtonDblClk(flags, point);
    else
        Default();
}

void CLxDialogBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_impl.OnClickInfoTip(point))
        CLxDockingControlBar::OnLButtonUp(flags, point);
}

void CLxDialogBar::OnMouseMove(UINT flags, CPoint point)
{
    CLxDockingControlBar::OnMouseMove(flags, point);
    if (m_impl.m_toolTip == nullptr || m_impl.m_toolTip->GetSafeHwnd() == nullptr || !m_impl.HasInfoTips())
        return;
    CString text;
    CString description;
    BOOL clickable = FALSE;
    const HWND hit = m_impl.HitTestInfoTip(point, text, description, clickable);
    // The shown tooltip is popped when the pointer enters another info tip or leaves one (a null
    // window), so that an old text does not linger.
    if (hit != m_lastInfoTip) {
        m_impl.m_toolTip->SendMessage(TTM_POP);
        m_lastInfoTip = hit;
    }
}

BOOL CLxDialogBar::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (m_impl.OnSetCursor())
        return TRUE;
    return static_cast<BOOL>(Default());
}

HBRUSH CLxDialogBar::OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor)
{
    if (m_impl.m_visualManagerMode) {
        // A null brush means that m_impl has no colour for this control, and the base class
        // decides.
        if (HBRUSH brush = m_impl.OnCtlColor(dc, child, ctlColor))
            return brush;
    }
    return CLxDockingControlBar::OnCtlColor(dc, child, ctlColor);
}

void CLxDialogBar::OnDestroy()
{
    // WM_DESTROY reaches a window before its children are destroyed, so m_impl can still reach the
    // controls here.
    m_impl.OnDestroy();
    CLxDockingControlBar::OnDestroy();
}

BOOL CLxDialogBar::OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result)
{
    if (m_impl.OnNeedToolTipText(header, result))
        return TRUE;
    return OnCaptionToolTipText(id, header, result);
}

LRESULT CLxDialogBar::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    if (m_impl.m_visualManagerMode)
        m_impl.OnChangeVisualManager();
    return OnChangeLook(wParam, lParam);
}

LRESULT CLxDialogBar::OnUpdateDialogToolTips(WPARAM wParam, LPARAM lParam)
{
    // The lowest bit selects the dialog's tooltips; the base class gets the message in either
    // case.
    if (wParam & 1)
        m_impl.UpdateToolTips();
    return OnUpdateToolTips(wParam, lParam);
}

BOOL CLxDialogBar::PreTranslateMessage(MSG* pMsg)
{
    // Mouse messages go to the child controls, so the tooltip sees them only if they are relayed
    // from here, before dispatch.
    if (m_impl.m_toolTip != nullptr && m_impl.m_toolTip->GetSafeHwnd() != nullptr &&
        IsToolTipRelayMessage(pMsg->message, FALSE))
        m_impl.m_toolTip->RelayEvent(pMsg);
    return CLxDockingControlBar::PreTranslateMessage(pMsg);
}

// ---- Scrolling ----

BOOL CLxDialogBar::CanScrollHorz(BOOL towardsStart) const
{
    // Horizontal scrolling is not offered in a right-to-left layout. The window test comes before
    // GetExStyle, which needs a handle.
    if (m_dialogExtent.cx == 0 || m_scrollRange.cx <= 0 || m_hWnd == nullptr || (GetExStyle() & WS_EX_LAYOUTRTL))
        return FALSE;
    return towardsStart ? m_scrollOffset.cx > 0 : m_scrollOffset.cx < m_scrollRange.cx;
}

BOOL CLxDialogBar::CanScrollVert(BOOL towardsStart) const
{
    if (m_dialogExtent.cy == 0 || m_scrollRange.cy <= 0)
        return FALSE;
    return towardsStart ? m_scrollOffset.cy > 0 : m_scrollOffset.cy < m_scrollRange.cy;
}

void CLxDialogBar::ScrollContent(UINT code)
{
    if (m_dialogExtent == CSize(0, 0) || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    const int buttonSize = GetScrollButtonSize();
    // Both axes are decoded from one code: 0x01FF has 0xFF low, so nothing moves horizontally, and
    // 1 high, one line forward vertically.
    const CSize delta(ScrollAxisDelta(static_cast<BYTE>(code & 0xFF), m_scrollOffset.cx, m_lineStep.cx, client.Width(),
                                      m_dialogExtent.cx, buttonSize),
                      ScrollAxisDelta(static_cast<BYTE>((code >> 8) & 0xFF), m_scrollOffset.cy, m_lineStep.cy,
                                      client.Height(), m_dialogExtent.cy, buttonSize));
    ScrollBy(delta);
}

void CLxDialogBar::ScrollBy(CSize delta)
{
    if (delta == CSize(0, 0) || m_dialogExtent == CSize(0, 0) || m_hWnd == nullptr)
        return;
    // With an offset of 20, a delta of 50 and a range of 40, the new offset is 40 and the children
    // move by 20 - 40 = -20.
    const CSize offset(std::clamp(m_scrollOffset.cx + delta.cx, 0L, std::max(0L, m_scrollRange.cx)),
                       std::clamp(m_scrollOffset.cy + delta.cy, 0L, std::max(0L, m_scrollRange.cy)));
    if (offset == m_scrollOffset)
        return;
    const CSize move = m_scrollOffset - offset;
    // Drawing is off while the children move one by one; SetRedraw(TRUE) does not repaint by
    // itself, hence the full redraw at the end.
    SetRedraw(FALSE);
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect rect;
        child->GetWindowRect(rect);
        ScreenToClient(rect);
        child->SetWindowPos(nullptr, rect.left + move.cx, rect.top + move.cy, 0, 0,
                            SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
    }
    m_scrollOffset = offset;
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CLxDialogBar::RecalcScrollRange()
{
    // The flag stops re-entry, as moving the content and placing the buttons below can lead to
    // another recalculation.
    if (m_hWnd == nullptr || m_dialogExtent == CSize(0, 0) || m_recalculating)
        return;
    m_recalculating = TRUE;
    CRect client;
    GetClientRect(client);
    const int buttonSize = GetScrollButtonSize();
    CSize range(m_dialogExtent.cx - client.Width(), m_dialogExtent.cy - client.Height());
    CSize offset = m_scrollOffset;
    if (range.cx < 1) {
        range.cx = 0;
        offset.cx = 0;
    } else if (CanScrollHorz(TRUE) && CanScrollHorz(FALSE)) {
        range.cx -= buttonSize;
    }
    if (range.cy < 1) {
        range.cy = 0;
        offset.cy = 0;
    } else if (CanScrollVert(TRUE) && CanScrollVert(FALSE)) {
        range.cy -= buttonSize;
    }
    if (range.cx > 0 && offset.cx >= range.cx)
        offset.cx = range.cx;
    if (range.cy > 0 && offset.cy >= range.cy)
        offset.cy = range.cy;
    // A remainder no larger than a button is dropped, since the button would cover as much as
    // scrolling reveals: 8 hidden units with a button of 10 give a range of 0.
    if (range.cx <= buttonSize)
        range.cx = 0;
    if (range.cy <= buttonSize)
        range.cy = 0;
    // Stored before ScrollBy, which clamps against the member.
    m_scrollRange = range;
    // An offset past a range that became 0 is brought back too, so that no content stays out of reach.
    offset.cx = std::clamp(offset.cx, 0L, range.cx);
    offset.cy = std::clamp(offset.cy, 0L, range.cy);
    ScrollBy(offset - m_scrollOffset);
    RepositionScrollButtons();
    m_recalculating = FALSE;
}

BOOL CLxDialogBar::OnGesturePan(CPoint previous, CPoint current, CSize& overpan)
{
    overpan = CSize(0, 0);
    if (m_dialogExtent == CSize(0, 0))
        return FALSE;
    // An unchanged x counts as a vertical pan; any other movement is treated as horizontal.
    const BOOL vertical = previous.x == current.x;
    const BOOL canBack = vertical ? CanScrollVert(TRUE) : CanScrollHorz(TRUE);
    const BOOL canForward = vertical ? CanScrollVert(FALSE) : CanScrollHorz(FALSE);
    if (!canBack && !canForward)
        return FALSE;
    const int movement = vertical ? current.y - previous.y : current.x - previous.x;
    // Dragging the content down or right shows what lies before it.
    const BOOL towardsStart = movement > 0;
    if (towardsStart ? canBack : canForward) {
        const UINT code = towardsStart ? 0 : 1;
        // The other axis gets 0xFF, which moves nothing: dragging up gives 0x01FF, one line
        // forward vertically.
        ScrollAndReframe(vertical ? (code << 8) | 0xFF : 0xFF00 | code);
    } else if (vertical) {
        // The content is at its end in this direction, so one line step is reported as overpan and
        // nothing scrolls.
        overpan.cy = m_lineStep.cy;
    } else {
        overpan.cx = m_lineStep.cx;
    }
    return TRUE;
}
