// CLxRibbonPanel: the column and row arrangements, mode stepping, finishing steps and the collapsed layout.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonPanel.h"

#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// An element counts as regular when neither mode flag is set; this is the state the reductions
// start from. ArrangeRows also asks HasLargeMode before it gives such an element the full height.
BOOL IsRegular(CLxBaseRibbonElement* element)
{
    return !element->intermediateMode && !element->compactMode;
}

// Both extents must be zero. A size of 0 by 22 isn't empty, so it still uses up 22 of a column's
// height.
BOOL IsEmptySize(CSize size)
{
    return size.cx == 0 && size.cy == 0;
}

void PlaceElement(CLxBaseRibbonElement* element, int left, int top, CSize size)
{
    element->rect = CRect(CPoint(left, top), size);
}

} // namespace

// Works out the rectangles of the panel, its elements, caption and buttons. Galleries and menus
// branch off to their own layouts. Otherwise the elements are reset, arranged in columns or rows
// and then finished; a failed arrangement turns into the collapsed layout, so callers get a usable
// rectangle either way.
void CLxRibbonPanel::RecalcLayout(CDC* pDC, CRect layoutRect)
{
    captionRect.SetRectEmpty();
    galleryTopRect.SetRectEmpty();
    galleryBottomRect.SetRectEmpty();
    if (galleryButton != nullptr) {
        RepositionInPopup(pDC, layoutRect);
        return;
    }
    if (menuMode) {
        RepositionMenu(pDC, layoutRect);
        return;
    }
    defaultButton.SetParentCategory(parentCategory);
    launchButton.SetParentCategory(parentCategory);
    launchButton.ownerPanel = this;
    defaultButton.CalcTextSize(pDC);
    // Taken on every normal layout, not just a collapsed one: FinishLayout uses it as the least
    // width of an open panel.
    const int collapsedWidth = defaultButton.GetRegularSize(pDC).cx;
    rect = layoutRect;
    launchButton.rect.SetRectEmpty();
    // A request holds for one layout. CollapsedLayout clears the flag, so the next call tries the
    // full arrangement again unless it is set anew.
    if (collapseRequested) {
        CollapsedLayout(pDC);
        return;
    }
    defaultButton.rect.SetRectEmpty();
    // ArrangeRows adds to rowCount and takes the maximum with contentWidth, so values left from an
    // earlier layout would distort both.
    contentWidth = 0;
    rowCount = 0;
    elementsShown = TRUE;
    const CSize caption = GetCaptionSize(pDC);
    if (!noCaptionWidth)
        rect.right = rect.left + std::max<int>(static_cast<int>(caption.cx), layoutRect.Width());
    // The space comes from layoutRect, not from rect, which a wide caption may just have widened.
    // For a layout of 200 by 92, margins of 4 and 2 and a caption 16 high, the elements get 196 by
    // 74.
    const int availableWidth = layoutRect.Width() - horizontalMargin;
    const int availableHeight = layoutRect.Height() - (caption.cy + verticalMargin);
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        element->CalcTextSize(pDC);
        // Outside list mode each layout starts from the initial modes, so reductions made for a
        // narrower panel don't stick when it grows again.
        if (listMode)
            element->StepLayoutMode(TRUE);
        else
            element->SetInitialMode(FALSE);
        element->listModeLayout = listMode;
        // Here -1 means not placed yet. ArrangeRows puts a row number in its place, or 999 for
        // what stands before the rows, and its second pass takes just the elements still at -1.
        element->panelColumn = -1;
        element->stretchedToColumn = FALSE;
    }
    const BOOL columns = columnLayout && !listMode;
    const BOOL placed = columns ? ArrangeColumns(pDC, availableWidth, availableHeight)
                                : ArrangeRows(pDC, availableWidth, availableHeight, caption.cy);
    // Some elements may already have rectangles when an arrangement gives up; CollapsedLayout
    // empties them all.
    if (!placed) {
        CollapsedLayout(pDC);
        return;
    }
    // A list keeps the rectangle it was given, apart from an open bottom that ArrangeRows closes.
    // Its caption and launch button rectangles stay empty.
    if (!listMode)
        FinishLayout(pDC, availableWidth, caption.cx, caption.cy, collapsedWidth);
}

// Stacks the elements from top to bottom. An empty layoutRect asks for a measurement: elements
// take their own widths first and are then evened out to the widest. With a real rectangle each
// visible element gets its full width. Both ways, rect ends up describing the whole content.
void CLxRibbonPanel::RepositionMenu(CDC* pDC, CRect layoutRect)
{
    menuOverflows = FALSE;
    horizontalMargin = 0;
    const int largeWidth = parentCategory != nullptr ? parentCategory->GetImageSize(TRUE).cx : 0;
    const int imageWidth = CLxToolBar::GetMenuImageSize().cx;
    const BOOL measuring = layoutRect.IsRectEmpty();
    int y = 0;
    int widest = 0;
    int topOffset = 0;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        // Noted before the empty-size test, so a hidden element can be the first in view. With
        // rows 22 high and a scrollOffset of 3, topOffset is 66 and the fourth element later lands
        // at the top.
        if (i == scrollOffset)
            topOffset = y;
        element->CalcTextSize(pDC);
        element->StepLayoutMode(FALSE);
        element->SetTextBesideImage(TRUE);
        const CSize size = element->GetSize(pDC);
        if (size.cx == 0 && size.cy == 0) {
            element->rect.SetRectEmpty();
            continue;
        }
        // The final width isn't known while measuring, as a later element may be wider; the loop
        // at the end sets it.
        const int width = measuring ? size.cx : layoutRect.Width();
        if (menuImageColumn)
            element->menuImageWidth = imageWidth;
        PlaceElement(element, layoutRect.left + horizontalMargin, layoutRect.top + y + verticalMargin,
                     CSize(width, size.cy));
        widest = std::max(widest, width);
        y += size.cy;
    }
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (element->rect.IsRectEmpty())
            continue;
        // Elements scrolled past end up above layoutRect. Overflow is tested after this shift, so
        // it tells whether something lies below the current scroll position and turns FALSE once
        // the last element fits.
        element->rect.OffsetRect(0, -topOffset);
        if (!measuring && element->rect.bottom > layoutRect.bottom)
            menuOverflows = TRUE;
    }
    if (menuImageColumn)
        widest += imageWidth + 2 * CLxVisualManager::GetInstance()->GetMenuImageMargin();
    contentWidth = widest;
    if (measuring) {
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            CLxBaseRibbonElement* element = elements[i];
            // An empty element gets the call too: an edit hides its window there.
            if (!element->rect.IsRectEmpty()) {
                // All elements take the common width, then a separator's left edge moves past the
                // large image width so that it starts beside the images.
                element->rect.right = element->rect.left + contentWidth;
                if (element->IsSeparator() && largeWidth > 0)
                    element->rect.left += largeWidth + horizontalMargin;
            }
            element->OnBeforeLayout(pDC);
        }
    }
    rect = layoutRect;
    // y counts every row, scrolled out of view or not. Five rows of 22 with a vertical margin of 2
    // give a height of 114.
    rect.bottom = rect.top + y + 2 * verticalMargin;
    rect.right = rect.left + contentWidth + 2 * horizontalMargin;
}

// Serves both a requested collapse and a failed arrangement. Draw decides by the default button's
// rectangle: while it isn't empty, the button is drawn in place of the elements. The panel keeps
// its height and takes the button's width.
void CLxRibbonPanel::CollapsedLayout(CDC* pDC)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->rect.SetRectEmpty();
    defaultButton.CalcTextSize(pDC);
    rect.right = rect.left + defaultButton.GetRegularSize(pDC).cx;
    defaultButton.rect = rect;
    rowCount = 0;
    elementsShown = FALSE;
    collapseRequested = FALSE;
}

// ---- Column arrangement ----

BOOL CLxRibbonPanel::ArrangeColumns(CDC* pDC, int availableWidth, int availableHeight)
{
    // Each pass fills columns downwards, then to the right. If the total is too wide, one
    // reduction is made and everything is placed again, since a smaller element can change every
    // column after it. ReduceColumns reads the rectangles of the pass just finished to see which
    // elements share a column.
    for (;;) {
        int x = 0;
        int y = 0;
        int columnWidth = 0;
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            CLxBaseRibbonElement* element = elements[i];
            CSize size = element->GetSize(pDC);
            if (IsEmptySize(size)) {
                element->rect.SetRectEmpty();
                continue;
            }
            // A separator ends the current column and stands at full height to its right. With a
            // column 50 wide, a separator 3 wide and a margin of 4, it sits at 54 from the panel's
            // left, x becomes 57 and the next element starts at 61.
            if (element->IsSeparator()) {
                PlaceElement(element, rect.left + x + columnWidth + horizontalMargin, rect.top + verticalMargin,
                             CSize(size.cx, availableHeight));
                x += columnWidth + size.cx + horizontalMargin;
                y = 0;
                columnWidth = 0;
                continue;
            }
            // At full height a wide element can't share a column: one already begun is closed by
            // the test below, and whatever has a height after it starts another.
            if (element->IsWideLayout())
                size.cy = availableHeight;
            // An exact fit stays: with 66 available, three elements of 22 share a column and the
            // fourth opens the next. An element too high for an empty column fails at once,
            // without trying a reduction.
            if (y + size.cy > availableHeight) {
                if (y == 0)
                    return FALSE;
                x += columnWidth;
                y = 0;
                columnWidth = 0;
            }
            PlaceElement(element, rect.left + x + horizontalMargin, rect.top + y + verticalMargin, size);
            columnWidth = std::max<int>(columnWidth, static_cast<int>(size.cx));
            y += size.cy;
        }
        const int total = x + columnWidth;
        if (total <= availableWidth) {
            contentWidth = total;
            return TRUE;
        }
        if (columnWidth == 0 || !ReduceColumns())
            return FALSE;
    }
}

// One reduction of the column arrangement (the first rule that applies); FALSE when none does.
BOOL CLxRibbonPanel::ReduceColumns()
{
    const int count = static_cast<int>(elements.GetSize());
    // Shrinking comes first because it keeps the element's mode, and it is allowed even when
    // allowModeStepping is off. One element shrinks per call, the leftmost that can.
    for (int i = 0; i < count; i++) {
        if (!elements[i]->rect.IsRectEmpty() && elements[i]->CanShrink()) {
            elements[i]->Shrink();
            return TRUE;
        }
    }
    if (!allowModeStepping)
        return FALSE;
    // A run of large elements as long as a column steps down together.
    const int runLength = std::min<int>(maxRows, count);
    CArray<CLxBaseRibbonElement*, CLxBaseRibbonElement*> run;
    // Searching from the end keeps the first elements large the longest. With maxRows 3 and five
    // large elements, the last three step down and the first two stay. Hidden elements are passed
    // over without breaking the run; one that can't step breaks it.
    for (int i = count - 1; i >= 0; i--) {
        CLxBaseRibbonElement* element = elements[i];
        if (element->rect.IsRectEmpty())
            continue;
        if (!IsRegular(element) || !element->CanStepLayoutMode()) {
            run.RemoveAll();
            continue;
        }
        run.Add(element);
        if (run.GetSize() == runLength) {
            for (INT_PTR k = 0; k < run.GetSize(); k++)
                run[k]->StepLayoutMode(TRUE);
            return TRUE;
        }
    }
    // A full column of intermediate elements goes compact. An element of another column ends the run and is not
    // counted itself.
    run.RemoveAll();
    int runLeft = 0;
    // Elements with the same left edge in the last pass form a column. The run must reach maxRows
    // itself, so a panel with fewer elements gets nothing from this rule.
    for (int i = count - 1; i >= 0; i--) {
        CLxBaseRibbonElement* element = elements[i];
        if (element->rect.IsRectEmpty())
            continue;
        if (run.GetSize() > 0 && element->rect.left != runLeft) {
            run.RemoveAll();
            continue;
        }
        if (!element->intermediateMode || !element->HasCompactMode()) {
            run.RemoveAll();
            continue;
        }
        runLeft = element->rect.left;
        run.Add(element);
        if (run.GetSize() == maxRows) {
            for (INT_PTR k = 0; k < run.GetSize(); k++)
                run[k]->StepLayoutMode(TRUE);
            return TRUE;
        }
    }
    // A large element joins the following column of intermediate elements when it has room.
    const int start = count < 3 ? 0 : 1;
    // With three or more elements the first is exempt from this rule and the next, and so stays
    // large longer.
    for (int i = start; i < count - 1; i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (element->rect.IsRectEmpty() || !IsRegular(element) || !element->CanStepLayoutMode() ||
            !elements[i + 1]->intermediateMode)
            continue;
        const int nextLeft = elements[i + 1]->rect.left;
        int inColumn = 0;
        for (int k = 0; k < count; k++) {
            if (!elements[k]->rect.IsRectEmpty() && elements[k]->rect.left == nextLeft)
                inColumn++;
        }
        // With maxRows 3 and two elements in the next column, the large one goes intermediate and
        // makes the third. A full column ends the search, and the last rule gets its turn.
        if (inColumn < maxRows) {
            element->compactMode = FALSE;
            element->intermediateMode = TRUE;
            return TRUE;
        }
        break;
    }
    // As a last resort all remaining intermediate elements that can go compact do so together,
    // whether or not their columns are full. If none can, the caller gives up and the panel
    // collapses.
    BOOL changed = FALSE;
    for (int i = start; i < count; i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (!element->rect.IsRectEmpty() && element->intermediateMode && element->HasCompactMode()) {
            element->intermediateMode = FALSE;
            element->compactMode = TRUE;
            changed = TRUE;
        }
    }
    return changed;
}

// ---- Row arrangement ----

BOOL CLxRibbonPanel::ArrangeRows(CDC* pDC, int availableWidth, int availableHeight, int captionHeight)
{
    // A width recorded for the offered one replaces it as the wrapping limit. While widths are
    // being computed the map is left alone, so the result depends on the offered width itself.
    int widthLimit = availableWidth;
    int recorded = 0;
    if (!computingWidths && layoutWidthMap.Lookup(availableWidth, recorded))
        widthLimit = recorded;
    // This bottom value stands for an open height: elements keep their own heights, and the bottom
    // is set from the lowest row once the rows are placed.
    const BOOL unbounded = rect.bottom == 0x7FFF;
    int x = 0;
    int rowStart = 0;
    if (!listMode) {
        BOOL afterLarge = FALSE;
        int lastLargeHeight = availableHeight;
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            CLxBaseRibbonElement* element = elements[i];
            const BOOL large = element->HasLargeMode() && IsRegular(element) && !element->IsSeparator();
            // A separator is placed in this pass only directly after a large element. Of two in
            // succession the second is left to the next pass, which empties its rectangle.
            if (!large && !(element->IsSeparator() && afterLarge)) {
                afterLarge = FALSE;
                continue;
            }
            // A hidden large element is placed too, with no width: its margin stays and a separator after it shows.
            const CSize size = element->GetSize(pDC);
            int height = availableHeight;
            if (unbounded)
                height = element->IsSeparator() ? lastLargeHeight : size.cy;
            if (large)
                lastLargeHeight = size.cy;
            PlaceElement(element, rect.left + x + horizontalMargin, rect.top + verticalMargin, CSize(size.cx, height));
            // 999 keeps the element out of the row pass, the balancing and the vertical spreading,
            // all of which go by row number. Rows then start and wrap at rowStart, to the right of
            // these elements.
            element->panelColumn = 999;
            x += size.cx + horizontalMargin;
            rowStart = x;
            afterLarge = large;
        }
    }
    CArray<int, int> rowEnds;
    x = rowStart;
    int y = 0;
    int rowHeight = 0;
    int lowest = 0;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (element->panelColumn != -1)
            continue;
        const CSize size = element->GetSize(pDC);
        if (IsEmptySize(size) || element->IsSeparator()) {
            element->rect.SetRectEmpty();
            continue;
        }
        // With a margin of 4 and a limit of 100, elements 45 wide advance x by 48: the first
        // reaches 48, the second 96, and the third would reach 144 and wraps. One that doesn't fit
        // at the start of a row can't fit in any, so the arrangement fails.
        if (x + size.cx - 1 + horizontalMargin > widthLimit) {
            if (x == rowStart)
                return FALSE;
            rowEnds.Add(x);
            rowCount++;
            y += rowHeight + (listMode ? verticalMargin : 0);
            x = rowStart;
            rowHeight = 0;
        }
        if (y + size.cy > availableHeight)
            return FALSE;
        PlaceElement(element, rect.left + x + horizontalMargin, rect.top + y + verticalMargin, size);
        // rowCount goes up when a row is closed, so here it is the zero-based index of the open
        // row and matches the row's place in rowEnds.
        element->panelColumn = rowCount;
        rowHeight = std::max<int>(rowHeight, static_cast<int>(size.cy));
        x = x - 1 + size.cx + horizontalMargin;
        contentWidth = std::max<int>(contentWidth, x - 1);
        lowest = std::max<int>(lowest, static_cast<int>(element->rect.bottom));
    }
    rowEnds.Add(x);
    rowCount++;
    if (unbounded) {
        rect.bottom = lowest + captionHeight + verticalMargin;
        availableHeight = rect.Height() - (captionHeight + verticalMargin);
    }
    // Balancing comes before the spreading below, which shifts by row number, so a moved element
    // gets the shift of its new row.
    if (!singleRowLayout && !noRowBalancing && rowCount >= 2)
        BalanceRows(rowEnds);
    if (!unbounded && !listMode && rowCount >= 2) {
        // Spare height is shared among the spaces above, between and below the rows. With 72
        // available and two rows of 22 the gap is 9: the first row moves down 9 and the second 17,
        // one less than twice the gap.
        const int gap = (availableHeight - rowCount * rowHeight) / (rowCount + 1);
        if (gap > 0) {
            for (INT_PTR i = 0; i < elements.GetSize(); i++) {
                CLxBaseRibbonElement* element = elements[i];
                const int row = element->panelColumn;
                if (!element->rect.IsRectEmpty() && row >= 0 && row != 999)
                    element->rect.OffsetRect(0, (row + 1) * gap - row);
            }
        }
    }
    // The row height goes to the last element. A large element placed before the rows keeps its own height (cut to
    // the row's, its image and label would be cut off); an empty rectangle stays empty.
    if (singleRowLayout && rowHeight > 0 && elements.GetSize() > 0) {
        CLxBaseRibbonElement* last = elements[elements.GetSize() - 1];
        if (last->panelColumn != 999 && !last->rect.IsRectEmpty())
            last->rect.bottom = last->rect.top + rowHeight;
    }
    return TRUE;
}

// Moves the narrowest element of the longest row to a later row while that row stays the shorter.
void CLxRibbonPanel::BalanceRows(CArray<int, int>& rowEnds)
{
    BOOL moved = FALSE;
    const int rows = static_cast<int>(rowEnds.GetSize());
    // The guard bounds the number of moves; normally the loop ends when no later row can take the
    // narrowest element.
    for (int guard = 0; guard < elements.GetSize() * rows; guard++) {
        int longest = 0;
        for (int r = 1; r < rows; r++) {
            if (rowEnds[r] > rowEnds[longest])
                longest = r;
        }
        CLxBaseRibbonElement* narrowest = nullptr;
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            CLxBaseRibbonElement* element = elements[i];
            if (element->panelColumn == longest && !element->rect.IsRectEmpty() &&
                (narrowest == nullptr || element->rect.Width() < narrowest->rect.Width()))
                narrowest = element;
        }
        if (narrowest == nullptr)
            break;
        const int width = narrowest->rect.Width();
        int target = -1;
        // Elements move down, never up. With row ends 150 and 60 and a narrowest width of 40, 100
        // is below 150, so it moves and the ends become 110 and 100. If the longest row is the
        // last, there is no target.
        for (int r = longest + 1; r < rows && target < 0; r++) {
            if (rowEnds[r] + width < rowEnds[longest])
                target = r;
        }
        if (target < 0)
            break;
        int newLeft = 0;
        int newTop = narrowest->rect.top;
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            CLxBaseRibbonElement* element = elements[i];
            if (element->panelColumn == target && !element->rect.IsRectEmpty()) {
                newLeft = std::max<int>(newLeft, element->rect.right + horizontalMargin);
                newTop = element->rect.top;
            }
        }
        const int oldLeft = narrowest->rect.left;
        // Closes the hole in the old row. This must run before the element's panelColumn changes,
        // while oldLeft still marks its place there.
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            CLxBaseRibbonElement* element = elements[i];
            if (element->panelColumn == longest && element->rect.left > oldLeft)
                element->rect.OffsetRect(-(width + horizontalMargin), 0);
        }
        narrowest->rect.OffsetRect(newLeft - oldLeft, newTop - narrowest->rect.top);
        narrowest->panelColumn = target;
        rowEnds[longest] -= width;
        rowEnds[target] += width;
        moved = TRUE;
    }
    if (!moved)
        return;
    int right = rect.left + horizontalMargin;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (!elements[i]->rect.IsRectEmpty())
            right = std::max<int>(right, static_cast<int>(elements[i]->rect.right));
    }
    // The width is taken from the rectangles after the moves, but replaces contentWidth only when
    // it differs by 33 or more: from 150, a result of 120 is ignored and 110 is taken.
    const int recomputed = right - (rect.left + horizontalMargin);
    if (abs(recomputed - contentWidth) >= 33)
        contentWidth = recomputed;
}

// ---- Finishing ----

void CLxRibbonPanel::CenterOrEqualizeColumns(int captionHeight)
{
    const int count = static_cast<int>(elements.GetSize());
    int i = 0;
    while (i < count) {
        if (elements[i]->rect.IsRectEmpty()) {
            i++;
            continue;
        }
        int end = i + 1;
        // A column is a run of neighbours with the same left edge; an empty rectangle ends it.
        while (end < count && !elements[end]->rect.IsRectEmpty() && elements[end]->rect.left == elements[i]->rect.left)
            end++;
        if (centerColumnsVertically) {
            // The last element of a run is its lowest. With a height of 92, a caption of 16, a
            // margin of 2 and a column ending 46 below the top, 28 is free: two elements move down
            // 9 and 18, while any other number moves down 14 as a block.
            const int free = rect.Height() - captionHeight - 2 * verticalMargin -
                             (elements[end - 1]->rect.bottom - rect.top - verticalMargin);
            const int runSize = end - i;
            const int step = std::max<int>(0, runSize == 2 ? free / 3 : free / 2);
            for (int k = i; k < end; k++)
                elements[k]->rect.OffsetRect(0, runSize == 2 ? step * (k - i + 1) : step);
        }
        if (equalColumnWidths) {
            int widest = 0;
            for (int k = i; k < end; k++)
                widest = std::max<int>(widest, elements[k]->rect.Width());
            for (int k = i; k < end; k++) {
                elements[k]->rect.right = elements[k]->rect.left + widest;
                elements[k]->stretchedToColumn = TRUE;
            }
        }
        i = end;
    }
}

// The order matters: stretching and column alignment change the right edges from which the extent
// is measured, the extent sets the panel's width, and the launch button and caption are placed
// from the finished rectangle.
void CLxRibbonPanel::FinishLayout(CDC*, int availableWidth, int captionWidth, int captionHeight, int collapsedWidth)
{
    const BOOL columns = columnLayout && !listMode;
    if (stretchSingleElement && elements.GetSize() == 1 && elements[0]->GetAlignmentOption() != 0 &&
        !elements[0]->rect.IsRectEmpty())
        elements[0]->rect.right = elements[0]->rect.left + availableWidth;
    if (columns && (centerColumnsVertically || equalColumnWidths))
        CenterOrEqualizeColumns(captionHeight);
    int extent = contentWidth - 1;
    // Columns are measured from their rectangles because equalizing may have changed them since
    // contentWidth was set.
    if (columns) {
        int right = -1;
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            if (!elements[i]->rect.IsRectEmpty())
                right = std::max<int>(right, static_cast<int>(elements[i]->rect.right));
        }
        extent = right < 0 ? 0 : std::max<int>(0, right - rect.left - horizontalMargin / 2 - 1);
    }
    // A caption wider than the elements sets the width, and they are centred under it: an extent
    // of 40 and a caption of 100 shift them right by 30.
    if (extent < captionWidth && !noCaptionWidth) {
        const int shift = (captionWidth - extent) / 2;
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            if (!elements[i]->rect.IsRectEmpty())
                elements[i]->rect.OffsetRect(shift, 0);
        }
        extent = captionWidth;
        contentWidth = std::max<int>(contentWidth, captionWidth);
    }
    if (elements.GetSize() == 0)
        contentWidth = std::max<int>(collapsedWidth, captionWidth) + horizontalMargin;
    // An open panel doesn't get narrower than its collapsed button. With a margin of 4 and a
    // button 50 wide, an extent of 97 gives a width of 105 and an extent of 30 gives 54.
    rect.right = extent < collapsedWidth ? rect.left + collapsedWidth + horizontalMargin
                                         : rect.left + extent + 2 * horizontalMargin;
    // The launch button sits in the lower right corner, within the caption's height. Without an id
    // its rectangle stays empty, as RecalcLayout left it.
    if (launchButton.id != 0) {
        if (!launchButton.IsHidden())
            launchButton.rect =
                CRect(rect.right - 1 - captionHeight, rect.bottom - captionHeight, rect.right - 2, rect.bottom - 2);
        else
            launchButton.rect.SetRectEmpty();
    }
    if (elementsShown) {
        captionRect = rect;
        captionRect.top = rect.bottom - captionHeight - 1;
    }
}
