/*
 * Divides a window into a grid of child panes separated by bars that the user can drag.
 * CreateStatic fixes the grid and allocates the row and column records, so it has to come before
 * CreateView fills a cell. Layout turns ideal sizes into current sizes, and pane positions, bar
 * positions, painting and hit testing are all derived from those. A drag only moves an inverted
 * bar on the screen; accepting it rewrites the ideal sizes and runs the layout again. Panes are
 * looked up by child id rather than kept as pointers.
 */
#include "framework/Splitter.h"
#include "framework/View.h"
#include "framework/WndClass.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {

const wchar_t kSplitterClassName[] = L"LxSplitter";
// Also the limit on rows and columns: a column index of 16 would produce the id of the next row's
// first pane.
const int kMaxPanes = 16; // pane ids are AFX_IDW_PANE_FIRST + 16 * row + col

} // namespace

// Zero counts and null arrays describe a splitter without a grid; RecalcLayout returns early in
// that state, and deleting the arrays does nothing.
CSplitterWnd::CSplitterWnd()
    : m_nRows(0)
    , m_nCols(0)
    , m_nMaxRows(0)
    , m_nMaxCols(0)
    , m_cxSplitter(7)
    , m_cySplitter(7)
    , m_cxSplitterGap(7)
    , m_cySplitterGap(7)
    , m_cxBorder(2)
    , m_cyBorder(2)
    , m_pColInfo(nullptr)
    , m_pRowInfo(nullptr)
    , m_bTracking(FALSE)
    , m_htTrack(noHit)
    , m_rectTracker(0, 0, 0, 0)
    , m_ptTrackOffset(0, 0)
    , m_rectLimit(0, 0, 0, 0)
{
}

CSplitterWnd::~CSplitterWnd()
{
    delete[] m_pColInfo;
    delete[] m_pRowInfo;
}

BOOL CSplitterWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        // A system colour index plus one is the Windows convention for a class background brush.
        AfxRegisterFrameworkClass(kSplitterClassName, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        cs.lpszClass = kSplitterClassName;
    }
    // The bars and the tracker are drawn over the panes' edges, so children are not clipped.
    cs.style &= ~WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // The upper limits keep the pane ids unique; see IdFromRowCol.
    if (pParentWnd == nullptr || nRows < 1 || nCols < 1 || nRows > kMaxPanes || nCols > kMaxPanes)
        return FALSE;
    delete[] m_pColInfo;
    delete[] m_pRowInfo;
    m_nRows = m_nMaxRows = nRows;
    m_nCols = m_nMaxCols = nCols;
    // The parentheses value-initialise the records, because layout and tracking may read sizes
    // that no call has set yet.
    m_pRowInfo = new CRowColInfo[nRows]();
    m_pColInfo = new CRowColInfo[nCols]();
    // Created empty: the parent's layout gives the splitter its size, which lays the panes out.
    return CreateEx(0, nullptr, nullptr, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || pViewClass == nullptr)
        return FALSE;
    if (GetPane(row, col) != nullptr)
        return FALSE; // the pane exists already
    // A size belongs to the whole column or row, so the last pane created in it decides: 200 for
    // (0,0) and then 150 for (1,0) leaves column 0 at 150.
    m_pColInfo[col].nIdealSize = sizeInit.cx;
    m_pRowInfo[row].nIdealSize = sizeInit.cy;

    // Without a context the new view shows the active view's document.
    CCreateContext contextT;
    BOOL bSendInitialUpdate = FALSE;
    // A caller that passes its own context gets no WM_INITIALUPDATE from here; only the context
    // built below leads to one.
    if (pContext == nullptr) {
        CFrameWnd* pFrame = GetParentFrame();
        CView* pOldView = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
        if (pOldView != nullptr) {
            contextT.m_pLastView = pOldView;
            contextT.m_pCurrentDoc = pOldView->GetDocument();
        }
        contextT.m_pCurrentFrame = pFrame;
        pContext = &contextT;
        bSendInitialUpdate = TRUE;
    }

    CObject* pObject = pViewClass->CreateObject();
    CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, pObject);
    // The object was created but is not a window, so it is still owned here and must be deleted.
    if (pWnd == nullptr) {
        delete pObject;
        return FALSE;
    }
    // A view whose window fails deletes itself (PostNcDestroy); the splitter draws the pane borders.
    if (!pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), sizeInit), this,
            IdFromRowCol(row, col), pContext))
        return FALSE;
    if (bSendInitialUpdate)
        pWnd->SendMessage(WM_INITIALUPDATE);
    CRect client;
    GetClientRect(&client);
    // While the splitter still has its initial empty size there is nothing to divide; OnSize does
    // the layout later.
    if (!client.IsRectEmpty())
        RecalcLayout();
    return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = m_pRowInfo[row].nCurSize;
    cyMin = m_pRowInfo[row].nMinSize;
}

// Only stores the values; they show after the next RecalcLayout. The row must lie within the grid
// made by CreateStatic.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    m_pRowInfo[row].nIdealSize = cyIdeal;
    m_pRowInfo[row].nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = m_pColInfo[col].nCurSize;
    cxMin = m_pColInfo[col].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    m_pColInfo[col].nIdealSize = cxIdeal;
    m_pColInfo[col].nMinSize = cxMin;
}

// Row 2, column 3 gives an offset of 35 from AFX_IDW_PANE_FIRST; IsChildPane reverses this.
int CSplitterWnd::IdFromRowCol(int row, int col) const
{
    return AFX_IDW_PANE_FIRST + row * kMaxPanes + col;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    HWND hWnd = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
    return hWnd != nullptr ? CWnd::FromHandle(hWnd) : nullptr;
}

// Accepts direct children only, so a control inside a pane is not a pane. The outputs are written
// only on success.
BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || ::GetParent(pWnd->GetSafeHwnd()) != m_hWnd)
        return FALSE;
    // An offset of 35 splits back into row 2, column 3. A child with an id below the pane range
    // gives a negative offset and is rejected below.
    int nID = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    int row = nID / kMaxPanes;
    int col = nID % kMaxPanes;
    if (nID < 0 || row >= m_nRows || col >= m_nCols)
        return FALSE;
    if (pRow != nullptr)
        *pRow = row;
    if (pCol != nullptr)
        *pCol = col;
    return TRUE;
}

// With a size of 400, a gap of 7 and ideal sizes of 150 and 100 for the first two of three
// columns, the current sizes become 150, 100 and 136. At a size of 200 they become 150, 43 and 0.
// The ideal sizes stay untouched, so growing the window again restores them; minimum sizes play no
// part here, only in TrackLimit.
void CSplitterWnd::LayoutRowCol(CRowColInfo* pInfo, int nCount, int nSize, int nGap) const
{
    int pos = 0;
    for (int i = 0; i < nCount; ++i) {
        int available = nSize - pos;
        if (available < 0)
            available = 0;
        // The last row or column takes what is left.
        int cur = i == nCount - 1 ? available : pInfo[i].nIdealSize;
        if (cur > available)
            cur = available;
        if (cur < 0)
            cur = 0;
        pInfo[i].nCurSize = cur;
        pos += cur + nGap;
    }
}

// Adds up current sizes, so it is meaningful only after a layout. The rectangle includes the
// border; RecalcLayout places the child inside it. With columns of 150 and 100 and a gap of 7,
// column 1 runs from 157 to 257.
CRect CSplitterWnd::PaneRect(int row, int col) const
{
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += m_pColInfo[c].nCurSize + m_cxSplitterGap;
    int y = 0;
    for (int r = 0; r < row; ++r)
        y += m_pRowInfo[r].nCurSize + m_cySplitterGap;
    return CRect(x, y, x + m_pColInfo[col].nCurSize, y + m_pRowInfo[row].nCurSize);
}

void CSplitterWnd::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr || m_nRows == 0 || m_nCols == 0)
        return;
    CRect client;
    GetClientRect(&client);
    // Both directions must be computed before the loop, since PaneRect reads the current sizes.
    LayoutRowCol(m_pColInfo, m_nCols, client.Width(), m_cxSplitterGap);
    LayoutRowCol(m_pRowInfo, m_nRows, client.Height(), m_cySplitterGap);

    HDWP hDWP = ::BeginDeferWindowPos(m_nRows * m_nCols);
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            HWND hPane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
            // A failed DeferWindowPos returns null and abandons the batch, so the remaining panes
            // are skipped and EndDeferWindowPos is not called.
            if (hPane == nullptr || hDWP == nullptr)
                continue;
            CRect rect = PaneRect(row, col);
            rect.DeflateRect(m_cxBorder, m_cyBorder);
            // Deflating a pane narrower than its two borders turns the rectangle inside out; it is
            // cut to zero size instead.
            if (rect.right < rect.left)
                rect.right = rect.left;
            if (rect.bottom < rect.top)
                rect.bottom = rect.top;
            hDWP = ::DeferWindowPos(hDWP, hPane, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (hDWP != nullptr)
        ::EndDeferWindowPos(hDWP);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Minimising keeps the last layout instead of squeezing all panes to nothing.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        RecalcLayout();
}

// Bar n lies directly after column or row n and spans the whole client area, so there is one bar
// fewer than panes in each direction. Any other code gives an empty rectangle, which no point can
// hit.
CRect CSplitterWnd::BarRect(int ht) const
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    if (ht >= vSplitterBar1 && ht < vSplitterBar1 + m_nCols - 1) {
        CRect pane = PaneRect(0, ht - vSplitterBar1);
        return CRect(pane.right, client.top, pane.right + m_cxSplitterGap, client.bottom);
    }
    if (ht >= hSplitterBar1 && ht < hSplitterBar1 + m_nRows - 1) {
        CRect pane = PaneRect(ht - hSplitterBar1, 0);
        return CRect(client.left, pane.bottom, client.right, pane.bottom + m_cySplitterGap);
    }
    return CRect(0, 0, 0, 0);
}

// Vertical bars are tested first, so they win where two bars cross.
int CSplitterWnd::HitTest(CPoint pt) const
{
    for (int col = 0; col + 1 < m_nCols; ++col) {
        if (BarRect(vSplitterBar1 + col).PtInRect(pt))
            return vSplitterBar1 + col;
    }
    for (int row = 0; row + 1 < m_nRows; ++row) {
        if (BarRect(hSplitterBar1 + row).PtInRect(pt))
            return hSplitterBar1 + row;
    }
    return noHit;
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    for (int col = 0; col + 1 < m_nCols; ++col)
        OnDrawSplitter(&dc, splitBar, BarRect(vSplitterBar1 + col));
    for (int row = 0; row + 1 < m_nRows; ++row)
        OnDrawSplitter(&dc, splitBar, BarRect(hSplitterBar1 + row));
    // The borders use the full pane rectangles; they stay visible because the child windows are
    // inset by the border width.
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col)
            OnDrawSplitter(&dc, splitBorder, PaneRect(row, col));
    }
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    // Without a DC the area is only invalidated, and the drawing follows in OnPaint.
    if (pDC == nullptr) {
        ::RedrawWindow(m_hWnd, &rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    HDC hDC = pDC->GetSafeHdc();
    CRect rc(rect);
    if (nType == splitBorder) {
        ::DrawEdge(hDC, &rc, EDGE_SUNKEN, BF_RECT);
        return;
    }
    ::FillRect(hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
}

// Inverting the same pixels twice restores them, so a second call with the same rectangle erases
// the bar. Each drawn position must therefore be erased with exactly the rectangle it was drawn
// with.
void CSplitterWnd::OnInvertTracker(const CRect& rect)
{
    // The DC is requested without child clipping, so the tracker shows over the panes, and it can
    // draw even while updates of the window are locked.
    HDC hDC = ::GetDCEx(m_hWnd, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (hDC == nullptr)
        return;
    ::PatBlt(hDC, rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
    ::ReleaseDC(m_hWnd, hDC);
}

CRect CSplitterWnd::TrackLimit(int ht) const
{
    // The bar stays where the panes on both sides keep at least their minimum sizes.
    CRect limit;
    ::GetClientRect(m_hWnd, &limit);
    // Bar codes are told apart by this comparison alone, here and in the tracking methods, so the
    // horizontal codes must all be below vSplitterBar1.
    if (ht >= vSplitterBar1) {
        int col = ht - vSplitterBar1;
        // The last column has no bar behind it and ends at the client edge. With columns of 150,
        // 100 and 136, a gap of 7 and minimums of 50, bar 0 is limited to 50 through 207, its own
        // width included.
        int after = col + 2 < m_nCols ? PaneRect(0, col + 1).right : limit.right;
        limit.left = std::max<int>(limit.left, PaneRect(0, col).left + m_pColInfo[col].nMinSize);
        limit.right = std::min<int>(limit.right, after - m_pColInfo[col + 1].nMinSize);
    } else {
        int row = ht - hSplitterBar1;
        int after = row + 2 < m_nRows ? PaneRect(row + 1, 0).bottom : limit.bottom;
        limit.top = std::max<int>(limit.top, PaneRect(row, 0).top + m_pRowInfo[row].nMinSize);
        limit.bottom = std::min<int>(limit.bottom, after - m_pRowInfo[row + 1].nMinSize);
    }
    return limit;
}

void CSplitterWnd::StartTracking(int ht, CPoint pt)
{
    m_htTrack = ht;
    m_rectTracker = BarRect(ht);
    // Remembers where inside the bar it was grabbed, so that the bar does not jump to the mouse on
    // the first move.
    m_ptTrackOffset = CPoint(pt.x - m_rectTracker.left, pt.y - m_rectTracker.top);
    m_rectLimit = TrackLimit(ht);
    m_bTracking = TRUE;
    ::SetCapture(m_hWnd);
    OnInvertTracker(m_rectTracker);
}

void CSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    // Cleared before the capture is released, so a nested call returns at once.
    m_bTracking = FALSE;
    // The tracker must be erased while the screen still shows the old layout, before RecalcLayout
    // moves anything.
    OnInvertTracker(m_rectTracker);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!bAccept)
        return;
    // The row or column before the bar takes the bar's new place; the next one gives up the same amount.
    if (m_htTrack >= vSplitterBar1) {
        int col = m_htTrack - vSplitterBar1;
        int oldSize = m_pColInfo[col].nCurSize;
        int newSize = m_rectTracker.left - PaneRect(0, col).left;
        m_pColInfo[col].nIdealSize = newSize;
        // A last column needs no new ideal size because it takes the rest anyway. Otherwise,
        // moving bar 0 from 150 to 180 changes columns of 150 and 100 to 180 and 70, and the next
        // bar stays at 257.
        if (col + 2 < m_nCols)
            m_pColInfo[col + 1].nIdealSize = m_pColInfo[col + 1].nCurSize - (newSize - oldSize);
    } else {
        int row = m_htTrack - hSplitterBar1;
        int oldSize = m_pRowInfo[row].nCurSize;
        int newSize = m_rectTracker.top - PaneRect(row, 0).top;
        m_pRowInfo[row].nIdealSize = newSize;
        if (row + 2 < m_nRows)
            m_pRowInfo[row + 1].nIdealSize = m_pRowInfo[row + 1].nCurSize - (newSize - oldSize);
    }
    RecalcLayout();
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    int ht = HitTest(point);
    if (ht == noHit || m_bTracking) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    StartTracking(ht, point);
}

void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTracking) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    CRect rect(m_rectTracker);
    if (m_htTrack >= vSplitterBar1) {
        int x = point.x - m_ptTrackOffset.x;
        x = x < m_rectLimit.left ? m_rectLimit.left : x;
        // The limit includes the bar's width: with limits of 50 and 207 and a bar of 7, its left
        // edge runs from 50 to 200. This test comes last, so the far limit wins if the two leave
        // no room.
        x = x > m_rectLimit.right - rect.Width() ? m_rectLimit.right - rect.Width() : x;
        rect.OffsetRect(x - rect.left, 0);
    } else {
        int y = point.y - m_ptTrackOffset.y;
        y = y < m_rectLimit.top ? m_rectLimit.top : y;
        y = y > m_rectLimit.bottom - rect.Height() ? m_rectLimit.bottom - rect.Height() : y;
        rect.OffsetRect(0, y - rect.top);
    }
    // Redrawing an unchanged position would only make the tracker flicker.
    if (rect == m_rectTracker)
        return;
    // Erase, store, draw: m_rectTracker must match what is on the screen, because StopTracking
    // erases with it.
    OnInvertTracker(m_rectTracker);
    m_rectTracker = rect;
    OnInvertTracker(m_rectTracker);
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTracking)
        StopTracking(TRUE);
    else
        CWnd::OnLButtonUp(nFlags, point);
}

// Abandons a running drag without changing any size; without a drag, StopTracking does nothing.
void CSplitterWnd::OnCancelMode()
{
    StopTracking(FALSE);
    CWnd::OnCancelMode();
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd == this && nHitTest == HTCLIENT) {
        // The message carries no position, so the cursor is read in screen coordinates and
        // converted for HitTest.
        CPoint pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(m_hWnd, &pt);
        int ht = m_bTracking ? m_htTrack : HitTest(pt);
        if (ht != noHit) {
            ::SetCursor(::LoadCursorW(nullptr, ht >= vSplitterBar1 ? IDC_SIZEWE : IDC_SIZENS));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// The frame's active view comes first and the focus window is only a fallback. Either one counts
// only if it is a direct pane of this splitter; otherwise the result is null and the outputs stay
// unset.
CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CFrameWnd* pFrame = GetParentFrame();
    CWnd* pView = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
    if (pView == nullptr)
        pView = CWnd::GetFocus();
    if (pView != nullptr && !IsChildPane(pView, pRow, pCol))
        pView = nullptr;
    return pView;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    // A given window takes precedence, and row and col are then ignored.
    CWnd* pPane = pWnd != nullptr ? pWnd : GetPane(row, col);
    if (pPane == nullptr)
        return;
    CView* pView = DYNAMIC_DOWNCAST(CView, pPane);
    CFrameWnd* pFrame = GetParentFrame();
    // A view is also made the frame's active view, because GetActivePane asks the frame before it
    // looks at the focus.
    if (pView != nullptr && pFrame != nullptr) {
        pFrame->SetActiveView(pView);
        ::SetFocus(pView->GetSafeHwnd());
    } else {
        pPane->SetFocus();
    }
}

BOOL CSplitterWnd::CanActivateNext(BOOL)
{
    // Any move wraps around, so it is possible whenever there is another pane to go to.
    return m_nRows * m_nCols > 1 && GetActivePane() != nullptr;
}

void CSplitterWnd::ActivateNext(BOOL bPrev)
{
    int row = 0;
    int col = 0;
    if (GetActivePane(&row, &col) == nullptr)
        return;
    int index = row * m_nCols + col;
    int count = m_nRows * m_nCols;
    // Panes are numbered row by row. In a grid of 2 rows and 3 columns, next from 5 gives 0 and
    // previous from 0 gives (0 + 6 - 1) % 6 = 5; adding count avoids a negative remainder.
    index = bPrev ? (index + count - 1) % count : (index + 1) % count;
    SetActivePane(index / m_nCols, index % m_nCols);
}
