// CPreviewView and its bar: the view that shows a view's printed pages while the frame previews.
#include "framework/Preview.h"
#include "framework/App.h"
#include "framework/Document.h"
#include "framework/FrameworkResources.h"
#include <winspool.h>
#include <algorithm>
#include <climits>

// Shows another view's printed pages on the screen, inside that view's frame. DoPrintPreview hides
// the original view, puts a CPreviewView in its pane and calls SetPrintView, which starts the
// printing protocol and creates the CPreviewDC on the printer's DC. Zoom, scroll and size changes
// go through LayOutPages, which computes the page rectangles, and OnDraw has the view print into
// them. CPreviewBar holds the buttons and passes their clicks on as commands. ClosePreview
// reverses the set-up and ends by destroying the window, so callers must not use the preview's
// members after it.
IMPLEMENT_DYNAMIC(CPreviewBar, CWnd)

BEGIN_MESSAGE_MAP(CPreviewBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

const int kPreviewGap = 8;
const int kPreviewBarButtonWidth = 80;

struct PreviewBarButton {
    UINT nID;
    const wchar_t* text;
};

// Create places the buttons from left to right in this order. The IDs must match the view's
// message map, where the clicks arrive as commands.
const PreviewBarButton kPreviewBarButtons[] = {
    {AFX_ID_PREVIEW_PRINT, L"&Print..."}, {AFX_ID_PREVIEW_NEXT, L"&Next Page"},
    {AFX_ID_PREVIEW_PREV, L"Pre&v Page"}, {AFX_ID_PREVIEW_NUMPAGE, L"&Two Page"},
    {AFX_ID_PREVIEW_ZOOMIN, L"Zoom &In"}, {AFX_ID_PREVIEW_ZOOMOUT, L"Zoom &Out"},
    {AFX_ID_PREVIEW_CLOSE, L"&Close"},
};

} // namespace

// ---- The bar ----

BOOL CPreviewBar::Create(CFrameWnd* pFrame, CPreviewView* pView)
{
    m_pView = pView;
    if (!CWnd::CreateEx(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | SS_NOTIFY, 0, 0, 0, 0,
                        pFrame->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PREVIEW_BAR))))
        return FALSE;
    // With a menu height of 20 the bar is 20 + 8 + 4 = 32 pixels high and its buttons 28, two
    // pixels in from top and bottom.
    const int nHeight = ::GetSystemMetrics(SM_CYMENU) + 2 * kPreviewGap / 2 + 4;
    m_nDefaultHeight = nHeight;
    int x = 4;
    for (const PreviewBarButton& button : kPreviewBarButtons) {
        HWND hButton = ::CreateWindowExW(
            0, L"BUTTON", button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 2, kPreviewBarButtonWidth, nHeight - 4,
            m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.nID)), ::GetModuleHandleW(nullptr), nullptr);
        ::SendMessageW(hButton, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        x += kPreviewBarButtonWidth + 4;
    }
    return TRUE;
}

BOOL CPreviewBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The buttons' commands belong to the view.
    if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr && HIWORD(wParam) == BN_CLICKED) {
        // Sent without a control handle, as a menu command would be, so the view's command
        // handlers get it. Close and Print destroy this bar before the call returns, so nothing of
        // it may be used afterwards.
        m_pView->SendMessage(WM_COMMAND, LOWORD(wParam), 0);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CPreviewBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if ((GetStyle() & WS_VISIBLE) == 0)
        return 0;
    CRect rect(layout->rect.left, layout->rect.top, layout->rect.right, layout->rect.top + m_nDefaultHeight);
    // The strip comes off the top even without hDWP, when no window is to be moved: from top 0 and
    // a height of 32 the rest starts at 32.
    layout->rect.top += m_nDefaultHeight;
    if (layout->hDWP != nullptr)
        layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

// ---- The view ----

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView()
{
    // The preview DC goes before the print information, because it still refers to the printer DC
    // held there.
    delete m_pToolBar;
    delete m_pPreviewDC;
    delete m_pPreviewInfo;
    if (m_bOwnsState)
        delete m_pPreviewState;
}

int CPreviewView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        return -1;
    m_pToolBar = new CPreviewBar;
    if (!m_pToolBar->Create(pFrame, this)) {
        delete m_pToolBar;
        m_pToolBar = nullptr;
        return -1;
    }
    return 0;
}

BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    if (pPrintView == nullptr)
        return FALSE;
    m_pPrintView = pPrintView;
    // If preparing fails, the destructor frees this object. m_pPreviewDC is still null then, which
    // keeps ClosePreview from calling OnEndPrinting.
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_bPreview = TRUE;
    // Set before OnPreparePrinting, so the view can replace it with its own description.
    m_pPreviewInfo->m_strPageDesc = L"Page %u\nPages %u-%u\n";
    if (!m_pPrintView->OnPreparePrinting(m_pPreviewInfo) || m_pPreviewInfo->m_pd.hDC == nullptr)
        return FALSE;
    HDC hPrinter = m_pPreviewInfo->m_pd.hDC;
    m_pPreviewDC = new CPreviewDC;
    m_pPreviewDC->SetAttribDC(hPrinter);
    m_pPreviewDC->m_bPrinting = TRUE;
    // Until these sizes are known PositionPages yields empty rectangles, so a WM_SIZE during
    // creation lays out nothing.
    m_sizePrinter = AfxGetPrinterPageSize(hPrinter);
    m_sizePrinterPPI = CSize(::GetDeviceCaps(hPrinter, LOGPIXELSX), ::GetDeviceCaps(hPrinter, LOGPIXELSY));
    m_ptPrintOffset = CPoint(::GetDeviceCaps(hPrinter, PHYSICALOFFSETX), ::GetDeviceCaps(hPrinter, PHYSICALOFFSETY));
    {
        // The screen DC is borrowed for OnBeginPrinting alone and detached before ReleaseDC, so
        // the preview DC keeps no dead handle. DrawPage attaches the painter's DC later.
        HDC hScreen = ::GetDC(m_hWnd);
        m_pPreviewDC->SetOutputDC(hScreen);
        m_pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
        m_pPreviewDC->ReleaseOutputDC();
        ::ReleaseDC(m_hWnd, hScreen);
    }
    CWinApp* pApp = AfxGetApp();
    // Only a stored 2 gives two pages; any other value counts as one.
    m_nZoomOutPages = pApp != nullptr && pApp->m_nNumPreviewPages == 2 ? 2 : 1;
    m_nPages = m_nZoomOutPages;
    m_nCurrentPage = std::max(m_pPreviewInfo->m_nCurPage, m_pPreviewInfo->GetMinPage());
    LayOutPages();
    OnDisplayPageNumber(m_nCurrentPage, GetShownPageCount());
    return TRUE;
}

BOOL CPreviewView::CanShowPage(UINT nPage)
{
    if (m_pPreviewInfo == nullptr || nPage < m_pPreviewInfo->GetMinPage() || nPage > m_pPreviewInfo->GetMaxPage())
        return FALSE;
    // The view decides whether an open-ended document goes on (its OnPrepareDC clears the flag).
    const UINT nSaved = m_pPreviewInfo->m_nCurPage;
    // Only the printer DC is saved: no output DC is attached here, so mapping calls from the
    // view's OnPrepareDC change the attribute DC alone.
    const int nState = ::SaveDC(m_pPreviewDC->m_hAttribDC);
    m_pPreviewInfo->m_nCurPage = nPage;
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
    const BOOL bContinue = m_pPreviewInfo->m_bContinuePrinting;
    ::RestoreDC(m_pPreviewDC->m_hAttribDC, nState);
    m_pPreviewInfo->m_nCurPage = nSaved;
    return bContinue;
}

UINT CPreviewView::GetShownPageCount() const
{
    if (m_nZoomState != ZOOM_OUT || m_nPages < 2 || m_pPreviewInfo == nullptr)
        return 1;
    // With a maximum of 5, the two-page layout counts two pages at page 3 and one at page 5. The
    // view itself is asked later, when OnDraw calls CanShowPage.
    return m_nCurrentPage + 1 <= m_pPreviewInfo->GetMaxPage() ? 2 : 1;
}

void CPreviewView::PositionPages()
{
    // Empty rectangles tell LayOutPages that there is no page, so they stay empty when the window
    // or a printer size is missing.
    m_rectPages[0].SetRectEmpty();
    m_rectPages[1].SetRectEmpty();
    if (m_hWnd == nullptr || m_sizePrinter.cx <= 0 || m_sizePrinter.cy <= 0 || m_sizePrinterPPI.cx <= 0 ||
        m_sizePrinterPPI.cy <= 0)
        return;
    CRect client;
    GetClientRect(&client);
    // A page of 5100 by 6600 printer pixels at 600 per inch measures 816 by 1056 on a screen with
    // 96 per inch.
    HDC hScreen = ::GetDC(nullptr);
    // The page at its real size on the screen.
    const double fullCx =
        static_cast<double>(m_sizePrinter.cx) * ::GetDeviceCaps(hScreen, LOGPIXELSX) / m_sizePrinterPPI.cx;
    const double fullCy =
        static_cast<double>(m_sizePrinter.cy) * ::GetDeviceCaps(hScreen, LOGPIXELSY) / m_sizePrinterPPI.cy;
    ::ReleaseDC(nullptr, hScreen);
    const int nPages = m_nZoomState == ZOOM_OUT ? static_cast<int>(m_nPages) : 1;
    const double availCx = static_cast<double>(client.Width() - kPreviewGap * (nPages + 1)) / nPages;
    const double availCy = static_cast<double>(client.Height() - 2 * kPreviewGap);
    // The smaller ratio fits the whole page. In a client area of 1000 by 544 that page has 984 by
    // 528 to fill, so the scale is 0.5 and the page 408 by 528. The middle zoom averages this with
    // full size: 0.75, or 612 by 792.
    double scale = std::min(availCx / fullCx, availCy / fullCy);
    if (m_nZoomState == ZOOM_IN)
        scale = 1.0;
    else if (m_nZoomState == ZOOM_MIDDLE)
        scale = (scale + 1.0) / 2;
    const int cx = std::max(1, static_cast<int>(fullCx * scale));
    const int cy = std::max(1, static_cast<int>(fullCy * scale));
    const int total = nPages * cx + (nPages - 1) * kPreviewGap;
    // Pages are centred while there is room: two of 408 take 824 pixels, so in 1000 they start at
    // 88 and 504. A larger page starts at the gap, and scrolling reaches the rest.
    const int left = std::max(kPreviewGap, (client.Width() - total) / 2);
    const int top = std::max(kPreviewGap, (client.Height() - cy) / 2);
    for (int i = 0; i < nPages; i++)
        m_rectPages[i].SetRect(left + i * (cx + kPreviewGap), top, left + i * (cx + kPreviewGap) + cx, top + cy);
}

void CPreviewView::LayOutPages()
{
    // SetScrollInfo can bring a WM_SIZE back into OnSize before it returns. The flag stops a
    // nested layout, and the loop below picks up the new size itself.
    if (m_bLayingOut)
        return;
    m_bLayingOut = TRUE;
    // Showing or hiding a bar changes the client area: lay out again until it stays.
    CRect client;
    for (int pass = 0; pass < 3; pass++) {
        GetClientRect(&client);
        // Each pass measures unscrolled positions; the scroll offset is applied once, after the
        // loop, or it would falsify the content size.
        PositionPages();
        const int nShown = m_rectPages[1].IsRectEmpty() ? 1 : 2;
        const BOOL bZoomed = m_nZoomState != ZOOM_OUT && !m_rectPages[0].IsRectEmpty();
        // The content ends one gap past the page. At middle zoom the 792 high page spans 8 to 800,
        // so the content is 808 and scrolls by up to 264 in 544 pixels.
        const int contentCx = bZoomed ? m_rectPages[nShown - 1].right + kPreviewGap : 0;
        const int contentCy = bZoomed ? m_rectPages[0].bottom + kPreviewGap : 0;
        m_sizeScrollMax.cx = std::max(0, contentCx - client.Width());
        m_sizeScrollMax.cy = std::max(0, contentCy - client.Height());
        m_ptScroll.x = std::clamp(static_cast<int>(m_ptScroll.x), 0, static_cast<int>(m_sizeScrollMax.cx));
        m_ptScroll.y = std::clamp(static_cast<int>(m_ptScroll.y), 0, static_cast<int>(m_sizeScrollMax.cy));
        // A bar's farthest position is nMax - nPage + 1, so the range ends at the last content
        // pixel: 807 - 544 + 1 = 264, the same as m_sizeScrollMax. A range of 0 hides the bar.
        const struct {
            int nBar;
            int nMax;
            int nPage;
            int nPos;
        } bars[] = {
            {SB_HORZ, m_sizeScrollMax.cx > 0 ? contentCx - 1 : 0, client.Width(), static_cast<int>(m_ptScroll.x)},
            {SB_VERT, m_sizeScrollMax.cy > 0 ? contentCy - 1 : 0, client.Height(), static_cast<int>(m_ptScroll.y)}};
        for (const auto& bar : bars) {
            SCROLLINFO info = {};
            info.cbSize = sizeof(info);
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMax = bar.nMax;
            info.nPage = bar.nMax > 0 ? static_cast<UINT>(std::max(1, bar.nPage)) : 0;
            info.nPos = bar.nPos;
            ::SetScrollInfo(m_hWnd, bar.nBar, &info, TRUE);
        }
        CRect after;
        GetClientRect(&after);
        if (after == client)
            break;
    }
    for (CRect& page : m_rectPages)
        if (!page.IsRectEmpty())
            page.OffsetRect(-m_ptScroll.x, -m_ptScroll.y);
    m_bLayingOut = FALSE;
}

void CPreviewView::ScrollPageTo(int nBar, int nPos)
{
    LONG& pos = nBar == SB_HORZ ? m_ptScroll.x : m_ptScroll.y;
    const int nMax = static_cast<int>(nBar == SB_HORZ ? m_sizeScrollMax.cx : m_sizeScrollMax.cy);
    // Callers may overshoot, as SB_BOTTOM does with INT_MAX. At an end the position stays and
    // nothing is repainted.
    nPos = std::clamp(nPos, 0, nMax);
    if (nPos == pos)
        return;
    pos = nPos;
    LayOutPages();
    Invalidate(TRUE);
}

void CPreviewView::ScrollPage(int nBar, UINT nSBCode)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    // SIF_ALL includes nTrackPos, the drag position in 32 bits; the scroll message itself carries
    // only 16.
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(m_hWnd, nBar, &info))
        return;
    CRect client;
    GetClientRect(&client);
    const int nLine = std::max(1, (nBar == SB_HORZ ? client.Width() : client.Height()) / 10);
    const int nPage = std::max(1, static_cast<int>(info.nPage));
    const int nPos = static_cast<int>(nBar == SB_HORZ ? m_ptScroll.x : m_ptScroll.y);
    switch (nSBCode) {
    case SB_LINEUP: ScrollPageTo(nBar, nPos - nLine); break;
    case SB_LINEDOWN: ScrollPageTo(nBar, nPos + nLine); break;
    case SB_PAGEUP: ScrollPageTo(nBar, nPos - nPage); break;
    case SB_PAGEDOWN: ScrollPageTo(nBar, nPos + nPage); break;
    case SB_TOP: ScrollPageTo(nBar, 0); break;
    case SB_BOTTOM: ScrollPageTo(nBar, INT_MAX); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollPageTo(nBar, info.nTrackPos); break;
    default: break;
    }
}

void CPreviewView::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    if (m_sizeScrollMax.cx > 0)
        ScrollPage(SB_HORZ, nSBCode);
}

void CPreviewView::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    // Keys come through here too, and the wheel when the page fits, so all of them share the
    // choice between scrolling and turning pages.
    if (m_sizeScrollMax.cy > 0) {
        ScrollPage(SB_VERT, nSBCode);
        return;
    }
    // A page that fits turns over instead.
    if (nSBCode == SB_LINEDOWN || nSBCode == SB_PAGEDOWN)
        OnNextPage();
    else if (nSBCode == SB_LINEUP || nSBCode == SB_PAGEUP)
        OnPrevPage();
    else if (nSBCode == SB_TOP && m_pPreviewInfo != nullptr)
        SetCurrentPage(m_pPreviewInfo->GetMinPage(), TRUE);
}

BOOL CPreviewView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Whole notches, a part kept for the next turn: a zoomed page scrolls by the user's lines a notch or a page,
    // a page that fits turns over once a notch.
    const int nNotches = m_wheelTurns.TakeNotches(zDelta);
    if (m_sizeScrollMax.cy > 0) {
        // A positive count means up. A count of -3 in lines gives three SB_LINEDOWN steps, each
        // clamped at the page's end, so the wheel never turns a zoomed page over.
        const CWheelSteps steps = CWheelTurns::StepsOf(nNotches, AfxGetWheelScrollLines());
        const UINT nCode =
            steps.nCount > 0 ? (steps.bPages ? SB_PAGEUP : SB_LINEUP) : (steps.bPages ? SB_PAGEDOWN : SB_LINEDOWN);
        for (int i = 0; i < (steps.nCount < 0 ? -steps.nCount : steps.nCount); i++)
            ScrollPage(SB_VERT, nCode);
    } else {
        for (int i = 0; i < (nNotches < 0 ? -nNotches : nNotches); i++)
            OnVScroll(nNotches < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
    }
    return TRUE;
}

void CPreviewView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_UP: OnVScroll(SB_LINEUP, 0, nullptr); break;
    case VK_DOWN: OnVScroll(SB_LINEDOWN, 0, nullptr); break;
    case VK_PRIOR: OnVScroll(SB_PAGEUP, 0, nullptr); break;
    case VK_NEXT: OnVScroll(SB_PAGEDOWN, 0, nullptr); break;
    case VK_HOME: OnVScroll(SB_TOP, 0, nullptr); break;
    case VK_END:
        // End moves only within a zoomed page; OnVScroll has no page turn for SB_BOTTOM.
        if (m_sizeScrollMax.cy > 0)
            OnVScroll(SB_BOTTOM, 0, nullptr);
        break;
    case VK_LEFT: OnHScroll(SB_LINEUP, 0, nullptr); break;
    case VK_RIGHT: OnHScroll(SB_LINEDOWN, 0, nullptr); break;
    default: CView::OnKeyDown(nChar, nRepCnt, nFlags); break;
    }
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_bLayingOut)
        return;
    LayOutPages();
    Invalidate(TRUE);
}

BOOL CPreviewView::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    ::FillRect(pDC->GetSafeHdc(), &client, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    return TRUE;
}

void CPreviewView::OnPrepareDC(CDC*, CPrintInfo*)
{
    // The screen DC keeps its own mapping: the pages set theirs on the preview DC.
}

void CPreviewView::OnDraw(CDC* pDC)
{
    if (m_pPreviewDC == nullptr || m_pPrintView == nullptr)
        return;
    const UINT nShown = GetShownPageCount();
    for (UINT i = 0; i < nShown; i++) {
        const UINT nPage = m_nCurrentPage + i;
        // A refused page ends the loop, and its place keeps the background without a frame or
        // paper.
        if (!CanShowPage(nPage))
            break;
        DrawPage(pDC, m_rectPages[i], nPage);
    }
}

void CPreviewView::DrawPage(CDC* pDC, const CRect& rectPage, UINT nPage)
{
    HDC hOut = pDC->GetSafeHdc();
    CRect frame = rectPage;
    frame.InflateRect(1, 1);
    ::FrameRect(hOut, &frame, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    CRect shadow(frame.left + 3, frame.bottom, frame.right + 3, frame.bottom + 3);
    ::FillRect(hOut, &shadow, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    shadow.SetRect(frame.right, frame.top + 3, frame.right + 3, frame.bottom);
    ::FillRect(hOut, &shadow, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::FillRect(hOut, &rectPage, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));

    // Both DCs are saved because the view changes the printer DC's mapping, mirroring changes the
    // output's, and ClipToPage narrows its clip region. A second page must not inherit any of
    // this.
    const int nOutState = ::SaveDC(hOut);
    const int nAttribState = ::SaveDC(m_pPreviewDC->m_hAttribDC);
    m_pPreviewDC->SetOutputDC(hOut);
    // The width alone sets the ratio for both axes: 408 to 5100 puts printer pixel 600 at 48.
    m_pPreviewDC->SetScaleRatio(rectPage.Width(), m_sizePrinter.cx);
    // The printer's origin is the corner of the printable area, not of the paper. An offset of 150
    // printer pixels becomes 12 here, so a page whose left edge is 296 has its origin at 308.
    POINT offset = m_ptPrintOffset;
    m_pPreviewDC->PrinterDPtoScreenDP(&offset);
    m_pPreviewDC->SetTopLeftOffset(CSize(rectPage.left + offset.x, rectPage.top + offset.y));
    m_pPreviewInfo->m_nCurPage = nPage;
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    // Called with the output attached, so a mapping the view sets on the preview DC is mirrored at
    // once. It must precede m_rectDraw, which is converted to logical units with that mapping.
    m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
    CRect draw(0, 0, ::GetDeviceCaps(m_pPreviewDC->m_hAttribDC, HORZRES),
               ::GetDeviceCaps(m_pPreviewDC->m_hAttribDC, VERTRES));
    ::DPtoLP(m_pPreviewDC->m_hAttribDC, reinterpret_cast<LPPOINT>(&draw), 2);
    m_pPreviewInfo->m_rectDraw = draw;
    m_pPreviewDC->ClipToPage();
    if (m_pPreviewInfo->m_bContinuePrinting)
        m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
    m_pPreviewDC->ReleaseOutputDC();
    ::RestoreDC(m_pPreviewDC->m_hAttribDC, nAttribState);
    ::RestoreDC(hOut, nOutState);
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

BOOL CPreviewView::FormatPageDesc(const CString& strDesc, UINT nPage, UINT nPagesDisplayed, CString& strText)
{
    // The description holds "one page\nseveral pages\n".
    CString part;
    // For page 3 the default description gives "Page 3" when one page is shown and "Pages 3-4"
    // when two are. The first part takes one number, the second two.
    if (!AfxExtractSubString(part, strDesc, nPagesDisplayed != 1 ? 1 : 0, L'\n') || part.IsEmpty())
        return FALSE;
    if (nPagesDisplayed == 1)
        strText.Format(part, nPage);
    else
        strText.Format(part, nPage, nPage + nPagesDisplayed - 1);
    return TRUE;
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    CString text;
    if (m_pPreviewInfo == nullptr || !FormatPageDesc(m_pPreviewInfo->m_strPageDesc, nPage, nPagesDisplayed, text))
        return;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetMessageText(text);
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL bRedraw)
{
    if (m_pPreviewInfo == nullptr)
        return;
    // std::clamp needs ordered bounds, so the upper one is raised when the maximum lies below the
    // minimum. The view is not asked here; OnNextPage does that before calling.
    nPage = std::clamp(nPage, m_pPreviewInfo->GetMinPage(),
                       std::max(m_pPreviewInfo->GetMinPage(), m_pPreviewInfo->GetMaxPage()));
    m_nCurrentPage = nPage;
    m_pPreviewInfo->m_nCurPage = nPage;
    OnDisplayPageNumber(m_nCurrentPage, GetShownPageCount());
    if (bRedraw && m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CPreviewView::SetZoomState(UINT nNewState)
{
    // OnZoomIn passes the state plus one unchecked; at ZOOM_IN that is 3, which is refused here.
    if (nNewState > ZOOM_IN || nNewState == m_nZoomState)
        return;
    m_nZoomState = nNewState;
    m_ptScroll = CPoint(0, 0);
    LayOutPages();
    OnDisplayPageNumber(m_nCurrentPage, GetShownPageCount());
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CPreviewView::OnNextPage()
{
    const UINT nStep = GetShownPageCount();
    // Pages 3-4 are followed by 5. The view is asked as well as the range, since an open-ended
    // document may stop before its maximum.
    if (CanShowPage(m_nCurrentPage + nStep))
        SetCurrentPage(m_nCurrentPage + nStep, TRUE);
}

void CPreviewView::OnPrevPage()
{
    if (m_pPreviewInfo == nullptr || m_nCurrentPage <= m_pPreviewInfo->GetMinPage())
        return;
    // The step follows the layout, not the pages shown now: a lone last page 5 goes back to 3 in
    // the two-page layout. The distance to the minimum limits it, so page 2 goes to 1 and the
    // unsigned subtraction cannot wrap.
    const UINT nStep =
        std::min(m_nZoomState == ZOOM_OUT ? m_nPages : 1u, m_nCurrentPage - m_pPreviewInfo->GetMinPage());
    SetCurrentPage(m_nCurrentPage - nStep, TRUE);
}

void CPreviewView::OnNumPageChange()
{
    m_nZoomOutPages = m_nZoomOutPages == 1 ? 2 : 1;
    m_nPages = m_nZoomOutPages;
    if (CWinApp* pApp = AfxGetApp())
        pApp->m_nNumPreviewPages = m_nZoomOutPages;
    LayOutPages();
    OnDisplayPageNumber(m_nCurrentPage, GetShownPageCount());
    Invalidate(TRUE);
}

void CPreviewView::OnZoomIn()
{
    SetZoomState(m_nZoomState + 1);
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState > ZOOM_OUT)
        SetZoomState(m_nZoomState - 1);
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    // The text names the layout the command switches to.
    pCmdUI->SetText(m_nZoomOutPages == 1 ? L"&Two Page" : L"&One Page");
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    // Goes by the page range alone, so the command can be enabled although OnNextPage then finds
    // that the view has no further page.
    pCmdUI->Enable(m_pPreviewInfo != nullptr && m_nCurrentPage + GetShownPageCount() <= m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo != nullptr && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != ZOOM_IN);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != ZOOM_OUT);
}

void CPreviewView::OnPreviewClose()
{
    ClosePreview();
}

void CPreviewView::OnPreviewPrint()
{
    CView* pView = m_pOrigView;
    ClosePreview();
    // Posted rather than sent, so printing starts after this handler and the button click behind
    // it have returned.
    if (pView != nullptr && pView->GetSafeHwnd() != nullptr)
        pView->PostMessage(WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewView::ClosePreview()
{
    CFrameWnd* pFrame = GetParentFrame();
    if (m_pToolBar != nullptr && m_pToolBar->GetSafeHwnd() != nullptr)
        m_pToolBar->DestroyWindow();
    // m_pPreviewDC exists only when SetPrintView went on to OnBeginPrinting, so OnEndPrinting is
    // not called without it.
    if (m_pPrintView != nullptr && m_pPreviewDC != nullptr && m_pPrintView->GetSafeHwnd() != nullptr)
        m_pPrintView->OnEndPrinting(m_pPreviewDC, m_pPreviewInfo);
    if (m_pOrigView != nullptr && m_pOrigView->GetSafeHwnd() != nullptr) {
        m_pOrigView->SetDlgCtrlID(static_cast<int>(m_pPreviewState->nIDMainPane));
        m_pOrigView->ShowWindow(SW_SHOW);
    }
    // The original view has just taken its pane id back; this window gives it up before the frame
    // is called, so the two do not share it.
    SetDlgCtrlID(AFX_IDW_PANE_SAVE);
    if (pFrame != nullptr) {
        // Must come before DestroyWindow, since the destructor deletes a state that the preview
        // owns.
        pFrame->OnSetPreviewMode(FALSE, m_pPreviewState);
        pFrame->SetActiveView(m_pOrigView);
    }
    DestroyWindow();
    if (pFrame != nullptr)
        pFrame->RecalcLayout();
}

// ---- The frame's set-up ----

BOOL CView::DoPrintPreview(CView* pPrintView, CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState)
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr || pPrintView == nullptr || pPreviewViewClass == nullptr ||
        !pPreviewViewClass->IsDerivedFrom(RUNTIME_CLASS(CPreviewView)))
        return FALSE;
    auto* pView = static_cast<CPreviewView*>(pPreviewViewClass->CreateObject());
    if (pView == nullptr)
        return FALSE;
    pView->m_bOwnsState = pState == nullptr;
    pView->m_pPreviewState = pState != nullptr ? pState : new CPrintPreviewState;
    pView->m_pOrigView = this;
    CPrintPreviewState* pUsed = pView->m_pPreviewState;
    // Pane id and focus are noted before the view is renumbered and hidden, which would change
    // them.
    pUsed->nIDMainPane = static_cast<UINT>(GetDlgCtrlID());
    pUsed->hWndFocus = ::GetFocus();
    pFrame->OnSetPreviewMode(TRUE, pUsed);
    // The previewed view steps aside; the preview takes its pane.
    SetDlgCtrlID(AFX_IDW_PANE_SAVE);
    ShowWindow(SW_HIDE);
    CCreateContext context;
    context.m_pCurrentFrame = pFrame;
    context.m_pLastView = this;
    CRect rect;
    GetWindowRect(&rect);
    pFrame->ScreenToClient(&rect);
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pFrame, pUsed->nIDMainPane,
                       &context)) {
        // Creation failed: the window (if any) deleted the object; put the view back.
        SetDlgCtrlID(static_cast<int>(pUsed->nIDMainPane));
        ShowWindow(SW_SHOW);
        pFrame->OnSetPreviewMode(FALSE, pUsed);
        if (pState == nullptr)
            delete pUsed;
        pFrame->RecalcLayout();
        return FALSE;
    }
    if (!pView->SetPrintView(pPrintView)) {
        // Puts the original view and its pane id back and destroys the preview, so pView is not
        // used after this.
        pView->ClosePreview();
        // Without a printer there are no pages to lay out: the user is told to install one, as the print dialog
        // does, whichever command or program asked for the preview.
        DWORD nameLength = 0;
        // The null buffer makes the call fail even when a default printer exists, but then with
        // ERROR_INSUFFICIENT_BUFFER. Any other error brings the message; a view that merely
        // refused gets none.
        if (!::GetDefaultPrinterW(nullptr, &nameLength) && ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            AfxMessageBox(AFX_IDP_NO_PRINTER_INSTALLED, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    pFrame->SetActiveView(pView);
    pFrame->RecalcLayout();
    pView->SetFocus();
    pView->Invalidate(TRUE);
    return TRUE;
}

void CView::OnFilePrintPreview()
{
    // This view is both the one hidden and the one printed. The null state makes the preview
    // allocate its own.
    DoPrintPreview(this, RUNTIME_CLASS(CPreviewView), nullptr);
}
