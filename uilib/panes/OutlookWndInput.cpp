// CLxOutlookWnd input: page activation, the splitter drag, the cursor, scroll-button clicks, dragged outlook buttons
// and the page tooltips.
#include "framework/Pch.h"
#include "uilib/panes/OutlookWnd.h"

#include "framework/View.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Handles user input for the pane and switches its pages. SetActiveTab is the centre: it asks for
// a veto, moves activeTab, then either slides the buttons through AnimatePageSwitch or swaps the
// page windows at once, and ends with the bar title and the focus. The mouse handlers offer a
// point to the splitter first, then to the caption buttons, then to the base class. A splitter
// drag is held in splitterDragging together with the mouse capture, and EndSplitterDrag ends both.
// Tooltip tools are registered again whenever the tooltip control is created anew.
constexpr UINT kNavInputToolTipKind = 4;

// Sets the dock managers' layout lock for its lifetime and restores the value it found: the page resizes of a
// switch must not start a frame layout halfway.
class PageSwitchLayoutLock {
public:
    PageSwitchLayoutLock() : m_saved(g_dockLayoutSuspended) { g_dockLayoutSuspended = TRUE; }
    ~PageSwitchLayoutLock() { g_dockLayoutSuspended = m_saved; }
    // A copy would put the saved value back a second time, possibly after another lock had set the
    // flag.
    PageSwitchLayoutLock(const PageSwitchLayoutLock&) = delete;
    PageSwitchLayoutLock& operator=(const PageSwitchLayoutLock&) = delete;

private:
    BOOL m_saved;
};

} // namespace

// Returns TRUE when the page is already active, without firing the change notification again. A
// bad index or a veto returns FALSE and leaves activeTab as it was.
BOOL CLxOutlookWnd::SetActiveTab(int index)
{
    if (index < 0 || index >= tabCount)
        return FALSE;
    if (index == activeTab)
        return TRUE;
    // A TRUE result is a veto, so this must run before any state changes.
    if (FireChangingActiveTab(index))
        return FALSE;
    const BOOL animate = ShouldAnimatePageSwitch(index);
    const int previous = activeTab;
    // Fetched before activeTab moves, so that it is the outgoing page.
    CWnd* oldWindow = GetActiveWnd();
    activeTab = index;
    CWnd* window = tabs[index]->window;
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return FALSE;
    const BOOL hadOld = oldWindow != nullptr && oldWindow->GetSafeHwnd() != nullptr;
    if (animate && hadOld && previous >= 0) {
        AnimatePageSwitch(previous, index, oldWindow, window);
    } else {
        if (hadOld)
            oldWindow->ShowWindow(SW_HIDE);
        RecalcLayout();
        // While the pane is minimized the new page becomes the active one but its window is not
        // shown; ToggleMinimized shows it when the pane widens.
        if (!minimized) {
            window->ShowWindow(SW_SHOW);
            window->BringWindowToTop();
            const UINT flags = SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;
            PageSwitchLayoutLock lock;
            // Windows sends no WM_SIZE when the size stays the same. Going one pixel wider and
            // back, say 201 and then 200, makes the page lay itself out even if it already had the
            // right size.
            window->SetWindowPos(nullptr, 0, 0, pageRect.Width() + 1, pageRect.Height(), flags);
            window->SetWindowPos(nullptr, 0, 0, pageRect.Width(), pageRect.Height(), flags);
        }
    }
    auto* bar = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, GetParent());
    if (bar != nullptr && bar->GetTabsOption()) {
        bar->SetWindowText(tabs[index]->label);
        // A docked bar, or one without a parent, draws its own frame; otherwise the parent
        // window's frame is refreshed. SWP_FRAMECHANGED has the non-client area recalculated,
        // which the new title may need.
        CWnd* framed = bar->IsDocked() || bar->GetParent() == nullptr ? bar : bar->GetParent();
        framed->SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The very first activation, with previous at -1, leaves the focus alone.
    if (previous >= 0) {
        CView* view = DYNAMIC_DOWNCAST(CView, window);
        CFrameWnd* frame = view != nullptr ? view->GetParentFrame() : nullptr;
        // A view is activated through its frame, so that the frame's record of the active view
        // stays in step with the focus.
        if (frame != nullptr && !dontActivateView)
            frame->SetActiveView(view);
        // A minimised pane keeps its page hidden; the keyboard stays where it was rather than going to a window
        // nobody sees.
        else if (!minimized)
            window->SetFocus();
    }
    return TRUE;
}

BOOL CLxOutlookWnd::animatePageSwitch = FALSE;

// Slides only for a mouse click on a page button, when the hot and the pressed tab are the same
// one. A switch made from code while no button is hot takes the plain path. Without a host there
// is nobody to object, so the answer is TRUE.
BOOL CLxOutlookWnd::ShouldAnimatePageSwitch(int index) const
{
    if (!animatePageSwitch || hotTab == -1 || hotTab != pressedTab || IsNavigationPaneMode() ||
        g_globalUiData.isRemoteSession)
        return FALSE;
    CLxOutlookWndHost* host = GetHost();
    return host == nullptr || host->CanAnimatePageSwitch(index);
}

// Shrinks the old page in steps of 30 pixels while the buttons between the two pages slide over
// the space it gives up. Moving to an earlier page slides them down, moving to a later one slides
// them up. The tab rectangles are shifted directly, so they are provisional until RecalcLayout
// runs at the end.
void CLxOutlookWnd::AnimatePageSwitch(int previous, int index, CWnd* oldWindow, CWnd* window)
{
    const BOOL down = index < previous;
    const int step = down ? 30 : -30;
    CRect oldRect;
    oldWindow->GetWindowRect(oldRect);
    ScreenToClient(oldRect);
    // Division truncates: a page 200 pixels high gives 6 steps, and the last 20 pixels are left to
    // the final layout. Each step sleeps 10 ms on the calling thread, so 600 pixels take at least
    // 200 ms.
    const int count = std::abs(oldRect.Height() / step);

    const BOOL scrollShown = scrollButtonsShown;
    // Remembered because the buttons are hidden for the slide and must come back with the same
    // enabled state.
    const BOOL upEnabled = scrollUpButton.GetSafeHwnd() != nullptr && scrollUpButton.IsWindowEnabled();
    const BOOL downEnabled = scrollDownButton.GetSafeHwnd() != nullptr && scrollDownButton.IsWindowEnabled();
    if (scrollShown) {
        // Hidden without a new layout, so that the buttons slide from the places they had: the two that made
        // room for the scroll buttons take the full width again.
        scrollButtonsShown = FALSE;
        scrollUpButton.ShowWindow(SW_HIDE);
        scrollDownButton.ShowWindow(SW_HIDE);
        int right = 0;
        for (const CLxTabInfo* info : tabs)
            right = std::max(right, static_cast<int>(info->rect.right));
        for (CLxTabInfo* info : tabs) {
            // An empty rectangle marks a button that is not laid out, and widening it could make
            // it drawable.
            if (!info->rect.IsRectEmpty())
                info->rect.right = right;
        }
    }

    CRect band;
    if (down) {
        // The band is the 30 pixel strip that the trailing button uncovers in each step. Going
        // down, that is the top of the button after the new page; going up, it is the bottom of
        // the new page's own button.
        const CLxTabInfo* below = TabAt(index + 1);
        band = below != nullptr ? below->rect : tabs[index]->rect;
        band.bottom = band.top + 30;
    } else {
        band = tabs[index]->rect;
        band.top = band.bottom - 30;
    }
    // The same set moves in both directions: between pages 1 and 3, buttons 2 and 3 slide.
    const int first = std::min(previous, index) + 1;
    const int last = std::max(previous, index);

    // The moving buttons draw over the page windows while they slide.
    const BOOL clipped = (GetStyle() & WS_CLIPCHILDREN) != 0;
    ModifyStyle(WS_CLIPCHILDREN, 0);
    {
        // The inner block restores the font, releases the DC and lifts the layout lock before
        // RecalcLayout is called below.
        CClientDC dc(this);
        FontSelector font(dc, &g_globalUiData.regularFont);
        PageSwitchLayoutLock lock;
        for (int i = 0; i < count; ++i) {
            if (down)
                oldRect.top += step;
            else
                oldRect.bottom += step;
            oldWindow->SetWindowPos(nullptr, oldRect.left, oldRect.top, oldRect.Width(), std::max(0, oldRect.Height()),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
            for (int tab = first; tab <= last; ++tab) {
                if (CLxTabInfo* info = TabAt(tab)) {
                    info->rect.OffsetRect(0, step);
                    // allowPressed is FALSE because the clicked button is still pressedTab and
                    // would otherwise slide along in its pressed look.
                    DrawPageButton(&dc, tab, FALSE);
                }
            }
            // Erases what the buttons left behind; the band then moves on with them.
            dc.FillRect(band, &g_globalUiData.brBarFace);
            band.OffsetRect(0, step);
            ::Sleep(10);
        }
        if (scrollShown)
            EnableScrollButtons(TRUE, upEnabled, downEnabled);
    }
    if (clipped)
        ModifyStyle(0, WS_CLIPCHILDREN);
    oldWindow->ShowWindow(SW_HIDE);
    RecalcLayout();
    if (CLxOutlookWndHost* host = GetHost())
        host->OnAnimatedPageSwitch(index);
    // Shown with SWP_NOREDRAW, so that the page and its children are painted in one go by the
    // RedrawWindow below.
    window->SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
    window->BringWindowToTop();
    window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CLxOutlookWnd::ActivateDefaultTab()
{
    // SetActiveTab does nothing for a page that is already active. Resetting activeTab to -1 lets
    // a call for the same page run in full, and keeps that call from taking the focus.
    if (activeTab >= 0 && activeTab == defaultActiveTab) {
        CWnd* window = tabs[activeTab]->window;
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            window->ShowWindow(SW_HIDE);
        activeTab = -1;
    }
    CLxBaseTabWnd::ActivateDefaultTab();
}

// Hovering over a page button with a dragged outlook button opens that page, so that the user can
// go on to drop inside it. Anything else being dragged is refused.
DWORD CLxOutlookWnd::OnDragOver(IDataObject* data, DWORD keyState, CPoint point)
{
    CLxToolbarButton* button = CLxToolbarButton::CreateFromOleData(data);
    if (button == nullptr)
        return DROPEFFECT_NONE;
    CRuntimeClass* outlookButton = CRuntimeClass::FromName("CLxOutlookButton");
    const BOOL accepted = outlookButton != nullptr && button->IsKindOf(outlookButton);
    // The button was built from the data only to learn its class, and this method owns it.
    delete button;
    if (!accepted)
        return DROPEFFECT_NONE;
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->visible && tabs[i]->rect.PtInRect(point)) {
            SetActiveTab(i);
            return (keyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        }
    }
    return DROPEFFECT_NONE;
}

BOOL CLxOutlookWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CLxOutlookWndHost* host = GetHost();
    const HWND from = reinterpret_cast<HWND>(lParam);
    // Menu and accelerator commands come with a null lParam, and GetSafeHwnd is also null for a
    // scroll button that was not created. Without the test for null the two would match.
    if (host != nullptr && from != nullptr &&
        (from == scrollUpButton.GetSafeHwnd() || from == scrollDownButton.GetSafeHwnd())) {
        const BOOL down = from == scrollDownButton.GetSafeHwnd();
        host->OnScroll(down);
        // Scrolling to the end can disable the clicked button, and a disabled window that keeps
        // the focus would swallow the keyboard.
        if (!::IsWindowEnabled(from))
            SetFocus();
        return TRUE;
    }
    return CLxBaseTabWnd::OnCommand(wParam, lParam);
}

BOOL CLxOutlookWnd::PreTranslateMessage(MSG* msg)
{
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr && IsToolTipRelayMessage(msg->message, TRUE))
        toolTip->RelayEvent(msg);
    return CLxBaseTabWnd::PreTranslateMessage(msg);
}

void CLxOutlookWnd::OnLButtonDown(UINT flags, CPoint point)
{
    if (splitterRect.PtInRect(point)) {
        splitterDragging = TRUE;
        // Capture keeps the moves and the release coming here when the pointer leaves the pane.
        SetCapture();
        return;
    }
    PressCaptionButton(point);
    CLxBaseTabWnd::OnLButtonDown(flags, point);
}

// Does nothing when no drag is running, so button-up and cancel can both call it unconditionally.
void CLxOutlookWnd::EndSplitterDrag()
{
    if (!splitterDragging)
        return;
    // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
    splitterDragging = FALSE;
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
}

void CLxOutlookWnd::OnLButtonUp(UINT flags, CPoint point)
{
    EndSplitterDrag();
    ReleaseCaptionButtons(point);
    CLxBaseTabWnd::OnLButtonUp(flags, point);
}

// Turns the pointer's distance from the splitter into whole buttons. With tabsHeight 24 and the
// splitter top at 200, a pointer at 150 gives 50 / 24 = 2 more large buttons; less than 24 pixels
// either way changes nothing.
void CLxOutlookWnd::DragSplitter(CPoint point)
{
    // A zero height would divide by zero below.
    if (tabsHeight == 0 || requestedLargeButtons == -1)
        return;
    const int delta = (splitterRect.top - point.y) / tabsHeight;
    if (delta == 0)
        return;
    const int before = requestedLargeButtons;
    requestedLargeButtons = std::clamp(requestedLargeButtons + delta, 0, GetVisibleTabCount());
    if (requestedLargeButtons == before)
        return;
    RecalcLayoutByUser();
    // Read after the layout has run: the pointer is put on the splitter's new place, so that the
    // next move is measured from there.
    CPoint cursor(point.x, splitterRect.CenterPoint().y);
    ClientToScreen(&cursor);
    ::SetCursorPos(cursor.x, cursor.y);
}

void CLxOutlookWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (splitterDragging) {
        DragSplitter(point);
        return;
    }
    TrackCaptionButtons(point, (flags & MK_LBUTTON) != 0);
    CLxBaseTabWnd::OnMouseMove(flags, point);
}

void CLxOutlookWnd::OnCancelMode()
{
    CLxBaseTabWnd::OnCancelMode();
    EndSplitterDrag();
    ResetCaptionButtons();
}

BOOL CLxOutlookWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // WM_SETCURSOR carries no coordinates, so the position is asked for.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (splitterRect.PtInRect(point)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    }
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->rect.PtInRect(point)) {
            ::SetCursor(g_globalUiData.GetHandCursor());
            return TRUE;
        }
    }
    return CLxWnd::OnSetCursor(window, hitTest, message);
}

void CLxOutlookWnd::AddToolTipTools()
{
    for (CLxTabInfo* info : tabs)
        AddTabTools(info);
    // Registered with an empty rectangle; PlaceCaptionButtons supplies the real one and the
    // matching text.
    toolTip->AddTool(this, minimizeText, CRect(), kMinimizeToolId);
}

LRESULT CLxOutlookWnd::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // wParam is a bit mask of tooltip kinds, and a message without this kind's bit is ignored.
    if ((wParam & kNavInputToolTipKind) == 0)
        return 0;
    CreateToolTipCtrl(toolTip, this, kNavInputToolTipKind);
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr) {
        AddToolTipTools();
        RecalcLayout();
    }
    return 0;
}
