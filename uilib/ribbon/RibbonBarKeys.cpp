// CLxRibbonBar: keyboard access (F10, Alt, arrows between tabs and elements) and directional navigation.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBar.h"

#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/toolbars/PopupMenu.h"

namespace {

// Handles the bar's keyboard: entering and leaving keyboard mode with Alt or F10, and moving the
// focus. ProcessKeyTipKey and ProcessSysKeyUp see the keys on behalf of the frame and either give
// the bar the focus or hand it back. Once the bar has the focus, OnKeyDown offers each key first
// to the key tips, then to the application button, the focused tab or the active category.
// FindNextElement is the search for the neighbour of an element, by list order for Tab and by
// rectangles for arrows. DeactivateKeyboardMode is the common way out and resets tips, prefix,
// focus and level.
constexpr UINT_PTR kKeyTipDelayTimer = 2;
// Pixels between two probes of the arrow searches, and also the width of the strip that
// NextHorizontally slides, so its successive strips touch without a gap.
constexpr int kProbeStep = 5;

BOOL KeyHeld(int key)
{
    // The high bit tells whether the key is down at this moment, whatever messages are still
    // queued.
    return (::GetAsyncKeyState(key) & 0x8000) != 0;
}

// The first tab stop of the list whose rectangle contains the point.
CLxBaseRibbonElement* TabStopAt(CLxRibbonElementArray& elements, CPoint point, BOOL& hit)
{
    // hit separates "nothing here" from "something here that takes no focus". NextVertically tries
    // its right-hand column only when the left one hit nothing.
    hit = FALSE;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (elements[i]->rect.PtInRect(point)) {
            hit = TRUE;
            return elements[i]->IsTabStop() ? elements[i] : nullptr;
        }
    }
    return nullptr;
}

// Walks the list in order, backward with Shift. Running off an end wraps only if neither stop flag
// is set; otherwise edge reports it: -1 before the start and 1 past the end when that end's own
// flag is set, 2 and -2 when only the other flag is. From index 3 of 4 going forward, stopAtEnd
// gives 1, stopAtStart alone gives -2, and no flag continues at 0.
CLxBaseRibbonElement* NextByTab(CLxRibbonElementArray& elements, int start, BOOL stopAtStart, BOOL stopAtEnd, int& edge)
{
    const int count = static_cast<int>(elements.GetSize());
    const BOOL backward = KeyHeld(VK_SHIFT);
    const BOOL currentIsTab = elements[start]->IsKindOf(RUNTIME_CLASS(CLxRibbonTab));
    int index = start;
    for (int step = 0; step < count; step++) {
        index += backward ? -1 : 1;
        if (index < 0 || index >= count) {
            if (index < 0 && (stopAtStart || stopAtEnd)) {
                edge = stopAtStart ? -1 : 2;
                return nullptr;
            }
            if (index >= count && (stopAtEnd || stopAtStart)) {
                edge = stopAtEnd ? 1 : -2;
                return nullptr;
            }
            index = index < 0 ? count - 1 : 0;
        }
        if (index == start)
            return nullptr;
        CLxBaseRibbonElement* candidate = elements[index];
        // From a tab, Tab leaves the whole row of tabs rather than stepping through it; the arrows
        // do that.
        if (currentIsTab && candidate->IsKindOf(RUNTIME_CLASS(CLxRibbonTab)))
            continue;
        if (candidate->IsTabStop() && !candidate->rect.IsRectEmpty())
            return candidate;
    }
    return nullptr;
}

// Scans whole columns outward from the centre of the current element. With the centre at 100 it
// tries x = 100, then 95 and 105, then 90 and 110. Each pair is followed to the edge of the area
// before the next, so a distant element straight ahead beats a near one off to the side.
CLxBaseRibbonElement* NextVertically(CLxRibbonElementArray& elements, const CRect& area, CLxBaseRibbonElement* current,
                                     BOOL up)
{
    const CRect from = current->rect;
    const int centre = from.CenterPoint().x;
    for (int spread = 0;; spread += kProbeStep) {
        const int left = centre - spread;
        const int right = centre + spread;
        // Both columns must have left the area; with an element near one side, the other column
        // still has ground to cover.
        if (left < area.left && right > area.right)
            return nullptr;
        for (int y = up ? from.top - 1 : from.bottom + 1; up ? y >= area.top : y <= area.bottom;
             y += up ? -kProbeStep : kProbeStep) {
            BOOL hit = FALSE;
            CLxBaseRibbonElement* found = TabStopAt(elements, CPoint(left, y), hit);
            if (!hit)
                found = TabStopAt(elements, CPoint(right, y), hit);
            if (found != nullptr && found != current)
                return found;
        }
    }
}

CLxBaseRibbonElement* NextHorizontally(CLxRibbonElementArray& elements, const CRect& area,
                                       CLxBaseRibbonElement* current, BOOL left, BOOL stopAtStart, BOOL stopAtEnd,
                                       int& edge)
{
    CRect strip = current->rect;
    // A full-height element searches with its middle third only: at a height of 66 the strip
    // covers the 22 pixels in the middle, so neighbours stacked beside it are met at mid-height.
    // Compact and intermediate elements keep their full height unless laid out wide.
    if ((!current->IsCompactMode() && !current->IsIntermediateMode()) || current->IsWideLayout()) {
        const int third = strip.Height() / 3;
        strip.DeflateRect(0, third);
    }
    // The strip starts just outside the element: for one from 100 to 140 it covers 94 to 99 going
    // left and 141 to 146 going right.
    strip.left = left ? current->rect.left - 6 : current->rect.right + 1;
    strip.right = strip.left + kProbeStep;
    BOOL wrapped = FALSE;
    for (;;) {
        if (strip.right < area.left || strip.left > area.right) {
            // Off the start (left) or the end (right) as Tab reports it.
            if (stopAtStart || stopAtEnd) {
                if (left)
                    edge = stopAtStart ? -1 : 2;
                else
                    edge = stopAtEnd ? 1 : -2;
                return nullptr;
            }
            // Only one wrap is allowed, so the search ends even when no element qualifies.
            if (wrapped)
                return nullptr;
            wrapped = TRUE;
            strip.left = left ? area.right - kProbeStep : area.left;
            strip.right = strip.left + kProbeStep;
        }
        CRect common;
        // After wrapping, meeting the starting element means the circle is complete.
        if (wrapped && common.IntersectRect(strip, current->rect))
            return nullptr;
        // If several elements touch the same strip, the first in list order is taken, not the
        // closest in height.
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            CLxBaseRibbonElement* candidate = elements[i];
            if (candidate != current && candidate->IsTabStop() && common.IntersectRect(strip, candidate->rect))
                return candidate;
        }
        strip.OffsetRect(left ? -kProbeStep : kProbeStep, 0);
    }
}

} // namespace

CLxBaseRibbonElement* CLxRibbonBar::FindNextElement(UINT key, CLxRibbonElementArray& elements, const CRect& area,
                                                    CLxBaseRibbonElement* current, BOOL stopAtStart, BOOL stopAtEnd,
                                                    int& edge)
{
    // Callers read edge together with a null result: 0 says there was no neighbour, other values
    // say which end was passed.
    edge = 0;
    int start = -1;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (elements[i] == current)
            start = static_cast<int>(i);
    }
    if (start < 0)
        return nullptr;
    // Tab is handled ahead of the editing check: it may leave an edit field, while arrow keys
    // belong to the text being edited.
    if (key == VK_TAB)
        return NextByTab(elements, start, stopAtStart, stopAtEnd, edge);
    if (current->IsEditing())
        return nullptr;
    if (key == VK_UP || key == VK_DOWN)
        return NextVertically(elements, area, current, key == VK_UP);
    if (key == VK_LEFT || key == VK_RIGHT)
        return NextHorizontally(elements, area, current, key == VK_LEFT, stopAtStart, stopAtEnd, edge);
    return nullptr;
}

// ---- Keyboard mode ----

CLxRibbonTab* CLxRibbonBar::FocusedTab()
{
    // All categories are searched, not just the shown ones, so a focused tab is found even if its
    // category has since been hidden.
    for (INT_PTR i = 0; i < categories.GetSize(); i++) {
        if (categories[i]->GetTab().IsFocused())
            return &categories[i]->GetTab();
    }
    return nullptr;
}

CLxBaseRibbonElement* CLxRibbonBar::GetFocused()
{
    if (mainButton != nullptr && mainButton->IsFocused())
        return mainButton;
    if (CLxRibbonTab* tab = FocusedTab())
        return tab;
    return activeCategory != nullptr ? activeCategory->GetFocused() : nullptr;
}

CLxBaseRibbonElement* CLxRibbonBar::GetDroppedDown()
{
    if (mainButton != nullptr && mainButton->IsDroppedDown())
        return mainButton;
    if (CLxBaseRibbonElement* dropped = quickAccessToolbar.GetDroppedDown())
        return dropped;
    if (CLxBaseRibbonElement* dropped = tabRowElements.GetDroppedDown())
        return dropped;
    CArray<CLxRibbonCategory*, CLxRibbonCategory*> shown;
    GetShownCategories(shown);
    for (INT_PTR i = 0; i < shown.GetSize(); i++) {
        if (shown[i]->GetTab().IsDroppedDown())
            return &shown[i]->GetTab();
    }
    return nullptr;
}

// Moves the focus marks; either side may be null, to only give or only take the focus. The old
// element is cleared and redrawn before the new one is marked, and passing the same element twice
// skips the clearing.
void CLxRibbonBar::FocusElement(CLxBaseRibbonElement* old, CLxBaseRibbonElement* element)
{
    if (old != nullptr && old != element) {
        old->focused = FALSE;
        old->highlighted = FALSE;
        old->OnSetFocus(FALSE);
        old->Redraw();
    }
    if (element != nullptr) {
        element->focused = TRUE;
        element->OnSetFocus(TRUE);
        element->Redraw();
    }
}

// Expects mainButton to be set, which OnKeyDown has checked.
void CLxRibbonBar::OnMainButtonKey(UINT key)
{
    if (key == VK_RETURN || key == VK_SPACE || key == VK_DOWN) {
        mainButton->OnKeyTipPressed(FALSE);
        return;
    }
    if (key != VK_RIGHT && key != VK_TAB)
        return;
    // On to the first tab, which only takes the keyboard (a minimised bar opens no category for it).
    CArray<CLxRibbonCategory*, CLxRibbonCategory*> shown;
    GetShownCategories(shown);
    if (!shown.IsEmpty())
        FocusElement(mainButton, &shown[0]->GetTab());
}

BOOL CLxRibbonBar::FocusNextTab(BOOL forward)
{
    CArray<CLxRibbonCategory*, CLxRibbonCategory*> shown;
    GetShownCategories(shown);
    CLxRibbonTab* current = FocusedTab();
    int index = -1;
    for (INT_PTR i = 0; i < shown.GetSize(); i++) {
        if (&shown[i]->GetTab() == current)
            index = static_cast<int>(i);
    }
    const int next = index + (forward ? 1 : -1);
    // The ends do not wrap: from the last of three tabs, next is 3 and nothing moves. index needs
    // its own test, because -1 going forward would give 0 and look valid.
    if (index < 0 || next < 0 || next >= shown.GetSize())
        return FALSE;
    SetActiveCategory(shown[next]);
    FocusElement(current, &shown[next]->GetTab());
    return TRUE;
}

// Tips and focus marks are cleared even if no level was active. focusFrame is FALSE where the
// focus has already gone elsewhere and must not be pulled back.
void CLxRibbonBar::DeactivateKeyboardMode(BOOL focusFrame)
{
    RemoveKeyTips();
    keyTipPrefix = 0;
    if (CLxBaseRibbonElement* focused = GetFocused()) {
        focused->focused = FALSE;
        focused->OnSetFocus(FALSE);
        focused->Redraw();
    }
    if (keyTipLevel == -1)
        return;
    // The level is reset before the frame takes the focus. That change calls OnKillFocus, which
    // would otherwise find keyboard mode still on and run all this again.
    keyTipLevel = -1;
    keyTipReturnCategory = keyTipLevelObject = nullptr;
    CWnd* frame = GetParentFrame();
    if (focusFrame && frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->SetFocus();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// TRUE means the key is used up. Alt itself is passed on and merely starts a timer, while F10 acts
// at once.
BOOL CLxRibbonBar::ProcessKeyTipKey(CFrameWnd* frame, UINT key, LPARAM flags)
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return FALSE;
    if (isLocked && (key == VK_F10 || key == VK_MENU))
        return TRUE;
    if (!keyTipsEnabled)
        return key == VK_F10;
    if (key != VK_F10 && key != VK_MENU) {
        // Another key after Alt, as in a shortcut, cancels the pending tips so they don't pop up
        // late.
        keyTipTimerOn = FALSE;
        KillTimer(kKeyTipDelayTimer);
        return FALSE;
    }
    if (CLxPopupMenu::GetActiveMenu() != nullptr || (minimizeState & 2) != 0 ||
        (key == VK_F10 && (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_SHIFT) < 0)))
        return keyTipsShown;
    if (key == VK_MENU) {
        // Alt repeats while held; the flag keeps the repeats from restarting the delay.
        if (keyTipLevel < 0 && !keyTipTimerOn) {
            SetTimer(kKeyTipDelayTimer, static_cast<UINT>(keyTipDelay), nullptr);
            keyTipTimerOn = TRUE;
        }
        return FALSE;
    }
    // Bit 30 is set when the key was already down. Holding F10 therefore doesn't switch the mode
    // off again; the repeats are just swallowed.
    if (::GetFocus() == m_hWnd && (flags & (1 << 30)) == 0) {
        DeactivateKeyboardMode(TRUE);
        if (frame != nullptr && ::GetFocus() == m_hWnd)
            frame->SetFocus();
    } else if (::GetFocus() != m_hWnd) {
        SetFocus();
        ShowKeyTips(nullptr, FALSE);
    }
    return TRUE;
}

BOOL CLxRibbonBar::ProcessSysKeyUp(CFrameWnd* frame, UINT key)
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return FALSE;
    const BOOL menuKey = key == VK_F10 || key == VK_MENU;
    CWnd* menu = CLxPopupMenu::GetActiveMenu();
    // With a menu open over the tips, the key closes only that menu and leaves the bar's mode
    // alone.
    if (menuKey && keyTipsShown && menu != nullptr) {
        menu->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (menuKey && isLocked)
        return TRUE;
    if (!keyTipsEnabled)
        return menuKey;
    keyTipTimerOn = FALSE;
    KillTimer(kKeyTipDelayTimer);
    if (key != VK_MENU)
        return FALSE;
    // Letting go of Alt works as a switch: from elsewhere it brings the focus and top-level tips
    // to the bar, and on the bar, with no menu open, it gives the focus back.
    if (::GetFocus() != m_hWnd) {
        SetFocus();
        ShowKeyTips(nullptr, FALSE);
    } else if (menu == nullptr) {
        DeactivateKeyboardMode(TRUE);
        if (frame != nullptr && ::GetFocus() == m_hWnd)
            frame->SetFocus();
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

UINT CLxRibbonBar::OnGetDlgCode()
{
    // Asks for arrows and Tab as well, which dialog keyboard handling would otherwise use to move
    // between controls before OnKeyDown sees them.
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
}

void CLxRibbonBar::OnKillFocus(CWnd* newWnd)
{
    CLxControlBar::OnKillFocus(newWnd);
    if (keyTipLevel >= 0 || GetFocused() != nullptr)
        DeactivateKeyboardMode(FALSE);
}

void CLxRibbonBar::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_ESCAPE) {
        if (!KeyTipLevelBack())
            DeactivateKeyboardMode(TRUE);
        return;
    }
    // A key the tips don't want goes on to the navigation below.
    if (keyTipLevel >= 0 && !keyTips.IsEmpty() && OnKeyTipChar(key))
        return;
    if (mainButton != nullptr && mainButton->IsFocused()) {
        OnMainButtonKey(key);
        return;
    }
    CLxRibbonTab* tab = FocusedTab();
    if (tab == nullptr && GetFocused() == nullptr && activeCategory != nullptr) {
        // Keyboard mode starts on the active tab.
        FocusElement(nullptr, &activeCategory->GetTab());
        // Lifts -1 to 0 but leaves a deeper level alone. This first key is used up by placing the
        // focus.
        keyTipLevel = std::max(keyTipLevel, 0);
        return;
    }
    if (tab != nullptr) {
        if (key == VK_LEFT || key == VK_RIGHT) {
            FocusNextTab(key == VK_RIGHT);
        } else if ((key == VK_DOWN || key == VK_TAB) && activeCategory != nullptr && (minimizeState & 1) == 0) {
            FocusElement(tab, nullptr);
            tab->focused = FALSE;
            tab->Redraw();
            // The tab lets go first so that the category can choose its own first element; if it
            // takes none, the tab gets the focus back.
            if (!activeCategory->OnKey(VK_TAB))
                FocusElement(nullptr, tab);
            keyTipLevel = 1;
        }
        return;
    }
    if (activeCategory == nullptr)
        return;
    CLxBaseRibbonElement* before = activeCategory->GetFocused();
    const int level = keyTipLevel;
    const BOOL used = activeCategory->OnKey(key);
    keyTipLevel = level;
    if (!used && key == VK_UP && before != nullptr) {
        // Up from the top row goes back to the tab.
        FocusElement(before, &activeCategory->GetTab());
    }
    // OnKey may have moved the focus to another window, for example that of an element. The level
    // put back above would then be stale, so the mode is ended without touching the new focus.
    if (GetSafeHwnd() != nullptr && ::GetFocus() != m_hWnd && before != nullptr)
        DeactivateKeyboardMode(FALSE);
    (void)repeat;
    (void)flags;
}

// ---- Menu animation switch ----

CLxDisableMenuAnimation::CLxDisableMenuAnimation()
{
    // A value of 999 is replaced by the resolved type, so that is what the destructor leaves
    // behind, not 999.
    savedAnimation =
        CLxPopupMenu::AnimationType == 999 ? CLxPopupMenu::ResolvedAnimationType() : CLxPopupMenu::AnimationType;
    CLxPopupMenu::AnimationType = 0;
}

CLxDisableMenuAnimation::~CLxDisableMenuAnimation()
{
    // Scopes may nest: an inner one puts back 0, the outermost one the saved type.
    CLxPopupMenu::AnimationType = savedAnimation;
}
