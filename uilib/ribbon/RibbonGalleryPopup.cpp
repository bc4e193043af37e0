// The full popup of a gallery: its scroll bar, the wheel, and the resizable popup whose icons re-flow.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonPanelMenu.h"

#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonGallery.h"

#include <algorithm>
#include <cstdlib>

// The result tells whether the bar shows a gallery, so it is TRUE even when the layout is skipped.
BOOL CLxRibbonPanelMenuBar::AdjustGalleryLayout()
{
    if (panel == nullptr || galleryButton == nullptr)
        return FALSE;
    CRect client;
    GetClientRect(client);
    CLxRibbonPanelMenu* menu = GetPanelMenu();
    const BOOL resizable = menu != nullptr && menu->IsPopupResizable();
    // A popup at its own size keeps the layout it was measured with; an unchanged size keeps the scroll position.
    if ((!resizable && client.Height() >= panelSize.cy) || client.Size() == galleryLayoutSize)
        return TRUE;
    // Recorded before the layout runs, so a nested call at the same client size returns at once.
    galleryLayoutSize = client.Size();
    CWindowDC dc(nullptr);
    CFont* old = dc.SelectObject(BarFont());
    // The flag holds only for the two layout calls and is cleared after them.
    panel->fixedPopupSize = resizable;
    panel->RecalcLayout(&dc, client);
    panel->PrepareElementsLayout(&dc);
    panel->fixedPopupSize = FALSE;
    dc.SelectObject(old);
    return TRUE;
}

// Serves the bar's own messages and the line steps that the popup's wheel handler sends.
void CLxRibbonPanelMenuBar::OnVScroll(UINT code, UINT, CScrollBar*)
{
    if (panel == nullptr || galleryButton == nullptr || verticalScrollBar.GetSafeHwnd() == nullptr)
        return;
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    if (!verticalScrollBar.GetScrollInfo(&info, SIF_ALL))
        return;
    // With nMax 300 and a page of 100 the offset may run from 0 to 200.
    const int limit = info.nMax - static_cast<int>(info.nPage);
    if (limit <= 1)
        return;
    // One row per line step, and at least 1 so that a zero row height still moves.
    const int step = std::max(1, galleryButton->GetRowHeight());
    const int page = static_cast<int>(info.nPage);
    int target = panel->scrollOffset;
    switch (code) {
    case SB_LINEUP: target -= step; break;
    case SB_LINEDOWN: target += step; break;
    case SB_PAGEUP: target -= page; break;
    case SB_PAGEDOWN: target += page; break;
    // The bar's own positions: the message carries only 16 bits of them.
    case SB_THUMBPOSITION: target = info.nPos; break;
    case SB_THUMBTRACK: target = info.nTrackPos; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = limit; break;
    default: return;
    }
    // At offset 180 with limit 200, a page down of 100 gives 280 and stops at 200. The check above
    // keeps the limit above 0, as clamp needs.
    target = std::clamp(target, 0, limit);
    if (target == panel->scrollOffset)
        return;
    panel->ScrollGallery(target, FALSE);
    // Windows doesn't move the thumb by itself; without this it would jump back after a drag.
    verticalScrollBar.SetScrollPos(target);
    if (CLxRibbonBar* bar = GetRibbonBar())
        bar->HideToolTip();
    // Painted before returning, so the icons keep up with a dragged thumb.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The popup is marked scrollable even when the gallery can't be resized. menuResizeVertical counts
// only if menuResizable is set too.
void CLxRibbonPanelMenu::EnableGalleryResize(CLxRibbonPaletteButton* gallery)
{
    m_scrollable = TRUE;
    CLxRibbonPanel* panel = panelBar.GetPanel();
    if (gallery == nullptr || !gallery->menuResizable || panel == nullptr)
        return;
    const CSize minimum = panel->GetGalleryPopupMinSize();
    if (minimum.cx <= 0 || minimum.cy <= 0)
        return;
    // The border is added on both sides: a 100 by 80 minimum with a border of 3 becomes 106 by 86.
    const int border = GetBorderSize();
    if (gallery->menuResizeVertical)
        EnableVertResize(minimum.cy + 2 * border);
    else
        EnableResize(minimum.cx + 2 * border, minimum.cy + 2 * border);
}

void CLxRibbonPanelMenu::RecalcLayout(BOOL notify)
{
    // The base runs first, so its own choice of m_scrollable can't undo the one below.
    CLxPopupMenu::RecalcLayout(notify);
    // A gallery popup takes the wheel whether or not the screen cut it.
    if (panelBar.GetGalleryButton() != nullptr)
        m_scrollable = TRUE;
}

BOOL CLxRibbonPanelMenu::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // A wheel message arriving while the steps are being sent is swallowed.
    if (inMouseWheel)
        return TRUE;
    if (panelBar.GetGalleryButton() == nullptr || CanScrollUp() || CanScrollDown())
        return CLxPopupMenu::OnMouseWheel(flags, delta, point);
    inMouseWheel = TRUE;
    // A step may destroy the popup, so the loop and the final reset test this copy before touching
    // members.
    const HWND self = m_hWnd;
    const int notches = m_wheelTurns.TakeNotches(delta);
    // The notches give only the number of steps; the sign of delta gives the direction.
    for (int steps = std::abs(notches); steps > 0 && ::IsWindow(self); --steps)
        panelBar.SendMessage(WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN,
                             reinterpret_cast<LPARAM>(panelBar.verticalScrollBar.GetSafeHwnd()));
    if (::IsWindow(self))
        inMouseWheel = FALSE;
    return TRUE;
}
