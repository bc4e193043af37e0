// CLxRibbonSeparator: size, drawing and its entry in customisation lists.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonSeparator.h"

#include "uilib/ribbon/RibbonBackstageView.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/visual/VisualManager.h"

// Draws the line between ribbon elements, in one of three ways: a short vertical line for a quick
// access copy, a menu line that starts after the image column, or a one-pixel line across the
// element's rectangle. Draw picks the way from the element's flags and the window that hosts it.
// isHorizontal turns the line for the last two ways only. AddToListBox and DrawOnList serve
// customisation lists, where the separator is a row of text.
IMPLEMENT_DYNCREATE(CLxRibbonSeparator, CLxBaseRibbonElement)

CLxRibbonSeparator::CLxRibbonSeparator(BOOL horizontal) : isHorizontal(horizontal) {}

CSize CLxRibbonSeparator::GetRegularSize(CDC*)
{
    const int side = g_globalUtils.ScaleByDPI(4);
    return CSize(side, side);
}

void CLxRibbonSeparator::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxBaseRibbonElement::CopyFrom(source);
    // The cast away from const only satisfies DYNAMIC_DOWNCAST; the source is not changed. A
    // source of another class leaves the orientation as it was.
    if (auto* other = DYNAMIC_DOWNCAST(CLxRibbonSeparator, const_cast<CLxBaseRibbonElement*>(&source)))
        isHorizontal = other->isHorizontal;
}

void CLxRibbonSeparator::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (isQuickAccessCopy) {
        // The right edge of 0 is a placeholder until the next line sets it from the left edge and
        // the scaled thickness.
        CRect line(rect.CenterPoint().x - 1, rect.top + 3, 0, rect.bottom - 3);
        line.right = line.left + g_globalUtils.ScaleByDPI(2);
        look->DrawRibbonSeparator(pDC, this, line);
        return;
    }
    CRect line = rect;
    if (isHorizontal) {
        line.top = rect.CenterPoint().y;
        line.bottom = line.top + 1;
    } else {
        line.left = rect.CenterPoint().x;
        line.right = line.left + 1;
        line.DeflateRect(0, 5);
    }
    CWnd* host = parentMenuBar != nullptr ? static_cast<CWnd*>(parentMenuBar) : GetOwnerBarWnd();
    if (host == nullptr || host->GetSafeHwnd() == nullptr)
        return;
    if (inButtonMenu && parentMenuBar != nullptr) {
        // A drop-down item's line starts after the menu's image column, also in a menu bar that shows none.
        line.left += 2 * look->GetMenuImageMargin() + 2;
        // The visual manager reads the image column state from the menu bar, so the column is
        // switched on for this one call. The state put back afterwards is the one worked out here.
        const BOOL noImageColumn = !parentMenuBar->CLxPopupMenuBar::HasImageGutter();
        parentMenuBar->SetNoImageColumn(FALSE);
        look->DrawSeparator(pDC, parentMenuBar, line, !isHorizontal);
        parentMenuBar->SetNoImageColumn(noImageColumn);
        return;
    }
    if (host->IsKindOf(RUNTIME_CLASS(CLxRibbonBackstageView))) {
        line.right -= line.left;
    }
    look->DrawSeparator(pDC, DYNAMIC_DOWNCAST(CLxBaseControlBar, host), line, !isHorizontal);
}

int CLxRibbonSeparator::AddToListBox(CListBox* list, BOOL)
{
    if (list == nullptr)
        return -1;
    // The ribbon the separator belongs to may name separators its own way; a list box carries no ribbon of its
    // own to ask.
    CString label;
    auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, GetOwnerBarWnd());
    if (bar == nullptr || !bar->GetSeparatorLabel(label))
        label.LoadString(IDS_LX_RIBBON_SEPARATOR);
    const int selected = list->GetCurSel();
    // The row goes below the selection: with row 2 selected it becomes row 3. With no selection,
    // -1 appends it. InsertString does not sort, so the place holds even in a sorted list box.
    const int index = list->InsertString(selected >= 0 ? selected + 1 : -1, L" " + label);
    // The row keeps a plain pointer to this element, so the element must live as long as the row
    // is used.
    if (index >= 0)
        list->SetItemDataPtr(index, this);
    return index;
}

void CLxRibbonSeparator::DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL, BOOL)
{
    const BOOL savedDisabled = disabled;
    disabled = FALSE;
    CRect textRect = listRect;
    textRect.left += imageWidth;
    textRect.DeflateRect(g_globalUtils.ScaleByDPI(3), 0);
    pDC->DrawText(label, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    disabled = savedDisabled;
}
