// Grid row: rectangles, hit testing, drawing and printing.
#include "framework/Pch.h"
#include "uilib/grid/GridRow.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <memory>

// ---- Rectangles ----

CRect CLxGridRow::CommonRect() const
{
    // The stored rectangle comes back unchanged when the row has no grid, so the Get...Rect
    // methods built on this one still give a result.
    CRect rect = m_rect;
    const CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return rect;
    // Adding the horizontal scroll offset moves the rectangle back by the scrolled distance: a
    // left edge of -40 with an offset of 40 becomes 0. Group rows with fixed captions get this at
    // any offset, other rows only when columns are frozen.
    if (m_bGroup && grid->IsFixedGroupCaptions())
        rect.OffsetRect(grid->GetHorzScrollOffset(), 0);
    else if (grid->GetHorzScrollOffset() > 0 && grid->GetColumnsInfoConst().HasFrozenColumns())
        rect.OffsetRect(grid->GetHorzScrollOffset(), 0);
    return rect;
}

// max(square size when the row shows an expand button, else 0; tree-column indent).
int CLxGridRow::ExpandRoom() const
{
    const CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return 0;
    // With a square size of 16 and a tree indent of 0, the room is 16 for a row with an expand
    // button and 0 for one without.
    return std::max(HasExpandButton() ? grid->GetSquareSize() : 0, grid->GetTreeColumnIndent());
}

// Without a grid, or for a group row in underline mode, the area keeps the row's full width;
// otherwise it ends after the tree-column indent plus the given indent.
CRect CLxGridRow::GetTreeAreaRect(int indent) const
{
    CRect rect = CommonRect();
    // Both edges move, so the area sits one pixel lower and keeps its height.
    rect.top++;
    rect.bottom++;
    const CLxGridCtrl* grid = m_pWndList;
    if (grid != nullptr && !(m_bGroup && grid->IsUnderlineGroupRows()))
        rect.right = rect.left + grid->GetTreeColumnIndent() + indent;
    return rect;
}

// The caption still includes the check box. Its left edge isn't limited to the right one, so in a
// narrow row the width can turn negative; GetTextRect tests for that.
CRect CLxGridRow::GetCaptionRect(int indent) const
{
    CRect rect = CommonRect();
    rect.left += indent + ExpandRoom();
    return rect;
}

// The width doesn't depend on whether the row shows a button, unlike ExpandRoom. With indent 10,
// square 16, tree indent 20 and a row from 0 to 25, the box runs from 10 to 25, cut at the row's
// edge.
CRect CLxGridRow::GetExpandBoxRect(int indent) const
{
    CRect rect = CommonRect();
    const CLxGridCtrl* grid = m_pWndList;
    const int width = grid != nullptr ? std::max(grid->GetSquareSize(), grid->GetTreeColumnIndent()) : 0;
    rect.left += indent;
    rect.right = std::min(rect.left + width, rect.right);
    return rect;
}

// The box starts where GetCaptionRect starts and is one square wide, the same square that
// GetTextRect and OnDrawCaption skip before the text. Change these places together.
CRect CLxGridRow::GetCheckBoxRect(int indent) const
{
    CRect rect = CommonRect();
    const CLxGridCtrl* grid = m_pWndList;
    rect.left += indent + ExpandRoom();
    rect.right = std::min(rect.left + (grid != nullptr ? grid->GetSquareSize() : 0), rect.right);
    return rect;
}

// An empty rectangle means there is no text area: the row has no rectangle, no grid, or no width
// left after indent, expand room and check box.
CRect CLxGridRow::GetTextRect() const
{
    if (m_rect.IsRectEmpty() || m_pWndList == nullptr)
        return CRect();
    CRect rect = GetCaptionRect(m_pWndList->GetRowIndent(this));
    if (HasCheckBox())
        rect.left += m_pWndList->GetSquareSize();
    return rect.Width() > 0 ? rect : CRect();
}

// ---- Hit testing ----

CLxGridRow* CLxGridRow::HitTest(CPoint point, int& column, CLxGridItem*& item, int* hit)
{
    // On a miss the output parameters are left untouched, so a caller must look at the returned
    // row before reading them.
    if (!m_rect.PtInRect(point))
        return nullptr;
    CLxGridCtrl* grid = m_pWndList;
    const BOOL autoGroup = IsAutoGroup();
    BOOL beyondFirst = FALSE;
    if (grid != nullptr && HasItems() && !autoGroup) {
        const CLxGridColumnsInfo& columns = grid->GetColumnsInfoConst();
        if (columns.GetColumnCount(TRUE) > 0) {
            CRect first;
            columns.GetColumnRect(columns.GetFirstVisibleColumn(), first);
            // The expand and check boxes count only up to the right edge of the first visible
            // column. If that column ends at 30 and the box spans 20 to 36, a point at 33 goes on
            // to the cells.
            beyondFirst = point.x > first.right;
        }
    }
    // An answer for a part of the row itself clears column and item, so no cell from an earlier
    // call remains in them; hit may be null.
    auto answer = [&](int code) {
        if (hit != nullptr)
            *hit = code;
        column = -1;
        item = nullptr;
        return this;
    };
    const int indent = grid != nullptr ? grid->GetRowIndent(this) : 0;
    // The boxes are tested before the cells because a cell's rectangle may cover them, and the
    // first match wins.
    if (grid != nullptr && m_bGroup && grid->IsShowExpandButtons() && GetExpandBoxRect(indent).PtInRect(point) &&
        !beyondFirst)
        return answer(HitExpandBox);
    if (grid != nullptr && grid->IsRowCheckBoxesEnabled() && HasCheckBox() && GetCheckBoxRect(indent).PtInRect(point) &&
        !beyondFirst)
        return answer(HitCheckBox);
    if (HasItems()) {
        for (int i = 0; i < m_nItems; ++i) {
            // The item receives the hit pointer and reports its own code. The column returned is
            // the item's index in the row, not its position on screen.
            if (CLxGridItem* found = GetItem(i)->HitTest(point, hit)) {
                column = i;
                item = found;
                return this;
            }
        }
    }
    return answer(HitRow);
}

// ---- Drawing ----

void CLxGridRow::OnFillBackground(CDC* pDC, CRect rect, BOOL withUnderline)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return;
    if (!grid->IsUnderlineGroupRows()) {
        // The first source that can paint wins: the theme's group colors, the group brush, the
        // background brush, and last the visual manager.
        if (grid->GetColorTheme().groupColors.Draw(pDC, rect))
            return;
        if (grid->GetGroupBrush()->GetSafeHandle() != nullptr)
            pDC->FillRect(rect, grid->GetGroupBrush());
        else if (grid->GetBackgroundBrush()->GetSafeHandle() != nullptr)
            pDC->FillRect(rect, grid->GetBackgroundBrush());
        else
            CLxVisualManager::GetInstance()->FillGridRowBackground(grid, pDC, rect);
        return;
    }
    // In underline mode nothing is filled but a strip two pixels high across the bottom edge of a
    // group row: a bottom of 50 gives 49 to 51.
    if (withUnderline && m_bGroup) {
        rect.top = rect.bottom;
        rect.InflateRect(0, 1);
        CLxVisualManager::GetInstance()->FillGridGroupUnderline(grid, pDC, rect);
    }
}

// May return (COLORREF)-1, which stands for a color that is not set; GetGroupTextColor then asks
// the visual manager. Underlined group rows ignore the selection here, as OnDrawCaption frames
// their text instead of filling the row.
COLORREF CLxGridCtrl::GetGroupRecordTextColor(BOOL selected) const
{
    const LxGridColorData& colors = m_ColorData;
    if (m_bUnderlineGroupRows || !selected)
        return colors.groupColors.text;
    // The inactive text color is used only when the inactive fill is set too, so text and fill
    // come from the same record.
    if (m_bHasFocus || colors.inactiveSelColors.fill == (COLORREF)-1)
        return colors.groupSelColors.text;
    return colors.inactiveSelColors.text;
}

COLORREF CLxGridCtrl::GetGroupTextColor(BOOL selected)
{
    const COLORREF candidate = GetGroupRecordTextColor(selected);
    return candidate != (COLORREF)-1 ? candidate : CLxVisualManager::GetInstance()->GetGridRowTextColor(this, selected);
}

// Draws the caption of rows without cells and of automatic group rows; a row with ordinary cells
// has only its preview drawn, in report style. It also sets m_bNameIsTruncated, which
// GetToolTipText reads later.
void CLxGridRow::OnDrawCaption(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return;
    if (HasItems() && !IsAutoGroup()) {
        if (grid->IsReportStyle())
            OnDrawPreview(pDC, rect);
        return;
    }
    const BOOL selected = IsSelected();
    if (!grid->IsUnderlineGroupRows() && selected) {
        CRect fill = rect;
        fill.top++;
        if (m_bGroup)
            fill.bottom--;
        // This choice follows the one in GetGroupRecordTextColor; if only one of them changes, the
        // text may be drawn in a color meant for another fill.
        const LxGridColorData& colors = grid->GetColorTheme();
        const DIRU_GRID_COLOR_DATA::ColorData& record =
            !grid->IsFocused() && colors.inactiveSelColors.fill != (COLORREF)-1 ? colors.inactiveSelColors
                                                                                : colors.groupSelColors;
        if (!record.Draw(pDC, fill))
            CLxVisualManager::GetInstance()->FillGridGroupRow(grid, pDC, fill, selected);
    }
    const COLORREF color = grid->GetGroupTextColor(selected);
    const COLORREF oldColor = pDC->GetTextColor();
    if (color != (COLORREF)-1)
        pDC->SetTextColor(color);
    if (HasCheckBox())
        rect.left += grid->GetSquareSize();
    // In a very narrow row the margin can push left past right: 0 to 4 with a margin of 3 gives 3
    // to 1. Left is then set to 1, so the width is 0 and not negative.
    rect.DeflateRect(g_globalUtils.ScaleByDPI(3), 0);
    if (rect.left > rect.right)
        rect.left = rect.right;
    const CString name = GetName();
    const int mode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(name, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // Measures the whole name, not the shortened text DrawText may have shown, so it serves for
    // both the frame and the truncation test.
    const CSize extent = pDC->GetTextExtent(name);
    if (grid->IsUnderlineGroupRows() && selected) {
        // The frame is as wide as the text, at most the rectangle, and centred on it vertically:
        // height 20 and text height 14 give 3 to 17, then 1 to 19 after inflating.
        CRect frame(rect.left, 0, std::min(rect.left + extent.cx, rect.right), 0);
        frame.top = rect.top + (rect.Height() - extent.cy) / 2;
        frame.bottom = frame.top + extent.cy;
        frame.InflateRect(2, 2);
        COLORREF line = grid->GetColorTheme().groupColors.text;
        if (line == (COLORREF)-1)
            line = grid->IsVisualManagerColorTheme() ? g_globalUiData.barShadowColor : g_globalUiData.btnShadowColor;
        pDC->Draw3dRect(frame, line, line);
    }
    m_bNameIsTruncated = rect.Width() < extent.cx;
    pDC->SetBkMode(mode);
    pDC->SetTextColor(oldColor);
}

// Draws one cell within its visible part. The row must have a grid, which OnDrawItems checks
// beforehand.
void CLxGridRow::DrawItem(CDC* pDC, CLxGridItem* item, const CRect& paintRect, int frozenRight)
{
    CLxGridCtrl* grid = m_pWndList;
    const CLxGridColumnsInfo& columns = grid->GetColumnsInfoConst();
    const CRect itemRect = item->GetRect();
    CRect clip = itemRect;
    if (grid->IsRowHeaderEnabled())
        clip.left = std::max(clip.left, grid->GetRowHeaderArea().right);
    if (grid->IsFilterBarEnabled())
        clip.top = std::max(clip.top, grid->GetFilterBarArea().bottom);
    // Scrolling cells must not paint over the frozen columns. With frozenRight at 100, a cell from
    // 60 to 140 is clipped to start at 100, and one from 20 to 100 is skipped.
    if (columns.HasFrozenColumns() && !columns.IsFrozenColumn(item->GetColumnId())) {
        if (itemRect.right <= frozenRight)
            return;
        clip.left = std::max(static_cast<int>(clip.left), frozenRight);
    }
    if (!clip.IntersectRect(clip, paintRect))
        return;
    // The clip grows after the intersection with the paint area, so borders lying outside the cell
    // are not cut off at its edge.
    if (grid->IsItemBordersEnabled()) {
        CRect offsets;
        item->GetBorderOffsets(offsets);
        clip.InflateRect(offsets.left, offsets.top, offsets.right, offsets.bottom);
    }
    // The cell's rectangle replaces the DC's clip: clearing and intersecting sets it without a region per cell.
    pDC->SelectClipRgn(nullptr);
    pDC->IntersectClipRect(clip);
    // The item gets its full rectangle, not the clipped one, so its layout stays the same however
    // much of it is visible.
    item->OnDrawValue(pDC, itemRect);
    if (grid->IsItemBordersEnabled())
        item->OnDrawBorders(pDC, itemRect);
    const CRect button = item->GetButtonRect();
    if (!button.IsRectEmpty())
        item->OnDrawButton(pDC, button);
    // The cell's clip has replaced the one set before, so it must be reset before anything else is
    // drawn. The early returns above come before the clip is touched.
    grid->ResetPaintClip(pDC);
}

void CLxGridRow::OnDrawItems(CDC* pDC, CRect paintRect)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return;
    // IntersectRect treats a rectangle with swapped edges as empty, which would make DrawItem skip
    // every cell.
    paintRect.NormalizeRect();
    const int frozenRight = grid->GetListArea().left + grid->GetColumnsInfoConst().GetFrozenWidth();
    // Plain deferred cells are drawn by one passing item, made at the first of them; they stay deferred.
    std::unique_ptr<CLxGridItem> passing;
    std::vector<CRect> deferred;
    for (int i = 0; i < m_nItems; ++i) {
        // A derived grid's or row's factory may give the cell an item kind of its own, which is made and drawn.
        if (IsDrawnDeferred(i) && (m_rect.IsRectEmpty() || MakeOwnKindItem(i) == nullptr)) {
            // The condition above tests the row's rectangle before calling MakeOwnKindItem, so a
            // row without a rectangle makes no item for a deferred cell.
            if (m_rect.IsRectEmpty())
                continue;
            if (passing == nullptr) {
                passing = std::make_unique<CLxGridItem>();
                passing->SetOwnerRow(this);
                // Fills the cell rectangles once per call; the loop then reads them by cell index.
                PlaceDeferredCells(*passing, deferred);
            }
            DrawDeferredCell(pDC, *passing, i, deferred[static_cast<size_t>(i)], paintRect, frozenRight);
            continue;
        }
        CLxGridItem* item = GetItem(i);
        if (item->GetRect().IsRectEmpty())
            continue;
        // A merged cell can reach beyond this row, so it is queued with the grid and not drawn in
        // this loop.
        if (item->GetMergedRange() != nullptr) {
            grid->QueueMergedItem(item);
            continue;
        }
        DrawItem(pDC, item, paintRect, frozenRight);
    }
}

void CLxGridRow::OnDrawExpandBox(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return;
    // A row marked as expanded but without sub-items is drawn as collapsed.
    const BOOL expanded = m_bExpanded && GetSubItemsCount() > 0;
    const LxGridColorData& colors = grid->GetColorTheme();
    if (grid->IsPrinting()) {
        // The scales are used as divisors below, so they must be at least 1.
        const int sx = std::max(1, static_cast<int>(grid->GetPrintScaleX()));
        const int sy = std::max(1, static_cast<int>(grid->GetPrintScaleY()));
        CPoint centre = rect.CenterPoint();
        // Rounds the centre down to a whole scaled pixel: with a scale of 4, 103 becomes 100.
        centre.x -= centre.x % sx;
        centre.y -= centre.y % sy;
        // Counts scaled pixels, 9 at most. A rectangle of 40 by 48 at scale 4 gives 9, and the box
        // becomes 4 + 2 * 16 = 36 wide, which is 9 units.
        const int n = std::min(std::min(rect.Width() / sx, rect.Height() / sy), 9);
        CRect box(centre.x, centre.y, centre.x + sx, centre.y + sy);
        box.InflateRect(n / 2 * sx, n / 2 * sy);
        CPen pen(PS_SOLID, 1, grid->GetPrintTextColor());
        CPen* old = pDC->SelectObject(&pen);
        pDC->MoveTo(box.left, box.top);
        pDC->LineTo(box.right, box.top);
        pDC->LineTo(box.right, box.bottom);
        pDC->LineTo(box.left, box.bottom);
        pDC->LineTo(box.left, box.top);
        CRect inner = box;
        inner.DeflateRect(2 * sx, 2 * sy);
        pDC->MoveTo(inner.left, centre.y + sy / 2);
        pDC->LineTo(inner.right, centre.y + sy / 2);
        // The horizontal stroke alone is the minus of an expanded row; this vertical one turns it
        // into a plus.
        if (!expanded) {
            pDC->MoveTo(centre.x + sx / 2, inner.top);
            pDC->LineTo(centre.x + sx / 2, inner.bottom);
        }
        // The pen is a local object, so it must leave the DC before it is destroyed.
        pDC->SelectObject(old);
        return;
    }
    const int size = std::min(g_globalUtils.ScaleByDPI(9), static_cast<int>(rect.Width()));
    const CPoint centre = rect.CenterPoint();
    // Growing from a single pixel keeps the width odd, which leaves a middle line for the sign:
    // size 9 around 50 gives 46 to 55.
    CRect box(centre.x, centre.y, centre.x + 1, centre.y + 1);
    box.InflateRect(size / 2, size / 2);
    // The theme's group text color is taken only together with its group fill; otherwise the
    // system button text color is used.
    const COLORREF color = colors.groupColors.fill != (COLORREF)-1 && colors.groupColors.text != (COLORREF)-1
                               ? colors.groupColors.text
                               : g_globalUiData.btnTextColor;
    if (grid->IsVisualManagerColorTheme())
        CLxVisualManager::GetInstance()->DrawGridExpandBox(pDC, box, expanded, color);
    else
        CLxVisualManager::GetInstance()->DrawExpandBox(pDC, box, expanded, color);
}

void CLxGridRow::OnDrawRowMarker(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr || grid->IsPrinting())
        return;
    const int size = std::min(g_globalUtils.ScaleByDPI(9), static_cast<int>(rect.Width()));
    const CPoint centre = rect.CenterPoint();
    // Here the box has exactly the given size, even or odd: 12 around 50 gives 44 to 56.
    CRect box(centre.x - size / 2, centre.y - size / 2, centre.x - size / 2 + size, centre.y - size / 2 + size);
    // The glyph variant is chosen to suit this color, the theme's left offset fill or else the
    // window color.
    const COLORREF back = grid->GetColorTheme().leftOffsetColors.fill != (COLORREF)-1
                              ? grid->GetColorTheme().leftOffsetColors.fill
                              : g_globalUiData.windowColor;
    // The style can be read only from an existing window, hence the handle test first.
    const BOOL rtl = grid->GetSafeHwnd() != nullptr && (grid->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    MenuGlyphImages::DrawCentered(pDC, rtl ? 21 : 20, box, MenuGlyphImages::GetVariantForBackground(back, TRUE));
}

void CLxGridRow::OnPrintCaption(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr || (HasItems() && !IsAutoGroup()))
        return;
    // Converts three screen pixels to printer units: at 600 dpi against a screen of 96, MulDiv
    // rounds 18.75 to 19.
    const int margin = ::MulDiv(3, pDC->GetDeviceCaps(LOGPIXELSX), LxGridScreenDpi());
    rect.DeflateRect(margin, 0);
    CRect clip;
    if (!clip.IntersectRect(rect, grid->GetPrintPageRect()))
        return;
    const COLORREF old = pDC->SetTextColor(grid->GetPrintTextColor());
    TEXTMETRIC metrics = {};
    pDC->GetTextMetrics(&metrics);
    const CString name = GetName();
    // Centres the text and moves it down by half the descent: height 100, descent 10 and text
    // height 50 give 30 instead of 25.
    const int offset = (rect.Height() + metrics.tmDescent - pDC->GetTextExtent(name).cy) / 2;
    // Zero means left and top alignment without using the current position, which the coordinates
    // passed to ExtTextOut rely on.
    const UINT align = pDC->SetTextAlign(0);
    pDC->ExtTextOut(rect.left, rect.top + offset, ETO_CLIPPED, clip, name, nullptr);
    pDC->SetTextAlign(align);
    pDC->SetTextColor(old);
}

void CLxGridRow::OnPrintItems(CDC* pDC, CRect)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr || (IsAutoGroup() && m_nItems == 1))
        return;
    const CLxGridColumnsInfo& columns = grid->GetColumnsInfoConst();
    int i = 0;
    // Here i counts visible columns in display order, while column is the cell's index. With a
    // print range of 2 to 4, columns 0 and 1 are passed over and the loop ends at 5.
    for (int pos = 0; pos < columns.GetOrderEnd(); ++i) {
        const int column = columns.GetNextVisibleColumn(pos);
        if (column < 0 || i > grid->GetPrintLastColumn() || column >= m_nItems)
            break;
        if (i < grid->GetPrintFirstColumn())
            continue;
        CLxGridItem* item = GetItem(column);
        const CRect itemRect = item->GetRect();
        if (itemRect.IsRectEmpty())
            continue;
        if (item->GetMergedRange() != nullptr) {
            grid->QueueMergedItem(item);
            continue;
        }
        CRect meet;
        if (meet.IntersectRect(itemRect, grid->GetPrintPageRect())) {
            item->OnDrawText(pDC, itemRect);
            item->OnDrawCellFrame(pDC, itemRect.left, itemRect.top, itemRect.right, itemRect.bottom);
        }
    }
}

// Sets the DC's colors and returns the matching brush, trying the group brush, the background
// brush and then the first cell. The grid's brush objects keep their handles, so the caller must
// not delete them.
HBRUSH CLxGridRow::GetColorInfo(CDC* pDC, DWORD_PTR argument)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return nullptr;
    const LxGridColorData& colors = grid->GetColorTheme();
    if (colors.text != (COLORREF)-1)
        pDC->SetTextColor(colors.text);
    if (m_bGroup && grid->GetGroupBrush()->GetSafeHandle() != nullptr) {
        if (colors.groupColors.fill != (COLORREF)-1)
            pDC->SetBkColor(colors.groupColors.fill);
        return static_cast<HBRUSH>(grid->GetGroupBrush()->GetSafeHandle());
    }
    if (grid->GetBackgroundBrush()->GetSafeHandle() != nullptr) {
        if (colors.background != (COLORREF)-1)
            pDC->SetBkColor(colors.background);
        return static_cast<HBRUSH>(grid->GetBackgroundBrush()->GetSafeHandle());
    }
    if (HasItems() && m_nItems > 0)
        return GetItem(0)->GetColorInfo(pDC, static_cast<UINT>(argument));
    return nullptr;
}

// Depends on the last OnDrawCaption: the full name appears only if it did not fit when drawn.
CString CLxGridRow::GetToolTipText()
{
    return m_bNameIsTruncated ? GetName() : CString();
}

CString CLxGridRow::GetExportText()
{
    return GetName();
}

// An automatic group row takes its text from the grid. If the grid gives none, group rows fall
// back to a fixed word and other rows to an empty text.
CString CLxGridRow::GetName()
{
    CString text;
    if (IsAutoGroup() && m_pWndList != nullptr && m_pWndList->GetGroupRowText(this, text))
        return text;
    return m_bGroup ? CString(L"Group") : CString();
}
