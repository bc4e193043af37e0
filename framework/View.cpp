#include "framework/View.h"
#include "framework/CommonDialogs.h"
#include "framework/Document.h"
#include "framework/OleClientItem.h"
#include "framework/PrintSettings.h"
#include "framework/WndClass.h"
#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
END_MESSAGE_MAP()

namespace {

const wchar_t kViewClassName[] = L"LxView";

// A DC of the printer that the handles name, or null.
HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    auto* names = hDevNames != nullptr ? static_cast<const DEVNAMES*>(::GlobalLock(hDevNames)) : nullptr;
    if (names == nullptr)
        return nullptr;
    auto* mode = hDevMode != nullptr ? static_cast<const DEVMODEW*>(::GlobalLock(hDevMode)) : nullptr;
    const auto* text = reinterpret_cast<const wchar_t*>(names);
    HDC hDC = ::CreateDCW(text + names->wDriverOffset, text + names->wDeviceOffset, text + names->wOutputOffset, mode);
    if (mode != nullptr)
        ::GlobalUnlock(hDevMode);
    ::GlobalUnlock(hDevNames);
    return hDC;
}

void ReplaceGlobal(HGLOBAL& held, HGLOBAL replacement)
{
    if (held != nullptr && held != replacement)
        ::GlobalFree(held);
    held = replacement;
}

// The print record as the print dialog would leave it for the pending settings; pInfo takes over their handles.
BOOL PreparePendingPrinting(CPrintInfo* pInfo, const CPendingPrintSettings& pending)
{
    constexpr DWORD kChosen = PD_SELECTION | PD_PAGENUMS | PD_COLLATE | PD_PRINTTOFILE;
    PRINTDLGW& pd = pInfo->m_pd;
    ReplaceGlobal(pd.hDevNames, pending.hDevNames);
    ReplaceGlobal(pd.hDevMode, pending.hDevMode);
    pd.Flags = (pd.Flags & ~kChosen) | (pending.flags & kChosen);
    if ((pending.flags & PD_PAGENUMS) != 0) {
        pd.nFromPage = pending.fromPage;
        pd.nToPage = pending.toPage;
    }
    pd.nCopies = pending.copies != 0 ? pending.copies : 1;
    pd.hDC = CreatePrinterDC(pd.hDevNames, pd.hDevMode);
    return pd.hDC != nullptr;
}

} // namespace

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_RETURNDC)),
      m_pd(m_pPD->m_pd), m_bDirect(FALSE), m_bPreview(FALSE), m_bContinuePrinting(TRUE), m_nCurPage(1),
      m_nNumPreviewPages(0), m_lpUserData(nullptr)
{
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo()
{
    delete m_pPD;
}

CView::CView()
    : m_pDocument(nullptr)
{
}

CView::~CView()
{
    // A view deleted without its window's destruction: no item may keep it.
    AfxOleReleaseItemsIn(this);
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

BOOL CView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DESTROY)
        AfxOleReleaseItemsIn(this);
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        AfxRegisterFrameworkClass(kViewClassName, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                  reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        cs.lpszClass = kViewClassName;
    }
    cs.style |= WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The frame or splitter passes its creation context; the view joins the context's document.
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    // Views are created with new by the frame or splitter and die with their window.
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
    delete this;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // Without a known page count only the first page is printed.
    if (pInfo != nullptr)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr) {
        if (pFrame->GetActiveView() != this)
            pFrame->SetActiveView(this);
        else if (::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
    }
    return nResult;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* pSender, LPARAM, CObject*)
{
    if (pSender != this && GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    if (bActivate && pActivateView == this && GetSafeHwnd() != nullptr) {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != nullptr && ::GetActiveWindow() == pFrame->GetSafeHwnd())
            ::SetFocus(m_hWnd);
    }
}

void CView::OnActivateFrame(UINT, CFrameWnd*)
{
}

BOOL CView::IsSelected(const CObject*) const
{
    return FALSE;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view first, then its document (which passes on to its template).
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pInfo->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    // Settings chosen ahead for the print command stand for the print dialog's answer.
    CPendingPrintSettings pending;
    if (!pInfo->m_bDirect && !pInfo->m_bPreview && AfxPrintSettingsServices().TakePendingSettings(pending))
        return PreparePendingPrinting(pInfo, pending);
    if (pInfo->m_bDirect || pInfo->m_bPreview) {
        // No dialog (direct printing and previews): the default printer.
        pInfo->m_pd.Flags |= PD_RETURNDEFAULT;
    } else {
        pInfo->m_pd.hwndOwner = GetSafeHwnd();
    }
    if (pInfo->m_pPD->DoModal() != IDOK)
        return FALSE;
    // A print-setup style dialog (PD_RETURNDC cleared, as a preview control asks) names the printer only.
    if (pInfo->m_pd.hDC == nullptr)
        pInfo->m_pd.hDC = CreatePrinterDC(pInfo->m_pd.hDevNames, pInfo->m_pd.hDevMode);
    return pInfo->m_pd.hDC != nullptr;
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*)
{
}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*)
{
}

void CView::PrintPages(CDC* pDC, CPrintInfo* pInfo)
{
    // The page count may be set in OnBeginPrinting: the range is read after it and kept inside it.
    const UINT nStart = std::max(pInfo->GetFromPage(), pInfo->GetMinPage());
    const UINT nEnd = std::min(pInfo->GetToPage(), pInfo->GetMaxPage());
    for (pInfo->m_nCurPage = nStart; pInfo->m_nCurPage <= nEnd; ++pInfo->m_nCurPage) {
        OnPrepareDC(pDC, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;
        pInfo->m_rectDraw.SetRect(0, 0, ::GetDeviceCaps(pDC->GetSafeHdc(), HORZRES),
                                  ::GetDeviceCaps(pDC->GetSafeHdc(), VERTRES));
        ::StartPage(pDC->GetSafeHdc());
        OnPrint(pDC, pInfo);
        ::EndPage(pDC->GetSafeHdc());
    }
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return;
    CDC dc;
    dc.Attach(info.m_pd.hDC);
    info.m_pd.hDC = nullptr; // the DC object owns it now
    CString title = m_pDocument != nullptr ? m_pDocument->GetTitle() : CString();
    DOCINFOW docInfo = {};
    docInfo.cbSize = sizeof(docInfo);
    docInfo.lpszDocName = title;
    OnBeginPrinting(&dc, &info);
    if (::StartDocW(dc.GetSafeHdc(), &docInfo) > 0) {
        PrintPages(&dc, &info);
        ::EndDoc(dc.GetSafeHdc());
    }
    OnEndPrinting(&dc, &info);
}

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {

bool IsScrollMapMode(int mode)
{
    return mode == MM_TEXT || (mode >= MM_LOMETRIC && mode <= MM_TWIPS);
}

// Logical points of a mapping mode to the screen's device points (toDevice), or back, with both origins at 0.
void ConvertPoints(int mode, POINT* points, int count, bool toDevice)
{
    if (mode == MM_TEXT)
        return;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return;
    ::SetMapMode(dc, mode);
    if (toDevice)
        ::LPtoDP(dc, points, count);
    else
        ::DPtoLP(dc, points, count);
    ::DeleteDC(dc);
}

CSize DeviceSize(int mode, SIZE logical)
{
    POINT point = {logical.cx, logical.cy};
    ConvertPoints(mode, &point, 1, true);
    return CSize(std::abs(point.x), std::abs(point.y));
}

// The position a scroll-bar code asks for on one axis; limit is the largest position.
int ScrolledPosition(UINT code, int current, int limit, int page, int line, int thumb)
{
    switch (code) {
    case SB_TOP: return 0;
    case SB_BOTTOM: return limit;
    case SB_LINEUP: return current - line;
    case SB_LINEDOWN: return current + line;
    case SB_PAGEUP: return current - page;
    case SB_PAGEDOWN: return current + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return thumb;
    default: return current;
    }
}

// The thumb's position: WM_HSCROLL and WM_VSCROLL carry only 16 bits of it, the bar's track position all 32.
UINT ThumbPosition(CWnd& wnd, int bar, UINT code, UINT nPos)
{
    if (code != SB_THUMBTRACK && code != SB_THUMBPOSITION)
        return nPos;
    SCROLLINFO info = {};
    return wnd.GetScrollInfo(bar, &info, SIF_TRACKPOS) ? static_cast<UINT>(info.nTrackPos) : nPos;
}

// Moves the drawn content and the child windows by (dx, dy).
void ScrollContent(CWnd& wnd, int dx, int dy)
{
    if (wnd.IsWindowVisible()) {
        wnd.ScrollWindow(dx, dy);
        return;
    }
    // Wine's ScrollWindow does nothing for a window that is not shown, not even move its children.
    for (CWnd* child = wnd.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect rect;
        child->GetWindowRect(&rect);
        wnd.ScreenToClient(&rect);
        child->SetWindowPos(nullptr, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    wnd.Invalidate();
}

void SetScrollBar(CWnd& wnd, int bar, BOOL show, int total, int visible, int pos)
{
    SCROLLINFO info = {};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = show ? total - 1 : 0;
    info.nPage = show ? static_cast<UINT>(visible) : 0;
    info.nPos = show ? pos : 0;
    wnd.SetScrollInfo(bar, &info, TRUE);
    wnd.ShowScrollBar(bar, show);
}

} // namespace

CScrollView::CScrollView() : m_nMapMode(MM_TEXT), m_bInUpdateBars(FALSE) {}

CScrollView::~CScrollView() = default;

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = IsScrollMapMode(nMapMode) ? nMapMode : MM_TEXT;
    m_totalLog = sizeTotal;
    m_totalDev = DeviceSize(m_nMapMode, sizeTotal);
    m_pageDev = DeviceSize(m_nMapMode, sizePage);
    m_lineDev = DeviceSize(m_nMapMode, sizeLine);
    UpdateBars();
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetScrollPosition() const
{
    CPoint point = m_scrollDev;
    ConvertPoints(m_nMapMode, &point, 1, false);
    return point;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CPoint device = pt;
    ConvertPoints(m_nMapMode, &device, 1, true);
    OnScrollBy(device - m_scrollDev);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetMapMode(m_nMapMode);
    // A printed page starts at the content's top-left; the screen shows it from the scroll position.
    if (pInfo == nullptr)
        pDC->SetViewportOrg(-m_scrollDev.x, -m_scrollDev.y);
    CView::OnPrepareDC(pDC, pInfo);
}

CSize CScrollView::GetVisibleSize() const
{
    CRect client;
    GetClientRect(&client);
    return client.Size();
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    const CSize visible = GetVisibleSize();
    const CSize page(m_pageDev.cx > 0 ? m_pageDev.cx : visible.cx, m_pageDev.cy > 0 ? m_pageDev.cy : visible.cy);
    const CSize line(m_lineDev.cx > 0 ? m_lineDev.cx : std::max<LONG>(1, page.cx / 10),
                     m_lineDev.cy > 0 ? m_lineDev.cy : std::max<LONG>(1, page.cy / 10));
    const int x = ScrolledPosition(LOBYTE(nScrollCode), m_scrollDev.x, m_totalDev.cx - visible.cx, page.cx, line.cx,
                                   static_cast<int>(nPos));
    const int y = ScrolledPosition(HIBYTE(nScrollCode), m_scrollDev.y, m_totalDev.cy - visible.cy, page.cy, line.cy,
                                   static_cast<int>(nPos));
    return OnScrollBy(CSize(x - m_scrollDev.x, y - m_scrollDev.y), bDoScroll);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const CSize visible = GetVisibleSize();
    CPoint pos = m_scrollDev + sizeScroll;
    pos.x = std::clamp<LONG>(pos.x, 0, std::max<LONG>(0, m_totalDev.cx - visible.cx));
    pos.y = std::clamp<LONG>(pos.y, 0, std::max<LONG>(0, m_totalDev.cy - visible.cy));
    if (pos == m_scrollDev)
        return FALSE;
    if (bDoScroll) {
        // The child windows (a form's controls) move with the content.
        ScrollContent(*this, m_scrollDev.x - pos.x, m_scrollDev.y - pos.y);
        m_scrollDev = pos;
        if ((GetStyle() & WS_HSCROLL) != 0)
            SetScrollPos(SB_HORZ, pos.x);
        if ((GetStyle() & WS_VSCROLL) != 0)
            SetScrollPos(SB_VERT, pos.y);
    }
    return TRUE;
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) != 0)
        return CView::OnMouseWheel(nFlags, zDelta, pt);
    // Whole notches (a part kept for the next turn), by the user's lines a notch or a page; a content that fits
    // vertically scrolls sideways.
    const CWheelSteps steps = m_wheelTurns.TakeSteps(zDelta);
    const BOOL bVert = m_totalDev.cy > GetVisibleSize().cy;
    const UINT nCode =
        steps.nCount > 0 ? (steps.bPages ? SB_PAGEUP : SB_LINEUP) : (steps.bPages ? SB_PAGEDOWN : SB_LINEDOWN);
    BOOL bMoved = FALSE;
    for (int i = 0; i < (steps.nCount < 0 ? -steps.nCount : steps.nCount); i++)
        bMoved |= OnScroll(bVert ? MAKEWORD(0xFF, nCode) : MAKEWORD(nCode, 0xFF), 0);
    return bMoved;
}

void CScrollView::UpdateBars()
{
    if (m_bInUpdateBars || GetSafeHwnd() == nullptr)
        return;
    m_bInUpdateBars = TRUE;
    // The room without bars, then the bars the content needs in it: one bar can make the other needed.
    const DWORD style = GetStyle();
    const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    CSize room = GetVisibleSize();
    if ((style & WS_VSCROLL) != 0)
        room.cx += barWidth;
    if ((style & WS_HSCROLL) != 0)
        room.cy += barHeight;
    BOOL needH = m_totalDev.cx > room.cx;
    BOOL needV = m_totalDev.cy > room.cy;
    if (needH && !needV)
        needV = m_totalDev.cy > room.cy - barHeight;
    if (needV && !needH)
        needH = m_totalDev.cx > room.cx - barWidth;
    const CSize visible(room.cx - (needV ? barWidth : 0), room.cy - (needH ? barHeight : 0));
    const CPoint pos(std::clamp<LONG>(m_scrollDev.x, 0, std::max<LONG>(0, m_totalDev.cx - visible.cx)),
                     std::clamp<LONG>(m_scrollDev.y, 0, std::max<LONG>(0, m_totalDev.cy - visible.cy)));
    if (pos != m_scrollDev) {
        ScrollContent(*this, m_scrollDev.x - pos.x, m_scrollDev.y - pos.y);
        m_scrollDev = pos;
    }
    SetScrollBar(*this, SB_HORZ, needH, m_totalDev.cx, visible.cx, pos.x);
    SetScrollBar(*this, SB_VERT, needV, m_totalDev.cy, visible.cy, pos.y);
    m_bInUpdateBars = FALSE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A scroll-bar control or slider inside the view (a form's) is not the view's own bar.
    if (pScrollBar != nullptr) {
        CView::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnScroll(MAKEWORD(nSBCode, 0xFF), ThumbPosition(*this, SB_HORZ, nSBCode, nPos));
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr) {
        CView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnScroll(MAKEWORD(0xFF, nSBCode), ThumbPosition(*this, SB_VERT, nSBCode, nPos));
}

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

CFormView::CFormView(UINT nIDTemplate)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate))
{
}

CFormView::CFormView(LPCTSTR lpszTemplateName)
    : m_lpszTemplateName(lpszTemplateName)
{
}

CFormView::~CFormView() = default;

INT_PTR CALLBACK CFormView::FormDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    // FALSE to everything, WM_INITDIALOG included: a view does not take the focus when it is created.
    return FALSE;
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
    CCreateContext* pContext)
{
    HINSTANCE hInst = nullptr;
    auto* lpTemplate = static_cast<LPCDLGTEMPLATE>(AfxLockResourceData(m_lpszTemplateName, RT_DIALOG, &hInst));
    if (lpTemplate == nullptr || pParentWnd == nullptr)
        return FALSE;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, lpTemplate, pParentWnd->GetSafeHwnd(),
        &CFormView::FormDialogProc, 0);
    AfxUnhookWindowCreate();
    if (hWnd == nullptr || GetSafeHwnd() != hWnd) {
        if (hWnd != nullptr)
            ::DestroyWindow(hWnd);
        return FALSE;
    }
    // The dialog manager knows nothing of the creation context: the view joins its document here.
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    ::SetWindowLongPtrW(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
    // The template's size is the content the view scrolls over.
    CRect content;
    GetClientRect(&content);
    SetScrollSizes(MM_TEXT, content.Size());
    ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
    if ((dwStyle & WS_VISIBLE) != 0)
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    return TRUE;
}

void CFormView::OnDraw(CDC*)
{
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && GetSafeHwnd() != nullptr
        && ::IsDialogMessageW(m_hWnd, pMsg))
        return TRUE;
    return CScrollView::PreTranslateMessage(pMsg);
}

IMPLEMENT_DYNAMIC(CCtrlView, CView)

BEGIN_MESSAGE_MAP(CCtrlView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CCtrlView::CCtrlView(LPCTSTR lpszClass, DWORD dwStyle) : m_strClass(lpszClass), m_dwDefaultStyle(dwStyle) {}

CCtrlView::~CCtrlView() = default;

BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The common controls' classes are registered before one of them is created.
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    cs.lpszClass = m_strClass;
    cs.style |= m_dwDefaultStyle;
    return CView::PreCreateWindow(cs);
}

void CCtrlView::OnDraw(CDC*) {}

void CCtrlView::OnPaint()
{
    Default();
}
