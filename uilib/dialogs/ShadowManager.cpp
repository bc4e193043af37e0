/*
 * Surrounds an owner window with a drop shadow made of four layered popup windows, one per edge.
 * The manager builds the shadow in a shared renderer, creates the sides and, in Reposition, lays
 * them around the owner; Create has to come first, since there are no sides before it. A side that
 * gets a new size renders its strip into a bitmap it keeps, and hands that to the system as its
 * window content. The sides avoid activation and pass mouse presses to the owner as frame presses,
 * so a resizable owner can be sized by its shadow.
 */
#include "framework/Pch.h"
#include "uilib/dialogs/ShadowManager.h"

#include <algorithm>

#include "framework/WndClass.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/ShadowRenderer.h"
#include "uilib/visual/VisualManager.h"

namespace {

const wchar_t kShadowSideClass[] = L"DIRUShadowSideWnd";
constexpr DWORD kSideExStyle = WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW;
constexpr DWORD kSideStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr UINT kPlaceFlags = SWP_NOACTIVATE | SWP_NOOWNERZORDER;
// Hiding touches nothing but visibility: size, position, z-order and activation stay as they are.
constexpr UINT kHideFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW | SWP_NOOWNERZORDER;

// Both classes are tested because CPropertySheet derives from CWnd and not from CDialog.
BOOL IsDialogOwner(CWnd* owner)
{
    return owner != nullptr &&
           (owner->IsKindOf(RUNTIME_CLASS(CDialog)) || owner->IsKindOf(RUNTIME_CLASS(CPropertySheet)));
}

// Corner codes of a side: which code the near end, the far end and the middle answer.
struct SideHitCodes {
    UINT nearEnd;
    UINT farEnd;
    UINT middle;
};

// Indexed by the side number, so the rows must stay in the order left, top, right, bottom. The
// near end is the upper end of a vertical side and the left end of a horizontal one.
const SideHitCodes kSideHits[4] = {
    {HTTOPLEFT, HTBOTTOMLEFT, HTLEFT},
    {HTTOPLEFT, HTTOPRIGHT, HTTOP},
    {HTTOPRIGHT, HTBOTTOMRIGHT, HTRIGHT},
    {HTBOTTOMLEFT, HTBOTTOMRIGHT, HTBOTTOM},
};

// Opposite corners share a diagonal cursor. Any other code, such as the HTBORDER of an owner that
// cannot be resized, gives null, and OnSetCursor then falls back to the default handling.
LPCTSTR CursorForHit(UINT hit)
{
    switch (hit) {
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    default: return nullptr;
    }
}

} // namespace

// ---- CLxShadowSideWnd ----

BEGIN_MESSAGE_MAP(CLxShadowSideWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_MOUSEACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ACTIVATE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CLxShadowSideWnd::CLxShadowSideWnd(CLxShadowManager* manager, int side) : m_manager(manager), m_side(side) {}

// The window goes first, while the object is still a complete side window and its message handlers
// can run; the bitmap is deleted after it.
CLxShadowSideWnd::~CLxShadowSideWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    if (m_image != nullptr)
        ::DeleteObject(m_image);
}

// Fails without layered window support or on displays of 8 bits per pixel or less. The window
// starts hidden with no size; because m_width and m_height are 0 too, the first real size from
// Reposition counts as a change and triggers rendering.
BOOL CLxShadowSideWnd::CreateSideWindow()
{
    if (g_globalUiData.boundEntryPoints.setLayeredWindowAttributes == nullptr || g_globalUiData.bitsPerPixel <= 8)
        return FALSE;
    // A failed registration is a failed side, not an exception out of the owner's message handler.
    if (!AfxRegisterFrameworkClass(kShadowSideClass, CS_HREDRAW | CS_VREDRAW,
                                   reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
        return FALSE;
    CWnd* owner = m_manager->GetOwner();
    m_width = m_height = 0;
    return CreateEx(kSideExStyle, kShadowSideClass, L"", kSideStyle, 0, 0, 0, 0,
                    owner != nullptr ? owner->GetSafeHwnd() : nullptr, nullptr);
}

// With a shadow size of 8 by 8, a left side of 8 by 200 gives a frame from -8 to 208 vertically
// and from 0 to 25 horizontally. The bitmap clips away all but the left strip. Left and right are
// extended by the shadow height because their windows span just the owner's height, while the top
// and bottom windows already contain the corners.
CRect CLxShadowSideWnd::FrameRectForSide(const CRect& side) const
{
    // The image is a whole shadow frame around the owner; only this side's strip of it lands in the window.
    const CSize size = m_manager->GetShadowSize();
    CRect rect(side);
    switch (m_side) {
    case Left:
        rect.right += 2 * size.cx + 1;
        rect.InflateRect(0, size.cy);
        break;
    case Top: rect.bottom += 2 * size.cy + 1; break;
    case Right:
        rect.left -= 2 * size.cx + 1;
        rect.InflateRect(0, size.cy);
        break;
    default: rect.top -= 2 * size.cy + 1; break;
    }
    return rect;
}

void CLxShadowSideWnd::RenderSide()
{
    if (m_width <= 0 || m_height <= 0)
        return;
    // The bitmap is replaced only when it has become too small in one direction, so shrinking the
    // owner reuses it. The new one is created before the old one is deleted; if that fails, the
    // side keeps what it had.
    if (m_image == nullptr || m_imageSize.cx < m_width || m_imageSize.cy < m_height) {
        HBITMAP image = CreateDIB32(CSize(m_width, m_height));
        if (image == nullptr)
            return;
        if (m_image != nullptr)
            ::DeleteObject(m_image);
        m_image = image;
        m_imageSize = CSize(m_width, m_height);
    }
    CDC memDC;
    if (!memDC.CreateCompatibleDC(nullptr))
        return;
    ObjectSelector select(memDC.GetSafeHdc(), m_image);
    // Filling with black zeroes all four bytes of each pixel, alpha included, so the area becomes
    // fully transparent and no remains of a former shadow show in a reused bitmap.
    const CRect side(0, 0, m_width, m_height);
    ::FillRect(memDC.GetSafeHdc(), &side, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    m_manager->GetRenderer().DrawFullFrame(&memDC, FrameRectForSide(side), 0, 255);
}

// Renders anew only when the window's size differs from the stored one. With an unchanged size,
// force decides whether the existing bitmap is handed over again; without it there is nothing to
// do.
void CLxShadowSideWnd::Repaint(BOOL force)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    const BOOL resized = window.Width() != m_width || window.Height() != m_height;
    if (resized && window.Width() != 0 && window.Height() != 0) {
        m_width = window.Width();
        m_height = window.Height();
        RenderSide();
    } else if (!force) {
        return;
    }
    if (m_width == 0 || m_height == 0 || m_image == nullptr)
        return;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(nullptr))
        return;
    ObjectSelector select(memDC.GetSafeHdc(), m_image);
    POINT source = {0, 0};
    // The size is passed explicitly because a reused bitmap can be larger than the window; only
    // its top left part is shown.
    SIZE size = {m_width, m_height};
    // The alpha of each pixel is combined with the manager's overall alpha, which at 255 leaves
    // the shadow as rendered.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, m_manager->GetAlpha(), AC_SRC_ALPHA};
    g_globalUiData.UpdateLayeredWindow(m_hWnd, nullptr, nullptr, &size, memDC.GetSafeHdc(), &source, 0, &blend,
                                       ULW_ALPHA);
}

// Returns 0 for a hidden side or a point outside it, and HTBORDER for an owner that cannot be
// resized. Otherwise the position along the side chooses between its two corners and its edge. The
// point is in screen coordinates.
UINT CLxShadowSideWnd::HitTest(CPoint screenPoint) const
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return 0;
    CRect rect;
    GetWindowRect(&rect);
    if (!rect.PtInRect(screenPoint))
        return 0;
    if (!m_manager->IsResizable())
        return HTBORDER;
    const CSize size = m_manager->GetShadowSize();
    const SideHitCodes& codes = kSideHits[m_side];
    if (m_side == Top || m_side == Bottom) {
        // The corner zone is 5 shadow widths here and 4 shadow heights on the vertical sides,
        // because the horizontal windows begin one shadow width outside the owner. Either way it
        // reaches 4 units along the owner's edge: with a width of 8 and an owner starting at x
        // 100, the window starts at 92 and the corner ends at 132.
        if (screenPoint.x < rect.left + 5 * size.cx)
            return codes.nearEnd;
        if (screenPoint.x >= rect.right - 5 * size.cx)
            return codes.farEnd;
        return codes.middle;
    }
    if (screenPoint.y < rect.top + 4 * size.cy)
        return codes.nearEnd;
    if (screenPoint.y >= rect.bottom - 4 * size.cy)
        return codes.farEnd;
    return codes.middle;
}

LRESULT CLxShadowSideWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        // The owner resizes from the edge the side stands for.
        CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // Client messages carry client coordinates, but HitTest and the non-client message posted
        // to the owner both expect screen coordinates.
        ClientToScreen(&point);
        CWnd* owner = m_manager->GetOwner();
        if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
            owner->PostMessage(message == WM_LBUTTONDOWN ? WM_NCLBUTTONDOWN : WM_NCLBUTTONDBLCLK, HitTest(point),
                               MAKELPARAM(point.x, point.y));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Nothing is erased, since the content comes entirely from UpdateLayeredWindow.
BOOL CLxShadowSideWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CLxShadowSideWnd::OnWindowPosChanged(WINDOWPOS* pos)
{
    CWnd::OnWindowPosChanged(pos);
    // A changed size is noticed by Repaint itself. For a move or a show at the same size it would
    // do nothing, so the existing bitmap is then forced out again.
    const BOOL sameSize =
        pos == nullptr || (pos->flags & SWP_NOSIZE) != 0 || (pos->cx == m_width && pos->cy == m_height);
    Repaint(sameSize);
}

// Refuses the activation but lets the mouse message through, which WindowProc needs to start the
// resizing.
int CLxShadowSideWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_NOACTIVATE;
}

// Passes FALSE whatever the request, so the side never takes on an active appearance, and returns
// the default result so that the change of activation can proceed.
BOOL CLxShadowSideWnd::OnNcActivate(BOOL)
{
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, FALSE, 0));
}

// Should a side become active after all, a dialog or property sheet that is not minimized gets the
// activation back. Other owners are left alone.
void CLxShadowSideWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CWnd::OnActivate(state, other, minimized);
    CWnd* owner = m_manager->GetOwner();
    if (state == WA_INACTIVE || minimized || owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    if (!owner->IsIconic() && IsDialogOwner(owner))
        owner->SetActiveWindow();
}

// The whole strip is client area to the system, so the hit code passed in says nothing about edges
// or corners. The code is worked out from the cursor position instead, with the same HitTest that
// the mouse press uses.
BOOL CLxShadowSideWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    LPCTSTR cursor = CursorForHit(HitTest(point));
    if (cursor == nullptr)
        return CWnd::OnSetCursor(window, hitTest, message);
    ::SetCursor(::LoadCursor(nullptr, cursor));
    return TRUE;
}

// ---- CLxShadowManager ----

CLxShadowManager::CLxShadowManager(CWnd* owner, BOOL resizable)
    : m_owner(owner), m_resizable(resizable), m_renderer(std::make_unique<CLxShadowRenderer>())
{
}

CLxShadowManager::~CLxShadowManager()
{
    DestroySides();
}

// The pointers are reset because Create calls this as well and the loops over m_sides take null
// for a missing side.
void CLxShadowManager::DestroySides()
{
    for (CLxShadowSideWnd*& side : m_sides) {
        delete side;
        side = nullptr;
    }
}

// A size given to Create wins. Otherwise the shadow is as wide as the borders that belong to the
// owner's style, so it can change with that style; without a living owner window it is 0 by 0.
CSize CLxShadowManager::GetShadowSize() const
{
    if (m_sizeOverride.cx != 0 || m_sizeOverride.cy != 0)
        return m_sizeOverride;
    if (m_owner == nullptr || m_owner->GetSafeHwnd() == nullptr || !::IsWindow(m_owner->GetSafeHwnd()))
        return CSize(0, 0);
    DWORD style = m_owner->GetStyle();
    // A frame that gave up WS_BORDER for its own caption still counts as captioned.
    if (LxFrameLookServices().FrameDrawsOwnCaption(m_owner))
        style |= WS_CAPTION;
    return g_globalUtils.GetBordersForStyle(style);
}

// May be called again, as the old sides are destroyed first. Out-of-range arguments are replaced:
// darknesses of -1 and 150 become 0 and 100, a negative maximum becomes 100, and factors of 0
// become 2.0 and 0.65. A size counts only if both parts are positive.
BOOL CLxShadowManager::Create(CSize size, int minDarkness, int maxDarkness, double factor1, double factor2)
{
    DestroySides();
    m_sizeOverride = size.cx > 0 && size.cy > 0 ? size : CSize(0, 0);
    m_minDarkness = minDarkness < 0 ? 0 : std::min(minDarkness, 100);
    m_maxDarkness = maxDarkness < 0 ? 100 : std::min(maxDarkness, 100);
    m_factor1 = factor1 == 0 ? 2.0 : factor1;
    m_factor2 = factor2 == 0 ? 0.65 : factor2;
    // Builds the shadow in the renderer before there are sides, since they draw from it as soon as
    // they get a size.
    UpdateShadow();
    BOOL created = TRUE;
    for (int side = CLxShadowSideWnd::Left; side <= CLxShadowSideWnd::Bottom; ++side) {
        auto* window = new CLxShadowSideWnd(this, side);
        // The first side that fails ends the loop and makes the result FALSE. Sides created before
        // it are kept, and the remaining entries stay null.
        if (!window->CreateSideWindow()) {
            delete window;
            created = FALSE;
            break;
        }
        m_sides[side] = window;
    }
    m_visible = TRUE;
    m_alpha = 255;
    return created;
}

// Rebuilds the shadow after a change of colour or size; a colour of -1 asks the current look for
// the active frame's colour. Hidden sides are rendered too but not handed to the system, which
// happens when they are shown.
void CLxShadowManager::UpdateShadow(COLORREF color)
{
    if (color == (COLORREF)-1)
        color = CLxVisualManager::GetInstance()->GetFrameShadowColor(TRUE);
    const CSize size = GetShadowSize();
    m_renderer->CreateShadow(2 * std::max<int>(size.cx, size.cy), color, m_minDarkness, m_maxDarkness, FALSE, m_factor1,
                             m_factor2);
    for (CLxShadowSideWnd* side : m_sides) {
        if (side == nullptr || side->GetSafeHwnd() == nullptr)
            continue;
        side->RenderSide();
        if (side->IsWindowVisible())
            side->Repaint(TRUE);
    }
}

// The top and bottom strips take the corners, so the four rectangles never overlap. For an owner
// at 100,100 to 500,400 and a size of 8, the left side is 92,100 to 100,400 and the top side 92,92
// to 508,100.
CRect CLxShadowManager::SideRect(int side, const CRect& owner, CSize size) const
{
    switch (side) {
    case CLxShadowSideWnd::Left: return CRect(owner.left - size.cx, owner.top, owner.left, owner.bottom);
    case CLxShadowSideWnd::Top:
        return CRect(owner.left - size.cx, owner.top - size.cy, owner.right + size.cx, owner.top);
    case CLxShadowSideWnd::Right: return CRect(owner.right, owner.top, owner.right + size.cx, owner.bottom);
    default: return CRect(owner.left - size.cx, owner.bottom, owner.right + size.cx, owner.bottom + size.cy);
    }
}

void CLxShadowManager::Reposition()
{
    if (m_owner == nullptr || !::IsWindow(m_owner->GetSafeHwnd()) || !m_visible)
        return;
    HWND owner = m_owner->GetSafeHwnd();
    ::GetWindowRect(owner, &m_ownerRect);
    // A maximized, minimized or hidden owner has no shadow. m_visible is left as it is, so the
    // next call after the owner is restored brings the sides back.
    if (::IsZoomed(owner) || ::IsIconic(owner) || !::IsWindowVisible(owner)) {
        ShowSides(FALSE);
        return;
    }
    const CSize size = GetShadowSize();
    BOOL becameVisible = FALSE;
    // Moves the sides in one batch so that they change together on the screen. If no batch can be
    // started, they are positioned one by one. In both cases the owner is the insert-after window,
    // which puts the sides behind it.
    HDWP batch = ::BeginDeferWindowPos(4);
    for (int i = 0; i < 4; ++i) {
        CLxShadowSideWnd* side = m_sides[i];
        if (side == nullptr || side->GetSafeHwnd() == nullptr)
            continue;
        const CRect rect = SideRect(i, m_ownerRect, size);
        UINT flags = kPlaceFlags;
        if (!side->IsWindowVisible()) {
            flags |= SWP_SHOWWINDOW;
            becameVisible = TRUE;
        }
        if (batch != nullptr)
            batch = ::DeferWindowPos(batch, side->GetSafeHwnd(), owner, rect.left, rect.top, rect.Width(),
                                     rect.Height(), flags);
        else
            ::SetWindowPos(side->GetSafeHwnd(), owner, rect.left, rect.top, rect.Width(), rect.Height(), flags);
    }
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
    // The new side windows must not keep the activation from a dialog.
    if (becameVisible && IsDialogOwner(m_owner)) {
        ::BringWindowToTop(owner);
        ::SetForegroundWindow(owner);
        ::SetActiveWindow(owner);
    }
}

// Returns at once when the state does not change. As Create already sets m_visible, Show(TRUE)
// right after it does nothing; Reposition is what first displays the sides. The flag must be set
// before ShowSides, because Reposition gives up while it is FALSE.
void CLxShadowManager::Show(BOOL show)
{
    if (show == m_visible)
        return;
    m_visible = show;
    ShowSides(show);
}

// Leaves m_visible alone, which lets Reposition hide the sides for a while. Showing goes through
// Reposition, as the sides need a current place; it calls back only with FALSE, so the two cannot
// loop.
void CLxShadowManager::ShowSides(BOOL show)
{
    if (show) {
        Reposition();
        return;
    }
    for (CLxShadowSideWnd* side : m_sides) {
        if (side != nullptr && side->GetSafeHwnd() != nullptr && side->IsWindowVisible())
            ::SetWindowPos(side->GetSafeHwnd(), m_owner != nullptr ? m_owner->GetSafeHwnd() : nullptr, 0, 0, 0, 0,
                           kHideFlags);
    }
}

// Reports what is on the screen, not what was requested: with a minimized owner m_visible can be
// TRUE while this returns FALSE. One visible side is enough.
BOOL CLxShadowManager::AreSidesShown() const
{
    for (CLxShadowSideWnd* side : m_sides) {
        if (side != nullptr && side->GetSafeHwnd() != nullptr && side->IsWindowVisible())
            return TRUE;
    }
    return FALSE;
}
