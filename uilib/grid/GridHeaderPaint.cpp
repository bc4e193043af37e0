// CLxGridCtrl: the bands round the rows: header-area cells, row header, select-all corner, group-by box, filter bar.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/grid/GridRow.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Paints the bands around the grid's rows: header cells, row header, select-all corner, group-by
// box and filter bar. The header bands fill a DIRU_GRID_HEADER_CELL whose kind (1 column, 2 row, 3
// select-all) steers the offsets, the border and the cell face, with the border drawn before the
// face. Both steps first offer the rectangle to a colour record in m_ColorData and turn to the
// visual manager when its Draw returns FALSE. The group-by box works apart from this: it fills its
// background, then shows either the group items or a hint. A COLORREF of -1 stands for "not set".
const UINT kGroupByHintId = 17064;

void HeaderPaintLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    // LineTo leaves out its end point, so a line from top to bottom covers top to bottom - 1,
    // which fits the exclusive edges of a CRect.
    pDC->LineTo(x2, y2);
}

CRect GrownBy(const CRect& rect, const CRect& offsets)
{
    return CRect(rect.left - offsets.left, rect.top - offsets.top, rect.right + offsets.right,
                 rect.bottom + offsets.bottom);
}

} // namespace

// On screen the value is scaled by the DPI helper; when printing it is converted from screen dots
// to the printer's resolution. If LxGridScreenDpi() gives 96 and the printer has 600 dpi, 9
// becomes MulDiv(9, 600, 96) = 56. The axis matters only when printing.
int CLxGridCtrl::PaintScaled(CDC* pDC, int value, BOOL vertical) const
{
    if (!m_bPrinting || pDC == nullptr)
        return g_globalUtils.ScaleByDPI(value);
    return ::MulDiv(value, pDC->GetDeviceCaps(vertical ? LOGPIXELSY : LOGPIXELSX), LxGridScreenDpi());
}

// ---- Header-area cells ----

void CLxGridCtrl::GetGridLineOffsets(CRect& borderOffsets, CRect& clipOffsets, const DIRU_GRID_HEADER_CELL& cell) const
{
    borderOffsets.SetRectEmpty();
    clipOffsets.SetRectEmpty();
    if (cell.kind < 1 || cell.kind > 3)
        return;
    borderOffsets.SetRect(1, 1, 1, 0);
    // Callers grow their clip by these amounts, so a cell may paint one pixel below its rectangle:
    // a cell at 100..120 is clipped to 100..121.
    clipOffsets.SetRect(0, 0, 0, 1);
}

void CLxGridCtrl::OnDrawHeaderAreaCell(CDC* pDC, DIRU_GRID_HEADER_CELL& cell)
{
    // The selected record counts only when its fill is set; otherwise a selected cell uses the
    // normal header colours.
    const DIRU_GRID_COLOR_DATA::ColorData& record =
        cell.selected && m_ColorData.headerSelColors.fill != (COLORREF)-1 ? m_ColorData.headerSelColors
                                                                          : m_ColorData.headerColors;
    const BOOL pressed = cell.state == 3;
    // When the record draws the cell, the visual manager is not asked and m_bHeaderDrawn keeps its
    // earlier value.
    if (!record.Draw(pDC, cell.rect)) {
        CLxVisualManager* look = CLxVisualManager::GetInstance();
        if (cell.kind == 1)
            m_Columns.m_bHeaderDrawn = look->DrawGridColumnHeaderCell(this, pDC, cell.rect, pressed);
        else if (cell.kind == 2)
            m_Columns.m_bHeaderDrawn = look->DrawGridRowHeaderCell(this, pDC, cell.rect, pressed);
        else if (cell.kind == 3)
            m_Columns.m_bHeaderDrawn = look->DrawGridSelectAllCell(this, pDC, cell.rect, pressed);
    }
    // The number comes after the background, which would otherwise cover it.
    if (cell.kind == 2 && m_bRowNumbers && cell.row != nullptr)
        OnDrawLineNumber(pDC, cell.row, cell.rect, cell.selected, pressed);
    if (cell.kind == 3 && m_bSelectAllTriangle) {
        CRect inner = cell.rect;
        inner.DeflateRect(5, 5);
        // The triangle gets the largest square that fits, placed in the lower right corner. For a
        // 30 x 20 cell and a button width of 17, the inner area is 20 x 10 and the size is min(20,
        // 10, 12) = 10.
        const int size = std::min({static_cast<int>(inner.Width()), static_cast<int>(inner.Height()),
                                   m_nButtonWidth - 5});
        if (size > 0) {
            const CRect square(inner.right - size, inner.bottom - size, inner.right, inner.bottom);
            CLxVisualManager::GetInstance()->DrawGridSelectAllTriangle(this, pDC, square, 5, IsAllSelected());
        }
    }
}

void CLxGridCtrl::OnDrawHeaderAreaBorder(CDC* pDC, DIRU_GRID_HEADER_CELL& cell)
{
    // Column headers (kind 1) get no border here.
    if (cell.kind != 2 && cell.kind != 3)
        return;
    if (m_ColorData.headerColors.Draw(pDC, cell.rect))
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (cell.kind == 2)
        look->DrawGridRowHeaderBorder(this, pDC, cell.rect);
    else
        look->DrawGridSelectAllBorder(this, pDC, cell.rect, cell.state == 3);
}

// ---- Row header and select-all corner ----

void CLxGridCtrl::OnDrawRowHeaderItem(CDC* pDC, CLxGridRow* row)
{
    if (m_rectRowHeader.IsRectEmpty() || row == nullptr)
        return;
    // A row that is not positioned (collapsed or filtered out) has no cell.
    const CRect rowRect = row->GetRect();
    if (rowRect.IsRectEmpty())
        return;
    DIRU_GRID_HEADER_CELL cell;
    cell.kind = 2;
    cell.row = row;
    cell.rect.SetRect(m_rectRowHeader.left, rowRect.top, m_rectRowHeader.right, rowRect.bottom);
    GetGridLineOffsets(cell.borderOffsets, cell.clipOffsets, cell);
    cell.selected = IsRowSelected(row->GetRowId(), FALSE);
    // The clip grows by the extra bottom pixel and is then cut to the row header band, so a
    // half-scrolled row cannot paint outside it. With a band ending at 110, a row at 100..120
    // gives a clip of 100..110.
    CRect clip = GrownBy(cell.rect, cell.clipOffsets);
    clip.NormalizeRect();
    if (!clip.IntersectRect(clip, m_rectRowHeader))
        return;
    ClipPaintTo(pDC, clip);
    OnDrawHeaderAreaBorder(pDC, cell);
    OnDrawHeaderAreaCell(pDC, cell);
    // The marker and the row number would share the same cell, so the marker is left out while
    // numbers are shown.
    if (m_bRowMarker && m_bRowHeader && !m_bRowNumbers && row == GetCurSelRow())
        row->OnDrawRowMarker(pDC, cell.rect);
    ResetPaintClip(pDC);
}

void CLxGridCtrl::OnDrawLineNumber(CDC* pDC, CLxGridRow* row, CRect rect, BOOL selected, BOOL)
{
    if (row == nullptr)
        return;
    // The text colour is looked for in three places: the selected record, the normal header record
    // and, when both leave it unset, the visual manager.
    COLORREF color = selected && m_ColorData.headerSelColors.text != (COLORREF)-1 ? m_ColorData.headerSelColors.text
                                                                                 : m_ColorData.headerColors.text;
    if (color == (COLORREF)-1)
        color = CLxVisualManager::GetInstance()->GetGridItemTextColor(this, selected, FALSE);
    const COLORREF old = color != (COLORREF)-1 ? pDC->SetTextColor(color) : (COLORREF)-1;
    rect.DeflateRect(g_globalUtils.ScaleByDPI(3), 0);
    UINT format = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    // One-line rows centre the number vertically; taller rows keep it at the top with a small
    // inset.
    if (row->GetLinesNumber() <= 1)
        format |= DT_VCENTER;
    else
        rect.DeflateRect(0, g_globalUtils.ScaleByDPI(2));
    pDC->DrawText(GetRowNumberText(row), rect, format);
    if (old != (COLORREF)-1)
        pDC->SetTextColor(old);
}

void CLxGridCtrl::OnDrawSelectAllArea(CDC* pDC)
{
    if (m_rectSelectAll.IsRectEmpty())
        return;
    DIRU_GRID_HEADER_CELL cell;
    cell.kind = 3;
    cell.rect = m_rectSelectAll;
    GetGridLineOffsets(cell.borderOffsets, cell.clipOffsets, cell);
    cell.selected = IsAllSelected();
    OnDrawHeaderAreaBorder(pDC, cell);
    OnDrawHeaderAreaCell(pDC, cell);
}

// ---- Group-by box ----

void CLxGridCtrl::OnDrawGroupByBox(CDC* pDC, CRect rect)
{
    if (!m_bGroupByBox || rect.IsRectEmpty())
        return;
    // The item and hint helpers below both change the text colour and leave restoring it to this
    // method.
    const COLORREF oldText = pDC->GetTextColor();
    COLORREF text = g_globalUiData.btnTextColor;
    if (m_bPrinting) {
        if (m_clrPrintHeaderBack != (COLORREF)-1)
            pDC->FillSolidRect(rect, m_clrPrintHeaderBack);
        text = m_clrPrintText;
    } else {
        // The manager fills the box and may also answer with a text colour; -1 keeps the button
        // text colour.
        const COLORREF answer = CLxVisualManager::GetInstance()->FillGridGroupByBox(pDC, rect);
        if (answer != (COLORREF)-1)
            text = answer;
    }
    // With no grouped columns, the hint appears on screen only, since dragging means nothing on
    // paper.
    if (m_Columns.GetGroupColumnCount() > 0)
        DrawGroupByItems(pDC, rect, text);
    else if (!m_bPrinting)
        DrawGroupByHint(pDC, rect);
    pDC->SetTextColor(oldText);
}

// One item per grouping level, each a step lower and to the right, joined by L-shaped connectors.
void CLxGridCtrl::DrawGroupByItems(CDC* pDC, const CRect& box, COLORREF textColor)
{
    const int m = PaintScaled(pDC, 3, FALSE);
    const int arrowMargin = m_bPrinting ? PaintScaled(pDC, 5, FALSE) : 5;
    const int height = (m_bPrinting ? m_nPrintRowHeight : m_nRowHeight) + m;
    COLORREF lineColor = CLxVisualManager::GetInstance()->GetGridGroupByBoxLineColor();
    if (m_bPrinting)
        lineColor = m_clrPrintHeaderLine != (COLORREF)-1 ? m_clrPrintHeaderLine : m_clrPrintText;
    CPen pen(PS_SOLID, 1, lineColor);
    CPen* oldPen = pDC->SelectObject(&pen);
    int x = box.left + PaintScaled(pDC, 9, FALSE);
    int y = box.top + PaintScaled(pDC, 7, TRUE);
    const int levels = m_Columns.GetGroupColumnCount();
    for (int level = 0; level < levels; ++level) {
        const int column = m_Columns.GetGroupColumn(level);
        int width = 0;
        // A level without a valid column draws nothing, but the step after it is still taken, with
        // a width of 0.
        if (column >= 0) {
            width = pDC->GetTextExtent(GetColumnName(column)).cx + PaintScaled(pDC, 49, FALSE) + m;
            // Items are cut at the right and bottom edges of the box, and the connector starts
            // from the cut rectangle.
            const CRect item(x, y, std::min(x + width, static_cast<int>(box.right)),
                             std::min(y + height, static_cast<int>(box.bottom)));
            if (m_bPrinting && m_clrPrintHeaderBack != (COLORREF)-1)
                pDC->FillSolidRect(item, m_clrPrintHeaderBack);
            pDC->SetTextColor(textColor);
            m_Columns.DrawColumn(pDC, column, item, m, arrowMargin, m_bPrinting, FALSE, TRUE);
            if (level < levels - 1) {
                // Unscaled, the connector starts 5 pixels left of the item's right edge (4 - 10 +
                // 1), drops 4 below its bottom and runs 10 to the right. The next item starts 4
                // pixels after this one, so the line ends at its left edge.
                const int cx = item.right + PaintScaled(pDC, 4, FALSE) - PaintScaled(pDC, 10, FALSE) + 1;
                const int cy = item.bottom + PaintScaled(pDC, 4, TRUE);
                HeaderPaintLine(pDC, cx, item.bottom, cx, cy);
                pDC->LineTo(cx + PaintScaled(pDC, 10, FALSE), cy);
            }
        }
        x += width + PaintScaled(pDC, 4, FALSE);
        y += PaintScaled(pDC, 10, TRUE);
    }
    // The pen is a local object and must be out of the DC before it is destroyed at the end of the
    // method.
    pDC->SelectObject(oldPen);
}

void CLxGridCtrl::DrawGroupByHint(CDC* pDC, const CRect& box)
{
    CString hint;
    if (!hint.LoadString(kGroupByHintId))
        hint = L"Drag a column header here to group by that column.";
    const int m = g_globalUtils.ScaleByDPI(3);
    CRect rect = box;
    rect.DeflateRect(5, 5);
    // The hint area is as wide as the text plus a margin on both sides, but no wider than the box.
    // A 200 pixel text with a margin of 3 takes 206.
    rect.right = std::min(static_cast<int>(rect.right), static_cast<int>(rect.left + pDC->GetTextExtent(hint).cx + 2 * m));
    if (rect.IsRectEmpty())
        return;
    COLORREF text = CLxVisualManager::GetInstance()->FillGridGroupByBoxEmpty(pDC, rect);
    if (text == (COLORREF)-1)
        text = g_globalUiData.btnShadowColor;
    pDC->SetTextColor(text);
    rect.left += m;
    rect.top += m;
    rect.right -= m;
    pDC->DrawText(hint, rect, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// ---- Filter bar ----

void CLxGridCtrl::OnDrawFilterBar(CDC* pDC)
{
    const int headerWidth = m_rectRowHeader.Width();
    CRect part(m_rectFilterBar.left, m_rectFilterBar.top, m_rectFilterBar.left + headerWidth, m_rectFilterBar.bottom);
    const CRect imageRect = part;
    // The header cell sits one pixel higher than the bar, while the image keeps the unshifted
    // rectangle.
    part.OffsetRect(0, -1);
    DIRU_GRID_HEADER_CELL cell;
    cell.kind = 2;
    cell.rect = part;
    GetGridLineOffsets(cell.borderOffsets, cell.clipOffsets, cell);
    CRect clip = GrownBy(part, cell.clipOffsets);
    // Together with the clip offset this leaves two pixels below the cell. For a bar at 50..70 the
    // cell is 49..69 and the clip 49..71.
    clip.bottom++;
    if (!clip.IsRectEmpty() && headerWidth > 0) {
        pDC->SaveDC();
        pDC->IntersectClipRect(clip);
        OnDrawHeaderAreaBorder(pDC, cell);
        OnDrawHeaderAreaCell(pDC, cell);
        // A second cell is drawn directly below the first; the clip lets only its top two pixels
        // through, which closes the lower edge like that of a row above another row.
        cell.rect.OffsetRect(0, part.Height());
        OnDrawHeaderAreaBorder(pDC, cell);
        OnDrawHeaderAreaCell(pDC, cell);
        if (GetFilterBarTextCount() == 0 && m_FilterBarImages.GetCount() > 0)
            m_FilterBarImages.DrawInRect(pDC, imageRect, 0, ImageAlignHorzCenter, ImageAlignVertCenter);
        pDC->RestoreDC(-1);
    }
    if (m_rectFilterBar.IsRectEmpty())
        return;
    CRect bar = m_rectFilterBar;
    bar.left += headerWidth;
    OnFillBackground(pDC, bar);
    // The saved state brings back the caller's pen after the two grid pens. Where a pen has no
    // handle, the one already selected draws the lines.
    const int saved = pDC->SaveDC();
    if (m_penHLine.GetSafeHandle() != nullptr)
        pDC->SelectObject(&m_penHLine);
    HeaderPaintLine(pDC, bar.left, bar.bottom - 1, bar.right, bar.bottom - 1);
    if (m_penVLine.GetSafeHandle() != nullptr)
        pDC->SelectObject(&m_penVLine);
    for (int column = 0; column < m_Columns.GetColumnCount(); ++column) {
        CRect rect;
        m_Columns.GetColumnRect(column, rect);
        // Columns whose right edge lies left of the row header's edge are scrolled out of view and
        // get no line.
        if (rect.right - 1 >= m_rectRowHeader.right)
            HeaderPaintLine(pDC, rect.right - 1, bar.top, rect.right - 1, bar.bottom);
    }
    pDC->RestoreDC(saved);
}
