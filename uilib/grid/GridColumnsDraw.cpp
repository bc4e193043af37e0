// The column collection: drawing and printing of header items.
#include "framework/Pch.h"
#include "uilib/grid/GridColumnsInfo.h"

#include "framework/ScreenDC.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

int PrinterScaled(CDC* pDC, int value)
{
    const int screenDpi = ::GetDeviceCaps(CScreenDC(), LOGPIXELSX);
    return ::MulDiv(value, pDC->GetDeviceCaps(LOGPIXELSX), screenDpi);
}

CString CaptionForMeasure(CString caption, BOOL trim)
{
    caption.Replace(L"\r\n", L" ");
    caption.Replace(L'\n', L' ');
    caption.Replace(L'\r', L' ');
    if (trim)
        caption.TrimRight();
    return caption;
}

// The lowest band above an image that still shows a sort glyph.
constexpr int kNarrowSortBand = 3;

} // namespace

CSize CLxGridColumnsInfo::ColumnImageSize(int column, BOOL outsideHeader) const
{
    const CLxGridColumnsItem* item = m_arrColumns[column];
    CImageList* images = m_pGrid->GetHeaderImageList();
    if (item->m_nImage < 0 || images == nullptr)
        return CSize(0, 0);
    // Outside the header only a dragged item shows its image; in the header no item does during a drag.
    if (outsideHeader ? !m_bImagesInDrag : m_pGrid->IsHeaderDragging())
        return CSize(0, 0);
    IMAGEINFO info = {};
    if (!images->GetImageInfo(item->m_nImage, &info))
        return CSize(0, 0);
    return CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
}

void CLxGridColumnsInfo::DrawNarrowSortGlyph(CDC* pDC, const CRect& itemRect, int imageHeight, BOOL ascending)
{
    // As in the system's list headers: the arrow at the top, across the item, in the band above the image.
    const CRect band(itemRect.left, itemRect.top, itemRect.right,
                     itemRect.top + std::max(0, static_cast<int>(itemRect.Height()) - imageHeight) / 2);
    if (band.Height() < g_globalUtils.ScaleByDPI(kNarrowSortBand))
        return;
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(band);
    m_pGrid->OnDrawSortGlyph(pDC, band, ascending);
    pDC->RestoreDC(saved);
}

// Draws the column image (when it has one) and moves the content's left edge past it; answers the room the image
// takes (its margin and width), 0 when none is drawn.
int CLxGridColumnsInfo::DrawColumnImage(CDC* pDC, int column, CRect& rect, int arrowRoom, int textMargin,
                                        BOOL outsideHeader)
{
    const CLxGridColumnsItem* item = m_arrColumns[column];
    CImageList* images = m_pGrid->GetHeaderImageList();
    const CSize size = ColumnImageSize(column, outsideHeader);
    if (size.cx == 0)
        return 0;
    const int margin = g_globalUtils.ScaleByDPI(2);
    if (rect.Width() < size.cx + margin + arrowRoom)
        return 0;
    // The caption's room keeps its text margins also when the caption is hidden with the image.
    int caption = 2 * textMargin;
    if (!item->m_bHideNameWithImage) {
        if (!item->m_bHeaderMultiLine || outsideHeader)
            caption += pDC->GetTextExtent(CaptionForMeasure(item->m_strName, m_pGrid->IsTrimHeaderText())).cx;
        else
            caption += rect.Width() - size.cx - margin - arrowRoom;
    }
    const int free = rect.Width() - arrowRoom - size.cx - margin - caption;
    int x = rect.left + margin;
    const DWORD align = item->m_dwHeaderAlign;
    if (align & 2)
        x += std::max(free / 2, 0);
    else if (align & 1)
        x += std::max(free - 1, 0);
    const BOOL imageRight = (align & 0x1000) != 0;
    if (imageRight)
        x = std::min(x + caption, static_cast<int>(rect.right - arrowRoom - size.cx));
    const int y = rect.top + (rect.Height() - size.cy) / 2;
    images->Draw(pDC, item->m_nImage, CPoint(x, y), ILD_NORMAL);
    if (!imageRight)
        rect.left = x + size.cx;
    return margin + size.cx;
}

// The caption of a header item in what is left of its rectangle; records whether it was cut.
void CLxGridColumnsInfo::DrawColumnCaption(CDC* pDC, int column, const CRect& rect, int textMargin,
                                           BOOL outsideHeader, BOOL printing)
{
    CLxGridColumnsItem* item = m_arrColumns[column];
    BOOL selected = m_pGrid->IsColumnInSelection(column, FALSE);
    if (selected && m_pGrid->GetWholeRowSelection())
        selected = m_pGrid->IsRowHeaderEnabled() && m_pGrid->IsAllSelected();
    const COLORREF color = m_pGrid->GetHeaderTextColor(selected, outsideHeader, column, nullptr);
    const COLORREF old = pDC->GetTextColor();
    if (!printing && color != (COLORREF)-1)
        pDC->SetTextColor(color);
    CRect text = rect;
    text.DeflateRect(textMargin, 0);
    UINT format = DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER;
    if (!outsideHeader || m_bImagesInDrag) {
        if (item->m_dwHeaderAlign & 2)
            format |= DT_CENTER;
        else if (item->m_dwHeaderAlign & 1)
            format |= DT_RIGHT;
    }
    format |= item->m_bHeaderMultiLine && !outsideHeader ? DT_WORDBREAK : DT_SINGLELINE;
    item->m_bHeaderTruncated = m_pGrid->DrawItemText(pDC, item->m_strName, text, format);
    pDC->SetTextColor(old);
}

void CLxGridColumnsInfo::DrawColumn(CDC* pDC, int column, CRect rect, int textMargin, int arrowMargin,
                                    BOOL printing, BOOL noSortArrow, BOOL outsideHeader)
{
    if (m_pGrid == nullptr)
        return;
    m_bHeaderDrawn = TRUE;
    const CRect itemRect = rect;
    if (printing) {
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
    } else if (outsideHeader) {
        CLxVisualManager::GetInstance()->DrawGridHeaderItemFace(m_pGrid, pDC, rect);
    } else {
        m_pGrid->OnDrawHeaderItemFace(pDC, rect, column);
    }
    CLxGridColumnsItem* item = GetColumn(column);
    if (item == nullptr)
        return;
    if (!printing && !outsideHeader && column == GetFirstVisibleColumn()) {
        rect.left += Indents();
        if (m_bHeaderCheckBox) {
            CRect box(rect.left, rect.top, rect.left + m_pGrid->GetCheckBoxSize(), rect.bottom);
            const BOOL enabled = m_pGrid->GetSafeHwnd() == nullptr || m_pGrid->IsWindowEnabled();
            m_pGrid->DrawCheckBox(pDC, box, m_nHeaderCheckState, FALSE, FALSE, enabled, 2, 0x20);
            rect.left += m_pGrid->GetCheckBoxSize();
        }
    }
    const int sort = GetColumnSortState(column);
    const BOOL arrowsAllowed = !noSortArrow;
    const BOOL pressedOrDragged = column == m_pGrid->GetPressedColumn();
    int arrowRoom = 0;
    CRect button;
    m_pGrid->GetColumnButtonRect(button, itemRect, column);
    if (!button.IsRectEmpty() && !pressedOrDragged)
        arrowRoom = button.Width();
    else if (sort != 0 && arrowsAllowed && rect.Width() > m_pGrid->GetSquareSize())
        arrowRoom = m_pGrid->GetSquareSize();
    // A column too narrow for its image and a whole arrow square (an image column) keeps its image; the
    // arrow goes above it. Dropping the image for the arrow left the message list's sorted Icon and Attachment
    // columns without their picture, which users met as a fault.
    const CSize image = ColumnImageSize(column, outsideHeader);
    const int imageMargin = g_globalUtils.ScaleByDPI(2);
    const BOOL narrow = sort != 0 && arrowsAllowed && button.IsRectEmpty() && image.cx > 0 &&
                        rect.Width() < image.cx + imageMargin + m_pGrid->GetSquareSize();
    if (narrow)
        arrowRoom = 0;
    const int imageRoom = DrawColumnImage(pDC, column, rect, arrowRoom, textMargin, outsideHeader);

    // A column without a button rectangle draws no button: ending the caption at its empty left edge would hide the
    // caption, so such a column shows its caption and sort arrow.
    if (m_pGrid->IsFilterCallbackSet(column) && !pressedOrDragged && !button.IsRectEmpty()) {
        m_pGrid->OnDrawColumnButton(pDC, button, column, arrowsAllowed);
        rect.right = button.left;
    } else if (narrow) {
        DrawNarrowSortGlyph(pDC, itemRect, image.cy, sort > 0);
    } else if (sort != 0 && arrowsAllowed) {
        CRect arrow = itemRect;
        arrow.DeflateRect(arrowMargin, arrowMargin);
        const int size = m_pGrid->GetSquareSize() - 2 * arrowMargin;
        if (arrowRoom > 0 && size > 0 && arrow.Width() - imageRoom >= size) {
            arrow.left = arrow.right - size;
            const int cut = static_cast<int>(size * 0.134);
            arrow.DeflateRect(0, cut);
            m_pGrid->OnDrawSortGlyph(pDC, arrow, sort > 0);
            rect.right = arrow.left;
        }
    }

    // Outside the header (a dragged item, the column chooser) the caption is always shown, also beside an image.
    if (outsideHeader || !item->m_bHideNameWithImage)
        DrawColumnCaption(pDC, column, rect, textMargin, outsideHeader, printing);
    if (m_bHeaderDrawn && !outsideHeader && !printing && pressedOrDragged && !m_pGrid->IsHeaderDragging() &&
        !m_pGrid->IsHeaderDragSecond())
        pDC->InvertRect(itemRect);
}

void CLxGridColumnsInfo::PrintColumn(CDC* pDC, int column, CRect rect, CRect clip)
{
    const CLxGridColumnsItem* item = GetColumn(column);
    if (m_pGrid == nullptr || item == nullptr)
        return;
    const int margin = PrinterScaled(pDC, 3);
    CRect text = rect;
    text.left += margin;
    text.top += margin;
    text.right -= margin;
    const COLORREF old = pDC->SetTextColor(m_pGrid->GetPrintTextColor());
    UINT format = DT_NOPREFIX | DT_END_ELLIPSIS;
    if (item->m_dwHeaderAlign == 2)
        format |= DT_CENTER;
    else if (item->m_dwHeaderAlign == 1)
        format |= DT_RIGHT;
    format |= item->m_bHeaderMultiLine ? DT_WORDBREAK : DT_SINGLELINE;
    m_pGrid->DrawItemText(pDC, item->m_strName, text, format, clip);
    pDC->SetTextColor(old);
    const int sort = GetColumnSortState(column);
    if (sort != 0) {
        CRect arrow = rect;
        arrow.bottom = arrow.top + m_pGrid->GetPrintRowHeight();
        const int inset = PrinterScaled(pDC, 5);
        arrow.DeflateRect(inset, inset);
        arrow.left = std::max(arrow.left, arrow.right - arrow.Height());
        arrow.DeflateRect(0, static_cast<int>(arrow.Width() * 0.134));
        CRect meet;
        if (meet.IntersectRect(arrow, clip))
            MenuGlyphImages::DrawCentered(pDC, sort > 0 ? 7 : 0, arrow);
    }
    if (rect.left >= clip.left && rect.left < clip.right) {
        pDC->MoveTo(rect.left, std::max(rect.top, clip.top));
        pDC->LineTo(rect.left, std::min(rect.bottom, clip.bottom));
    }
}
