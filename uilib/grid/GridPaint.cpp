// CLxGridCtrl: the paint pass (background, rows, grid lines, focus, margins and drag feedback).
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/grid/GridRow.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <optional>

// The grid's off-screen picture, kept between paints: under Wine, making a bitmap the size of the list for each
// paint costs more than drawing the rows.
struct LxGridPaintBuffer {
    // Created on the first paint that needs it and kept until the buffer is freed.
    CDC dc;
    CBitmap bitmap;
    // The bitmap the DC came with; null means that no picture is selected. It has to go back in
    // before the picture is deleted, because GDI does not delete a bitmap that is selected into a
    // DC.
    HGDIOBJ oldBitmap = nullptr;
    // The picture's size, which only grows as long as creation succeeds; zero means there is no
    // picture.
    CSize size;
    int savedState = 0;
    // Set between LxBeginKeptPaint and LxEndKeptPaint, so that a nested paint does not draw over
    // the picture in use.
    BOOL busy = FALSE;

    ~LxGridPaintBuffer()
    {
        // Runs before the members are destroyed, so the picture is out of the DC when its own
        // destructor deletes it.
        if (dc.GetSafeHdc() != nullptr && oldBitmap != nullptr)
            ::SelectObject(dc.GetSafeHdc(), oldBitmap);
    }
};

// The caller's pointer is cleared as well, so the next paint makes a new buffer. A null pointer is
// accepted.
void LxFreeGridPaintBuffer(LxGridPaintBuffer*& buffer)
{
    delete buffer;
    buffer = nullptr;
}

namespace {

// The kept picture's DC, drawn on in the target's coordinates and in a fresh state; null when it cannot serve
// (printing, a paint inside a paint, no memory), and the caller buffers the paint its own way.
CDC* LxBeginKeptPaint(LxGridPaintBuffer*& buffer, CDC& target, const CRect& rect)
{
    if (target.IsPrinting())
        return nullptr;
    if (buffer == nullptr)
        buffer = new LxGridPaintBuffer;
    LxGridPaintBuffer& b = *buffer;
    if (b.busy)
        return nullptr;
    if (b.dc.GetSafeHdc() == nullptr) {
        HDC mem = ::CreateCompatibleDC(target.GetSafeHdc());
        if (mem == nullptr)
            return nullptr;
        b.dc.Attach(mem);
    }
    // Each side grows on its own and does not shrink: a kept 800 by 600 picture asked for 500 by
    // 700 becomes 800 by 700.
    if (b.size.cx < rect.Width() || b.size.cy < rect.Height()) {
        if (b.oldBitmap != nullptr)
            ::SelectObject(b.dc.GetSafeHdc(), b.oldBitmap);
        b.oldBitmap = nullptr;
        b.bitmap.DeleteObject();
        const CSize size(std::max(b.size.cx, static_cast<LONG>(rect.Width())),
                         std::max(b.size.cy, static_cast<LONG>(rect.Height())));
        // Zeroed before the attempt: if the bitmap cannot be made, the next paint finds a picture
        // too small and tries again.
        b.size = CSize();
        // Made compatible with the target, not with the memory DC, which starts with a monochrome
        // bitmap and would yield a monochrome picture.
        HBITMAP bitmap = ::CreateCompatibleBitmap(target.GetSafeHdc(), size.cx, size.cy);
        if (bitmap == nullptr)
            return nullptr;
        b.bitmap.Attach(bitmap);
        b.oldBitmap = ::SelectObject(b.dc.GetSafeHdc(), bitmap);
        b.size = size;
    }
    // Saved after the bitmap is selected, so that restoring the state keeps the picture in the DC.
    // The window origin then maps the rectangle's corner to the bitmap's corner: with rect.left =
    // 10, x = 15 lands on pixel 5.
    b.savedState = ::SaveDC(b.dc.GetSafeHdc());
    ::SetWindowOrgEx(b.dc.GetSafeHdc(), rect.left, rect.top, nullptr);
    b.busy = TRUE;
    return &b.dc;
}

// Copies the repainted part of the picture to the target and puts the kept DC's state back.
void LxEndKeptPaint(LxGridPaintBuffer& b, CDC& target, const CRect& rect)
{
    CRect clip;
    const int kind = ::GetClipBox(target.GetSafeHdc(), &clip);
    CRect area = rect;
    // A simple clip region is its box, so the copy can shrink to it. For a complex one the full
    // rectangle is passed and the target's own clipping cuts the copy.
    if (kind == SIMPLEREGION)
        area.IntersectRect(&clip, &rect);
    // Both DCs use the same coordinates while the shifted window origin is in force, so the copy
    // must come before RestoreDC.
    if (kind != NULLREGION && !area.IsRectEmpty())
        ::BitBlt(target.GetSafeHdc(), area.left, area.top, area.Width(), area.Height(), b.dc.GetSafeHdc(), area.left,
                 area.top, SRCCOPY);
    ::RestoreDC(b.dc.GetSafeHdc(), b.savedState);
    b.busy = FALSE;
}

// LineTo leaves out the end point: from x = 10 to 20 the pixels 10 to 19 are painted. Callers can
// therefore pass the exclusive right and bottom edges of a rectangle. The pen is the one selected
// in the DC.
void GridPaintLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

} // namespace

void CLxGridCtrl::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

// Replaces the whole clip with m_rectPaintClip, so it is usable only while DrawRowsArea keeps that
// rectangle set.
void CLxGridCtrl::ResetPaintClip(CDC* pDC)
{
    pDC->SelectClipRgn(nullptr);
    pDC->IntersectClipRect(m_rectPaintClip);
}

// Starts from the full paint clip, so a second call replaces the first instead of narrowing it
// further. Callers undo it with ResetPaintClip.
void CLxGridCtrl::ClipPaintTo(CDC* pDC, const CRect& rect)
{
    ResetPaintClip(pDC);
    pDC->IntersectClipRect(rect);
}

void CLxGridCtrl::FillScrollCorner(CDC* pDC, const CRect& client)
{
    // What is left to the right of and below the list. It is empty when the list reaches either of
    // those client edges.
    const CRect corner(m_rectList.right, m_rectList.bottom, client.right, client.bottom);
    if (corner.IsRectEmpty())
        return;
    // The vertical bar alone decides the look; a style whose condition is not fully met falls
    // through to the next choice.
    const CLxScrollBar& bar = m_wndScrollVert;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (bar.style == 4 && bar.colors.face != (COLORREF)-1) {
        pDC->FillSolidRect(corner, bar.colors.face);
    } else if (bar.style == 1 && look->IsScrollBarOwnerDrawn() && bar.GetSafeHwnd() != nullptr) {
        look->FillScrollBarTrack(pDC, const_cast<CLxScrollBar*>(&bar), corner, FALSE, FALSE, FALSE, FALSE, FALSE);
    } else if (m_bUseBarColors) {
        pDC->FillSolidRect(corner, g_globalUiData.barLightColor);
    } else {
        pDC->FillRect(corner, &g_globalUiData.brBtnFace);
    }
}

void CLxGridCtrl::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    pDC->GetClipBox(m_rectPaintClip);
    // An empty clip box counts as a request for the whole list.
    if (m_rectPaintClip.IsRectEmpty())
        m_rectPaintClip = m_rectList;
    m_rectPaintClip.top = std::max(m_rectPaintClip.top, m_rectList.top);
    // Drawn straight on the target, since the buffered rectangle below ends at the list's right
    // edge and does not hold the corner.
    FillScrollCorner(pDC, client);

    CRect buffered = client;
    buffered.right = std::min(buffered.right, m_rectList.right);
    buffered.bottom = m_rectList.bottom + m_nBottomMargin;
    if (buffered.IsRectEmpty())
        return;
    // Used only when the kept picture cannot serve. It is declared out here because dc points into
    // it until the drawing is finished.
    std::optional<CLxMemDC> ownBuffer;
    CDC* dc = LxBeginKeptPaint(m_pPaintBuffer, *pDC, buffered);
    if (dc == nullptr) {
        ownBuffer.emplace(*pDC, buffered);
        dc = &ownBuffer->GetDC();
    }
    // Read once per paint, before the rows, because OnFillLeftOffset uses it for each row's
    // indent.
    m_clrGroup = CLxVisualManager::GetInstance()->GetGridGroupColor(this);
    // Only the part being repainted is filled and drawn: after a scroll step that is the rows that came into view.
    CRect repainted;
    if (pDC->GetClipBox(repainted) == NULLREGION || repainted.IsRectEmpty())
        repainted = client;
    dc->IntersectClipRect(repainted);
    // The filter bar, group-by box, select-all corner and header painters are called only when their area is
    // repainted: drawn elsewhere they would be clipped away, and each is a cost under Wine.
    auto touches = [&repainted](CRect area) {
        // The margin of two pixels lets areas that just miss the repainted part count: a header
        // ending at 20 is still drawn when the repaint starts at 21.
        area.InflateRect(2, 2);
        return CRect().IntersectRect(area, repainted);
    };

    CRect back = client;
    back.top += m_rectHeader.Height() + m_nGroupByBoxHeight;
    back.left += m_rectRowHeader.Width();
    OnFillBackground(dc, back);
    OnFillRowHeaderBackground(dc, m_rectRowHeader);
    if (m_bFilterBar && touches(m_rectFilterBar))
        OnDrawFilterBar(dc);

    CFont* oldFont = SelectDefaultFont(dc);
    const COLORREF text = m_ColorData.text != (COLORREF)-1 ? m_ColorData.text : g_globalUiData.windowTextColor;
    const COLORREF oldText = dc->SetTextColor(text);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    DrawRowsArea(dc);
    // DrawRowsArea leaves the DC without a clip, so the limit to the repainted part has to be set
    // again for the margins and headers.
    dc->IntersectClipRect(repainted);
    OnFillTopMargin(dc);
    OnFillBottomMargin(dc);
    CRect groupBox = client;
    groupBox.bottom = std::min(client.top + m_nGroupByBoxHeight, client.bottom);
    if (touches(groupBox))
        OnDrawGroupByBox(dc, groupBox);
    if (touches(m_rectSelectAll))
        OnDrawSelectAllArea(dc);
    if (touches(m_rectHeader))
        OnDrawHeader(dc);
    dc->SelectClipRgn(nullptr);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
    dc->SelectObject(oldFont);
    // A paint that began on the kept picture must reach this line. A return added in between would
    // leave the buffer busy, and each later paint would fall back to its own buffer.
    if (!ownBuffer.has_value())
        LxEndKeptPaint(*m_pPaintBuffer, *pDC, buffered);
    // The chooser is made on the first paint that finds it wanted but missing. By now the kept
    // picture has been given back, so a paint set off from here can use it.
    if (m_bColumnChooserVisible && m_pColumnChooser == nullptr)
        ShowColumnChooser(TRUE, m_bColumnChooserThemed);
}

// The rows, the selection border and the drag feedback, clipped to the rows area and the row header.
void CLxGridCtrl::DrawRowsArea(CDC* pDC)
{
    // The row header scrolls with the rows and is painted with them, so the area starts at its
    // left edge when there is one.
    CRect area = m_rectList;
    if (!m_rectRowHeader.IsRectEmpty())
        area.left = m_rectRowHeader.left;
    // OnDraw raises the top to the list's top, which can put it below the bottom. A repaint from 0
    // to 10 with the list at 20 arrives as 20 to 10, is turned into 10 to 20, misses the list, and
    // no row is drawn.
    m_rectPaintClip.NormalizeRect();
    const BOOL any = m_rectPaintClip.IntersectRect(m_rectPaintClip, area);
    if (any) {
        ResetPaintClip(pDC);
        OnDrawList(pDC);
        OnDrawSelectionBorder(pDC);
        // Drawn after the rows and the selection border so that it lies on top of them.
        if (m_bDragSourceActive || m_bDragOverGrid) {
            OnDrawDropMarker(pDC);
            OnDrawDragArea(pDC);
        }
    }
    pDC->SelectClipRgn(nullptr);
    // The row painters rely on this rectangle; it holds a value meant for them only during this
    // call.
    m_rectPaintClip.SetRectEmpty();
}

void CLxGridCtrl::OnFillBackground(CDC* pDC, CRect rect)
{
    // A background brush set on the grid takes precedence over the visual manager's fill.
    if (m_brBackground.GetSafeHandle() != nullptr)
        pDC->FillRect(rect, &m_brBackground);
    else
        CLxVisualManager::GetInstance()->FillGridBackground(pDC, rect);
}

void CLxGridCtrl::OnFillRowHeaderBackground(CDC* pDC, CRect rect)
{
    OnFillBackground(pDC, rect);
}

void CLxGridCtrl::OnFillTopMargin(CDC* pDC)
{
    const CRect rect = GetTopMarginRect();
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, &g_globalUiData.brBtnFace);
}

void CLxGridCtrl::OnFillBottomMargin(CDC* pDC)
{
    const CRect rect = GetBottomMarginRect();
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, &g_globalUiData.brBtnFace);
}

// ---- Rows area ----

BOOL CLxGridCtrl::DrawListMessage(CDC* pDC)
{
    // Answers TRUE only when a message was drawn, and OnDrawList then paints neither lines nor
    // rows. With no text set the answer is FALSE and the normal drawing goes on.
    const BOOL filtered = !IsEmpty() && m_bAllRowsFiltered;
    if (!IsEmpty() && !filtered)
        return FALSE;
    const CString& message = filtered ? m_strFilteredOutMessage : m_strEmptyMessage;
    if (message.IsEmpty())
        return FALSE;
    COLORREF color = m_ColorData.text != (COLORREF)-1 ? m_ColorData.text : g_globalUiData.windowTextColor;
    if (filtered)
        color = CLxVisualManager::GetInstance()->GetGridGroupByBoxTextColor(this);
    const COLORREF old = pDC->SetTextColor(color);
    CRect rect = m_rectList;
    rect.DeflateRect(3 * g_globalUtils.ScaleByDPI(3), 3 * g_globalUtils.ScaleByDPI(2));
    pDC->DrawText(message, rect, DT_CENTER | DT_WORDBREAK);
    pDC->SetTextColor(old);
    return TRUE;
}

void CLxGridCtrl::DrawVerticalGridLines(CDC* pDC)
{
    // With m_bGridLinesToCells the cells take care of the lines, so none are drawn down the list
    // here.
    if (!m_bGridLines || m_bGridLinesToCells)
        return;
    CPen* old = m_penVLine.GetSafeHandle() != nullptr ? pDC->SelectObject(&m_penVLine) : nullptr;
    const int treeColumn = m_nTreeColumn >= 0 ? m_nTreeColumn : m_Columns.GetFirstVisibleColumn();
    // Runs along the right edges of the visible columns, shifted by the scroll offset. With widths
    // of 100 and 80 and indents of 20 on the tree column, which comes first, the lines are at 119
    // and 199; scrolled by 50 they are at 69 and 149.
    int x = m_rectList.left - m_nHorzScrollOffset;
    for (int pos = 0;;) {
        const int column = m_Columns.GetNextVisibleColumn(pos);
        if (column < 0)
            break;
        x += m_Columns.GetColumnWidth(column);
        if (column == treeColumn)
            x += GetGroupingIndent() + GetTreeColumnIndent();
        GridPaintLine(pDC, x - 1, m_rectList.top - 1, x - 1, m_rectList.bottom);
    }
    if (old != nullptr)
        pDC->SelectObject(old);
}

void CLxGridCtrl::OnDrawList(CDC* pDC)
{
    if (DrawListMessage(pDC))
        return;
    DrawVerticalGridLines(pDC);
    CPen* old = m_penHLine.GetSafeHandle() != nullptr ? pDC->SelectObject(&m_penHLine) : nullptr;
    // Each row leaves the right edge of its indent here for the next one to compare with; the
    // first row has no predecessor, hence zero.
    m_nPrevIndentEdge = 0;
    if (m_bVirtualMode) {
        // Virtual rows share one height, so the first row in view comes from a division: an offset
        // of 95 with rows 20 high starts at row 4, which is partly scrolled out. A height of zero
        // starts at row 0.
        const int first = m_nPlainRowHeight > 0 ? m_nVertScrollOffset / m_nPlainRowHeight : 0;
        for (int index = first; index < m_nVirtualRows; ++index) {
            // A row the owner refused ends the rows painted.
            CLxGridRow* row = GetRow(index);
            // OnDrawRow answers FALSE for a row that starts below the repainted part, which ends
            // the loop before its header item is drawn.
            if (row == nullptr || !OnDrawRow(pDC, row))
                break;
            OnDrawRowHeaderItem(pDC, row);
        }
    } else {
        // Only the rows from the first one in view down to the bottom of the repainted part are touched.
        const int count = GetPositionCount();
        for (int position = std::max(m_nFirstVisibleRow, 0); position < count; ++position) {
            CLxGridRow* row = GetRowAtPosition(position);
            // The row's rectangle must be brought up to date before OnDrawRow reads it to decide
            // whether the row is in view.
            SyncRowPosition(row);
            if (!OnDrawRow(pDC, row))
                break;
            OnDrawRowHeaderItem(pDC, row);
        }
    }
    if (old != nullptr)
        pDC->SelectObject(old);
    // Merged ranges are painted once each, over the rows their items lie in.
    DrawMergedItems(pDC);
}

// ---- One row ----

// The row's indent area: fill, separator and tree lines; answers the indent rectangle.
CRect CLxGridCtrl::RowIndentRect(CLxGridRow* row, int indent) const
{
    CRect indentRect = row->GetTreeAreaRect(indent);
    // A check box can reach past the tree area and then widens the indent: with the tree area
    // ending at 40 and the box at 58, the result ends at 58.
    if (m_bRowCheckBoxes && row->HasCheckBox())
        indentRect.right = std::max(indentRect.right, row->GetCheckBoxRect(indent).right);
    return indentRect;
}

// Gives the value that OnDrawRow stores in m_nPrevIndentEdge at its end, for rows it skips. The
// two must stay in step, or the first row painted after a scroll would join wrongly to the one
// above it.
int CLxGridCtrl::RowIndentEdge(CLxGridRow* row)
{
    const BOOL caption = !row->HasItems() || row->IsAutoGroup();
    return caption ? 0 : RowIndentRect(row, GetRowIndent(row)).right;
}

CRect CLxGridCtrl::DrawRowIndent(CDC* pDC, CLxGridRow* row, int indent, int treeRight, BOOL caption)
{
    const CRect treeRect = row->GetTreeAreaRect(indent);
    const CRect indentRect = RowIndentRect(row, indent);
    CRect fill = indentRect;
    fill.left = std::max(fill.left, m_rectList.left);
    // One pixel more than the row, to cover the place of the grid line under it, but not past the
    // list.
    fill.bottom = std::min(fill.bottom + 1, m_rectList.bottom);
    // The indent is cut at the tree column's edge, except for group rows that span the columns.
    if (!(row->IsGroup() && m_bGroupRowsSpan))
        fill.right = std::min(fill.right, static_cast<LONG>(treeRight));
    // The rectangle is returned even when nothing of it shows, because OnDrawRow needs its edge
    // for the parts and the next row.
    if (fill.IsRectEmpty())
        return indentRect;
    // The row above is indented further, so the fill also takes the pixel line between the two:
    // with its edge at 60 and this one's at 40, a top of 100 becomes 99.
    if (m_nPrevIndentEdge > indentRect.right)
        fill.top = std::max(fill.top - 1, m_rectList.top);
    ClipPaintTo(pDC, fill);
    // The full rectangle is passed and only the clip is cut, so a gradient or border keeps its
    // place when the indent is partly hidden.
    OnFillLeftOffset(pDC, indentRect, row, m_bGridLines && !caption);
    if (m_bTreeLines)
        OnDrawTreeLine(pDC, row, treeRect);
    ResetPaintClip(pDC);
    return indentRect;
}

// The expand box, the current-row marker, the caption and the row check box.
void CLxGridCtrl::DrawRowParts(CDC* pDC, CLxGridRow* row, int indent, const CRect& indentRect, int treeRight,
                               BOOL caption)
{
    const int treeIndent = GetTreeColumnIndent();
    const CRect box = row->GetExpandBoxRect(indent);
    const CRect check = row->GetCheckBoxRect(indent);
    // Limits a part to the list's bottom and, in rows with items, to the indent and the tree
    // column. A treeRight of 0, as set when no column is visible, puts no limit on the right.
    auto cut = [&](CRect clip) {
        clip.bottom = std::min(clip.bottom, m_rectList.bottom);
        if (!caption && treeRight > 0)
            clip.right = std::min(clip.right, std::min(indentRect.right, static_cast<LONG>(treeRight)));
        return clip;
    };
    if (row->HasExpandButton() && !cut(box).IsRectEmpty()) {
        // The box is painted at its full size under a smaller clip, so one that does not fit is
        // cropped rather than squeezed.
        ClipPaintTo(pDC, cut(box));
        row->OnDrawExpandBox(pDC, box);
        ResetPaintClip(pDC);
    }
    // The marker goes into the indent only when the row header is absent or taken up by row
    // numbers.
    const BOOL markerInIndent = m_bRowMarker && (!m_bRowHeader || m_bRowNumbers);
    if (markerInIndent && row == GetCurSelRow() && !row->IsGroup() && treeIndent > 0 && !m_bRowCheckBoxes) {
        CRect marker = indentRect;
        // The marker takes the last tree indent of the area: with the indent from 0 to 60 and a
        // tree indent of 20, it lies from 40 to 60.
        marker.left = std::max(marker.left, marker.right - treeIndent);
        CRect clip = marker;
        clip.left = std::max(clip.left, m_rectList.left);
        clip.bottom = std::min(clip.bottom, m_rectList.bottom);
        ClipPaintTo(pDC, clip);
        row->OnDrawRowMarker(pDC, marker);
        ResetPaintClip(pDC);
    }
    const CRect captionRect = row->GetCaptionRect(indent);
    if (captionRect.Width() > 0) {
        CRect clip = captionRect;
        // A caption scrolled to the left is cut at the row header instead of painting over it.
        clip.left = std::max(clip.left, m_rectRowHeader.right);
        clip.bottom = std::min(clip.bottom, m_rectList.bottom);
        ClipPaintTo(pDC, clip);
        CFont* oldFont = row->IsGroup() ? pDC->SelectObject(GetBoldFont()) : nullptr;
        row->OnDrawCaption(pDC, captionRect);
        if (oldFont != nullptr)
            pDC->SelectObject(oldFont);
        ResetPaintClip(pDC);
    }
    if (m_bRowCheckBoxes && row->HasCheckBox() && !cut(check).IsRectEmpty()) {
        ClipPaintTo(pDC, cut(check));
        CRect box = check;
        DrawCheckBox(pDC, box, row->GetCheck(), FALSE, FALSE, row->IsEnabled());
        ResetPaintClip(pDC);
    }
}

// The items of a row with items, or the lines under a caption row.
void CLxGridCtrl::DrawRowBody(CDC* pDC, CLxGridRow* row, int indent, const CRect& indentRect, BOOL caption,
                              BOOL captionStyle)
{
    const CRect rect = row->GetRect();
    // The row above has the deeper indent, so the line between the two must be completed by this
    // row.
    const BOOL overlaps = m_nPrevIndentEdge > indentRect.right;
    const BOOL lines = m_bGridLines && !m_bGridLinesToCells;
    const int lineLeft = m_rectList.left + GetTreeColumnIndent() + indent - m_nHorzScrollOffset;
    if (!caption) {
        CRect clip = rect;
        clip.left = std::max(clip.left, m_rectRowHeader.right);
        // The grid line is drawn at rect.bottom, the first pixel below the row, so the clip
        // reaches one pixel further than the list.
        clip.bottom = std::min(clip.bottom, m_rectList.bottom + 1);
        if (overlaps)
            clip.top = std::max(clip.top - 1, m_rectList.top);
        ClipPaintTo(pDC, clip);
        row->OnDrawItems(pDC, rect);
        if (lines) {
            GridPaintLine(pDC, lineLeft, rect.bottom, m_rectList.right, rect.bottom);
            // The line of the row above began at its own deeper indent. Drawn again from this
            // row's indent it closes the gap: between indents of 32 and 16, those 16 pixels would
            // stay without a line.
            if (overlaps)
                GridPaintLine(pDC, lineLeft, rect.top, m_rectList.right, rect.top);
        }
        ResetPaintClip(pDC);
        return;
    }
    // Grid lines left to the cells leave a caption row without a line too: no row painter draws them then.
    if (!lines || m_bGroupRowsSpan || captionStyle)
        return;
    const int right = row->GetCaptionRect(indent).right;
    // There are no cells to clip a caption row's line, so its start is held to the right of the
    // row header here.
    GridPaintLine(pDC, std::max(static_cast<int>(m_rectRowHeader.right), lineLeft), rect.bottom, right, rect.bottom);
    if (overlaps)
        GridPaintLine(pDC, lineLeft, rect.top, right, rect.top);
}

BOOL CLxGridCtrl::OnDrawRow(CDC* pDC, CLxGridRow* row)
{
    const CRect rect = row->GetRect();
    if (rect.IsRectEmpty())
        return TRUE;
    // Rows are visited from top to bottom, so the first one that starts at or below the clip ends
    // the pass. An empty row answers TRUE above, because rows after it may still show.
    if (rect.top >= m_rectPaintClip.bottom)
        return FALSE;
    // The comparison is strict because a row's line lies at its bottom: with the clip starting at
    // 100, a row ending at 100 still has that line to paint.
    if (rect.bottom < m_rectPaintClip.top) {
        // The next row's drawing reads this row's indent, painted or not.
        m_nPrevIndentEdge = RowIndentEdge(row);
        return TRUE;
    }
    const int indent = GetRowIndent(row);
    const BOOL caption = !row->HasItems() || row->IsAutoGroup();
    const BOOL captionStyle =
        !row->HasItems() && !m_bGroupRowsSpan && CLxVisualManager::GetInstance()->IsGridSelectionBorderShown();
    // Adding the scroll offset back undoes the scrolling: a row at -30 with an offset of 30
    // returns to 0. With a first column 100 wide and indents of 20, treeRight is then 120.
    const BOOL shifted =
        (row->IsGroup() && m_bFixedGroupCaptions) || (m_nHorzScrollOffset > 0 && m_Columns.HasFrozenColumns());
    CRect shiftedRect = rect;
    if (shifted)
        shiftedRect.OffsetRect(m_nHorzScrollOffset, 0);
    const int first = m_Columns.GetFirstVisibleColumn();
    const int treeRight = first < 0 ? 0
                                    : shiftedRect.left + m_Columns.GetColumnWidth(first) + GetGroupingIndent() +
                                          GetTreeColumnIndent();

    // The caption fill and the focus frame stay in place only for a group row with fixed captions; with frozen
    // columns scrolled they scroll with the row, and only the tree edge above follows the frozen column.
    const CRect frameRect = row->IsGroup() && m_bFixedGroupCaptions ? shiftedRect : rect;

    // The order layers the row: the indent first, then a caption's background, then the box,
    // marker, caption text and check box, and the cells or lines last.
    const CRect indentRect = DrawRowIndent(pDC, row, indent, treeRight, caption);
    // Enabled rows keep the colour already set. The value -1 notes that nothing was changed and
    // tells the end of the method not to restore.
    const COLORREF oldText = row->IsEnabled() ? (COLORREF)-1 : pDC->SetTextColor(g_globalUiData.grayTextColor);
    if (caption) {
        CRect back = frameRect;
        // The first pixel row holds the grid line of the row above, so the fill starts one pixel
        // lower; the focus frame below does the same.
        back.top++;
        back.left += indent + (captionStyle ? 0 : GetTreeColumnIndent());
        row->OnFillBackground(pDC, back, captionStyle);
    }
    DrawRowParts(pDC, row, indent, indentRect, treeRight, caption);
    DrawRowBody(pDC, row, indent, indentRect, caption, captionStyle);
    // Set only after the row's parts are drawn, since they compare their indent with the edge of
    // the row above. RowIndentEdge must give the same value.
    m_nPrevIndentEdge = caption ? 0 : indentRect.right;
    ResetPaintClip(pDC);
    // DrawFocusRect inverts pixels, so the frame is drawn just once, over the finished row and
    // with the row's narrower clips removed.
    if (m_bFocusFrame && m_bHasFocus && m_bWholeRowSel && row == GetCurSelRow()) {
        CRect focus = frameRect;
        focus.top++;
        focus.left += indent;
        pDC->DrawFocusRect(focus);
    }
    if (oldText != (COLORREF)-1)
        pDC->SetTextColor(oldText);
    return TRUE;
}

void CLxGridCtrl::OnFillLeftOffset(CDC* pDC, CRect rect, CLxGridRow*, BOOL drawBorder)
{
    // High contrast themes get no indent colours and no border, only the background already
    // painted.
    if (g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite)
        return;
    const DIRU_GRID_COLOR_DATA::ColorData& record = m_ColorData.leftOffsetColors;
    // The horizontal gradient ends here whatever the row's depth, and the rest is filled with its
    // end colour, so the rows match. With indents of 20 and 16 and a right edge of 68, the
    // gradient covers 0 to 36 and the solid part 36 to 68.
    const int x = rect.left + GetGroupingIndent() + GetTreeColumnIndent();
    if (m_bFillIndent) {
        if (record.fill != (COLORREF)-1 && record.fillGradient != (COLORREF)-1 && record.gradientAngle == 0) {
            record.Draw(pDC, CRect(rect.left, rect.top, x, rect.bottom), TRUE);
            pDC->FillSolidRect(CRect(x, rect.top, rect.right, rect.bottom), record.fillGradient);
        } else if (!record.Draw(pDC, rect, TRUE) && m_clrGroup != (COLORREF)-1) {
            // Reached when the indent's own colours drew nothing; the group colour read at the
            // start of the paint takes their place.
            pDC->FillSolidRect(rect, m_clrGroup);
        }
    }
    if (drawBorder && record.border != (COLORREF)-1) {
        // When the row above is indented further, its border stands elsewhere, so this one starts
        // a pixel higher to meet the line between the rows.
        const int top = m_nPrevIndentEdge > rect.right ? rect.top - 1 : rect.top;
        pDC->FillSolidRect(CRect(rect.right - 1, top, rect.right, rect.bottom), record.border);
    }
}

// ---- Tree lines, selection border and drag feedback ----

void CLxGridCtrl::OnDrawTreeLine(CDC* pDC, CLxGridRow* row, CRect rect)
{
    if (row->GetParent() == nullptr)
        return;
    const int level = GetHierarchyLevelOffset();
    // The number of whole levels that fit into the tree area: a width of 50 with 16 per level
    // gives 3. A level offset of zero gives 0 instead of a division by zero.
    const int fit = level > 0 ? rect.Width() / level : 0;
    CPen* oldPen = nullptr;
    // Lives until the method returns, because it may stay selected until the old pen goes back at
    // the end.
    CPen fallback;
    if (m_penTreeLine.GetSafeHandle() != nullptr) {
        oldPen = pDC->SelectObject(&m_penTreeLine);
    } else {
        fallback.CreatePen(PS_SOLID, 1, CLxVisualManager::GetInstance()->GetGridLineColor(this));
        oldPen = pDC->SelectObject(&fallback);
    }
    // The rightmost level belongs to the row itself; the cell then moves left by one level for
    // each ancestor.
    CRect cell(rect.right - level, rect.top, rect.right, rect.bottom);
    const CPoint centre = cell.CenterPoint();
    int upEnd = centre.y, acrossStart = centre.x, downStart = centre.y, x = centre.x, y = centre.y;
    // With the row's expand box in its level cell, the strokes meet the box at its middle.
    if (row->HasExpandButton()) {
        const CRect box = row->GetExpandBoxRect(GetRowIndent(row));
        const int size = std::min(g_globalUtils.ScaleByDPI(9), static_cast<int>(box.Width()));
        const CPoint mid = box.CenterPoint();
        CRect square(mid.x, mid.y, mid.x + 1, mid.y + 1);
        square.InflateRect(size / 2, size / 2);
        // The strokes stop at the box only if it really lies over this level's cell. A size of 9
        // around 20 gives a square from 16 to 25: the upper stroke ends at 16, and the others
        // begin at 25.
        if (!square.IsRectEmpty() && square.PtInRect(centre)) {
            x = mid.x;
            y = mid.y;
            upEnd = square.top;
            acrossStart = square.right;
            downStart = square.bottom;
        }
    }
    // The row's own strokes are drawn only if its level fits. The part below the middle is added
    // only when a sibling follows, so the last child ends in a corner.
    if (fit >= row->GetHierarchyLevel()) {
        GridPaintLine(pDC, x, rect.top, x, upEnd);
        GridPaintLine(pDC, acrossStart, y, rect.right, y);
        if (row->HasNextSibling())
            GridPaintLine(pDC, x, downStart, x, rect.bottom);
        cell.OffsetRect(-level, 0);
    }
    // Stops before the topmost ancestor, which has no lines of its own. Each remaining ancestor
    // gets a full-height line if more siblings follow it further down.
    for (const CLxGridRow* ancestor = row->GetParent(); ancestor != nullptr && ancestor->GetParent() != nullptr;
         ancestor = ancestor->GetParent()) {
        // Levels that do not fit are passed over without moving the cell, so the first one that
        // does takes the rightmost place still free.
        if (fit < ancestor->GetHierarchyLevel())
            continue;
        if (ancestor->HasNextSibling()) {
            const int cx = cell.CenterPoint().x;
            GridPaintLine(pDC, cx, rect.top, cx, rect.bottom);
        }
        // The cell moves on even if no line was drawn, to keep each ancestor in its own level.
        cell.OffsetRect(-level, 0);
    }
    pDC->SelectObject(oldPen);
}

void CLxGridCtrl::OnDrawSelectionBorder(CDC* pDC)
{
    if (m_bPrinting || IsGrouping() || m_rectSelBounds.IsRectEmpty() || m_rectSelBoundsWork.IsRectEmpty())
        return;
    CRect clip;
    if (!clip.IntersectRect(m_rectSelBoundsWork, m_rectList))
        return;
    ClipPaintTo(pDC, clip);
    // The frame is painted around the whole selection and only clipped to the list, so an edge
    // that is scrolled out is not drawn along the list's border.
    CLxVisualManager::GetInstance()->DrawGridDragFrame(this, pDC, m_rectSelBounds);
    ResetPaintClip(pDC);
}

void CLxGridCtrl::OnDrawDropMarker(CDC* pDC)
{
    const CRect& r = m_rectDropMarker;
    if (r.IsRectEmpty())
        return;
    // Created when first needed and then kept for later drags.
    if (m_penDropMarker.GetSafeHandle() == nullptr)
        m_penDropMarker.CreatePen(PS_SOLID, 1, g_globalUiData.btnTextColor);
    CPen* old = pDC->SelectObject(&m_penDropMarker);
    // Draws a bar two pixels thick with an end piece on either side. For a marker from 0 to 6 the
    // bar lies at y = 2 and 3; the outer end strokes cover rows 0 to 5 and the inner ones rows 1
    // to 4.
    for (int i = 0; i < 2; ++i) {
        const int y = r.top + r.Height() / 2 + i - 1;
        GridPaintLine(pDC, r.left, y, r.right, y);
        GridPaintLine(pDC, r.left + i, r.top + i, r.left + i, r.bottom - i);
        GridPaintLine(pDC, r.right - i - 1, r.top + i, r.right - i - 1, r.bottom - i);
    }
    pDC->SelectObject(old);
}

void CLxGridCtrl::OnDrawDragArea(CDC* pDC)
{
    const CRect& r = m_rectDragArea;
    if (r.IsRectEmpty())
        return;
    ClipPaintTo(pDC, m_rectList);
    static const WORD pattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    CBitmap bits;
    bits.CreateBitmap(8, 8, 1, 1, pattern);
    // A brush made from a monochrome bitmap takes its two colours from the DC's text and
    // background colours when it fills.
    CBrush brush;
    brush.CreatePatternBrush(&bits);
    CBrush* halftone = &brush;
    const int w = 3;
    // The four strips overlap at the corners, which does no harm because FillRect overwrites
    // rather than inverts.
    pDC->FillRect(CRect(r.left, r.top, r.left + w, r.bottom), halftone);
    pDC->FillRect(CRect(r.right - w, r.top, r.right, r.bottom), halftone);
    pDC->FillRect(CRect(r.left, r.top, r.right, r.top + w), halftone);
    pDC->FillRect(CRect(r.left, r.bottom - w, r.right, r.bottom), halftone);
    ResetPaintClip(pDC);
}

// ---- Column header ----

void CLxGridCtrl::OnFillHeaderBackground(CDC* pDC, CRect rect)
{
    // The visual manager fills the header when the grid's own header colours drew nothing.
    if (!m_ColorData.headerColors.Draw(pDC, rect))
        CLxVisualManager::GetInstance()->FillGridLeftOffset(this, pDC, rect);
}

void CLxGridCtrl::OnDrawHeader(CDC* pDC)
{
    if (m_rectHeader.IsRectEmpty())
        return;
    OnFillHeaderBackground(pDC, m_rectHeader);
    const int frozenEdge = m_rectList.left + m_Columns.GetFrozenWidth();
    const int count = m_Columns.GetColumnCount();
    const int margin = g_globalUtils.ScaleByDPI(5);
    // Runs one past the last column on purpose: that index has no visibility to ask for, but its
    // rectangle is drawn as well unless it is empty.
    for (int i = 0; i <= count; ++i) {
        if (i < count && !m_Columns.IsColumnVisible(i))
            continue;
        CRect rect;
        m_Columns.GetColumnRect(i, rect);
        if (rect.IsRectEmpty())
            continue;
        const BOOL scrolled = m_nHorzScrollOffset > 0;
        if (scrolled) {
            // Clips can only be narrowed, so each item works on a saved state. Without the restore
            // below, the clip of one item would also cut those after it.
            pDC->SaveDC();
            CRect clip = m_rectHeader;
            // Frozen columns are counted by their place on screen, so the column's position is
            // compared, not its index.
            const BOOL frozen = i < count && m_Columns.GetColumnPosition(i) < m_Columns.GetFrozenColumnCount();
            // A scrolled item is cut at the frozen edge so that it does not cover a frozen one:
            // with that edge at 150, an item from 120 to 220 shows from 150 on. Frozen columns
            // wider than the header leave it an empty clip.
            if (m_Columns.HasFrozenColumns() && !frozen && frozenEdge > m_rectHeader.left)
                clip.left = std::min(static_cast<int>(m_rectHeader.right), frozenEdge);
            pDC->IntersectClipRect(clip);
        }
        m_Columns.DrawColumn(pDC, i, rect, margin, margin, FALSE, FALSE, FALSE);
        if (scrolled)
            pDC->RestoreDC(-1);
    }
}
