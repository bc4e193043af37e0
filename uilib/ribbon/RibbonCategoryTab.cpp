// CLxRibbonTab, CLxRibbonCategoryScroll and the category's input routing, keyboard navigation and accessibility.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonCategory.h"

#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/visual/VisualManager.h"

// Handles user input for a ribbon category page: its tab, its two scroll buttons, the mouse and
// keyboard routing to its panels, and what it reports to accessibility clients. The tab and the
// scroll buttons do no category work themselves; they reach the bar or the category through
// parentCategory and do nothing useful while it is null. Mouse input is tried on the scroll
// buttons first and then on the panel under the point. An empty rectangle marks a tab or button as
// not shown, and drawing, hit testing and scrolling all rely on that. Coordinates are those of the
// host window until accessibility converts them to screen.
IMPLEMENT_DYNCREATE(CLxRibbonTab, CLxBaseRibbonElement)
IMPLEMENT_DYNCREATE(CLxRibbonCategoryScroll, CLxRibbonButton)

namespace {

// Same format as the drawing flags plus DT_CALCRECT, which measures without drawing. Keep the two
// in step, or the measured width will not match the painted text.
constexpr UINT kTabMeasureFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_CALCRECT; // 3108
constexpr UINT kTabTextFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;                  // 2084

} // namespace

// ---- Tab ----

CString CLxRibbonTab::GetToolTipText()
{
    return showsNameTip && parentCategory != nullptr ? parentCategory->GetName() : CString();
}

void CLxRibbonTab::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxBaseRibbonElement::CopyFrom(source);
    // The cast gives null for a source of another class, and tabColor then keeps its value. The
    // const_cast is there because the macro takes a non-const pointer; the source is only read.
    if (const auto* other = DYNAMIC_DOWNCAST(CLxRibbonTab, const_cast<CLxBaseRibbonElement*>(&source)))
        tabColor = other->tabColor;
}

int CLxRibbonTab::GetTextWidth(CDC* pDC)
{
    if (parentCategory == nullptr)
        return 0;
    // With a single line, DrawText moves the right edge to the end of the text, so starting at 0
    // makes the resulting width the text's own.
    CRect measure(0, 0, 32767, 100);
    pDC->DrawText(parentCategory->GetDisplayName(TRUE), measure, kTabMeasureFlags);
    return measure.Width();
}

CRect CLxRibbonTab::TextRect(CDC* pDC, CString& label)
{
    label = parentCategory->GetDisplayName(TRUE);
    CRect measure = rect;
    pDC->DrawText(label, measure, kTabMeasureFlags);
    // Centres the text but keeps at least 4 units free on each side. A tab 100 wide with text 60
    // wide gets an inset of 20; a tab 50 wide with text 48 wide gets 4 instead of 1, which leaves
    // 42 for the text.
    const int inset = std::max(4, (rect.Width() - measure.Width()) / 2);
    CRect textRect = rect;
    textRect.DeflateRect(inset, 0);
    textRect.top += CLxVisualManager::GetInstance()->GetRibbonCategoryTopOffset();
    return textRect;
}

void CLxRibbonTab::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty() || parentCategory == nullptr)
        return;
    CLxRibbonBar* bar = parentCategory->GetRibbonBar();
    const BOOL locked = bar != nullptr && bar->isLocked;
    // A locked bar shows no tab as selected. Otherwise a tab counts as selected when its category
    // is active or when it has something dropped down.
    const BOOL selected = (parentCategory->IsActive() || GetDroppedDown() != nullptr) && !locked;
    // The visual manager paints the tab and returns the colour for the text, so this must come
    // before the text is drawn.
    const COLORREF color = CLxVisualManager::GetInstance()->DrawRibbonCategoryTab(pDC, this, selected);
    CString label;
    const CRect textRect = TextRect(pDC, label);
    if (label.IsEmpty())
        return;
    glassGlowSize = 0;
    DoDrawText(pDC, label, textRect, kTabTextFlags, color);
}

void CLxRibbonTab::Redraw()
{
    CWnd* bar = parentCategory != nullptr ? parentCategory->GetParentRibbonBar() : nullptr;
    if (rect.IsRectEmpty() || bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    // The repainted area reaches 10 units past the tab on each side, and RDW_UPDATENOW paints it
    // before the call returns.
    CRect area = rect;
    area.InflateRect(10, 10);
    bar->RedrawWindow(area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CRect CLxRibbonTab::GetKeyTipRect(CDC* pDC, BOOL)
{
    const CSize size = GetKeyTipSize(pDC);
    if (size == CSize(0, 0) || rect.IsRectEmpty() || parentCategory == nullptr)
        return CRect();
    CString label;
    const CRect textRect = TextRect(pDC, label);
    CRect measure = rect;
    pDC->DrawText(label, measure, kTabMeasureFlags);
    // Centres the tip under the text: a text centre at 150 and a tip 20 wide give a left edge of
    // 140. The tip's top overlaps the measured text bottom by 2 units.
    const int left = textRect.CenterPoint().x - size.cx / 2;
    return CRect(CPoint(left, measure.bottom - 2), size);
}

BOOL CLxRibbonTab::OnKeyTipPressed(BOOL)
{
    if (IsDisabled() || parentCategory == nullptr)
        return FALSE;
    // A category already shown in a popup needs no activation. This is the only path that returns
    // TRUE; a successful activation below returns FALSE, just like a disabled tab.
    if (parentCategory->popupMenuBar != nullptr)
        return TRUE;
    CLxRibbonBar* bar = parentCategory->GetRibbonBar();
    if (bar == nullptr)
        return FALSE;
    bar->SetActiveCategory(parentCategory);
    // Bit 0 of minimizeState means the bar is minimised. The key tips of the category follow only
    // when its panels are on the bar and no relayout is pending.
    if ((bar->minimizeState & 1) == 0 && !bar->previewRelayoutPending)
        bar->ShowKeyTips(parentCategory, TRUE);
    return FALSE;
}

void CLxRibbonTab::OnLButtonDown(CPoint)
{
    CLxRibbonBar* bar = parentCategory != nullptr ? parentCategory->GetRibbonBar() : nullptr;
    if (bar == nullptr)
        return;
    bar->SetActiveCategory(parentCategory);
    LxFrameServices().RestoreActiveMDIFrame();
}

void CLxRibbonTab::OnLButtonDblClk(CPoint)
{
    CLxRibbonBar* bar = parentCategory != nullptr ? parentCategory->GetRibbonBar() : nullptr;
    if (bar == nullptr || !parentCategory->IsActive() || !bar->CanMinimize())
        return;
    // The double click that completes the click which activated the tab does not toggle the bar.
    const int now = static_cast<int>(LxClockMilliseconds());
    // An activationTime of -1 means no activation was recorded, so the wait is skipped. With a
    // double-click time of 500 ms, a tab activated at 10000 ignores a double click at 10300 and
    // accepts one at 10800.
    if (parentCategory->activationTime != -1 &&
        now - parentCategory->activationTime < static_cast<int>(::GetDoubleClickTime()))
        return;
    if ((bar->minimizeState & 1) != 0) {
        // The popup opened from the minimised tab is closed before the panels return to the bar.
        if (GetDroppedDown() != nullptr)
            ClosePopupMenu();
        parentCategory->ShowPanels(TRUE);
    } else {
        parentCategory->ShowPanels(FALSE);
    }
    bar->OnMinimizeStateChanged();
}

void CLxRibbonTab::OnAccDefaultAction()
{
    CLxRibbonBar* bar = parentCategory != nullptr ? parentCategory->GetRibbonBar() : nullptr;
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    if ((bar->minimizeState & 1) != 0 && !bar->IsStatusBarLike()) {
        // On a minimised bar the action is played as a press and release at the tab's corner, so
        // it takes the same route as a real click. The top-left point counts as inside a
        // rectangle, whereas the bottom-right one would not.
        bar->OnLButtonDown(0, rect.TopLeft());
        bar->OnLButtonUp(0, rect.TopLeft());
        return;
    }
    bar->SetActiveCategory(parentCategory);
}

BOOL CLxRibbonTab::SetAccData(CWnd* host, AccessibilityData& accData)
{
    CLxRibbonBar* bar = parentCategory != nullptr ? parentCategory->GetRibbonBar() : nullptr;
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr || !CLxBaseRibbonElement::SetAccData(host, accData))
        return FALSE;
    // Replaces the state set by the base class, so this has to follow the base call and precede
    // the flags added below.
    accData.state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if ((bar->minimizeState & 1) != 0) {
        accData.state |= STATE_SYSTEM_HASPOPUP;
        if (IsDroppedDown()) {
            accData.state |= STATE_SYSTEM_PRESSED | STATE_SYSTEM_SELECTED;
            accData.defaultAction = L"Close";
        } else {
            accData.defaultAction = L"Open";
        }
    } else {
        accData.defaultAction = L"Switch";
        if (parentCategory->IsActive())
            accData.state |= STATE_SYSTEM_SELECTED;
    }
    if (IsFocused())
        accData.state |= STATE_SYSTEM_FOCUSED;
    accData.name = parentCategory->GetDisplayName(FALSE);
    accData.role = ROLE_SYSTEM_PAGETAB;
    // Keys of "H" are reported as "Alt, H", meaning one key after the other.
    accData.keyboardShortcut = L"Alt, " + keys;
    return TRUE;
}

// ---- Scroll buttons ----

BOOL CLxRibbonCategoryScroll::OnAutoRepeat()
{
    if (rect.IsRectEmpty() || parentCategory == nullptr)
        return FALSE;
    // isLeft is passed as the direction towards the start, so in a vertical layout the "left"
    // button scrolls up. The scroll's result goes back to the caller that repeats the button.
    if (isVertical)
        return parentCategory->ScrollVertical(isLeft, 0);
    return parentCategory->ScrollHorizontal(isLeft, 0);
}

void CLxRibbonCategoryScroll::OnClick(CPoint)
{
    OnAutoRepeat();
}

void CLxRibbonCategoryScroll::Draw(CDC* pDC)
{
    if (!rect.IsRectEmpty())
        CLxVisualManager::GetInstance()->DrawRibbonCategoryScroll(pDC, this);
}

void CLxRibbonCategoryScroll::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxRibbonButton::CopyFrom(source);
    if (const auto* other = DYNAMIC_DOWNCAST(CLxRibbonCategoryScroll, const_cast<CLxBaseRibbonElement*>(&source))) {
        isLeft = other->isLeft;
        isVertical = other->isVertical;
    }
}

// ---- Category input ----

CLxRibbonCategoryScroll* CLxRibbonCategory::HitTestScrollButtons(CPoint point)
{
    // PtInRect fails for an empty rectangle, so a button that is not shown is never hit.
    if (scrollLeft.rect.PtInRect(point))
        return &scrollLeft;
    if (scrollRight.rect.PtInRect(point))
        return &scrollRight;
    return nullptr;
}

CLxBaseRibbonElement* CLxRibbonCategory::HitTest(CPoint point, BOOL captionCounts)
{
    if (CLxRibbonCategoryScroll* scroll = HitTestScrollButtons(point))
        return scroll;
    CLxRibbonPanel* panel = GetPanelFromPoint(point);
    return panel != nullptr ? panel->HitTest(point, captionCounts) : nullptr;
}

CLxRibbonPanel* CLxRibbonCategory::HighlightPanel(CLxRibbonPanel* panel, CPoint point)
{
    CLxRibbonPanel* before = nullptr;
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        if (!panels[i]->isHighlighted)
            continue;
        // The panel passed in may itself be returned if it was already highlighted; it is then not
        // switched off first.
        before = panels[i];
        if (panels[i] != panel)
            panels[i]->Highlight(FALSE, point);
    }
    // Called even for a panel that is already highlighted, so that it receives the new point.
    if (panel != nullptr)
        panel->Highlight(TRUE, point);
    CWnd* host = GetParentWnd();
    if (host != nullptr && host->GetSafeHwnd() != nullptr)
        host->UpdateWindow();
    return before;
}

BOOL CLxRibbonCategory::OnMouseMove(CPoint point)
{
    CLxRibbonCategoryScroll* buttons[2] = {&scrollLeft, &scrollRight};
    for (CLxRibbonCategoryScroll* button : buttons) {
        const BOOL hot = !button->rect.IsRectEmpty() && button->rect.PtInRect(point);
        // Hiding the tip and redrawing happen only when the pointer enters or leaves a button, not
        // on each move within it.
        if (hot == button->highlighted)
            continue;
        button->highlighted = hot;
        // The tip shown goes: the popup's own one when the category is shown in a popup.
        if (popupMenuBar != nullptr) {
            CToolTipCtrl* tip = popupMenuBar->GetToolTip();
            if (tip != nullptr && tip->GetSafeHwnd() != nullptr)
                tip->SendMessage(TTM_POP);
        } else if (ribbonBar != nullptr) {
            ribbonBar->HideToolTip();
        }
        button->Redraw();
    }
    // Over a scroll button the panels are not consulted, and their highlight stays as it was.
    if (scrollLeft.highlighted || scrollRight.highlighted)
        return TRUE;
    // The result tells whether a panel was highlighted before this move, including the same one.
    // Moving from no panel onto the first one gives FALSE.
    return HighlightPanel(GetPanelFromPoint(point), point) != nullptr;
}

CLxBaseRibbonElement* CLxRibbonCategory::OnLButtonDown(CPoint point)
{
    if (CLxRibbonCategoryScroll* scroll = HitTestScrollButtons(point)) {
        scroll->OnAutoRepeat();
        // The first scroll step may move or hide the button. Only a button still under the point
        // is returned for repeating; null means there is nothing to repeat.
        return HitTestScrollButtons(point) == scroll ? scroll : nullptr;
    }
    CLxRibbonPanel* panel = GetPanelFromPoint(point);
    if (panel == nullptr)
        return nullptr;
    isPanelPressed = TRUE;
    return panel->MouseButtonDown(point);
}

void CLxRibbonCategory::OnLButtonUp(CPoint point)
{
    // Clearing the flags makes the next move over a button count as an entry, which highlights and
    // redraws it again.
    scrollLeft.highlighted = scrollRight.highlighted = FALSE;
    CLxRibbonPanel* panel = GetPanelFromPoint(point);
    if (panel == nullptr)
        return;
    isPanelPressed = FALSE;
    panel->MouseButtonUp(point);
}

void CLxRibbonCategory::OnCancelMode()
{
    isPanelPressed = FALSE;
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        panels[i]->CancelMode();
}

void CLxRibbonCategory::OnUpdateCmdUI(CLxRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler)
{
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        panels[i]->OnUpdateCmdUI(cmdUI, target, disableIfNoHandler);
}

BOOL CLxRibbonCategory::OnKey(UINT key)
{
    CLxBaseRibbonElement* current = GetFocused();
    if (key == VK_RETURN || key == VK_SPACE) {
        if (current == nullptr)
            return FALSE;
        // The result is ignored: with a focused element, Enter and Space count as handled whatever
        // the element does.
        current->OnKeyTipPressed(FALSE);
        return TRUE;
    }
    // The codes from VK_LEFT to VK_DOWN are exactly the four arrow keys, so only these and Tab go
    // on.
    if (key != VK_TAB && (key < VK_LEFT || key > VK_DOWN))
        return FALSE;
    CLxRibbonElementArray elements;
    // The flag is raised only while the elements are collected. Do not return between the two
    // assignments, or the bar stays in that mode.
    if (ribbonBar != nullptr)
        ribbonBar->addingKeyTips = TRUE;
    GetVisibleElements(elements);
    if (ribbonBar != nullptr)
        ribbonBar->addingKeyTips = FALSE;
    if (elements.GetSize() == 0)
        return FALSE;
    CLxBaseRibbonElement* next = nullptr;
    if (current != nullptr) {
        int edge = 0;
        // A scroll button with a non-empty rectangle tells the search that there is more content
        // on that side. The search reports through edge when it runs past the visible elements.
        next = CLxRibbonBar::FindNextElement(key, elements, rect, current, !scrollLeft.rect.IsRectEmpty(),
                                             !scrollRight.rect.IsRectEmpty(), edge);
        // Edge 1 scrolls onward and -1 back towards the start, keeping the element found; 2 wraps
        // to the last element and -2 to the first.
        if (edge == 1 || edge == -1)
            ScrollHorizontal(edge == -1, 0);
        else if (edge == 2)
            next = GetLastElement();
        else if (edge == -2)
            next = GetFirstElement();
    } else {
        // With nothing focused, the direction of the key does not matter: the first tab stop with
        // a non-empty rectangle is taken.
        for (INT_PTR i = 0; i < elements.GetSize() && next == nullptr; i++) {
            if (elements[i]->IsTabStop() && !elements[i]->rect.IsRectEmpty())
                next = elements[i];
        }
    }
    if (next == current)
        return TRUE;
    if (next == nullptr)
        return FALSE;
    if (ribbonBar != nullptr)
        ribbonBar->DeactivateKeyboardMode(FALSE);
    if (current != nullptr) {
        // The old element gives up the focus before the new one gets it, so the two are not marked
        // as focused together.
        current->focused = FALSE;
        current->highlighted = FALSE;
        current->OnSetFocus(FALSE);
        current->Redraw();
    }
    next->focused = TRUE;
    next->OnSetFocus(TRUE);
    next->Redraw();
    if (g_globalUiData.accessibilityEnabled && popupMenuBar != nullptr && popupMenuBar->GetSafeHwnd() != nullptr) {
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            if (elements[i] == next) {
                // Child ids start at 1 because 0 stands for the object itself; the element at
                // index 2 is announced as child 3.
                g_globalUiData.NotifyWinEvent(EVENT_OBJECT_FOCUS, popupMenuBar->GetSafeHwnd(), OBJID_CLIENT,
                                              static_cast<LONG>(i + 1));
                break;
            }
        }
    }
    return TRUE;
}

// ---- Accessibility ----

BOOL CLxRibbonCategory::SetAccData(CWnd*, AccessibilityData& accData)
{
    accData.Clear();
    accData.name = name;
    accData.value = L"Group";
    accData.role = ROLE_SYSTEM_TOOLBAR;
    accData.state = 0;
    CRect location = rect;
    // Without a bar window the location stays in client coordinates.
    if (ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr)
        ribbonBar->ClientToScreen(location);
    accData.location = location;
    return TRUE;
}

BOOL CLxRibbonCategory::SetAccDataForChild(long childId)
{
    // Cleared before the id is checked, so a failed call leaves no data from an earlier child
    // behind.
    m_accData.Clear();
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> visible;
    GetVisiblePanels(visible);
    if (childId < 1 || childId > visible.GetSize())
        return FALSE;
    // Ids count visible panels only, as get_accChildCount does; id 2 is the second visible panel,
    // even when hidden ones precede it.
    return visible[childId - 1]->SetAccData(ribbonBar, m_accData);
}

HRESULT CLxRibbonCategory::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> visible;
    *count = GetVisiblePanels(visible);
    return S_OK;
}
