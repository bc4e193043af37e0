// CLxRibbonBar: key tips: collecting them for a level, placing, filtering by a typed prefix and pressing.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBar.h"

#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"

namespace {

// Runs the ribbon's key tips. ShowKeyTips fills keyTips for one level, PlaceKeyTips shows the tips
// that agree with the typed prefix, and OnKeyTipChar compares a key with them and presses the
// matching element. ProcessAccessKey enters this mode from a plain key press, and KeyTipLevelBack
// goes up one level. The steps share keyTips, keyTipPrefix, keyTipLevel (0 for the top level, 1
// for a category or panel, negative outside keyboard mode) and keyTipReturnCategory. Keys are
// compared in upper case throughout.
CString UpperKeys(const CLxRibbonKeyTip* tip)
{
    CString text = tip->GetKeys();
    text.MakeUpper();
    return text;
}

} // namespace

void CLxRibbonBar::ShowKeyTips(CObject* levelObject, BOOL setFocus)
{
    if (!keyTipsEnabled || (minimizeState & 2) != 0 || GetSafeHwnd() == nullptr)
        return;
    if (setFocus && ::GetFocus() != m_hWnd)
        SetFocus();
    // From here on the old tips are gone even if a check below returns early; keyTipLevel then
    // keeps its former value, which ProcessAccessKey relies on.
    RemoveKeyTips();
    keyTipReturnCategory = nullptr;
    keyTipPrefix = 0;
    keyTipLevelObject = levelObject;
    CWnd* frame = GetParentFrame();
    const HWND focus = ::GetFocus();
    if (frame == nullptr || focus == nullptr || (focus != frame->m_hWnd && !::IsChild(frame->m_hWnd, focus)))
        return;
    if (levelObject != nullptr) {
        CLxRibbonElementArray elements;
        if (auto* category = DYNAMIC_DOWNCAST(CLxRibbonCategory, levelObject)) {
            if ((minimizeState & 1) == 0 || category->popupMenuBar != nullptr) {
                // The flag is raised just for this call, so whatever GetVisibleElements reaches
                // can tell a key tip collection from other uses.
                addingKeyTips = TRUE;
                category->GetVisibleElements(elements);
                addingKeyTips = FALSE;
            }
        } else if (auto* panel = DYNAMIC_DOWNCAST(CLxRibbonPanel, levelObject)) {
            panel->GetVisibleElements(elements);
            CLxRibbonCategory* home = panel->IsMainPanel() ? nullptr : KeyTipReturnCategoryOf(panel);
            // A category whose tab has an empty rectangle is not on screen, so stepping back then
            // goes to the top level instead.
            if (home != nullptr && !home->GetTab().rect.IsRectEmpty())
                keyTipReturnCategory = home;
        }
        for (INT_PTR i = 0; i < elements.GetSize(); i++)
            elements[i]->AddKeyTips(keyTips);
        keyTipLevel = 1;
    } else {
        if (mainButton != nullptr && mainButton->IsDroppedDown())
            return;
        AddTopLevelKeyTips(keyTips);
        keyTipLevel = 0;
        // The active tab takes the keyboard; on a minimised bar (or without a category) the application button.
        if (GetFocused() == nullptr) {
            if (activeCategory != nullptr && (minimizeState & 1) == 0)
                FocusElement(nullptr, &activeCategory->GetTab());
            else if (mainButton != nullptr)
                FocusElement(nullptr, mainButton);
        }
    }
    PlaceKeyTips(FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The order matters: OnKeyTipChar takes the first match, so with equal keys the application button
// wins over a tab, and a tab over the quick access toolbar. ProcessAccessKey probes with the same
// list that ShowKeyTips displays.
void CLxRibbonBar::AddTopLevelKeyTips(CLxRibbonKeyTipArray& tips)
{
    if (mainButton != nullptr)
        mainButton->AddKeyTips(tips);
    CArray<CLxRibbonCategory*, CLxRibbonCategory*> shown;
    GetShownCategories(shown);
    for (INT_PTR i = 0; i < shown.GetSize(); i++)
        shown[i]->GetTab().AddKeyTips(tips);
    for (int i = 0; i < tabRowElements.GetCount(); i++)
        tabRowElements.GetElement(i)->AddKeyTips(tips);
    for (int i = 0; i < quickAccessToolbar.GetCount(); i++)
        quickAccessToolbar.GetElement(i)->AddKeyTips(tips);
    if (additionalElement != nullptr)
        additionalElement->AddKeyTips(tips);
    for (INT_PTR i = 0; i < contextCaptions.GetSize(); i++) {
        if (!contextCaptions[i]->rect.IsRectEmpty())
            contextCaptions[i]->AddKeyTips(tips);
    }
}

BOOL CLxRibbonBar::ProcessAccessKey(UINT key)
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible() || isLocked || !keyTipsEnabled || (minimizeState & 2) != 0 ||
        CLxPopupMenu::GetActiveMenu() != nullptr)
        return FALSE;
    // In keyboard mode the key goes to the tips on screen.
    if (keyTipLevel >= 0 && !keyTips.IsEmpty())
        return OnKeyTipChar(key);
    if (mainButton != nullptr && mainButton->IsDroppedDown())
        return FALSE;
    CString typed(TranslateKeyTipKey(key));
    typed.MakeUpper();
    if (typed.IsEmpty() || typed[0] == 0)
        return FALSE;
    // Only a key that starts a top-level tip enters keyboard mode; any other leaves the bar as it was.
    CLxRibbonKeyTipArray candidates;
    AddTopLevelKeyTips(candidates);
    BOOL starts = FALSE;
    for (INT_PTR i = 0; i < candidates.GetSize(); i++) {
        // The candidates belong to this function and are never shown. Each is deleted in the same
        // pass, also after a match has been found.
        starts = starts || UpperKeys(candidates[i]).Left(1) == typed.Left(1);
        delete candidates[i];
    }
    if (!starts)
        return FALSE;
    ShowKeyTips(nullptr, TRUE);
    // ShowKeyTips may have returned before setting a level, for instance when the focus lies
    // outside the parent frame.
    if (keyTipLevel < 0)
        return FALSE;
    if (OnKeyTipChar(key))
        return TRUE;
    DeactivateKeyboardMode(TRUE);
    return FALSE;
}

CLxRibbonCategory* CLxRibbonBar::KeyTipReturnCategoryOf(CLxRibbonPanel* panel)
{
    CLxRibbonPanelMenuBar* menuBar = panel->parentMenuBar;
    CLxRibbonPanelMenu* menu = menuBar != nullptr ? menuBar->GetPanelMenu() : nullptr;
    if (menu == nullptr)
        return panel->parentCategory;
    // A sub-menu returns where its parent menu returns; a first menu to the category of the element that opened it.
    if (CLxRibbonPanelMenuBar* parent = menu->GetParentPanelMenuBar()) {
        CLxRibbonPanel* parentPanel = parent->GetPanel();
        // Recursion climbs through nested panel menus until it meets a main panel, a menu bar
        // without a panel, or the first menu.
        if (parentPanel != nullptr && !parentPanel->IsMainPanel())
            return KeyTipReturnCategoryOf(parentPanel);
        return parentPanel != nullptr ? nullptr : parent->GetCategory();
    }
    CLxBaseRibbonElement* opener = menu->GetParentRibbonElement();
    if (opener != nullptr && opener->isQuickAccessCopy)
        return nullptr;
    return opener != nullptr ? opener->GetParentCategory() : panel->parentCategory;
}

// keyTips owns its tips: the window goes first, then the object. Prefix and level stay as they
// are, so callers reset them.
void CLxRibbonBar::RemoveKeyTips()
{
    for (INT_PTR i = 0; i < keyTips.GetSize(); i++) {
        if (keyTips[i]->GetSafeHwnd() != nullptr)
            keyTips[i]->DestroyWindow();
        delete keyTips[i];
    }
    keyTips.RemoveAll();
    keyTipsShown = FALSE;
}

void CLxRibbonBar::HideKeyTips()
{
    for (INT_PTR i = 0; i < keyTips.GetSize(); i++)
        keyTips[i]->Hide();
    keyTipsShown = FALSE;
}

// With prefix F, tips FA and FB stay up while H is hidden; prefix 0 lets all of them through.
// keyTipsShown ends up true only if at least one tip really appeared.
void CLxRibbonBar::PlaceKeyTips(BOOL reposition)
{
    BOOL shown = FALSE;
    for (INT_PTR i = 0; i < keyTips.GetSize(); i++) {
        CLxRibbonKeyTip* tip = keyTips[i];
        if (keyTipPrefix != 0 && UpperKeys(tip).Left(1) != CString(keyTipPrefix))
            tip->Hide();
        else if (tip->Show(reposition))
            shown = TRUE;
    }
    keyTipsShown = shown;
    // A tooltip on screen stays above the key tips.
    if (toolTipCtrl != nullptr && toolTipCtrl->GetSafeHwnd() != nullptr && toolTipCtrl->IsWindowVisible())
        toolTipCtrl->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TCHAR CLxRibbonBar::TranslateKeyTipKey(UINT key)
{
    // A key without a character maps to 0, which callers take as "not a key tip key". The mask
    // keeps the low word, where the character is.
    return static_cast<TCHAR>(::MapVirtualKey(key, MAPVK_VK_TO_CHAR) & 0xFFFF);
}

// A one-character tip is pressed at once; a longer one takes two keys. For FA, the key F only
// stores the prefix and filters the tips, then A presses the element. A second key that matches
// nothing returns FALSE and leaves the prefix in place.
BOOL CLxRibbonBar::OnKeyTipChar(UINT key)
{
    if (key == VK_DOWN || key == VK_HOME)
        return FALSE;
    CString typed(TranslateKeyTipKey(key));
    typed.MakeUpper();
    const TCHAR ch = typed.IsEmpty() ? 0 : typed[0];
    if (ch == 0)
        return FALSE;
    for (INT_PTR i = 0; i < keyTips.GetSize(); i++) {
        const CString text = UpperKeys(keyTips[i]);
        BOOL match = FALSE;
        if (keyTipPrefix != 0) {
            match = text.GetLength() >= 2 && text[0] == keyTipPrefix && text[1] == ch;
        } else if (!text.IsEmpty() && text[0] == ch) {
            if (text.GetLength() > 1) {
                keyTipPrefix = ch;
                PlaceKeyTips(FALSE);
                return TRUE;
            }
            match = TRUE;
        }
        if (!match)
            continue;
        // Pressing may replace the key tips (another level) or destroy the bar.
        CLxBaseRibbonElement* element = keyTips[i]->GetElement();
        const BOOL menuTip = keyTips[i]->IsMenuKeyTip();
        // The handle is copied because the bar object may no longer exist after the press, so its
        // members can't be read then.
        const HWND self = m_hWnd;
        SetFocus();
        CLxDisableMenuAnimation noAnimation;
        // A press that returns FALSE leaves keyboard mode on, so a level it has just opened stays
        // up.
        if (element->OnKeyTipPressed(menuTip) && ::IsWindow(self))
            DeactivateKeyboardMode(TRUE);
        return TRUE;
    }
    return FALSE;
}

BOOL CLxRibbonBar::KeyTipLevelBack()
{
    // FALSE at the top level is what makes Escape in OnKeyDown leave keyboard mode altogether.
    if (keyTipLevel < 1 || keyTipLevelObject == nullptr)
        return FALSE;
    if (keyTipReturnCategory != nullptr)
        ShowKeyTips(keyTipReturnCategory, FALSE);
    else
        ShowKeyTips(nullptr, FALSE);
    return TRUE;
}
