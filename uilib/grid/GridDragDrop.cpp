// CLxGridCtrl drop feedback: scrolling near the list's edges during a drag, the drop marker and the drag area.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/grid/GridRow.h"

DWORD CLxGridCtrl::DragScroll(DWORD, CPoint point)
{
    const CRect& list = m_rectList;
    const int h = m_nPlainRowHeight;
    UINT vertical = 0, horizontal = 0;
    BOOL scroll = TRUE;
    if (list.bottom - point.y < h)
        vertical = SB_LINEDOWN;
    else if (point.y - list.top < h)
        vertical = SB_LINEUP;
    else if (!m_bRowHeaderDragSelect && list.right - point.x < h)
        horizontal = SB_LINERIGHT;
    else if (!m_bRowHeaderDragSelect && point.x - list.left - 1 < h)
        horizontal = SB_LINELEFT;
    else
        scroll = FALSE;
    if (!scroll)
        return DROPEFFECT_NONE;
    ClearDropMarker();
    // Scrolling waits for the selection step while the mouse drags; this is such a step.
    const BOOL running = m_bScrollStepRunning;
    m_bScrollStepRunning = TRUE;
    if (vertical == SB_LINEDOWN || vertical == SB_LINEUP)
        OnVScroll(vertical, 0, nullptr);
    else
        OnHScroll(horizontal, 0, nullptr);
    m_bScrollStepRunning = running;
    return DROPEFFECT_NONE;
}

void CLxGridCtrl::UpdateDropMarker(CLxGridRow* target, int side)
{
    CRect marker(m_rectList.left, m_rectList.top, m_rectList.right, m_rectList.top + 1);
    if (!IsEmpty() && target != nullptr && !target->GetRect().IsRectEmpty()) {
        marker = target->GetRect();
        marker.top = side == 1 ? marker.bottom : marker.top;
        marker.bottom = marker.top + 1;
    }
    marker.InflateRect(0, 2);
    if (marker == m_rectDropMarker)
        return;
    if (GetSafeHwnd() != nullptr && !m_rectDropMarker.IsRectEmpty())
        InvalidateRect(m_rectDropMarker, TRUE);
    m_rectDropMarker = marker;
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(m_rectDropMarker, TRUE);
}

void CLxGridCtrl::EraseDropMarker()
{
    if (GetSafeHwnd() != nullptr && !m_rectDropMarker.IsRectEmpty())
        InvalidateRect(m_rectDropMarker, TRUE);
    m_rectDropMarker.SetRectEmpty();
}

void CLxGridCtrl::EraseDragArea()
{
    if (GetSafeHwnd() != nullptr && !m_rectDragArea.IsRectEmpty())
        InvalidateRect(m_rectDragArea, TRUE);
    m_rectDragArea.SetRectEmpty();
}

void CLxGridCtrl::EndDragItems()
{
    m_bDragOverGrid = FALSE;
    EraseDragArea();
    EraseDropMarker();
}
