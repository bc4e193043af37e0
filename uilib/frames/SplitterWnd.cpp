/*
 * Gives the framework splitter the visual manager's look for borders, boxes and bars. Layout goes
 * to the framework only once each cell of the grid has its pane window. Pane cycling is the
 * framework's too, but with m_bCycleWrap cleared the outer ends of the grid refuse the move.
 */
#include "framework/Pch.h"
#include "uilib/frames/SplitterWnd.h"

#include "uilib/visual/VisualManager.h"

IMPLEMENT_DYNAMIC(CLxSplitterWnd, CSplitterWnd)

BEGIN_MESSAGE_MAP(CLxSplitterWnd, CSplitterWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CLxSplitterWnd::CLxSplitterWnd() : m_bCycleWrap(TRUE) {}

CLxSplitterWnd::~CLxSplitterWnd() = default;

BOOL CLxSplitterWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    // The exclusions stay in the DC until RestoreDC; without it, later drawing through this DC
    // would be clipped out of the panes.
    const int saved = pDC->SaveDC();
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        if (!child->IsWindowVisible())
            continue;
        CRect pane;
        child->GetWindowRect(pane);
        ScreenToClient(pane);
        pDC->ExcludeClipRect(pane);
    }
    ::FillRect(pDC->GetSafeHdc(), client, ::GetSysColorBrush(COLOR_BTNFACE));
    pDC->RestoreDC(saved);
    return TRUE;
}

BOOL CLxSplitterWnd::AllPanesExist() const
{
    for (int col = 0; col < m_nCols; ++col) {
        for (int row = 0; row < m_nRows; ++row) {
            if (::GetDlgItem(m_hWnd, IdFromRowCol(row, col)) == nullptr)
                return FALSE;
        }
    }
    return TRUE;
}

void CLxSplitterWnd::RecalcLayout()
{
    // Between CreateStatic and the last CreateView the grid is incomplete: a layout now would place half a grid.
    if (!AllPanesExist())
        return;
    CSplitterWnd::RecalcLayout();
}

void CLxSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    // With no DC the framework wants only an invalidation, so the rectangle is left for a later
    // paint.
    if (pDC == nullptr) {
        ::RedrawWindow(m_hWnd, &rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    CRect local(rect);
    if (nType == splitBorder) {
        CLxVisualManager::GetInstance()->DrawSplitterBorder(pDC, this, local);
        return;
    }
    if (nType == splitBox)
        CLxVisualManager::GetInstance()->DrawSplitterBox(pDC, this, local);
    CLxVisualManager::GetInstance()->FillSplitterBar(pDC, this, local);
}

BOOL CLxSplitterWnd::CanActivateNext(BOOL bPrev)
{
    if (m_bCycleWrap)
        return CSplitterWnd::CanActivateNext(bPrev);
    int row = 0;
    int col = 0;
    if (GetActivePane(&row, &col) == nullptr)
        return FALSE;
    // In a 2 by 2 grid the move back is refused at (0, 0) and the move forward at (1, 1);
    // elsewhere the framework decides.
    if (bPrev && row == 0 && col == 0)
        return FALSE;
    if (!bPrev && row == m_nRows - 1 && col == m_nCols - 1)
        return FALSE;
    return CSplitterWnd::CanActivateNext(bPrev);
}

BOOL CLxSplitterWnd::ActivateFirstPane()
{
    if (GetActivePane() == nullptr)
        return FALSE;
    SetActivePane(0, 0);
    return TRUE;
}

BOOL CLxSplitterWnd::ActivateLastPane()
{
    if (GetActivePane() == nullptr)
        return FALSE;
    SetActivePane(m_nRows - 1, m_nCols - 1);
    return TRUE;
}
