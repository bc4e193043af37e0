// CLxRibbonPanel: the gallery popup layout (menu items above, icons in rows under their captions, items below).
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonCheckBox.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonUndoButton.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Measures a menu item of the popup with its text beside its image.
CSize MeasureGalleryMenuItem(CDC* pDC, CLxBaseRibbonElement* item)
{
    item->CalcTextSize(pDC);
    // Each layout steps from the initial mode: stepped from the last layout's mode, an item with a large image would
    // lose its text on the second layout (a resize) and keep only its image.
    item->SetInitialMode(FALSE);
    item->StepLayoutMode(TRUE);
    if (!item->HasLargeMode())
        item->StepLayoutMode(FALSE);
    item->SetTextBesideImage(TRUE);
    return item->GetSize(pDC);
}

// Places the menu items of one side (above or below the icons) from y down; the new y.
int PlaceGalleryMenuItems(CLxRibbonElementArray& elements, BOOL top, CDC* pDC, int left, int width, int y, int height,
                          int imageWidth)
{
    // Stacks the items in array order in rows of one height: from y 10 with a height of 22, two
    // items take 10 to 32 and 32 to 54, and 54 is returned for whatever follows.
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* item = elements[i];
        if (item->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)) || item->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel)) ||
            item->galleryTopItem != top)
            continue;
        const CSize size = item->GetSize(pDC);
        // An item without size takes no row, and its empty rect makes DrawGalleryPopup pass over
        // it.
        if (size.cx == 0 && size.cy == 0) {
            item->rect.SetRectEmpty();
            continue;
        }
        // The shared image width lines up the texts of all the rows.
        item->menuImageWidth = imageWidth;
        item->rect = CRect(left, y, left + width, y + height);
        y += height;
    }
    return y;
}

} // namespace

// Measures the menu items, places those above, flows icons and captions into rows, places the
// items below, and then marks icon edges and sets up the scroll bar. Each stage starts from the y
// the previous one reached, so their order matters. With fixedPopupSize the given rect is kept and
// the icons scroll inside it; otherwise rect shrinks to the items above and grows with what is
// placed. Without a gallery button, or with an all-zero rect, the old layout stays.
void CLxRibbonPanel::RepositionInPopup(CDC* pDC, CRect layoutRect)
{
    if (galleryButton == nullptr || layoutRect == CRect(0, 0, 0, 0))
        return;
    const BOOL undo = galleryButton->IsKindOf(RUNTIME_CLASS(CLxRibbonUndoButton));
    // All positions below are those of an unscrolled popup. ScrollGallery moves elements by the
    // difference from this offset, so an old value would shift them wrongly.
    scrollOffset = 0;
    // A bottom below 1 means no height limit: the layout gets a very tall area, and without a
    // fixed size rect later ends at the content.
    const BOOL unbounded = layoutRect.bottom < 1;
    if (unbounded)
        layoutRect.bottom = layoutRect.top + 32676;
    horizontalMargin = 0;
    verticalMargin = 0;
    const int scrollWidth = !unbounded || galleryButton->menuResizable ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int left = layoutRect.left;
    const int top = layoutRect.top;
    int right = layoutRect.right;
    rect = layoutRect;
    // Takes the scroll bar's width from inside a fixed popup and adds it outside any other. With a
    // width of 200 and a bar of 17, icons wrap at 183 in the first case; in the second they wrap
    // at 200 and the popup becomes 217 wide.
    if (fixedPopupSize)
        right -= scrollWidth;
    else
        rect.right += scrollWidth;
    int x = left;
    int y = top;
    int itemHeight = 0;
    int imageWidth = 0;
    int belowHeight = 0;
    BOOL itemsBelow = FALSE;
    BOOL itemsAbove = FALSE;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* item = elements[i];
        if (item->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)) || item->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel)))
            continue;
        const CSize size = MeasureGalleryMenuItem(pDC, item);
        // The tallest item and the widest image set the rows of a popup that sizes itself. The sum
        // of the separate heights below serves the fixed layout, where each item keeps its own
        // height.
        itemHeight = std::max<int>(itemHeight, size.cy);
        imageWidth = std::max<int>(imageWidth, item->GetImageSize(FALSE).cx);
        itemsAbove = itemsAbove || item->galleryTopItem;
        itemsBelow = itemsBelow || !item->galleryTopItem;
        if (!item->galleryTopItem)
            belowHeight += size.cy;
    }
    // When no item has an image, a usual image column is still reserved so that the texts stay
    // indented; an undo list goes without it.
    if (imageWidth == 0 && !undo) {
        imageWidth = parentCategory != nullptr ? parentCategory->GetImageSize(FALSE).cx
                                               : CLxToolBar::GetMenuImageSize().cx +
                                                     2 * CLxVisualManager::GetInstance()->GetMenuImageMargin();
    }
    galleryTopRect = rect;
    galleryBottomRect.SetRectEmpty();
    // The bottom of the icon area.
    int iconAreaBottom = layoutRect.bottom;
    if (fixedPopupSize) {
        // The items keep their places at the top and the bottom of the popup; the icons scroll between them.
        int yTop = top;
        // With a bottom of 400 and two items of 22 below the icons, those items start at 356 and
        // the icon area ends at 352.
        int yBottom = layoutRect.bottom - belowHeight;
        iconAreaBottom = yBottom - 4;
        galleryBottomRect = rect;
        galleryBottomRect.top = yBottom;
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            CLxBaseRibbonElement* item = elements[i];
            if (item->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)) || item->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel)))
                continue;
            // The items keep the image column an earlier layout gave them. They are measured as prepared above:
            // preparing one with a large image again would step it down to its image-only mode, without its text.
            const int height = item->GetSize(pDC).cy;
            // A reference, so that advancing it moves on the column this item belongs to, the top
            // one or the bottom one.
            int& at = item->galleryTopItem ? yTop : yBottom;
            item->rect = CRect(left, at, left + rect.Width(), at + height);
            at += height;
        }
        // Leaves a gap of 4 pixels under the items above; with none, the icons start at the very
        // top.
        y = itemsAbove ? yTop + 4 : top;
        galleryTopRect.bottom = yTop;
    } else {
        y = PlaceGalleryMenuItems(elements, TRUE, pDC, left, rect.Width(), y, itemHeight, imageWidth);
        galleryTopRect.bottom = y;
        // Cut back to the items above; each icon or caption placed below extends it again.
        rect.bottom = y;
    }
    int lastRowBottom = y;
    BOOL placedBefore = FALSE;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, element)) {
            icon->StepLayoutMode(FALSE);
            CSize size = icon->GetSize(pDC);
            // In list mode an icon fills the whole width, which forces the next one onto a new
            // row.
            if (galleryButton->listMode)
                size.cx = rect.Width();
            // With a row from 0 to 100 and icons 40 wide, the third would end at 120 and moves to
            // the next row. The test against left keeps an icon wider than the row from leaving an
            // empty row before it. The step down is the height of the icon being moved, so rows
            // rely on icons of equal height.
            if (x + size.cx > right && x != left) {
                x = left;
                y += size.cy;
            }
            icon->rect = CRect(CPoint(x, y), size);
            x += size.cx;
            if (!fixedPopupSize)
                rect.bottom = std::max<int>(rect.bottom, icon->rect.bottom);
            lastRowBottom = icon->rect.bottom;
            placedBefore = TRUE;
        } else if (element->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel))) {
            // Closes a row of icons that is still open. Directly after another caption x is back
            // at left and y is already past it.
            if (x > left)
                y = lastRowBottom;
            if (i > 0)
                y += 1;
            // A caption without text only separates groups: it has no rect and adds its gap only
            // once something stands above it.
            if (element->text.IsEmpty()) {
                element->rect.SetRectEmpty();
                if (placedBefore)
                    y += galleryButton->GetPanelExtraWidth();
            } else {
                element->CalcTextSize(pDC);
                const CSize size = element->GetSize(pDC);
                element->rect = CRect(left, y, right, y + size.cy);
                y += size.cy + galleryButton->GetPanelExtraWidth();
                if (!fixedPopupSize)
                    rect.bottom = std::max<int>(rect.bottom, element->rect.bottom);
                lastRowBottom = element->rect.bottom;
                placedBefore = TRUE;
            }
            // The icons after a caption begin a new row.
            x = left;
        }
    }
    // Rows beyond the height limit keep their places below rect and come into view by scrolling.
    if (!fixedPopupSize)
        rect.bottom = std::min<int>(rect.bottom, layoutRect.bottom);
    contentWidth = rect.Width();
    if (itemsBelow && !fixedPopupSize) {
        // The gap of 4 pixels holds the separator that DrawGalleryPopup draws one pixel above the
        // lower items.
        y = rect.bottom + 4;
        galleryBottomRect = rect;
        galleryBottomRect.top = y;
        y = PlaceGalleryMenuItems(elements, FALSE, pDC, left, rect.Width(), y, itemHeight, imageWidth);
        rect.bottom = std::max<int>(rect.bottom, y);
        galleryBottomRect.bottom = y;
    }
    // An empty rect is how the scroll area, the scroll bar and the drawing recognise that a group
    // is absent.
    if (!itemsBelow)
        galleryBottomRect.SetRectEmpty();
    if (!itemsAbove)
        galleryTopRect.SetRectEmpty();
    // Must follow all the placing, since it looks for each icon's neighbours by position.
    MarkGalleryIconEdges();
    if (!unbounded || galleryButton->menuResizable)
        PlaceGalleryScrollBar(scrollWidth, lastRowBottom, iconAreaBottom, !unbounded);
}

void CLxRibbonPanel::PlaceGalleryScrollBar(int scrollWidth, int lastRowBottom, int iconAreaBottom, BOOL bounded)
{
    if (scrollBar == nullptr || scrollBar->GetSafeHwnd() == nullptr)
        return;
    // The page is measured from the bottom of the items above, as the range is, also in a popup of fixed size whose
    // icons start 4 pixels lower: measured from the first row, a popup whose icons all fit would scroll by 4 pixels.
    const int iconTop = galleryTopRect.IsRectEmpty() ? rect.top : galleryTopRect.bottom;
    // The one pixel left out here and at the bottom is where the separators are drawn.
    const int barTop = galleryTopRect.IsRectEmpty() ? iconTop : galleryTopRect.bottom + 1;
    const int barBottom = galleryBottomRect.IsRectEmpty() ? rect.bottom : galleryBottomRect.top - 1;
    // The height is held at zero or more, because in a very small popup the item groups can leave
    // no room between them.
    scrollBar->SetWindowPos(nullptr, rect.right - scrollWidth, barTop, scrollWidth, std::max(0, barBottom - barTop - 1),
                            SWP_NOZORDER | SWP_NOACTIVATE);
    // With the popup's top at 0, items above 44 high, a last row ending at 544 and an icon area
    // ending at 344, the range is 500 and the page 300, which leaves 200 pixels to scroll.
    const int range = lastRowBottom - galleryTopRect.Height();
    const int page = iconAreaBottom - iconTop;
    // The members not named are zero, so the bar returns to position 0 along with scrollOffset,
    // and the range is empty unless it is set below.
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS};
    if (page < range) {
        info.nMax = range;
        info.nPage = static_cast<UINT>(std::max(page, 0));
        scrollBar->SetScrollInfo(&info, TRUE);
        // Undoes the disabling that an earlier layout, in which all icons fitted, may have left.
        scrollBar->EnableScrollBar(ESB_ENABLE_BOTH);
        scrollBar->EnableWindow(TRUE);
    } else if (bounded) {
        // The range goes too, not only the arrows: the wheel and the keys scroll by the bar's range, and an old one
        // would scroll icons that all fit.
        scrollBar->SetScrollInfo(&info, TRUE);
        scrollBar->EnableScrollBar(ESB_DISABLE_BOTH);
    }
}

void CLxRibbonPanel::MarkGalleryIconEdges()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, elements[i]);
        if (icon == nullptr)
            continue;
        // Cleared first, so an icon that has no place carries no edge flags.
        icon->isFirstInRow = icon->isLastInRow = icon->isFirstRow = icon->isLastRow = FALSE;
        const CRect r = icon->rect;
        if (r.IsRectEmpty())
            continue;
        const CPoint middle = r.CenterPoint();
        // A caption, a menu item or bare space is not an icon, so the first row under a text
        // caption counts as a first row too, not only the top row of the popup.
        auto isIcon = [this](CPoint point) {
            return DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, HitTest(point)) != nullptr;
        };
        icon->isFirstInRow = !isIcon(CPoint(r.left - 2, middle.y));
        icon->isLastInRow = !isIcon(CPoint(r.right + 2, middle.y));
        icon->isFirstRow = !isIcon(CPoint(middle.x, r.top - 2));
        // Judged by what lies below each icon. With five icons in rows of three, the third has
        // nothing under it and counts as last row together with the fourth and fifth.
        icon->isLastRow = !isIcon(CPoint(middle.x, r.bottom + 2));
    }
}

// ---- Scrolling ----

void CLxRibbonPanel::ScrollGallery(int delta, BOOL relative)
{
    // A relative delta is the distance the elements move, positive for down; an absolute one is
    // the new offset. From offset 30, absolute 50 and relative -20 both move the elements up 20
    // and end at 50. No limits are applied here, so ScrollGalleryForKey checks the bar's limits
    // before it calls.
    const int dy = relative ? delta : scrollOffset - delta;
    if (dy == 0)
        return;
    scrollOffset = relative ? scrollOffset - dy : delta;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, element);
        // Menu items above and below the icons keep their places; only icons and captions scroll.
        if (icon == nullptr && !element->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel)))
            continue;
        // An empty rect marks an element without a place and must not pick up coordinates by being
        // moved.
        if (!element->rect.IsRectEmpty())
            element->rect.OffsetRect(0, dy);
        // The check box has its own position and has to follow the icon.
        if (icon != nullptr)
            icon->LayoutCheckBox();
    }
}

CRect CLxRibbonPanel::GetGalleryScrollArea() const
{
    // Starts from the whole popup and cuts off the item groups that exist, leaving the strip in
    // which icons can be seen.
    CRect area = rect;
    if (!galleryTopRect.IsRectEmpty())
        area.top = galleryTopRect.bottom;
    if (!galleryBottomRect.IsRectEmpty())
        area.bottom = galleryBottomRect.top;
    return area;
}

namespace {

// Where an element of a gallery popup stands in the keyboard order: items above the icons, icons, items below.
enum class GalleryPart { Above, Icons, Below, Other };

GalleryPart PartOfGallery(CLxBaseRibbonElement* element)
{
    if (element->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)))
        return GalleryPart::Icons;
    // Captions belong to no part, so the ordered passes below leave them out.
    if (element->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel)))
        return GalleryPart::Other;
    return element->galleryTopItem ? GalleryPart::Above : GalleryPart::Below;
}

} // namespace

CLxBaseRibbonElement* CLxRibbonPanel::GetFirstTabStop()
{
    const INT_PTR count = elements.GetSize();
    if (galleryButton != nullptr) {
        // The array order need not be the order on screen: an item shown above may come after the
        // icons. The parts are therefore searched one at a time, top to bottom.
        for (GalleryPart part : {GalleryPart::Above, GalleryPart::Icons}) {
            for (INT_PTR i = 0; i < count; i++) {
                if (PartOfGallery(elements[i]) != part)
                    continue;
                if (CLxBaseRibbonElement* found = elements[i]->GetFirstTabStop())
                    return found;
            }
        }
    }
    // Serves ordinary panels, and galleries where neither part above offered a stop, such as one
    // whose only stops are the items below.
    for (INT_PTR i = 0; i < count; i++) {
        if (CLxBaseRibbonElement* found = elements[i]->GetFirstTabStop())
            return found;
    }
    return nullptr;
}

CLxBaseRibbonElement* CLxRibbonPanel::GetLastTabStop()
{
    const INT_PTR count = elements.GetSize();
    if (galleryButton != nullptr) {
        // The reverse of GetFirstTabStop: items below first, then icons, each from the end of the
        // array. Items above are reached only through the general pass at the end.
        for (INT_PTR i = count - 1; i >= 0; i--) {
            if (PartOfGallery(elements[i]) != GalleryPart::Below)
                continue;
            if (CLxBaseRibbonElement* found = elements[i]->GetFirstTabStop())
                return found;
        }
        for (INT_PTR i = count - 1; i >= 0; i--) {
            if (PartOfGallery(elements[i]) != GalleryPart::Icons)
                continue;
            if (CLxBaseRibbonElement* found = elements[i]->GetFirstTabStop())
                return found;
        }
    }
    for (INT_PTR i = count - 1; i >= 0; i--) {
        if (CLxBaseRibbonElement* found = elements[i]->GetLastTabStop())
            return found;
    }
    return nullptr;
}

void CLxRibbonPanel::EnsureGalleryElementVisible(CLxBaseRibbonElement* element, BOOL updateScrollBar)
{
    if (element == nullptr || !element->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)))
        return;
    const CRect area = GetGalleryScrollArea();
    CLxBaseRibbonElement* first = GetFirstTabStop();
    // The first stop scrolls back to offset 0 and not just to its own top edge, so a caption above
    // it comes into view as well.
    if (element == first)
        ScrollGallery(0, FALSE);
    else if (element->rect.top < area.top)
        ScrollGallery(area.top - element->rect.top);
    else if (element->rect.bottom > area.bottom)
        ScrollGallery(area.bottom - element->rect.bottom);
    else
        return;
    CWnd* host = GetParentWnd();
    // Repaints at once, and only the strip that scrolled.
    if (host != nullptr && host->GetSafeHwnd() != nullptr)
        host->RedrawWindow(area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (updateScrollBar && scrollBar != nullptr && scrollBar->GetSafeHwnd() != nullptr)
        scrollBar->SetScrollPos(scrollOffset);
}

void CLxRibbonPanel::ScrollGalleryForKey(UINT key)
{
    auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, highlightedElement);
    if (icon == nullptr || (key != VK_DOWN && key != VK_UP) || scrollBar == nullptr ||
        scrollBar->GetSafeHwnd() == nullptr)
        return;
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    if (!scrollBar->GetScrollInfo(&info, SIF_ALL))
        return;
    const CRect area = GetGalleryScrollArea();
    const int height = icon->rect.Height();
    // The furthest offset: a range of 500 with a page of 300 gives 200.
    const int limit = info.nMax - static_cast<int>(info.nPage);
    if (key == VK_DOWN) {
        // Looks one row ahead: with an area ending at 340, an icon 30 high ending at 320 scrolls,
        // since the next row would end at 350. At a limit of 200 it refuses offsets above 170, so
        // a full row never passes the limit.
        if (icon->rect.bottom + height <= area.bottom || scrollOffset > limit - height)
            return;
        ScrollGallery(-height);
    } else {
        // At least one whole row must have been scrolled already, or the offset would become
        // negative.
        if (icon->rect.top - height >= area.top || scrollOffset < height)
            return;
        ScrollGallery(height);
    }
    if (CWnd* host = GetParentWnd())
        host->RedrawWindow(area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    scrollBar->SetScrollPos(scrollOffset);
}

CSize CLxRibbonPanel::GetGalleryPopupMinSize()
{
    if (galleryButton == nullptr)
        return CSize(-1, -1);
    CWnd* owner = galleryButton->GetOwnerBarWnd();
    // An owner without a window handle is treated as none; a null owner makes CClientDC measure on
    // the whole screen's context.
    if (owner != nullptr && owner->GetSafeHwnd() == nullptr)
        owner = nullptr;
    CClientDC dc(owner);
    CFont* font = owner != nullptr ? owner->GetFont() : nullptr;
    // Text widths depend on the selected font, so the owner's font is used, or the regular one.
    // The previous font goes back before the context is released.
    CFont* old = dc.SelectObject(font != nullptr ? font : &g_globalUiData.regularFont);
    const BOOL undo = galleryButton->IsKindOf(RUNTIME_CLASS(CLxRibbonUndoButton));
    const int scrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    const CSize icon = galleryButton->GetIconSize();
    // Room for the image column and its margins: with an image 16 wide, no scaling and a margin of
    // 2, it is 16 + 12 + 4 = 32. An undo list has no such column.
    const int itemExtra = CLxToolBar::GetMenuImageSize().cx + 4 * g_globalUtils.ScaleByDPI(3) +
                          2 * CLxVisualManager::GetInstance()->GetMenuImageMargin();
    int captionWidth = 0;
    int captionHeight = 0;
    int itemWidth = 0;
    int itemsHeight = 0;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (element->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)))
            continue;
        // Measured from the initial mode, so the result does not depend on the mode the last
        // layout left.
        element->SetInitialMode(FALSE);
        element->CalcTextSize(&dc);
        CSize size = element->GetSize(&dc);
        if (element->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel))) {
            captionWidth = std::max<int>(captionWidth, size.cx);
            // Only the tallest caption counts, while the heights of the menu items add up: the
            // smallest popup shows one icon, one caption and all the items.
            captionHeight = std::max<int>(captionHeight, size.cy + galleryButton->GetPanelExtraWidth());
            continue;
        }
        if (!undo)
            size.cx += itemExtra;
        itemWidth = std::max<int>(itemWidth, size.cx);
        itemsHeight += size.cy;
    }
    dc.SelectObject(old);
    // The scroll bar stands beside icons and captions, not beside menu items. A caption of 90, an
    // icon of 32, a bar of 17 and items of 120 give max(107, 120) = 120.
    return CSize(std::max<int>(std::max<int>(captionWidth, icon.cx) + scrollWidth, itemWidth),
                 icon.cy + itemsHeight + captionHeight);
}

// ---- Drawing ----

void CLxRibbonPanel::DrawGalleryPopup(CDC* pDC)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const BOOL undo = galleryButton->IsKindOf(RUNTIME_CLASS(CLxRibbonUndoButton));
    // With a gutter one fill covers the whole popup; without it each item group gets its own fill.
    const BOOL gutter = galleryButton->listGutter && !undo;
    CRect clip = rect;
    CRect bottomBand;
    CRect topBand;
    // The bands are filled with the menu bar's palette mode as it stands: only a tool-bar palette button's menu
    // turns that mode on, never a ribbon panel menu bar, so there is nothing to clear around these fills.
    if (!galleryBottomRect.IsRectEmpty()) {
        if (!gutter && !undo && parentMenuBar != nullptr)
            look->FillBarBackground(pDC, parentMenuBar, galleryBottomRect, galleryBottomRect);
        // A line one pixel high just above the lower items. The clip ends there, so scrolled icons
        // cannot paint over the line or the items.
        bottomBand =
            CRect(galleryBottomRect.left, galleryBottomRect.top - 1, galleryBottomRect.right, galleryBottomRect.top);
        clip.bottom = bottomBand.top;
    }
    if (!galleryTopRect.IsRectEmpty()) {
        if (!gutter && parentMenuBar != nullptr)
            look->FillBarBackground(pDC, parentMenuBar, galleryTopRect, galleryTopRect);
        topBand = CRect(galleryTopRect.left, galleryTopRect.bottom, galleryTopRect.right, galleryTopRect.bottom + 1);
        clip.top = topBand.bottom;
    }
    if (gutter && parentMenuBar != nullptr)
        look->FillBarBackground(pDC, parentMenuBar, rect, rect);
    // The clip holds for icons and captions only. It must be lifted before the menu items are
    // drawn, since they lie outside it.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(clip);
    ImageDrawState state;
    const BOOL prepared = galleryButton->PrepareItemImages(state);
    // Icons and captions stop at the scroll bar.
    int cut = INT_MAX;
    if (scrollBar != nullptr && scrollBar->GetSafeHwnd() != nullptr && scrollBar->IsWindowVisible()) {
        CRect bar;
        scrollBar->GetWindowRect(bar);
        // The window rect is in screen coordinates and the element rects in the host's client
        // coordinates, so it is converted before the two are compared.
        if (CWnd* host = GetParentWnd())
            host->ScreenToClient(bar);
        if (!bar.IsRectEmpty())
            cut = bar.left;
    }
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (!element->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)) &&
            !element->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel)))
            continue;
        if (element->rect.IsRectEmpty() || !MeetsClip(pDC, element->rect))
            continue;
        const CRect whole = element->rect;
        // Narrowed for this one draw and then restored, because scrolling and hit testing need the
        // full rect. With no visible bar, cut is INT_MAX and nothing changes.
        element->rect.right = std::min<int>(element->rect.right, cut);
        element->Draw(pDC);
        element->rect = whole;
    }
    pDC->RestoreDC(saved);
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (element->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)) || element->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel)))
            continue;
        // Set before the draw so that the item already knows it stands in a menu.
        element->inButtonMenu = TRUE;
        if (!element->rect.IsRectEmpty())
            element->Draw(pDC);
    }
    // Drawn after the clip is lifted, as both lines lie just outside it; a missing group leaves
    // its band empty.
    if (parentMenuBar != nullptr) {
        if (!bottomBand.IsRectEmpty())
            look->DrawSeparator(pDC, parentMenuBar, bottomBand, FALSE);
        if (!topBand.IsRectEmpty())
            look->DrawSeparator(pDC, parentMenuBar, topBand, FALSE);
    }
    // Ends the image drawing only if it was begun, with the same state object.
    if (prepared)
        galleryButton->images.EndDrawImage(state);
}
