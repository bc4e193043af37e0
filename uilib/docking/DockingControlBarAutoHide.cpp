// CLxDockingControlBar: auto-hide mode, the slide animation and the hide check.
#include "framework/Pch.h"
#include "uilib/docking/DockingControlBar.h"

#include "uilib/controls/InplaceToolTipCtrl.h"
#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/Slider.h"
#include "uilib/foundation/FoundationServices.h"

namespace {

// Gives the window's rectangle in the parent's client coordinates. With a null parent, or one
// without a window, the rectangle stays in screen coordinates, so rectangles are comparable only
// when measured against the same parent.
void RectInParent(CWnd* window, CWnd* parent, CRect& rect)
{
    window->GetWindowRect(rect);
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr)
        parent->ScreenToClient(rect);
}

BOOL IsWindowOrDescendant(HWND window, const CWnd* root)
{
    // IsChild covers descendants at any depth but not the root itself, hence the separate equality
    // test. A null or windowless root matches nothing.
    return root != nullptr && root->GetSafeHwnd() != nullptr &&
           (window == root->GetSafeHwnd() || ::IsChild(root->GetSafeHwnd(), window));
}

// A library in-place tooltip, or a window inside one.
BOOL IsInPlaceToolTip(HWND window)
{
    for (; window != nullptr; window = ::GetAncestor(window, GA_PARENT)) {
        // The permanent map yields only windows that already have a library object and creates no
        // temporary wrappers; for other windows it gives null and the climb goes on.
        const CWnd* object = CWnd::FromHandlePermanent(window);
        if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CLxInplaceToolTipCtrl)))
            return TRUE;
        // The climb ends at the first window that is not a child, so it never goes on from a
        // top-level window to the desktop.
        if (!(::GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

} // namespace

BOOL CLxDockingControlBar::CanAutoHide() const
{
    if (!(GetAbilityFlags() & kBarAbilityAutoHide) || m_hWnd == nullptr || GetParent() == nullptr)
        return FALSE;
    CLxSlider* slider = GetDefaultSlider();
    CLxDockManager* manager = GetDockManager();
    if (slider == nullptr || manager == nullptr)
        return FALSE;
    // Auto-hide is enabled along the edges that have an auto-hide dock bar.
    return DYNAMIC_DOWNCAST(CLxAutoHideDockBar, manager->FindDockBar(slider->GetCurrentAlignment(), FALSE)) != nullptr;
}

void CLxDockingControlBar::ToggleAutoHide()
{
    // The slider's alignment decides which edge the pane hides at. It matters only when pinning;
    // on the way out SetAutoHideMode does not read it.
    CLxSlider* slider = GetDefaultSlider();
    if (CanAutoHide() && slider != nullptr)
        SetAutoHideMode(!m_pinState, slider->GetCurrentAlignment(), nullptr, TRUE);
}

void CLxDockingControlBar::SetAutoHideParents(CLxAutoHideToolBar* strip, CLxAutoHideButton* button)
{
    m_autoHideBar = strip;
    m_autoHideButton = button;
}

CLxAutoHideToolBar* CLxDockingControlBar::SetAutoHideMode(BOOL mode, DWORD alignment, CLxAutoHideToolBar* strip,
                                                          BOOL useTimer)
{
    // Both sides are reduced to true or false because a BOOL may hold any non-zero value. When the
    // mode already matches, nothing changes and the caller's strip comes back as given, even if it
    // is null.
    if ((mode != FALSE) == (m_pinState != FALSE))
        return strip;
    if (!mode) {
        CLxAutoHideToolBar* own = m_autoHideBar;
        auto* dockBar = own != nullptr ? DYNAMIC_DOWNCAST(CLxAutoHideDockBar, own->GetParentDockBar()) : nullptr;
        // A pane whose strip is gone (or never docked) still leaves auto-hide mode: otherwise it could never be
        // unpinned again.
        if (dockBar != nullptr)
            dockBar->RestoreGroups(own);
        else
            LeaveAutoHideMode(nullptr);
        return strip;
    }
    alignment &= kBarAlignAny;
    CFrameWnd* frame = GetDockSiteFrame();
    CRect kept;
    // Measured before undocking, in frame coordinates: this is the area the pane vacates, which
    // the frame repaints further down.
    RectInParent(this, frame, kept);
    m_pinState = TRUE;
    // The position has to be stored while the pane is still docked, as the next call takes it out
    // of its place.
    StoreRecentDockPosition();
    UndockControlBar(FALSE);
    CLxSlider* slider = CreateDefaultSlider(alignment, frame, nullptr);
    if (slider == nullptr) {
        // Docked back, the pane is no longer pinned away: left set, it would answer that it is hidden and its pin
        // could not be turned again.
        m_pinState = FALSE;
        DockToDockBar(nullptr, nullptr, DockMethodDoubleClick);
        return nullptr;
    }
    // The handle is assigned directly, so the work SetDefaultSlider does on a previous slider does
    // not run here.
    m_defaultSliderHandle = slider->GetSafeHwnd();
    slider->SetAutoHideMode(TRUE);
    slider->AddControlBar(this);
    SetCurrentAlignment(alignment);
    slider->SetCurrentAlignment(alignment);
    CLxDockManager* manager = GetDockManager();
    // Without a dock manager the caller's strip, possibly null, is returned as the holder.
    CLxAutoHideToolBar* holder = manager != nullptr ? manager->AutoHidePane(this, strip) : strip;
    if (GetStyle() & WS_VISIBLE) {
        const UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;
        slider->RedrawWindow(nullptr, nullptr, flags);
        RedrawWindow(nullptr, nullptr, flags);
        if (frame != nullptr)
            frame->RedrawWindow(kept, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    } else {
        // A hidden pane is first made visible without activation, so that the hide below starts
        // from the same state as for a visible one.
        ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (useTimer) {
        ShowAutoHidden(FALSE, TRUE);
        // Focus goes to the frame so that it does not stay in a pane that is sliding out of sight.
        if (frame != nullptr)
            frame->SetFocus();
    } else {
        ShowAutoHidden(FALSE, FALSE);
    }
    // Nothing moves or resizes here; SWP_FRAMECHANGED makes the window recalculate its non-client
    // area now that the pin state has changed.
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    return holder;
}

BOOL CLxDockingControlBar::LeaveAutoHideMode(CLxDockingControlBar* tabbedTarget)
{
    // The pin state, timers and slide flag are reset before any docking, so no timer step can move
    // the pane while it is being placed again. A FALSE result further down does not restore them:
    // the pane has left auto-hide mode either way.
    m_pinState = FALSE;
    m_activeTabMark = FALSE;
    if (m_autoHideConditionTimerId != 0)
        KillTimer(m_autoHideConditionTimerId);
    if (m_slideTimerId != 0)
        KillTimer(m_slideTimerId);
    m_autoHideConditionTimerId = m_slideTimerId = 0;
    m_sliding = FALSE;
    // The strip's activation flag is set from its construction on.
    const BOOL activate = TRUE;
    // The strip is kept in a local and both members are cleared first, so the pane holds no
    // pointer to its button while the strip removes it.
    CLxAutoHideToolBar* strip = m_autoHideBar;
    m_autoHideBar = nullptr;
    m_autoHideButton = nullptr;
    if (strip != nullptr && strip->GetSafeHwnd() != nullptr)
        strip->RemovePaneButton(this);
    ClearDefaultSlider();
    if (tabbedTarget != nullptr) {
        // A pane that could not become a tab has no place: shown, it would stand over the frame outside any layout.
        if (AttachToTabbedPane(tabbedTarget, DockMethodRestore, activate, nullptr) == nullptr)
            return FALSE;
    } else if (!DockToDockBar(nullptr, nullptr, DockMethodDoubleClick)) {
        return FALSE;
    }
    // The flag is raised for the duration of this one call, letting code reached from it tell a
    // return from auto-hide mode apart from an ordinary show.
    m_leavingAutoHide = TRUE;
    ShowControlBar(TRUE, FALSE, activate);
    m_leavingAutoHide = FALSE;
    // The dock site's layout gives no answer: the pane is back in a layout, which is the success.
    AdjustDockSiteLayout(nullptr);
    return TRUE;
}

// Gives the rectangle, in frame coordinates, that the pane slides out from: the dock bar holding
// the strip when it has a window, else the strip itself. On FALSE the rectangle is empty.
BOOL CLxDockingControlBar::StripRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (m_autoHideBar == nullptr || m_autoHideBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CWnd* holder = m_autoHideBar->GetParentDockBar();
    if (holder == nullptr || holder->GetSafeHwnd() == nullptr)
        holder = m_autoHideBar;
    RectInParent(holder, GetDockSiteFrame(), rect);
    return TRUE;
}

// Starts a slide rather than performing it: it picks the step size and starts the timer, while
// SlideStep moves the windows and IsSlideComplete tells when to stop. Without animation the pane
// and its slider are hidden before the call returns.
BOOL CLxDockingControlBar::ShowAutoHidden(BOOL show, BOOL animate)
{
    if (!m_pinState || m_hWnd == nullptr)
        return FALSE;
    // A running slide is stopped first, so a call in the opposite direction replaces it and two
    // timers never pull the pane both ways.
    if (m_slideTimerId != 0) {
        KillTimer(m_slideTimerId);
        m_slideTimerId = 0;
    }
    if (m_autoHideConditionTimerId != 0) {
        KillTimer(m_autoHideConditionTimerId);
        m_autoHideConditionTimerId = 0;
    }
    CLxSlider* slider = GetDefaultSlider();
    const DWORD alignment = GetCurrentAlignment() & kBarAlignAny;
    const BOOL acrossTopOrBottom = alignment == kBarAlignTop || alignment == kBarAlignBottom;
    CRect window;
    GetWindowRect(window);
    // Animation can also be off class-wide or because of a remote session. Those two cases still
    // go through the timer, but with a step as large as the window's current extent; only a FALSE
    // animate takes the immediate path below.
    const BOOL noAnimation = !animate || animationDisabled || ::GetSystemMetrics(SM_REMOTESESSION) != 0;
    if (noAnimation)
        m_slideDelta = acrossTopOrBottom ? window.Height() : window.Width();
    if (!animate) {
        // The full size is saved before the step below, which in the resizing mode collapses the
        // pane to nothing. The slide steps read only the width and height of this rectangle.
        m_restoredRect = window;
        SlideStep(FALSE);
        ShowWindow(SW_HIDE);
        if (slider != nullptr)
            slider->ShowWindow(SW_HIDE);
        return TRUE;
    }
    CLxDockManager* manager = GetDockManager();
    if (show) {
        if (manager != nullptr) {
            manager->SlideInAutoHidePanes(this, FALSE);
            manager->AlignAutoHideSlider(slider, FALSE);
        }
        ShowWindow(SW_SHOWNOACTIVATE);
        if (slider != nullptr)
            slider->ShowWindow(SW_SHOWNOACTIVATE);
        // Neither window takes the activation. The slider is raised after the pane and so ends up
        // above it.
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (slider != nullptr)
            slider->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // In mode 1 the whole pane moves and passes over the strip's area, so the bars are raised
        // last, after the pane and the slider.
        if (m_slideMode == 1 && manager != nullptr)
            manager->BringBarsToTop(0, TRUE);
    }
    // Timer id 2 means sliding out and 1 sliding back. Both share one member, since only one slide
    // runs at a time.
    m_slideTimerId = SetTimer(show ? 2 : 1, static_cast<UINT>(slideInterval), nullptr);
    if (!noAnimation) {
        int extent = 0;
        if (m_slideMode == 1) {
            extent = acrossTopOrBottom ? window.Height() : window.Width();
        } else {
            // The full size is taken only when a hide starts from rest. In the middle of a slide
            // the window is partly collapsed, and saving that size would make the pane open
            // smaller the next time.
            if (!show && !m_sliding)
                RectInParent(this, GetDockSiteFrame(), m_restoredRect);
            extent = acrossTopOrBottom ? static_cast<int>(m_restoredRect.Height())
                                       : static_cast<int>(m_restoredRect.Width());
        }
        // An extent of 250 with 10 steps gives 25 pixels a step. An extent of 5 would give 0, so
        // the minimum of 1 keeps the slide advancing; the inner maximum prevents division by a
        // step count of 0.
        m_slideDelta = std::max(1, extent / std::max(1, slideStepCount));
    }
    m_slideStep = 0;
    m_sliding = TRUE;
    return TRUE;
}

// Moves a rectangle by one step without resizing it: away from its edge when showing, towards it
// when hiding. At the bottom edge a delta of 20 shows by moving up 20. Right-to-left layout
// reverses the horizontal directions only.
void CLxDockingControlBar::OffsetSlideRect(CRect& rect, BOOL show, BOOL rtl) const
{
    const int delta = show ? m_slideDelta : -m_slideDelta;
    switch (GetCurrentAlignment() & kBarAlignAny) {
    case kBarAlignLeft: rect.OffsetRect(rtl ? -delta : delta, 0); break;
    case kBarAlignRight: rect.OffsetRect(rtl ? delta : -delta, 0); break;
    case kBarAlignTop: rect.OffsetRect(0, delta); break;
    case kBarAlignBottom: rect.OffsetRect(0, -delta); break;
    default: break;
    }
}

// Pulls a pane that overshot the strip back until the two touch, keeping its size. At the left
// edge with strip.right at 24, a pane whose left reached 30 moves by -6 to 24. A pane that has not
// yet passed the strip is left alone.
void CLxDockingControlBar::CalcSlideCorrection(CRect& pane, const CRect& strip, BOOL rtl) const
{
    switch (GetCurrentAlignment() & kBarAlignAny) {
    case kBarAlignLeft:
        if (!rtl && pane.left > strip.right)
            pane.OffsetRect(strip.right - pane.left, 0);
        else if (rtl && pane.right < strip.left)
            pane.OffsetRect(strip.left - pane.right, 0);
        break;
    case kBarAlignRight:
        if (!rtl && pane.right < strip.left)
            pane.OffsetRect(strip.left - pane.right, 0);
        else if (rtl && pane.left > strip.right)
            pane.OffsetRect(strip.right - pane.left, 0);
        break;
    case kBarAlignTop:
        if (pane.top > strip.bottom)
            pane.OffsetRect(0, strip.bottom - pane.top);
        break;
    case kBarAlignBottom:
        if (pane.bottom < strip.top)
            pane.OffsetRect(0, strip.top - pane.bottom);
        break;
    default: break;
    }
}

// Keeps the pane's edge at the frame side fixed and moves the opposite one, limited to between
// zero and the restored size. The slider follows the moving edge with its thickness unchanged.
void CLxDockingControlBar::ResizeSlideRect(CRect& pane, CRect& slider, BOOL show, BOOL) const
{
    const int delta = show ? m_slideDelta : -m_slideDelta;
    // Taken before the switch, because the cases overwrite one side of the slider and then derive
    // the other from this size.
    const int sliderWidth = slider.Width();
    const int sliderHeight = slider.Height();
    switch (GetCurrentAlignment() & kBarAlignAny) {
    case kBarAlignLeft:
        // With left 24, right 204, a restored width of 200 and a delta of 25, showing gives
        // min(229, 224) = 224, exactly full width. Hiding from right 34 gives max(24, 9) = 24, a
        // width of zero and never a negative one.
        pane.right =
            std::max<LONG>(static_cast<int>(pane.left),
                           std::min<LONG>(pane.right + delta, pane.left + static_cast<int>(m_restoredRect.Width())));
        slider.left = pane.right;
        slider.right = slider.left + sliderWidth;
        break;
    case kBarAlignRight:
        // Mirrored: the left side moves, so showing subtracts the delta. With right 800, left 650,
        // a restored width of 200 and a delta of 60, the result is max(590, 600) = 600.
        pane.left =
            std::min<LONG>(static_cast<int>(pane.right),
                           std::max<LONG>(pane.left - delta, pane.right - static_cast<int>(m_restoredRect.Width())));
        slider.right = pane.left;
        slider.left = slider.right - sliderWidth;
        break;
    case kBarAlignTop:
        pane.bottom =
            std::max<LONG>(static_cast<int>(pane.top),
                           std::min<LONG>(pane.bottom + delta, pane.top + static_cast<int>(m_restoredRect.Height())));
        slider.top = pane.bottom;
        slider.bottom = slider.top + sliderHeight;
        break;
    case kBarAlignBottom:
        pane.top =
            std::min<LONG>(static_cast<int>(pane.bottom),
                           std::max<LONG>(pane.top - delta, pane.bottom - static_cast<int>(m_restoredRect.Height())));
        slider.bottom = pane.top;
        slider.top = slider.bottom - sliderHeight;
        break;
    default: break;
    }
}

// Performs one step of the slide: measures pane and slider in frame coordinates, computes both new
// rectangles, then moves both windows. It does not test for the end; that is left to
// IsSlideComplete.
BOOL CLxDockingControlBar::SlideStep(BOOL show)
{
    CLxSlider* slider = GetDefaultSlider();
    if (!m_pinState && slider == nullptr)
        return FALSE;
    ++m_slideStep;
    CFrameWnd* frame = GetDockSiteFrame();
    const BOOL rtl = frame != nullptr && (frame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CRect pane;
    RectInParent(this, frame, pane);
    CRect sliderRect;
    if (slider != nullptr)
        RectInParent(slider, frame, sliderRect);
    if (m_slideMode == 1) {
        OffsetSlideRect(pane, show, rtl);
        OffsetSlideRect(sliderRect, show, rtl);
        if (show) {
            CRect strip;
            if (StripRect(strip)) {
                // The slider is shifted by the same correction as the pane, so the two stay
                // together when the last step overshoots.
                const CPoint before = pane.TopLeft();
                CalcSlideCorrection(pane, strip, rtl);
                sliderRect.OffsetRect(pane.TopLeft() - before);
            }
        }
    } else {
        ResizeSlideRect(pane, sliderRect, show, rtl);
    }
    SetWindowPos(nullptr, pane.left, pane.top, pane.Width(), pane.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (slider != nullptr)
        slider->SetWindowPos(nullptr, sliderRect.left, sliderRect.top, sliderRect.Width(), sliderRect.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// Answers TRUE for a pane that is no longer pinned, so a slide does not outlast auto-hide mode.
BOOL CLxDockingControlBar::IsSlideComplete(BOOL show)
{
    if (!m_pinState)
        return TRUE;
    CFrameWnd* frame = GetDockSiteFrame();
    const BOOL rtl = frame != nullptr && (frame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CRect pane;
    RectInParent(this, frame, pane);
    CRect strip;
    StripRect(strip);
    DWORD alignment = GetCurrentAlignment() & kBarAlignAny;
    if (m_slideMode != 1) {
        const BOOL across = alignment == kBarAlignTop || alignment == kBarAlignBottom;
        if (alignment == 0)
            return FALSE;
        const int extent = across ? pane.Height() : pane.Width();
        const int full = across ? static_cast<int>(m_restoredRect.Height()) : static_cast<int>(m_restoredRect.Width());
        // ResizeSlideRect limits the extent to exactly zero or the full size, so both ends are
        // reached whatever the step size.
        return show ? extent >= full : extent < 1;
    }
    // In a right-to-left frame the two side edges trade places, so the comparisons below can be
    // written for one direction only.
    if (rtl && alignment == kBarAlignLeft)
        alignment = kBarAlignRight;
    else if (rtl && alignment == kBarAlignRight)
        alignment = kBarAlignLeft;
    // Showing ends once the pane is clear of the strip, hiding once it has gone completely behind
    // the strip's inner edge. With a left strip from 0 to 24, hiding is complete when pane.right
    // is 24 or less.
    switch (alignment) {
    case kBarAlignLeft: return show ? pane.left >= strip.right : strip.right >= pane.right;
    case kBarAlignRight: return show ? strip.left >= pane.right : pane.left >= strip.left;
    case kBarAlignTop: return show ? pane.top >= strip.bottom : strip.bottom >= pane.bottom;
    case kBarAlignBottom: return show ? strip.top >= pane.bottom : pane.top >= strip.top;
    default: return FALSE;
    }
}

// Starts the slide back and answers TRUE only if nothing holds the pane open: it must be pinned,
// inactive and not blocked, with no popup menu or caption tooltip showing and the cursor away from
// the pane, its slider and its button.
BOOL CLxDockingControlBar::CheckAutoHideCondition()
{
    if (m_active || m_blockSlideIn || !m_pinState || LxToolbarServices().ActivePopupMenu() != nullptr ||
        IsCaptionToolTipVisible())
        return FALSE;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CLxSlider* slider = GetDefaultSlider();
    const HWND under = ::WindowFromPoint(cursor);
    // Testing the window under the cursor also catches child windows and in-place tooltips that
    // reach beyond the pane's rectangle.
    if (IsWindowOrDescendant(under, this) || IsWindowOrDescendant(under, slider) || IsInPlaceToolTip(under))
        return FALSE;
    CRect area;
    GetWindowRect(area);
    if (slider != nullptr) {
        CRect sliderRect;
        slider->GetWindowRect(sliderRect);
        // The copy keeps the source apart from the destination, since area is both. The union is
        // tested as well because another window may cover the pane at the cursor, which the window
        // test would miss.
        area.UnionRect(CRect(area), sliderRect);
    }
    if (area.PtInRect(cursor))
        return FALSE;
    if (m_autoHideBar != nullptr && m_autoHideButton != nullptr && m_autoHideBar->GetSafeHwnd() != nullptr) {
        // The button rectangle is relative to the strip, so it is converted to screen coordinates
        // to match the cursor. Resting on the pane's own button keeps the pane open.
        CRect button = m_autoHideBar->GetButtonRect(m_autoHideButton);
        m_autoHideBar->ClientToScreen(button);
        if (button.PtInRect(cursor))
            return FALSE;
    }
    ShowAutoHidden(FALSE, TRUE);
    return TRUE;
}
