// CLxRibbonPanel: elements, queries, height, caption and candidate widths.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonPanel.h"

#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonSeparator.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Owns a panel's elements and supplies what layout needs from them: height, caption size and a
// list of candidate widths. Most operations walk the element list and then turn to the panel's two
// own buttons, the collapsed-panel button and the launch button. A non-empty rectangle on the
// collapsed-panel button is the sign that the panel is collapsed, and hit testing, drawing and
// popup lookup all branch on it. RecalcWidths runs trial layouts and fills the width list from
// widest to narrowest; GetMinWidth and ReduceToMinimum then read its end, so they depend on that
// order.
IMPLEMENT_DYNCREATE(CLxRibbonPanel, CCmdTarget)

namespace {

// Collapsed-panel buttons take negative ids from -10 down, never -102 to -109.
int NextCollapsedPanelId()
{
    // The counter is shared by all panels and starts one above the first id handed out, so the
    // first panel gets -10. Ids are not given back when a panel is destroyed.
    static int last = -9;
    last = CLxRibbonPanel::NextCollapsedPanelIdAfter(last);
    return last;
}

} // namespace

// The panel name may carry the collapsed button's keys after a line feed: "Clipboard\nZC" gives
// the name "Clipboard" and the keys "ZC". The keys are taken before the name is cut, as the cut
// discards them.
CLxRibbonPanel::CLxRibbonPanel(LPCTSTR panelName, HICON icon, BOOL autoDestroyIcon) : defaultButton(this)
{
    name = panelName != nullptr ? panelName : L"";
    const int lineFeed = name.Find(L'\n');
    if (lineFeed >= 0) {
        defaultButton.SetKeys(name.Mid(lineFeed + 1));
        name = name.Left(lineFeed);
    }
    defaultButton.icon = icon;
    defaultButton.autoDestroyIcon = autoDestroyIcon && icon != nullptr;
    defaultButton.SetText(name);
    defaultButton.id = static_cast<UINT>(NextCollapsedPanelId());
    launchButton.ownerPanel = this;
}

int CLxRibbonPanel::NextCollapsedPanelIdAfter(int previous)
{
    const int next = previous - 1;
    // Jumps over the whole excluded block in one step: -100 gives -101, but -101 would give -102
    // and so gives -110.
    return next <= -102 && next >= -109 ? -110 : next;
}

// Delegates to the ordinary constructor, so a gallery panel also takes a collapsed-panel id and
// has its launch button tied to it.
CLxRibbonPanel::CLxRibbonPanel(CLxRibbonPaletteButton* gallery) : CLxRibbonPanel()
{
    galleryButton = gallery;
}

CLxRibbonPanel::~CLxRibbonPanel()
{
    // An open popup is closed while the element that opened it still exists; RemoveAll then
    // deletes the elements.
    if (CLxBaseRibbonElement* dropped = GetDroppedDown())
        dropped->ClosePopupMenu();
    RemoveAll();
}

// A panel shown in a menu answers with the menu bar, even when it also has a category; the ribbon
// bar comes second. The result is null when the panel has neither.
CWnd* CLxRibbonPanel::GetParentWnd()
{
    if (parentMenuBar != nullptr)
        return parentMenuBar;
    return parentCategory != nullptr ? parentCategory->GetParentRibbonBar() : nullptr;
}

// ---- Elements ----

BOOL CLxRibbonPanel::Insert(CLxBaseRibbonElement* element, int index)
{
    if (element == nullptr || index < -1 || index > elements.GetSize())
        return FALSE;
    // The category is set before the element is asked anything or joins the list.
    element->SetParentCategory(parentCategory);
    // Column layout survives one element that cannot be compacted, but the second one turns it off
    // for the panel. The search runs before the new element is added, so it finds only an earlier
    // one. keepColumnLayout suppresses the switch, and RemoveAll restores column layout.
    if (!element->CanBeCompacted() && columnLayout && !keepColumnLayout) {
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            if (!elements[i]->CanBeCompacted()) {
                columnLayout = FALSE;
                break;
            }
        }
    }
    if (index == -1)
        elements.Add(element);
    else
        elements.InsertAt(index, element);
    element->stretchSingleElement = stretchSingleElement;
    if (isCustom)
        element->MarkAsCustom();
    return TRUE;
}

void CLxRibbonPanel::AddSeparator()
{
    if (IsMainPanel() && !IsBackstageViewPanel())
        Add(new CLxRibbonSeparator(TRUE));
    else
        InsertSeparator(static_cast<int>(elements.GetSize()));
}

BOOL CLxRibbonPanel::IsTabStyleMainButton() const
{
    return parentCategory != nullptr && parentCategory->IsTabStyleMainButton();
}

BOOL CLxRibbonPanel::InsertSeparator(int index)
{
    // In a main panel outside the backstage view the separator goes through Insert, so it gets the
    // same treatment as other elements and -1 is accepted as an append.
    if (IsMainPanel() && !IsBackstageViewPanel()) {
        auto* separator = new CLxRibbonSeparator(TRUE);
        if (Insert(separator, index))
            return TRUE;
        // Insert takes ownership only when it succeeds, so the rejected separator is deleted here.
        delete separator;
        return FALSE;
    }
    if (index < 0 || index > elements.GetSize())
        return FALSE;
    // This path bypasses Insert: the separator cannot switch column layout off and is not marked
    // as custom, and -1 has already been refused above.
    auto* separator = new CLxRibbonSeparator(IsBackstageViewPanel());
    separator->SetParentCategory(parentCategory);
    elements.InsertAt(index, separator);
    return TRUE;
}

BOOL CLxRibbonPanel::OnControlNotify(LPARAM notification)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (elements[i]->OnControlNotify(notification))
            return TRUE;
    }
    return FALSE;
}

// The panel owns its elements, so pointers to them held elsewhere are dead after this call. The
// panel's own highlight pointer is cleared for that reason, and column layout returns to its
// default because the elements that ruled it out are gone.
void CLxRibbonPanel::RemoveAll()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        delete elements[i];
    elements.RemoveAll();
    columnLayout = TRUE;
    highlightedElement = nullptr;
}

CLxBaseRibbonElement* CLxRibbonPanel::GetElement(int index) const
{
    return index >= 0 && index < elements.GetSize() ? elements[index] : nullptr;
}

int CLxRibbonPanel::GetIndex(CLxBaseRibbonElement* element) const
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (elements[i] == element)
            return static_cast<int>(i);
    }
    return -1;
}

// The panel's own buttons are tested before the elements, so a collapsed panel answers with its
// button. An element that contains the point passes the test on to its own HitTest, which may
// return a nested element.
CLxBaseRibbonElement* CLxRibbonPanel::HitTest(CPoint point, BOOL captionCounts)
{
    if (!defaultButton.rect.IsRectEmpty() && defaultButton.rect.PtInRect(point))
        return &defaultButton;
    if (!launchButton.rect.IsRectEmpty() && launchButton.rect.PtInRect(point))
        return &launchButton;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (!element->rect.IsRectEmpty() && element->rect.PtInRect(point))
            return element->HitTest(point);
        // A default sub-item has a rectangle of its own that may lie outside its parent's, so it
        // is tested separately.
        CLxBaseRibbonElement* defaultItem = element->GetDefaultSubItem();
        if (defaultItem != nullptr && !defaultItem->rect.IsRectEmpty() && defaultItem->rect.PtInRect(point))
            return defaultItem->HitTest(point);
    }
    // A click on the caption stands for the whole panel.
    if (captionCounts && captionRect.PtInRect(point))
        return &defaultButton;
    return nullptr;
}

int CLxRibbonPanel::HitTestIndex(CPoint point)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        const CRect place = elements[i]->rect;
        if (!place.IsRectEmpty() && place.PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

// Returns the first match in element order, then tries the launch button and last the
// collapsed-panel button. nonCustomOnly restricts the search among the elements but not the check
// of the two buttons.
CLxBaseRibbonElement* CLxRibbonPanel::FindByID(UINT id, BOOL nonCustomOnly)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* found = nonCustomOnly ? elements[i]->FindByIDNonCustom(id) : elements[i]->FindByID(id);
        if (found != nullptr)
            return found;
    }
    if (CLxBaseRibbonElement* found = launchButton.FindByID(id))
        return found;
    return defaultButton.id == id ? &defaultButton : nullptr;
}

BOOL CLxRibbonPanel::FindByElement(CLxBaseRibbonElement* element)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (elements[i]->FindByElement(element) != nullptr)
            return TRUE;
    }
    return FALSE;
}

void CLxRibbonPanel::GetElements(CLxRibbonElementArray& found)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->GetElements(found);
    // An id of 0 marks a panel without a launch button; GetCaptionSize uses the same test.
    if (launchButton.id != 0)
        found.Add(&launchButton);
    if (!IsMainPanel())
        found.Add(&defaultButton);
}

void CLxRibbonPanel::GetElementsByText(LPCTSTR searchText, CLxRibbonElementArray& found)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->GetElementsByText(searchText, found);
    if (IsMainPanel() || IsBackstageViewPanel())
        return;
    defaultButton.GetElementsByText(searchText, found);
    launchButton.GetElementsByText(searchText, found);
}

void CLxRibbonPanel::GetElementsByID(UINT id, CLxRibbonElementArray& found)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->GetElementsByID(id, found);
    defaultButton.GetElementsByID(id, found);
    launchButton.GetElementsByID(id, found);
}

void CLxRibbonPanel::GetVisibleElements(CLxRibbonElementArray& found)
{
    // Each visible element with a default sub-item overwrites this, so the last one wins. It is
    // reported after all the elements rather than next to its parent.
    CLxBaseRibbonElement* defaultItem = nullptr;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        elements[i]->GetVisibleElements(found);
        CLxBaseRibbonElement* item = elements[i]->GetDefaultSubItem();
        if (item != nullptr && !elements[i]->rect.IsRectEmpty())
            defaultItem = item;
    }
    if (defaultItem != nullptr)
        defaultItem->GetVisibleElements(found);
    defaultButton.GetVisibleElements(found);
    launchButton.GetVisibleElements(found);
}

CLxBaseRibbonElement* CLxRibbonPanel::GetFocused()
{
    if (!defaultButton.rect.IsRectEmpty() && defaultButton.IsFocused())
        return &defaultButton;
    if (launchButton.IsFocused())
        return &launchButton;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (CLxBaseRibbonElement* found = elements[i]->GetFocused())
            return found;
    }
    return nullptr;
}

CLxBaseRibbonElement* CLxRibbonPanel::GetPressed()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (CLxBaseRibbonElement* found = elements[i]->GetPressed())
            return found;
    }
    return nullptr;
}

CLxBaseRibbonElement* CLxRibbonPanel::GetDroppedDown()
{
    // While the panel is collapsed only its button can have a menu open here, so the elements are
    // not asked.
    if (!defaultButton.rect.IsRectEmpty())
        return defaultButton.GetDroppedDown();
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (CLxBaseRibbonElement* found = elements[i]->GetDroppedDown())
            return found;
    }
    return nullptr;
}

BOOL CLxRibbonPanel::IsHidden()
{
    if (parentCategory == nullptr)
        return FALSE;
    if (parentCategory->IsHiddenByMode())
        return TRUE;
    // Without a ribbon bar no mode mask hides the panel.
    CLxRibbonBar* bar = parentCategory->GetRibbonBar();
    // The panel is visible when its mask shares at least one bit with the current mode. A mask of
    // 2 hides it in mode 1 and shows it in mode 3; the default mask has all bits set.
    return bar != nullptr && (visibilityMask & bar->currentModeMask) == 0;
}

CString CLxRibbonPanel::GetDisplayName()
{
    // A name stored in the ribbon's customization state takes precedence over the panel's own
    // name.
    CString customName;
    CLxRibbonBar* bar = parentCategory != nullptr ? parentCategory->GetRibbonBar() : nullptr;
    if (bar != nullptr && bar->customState.GetPanelName(this, customName))
        return customName;
    return name;
}

void CLxRibbonPanel::ResetCachedSizes()
{
    widths.RemoveAll();
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->ResetCachedSizes();
    defaultButton.ResetCachedSizes();
}

// ---- Notifications passed to the elements ----

void CLxRibbonPanel::PrepareElementsLayout(CDC* pDC)
{
    // An empty rectangle means the element has no place in the current layout, so it is told that
    // it is not shown.
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        elements[i]->OnShow(!elements[i]->rect.IsRectEmpty());
        elements[i]->OnBeforeLayout(pDC);
    }
    defaultButton.OnShow(!defaultButton.rect.IsRectEmpty());
    defaultButton.OnBeforeLayout(pDC);
    launchButton.OnBeforeLayout(pDC);
}

void CLxRibbonPanel::ShowElements(BOOL show)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->OnShow(show && !elements[i]->rect.IsRectEmpty());
}

void CLxRibbonPanel::RedrawElement(CLxBaseRibbonElement* element)
{
    CWnd* wnd = GetParentWnd();
    if (element == nullptr || element->rect.IsRectEmpty() || wnd == nullptr || wnd->GetSafeHwnd() == nullptr)
        return;
    wnd->InvalidateRect(element->rect);
    // Forces the repaint at once instead of leaving it to the next paint message.
    wnd->UpdateWindow();
}

void CLxRibbonPanel::OnAfterChangeRect(CDC* pDC)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->OnAfterChangeRect(pDC);
    defaultButton.OnAfterChangeRect(pDC);
    launchButton.OnAfterChangeRect(pDC);
}

void CLxRibbonPanel::OnParentFontChanged()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->OnParentFontChanged();
    defaultButton.OnParentFontChanged();
}

void CLxRibbonPanel::OnAfterCreateWnd()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->OnAfterCreateWnd();
}

void CLxRibbonPanel::DrawElements(CDC* pDC)
{
    // A collapsed panel draws its button alone; the elements and the launch button are left out.
    if (!defaultButton.rect.IsRectEmpty()) {
        defaultButton.Draw(pDC);
        return;
    }
    DrawElementList(pDC, pDC->GetTextColor());
    launchButton.Draw(pDC);
}

void CLxRibbonPanel::DrawElementList(CDC* pDC, COLORREF textColor)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // A menu with an image column: the panel's area is filled like the menu's, column included.
    if (menuImageColumn && parentMenuBar != nullptr) {
        // Palette mode is switched off for the fill only, and the previous setting is put back
        // afterwards.
        const BOOL palette = parentMenuBar->ExchangePaletteMode(FALSE);
        look->FillBarBackground(pDC, parentMenuBar, rect, rect, FALSE);
        parentMenuBar->ExchangePaletteMode(palette);
    }
    // Looks that ask for it draw a separator between buttons groups that share a row.
    const BOOL separateGroups = look->GetRibbonPanelOption();
    CRect separator;
    int separatorColumn = -1;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        // The separator remembered from the previous group is drawn only now, because it is needed
        // only if the next element is in the same column. A group at the end of its column gets
        // none.
        if (!separator.IsRectEmpty() && element->panelColumn == separatorColumn)
            look->DrawRibbonPanelSeparator(pDC, this, separator, 0, 0);
        if (MeetsClip(pDC, element->rect)) {
            pDC->SetTextColor(textColor);
            // Both flags are changed just for this drawing call, so they are saved here and
            // restored below; otherwise the temporary look would stick to the element.
            const BOOL wasHighlighted = element->highlighted;
            const BOOL hadMenuImageLook = element->menuImageLook;
            // An item whose menu is open looks current while nothing else in the menu is.
            if (menuMode && highlightedElement == nullptr && element->IsDroppedDown())
                element->highlighted = TRUE;
            if (singleRowLayout)
                element->menuImageLook = TRUE;
            element->Draw(pDC);
            element->highlighted = wasHighlighted;
            element->menuImageLook = hadMenuImageLook;
        }
        if (separateGroups && element->IsKindOf(RUNTIME_CLASS(CLxRibbonButtonsGroup)) &&
            element->IsFocusKeptOnClick()) {
            separator = CRect(element->rect.right, element->rect.top,
                              element->rect.right + look->GetRibbonPanelExtraMargin(), element->rect.bottom);
            separatorColumn = element->panelColumn;
        } else {
            separator.SetRectEmpty();
            separatorColumn = -1;
        }
    }
}

// ---- Height, caption, widths ----

int CLxRibbonPanel::GetHeight(CDC* pDC)
{
    // The collapsed-panel button measures its text under the category's large image size.
    defaultButton.SetParentCategory(parentCategory);
    defaultButton.CalcTextSize(pDC);
    int rowHeight = 0;
    if (parentCategory != nullptr) {
        TEXTMETRIC metrics = {};
        pDC->GetTextMetrics(&metrics);
        // With 16-pixel text, 16-pixel images and no extra size a row takes 22, so three rows take
        // 66. Unless the button or an element is taller, the default margin of 2 then gives a
        // panel height of 66 + 4 + 3 = 73.
        rowHeight = std::max<int>(static_cast<int>(metrics.tmHeight),
                                  static_cast<int>(parentCategory->GetImageSize(FALSE).cy)) +
                    extraSize.cy + 6;
    }
    int height = std::max<int>(rowHeight * maxRows, static_cast<int>(defaultButton.GetRegularSize(pDC).cy));
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        elements[i]->CalcTextSize(pDC);
        const int elementHeight = elements[i]->GetRegularSize(pDC).cy;
        if (elementHeight >= height)
            height = elementHeight;
    }
    return height + 2 * verticalMargin + 3;
}

CSize CLxRibbonPanel::GetCaptionSize(CDC* pDC)
{
    if (listMode)
        return CSize(0, 0);
    CString caption = GetDisplayName();
    // A blank stands in for an empty name so that the caption keeps the height of a text line.
    if (caption.IsEmpty())
        caption = L" ";
    CSize size = pDC->GetTextExtent(caption);
    size.cy += verticalMargin + 1;
    // Room for the launch button is a square as high as the caption plus one pixel: a caption 18
    // high becomes 19 wider.
    if (launchButton.id != 0)
        size.cx += size.cy + 1;
    return size;
}

// The first element that cannot stretch clears stretchHorizontally itself, so the answer stays
// FALSE until something sets the flag again. Other methods call this for that side effect and then
// read the member.
BOOL CLxRibbonPanel::CanStretchHorizontally()
{
    if (!stretchHorizontally)
        return FALSE;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (!elements[i]->CanBeStretchedHorizontally()) {
            stretchHorizontally = FALSE;
            return FALSE;
        }
    }
    return TRUE;
}

void CLxRibbonPanel::RecalcWidths(CDC* pDC, int height)
{
    RECT workArea = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    const int widest = workArea.right - workArea.left;
    defaultButton.SetParentCategory(parentCategory);
    defaultButton.CalcTextSize(pDC);
    const int collapsedWidth = defaultButton.GetRegularSize(pDC).cx;
    widths.RemoveAll();
    layoutWidthMap.RemoveAll();
    widthIndex = 0;
    // Marks the layouts below as trials. Both ways out of the method have to clear it.
    computingWidths = TRUE;
    int last = -1;
    // The user tools' buttons must be in the list before anything is measured, since they add to
    // the width.
    InsertUserTools();
    if (!columnLayout || listMode) {
        if (singleRowLayout) {
            RecalcLayout(pDC, CRect(0, 0, widest - 10, height));
            widths.Add(contentWidth);
        } else {
            // For each row count, looks for the narrowest trial width, in steps of 16, whose
            // layout uses exactly that many rows.
            for (int rows = 1; rows <= maxRows; rows++) {
                BOOL accepted = FALSE;
                for (int width = collapsedWidth + 1; width < widest; width += 16) {
                    RecalcLayout(pDC, CRect(0, 0, width, height));
                    // More rows are worth having only if they make the content no wider than the
                    // last accepted width.
                    if (last != -1 && contentWidth > last)
                        break;
                    if (rowCount == rows && contentWidth > 0) {
                        // Outside list mode, reaching one row less than the maximum drops the
                        // earlier entries. With three rows allowed, the one-row width goes and the
                        // two- and three-row widths remain.
                        if (rows == maxRows - 1 && !listMode)
                            widths.RemoveAll();
                        widths.Add(contentWidth);
                        // Remembers which trial width produced the content: a trial of 201 giving
                        // content of 180 is stored as 184 -> 201 with the default margin of 4.
                        layoutWidthMap[contentWidth + horizontalMargin] = width;
                        last = contentWidth;
                        accepted = TRUE;
                        break;
                    }
                }
                // Keeps the list from being empty when no trial matched the first row count;
                // 0x7FFF serves as a very large width.
                if (!accepted && widths.GetSize() == 0)
                    widths.Add(0x7FFF);
            }
        }
    } else {
        // Starts with practically unlimited room and then narrows it, recording a width each time
        // the content gets smaller. This is what keeps the list strictly decreasing.
        CRect trial(0, 0, 0x7FFF, height);
        do {
            RecalcLayout(pDC, trial);
            if (!elementsShown)
                break;
            if (last == -1 || contentWidth < last) {
                last = contentWidth;
                // Content this narrow gains nothing over the collapsed button. For a single
                // element the limit is one and a half times the button: with a button of 40,
                // content of 60 already stops the search.
                if (last <= collapsedWidth || (last <= collapsedWidth * 3 / 2 && elements.GetSize() == 1)) {
                    // If even the widest layout is this narrow, it becomes the only candidate and
                    // no collapsed width is added, so the list offers no step down to the button.
                    if (widths.GetSize() == 0) {
                        widths.Add(last);
                        computingWidths = FALSE;
                        return;
                    }
                    break;
                }
                widths.Add(last);
                // The next trial starts from the content just measured, not from the old trial
                // width: content of 300 leads straight to a trial of 284.
                trial.right = last;
            }
            trial.right -= 16;
        } while (trial.Width() > 2 * horizontalMargin);
    }
    CanStretchHorizontally();
    // The collapsed width closes the list as its last step; a panel that stretches horizontally
    // does not get one.
    if (!stretchHorizontally)
        widths.Add(collapsedWidth);
    computingWidths = FALSE;
}

int CLxRibbonPanel::GetMinWidth(CDC* pDC)
{
    CanStretchHorizontally();
    // The list runs from widest to narrowest, so its last entry is the minimum. Before any widths
    // are computed the collapsed button's width is used instead.
    if (stretchHorizontally && widths.GetSize() > 0)
        return widths[widths.GetSize() - 1];
    defaultButton.CalcTextSize(pDC);
    return defaultButton.GetRegularSize(pDC).cx;
}

void CLxRibbonPanel::ReduceToMinimum()
{
    // Called to bring stretchHorizontally up to date before it is read; a panel that can stretch
    // goes to its narrowest width without asking to collapse.
    CanStretchHorizontally();
    if (!stretchHorizontally)
        collapseRequested = TRUE;
    widthIndex = static_cast<int>(widths.GetSize()) - 1;
}

// ---- Copy ----

void CLxRibbonPanel::CopyFrom(CLxRibbonPanel& other)
{
    name = other.name;
    extraSize = other.extraSize;
    panelId = other.panelId;
    visibilityMask = other.visibilityMask;
    isCustom = other.isCustom;
    parentCategory = other.parentCategory;
    horizontalMargin = other.horizontalMargin;
    verticalMargin = other.verticalMargin;
    elementsShown = other.elementsShown;
    columnLayout = other.columnLayout;
    keepColumnLayout = other.keepColumnLayout;
    centerColumnsVertically = other.centerColumnsVertically;
    equalColumnWidths = other.equalColumnWidths;
    maxRows = other.maxRows;
    noRowBalancing = other.noRowBalancing;
    stretchHorizontally = other.stretchHorizontally;
    allowModeStepping = other.allowModeStepping;
    alwaysCollapsed = other.alwaysCollapsed;
    spaceActivates = other.spaceActivates;
    widths.Append(other.widths);
    for (INT_PTR i = 0; i < other.elements.GetSize(); i++) {
        CLxBaseRibbonElement* source = other.elements[i];
        // The copy is created through the source's runtime class, so it has the same derived type.
        // An element whose class cannot be created this way is skipped, and the copy may then hold
        // fewer elements than the source.
        auto* copy = DYNAMIC_DOWNCAST(CLxBaseRibbonElement, source->GetRuntimeClass()->CreateObject());
        if (copy == nullptr)
            continue;
        copy->CopyFrom(*source);
        // The link points back into the source panel, which still owns the original.
        copy->SetOriginal(source);
        elements.Add(copy);
    }
    launchButton.CopyFrom(other.launchButton);
    launchButton.SetOriginal(&other.launchButton);
}

// Goes from the menu bar to its popup menu and on to the element that opened it; a missing link on
// the way gives null.
CLxBaseRibbonElement* CLxRibbonPanel::GetPopupMenuOwner() const
{
    CLxRibbonPanelMenu* menu = parentMenuBar != nullptr ? parentMenuBar->GetPanelMenu() : nullptr;
    return menu != nullptr ? menu->GetParentRibbonElement() : nullptr;
}
