// CLxGridCaptionRow: drawing, printing and archive record of the caption row.
#include "framework/Pch.h"
#include "uilib/grid/GridCaptionRow.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/visual/VisualManager.h"

// Draws the caption row on screen and on paper, and keeps its text in the archive after the base
// row's record. On screen the visual manager paints the bar and supplies the text colour; in print
// only the clipped text is drawn here. Both drawing methods do nothing while the row has no grid,
// and both put back the text colour they change.
IMPLEMENT_SERIAL(CLxGridCaptionRow, CLxGridRow, VERSIONABLE_SCHEMA | 1)

CLxGridCaptionRow::CLxGridCaptionRow(const CString& caption, DWORD data)
    : CLxGridRow(caption, data, 10), m_strCaption(caption)
{
    m_bGroup = FALSE;
}

CRect CLxGridCaptionRow::GetCaptionRect(int) const
{
    CRect rect = m_rect;
    const CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return rect;
    const int offset = grid->GetHorzScrollOffset();
    // Adding the scroll offset moves the caption right: with an offset of 40, a rectangle from 0
    // to 300 becomes 40 to 340.
    if (grid->IsFixedGroupCaptions() || (offset > 0 && grid->GetColumnsInfoConst().HasFrozenColumns()))
        rect.OffsetRect(offset, 0);
    return rect;
}

void CLxGridCaptionRow::OnDrawCaption(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return;
    const COLORREF text = CLxVisualManager::GetInstance()->DrawGridCaptionRow(grid, pDC, rect);
    rect.DeflateRect(g_globalUtils.ScaleByDPI(3), 0);
    const COLORREF oldColor = pDC->SetTextColor(text);
    CFont* oldFont = pDC->SelectObject(grid->GetBoldFont(TRUE));
    // Drawn in the caller's background mode: the grid paints its rows with a transparent one.
    pDC->DrawText(m_strCaption, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // Measured while the bold font is still selected, since the old font would give another width.
    m_bNameIsTruncated = rect.Width() < pDC->GetTextExtent(m_strCaption).cx;
    pDC->SelectObject(oldFont);
    pDC->SetTextColor(oldColor);
}

void CLxGridCaptionRow::OnPrintCaption(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return;
    // Scales a 3-pixel screen margin to the printer: from 96 to 600 dpi it becomes 19.
    rect.DeflateRect(::MulDiv(3, pDC->GetDeviceCaps(LOGPIXELSX), LxGridScreenDpi()), 0);
    CRect clip;
    if (!clip.IntersectRect(rect, grid->GetPrintPageRect()))
        return;
    const COLORREF old = pDC->SetTextColor(grid->GetPrintTextColor());
    TEXTMETRIC metrics = {};
    pDC->GetTextMetrics(&metrics);
    // Centres the text, lowered by half the descent: height 40, descent 4 and text height 20 give
    // 12.
    const int offset = (rect.Height() + metrics.tmDescent - pDC->GetTextExtent(m_strCaption).cy) / 2;
    // Zero means left and top alignment, which the coordinates passed to ExtTextOut rely on.
    const UINT align = pDC->SetTextAlign(0);
    pDC->ExtTextOut(rect.left, rect.top + offset, ETO_CLIPPED, clip, m_strCaption, nullptr);
    pDC->SetTextAlign(align);
    pDC->SetTextColor(old);
}

void CLxGridCaptionRow::WriteToArchive(CArchive& ar)
{
    CLxGridRow::WriteToArchive(ar);
    ar << m_strCaption;
}

void CLxGridCaptionRow::ReadFromArchive(CArchive& ar, BOOL skip)
{
    CLxGridRow::ReadFromArchive(ar, skip);
    // A caption row is never a group row, whatever the row record read says: it has no expand box to fold
    // sub-rows under it.
    m_bGroup = FALSE;
    CString caption;
    // Read even when skipping, so that the archive stands at the next record.
    ar >> caption;
    if (!skip)
        m_strCaption = caption;
}
