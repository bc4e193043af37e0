// CLxRibbonMainPanel: the application menu's layout as a command column, a recent files list and a bottom row, and
// its drawing with the application button over the open menu.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonMainPanel.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonEdit.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonRecentFiles.h"
#include "uilib/ribbon/RibbonSeparator.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Lays out, draws and searches the application menu, whose elements sit in one array in a fixed
// order: commands, the recent files list, the bottom row, then search results. Index arithmetic on
// that order, using the stored counts, decides where an element is inserted and which ones a
// layout step handles, so array and counts must change together. Layout goes top down: the command
// column sets commandsRect, the list extends it to the right, and the bottom row starts from its
// lower edge. Typing in the search box calls Search on the panel, which appends copies of matching
// ribbon elements and lays them out inside the column already measured.
IMPLEMENT_DYNCREATE(CLxRibbonMainPanel, CLxRibbonPanel)

namespace {

// A default-command element without sub-items is drawn narrower than its place.
BOOL IsPlainDefaultCommand(CLxBaseRibbonElement* element)
{
    return element->IsDefaultCommandMode() && !element->HasSubItems();
}

} // namespace

CLxRibbonMainPanel::CLxRibbonMainPanel()
{
    menuMode = TRUE;
}

void CLxRibbonMainPanel::CopyFrom(CLxRibbonPanel& other)
{
    // The base copy comes first because the code below looks up the list and the search box among
    // this panel's own elements.
    CLxRibbonPanel::CopyFrom(other);
    auto* source = DYNAMIC_DOWNCAST(CLxRibbonMainPanel, &other);
    if (source == nullptr)
        return;
    bottomButtonCount = source->bottomButtonCount;
    topOffset = source->topOffset;
    mainButton = source->mainButton;
    minCommandsWidth = source->minCommandsWidth;
    minRecentFilesWidth = source->minRecentFilesWidth;
    searchSkipsDisabled = source->searchSkipsDisabled;
    // The source's pointers refer to its own elements, so they are not copied. Each is found again
    // by position: a box at index 6 in the source is the element at index 6 here.
    recentFilesList = nullptr;
    searchBox = nullptr;
    const int boxIndex = source->searchBox != nullptr ? source->GetIndex(source->searchBox) : -1;
    if (boxIndex >= 0 && boxIndex < GetCount())
        searchBox = DYNAMIC_DOWNCAST(CLxRibbonSearchBox, GetElement(boxIndex));
    const int listIndex = source->recentFilesList != nullptr ? source->GetIndex(source->recentFilesList) : -1;
    // The position is trusted when both panels hold the same number of elements; otherwise
    // recentFilesList stays null and the copy is laid out without a list column.
    if (listIndex >= 0 && GetCount() == source->GetCount()) {
        recentFilesList = GetElement(listIndex);
        // The copy fills itself at its first layout, so each opening shows the current list.
        if (auto* list = DYNAMIC_DOWNCAST(CLxRibbonRecentFilesList, recentFilesList))
            list->RemoveAll();
    }
}

int CLxRibbonMainPanel::GetMenuElementsCount() const
{
    // What remains after taking off the other groups is the commands, which come first, so the
    // result is also the index just past the last command. With 12 elements, of which 3 are bottom
    // buttons, 3 are results and 1 is the list, it gives 5.
    return GetCount() - bottomButtonCount - searchResultCount - (recentFilesList != nullptr ? 1 : 0);
}

void CLxRibbonMainPanel::Add(CLxBaseRibbonElement* element)
{
    if (element != nullptr)
        element->SetParentCategory(parentCategory);
    Insert(element, GetMenuElementsCount());
}

CLxRibbonRecentFilesList* CLxRibbonMainPanel::AddRecentFilesList(LPCTSTR label, int minWidth, BOOL showPins)
{
    if (recentFilesList != nullptr) {
        const int old = GetIndex(recentFilesList);
        delete recentFilesList;
        elements.RemoveAt(old);
        if (highlightedElement == recentFilesList)
            highlightedElement = nullptr;
        // Must be null before GetMenuElementsCount is called below. The old list has left the
        // array, and counting it still would put the new one a place too early, before the last
        // command.
        recentFilesList = nullptr;
    }
    auto* list = new CLxRibbonRecentFilesList(label);
    list->showPins = showPins;
    const int index = GetMenuElementsCount();
    if (!Insert(list, index)) {
        delete list;
        return nullptr;
    }
    recentFilesList = list;
    minRecentFilesWidth = minWidth;
    return list;
}

void CLxRibbonMainPanel::AddToBottom(CLxBaseRibbonElement* element)
{
    // The insertion point is the end of the bottom row, ahead of search results that may be
    // showing. The count rises only when the insertion succeeded, as it marks where the row
    // begins.
    if (element != nullptr && Insert(element, GetCount() - searchResultCount))
        bottomButtonCount++;
}

CLxRibbonSearchBox* CLxRibbonMainPanel::AddSearchBox(LPCTSTR promptText)
{
    // A panel has at most one search box: a second call returns the existing one and leaves its
    // prompt as it was.
    if (searchBox != nullptr)
        return searchBox;
    auto* box = new CLxRibbonSearchBox;
    box->prompt = promptText != nullptr ? promptText : L"";
    // The box leads the bottom row: it goes before the buttons already there.
    if (!Insert(box, GetCount() - searchResultCount - bottomButtonCount)) {
        delete box;
        return nullptr;
    }
    // The box counts as a bottom button. The row's start index therefore includes it, and loops
    // over the row have to step past it.
    bottomButtonCount++;
    searchBox = box;
    return box;
}

CRect CLxRibbonMainPanel::GetCommandsRect() const
{
    CRect result = commandsRect;
    if (recentFilesList != nullptr && !recentFilesList->rect.IsRectEmpty())
        result.right = recentFilesList->rect.right;
    return result;
}

BOOL CLxRibbonMainPanel::GetRecentFilesRect(CRect& filesRect)
{
    if (recentFilesList == nullptr)
        return FALSE;
    // The border takes 1 from each side, then the right and bottom lose 3 more plus the shadow
    // depth. Without a shadow, a list of 300 by 200 gives 295 by 195.
    filesRect = recentFilesList->rect;
    filesRect.DeflateRect(1, 1);
    const BOOL shadows = CLxMenuBar::MenuShadows && !CLxToolBar::CustomizeModeActive && g_globalUiData.bitsPerPixel > 8;
    const int shadow = shadows ? CLxVisualManager::GetInstance()->menuShadowDepth : 0;
    filesRect.right -= 3 + shadow;
    filesRect.bottom -= 3 + shadow;
    return TRUE;
}

// ---- Layout ----

void CLxRibbonMainPanel::RecalcWidths(CDC* pDC, int)
{
    if (searchBox != nullptr)
        searchBox->SetEditText(L"");
    widths.RemoveAll();
    widthIndex = 0;
    computingWidths = TRUE;
    // A trial layout in a practically unlimited rectangle finds the natural width. It is the
    // single entry in widths, since this panel has one width whatever the height passed in.
    RecalcLayout(pDC, CRect(0, 0, 32767, 32767));
    widths.Add(contentWidth);
    computingWidths = FALSE;
    keepCommandsRect = FALSE;
}

// Works in two passes: the first stacks the elements at their own sizes and finds the widest, the
// second stretches them to a common width. On entry y is the running offset from the top of
// layoutRect; on return it lies below the last element.
void CLxRibbonMainPanel::LayoutCommands(CDC* pDC, const CRect& layoutRect, int& y)
{
    const int h = horizontalMargin;
    const int v = verticalMargin;
    const BOOL backstage = IsBackstageViewPanel();
    const int count = GetMenuElementsCount();
    const int imageWidth = parentCategory != nullptr ? parentCategory->GetImageSize(TRUE).cx : 0;
    // While results are shown they take the commands' place.
    int first = 0;
    int last = count;
    if (showingSearchResults) {
        // Emptied rectangles keep the commands from being drawn while results stand in their
        // place; the next layout without results gives them their places back.
        for (int i = 0; i < count; i++)
            elements[i]->rect.SetRectEmpty();
        first = GetCount() - searchResultCount;
        last = GetCount();
    }
    int width = minCommandsWidth;
    for (int i = first; i < last; i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (element->IsDefaultCommandMode() && element->HasSubItems())
            element->defaultCommandIndent = 6;
        element->CalcTextSize(pDC);
        element->SetTextBesideImage(TRUE);
        CSize size = element->GetSize(pDC);
        // An element that reports no size takes no space, and its empty rectangle makes the second
        // pass and the drawing skip it.
        if (size == CSize(0, 0)) {
            element->rect.SetRectEmpty();
            continue;
        }
        // The 12 reserves 6 on each side, which the deflation below takes off again. In a column
        // 200 wide such an element runs from 6 to 194, as the second pass also subtracts 12 from
        // its width.
        if (IsPlainDefaultCommand(element))
            size.cx += 12;
        element->rect = CRect(CPoint(layoutRect.left + h - horizontalScrollOffset, layoutRect.top + y + v), size);
        // The column keeps its height during a search, so results that do not fit are hidden
        // instead of enlarging the menu.
        if (showingSearchResults && element->rect.bottom > commandsRect.bottom)
            element->rect.SetRectEmpty();
        else if (IsPlainDefaultCommand(element))
            element->rect.DeflateRect(6, 0);
        width = std::max<int>(width, size.cx);
        y += size.cy + (backstage ? 2 : 0);
    }
    width += 2 * h;
    // Skipped during a search, so that the menu keeps its size whatever is found. Otherwise, with
    // a widest element of 180 and a margin of 3, width is 186 and contentWidth is 192, before a
    // list adds its own.
    if (!keepCommandsRect) {
        commandsRect.right = commandsRect.left + width + (backstage ? 2 * h : 0);
        if (!backstage) {
            commandsRect.bottom = y + v;
            commandsRect.InflateRect(1, 1);
        }
        contentWidth = width + 2 * h;
    }
    for (int i = first; i < last; i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (element->rect.IsRectEmpty())
            continue;
        if (showingSearchResults)
            element->rect.right = commandsRect.right;
        else
            element->rect.right = element->rect.left + width - (IsPlainDefaultCommand(element) ? 12 : 0);
        // Separators start past the image column, so the line runs beside the texts and not under
        // the images.
        if (imageWidth > 0 && element->IsKindOf(RUNTIME_CLASS(CLxRibbonSeparator)))
            element->rect.left += imageWidth + 4;
    }
}

void CLxRibbonMainPanel::LayoutRecentFiles(CDC* pDC)
{
    auto* list = DYNAMIC_DOWNCAST(CLxRibbonRecentFilesList, recentFilesList);
    // An empty list is filled here, before it is measured. This is what loads the entries of a
    // copied panel, whose list CopyFrom has emptied.
    if (list != nullptr && list->GetCount() == 0)
        list->FillList();
    recentFilesList->SetInitialMode(FALSE);
    recentFilesList->CalcTextSize(pDC);
    CSize size = recentFilesList->GetSize(pDC);
    size.cx = std::max<int>(size.cx, g_globalUtils.ScaleByDPI(minRecentFilesWidth));
    // A list taller than the commands pulls the column down with it, and a shorter one is
    // stretched to the column's height below, so both end level. The bottom row relies on this, as
    // it starts from commandsRect.bottom.
    if (commandsRect.Height() < size.cy && !IsBackstageViewPanel())
        commandsRect.bottom = commandsRect.top + size.cy;
    CRect place(commandsRect.right, commandsRect.top, commandsRect.right + size.cx, commandsRect.bottom);
    if (list == nullptr)
        place.DeflateRect(0, 1);
    recentFilesList->rect = place;
    // A relayout for a search keeps the earlier contentWidth, which already includes the list;
    // adding it again would widen the content with each search.
    if (!keepCommandsRect)
        contentWidth += size.cx;
}

// Fills the row from right to left, beginning with the last button, so buttons read in the order
// they were added. The search box is placed first at the left and sets the limit that buttons of
// the first row may not cross.
void CLxRibbonMainPanel::LayoutBottomRow(CDC* pDC, const CRect& layoutRect, int& y)
{
    const int h = horizontalMargin;
    const int gap = h <= 2 ? 2 : h;
    int x = layoutRect.left + contentWidth - gap;
    int rowHeight = 0;
    y = commandsRect.bottom + verticalMargin;
    int limit = layoutRect.left + gap;
    if (searchBox != nullptr) {
        searchBox->CalcTextSize(pDC);
        const int spacing =
            parentCategory != nullptr ? CLxVisualManager::GetInstance()->GetRibbonPanelSpacing(parentCategory) : 4;
        // The box moves right by what the panel spacing lacks of 4 and narrows by as much, so its
        // right edge stays on the column's. A spacing of 1 gives an offset of 3; 4 or more gives
        // none.
        const int offset = std::max(0, 4 - spacing);
        const int boxWidth = commandsRect.Width() - offset;
        searchBox->SetWidth(boxWidth);
        const CSize size = searchBox->GetSize(pDC);
        searchBox->rect = CRect(commandsRect.left + offset, y, commandsRect.left + offset + boxWidth, y + size.cy);
        rowHeight = size.cy;
        limit = commandsRect.left + boxWidth;
    }
    const int end = GetCount() - searchResultCount;
    for (int i = end - 1; i >= end - bottomButtonCount; i--) {
        CLxBaseRibbonElement* element = elements[i];
        if (element == searchBox)
            continue;
        element->CalcTextSize(pDC);
        CSize size = element->GetSize(pDC);
        if (size == CSize(0, 0)) {
            element->rect.SetRectEmpty();
            continue;
        }
        size.cx += 3;
        // A button that would cross the limit opens a new row. With x at 210, a width of 93 and a
        // limit of 150, the left edge would be 117, so it moves down. The search box takes up the
        // first row only, hence the limit goes back to the panel's left edge.
        if (x - size.cx < limit) {
            x = layoutRect.left + contentWidth - gap;
            y += rowHeight;
            rowHeight = 0;
            limit = layoutRect.left + gap;
        }
        element->rect = CRect(x - size.cx, y, x, y + size.cy);
        rowHeight = std::max<int>(rowHeight, size.cy);
        x = element->rect.left - 4;
    }
    y += rowHeight;
}

void CLxRibbonMainPanel::RecalcLayout(CDC* pDC, CRect layoutRect)
{
    const int h = horizontalMargin;
    const int v = verticalMargin;
    const BOOL backstage = IsBackstageViewPanel();
    contentHeight = 0;
    // Search results start from the column's top.
    int y = showingSearchResults ? commandsRect.top : topOffset - (backstage ? scrollOffset : 0);
    if (!keepCommandsRect) {
        commandsRect = layoutRect;
        commandsRect.OffsetRect(-horizontalScrollOffset, 0);
        if (!backstage) {
            commandsRect.DeflateRect(h, v);
            commandsRect.top += topOffset;
        }
    }
    LayoutCommands(pDC, layoutRect, y);
    if (recentFilesList != nullptr && !showingSearchResults)
        LayoutRecentFiles(pDC);
    // Without a bottom row, one text height is left free under the commands. While results are
    // shown the row is not laid out again, so the search box stays where the user is typing.
    if (bottomButtonCount == 0)
        y += g_globalUiData.textHeight;
    else if (!showingSearchResults)
        LayoutBottomRow(pDC, layoutRect, y);
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->OnBeforeLayout(pDC);
    // Scrolling a backstage panel lowered the starting y, and adding the offset back makes the
    // height independent of the scroll position: content of 600 scrolled by 40 ends at 560, and
    // 560 + 40 is 600 again.
    contentHeight = y + scrollOffset;
    if (keepCommandsRect)
        return;
    rect = layoutRect;
    if (backstage) {
        contentWidth = rect.Width();
        commandsRect.bottom = rect.bottom + 3;
        return;
    }
    rect.bottom = rect.top + y + v;
    rect.right = rect.left + contentWidth + h;
}

// ---- Drawing and input ----

void CLxRibbonMainPanel::DrawMainButton(CDC* pDC, CWnd* window)
{
    if (mainButton == nullptr || window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    CWnd* home = mainButton->GetParentWnd();
    if (home == nullptr || home->GetSafeHwnd() == nullptr)
        return;
    // The button belongs to another window, so its rectangle goes through screen coordinates to
    // reach those of the window being painted.
    CRect place = mainButton->rect;
    home->ClientToScreen(&place);
    window->ScreenToClient(&place);
    if (commandsRect.bottom < place.top)
        return;
    const CRect saved = mainButton->rect;
    // The button draws itself at its own rect, so the converted place is lent to it for the
    // drawing and the real one put back, or the ribbon bar would then hold a wrong position for
    // it.
    mainButton->rect = place;
    CLxVisualManager::GetInstance()->DrawRibbonMainButton(pDC, mainButton);
    mainButton->Draw(pDC);
    mainButton->rect = saved;
}

void CLxRibbonMainPanel::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty() || !MeetsClip(pDC, rect))
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const COLORREF oldText = pDC->GetTextColor();
    const COLORREF text = look->DrawRibbonPanel(pDC, this, rect, CRect());
    const BOOL listShown = recentFilesList != nullptr && !recentFilesList->rect.IsRectEmpty();
    COLORREF listText = text;
    DrawMainButton(pDC, GetParentWnd());
    if (IsBackstageViewPanel()) {
        CRect right = rect;
        right.left = commandsRect.right;
        look->FillRibbonMainPanel(pDC, this, right);
    } else {
        if (recentFilesList != nullptr) {
            look->FillRibbonMainPanelButtonsArea(pDC, this, recentFilesList->rect);
            // The list's column has a fill of its own, on which the panel's text may hardly show (issue 108, item
            // 14: about 1.7:1 in the 2007 Black menu); the list then takes black or white.
            const CRect& list = recentFilesList->rect;
            // Has to come after the list area's fill, because the colour is judged from the pixels
            // already painted at these two points.
            listText = lxlook::ReadableTextColor(pDC, text, {CPoint(list.left + 8, list.top + 4), list.CenterPoint()});
        }
        look->FillRibbonMainPanel(pDC, this, commandsRect);
        CRect frame = commandsRect;
        if (listShown)
            frame.right = recentFilesList->rect.right;
        look->DrawRibbonMainPanelFrame(pDC, this, frame);
    }
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        // Set anew for each element, so the list's colour does not carry over to those drawn after
        // it.
        pDC->SetTextColor(element == recentFilesList ? listText : text);
        if (!element->rect.IsRectEmpty() && MeetsClip(pDC, element->rect))
            element->Draw(pDC);
        // A backstage page lies beside its button: it is drawn when its own place is to be painted.
        CLxBaseRibbonElement* defaultItem = element->GetDefaultSubItem();
        if (defaultItem != nullptr && !defaultItem->rect.IsRectEmpty() && MeetsClip(pDC, defaultItem->rect))
            defaultItem->Draw(pDC);
    }
    if (!whiteRect.IsRectEmpty())
        pDC->FillRect(whiteRect, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));
    pDC->SetTextColor(oldText);
}

void CLxRibbonMainPanel::OnDrawMenuFrame(CDC* pDC, CLxRibbonPanelMenuBar* menuBar)
{
    if (mainButton == nullptr || menuBar == nullptr || mainButton->GetParentWnd() == nullptr)
        return;
    auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, mainButton->GetParentWnd());
    if (bar != nullptr && bar->IsTabStyleMainButton())
        return;
    DrawMainButton(pDC, menuBar->GetParent());
}

CLxBaseRibbonElement* CLxRibbonMainPanel::MouseButtonDown(CPoint point)
{
    // The base class handles the press first. If the point also lies on the application button's
    // place, the menu closes and null replaces whatever element the base found.
    CLxBaseRibbonElement* pressedElement = CLxRibbonPanel::MouseButtonDown(point);
    CWnd* window = GetParentWnd();
    CWnd* home = mainButton != nullptr ? mainButton->GetParentWnd() : nullptr;
    if (window == nullptr || home == nullptr || window->GetSafeHwnd() == nullptr || home->GetSafeHwnd() == nullptr)
        return pressedElement;
    CRect place = mainButton->rect;
    home->ClientToScreen(&place);
    window->ScreenToClient(&place);
    if (!place.PtInRect(point))
        return pressedElement;
    mainButton->ClosePopupMenu();
    return nullptr;
}

// ---- Command search ----

void CLxRibbonMainPanel::RemoveSearchResults()
{
    // Results are the last elements in the array, so removing from the end reaches exactly them.
    // They are copies owned by this panel; the ribbon's own elements are untouched. The highlight
    // is cleared before a highlighted copy is deleted, so it does not dangle.
    while (searchResultCount > 0) {
        const INT_PTR last = elements.GetSize() - 1;
        CLxBaseRibbonElement* result = elements[last];
        if (highlightedElement == result)
            highlightedElement = nullptr;
        elements.RemoveAt(last);
        delete result;
        searchResultCount--;
    }
    showingSearchResults = FALSE;
}

BOOL CLxRibbonMainPanel::IsSearchResultDisabled(CLxRibbonBar* bar, CLxBaseRibbonElement* element)
{
    // The bar's owner takes the update, or the nearest frame when the owner is not a frame.
    CFrameWnd* target = DYNAMIC_DOWNCAST(CFrameWnd, bar->GetOwner());
    if (target == nullptr)
        target = bar->GetParentFrame();
    if (target != nullptr && LxIsRibbonCommand(element->GetID())) {
        CLxRibbonCmdUI cmdUI;
        cmdUI.m_pOther = bar;
        cmdUI.element = element;
        cmdUI.m_nID = element->GetID();
        // TRUE also disables a command for which no handler is found, so such commands are left
        // out of the results too. Elements whose ID is not a ribbon command skip the update and
        // answer with their present state.
        cmdUI.DoUpdate(target, TRUE);
    }
    return element->IsDisabled();
}

void CLxRibbonMainPanel::Search(LPCTSTR text)
{
    if (mainButton == nullptr || parentMenuBar == nullptr)
        return;
    auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, mainButton->GetParentWnd());
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    // Old results go first, whatever the new text is. With fewer than two characters nothing is
    // added, and the layout below brings the commands back.
    RemoveSearchResults();
    CLxBaseRibbonElement* firstResult = nullptr;
    const CString typed(text != nullptr ? text : L"");
    if (typed.GetLength() > 1) {
        showingSearchResults = TRUE;
        CLxRibbonElementArray found;
        bar->GetElementsByText(typed, found, FALSE);
        for (INT_PTR i = 0; i < found.GetSize(); i++) {
            CLxBaseRibbonElement* source = found[i];
            if (source->IsHidden() || !bar->AcceptsSearchResult(source))
                continue;
            if (searchSkipsDisabled && IsSearchResultDisabled(bar, source))
                continue;
            // The menu shows a copy made through the run-time class, so the ribbon's element keeps
            // its own place and state. SetOriginal ties the copy to its source.
            auto* copy = DYNAMIC_DOWNCAST(CLxBaseRibbonElement, source->GetRuntimeClass()->CreateObject());
            if (copy == nullptr)
                continue;
            copy->ribbonLookInMenu = TRUE;
            copy->CopyFrom(*source);
            copy->SetParentMenu(parentMenuBar);
            copy->SetOriginal(source);
            if (copy->GetText().IsEmpty())
                copy->SetText(source->GetToolTipText());
            elements.Add(copy);
            searchResultCount++;
            if (firstResult == nullptr)
                firstResult = copy;
        }
    }
    CClientDC dc(bar);
    CFont* old = dc.SelectObject(IsBackstageViewPanel() ? bar->GetBackstageSearchFont() : bar->GetBarFont());
    // Holds the column and the panel's rectangle fixed for this one layout; it is cleared again
    // below so that a later full layout can measure afresh.
    keepCommandsRect = TRUE;
    RecalcLayout(&dc, rect);
    dc.SelectObject(old);
    if (firstResult != nullptr) {
        // The first result becomes current at once, so Enter or an arrow key works from it without
        // a step into the results.
        highlightedElement = firstResult;
        firstResult->focused = TRUE;
        firstResult->highlighted = TRUE;
    }
    keepCommandsRect = FALSE;
    if (parentMenuBar->GetSafeHwnd() != nullptr) {
        parentMenuBar->Invalidate();
        parentMenuBar->UpdateWindow();
    }
}

BOOL CLxRibbonMainPanel::OnSearchKey(UINT key)
{
    if (!showingSearchResults || (key != VK_UP && key != VK_DOWN && key != VK_RETURN))
        return FALSE;
    if (key == VK_RETURN)
        return OnKey(key);
    // The arrows move among the results only.
    verticalArrowNavigation = TRUE;
    const BOOL handled = OnKey(key);
    verticalArrowNavigation = FALSE;
    return handled;
}

// ---- Search box ----

IMPLEMENT_DYNCREATE(CLxRibbonSearchBox, CLxRibbonEdit)

namespace {

// The application menu panel that shows the box: the menu's copy while it is open, else the box's own panel.
CLxRibbonMainPanel* SearchBoxPanel(CLxRibbonSearchBox* box)
{
    CLxRibbonPanel* panel = box->parentMenuBar != nullptr ? box->parentMenuBar->GetPanel() : box->GetParentPanel();
    return DYNAMIC_DOWNCAST(CLxRibbonMainPanel, panel);
}

} // namespace

CLxRibbonSearchBox::CLxRibbonSearchBox() : CLxRibbonEdit(0, 0, nullptr, -1)
{
    // The layout passes a width taken from commandsRect, which is already in pixels, so it must
    // not be scaled for DPI again.
    widthUnscaled = TRUE;
}

BOOL CLxRibbonSearchBox::OnEditChange()
{
    if (CLxRibbonMainPanel* panel = SearchBoxPanel(this))
        panel->Search(editText);
    return FALSE;
}

BOOL CLxRibbonSearchBox::OnProcessKey(UINT key)
{
    CLxRibbonMainPanel* panel = SearchBoxPanel(this);
    if (panel == nullptr)
        return FALSE;
    CLxBaseRibbonElement* current = panel->GetHighlighted();
    // The key is left to the box while it is itself current or while the current element has its
    // popup open. Otherwise, as after a search that found something, the panel gets the key to
    // move among the results or run one.
    if (current == this || (current != nullptr && current->IsDroppedDown()))
        return FALSE;
    return panel->OnSearchKey(key);
}
