// CLxGridCtrl: column header items: face, text colour, sort arrow and column button, whole items on screen and paper.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridRow.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Keeps the right square of a sort arrow rectangle and cuts its height by 13.4 percent of the width.
CRect SortGlyphSquare(CRect rect)
{
    // A 30 by 20 rectangle keeps its right 20 by 20, then loses 2 pixels (20 * 0.134, cut down) at
    // top and bottom, leaving 20 by 16. One taller than wide is returned unchanged.
    if (rect.Width() >= rect.Height()) {
        rect.left = rect.right - rect.Height();
        const int cut = static_cast<int>(rect.Width() * 0.134);
        rect.DeflateRect(0, cut);
    }
    return rect;
}

// Bit 2 is tested first, so an alignment with both bits set is centred. Items drawn outside the
// header ignore alignment and line wrapping: they are left-aligned on a single line.
UINT HeaderTextFormat(const DIRU_GRID_HEADER_PARAMS& params, UINT base)
{
    UINT format = base;
    if (!params.outsideHeader) {
        if (params.alignment & 2)
            format |= DT_CENTER;
        else if (params.alignment & 1)
            format |= DT_RIGHT;
    }
    format |= params.multiLine && !params.outsideHeader ? DT_WORDBREAK : DT_SINGLELINE;
    return format;
}

void HeaderItemLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

} // namespace

// A header item shows its column as selected only outside whole-row selection, or when everything is selected.
BOOL CLxGridCtrl::IsHeaderColumnSelected(int column) const
{
    if (m_bWholeRowSel && !(m_bRowHeader && IsAllSelected()))
        return FALSE;
    return IsColumnInSelection(column, FALSE);
}

// Collects the item's state into a cell record and leaves the drawing to OnDrawHeaderAreaCell.
void CLxGridCtrl::OnDrawHeaderItemFace(CDC* pDC, CRect rect, int column)
{
    DIRU_GRID_HEADER_CELL cell;
    cell.kind = 1;
    cell.rect = rect;
    cell.column = column;
    GetGridLineOffsets(cell.borderOffsets, cell.clipOffsets, cell);
    // Column -1 stands for "no column": the pressed column is -1 too while nothing is pressed,
    // so such an item is never pressed, highlighted or selected.
    cell.selected = column != -1 && IsHeaderColumnSelected(column);
    // Pressed wins over hot. Presses in the group-by box or chooser set the same pressed column,
    // so they are ruled out here; otherwise the column's header item would look pressed too.
    if (column != -1 && column == m_nPressedColumn && !m_bPressFromGroupByBox && !m_bPressFromColumnChooser)
        cell.state = 3;
    else if (column != -1 && column == m_Columns.m_nHotColumn)
        cell.state = 2;
    OnDrawHeaderAreaCell(pDC, cell);
}

// Answers -1 when the device context's current colour should stay, which OnDrawHeaderItem checks
// before setting it. A selected item without its own selection colour falls back to the general
// header colour, then to the visual manager.
COLORREF CLxGridCtrl::GetHeaderTextColor(BOOL selected, BOOL outsideHeader, int, const DIRU_GRID_HEADER_PARAMS*) const
{
    if (outsideHeader)
        return (COLORREF)-1;
    if (selected && m_ColorData.headerSelColors.text != (COLORREF)-1)
        return m_ColorData.headerSelColors.text;
    if (m_ColorData.headerColors.text != (COLORREF)-1)
        return m_ColorData.headerColors.text;
    return CLxVisualManager::GetInstance()->GetGridItemTextColor(const_cast<CLxGridCtrl*>(this), selected, FALSE);
}

// The custom sort images replace the grid's own strip when the application gives them.
int CLxGridCtrl::GetHeaderSortImage(int column, BOOL showSort) const
{
    // Image 0 stands for unsorted, 1 for ascending, 2 for descending. A strip too short for the
    // state gives -1: with two images, a descending column gets none and OnDrawSortArrow draws the
    // glyph instead.
    int image = 0;
    if (showSort) {
        const int sort = m_Columns.GetColumnSortState(column);
        image = sort > 0 ? 1 : (sort < 0 ? 2 : 0);
    }
    const CLxToolBarImages& strip = m_pCustomSortImages != nullptr ? *m_pCustomSortImages : m_SortImages;
    return strip.GetCount() > image ? image : -1;
}

// With a usable strip something is drawn even for an unsorted column, namely image 0; the glyph
// appears only for a sorted one.
void CLxGridCtrl::OnDrawSortArrow(CDC* pDC, CRect rect, int column, BOOL showSort)
{
    const int image = GetHeaderSortImage(column, showSort);
    CLxToolBarImages& strip = m_pCustomSortImages != nullptr ? *m_pCustomSortImages : m_SortImages;
    if (image >= 0 && image < strip.GetCount()) {
        const BOOL active = column == m_Columns.m_nHotButtonColumn;
        CLxVisualManager::GetInstance()->DrawGridImageFrame(this, pDC, rect, active, 0, 0);
        const CSize size = strip.GetImageSize();
        // An image as wide as the button or wider is left out, though the frame is still drawn.
        // With a button 20 wide starting at x 100, an image 16 wide is drawn at x 103.
        if (rect.Width() > size.cx) {
            const int x = rect.left + 1 + (rect.Width() - size.cx) / 2;
            // An image taller than the button starts at its top edge rather than above it.
            const int y = rect.top + std::max(0, static_cast<int>(rect.Height() - size.cy) / 2);
            strip.DrawInRect(pDC, CRect(CPoint(x, y), size), image);
        }
        return;
    }
    const int sort = m_Columns.GetColumnSortState(column);
    if (!showSort || sort == 0)
        return;
    rect.DeflateRect(5, 5);
    OnDrawSortGlyph(pDC, SortGlyphSquare(rect), sort > 0);
}

void CLxGridCtrl::OnDrawSortGlyph(CDC* pDC, CRect rect, BOOL ascending)
{
    CLxVisualManager::GetInstance()->DrawGridSortArrow(this, pDC, rect, ascending);
}

// The item image: aligned only when no caption is drawn in the header; the left edge moves past it.
void CLxGridCtrl::DrawHeaderItemImage(CDC* pDC, CRect& rect, const DIRU_GRID_HEADER_PARAMS& params, BOOL valid,
                                      int sort, BOOL caption)
{
    if (params.image < 0 || params.noImage || m_pHeaderImageList == nullptr)
        return;
    int cx = 0;
    int cy = 0;
    ::ImageList_GetIconSize(m_pHeaderImageList->GetSafeHandle(), &cx, &cy);
    CPoint point(rect.left + 1, (rect.top + rect.bottom - cy) / 2);
    int space = 0;
    // Room for the arrow is kept only if the item is wide enough for both the image and a square
    // one plain row high.
    if (sort != 0 && !params.noSortArrow && rect.Width() >= m_nPlainRowHeight + cx)
        space = m_nPlainRowHeight;
    CRect button;
    if (valid)
        GetColumnButtonRect(button, rect, params.column);
    // A column button replaces the arrow's room instead of adding to it, as OnDrawHeaderItem draws
    // one or the other.
    if (!button.IsRectEmpty() && !params.noButton)
        space = button.Width();
    // Without enough room the image is skipped and the rectangle stays as it was, so a caption can
    // use the full width.
    if (rect.Width() <= cx + space)
        return;
    // For an item from 0 to 100, an image 16 wide and 20 kept free, centring puts the image at x
    // 33 (1 + 64 / 2) and right alignment at x 63.
    if (!params.imageFixedLeft && rect.Width() > cx && !caption && !params.outsideHeader) {
        if (params.alignment & 2)
            point.x += (rect.Width() - space - cx) / 2;
        else if (params.alignment & 1)
            point.x = rect.right - space - cx - 1;
    }
    rect.left = point.x;
    m_pHeaderImageList->Draw(pDC, params.image, point, ILD_NORMAL);
    rect.left += cx;
}

// Draws the face, the image, the button or arrow, and last the caption. Each step narrows the
// rectangle for the next, so the order keeps the caption clear of what was drawn before it. The
// params record is also written to: textCut receives the result of drawing the caption.
void CLxGridCtrl::OnDrawHeaderItem(CDC* pDC, CRect rect, DIRU_GRID_HEADER_PARAMS* params)
{
    if (params == nullptr)
        return;
    // A record drawn again without its caption must not keep the cut of an earlier draw.
    params->textCut = FALSE;
    const int column = params->column;
    // Guards the column queries below: items without a real column are drawn with no sort state,
    // button or selection.
    const BOOL valid = column >= 0 && column < m_Columns.GetColumnCount();
    if (params->outsideHeader)
        CLxVisualManager::GetInstance()->DrawGridHeaderItemFace(this, pDC, rect);
    else
        OnDrawHeaderItemFace(pDC, rect, params->noColumnState ? -1 : column);
    // Applied after the face is drawn, so the face still fills the whole item.
    if (params->indent > 0 && !params->outsideHeader)
        rect.left += params->indent;
    const int sort = valid ? m_Columns.GetColumnSortState(column) : 0;
    const BOOL caption =
        !params->text.IsEmpty() && !(params->honourHiddenText && valid && IsColumnTextHidden(column));
    DrawHeaderItemImage(pDC, rect, *params, valid, sort, caption);

    // The button shows the sort state itself, so the separate arrow is drawn only for columns
    // without one.
    if (!params->noButton && valid && HasColumnFilterButton(column)) {
        CRect button;
        GetColumnButtonRect(button, rect, column);
        OnDrawSortArrow(pDC, button, column, !params->noSortArrow);
        rect.right = button.left - 1;
    } else if (sort != 0 && !params->noSortArrow) {
        // With a plain row height of 20 and a margin of 3 the arrow is 14 wide. An item narrower
        // than 20 cannot hold it with both margins, so the arrow is dropped and the caption keeps
        // the space.
        const int size = m_nPlainRowHeight - 2 * params->arrowMargin;
        CRect arrow = rect;
        arrow.DeflateRect(params->arrowMargin, params->arrowMargin);
        if (arrow.Width() >= size) {
            arrow.left = arrow.right - size;
            rect.right = arrow.left - 1;
            arrow.DeflateRect(0, static_cast<int>(size * 0.134));
            OnDrawSortGlyph(pDC, arrow, sort > 0);
        }
    }
    if (!caption)
        return;
    const BOOL selected = valid && IsHeaderColumnSelected(column);
    const COLORREF color = GetHeaderTextColor(selected, params->outsideHeader, column, params);
    // The sentinel -1 in old records that the colour was not changed, so nothing is restored at
    // the end.
    const COLORREF old = color != (COLORREF)-1 ? pDC->SetTextColor(color) : (COLORREF)-1;
    CRect text = rect;
    text.DeflateRect(params->textMargin, 0);
    const UINT format = HeaderTextFormat(*params, DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    params->textCut = DrawItemText(pDC, params->text, text, format);
    if (old != (COLORREF)-1)
        pDC->SetTextColor(old);
}

// rect is the whole item and clip the part to be drawn. Text is laid out in the full item and
// clipped, so an item cut by the clip keeps its layout.
void CLxGridCtrl::OnPrintHeaderItemEx(CDC* pDC, CRect rect, CRect clip, DIRU_GRID_HEADER_PARAMS* params)
{
    if (params == nullptr)
        return;
    // The printer's painter scales by the device it draws on, inside a print job or not.
    const int dpi = pDC->GetDeviceCaps(LOGPIXELSX);
    // Converts 3 screen pixels to the printer's resolution: at 600 dpi against a 96 dpi screen,
    // 18.75 is rounded to 19.
    const int m = ::MulDiv(3, dpi, LxGridScreenDpi());
    CRect text(rect.left + m, rect.top + m, rect.right - m, rect.bottom);
    const COLORREF old = pDC->SetTextColor(m_clrPrintText);
    DrawItemText(pDC, params->text, text, HeaderTextFormat(*params, DT_NOPREFIX | DT_END_ELLIPSIS), clip);
    pDC->SetTextColor(old);

    const int column = params->column;
    const int sort = column >= 0 && column < m_Columns.GetColumnCount() ? m_Columns.GetColumnSortState(column) : 0;
    if (sort != 0) {
        CRect arrow = rect;
        // In an item taller than one print row the arrow stays within the first row.
        arrow.bottom = std::min(static_cast<int>(arrow.bottom), static_cast<int>(arrow.top + m_nPrintRowHeight));
        const int inset = ::MulDiv(5, dpi, LxGridScreenDpi());
        arrow.DeflateRect(inset, inset);
        arrow.left = std::max(arrow.left, arrow.right - arrow.Height());
        arrow.DeflateRect(0, static_cast<int>(arrow.Width() * 0.134));
        // The insets can be larger than a narrow item and cross its edges; they are put back in
        // order before the intersection.
        arrow.NormalizeRect();
        if (arrow.IntersectRect(arrow, clip))
            MenuGlyphImages::DrawCentered(pDC, sort > 0 ? 7 : 0, arrow);
    }
    CRect meet;
    // An item wholly outside the clip gets no border lines.
    if (!meet.IntersectRect(rect, clip))
        return;
    // Each border line is drawn only if it lies inside the clip, and only along the visible
    // stretch. The far bounds do not count as inside: with a clip bottom of 100, an edge at 99 is
    // drawn and one at 100 is not.
    if (rect.top >= clip.top && rect.top < clip.bottom)
        HeaderItemLine(pDC, meet.left, rect.top, meet.right, rect.top);
    if (rect.left >= clip.left && rect.left < clip.right)
        HeaderItemLine(pDC, rect.left, meet.top, rect.left, meet.bottom);
    if (rect.bottom >= clip.top && rect.bottom < clip.bottom)
        HeaderItemLine(pDC, meet.left, rect.bottom, meet.right, rect.bottom);
    if (rect.right >= clip.left && rect.right < clip.right)
        HeaderItemLine(pDC, rect.right, meet.top, rect.right, meet.bottom);
}
