// CLxMiniFrameWnd: keeping inside the work area, sizing to the bar, roll-up and maximising.
#include "framework/Pch.h"
#include "uilib/docking/MiniFrameWnd.h"

#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/foundation/GlobalUtils.h"

// Keeps a floating frame's rectangle inside the work area and fits its size to the bar it holds.
// OnWindowPosChanging corrects a move before it takes effect, and OnSize corrects the corner again
// after a resize. Whether the frame is maximised is read from its caption buttons, with
// m_restoreRect holding the rectangle to go back to. m_rolledUp and m_heightBeforeRollUp do the
// same for roll-up. Tool bars are sized in whole layout steps, other bars down to a minimum made
// up of the bar, the borders and the caption.
void CLxMiniFrameWnd::OnWindowPosChanging(WINDOWPOS* pos)
{
    // Added to whatever flags the caller gave, so that moving, sizing or showing the frame through
    // SetWindowPos or MoveWindow does not activate it.
    pos->flags |= SWP_NOACTIVATE;
    if (!(pos->flags & SWP_NOMOVE)) {
        CRect window;
        GetWindowRect(window);
        // With SWP_NOSIZE the cx and cy fields carry no meaning, so the current size stands in for
        // them.
        const CSize size = (pos->flags & SWP_NOSIZE) ? window.Size() : CSize(pos->cx, pos->cy);
        CRect rect(CPoint(pos->x, pos->y), size);
        const CRect margins(m_captionHeight, m_captionHeight, m_captionHeight, m_captionHeight);
        // The work area is the one under the rectangle, not under the cursor (useCursorForWorkArea stays clear):
        // a frame placed by a call, such as a loaded layout, on another monitor than the cursor's would else be
        // pulled back to the cursor's monitor. With a single monitor both give the same work area.
        g_globalUtils.AdjustRectToWorkArea(rect, &margins);
        // The corner alone is written back; the size stays as the caller asked for it.
        pos->x = rect.left;
        pos->y = rect.top;
    }
    CWnd::OnWindowPosChanging(pos);
}

void CLxMiniFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (CLxBaseControlBar* bar = GetFirstBar())
        bar->RecalcPlacement();
    CRect window;
    GetWindowRect(window);
    CRect kept = window;
    g_globalUtils.AdjustRectToWorkArea(kept);
    // SWP_NOSIZE keeps this correction from sending another WM_SIZE, so OnSize does not call
    // itself again through it.
    if (kept.TopLeft() != window.TopLeft())
        SetWindowPos(nullptr, kept.left, kept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The buttons sit relative to the frame's width, so they are arranged before the non-client
    // area is painted.
    ArrangeCaptionButtons();
    SendMessage(WM_NCPAINT);
}

// ---- Maximising ----

BOOL CLxMiniFrameWnd::IsMaximized() const
{
    // There is no separate flag: the frame counts as maximised while its list holds a button with
    // the kHitMinButton code. ReplaceMaximizeButton is therefore what switches the state.
    return FindCaptionButton(kHitMinButton) != nullptr;
}

void CLxMiniFrameWnd::MaximizeToWorkArea()
{
    // Call this on a restored frame. A second call while maximised would store the maximised
    // rectangle as the one to return to.
    GetWindowRect(m_restoreRect);
    // The frame's top-left corner picks the monitor, so a frame that straddles two monitors fills
    // the one holding that corner.
    const CRect work = g_globalUtils.GetWorkArea(m_restoreRect.TopLeft());
    // The button is swapped before the resize: the frame counts as maximised (no borders) while its client area is
    // computed, or the maximised frame would keep an inset of its restored borders.
    if (CLxCaptionButton* button = FindCaptionButton(kHitMaxButton))
        ReplaceMaximizeButton(button, kHitMinButton);
    // Without SWP_NOZORDER the null window means the top of the Z order, so maximising also raises
    // the frame. RestoreSize leaves the order alone.
    SetWindowPos(nullptr, work.left, work.top, work.Width(), work.Height(), SWP_NOACTIVATE);
}

void CLxMiniFrameWnd::RestoreSize()
{
    // An empty rectangle means there is nothing to restore, which lets SaveState call this without
    // asking first.
    if (m_restoreRect.IsRectEmpty())
        return;
    if (CLxCaptionButton* button = FindCaptionButton(kHitMinButton))
        ReplaceMaximizeButton(button, kHitMaxButton);
    // Copied and cleared before the resize, so that handlers run by SetWindowPos already see a
    // frame that is no longer maximised.
    const CRect rect = m_restoreRect;
    m_restoreRect.SetRectEmpty();
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
}

void CLxMiniFrameWnd::ReplaceMaximizeButton(CLxCaptionButton* button, UINT hitCode)
{
    // The replacement takes the old button's place in the list and its position, so the order of
    // the caption buttons does not change. A button that is not in the list is left untouched.
    POSITION pos = m_captionButtons.Find(button);
    if (pos == nullptr)
        return;
    auto* replacement = new CLxCaptionButton(hitCode);
    replacement->m_miniFrameButton = TRUE;
    replacement->m_position = button->m_position;
    m_captionButtons.SetAt(pos, replacement);
    // The hot button is remembered by its hit code, and the frame has just lost the button with
    // this one.
    if (m_hotCaptionButton == button->GetHitCode())
        m_hotCaptionButton = 0;
    // Deleted last, after its position and hit code have been read. The caller's pointer is
    // invalid from here on.
    delete button;
}

void CLxMiniFrameWnd::OnLButtonDblClk(UINT flags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    if (CaptionButtonFromPoint(screen) == nullptr) {
        CLxDockManager* manager = GetDockManager();
        // Maximising by double click needs both manager settings and a frame without a tool bar;
        // in the other cases a double click off the buttons docks the bar again.
        if (!m_holdsToolBar && manager != nullptr && manager->floatingMaximize && manager->captionDblClickMaximize) {
            if (m_restoreRect.IsRectEmpty())
                MaximizeToWorkArea();
            else
                RestoreSize();
        } else {
            RedockBar();
        }
    }
    if (::IsWindow(m_hWnd))
        CWnd::OnLButtonDblClk(flags, point);
}

// ---- Roll-up ----

void CLxMiniFrameWnd::EnableRollUpForBar()
{
    CLxBaseControlBar* bar = GetFirstBar();
    // The ability belongs to the bar, so this is asked again whenever the frame gets another one.
    if (bar != nullptr && (bar->GetAbilityFlags() & kBarAbilityRollUp))
        StartRollUpTimer();
}

void CLxMiniFrameWnd::DisableRollUpForBar()
{
    CLxBaseControlBar* bar = GetFirstBar();
    // An empty frame stops the timer too. RemoveControlBar depends on that and clears the held
    // window before it calls here.
    if (bar == nullptr || !(bar->GetAbilityFlags() & kBarAbilityRollUp))
        StopRollUpTimer();
}

void CLxMiniFrameWnd::StartRollUpTimer()
{
    // A non-zero m_rollUpTimer doubles as the sign that roll-up is on, so a second call adds
    // neither a timer nor a button.
    if (m_rollUpTimer != 0 || m_hWnd == nullptr)
        return;
    m_rollUpTimer = SetTimer(kMiniFrameRollUpTimer, 250, nullptr);
    SetCaptionButtons(m_captionButtonFlags | kMiniFramePinButton);
}

void CLxMiniFrameWnd::StopRollUpTimer()
{
    if (m_rollUpTimer == 0)
        return;
    // Without a window there is no timer to kill and no caption to change, but the id is still
    // cleared so that a later start works.
    if (m_hWnd != nullptr)
        CWnd::KillTimer(m_rollUpTimer);
    m_rollUpTimer = 0;
    if (m_hWnd != nullptr)
        SetCaptionButtons(m_captionButtonFlags & ~kMiniFramePinButton);
}

void CLxMiniFrameWnd::AdjustRolledUp()
{
    // A call makes at most one change of state. m_heightBeforeRollUp has meaning only while
    // m_rolledUp is set; Serialize reads it then to save the full height.
    if (PaintingLocked())
        return;
    CRect window;
    GetWindowRect(window);
    CRect client;
    GetClientRect(client);
    if (m_rolledUp && IsCursorOverFrame()) {
        SetWindowPos(nullptr, 0, 0, window.Width(), m_heightBeforeRollUp, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        m_rolledUp = FALSE;
    } else if (!m_rolledUp && IsCursorOutsideWhileUnpinned()) {
        m_heightBeforeRollUp = window.Height();
        // The height left over is the non-client part. A window 200 high with a client area of 170
        // rolls up to 30, and 200 is kept for unrolling.
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - client.Height(),
                     SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        m_rolledUp = TRUE;
    }
}

// ---- Sizing ----

void CLxMiniFrameWnd::CalcMinimumSize(CSize barMinimum, MINMAXINFO* info)
{
    CRect borders;
    GetBorderSize(borders);
    // With a bar minimum of 100 by 50, buttons 60 wide, borders of 4 and a caption of 20, the
    // frame may shrink to 108 by 78. m_minTrackSize can raise either number but not lower it.
    const int width =
        std::max(GetCaptionButtonsWidth(), static_cast<int>(barMinimum.cx)) + borders.left + borders.right;
    const int height = barMinimum.cy + m_captionHeight + borders.top + borders.bottom;
    info->ptMinTrackSize.x = std::max(width, static_cast<int>(m_minTrackSize.cx));
    info->ptMinTrackSize.y = std::max(height, static_cast<int>(m_minTrackSize.cy));
}

void CLxMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, GetFirstBar()))
        CalcMinimumSize(bar->GetMinSize(), info);
    CWnd::OnGetMinMaxInfo(info);
}

// A tool bar can take only certain sizes, so the frame jumps between them instead of following the
// mouse. Say the window is 200 by 80 with side borders of 5 and a layout of 190 by 50. Dragging
// the right side to a width of 150 asks for a length of 140; if the layout answers 138 by 75, the
// frame becomes 148 by 105.
void CLxMiniFrameWnd::OnSizing(UINT side, LPRECT proposed)
{
    CWnd::OnSizing(side, proposed);
    if (m_rolledUp)
        return;
    CLxBaseControlBar* bar = GetFirstBar();
    CRect window;
    GetWindowRect(window);
    // Looked up by name once and kept, so this code needs no header of that class. If the name is
    // unknown at the first call, the test is skipped from then on.
    static CRuntimeClass* tabbedToolbarClass = CRuntimeClass::FromName("CLxTabbedToolbar");
    if (bar != nullptr && tabbedToolbarClass != nullptr && bar->IsKindOf(tabbedToolbarClass)) {
        *proposed = window;
        return;
    }
    if (!IsToolBarObject(bar))
        return;
    const BOOL horizontal = side == WMSZ_LEFT || side == WMSZ_RIGHT;
    CRect rect(proposed);
    if ((horizontal && rect.Width() == window.Width()) || (!horizontal && rect.Height() == window.Height()))
        return;
    CRect borders;
    GetBorderSize(borders);
    CLxToolbarDockingServices& toolbars = LxToolbarDockingServices();
    const CSize current = toolbars.CurrentLayoutSize(bar);
    // The caption lies above the client area, so it is taken off the height but not off the width.
    const int length = horizontal ? rect.Width() - borders.left - borders.right
                                  : rect.Height() - borders.top - borders.bottom - m_captionHeight;
    const CSize wanted = toolbars.CalcLayoutSize(bar, length, horizontal);
    // The same layout again means the drag has not reached the next step, so the frame holds its
    // present rectangle.
    if (wanted == current) {
        *proposed = window;
        return;
    }
    const int dx = wanted.cx - current.cx;
    const int dy = wanted.cy - current.cy;
    // Only the right side itself keeps the left edge; its corners move the left edge like every other side.
    if (side == WMSZ_RIGHT)
        rect.right = dx != 0 ? window.left + window.Width() + dx : window.right;
    else
        rect.left = dx != 0 ? window.right - window.Width() - dx : window.left;
    // Dragging the left, right or bottom side keeps the top edge in place; the top side and the
    // corners keep the bottom edge.
    if (side == WMSZ_BOTTOM || side == WMSZ_RIGHT || side == WMSZ_LEFT)
        rect.bottom = dy != 0 ? window.top + window.Height() + dy : window.bottom;
    else
        rect.top = dy != 0 ? window.bottom - window.Height() - dy : window.top;
    *proposed = rect;
    bar->RecalcPlacement();
    // With full-window dragging switched off the system shows just an outline, so the frame is
    // resized here to let the new layout be seen. The preset TRUE means a failed query changes
    // nothing.
    BOOL fullDrag = TRUE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    if (!fullDrag)
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CLxMiniFrameWnd::OnExitSizeMove(WPARAM, LPARAM)
{
    // OnSetFocus noted this window when a tool bar's frame took the focus. It may have been
    // destroyed during the drag, hence the test, and it is cleared so that the focus goes back
    // once.
    if (m_focusBeforeActivation != nullptr && ::IsWindow(m_focusBeforeActivation))
        ::SetFocus(m_focusBeforeActivation);
    m_focusBeforeActivation = nullptr;
    CLxBaseControlBar* bar = GetFirstBar();
    if (IsToolBarObject(bar)) {
        CRect client;
        GetClientRect(client);
        CLxToolbarDockingServices& toolbars = LxToolbarDockingServices();
        // Differences of up to 2 pixels are tolerated: a client width of 200 leaves a layout of
        // 198 alone but lays out one of 197 again.
        if (std::abs(client.Width() - toolbars.CurrentLayoutSize(bar).cx) > 2) {
            toolbars.CalcLayoutSize(bar, client.Width(), TRUE);
            AdjustLayout();
        }
    }
    return Default();
}

void CLxMiniFrameWnd::SizeToContent()
{
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, GetFirstBar());
    if (bar == nullptr || m_hWnd == nullptr)
        return;
    const CSize wanted = bar->CalcStretchSize(FALSE, TRUE);
    // The non-client size from the metrics: a client rectangle too small to exist reads as empty.
    CRect borders;
    GetBorderSize(borders);
    // A bar that wants 120 by 40, in borders of 3 with a caption of 18, gives a frame of 126 by
    // 64. The top-left corner stays where it is.
    const CSize size(wanted.cx + borders.left + borders.right,
                     wanted.cy + borders.top + borders.bottom + m_captionHeight);
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxMiniFrameWnd::AdjustLayout()
{
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, GetFirstBar());
    if (bar == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    const CSize minimum = bar->GetMinSize();
    // A client area of 80 by 100 with a bar minimum of 120 by 60 becomes 120 by 100 for the bar,
    // while SizeToContent resizes the frame from the bar's own wanted size.
    if (g_paneMinSizeEnabled && (client.Width() < minimum.cx || client.Height() < minimum.cy)) {
        client.right = std::max(client.right, client.left + minimum.cx);
        client.bottom = std::max(client.bottom, client.top + minimum.cy);
        SizeToContent();
    }
    bar->SetBarWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxMiniFrameWnd::MoveByOffset(int dx, int dy)
{
    CRect window;
    GetWindowRect(window);
    window.OffsetRect(dx, dy);
    // The move passes through OnWindowPosChanging, so near the edge of the work area the frame may
    // travel less than the offset.
    MoveWindow(window, TRUE);
}
