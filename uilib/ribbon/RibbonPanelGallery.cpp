// CLxRibbonPanel: the gallery popup layout (menu items above, icons in rows under their captions, items below).
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonCheckBox.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Measures a menu item of the popup with its text beside its image.
CSize MeasureGalleryMenuItem(CDC* pDC, CLxBaseRibbonElement* item)
{
    item->CalcTextSize(pDC);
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
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* item = elements[i];
        if (item->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)) || item->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel)) ||
            item->galleryTopItem != top)
            continue;
        const CSize size = item->GetSize(pDC);
        if (size.cx == 0 && size.cy == 0) {
            item->rect.SetRectEmpty();
            continue;
        }
        item->menuImageWidth = imageWidth;
        item->rect = CRect(left, y, left + width, y + height);
        y += height;
    }
    return y;
}

} // namespace

void CLxRibbonPanel::RepositionInPopup(CDC* pDC, CRect layoutRect)
{
    if (galleryButton == nullptr || layoutRect == CRect(0, 0, 0, 0))
        return;
    scrollOffset = 0;
    const int left = layoutRect.left;
    const int top = layoutRect.top;
    const int right = layoutRect.right;
    if (layoutRect.bottom < 1)
        layoutRect.bottom = top + 32676;
    horizontalMargin = 0;
    verticalMargin = 0;
    rect = layoutRect;
    int x = left;
    int y = top;
    int itemHeight = 0;
    int imageWidth = 0;
    galleryTopRect = rect;
    BOOL itemsBelow = FALSE;
    BOOL itemsAbove = FALSE;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* item = elements[i];
        if (item->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)) || item->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel)))
            continue;
        const CSize size = MeasureGalleryMenuItem(pDC, item);
        itemHeight = std::max<int>(itemHeight, size.cy);
        imageWidth = std::max<int>(imageWidth, item->GetImageSize(FALSE).cx);
        itemsAbove = itemsAbove || item->galleryTopItem;
        itemsBelow = itemsBelow || !item->galleryTopItem;
    }
    if (imageWidth == 0) {
        imageWidth = parentCategory != nullptr ? parentCategory->GetImageSize(FALSE).cx
                                               : CLxToolBar::GetMenuImageSize().cx +
                                                     2 * CLxVisualManager::GetInstance()->GetMenuImageMargin();
    }
    y = PlaceGalleryMenuItems(elements, TRUE, pDC, left, rect.Width(), y, itemHeight, imageWidth);
    galleryTopRect.bottom = y;
    rect.bottom = y;
    int lastRowBottom = y;
    BOOL placedBefore = FALSE;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, element)) {
            icon->StepLayoutMode(FALSE);
            CSize size = icon->GetSize(pDC);
            if (galleryButton->listMode)
                size.cx = rect.Width();
            if (x + size.cx > right && x != left) {
                x = left;
                y += size.cy;
            }
            icon->rect = CRect(CPoint(x, y), size);
            x += size.cx;
            rect.bottom = std::max<int>(rect.bottom, icon->rect.bottom);
            lastRowBottom = icon->rect.bottom;
            placedBefore = TRUE;
        } else if (element->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel))) {
            if (x > left)
                y = lastRowBottom;
            if (i > 0)
                y += 1;
            if (element->text.IsEmpty()) {
                element->rect.SetRectEmpty();
                if (placedBefore)
                    y += galleryButton->GetPanelExtraWidth();
            } else {
                element->CalcTextSize(pDC);
                const CSize size = element->GetSize(pDC);
                element->rect = CRect(left, y, right, y + size.cy);
                y += size.cy + galleryButton->GetPanelExtraWidth();
                rect.bottom = std::max<int>(rect.bottom, element->rect.bottom);
                lastRowBottom = element->rect.bottom;
                placedBefore = TRUE;
            }
            x = left;
        }
    }
    rect.bottom = std::min<int>(rect.bottom, layoutRect.bottom);
    contentWidth = rect.Width();
    galleryBottomRect.SetRectEmpty();
    if (itemsBelow) {
        y = rect.bottom + 4;
        galleryBottomRect = rect;
        galleryBottomRect.top = y;
        y = PlaceGalleryMenuItems(elements, FALSE, pDC, left, rect.Width(), y, itemHeight, imageWidth);
        rect.bottom = std::max<int>(rect.bottom, y);
        galleryBottomRect.bottom = y;
    }
    if (!itemsAbove)
        galleryTopRect.SetRectEmpty();
    MarkGalleryIconEdges();
}

void CLxRibbonPanel::MarkGalleryIconEdges()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, elements[i]);
        if (icon == nullptr)
            continue;
        icon->isFirstInRow = icon->isLastInRow = icon->isFirstRow = icon->isLastRow = FALSE;
        const CRect r = icon->rect;
        if (r.IsRectEmpty())
            continue;
        const CPoint middle = r.CenterPoint();
        auto isIcon = [this](CPoint point) {
            return DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, HitTest(point)) != nullptr;
        };
        icon->isFirstInRow = !isIcon(CPoint(r.left - 2, middle.y));
        icon->isLastInRow = !isIcon(CPoint(r.right + 2, middle.y));
        icon->isFirstRow = !isIcon(CPoint(middle.x, r.top - 2));
        icon->isLastRow = !isIcon(CPoint(middle.x, r.bottom + 2));
    }
}
