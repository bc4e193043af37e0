// CLxPopupMenu painting: frame parts, the self-drawn shadow, the opening animation and shadow upkeep.
#include "framework/Pch.h"
#include "uilib/toolbars/PopupMenu.h"

#include "framework/ScreenDC.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/ShadowWnd.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT_PTR kScrollTimer = 2;

// A 32-bit top-down DIB section of the size; its pixels come back in bits.
HBITMAP CreateMenuDib(CSize size, DWORD*& bits)
{
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIB32(SIZE{size.cx, -size.cy}, &pixels);
    bits = static_cast<DWORD*>(pixels);
    return bitmap;
}

} // namespace

int CLxPopupMenu::GetAnimationKind() const
{
    return m_animationKind;
}

void CLxPopupMenu::OnPaint()
{
    CPaintDC dc(this);
    if (m_animationDone || CLxToolBar::CustomizeModeActive)
        DrawFrame(&dc);
    else
        DrawAnimationFrame(&dc);
}

CRect CLxPopupMenu::ShadowExcludedRect() const
{
    CRect button;
    CWnd* owner = GetParentButtonRect(button);
    if (owner == nullptr)
        return CRect(0, 0, 0, 0);
    // The shadow of a top-level drop-down leaves the button that opened it as it is; a sub-menu's shadow falls on
    // its parent menu, except on the item a joined sub-menu hangs from on its left.
    CLxPopupMenu* parent = GetParentPopupMenu();
    if (parent != nullptr) {
        const BOOL joined = CLxVisualManager::GetInstance()->IsPopupMenuConnected() && m_parentButton != nullptr &&
                            m_parentButton->m_downArrow && parent->m_restoreRecentlyUsed && !m_restoreRecentlyUsed &&
                            m_dropDirection == 4;
        if (!joined)
            return CRect(0, 0, 0, 0);
        button.bottom += 2;
    } else {
        button.right -= 1;
        button.bottom -= 1;
    }
    owner->MapWindowPoints(const_cast<CLxPopupMenu*>(this), button);
    return button;
}

void CLxPopupMenu::DrawFrame(CDC* pDC)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CRect rect;
    GetClientRect(rect);
    const BOOL rtl = IsRightToLeft();
    const BOOL shadow = m_shadowDepth > 0 && !CLxToolBar::CustomizeModeActive;
    // The shadow is blended over what lies under the window; that also shows past the rounded corners of a
    // skinned border, which leaves its corner pixels unpainted.
    if ((shadow && g_globalUiData.isVistaOrLater) || m_underImage.GetSafeHandle() != nullptr)
        CopyScreenUnder(pDC->GetSafeHdc());
    if (shadow) {
        rect.bottom -= m_shadowDepth;
        if (rtl)
            rect.left += m_shadowDepth;
        else
            rect.right -= m_shadowDepth;
        // In right-to-left layout the look puts the side strip left of the rectangle, at the client area's left;
        // the frame stays where it is: moved left by the depth it would cover that strip and leave the other side
        // unpainted.
        look->DrawPopupMenuShadow(pDC, rect, ShadowExcludedRect(), m_shadowDepth, 100, 65, &m_bottomShadow,
                                  &m_rightShadow, rtl);
    }
    look->DrawPopupMenuBorder(pDC, this, rect);
    const int border = GetBorderSize();
    rect.DeflateRect(border, border);
    if (m_logoSize > 0) {
        // The band takes the border's width too, and leaves a resize gripper on its side alone.
        CRect band = rect;
        const int extent = border + m_logoSize;
        switch (m_logoLocation) {
        case 0: band.right = band.left + extent; break;
        case 1: band.left = band.right - extent; break;
        case 2:
            if (m_gripperOnTop)
                band.top += m_gripperRect.Height();
            band.bottom = band.top + extent;
            break;
        default:
            if (!m_gripperOnTop)
                band.bottom -= m_gripperRect.Height();
            band.top = band.bottom - extent;
            break;
        }
        // The bar's image column runs on through the band. The look fills its column one pixel shorter than the
        // rectangle at each end (a resizable menu's column not), hence the taller rectangle. The fill is clipped to
        // the band: the looks first fill the whole rectangle with a background (the base look bar face, the 2007
        // look the menu's), which would paint over the menu's border in the row above and below the band.
        CLxPopupMenuBar* bar = GetMenuBar();
        if (m_logoInImageColumn && bar != nullptr && bar->GetSafeHwnd() != nullptr) {
            const CRect column(band.left, band.top, band.left + bar->GetGutterWidth(), band.bottom);
            const int saved = pDC->SaveDC();
            pDC->IntersectClipRect(column);
            look->FillBarBackground(pDC, bar, CRect(column.left, column.top - 1, column.right, column.bottom + 1),
                                    column);
            pDC->RestoreDC(saved);
            band.left = column.right;
        }
        if (!DrawLogo(pDC, band))
            pDC->FillRect(band, &g_globalUiData.brBarFace);
    }
    if (!m_tearOffRect.IsRectEmpty())
        look->DrawPopupMenuTearOffBar(pDC, m_tearOffRect, m_tearOffHighlighted);
    if (m_scrollable) {
        if (CanScrollUp())
            look->DrawMenuScrollButton(pDC, m_scrollUpRect, FALSE, m_scrollDirection < 0, FALSE, FALSE);
        if (CanScrollDown()) {
            // The strip over the down button, from the bar's last row on, continues the bar's background.
            CLxPopupMenuBar* bar = GetMenuBar();
            if (bar != nullptr && bar->GetSafeHwnd() != nullptr) {
                const CRect strip(m_scrollDownRect.left, m_scrollDownRect.top - border - 1, m_scrollDownRect.right,
                                  m_scrollDownRect.top);
                look->FillBarBackground(pDC, bar, strip, strip);
            }
            look->DrawMenuScrollButton(pDC, m_scrollDownRect, TRUE, m_scrollDirection > 0, FALSE, FALSE);
        }
    }
    if (!m_gripperRect.IsRectEmpty())
        look->DrawPopupMenuResizeBar(pDC, m_gripperRect, (m_minWidth > 0 ? 1 : 0) | (m_gripperOnTop ? 2 : 0));
    frameDrawn = TRUE;
}

BOOL CLxPopupMenu::DrawLogo(CDC* pDC, const CRect& band)
{
    // An in-place frame active in a container draws the logo in place of the menu's own frame.
    CFrameWnd* frame = GetFrameInCharge();
    // A menu that belongs to no frame is its own top-level frame; no one draws its logo then.
    if (frame == nullptr || frame == this)
        return FALSE;
    LxFrameServices().DrawMenuLogo(frame, pDC, this, band);
    return TRUE;
}

void CLxPopupMenu::StartAnimation()
{
    // The bar that shows the content (a derived menu's own) stays hidden while its picture unfolds.
    CLxPopupMenuBar* bar = GetMenuBar();
    m_animationSize = m_finalSize + CSize(m_shadowDepth, m_shadowDepth);
    // A menu with a scroll bar unfolds and slides from its full size: the bar stands at full height already.
    const BOOL scrollBar = m_scrollBar.GetSafeHwnd() != nullptr;
    if (m_animationKind == 1) {
        if (!scrollBar)
            m_animationSize = CSize(bar->GetColumnWidth(), GetRowHeight());
    } else if (m_animationKind == 2) {
        if (!scrollBar)
            m_animationSize = CSize(m_finalSize.cx + m_shadowDepth, GetRowHeight());
    } else {
        m_fadePercentage = 0;
    }
    bar->ShowWindow(SW_HIDE);
    m_lastAnimationTick = ::GetTickCount();
    SetTimer(kAnimationTimer, AnimationSpeed, nullptr);
}

void CLxPopupMenu::DrawAnimationFrame(CDC* pDC)
{
    const CSize size = m_finalSize + CSize(m_shadowDepth, m_shadowDepth);
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    if (m_menuImage.GetSafeHandle() == nullptr) {
        // On a palette display an unfold or a slide draws into a bitmap of the display's own format.
        if (m_animationKind == 3 || g_globalUiData.bitsPerPixel > 8) {
            CBitmap screenImage, menuImage, fadeImage;
            if (!screenImage.Attach(CreateMenuDib(size, m_screenBits)) ||
                !menuImage.Attach(CreateMenuDib(size, m_menuBits)) ||
                !fadeImage.Attach(CreateMenuDib(size, m_fadeBits)))
                return;
            m_screenImage.Attach(screenImage.Detach());
            m_menuImage.Attach(menuImage.Detach());
            m_fadeImage.Attach(fadeImage.Detach());
            CBitmap* old = memory.SelectObject(&m_screenImage);
            CopyScreenUnder(memory.GetSafeHdc());
            memory.SelectObject(old);
            std::copy(m_screenBits, m_screenBits + size.cx * size.cy, m_menuBits);
        } else if (!m_menuImage.CreateCompatibleBitmap(pDC, size.cx, size.cy)) {
            return;
        }
        CBitmap* old = memory.SelectObject(&m_menuImage);
        DrawFrame(&memory);
        CLxPopupMenuBar* bar = GetMenuBar();
        CRect barRect;
        bar->GetWindowRect(barRect);
        ScreenToClient(barRect);
        memory.SetViewportOrg(barRect.TopLeft());
        bar->PaintBar(&memory);
        memory.SetViewportOrg(0, 0);
        memory.SelectObject(old);
    }
    CRect client;
    GetClientRect(client);
    if (m_animationKind == 3) {
        const int count = size.cx * size.cy;
        for (int i = 0; i < count; ++i) {
            const COLORREF mixed = CLxDrawManager::MixColors(m_screenBits[i] & 0xFFFFFF, m_menuBits[i] & 0xFFFFFF,
                                                             100 - m_fadePercentage);
            m_fadeBits[i] = mixed;
        }
        CBitmap* old = memory.SelectObject(&m_fadeImage);
        pDC->BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
        return;
    }
    const int left = m_animateFromLeft ? client.left : client.right - m_animationSize.cx;
    const int top = m_animateFromTop ? client.top : client.bottom - m_animationSize.cy;
    CBitmap* old = memory.SelectObject(&m_menuImage);
    pDC->BitBlt(left, top, m_animationSize.cx, m_animationSize.cy, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

void CLxPopupMenu::AnimationStep(DWORD elapsed)
{
    if (m_animationDone)
        return;
    const int speed = static_cast<int>(std::max<UINT>(AnimationSpeed, 1));
    // A step that comes less than half an interval after the last one unfolds or slides nothing.
    const int n = static_cast<int>((elapsed + speed / 2) / speed);
    const int depth = m_shadowDepth;
    if (m_animationKind == 1) {
        m_animationSize.cx += GetMenuBar()->GetColumnWidth() * n;
        m_animationSize.cy += GetRowHeight() * n;
    } else if (m_animationKind == 2) {
        m_animationSize.cy += GetRowHeight() * n;
    } else {
        // Every step fades by a tenth, and every further interval that passed counts too, so that a late timer
        // catches up at once.
        m_fadePercentage += 10 * std::max(1, n);
        if (m_fadePercentage > 100)
            m_fadePercentage = 101;
    }
    const BOOL ended = (m_animationKind != 3 && m_animationSize.cy - depth >= m_finalSize.cy)
                       || (m_animationKind == 1 && m_animationSize.cx - depth >= m_finalSize.cx)
                       || (m_animationKind == 3 && m_fadePercentage > 100);
    if (ended)
        EndAnimation();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CLxPopupMenu::EndAnimation()
{
    m_animationSize = m_finalSize + CSize(m_shadowDepth, m_shadowDepth);
    KillTimer(kAnimationTimer);
    CLxPopupMenuBar* bar = GetMenuBar();
    bar->SetWindowPos(nullptr, 0, 0, 0, 0,
                      SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    bar->ValidateRect(nullptr);
    m_animationDone = TRUE;
    if (m_shadowWnd != nullptr && m_shadowPending) {
        m_shadowPending = FALSE;
        m_shadowWnd->Reposition();
    }
    if (m_shadowDepth > 0 && m_animationKind != 3 && m_dropDirection == 2)
        UpdateShadow();
    m_screenImage.DeleteObject();
    m_menuImage.DeleteObject();
    m_fadeImage.DeleteObject();
    m_screenBits = m_menuBits = m_fadeBits = nullptr;
}

void CLxPopupMenu::OnTimer(UINT_PTR id)
{
    if (id == kAnimationTimer) {
        const DWORD now = ::GetTickCount();
        AnimationStep(now - m_lastAnimationTick);
        m_lastAnimationTick = now;
        return;
    }
    if (id == kScrollTimer) {
        OnScrollTimer();
        return;
    }
    CMiniFrameWnd::OnTimer(id);
}

namespace {

// The window lies wholly inside the outer window's rectangle.
BOOL MenuLiesInsideOwner(const CWnd* window, const CWnd* outer)
{
    CRect inner;
    window->GetWindowRect(inner);
    CRect bounds;
    outer->GetWindowRect(bounds);
    CRect both;
    both.UnionRect(inner, bounds);
    return both == bounds;
}

} // namespace

void CLxPopupMenu::CheckShadowFits(BOOL keepSize)
{
    if (m_shadowDepth <= 0)
        return;
    CWnd* top = GetTopLevelOwnerWindow();
    if (!ForceShadow && top != nullptr) {
        if (!MenuLiesInsideOwner(this, top)) {
            const int left = FrameLeft();
            m_shadowDepth = 0;
            MoveBands(-left);
            if (!keepSize)
                SetWindowPos(nullptr, 0, 0, m_finalSize.cx, m_finalSize.cy,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return;
        }
    }
    if (top != nullptr)
        top->UpdateWindow();
}

CWnd* CLxPopupMenu::GetTopLevelOwnerWindow() const
{
    HWND owner = ::GetWindow(GetSafeHwnd(), GW_OWNER);
    return owner != nullptr ? CWnd::FromHandle(owner) : nullptr;
}

CFrameWnd* CLxPopupMenu::GetFrameInCharge() const
{
    CFrameWnd* frame = LxFrameServices().ActiveInPlaceFrame();
    return frame != nullptr ? frame : GetTopLevelFrame();
}

void CLxPopupMenu::UpdateShadow(LPCRECT screenRect)
{
    CWnd* top = GetTopLevelOwnerWindow();
    if (m_shadowDepth <= 0 || top == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    // The side strip is on the left in right-to-left layout, where the frame draws it.
    CRect right = IsRightToLeft() ? CRect(client.left, client.top, client.left + m_shadowDepth + 1, client.bottom)
                                  : CRect(client.right - m_shadowDepth - 1, client.top, client.right, client.bottom);
    CRect bottom(client.left, client.bottom - m_shadowDepth - 1, client.right, client.bottom);
    ClientToScreen(right);
    ClientToScreen(bottom);
    if (screenRect != nullptr) {
        right.IntersectRect(right, screenRect);
        bottom.IntersectRect(bottom, screenRect);
        if (right.IsRectEmpty() && bottom.IsRectEmpty())
            return;
    }
    if (!ForceShadow && !MenuLiesInsideOwner(this, top))
        return;
    const int depth = m_shadowDepth;
    m_shadowDepth = 0;
    m_rightShadow.DeleteObject();
    m_bottomShadow.DeleteObject();
    m_bar.SetLayoutLock(TRUE);
    CRect window;
    GetWindowRect(window);
    // Shrunk in place in either layout: the side strip is at the window's right on the screen (the client area's
    // left in right-to-left layout), and moving the window right would uncover the frame's side instead.
    SetWindowPos(nullptr, 0, 0, window.Width() - depth, window.Height() - depth,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    for (CRect strip : {right, bottom}) {
        const CRect onScreen = strip;
        top->ScreenToClient(strip);
        top->RedrawWindow(strip, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // The strip now shows what lies under it: that is what its shadow darkens from now on.
        RefreshScreenUnder(onScreen);
    }
    m_shadowDepth = depth;
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ScreenToClient(right);
    ScreenToClient(bottom);
    InvalidateRect(right);
    InvalidateRect(bottom);
    UpdateWindow();
    m_bar.SetLayoutLock(FALSE);
}

void CLxPopupMenu::CaptureScreenUnder()
{
    // Once shown, the screen there holds the window itself: a copy taken before stays.
    if (IsWindowVisible())
        return;
    m_underImage.DeleteObject();
    m_underRect.SetRectEmpty();
    CRect window;
    GetWindowRect(window);
    if (CLxToolBar::CustomizeModeActive || window.IsRectEmpty())
        return;
    // Windows under the place that wait for a repaint (after the menu was hidden there) paint first.
    if (CWnd* top = GetTopLevelOwnerWindow())
        top->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    CScreenDC screen;
    const HBITMAP image = ::CreateCompatibleBitmap(screen, window.Width(), window.Height());
    if (image == nullptr)
        return;
    m_underImage.Attach(image);
    m_underRect = window;
    RefreshScreenUnder(window);
}

void CLxPopupMenu::CopyScreenUnder(HDC target)
{
    // The copy is laid left to right, as the screen is: on the surface of a right-to-left window it would come out
    // mirrored, and the shadow would darken what lies under the window's other side.
    const DWORD layout = ::GetLayout(target);
    const BOOL mirrored = layout != GDI_ERROR && (layout & LAYOUT_RTL) != 0;
    if (mirrored)
        ::SetLayout(target, 0);
    CRect window;
    GetWindowRect(window);
    CRect common;
    common.IntersectRect(window, m_underRect);
    if (common != window)
        CopyFromScreen(target, CPoint(0, 0), window);
    if (!common.IsRectEmpty() && m_underImage.GetSafeHandle() != nullptr) {
        const BitmapDC memory(static_cast<HBITMAP>(m_underImage.GetSafeHandle()), target);
        if (memory.Ok())
            ::BitBlt(target, common.left - window.left, common.top - window.top, common.Width(), common.Height(),
                     memory.Dc(), common.left - m_underRect.left, common.top - m_underRect.top, SRCCOPY);
    }
    if (mirrored)
        ::SetLayout(target, layout);
}

void CLxPopupMenu::RefreshScreenUnder(const CRect& screenRect)
{
    CRect part;
    if (m_underImage.GetSafeHandle() == nullptr || !part.IntersectRect(screenRect, m_underRect))
        return;
    const BitmapDC memory(static_cast<HBITMAP>(m_underImage.GetSafeHandle()), CScreenDC());
    if (!memory.Ok())
        return;
    CopyFromScreen(memory.Dc(), CPoint(part.left - m_underRect.left, part.top - m_underRect.top), part);
}

void CLxPopupMenu::CopyFromScreen(HDC target, CPoint at, const CRect& screenRect)
{
    ::BitBlt(target, at.x, at.y, screenRect.Width(), screenRect.Height(), CScreenDC(), screenRect.left, screenRect.top,
             SRCCOPY);
}

void CLxPopupMenu::UpdateAllShadows(LPCRECT screenRect)
{
    for (CLxPopupMenu* menu = GetActiveMenu(); menu != nullptr; menu = menu->GetParentPopupMenu())
        menu->UpdateShadow(screenRect);
}

void CLxPopupMenu::SetShadowTransparency(BYTE alpha)
{
    if (m_shadowWnd != nullptr && !m_shadowPending)
        m_shadowWnd->SetTransparency(alpha);
}

void CLxPopupMenu::OnWindowPosChanged(WINDOWPOS* pos)
{
    CMiniFrameWnd::OnWindowPosChanged(pos);
    if (m_shadowWnd == nullptr || m_resizingNow || !::IsWindow(m_shadowWnd->GetSafeHwnd()))
        return;
    if (pos->flags & SWP_HIDEWINDOW)
        m_shadowWnd->ShowWindow(SW_HIDE);
    else if (!m_shadowPending &&
             (!(pos->flags & SWP_NOMOVE) || !(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_SHOWWINDOW))) {
        // Showing the shadow window shows the menu as well: what lies under the menu is taken first.
        CaptureScreenUnder();
        m_shadowWnd->Reposition();
    }
}

void CLxPopupMenu::OnShowWindow(BOOL show, UINT status)
{
    CMiniFrameWnd::OnShowWindow(show, status);
    if (!show)
        frameDrawn = FALSE;
}

void CLxPopupMenu::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_bar.IsLayoutLocked() || m_bar.GetSafeHwnd() == nullptr)
        return;
    if (m_resizingNow) {
        if (CLxToolbarMenuButton* open = m_bar.GetDroppedDownItem())
            open->OnCancelMode();
    }
    PositionMenuBar(TRUE);
    if (m_logoSize > 0)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
