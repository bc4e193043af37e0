// CLxShadowWnd: creation, placement beside the owner and rendering into a per-pixel-alpha layered window.
#include "framework/Pch.h"
#include "uilib/toolbars/ShadowWnd.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

#include <cstdlib>

// Shows a drop shadow as a separate layered popup set off diagonally from its owner. CreateShadow
// makes a window of zero size; Reposition then sizes it from the owner's rectangle, and the
// resulting WM_SIZE leads through OnSize to Render. Render draws into a memory bitmap and hands it
// to UpdateLayeredWindow, so the picture does not come from painting messages. The offset, the
// layout direction and the alpha are shared by these steps, so CreateShadow has to come first.
BEGIN_MESSAGE_MAP(CLxShadowWnd, CMiniFrameWnd)
    ON_WM_SIZE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CLxShadowWnd::CLxShadowWnd(CWnd* owner, int depth, int size, CSize corner, CRect margins)
    : m_owner(owner), m_offset(std::abs(depth)), m_shadowSize(size != 0 ? std::abs(size) : std::abs(depth)),
      m_corner(corner), m_margins(margins)
{
}

CLxShadowWnd::~CLxShadowWnd()
{
    // Destroying the window here, while the object is still a CLxShadowWnd, lets its own empty
    // PostNcDestroy run rather than that of a base class.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void LxDestroyShadowWnd(CLxShadowWnd*& shadow)
{
    if (shadow == nullptr)
        return;
    // The window may already be gone while the object still exists; then only the object is left
    // to delete.
    if (::IsWindow(shadow->GetSafeHwnd())) {
        shadow->ShowWindow(SW_HIDE);
        shadow->DestroyWindow();
    }
    delete shadow;
    shadow = nullptr;
}

BOOL CLxShadowWnd::CreateShadow()
{
    GlobalUiData& g = g_globalUiData;
    // The shadow reaches the screen only through UpdateLayeredWindow: without it the window would stay empty while
    // its caller counts on it, so none is made. Without an owner there is nothing to place it beside.
    if (g.boundEntryPoints.setLayeredWindowAttributes == nullptr || g.boundEntryPoints.updateLayeredWindow == nullptr ||
        g.bitsPerPixel <= 8 || m_owner == nullptr)
        return FALSE;
    const CString className = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    // Read once, at creation. Reposition, SetPolygonRegion and Render take the sign of the
    // horizontal offset from it, so a polygon region must be set after this.
    m_rightToLeft = (m_owner->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CWnd* parent = m_owner->GetParent();
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, className, L"", WS_POPUP, CRect(0, 0, 0, 0), parent, 0))
        return FALSE;
    m_alpha = 255;
    m_renderer.CreateShadow(m_shadowSize, CLxVisualManager::GetInstance()->GetMenuShadowColor(), 0, 35, FALSE, 1.0,
                            0.25);
    return TRUE;
}

void CLxShadowWnd::Reposition()
{
    if (GetSafeHwnd() == nullptr || m_owner == nullptr || !::IsWindow(m_owner->GetSafeHwnd()))
        return;
    CRect rect;
    m_owner->GetWindowRect(rect);
    rect.DeflateRect(m_margins);
    // With an offset of 4 and no margins, an owner at (100,100)-(300,400) gives
    // (104,104)-(304,404), or (96,104)-(296,404) in right-to-left layout.
    rect.OffsetRect(m_rightToLeft ? -m_offset : m_offset, m_offset);
    SetRedraw(FALSE);
    if (IsWindowVisible()) {
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // The shadow goes to the top first and the owner after it, which leaves the owner above
        // its shadow.
        SetWindowPos(&wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
        m_owner->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxShadowWnd::SetTransparency(BYTE alpha)
{
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    Render();
}

void CLxShadowWnd::SetPolygonRegion(const POINT* points, int count)
{
    m_ownerRegion.DeleteObject();
    if (points == nullptr || count < 3)
        return;
    m_ownerRegion.CreatePolygonRgn(points, count, WINDING);
    // Moves the polygon from the owner's coordinates to the shadow's: an offset of 4 shifts it by
    // (-4,-6), or (4,-6) in right-to-left layout. Render uses it from its next run on.
    m_ownerRegion.OffsetRgn(m_rightToLeft ? m_offset : -m_offset, -(m_offset + 2));
}

void CLxShadowWnd::OnSize(UINT type, int cx, int cy)
{
    CMiniFrameWnd::OnSize(type, cx, cy);
    if (cx > 0 && cy > 0)
        Render();
}

void CLxShadowWnd::Render()
{
    CRect window;
    GetWindowRect(window);
    if (window.IsRectEmpty())
        return;
    // A top-down 32-bit DIB (negative height).
    CBitmap bitmap;
    if (!bitmap.Attach(CreateDIB32(SIZE{window.Width(), -window.Height()})))
        return;
    CClientDC windowDc(this);
    CDC memory;
    memory.CreateCompatibleDC(&windowDc);
    HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), bitmap.GetSafeHandle());
    const CRect all(CPoint(0, 0), window.Size());
    CRgn clip;
    if (m_corner.cx > 0 || m_corner.cy > 0 || m_ownerRegion.GetSafeHandle() != nullptr) {
        clip.CreateRectRgnIndirect(all);
        if (m_corner.cx > 0 || m_corner.cy > 0) {
            CRgn owner;
            owner.CreateRoundRectRgn(0, 0, all.Width() + 1, all.Height() + 1, m_corner.cx, m_corner.cy);
            // Puts the rounded shape where the owner lies, seen from the shadow's origin. RGN_DIFF
            // then cuts it out, so the shadow is not drawn under the owner.
            owner.OffsetRgn(m_rightToLeft ? m_offset : -m_offset, -m_offset);
            clip.CombineRgn(&clip, &owner, RGN_DIFF);
        }
        if (m_ownerRegion.GetSafeHandle() != nullptr)
            clip.CombineRgn(&clip, &m_ownerRegion, RGN_DIFF);
        memory.SelectClipRgn(&clip);
    }
    m_renderer.Draw(&memory, all, 0, m_alpha);
    memory.SelectClipRgn(nullptr);
    ++m_renderCount;
    POINT source = {0, 0};
    SIZE size = window.Size();
    // The constant alpha stays at 255 because the renderer has already been given m_alpha; a lower
    // value here would fade the shadow twice.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    g_globalUiData.UpdateLayeredWindow(GetSafeHwnd(), nullptr, nullptr, &size, memory.GetSafeHdc(), &source, 0,
                                       &blend, ULW_ALPHA);
    ::SelectObject(memory.GetSafeHdc(), old);
}
