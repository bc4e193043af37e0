// CLxGridCtrl: the drawing helpers that items, rows and columns call back (header faces, cell texts, check boxes).
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/visual/VisualManager.h"

void CLxGridCtrl::OnDrawHeaderItemFace(CDC* pDC, CRect rect, int column)
{
    const BOOL pressed = column == m_nPressedColumn && !m_bHeaderDragging;
    if (!LxDrawGridColorData(m_ColorData.headerColors, pDC, rect))
        pDC->FillRect(rect, &g_globalUiData.brBtnFace);
    m_Columns.m_bHeaderDrawn = CLxVisualManager::GetInstance()->DrawGridColumnHeaderCell(this, pDC, rect, pressed);
}

void CLxGridCtrl::OnDrawSortGlyph(CDC* pDC, CRect rect, BOOL ascending)
{
    CLxVisualManager::GetInstance()->DrawGridSortArrow(this, pDC, rect, ascending);
}

COLORREF CLxGridCtrl::GetHeaderTextColor(BOOL selected, BOOL outsideHeader, int, int) const
{
    if (outsideHeader)
        return CLxVisualManager::GetInstance()->GetGridDragHeaderTextColor(const_cast<CLxGridCtrl*>(this));
    if (selected && m_ColorData.headerSelColors.text != (COLORREF)-1)
        return m_ColorData.headerSelColors.text;
    return m_ColorData.header;
}

// ---- Rows ----

BOOL CLxGridCtrl::DrawItemText(CDC* pDC, CString text, CRect rect, UINT format, LPCRECT clip, BOOL)
{
    const BOOL singleLine = (format & DT_SINGLELINE) != 0;
    if (m_bTrimText && singleLine)
        text.TrimLeft();
    BOOL truncated;
    if (singleLine) {
        truncated = pDC->GetTextExtent(text).cx > rect.Width();
    } else {
        CRect measured(0, 0, rect.Width(), 0);
        pDC->DrawText(text, measured, (format | DT_CALCRECT) & ~DT_END_ELLIPSIS);
        truncated = measured.Height() > rect.Height();
    }
    const int saved = clip != nullptr ? pDC->SaveDC() : 0;
    if (clip != nullptr)
        pDC->IntersectClipRect(clip);
    const int mode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(text, rect, format);
    pDC->SetBkMode(mode);
    if (saved != 0)
        pDC->RestoreDC(saved);
    return truncated;
}

CRect CLxGridCtrl::DrawCheckBox(CDC* pDC, CRect rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled,
                                  int horzAlign, int vertAlign)
{
    int size = m_nCheckBoxSize;
    if (m_bPrinting)
        size = static_cast<int>(size * m_dPrintScaleX);
    CRect box(rect.left, rect.top, rect.left + size, rect.top + size);
    if (horzAlign == 1)
        box.OffsetRect(rect.Width() - size, 0);
    else if (horzAlign == 2)
        box.OffsetRect((rect.Width() - size) / 2, 0);
    if (vertAlign == 0x40)
        box.OffsetRect(0, rect.Height() - size);
    else if (vertAlign != 0x10)
        box.OffsetRect(0, (rect.Height() - size) / 2);
    CLxVisualManager::GetInstance()->DrawCheckBox(pDC, box, state, highlighted, pressed, enabled);
    return box;
}

COLORREF CLxGridCtrl::OnFillSelItem(CDC* pDC, CRect rect, CLxGridItem*)
{
    if (!m_bHasFocus && LxDrawGridColorData(m_ColorData.inactiveSelColors, pDC, rect))
        return m_ColorData.inactiveSelColors.text;
    if (LxDrawGridColorData(m_ColorData.selColors, pDC, rect))
        return m_ColorData.selColors.text;
    if (m_brSelection.GetSafeHandle() != nullptr) {
        pDC->FillRect(rect, &m_brSelection);
        return m_ColorData.selColors.text;
    }
    return CLxVisualManager::GetInstance()->FillGridItemSelection(this, pDC, rect, TRUE, FALSE, FALSE);
}

void CLxGridCtrl::RedrawMergedRect(const CRect& rect, CLxGridItem*)
{
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(rect);
}

void CLxGridCtrl::QueueMergedItem(CLxGridItem* item)
{
    if (!m_lstMergedItems.IsEmpty() && m_lstMergedItems.GetTail()->GetMergedRange() == item->GetMergedRange())
        return;
    m_lstMergedItems.AddTail(item);
}
