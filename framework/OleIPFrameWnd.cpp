// COleIPFrameWnd, COleResizeBar, COleCntrFrameWnd and COleDocIPFrameWnd.
#include "framework/Pch.h"
#include "framework/OleIPFrameWnd.h"

#include "framework/FrameBorder.h"
#include "framework/Gdi.h"
#include "framework/OleServerDoc.h"

#include <algorithm>

namespace {

constexpr int kResizeBorderWidth = 4;
constexpr int kResizeHandleCount = 8;

// Which edges a handle moves: left, top, right, bottom (handles clockwise from the top-left corner).
struct ResizeHandleEdges {
    bool left, top, right, bottom;
};
constexpr ResizeHandleEdges kResizeHandleEdges[kResizeHandleCount] = {
    {true, true, false, false}, {false, true, false, false}, {false, true, true, false}, {false, false, true, false},
    {false, false, true, true}, {false, false, false, true}, {true, false, false, true}, {true, false, false, false},
};

LPCWSTR ResizeHandleCursor(int handle)
{
    static const LPCWSTR cursors[kResizeHandleCount] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE,
                                                        IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE};
    return cursors[handle];
}

} // namespace

// ---- COleResizeBar ----

IMPLEMENT_DYNAMIC(COleResizeBar, CWnd)

BEGIN_MESSAGE_MAP(COleResizeBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

COleResizeBar::COleResizeBar() : m_nTrackHandle(-1) {}

BOOL COleResizeBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CWnd::Create(nullptr, L"", dwStyle | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParentWnd, nID, nullptr);
}

int COleResizeBar::BorderWidth()
{
    return kResizeBorderWidth;
}

CRect COleResizeBar::HandleRect(int nHandle) const
{
    CRect client;
    GetClientRect(client);
    const int w = kResizeBorderWidth;
    const int midX = client.left + (client.Width() - w) / 2;
    const int midY = client.top + (client.Height() - w) / 2;
    const ResizeHandleEdges& edges = kResizeHandleEdges[nHandle];
    const int x = edges.left ? client.left : edges.right ? client.right - w : midX;
    const int y = edges.top ? client.top : edges.bottom ? client.bottom - w : midY;
    return CRect(x, y, x + w, y + w);
}

int COleResizeBar::HitTestHandle(CPoint point) const
{
    for (int i = 0; i < kResizeHandleCount; ++i) {
        if (HandleRect(i).PtInRect(point))
            return i;
    }
    return -1;
}

CRect COleResizeBar::TrackRect(const CRect& itemRect, int nHandle, CSize offset)
{
    CRect rect = itemRect;
    if (nHandle < 0 || nHandle >= kResizeHandleCount)
        return rect;
    const ResizeHandleEdges& edges = kResizeHandleEdges[nHandle];
    if (edges.left)
        rect.left = (std::min)(rect.left + offset.cx, rect.right);
    if (edges.right)
        rect.right = (std::max)(rect.right + offset.cx, rect.left);
    if (edges.top)
        rect.top = (std::min)(rect.top + offset.cy, rect.bottom);
    if (edges.bottom)
        rect.bottom = (std::max)(rect.bottom + offset.cy, rect.top);
    return rect;
}

LRESULT COleResizeBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    // The bar takes the whole layout rectangle and leaves its inside, less the border, to the view.
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    const CRect rect(layout->rect);
    if ((GetStyle() & WS_VISIBLE) == 0)
        return 0;
    const UINT flags = SWP_NOACTIVATE;
    if (layout->hDWP != nullptr)
        layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, HWND_BOTTOM, rect.left, rect.top, rect.Width(),
                                        rect.Height(), flags);
    ::InflateRect(&layout->rect, -kResizeBorderWidth, -kResizeBorderWidth);
    return 0;
}

BOOL COleResizeBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void COleResizeBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    CRect inside = client;
    inside.DeflateRect(kResizeBorderWidth, kResizeBorderWidth);
    CBrush hatch;
    hatch.CreateHatchBrush(HS_BDIAGONAL, ::GetSysColor(COLOR_WINDOWFRAME));
    const int oldMode = dc.SetBkMode(OPAQUE);
    const COLORREF oldBack = dc.SetBkColor(::GetSysColor(COLOR_WINDOW));
    const CRect bands[4] = {CRect(client.left, client.top, client.right, inside.top),
                            CRect(client.left, inside.bottom, client.right, client.bottom),
                            CRect(client.left, inside.top, inside.left, inside.bottom),
                            CRect(inside.right, inside.top, client.right, inside.bottom)};
    for (const CRect& band : bands)
        ::FillRect(dc.GetSafeHdc(), &band, static_cast<HBRUSH>(hatch.GetSafeHandle()));
    const HBRUSH handleBrush = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    for (int i = 0; i < kResizeHandleCount; ++i) {
        const CRect handle = HandleRect(i);
        ::FillRect(dc.GetSafeHdc(), &handle, handleBrush);
    }
    dc.SetBkColor(oldBack);
    dc.SetBkMode(oldMode);
}

BOOL COleResizeBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const int handle = m_nTrackHandle >= 0 ? m_nTrackHandle : HitTestHandle(point);
    if (nHitTest == HTCLIENT && handle >= 0) {
        ::SetCursor(::LoadCursorW(nullptr, ResizeHandleCursor(handle)));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void COleResizeBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int handle = HitTestHandle(point);
    if (handle < 0) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    m_nTrackHandle = handle;
    m_ptTrackStart = point;
    ClientToScreen(&m_ptTrackStart);
    SetCapture();
}

void COleResizeBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
}

void COleResizeBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nTrackHandle < 0) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    const int handle = m_nTrackHandle;
    m_nTrackHandle = -1;
    ReleaseCapture();
    ClientToScreen(&point);
    const CSize offset(point.x - m_ptTrackStart.x, point.y - m_ptTrackStart.y);
    auto* pFrame = DYNAMIC_DOWNCAST(COleIPFrameWnd, GetParent());
    if (pFrame == nullptr || pFrame->m_pServerDoc == nullptr || offset == CSize(0, 0))
        return;
    const CRect rect = TrackRect(pFrame->m_rectPos, handle, offset);
    pFrame->m_pServerDoc->RequestPositionChange(&rect);
}

void COleResizeBar::OnCancelMode()
{
    if (m_nTrackHandle >= 0) {
        m_nTrackHandle = -1;
        ReleaseCapture();
    }
    CWnd::OnCancelMode();
}

// ---- COleCntrFrameWnd ----

IMPLEMENT_DYNAMIC(COleCntrFrameWnd, CFrameWnd)

COleCntrFrameWnd::COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame)
    : m_pInPlaceFrame(pInPlaceFrame), m_lpUIWindow(nullptr)
{
}

COleCntrFrameWnd::~COleCntrFrameWnd()
{
    SetUIWindow(nullptr);
    // The window is the container's: it is only let go.
    if (m_hWnd != nullptr)
        Detach();
}

void COleCntrFrameWnd::PostNcDestroy()
{
    // Never deleted with the container's window: the in-place session owns this object.
}

void COleCntrFrameWnd::SetUIWindow(LPOLEINPLACEUIWINDOW lpUIWindow)
{
    if (lpUIWindow != nullptr)
        lpUIWindow->AddRef();
    if (m_lpUIWindow != nullptr)
        m_lpUIWindow->Release();
    m_lpUIWindow = lpUIWindow;
}

BOOL COleCntrFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    if (m_lpUIWindow == nullptr)
        return FALSE;
    switch (nBorderCmd) {
    case borderGet: return lpRectBorder != nullptr && SUCCEEDED(m_lpUIWindow->GetBorder(lpRectBorder));
    case borderRequest: return lpRectBorder != nullptr && m_lpUIWindow->RequestBorderSpace(lpRectBorder) == S_OK;
    case borderSet: return SUCCEEDED(m_lpUIWindow->SetBorderSpace(lpRectBorder));
    default: return FALSE;
    }
}

void COleCntrFrameWnd::LayOutServerBars(const CRect& available, CRect& widths)
{
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = TRUE;
    layout.rect = available;
    layout.hDWP = ::BeginDeferWindowPos(4);
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hChild));
        // Only the server's own bars: the container's children are not this module's windows.
        if (nID >= AFX_IDW_CONTROLBAR_FIRST && nID <= AFX_IDW_CONTROLBAR_LAST && FromHandlePermanent(hChild) != nullptr)
            ::SendMessageW(hChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
    widths.SetRect(layout.rect.left - available.left, layout.rect.top - available.top,
                   available.right - layout.rect.right, available.bottom - layout.rect.bottom);
}

BOOL COleCntrFrameWnd::NegotiateServerBorder()
{
    CRect available;
    if (m_hWnd == nullptr || !NegotiateBorderSpace(borderGet, &available))
        return FALSE;
    CRect widths(0, 0, 0, 0);
    LayOutServerBars(available, widths);
    if (!NegotiateBorderSpace(borderRequest, &widths))
        return FALSE;
    return NegotiateBorderSpace(borderSet, &widths);
}

void COleCntrFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    NegotiateServerBorder();
    m_bInRecalcLayout = FALSE;
}

// ---- COleIPFrameWnd ----

IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(COleIPFrameWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

COleIPFrameWnd::COleIPFrameWnd()
    : m_pMainFrame(nullptr), m_pDocFrame(nullptr), m_lpFrame(nullptr), m_frameInfo{}, m_pServerDoc(nullptr),
      m_bUIActive(FALSE), m_hSharedMenu(nullptr), m_hOleMenu(nullptr), m_hServerMenu(nullptr)
{
}

COleIPFrameWnd::~COleIPFrameWnd()
{
    DestroySharedMenu();
    if (m_pServerDoc != nullptr)
        m_pServerDoc->OnInPlaceFrameDestroyed(this);
}

int COleIPFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return m_wndResizeBar.Create(this) ? 0 : -1;
}

void COleIPFrameWnd::OnDestroy()
{
    // The container frames go while the derived frame's bars still exist.
    if (m_pServerDoc != nullptr)
        m_pServerDoc->OnInPlaceFrameDestroyed(this);
    CFrameWnd::OnDestroy();
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*)
{
    return TRUE;
}

void COleIPFrameWnd::RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    if (lpPosRect == nullptr || lpClipRect == nullptr || m_hWnd == nullptr)
        return;
    m_rectPos = *lpPosRect;
    m_rectClip = *lpClipRect;
    // The hatched border lies outside the item rectangle.
    CRect frame = m_rectPos;
    frame.InflateRect(COleResizeBar::BorderWidth(), COleResizeBar::BorderWidth());
    SetWindowPos(nullptr, frame.left, frame.top, frame.Width(), frame.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    CRect visible;
    if (visible.IntersectRect(frame, m_rectClip) && visible == frame) {
        SetWindowRgn(nullptr, TRUE);
    } else {
        visible.OffsetRect(-frame.left, -frame.top);
        HRGN region = ::CreateRectRgnIndirect(&visible);
        // The window owns the region from here on.
        if (SetWindowRgn(region, TRUE) == 0)
            ::DeleteObject(region);
    }
    RecalcLayout(TRUE);
}

void COleIPFrameWnd::RecalcLayout(BOOL bNotify)
{
    CFrameWnd::RecalcLayout(bNotify);
}

BOOL COleIPFrameWnd::BuildSharedMenu()
{
    LONG groups[3] = {};
    HMENU serverMenu = m_pServerDoc != nullptr ? m_pServerDoc->GetInPlaceMenu(groups) : nullptr;
    if (serverMenu == nullptr || m_lpFrame == nullptr || m_hSharedMenu != nullptr || m_hWnd == nullptr)
        return FALSE;
    HMENU shared = ::CreateMenu();
    if (shared == nullptr)
        return FALSE;
    // The container fills its groups (file, container, window: widths 0, 2 and 4) first.
    OLEMENUGROUPWIDTHS widths = {};
    if (FAILED(m_lpFrame->InsertMenus(shared, &widths))) {
        FreeSharedMenu(shared, nullptr, FALSE);
        return FALSE;
    }
    // The server's groups (edit, object, help) go after the container's group before each of them.
    int source = 0;
    int position = 0;
    for (int group = 0; group < 3; ++group) {
        position += static_cast<int>(widths.width[group * 2]);
        widths.width[group * 2 + 1] = groups[group];
        for (LONG i = 0; i < groups[group]; ++i, ++source, ++position)
            CopyMenuItem(serverMenu, source, shared, position);
    }
    m_hServerMenu = serverMenu;
    m_hOleMenu = ::OleCreateMenuDescriptor(shared, &widths);
    if (m_hOleMenu == nullptr || FAILED(m_lpFrame->SetMenu(shared, m_hOleMenu, m_hWnd))) {
        FreeSharedMenu(shared, serverMenu, TRUE);
        if (m_hOleMenu != nullptr)
            ::OleDestroyMenuDescriptor(m_hOleMenu);
        m_hOleMenu = nullptr;
        m_hServerMenu = nullptr;
        return FALSE;
    }
    m_hSharedMenu = shared;
    return TRUE;
}

void COleIPFrameWnd::DestroySharedMenu()
{
    if (m_hSharedMenu == nullptr)
        return;
    HMENU shared = m_hSharedMenu;
    m_hSharedMenu = nullptr;
    // Null: the container shows its own menu again and stops sending commands here.
    if (m_lpFrame != nullptr)
        m_lpFrame->SetMenu(nullptr, nullptr, nullptr);
    FreeSharedMenu(shared, m_hServerMenu, m_lpFrame != nullptr);
    if (m_hOleMenu != nullptr)
        ::OleDestroyMenuDescriptor(m_hOleMenu);
    m_hOleMenu = nullptr;
    m_hServerMenu = nullptr;
}

void COleIPFrameWnd::FreeSharedMenu(HMENU shared, HMENU serverMenu, BOOL containerMenus)
{
    // The server's items first, so that the container finds only its own.
    for (int i = ::GetMenuItemCount(shared) - 1; i >= 0 && serverMenu != nullptr; --i) {
        if (MenuHoldsItemOf(serverMenu, shared, i))
            ::RemoveMenu(shared, static_cast<UINT>(i), MF_BYPOSITION);
    }
    if (containerMenus && m_lpFrame != nullptr)
        m_lpFrame->RemoveMenus(shared);
    // Whatever is left belongs to someone else: removing (not deleting) keeps its popups alive.
    while (::GetMenuItemCount(shared) > 0)
        ::RemoveMenu(shared, 0, MF_BYPOSITION);
    ::DestroyMenu(shared);
}

BOOL COleIPFrameWnd::MenuHoldsItemOf(HMENU menu, HMENU other, int position)
{
    HMENU popup = ::GetSubMenu(other, position);
    const UINT id = ::GetMenuItemID(other, position);
    for (int i = ::GetMenuItemCount(menu) - 1; i >= 0; --i) {
        if (popup != nullptr ? ::GetSubMenu(menu, i) == popup : ::GetMenuItemID(menu, i) == id)
            return TRUE;
    }
    return FALSE;
}

void COleIPFrameWnd::CopyMenuItem(HMENU source, int from, HMENU target, int to)
{
    wchar_t text[256] = {};
    MENUITEMINFOW item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    item.dwTypeData = text;
    item.cch = static_cast<UINT>(_countof(text) - 1);
    if (::GetMenuItemInfoW(source, static_cast<UINT>(from), TRUE, &item)) {
        item.dwTypeData = text;
        ::InsertMenuItemW(target, static_cast<UINT>(to), TRUE, &item);
    }
}

CDocument* COleIPFrameWnd::GetActiveDocument()
{
    CDocument* pDoc = CFrameWnd::GetActiveDocument();
    return pDoc != nullptr ? pDoc : m_pServerDoc;
}

// ---- COleDocIPFrameWnd ----

IMPLEMENT_DYNCREATE(COleDocIPFrameWnd, COleIPFrameWnd)

COleDocIPFrameWnd::COleDocIPFrameWnd() = default;

COleDocIPFrameWnd::~COleDocIPFrameWnd() = default;
