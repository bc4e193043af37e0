// CLxRibbonPanel: drawing through the visual manager, pointer tracking, keys, command updates and accessibility.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonPanel.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/visual/VisualManager.h"

namespace {

void PopRibbonToolTip(CLxRibbonPanel* panel)
{
    CLxRibbonBar* bar = panel->parentCategory != nullptr ? panel->parentCategory->GetRibbonBar() : nullptr;
    if (bar != nullptr)
        bar->HideToolTip();
}

// The upper-case character a key types in the current keyboard layout, else the key code itself.
UINT MenuKeyChar(UINT key)
{
    const UINT typed = ::MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) & 0xFFFF;
    return typed != 0 ? static_cast<UINT>(::towupper(static_cast<wint_t>(typed))) : key;
}

// Whether the character follows the first "&" of the text, that "&" not being its last character.
BOOL HasMnemonic(const CString& text, UINT character)
{
    const int amp = text.Find(L'&');
    if (amp < 0 || amp + 1 >= text.GetLength())
        return FALSE;
    return static_cast<UINT>(::towupper(static_cast<wint_t>(text[amp + 1]))) == character;
}

} // namespace

BOOL CLxRibbonPanel::MeetsClip(CDC* pDC, const CRect& area)
{
    CRect clip;
    if (pDC->GetClipBox(clip) == NULLREGION)
        return FALSE;
    CRect common;
    return common.IntersectRect(clip, area);
}

void CLxRibbonPanel::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty() || !MeetsClip(pDC, rect))
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const COLORREF oldText = pDC->GetTextColor();
    COLORREF text = g_globalUiData.barTextColor;
    // The look frames a collapsed panel too (or leaves it to its collapsed-panel button's face).
    if (parentCategory != nullptr && galleryButton == nullptr)
        text = look->DrawRibbonPanel(pDC, this, rect, captionRect);
    if (!captionRect.IsRectEmpty() && MeetsClip(pDC, captionRect))
        look->DrawRibbonPanelCaption(pDC, this, captionRect);
    if (MeetsClip(pDC, launchButton.rect))
        launchButton.Draw(pDC);
    pDC->SetTextColor(text);
    if (!defaultButton.rect.IsRectEmpty()) {
        if (MeetsClip(pDC, defaultButton.rect))
            defaultButton.Draw(pDC);
    } else if (galleryButton != nullptr) {
        DrawGalleryPopup(pDC);
    } else {
        DrawElementList(pDC, text);
    }
    pDC->SetTextColor(oldText);
}

void CLxRibbonPanel::Highlight(BOOL on, CPoint point)
{
    const BOOL wasHighlighted = isHighlighted;
    if (!on)
        mouseDown = FALSE;
    isHighlighted = on;
    CLxBaseRibbonElement* hit = nullptr;
    if (on) {
        hit = HitTest(point);
        CLxBaseRibbonElement* pressedNow = GetPressed();
        if (hit != nullptr && (!mouseDown || hit == pressedNow || menuMode))
            hit->OnMouseMove(point);
    }
    const BOOL changed = hit != highlightedElement;
    if (changed) {
        // The tip of the old element goes; a popup's one tool would keep showing it over the new element.
        if (hit != nullptr)
            PopRibbonToolTip(this);
        CToolTipCtrl* menuTip = parentMenuBar != nullptr ? parentMenuBar->GetToolTip() : nullptr;
        if (menuTip != nullptr && menuTip->GetSafeHwnd() != nullptr)
            menuTip->SendMessage(TTM_POP);
    }
    // In a menu the keyboard focus follows the pointer from the old element to the new one.
    BOOL carriedFocus = FALSE;
    if (changed && highlightedElement != nullptr) {
        CLxBaseRibbonElement* old = highlightedElement;
        old->highlighted = FALSE;
        old->OnHighlight(FALSE);
        if (menuMode) {
            carriedFocus = old->focused;
            old->focused = FALSE;
            old->OnSetFocus(FALSE);
        }
        old->Redraw();
        highlightedElement = nullptr;
    }
    if (hit != nullptr && (menuMode || !mouseDown || hit->IsPressed())) {
        highlightedElement = hit;
        if (!hit->highlighted) {
            hit->highlighted = TRUE;
            hit->OnHighlight(TRUE);
            if (carriedFocus) {
                hit->focused = TRUE;
                hit->OnSetFocus(TRUE);
            }
            hit->Redraw();
        }
    }
    if (wasHighlighted != isHighlighted && parentCategory != nullptr) {
        CWnd* host = GetParentWnd();
        if (host != nullptr && host->GetSafeHwnd() != nullptr)
            host->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    if (wasHighlighted != isHighlighted && listMode && parentMenuBar != nullptr)
        parentMenuBar->OnPanelHighlightChanged(isHighlighted);
    if (changed && parentMenuBar != nullptr)
        parentMenuBar->OnHighlightElement(highlightedElement);
}

CLxBaseRibbonElement* CLxRibbonPanel::MouseButtonDown(CPoint point)
{
    mouseDown = TRUE;
    CLxBaseRibbonElement* element = highlightedElement;
    if (element == nullptr)
        return nullptr;
    // A button with a menu is pressed only in its command part.
    auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, element);
    const BOOL menuPart = button != nullptr && (button->HasMenu() || button->HasDropDownArrow()) &&
                          !button->GetCommandRect().PtInRect(point);
    if (!menuPart) {
        element->pressed = TRUE;
        element->Redraw();
    }
    const HWND menuWindow = parentMenuBar != nullptr ? parentMenuBar->GetSafeHwnd() : nullptr;
    element->OnLButtonDown(point);
    if (menuWindow != nullptr && !::IsWindow(menuWindow))
        return nullptr;
    return highlightedElement;
}

void CLxRibbonPanel::MouseButtonUp(CPoint point)
{
    mouseDown = FALSE;
    CLxBaseRibbonElement* element = highlightedElement;
    if (element == nullptr)
        return;
    CWnd* host = GetParentWnd();
    const HWND hostWnd = host != nullptr ? host->GetSafeHwnd() : nullptr;
    element->OnLButtonUp(point);
    // The release may send a command whose handler closes the popup that shows this panel: the popup deletes its
    // menu bar, this panel and its elements with it.
    if (hostWnd == nullptr || !::IsWindow(hostWnd))
        return;
    if (element->pressed) {
        element->pressed = FALSE;
        element->Redraw();
        if (highlightedElement != nullptr && highlightedElement != element)
            highlightedElement->Redraw();
    }
}

void CLxRibbonPanel::CancelMode()
{
    mouseDown = FALSE;
    if (highlightedElement != nullptr) {
        CLxBaseRibbonElement* old = highlightedElement;
        old->highlighted = old->pressed = old->focused = FALSE;
        old->OnHighlight(FALSE);
        old->OnSetFocus(FALSE);
        old->Redraw();
        highlightedElement = nullptr;
    }
    if (isHighlighted) {
        isHighlighted = FALSE;
        CWnd* host = GetParentWnd();
        if (host != nullptr && host->GetSafeHwnd() != nullptr)
            host->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

BOOL CLxRibbonPanel::OnKey(UINT key)
{
    if (elements.GetSize() == 0)
        return FALSE;
    if (highlightedElement != nullptr && highlightedElement->OnProcessKey(key))
        return TRUE;
    CLxRibbonBar* bar = parentMenuBar != nullptr ? parentMenuBar->GetRibbonBar() : nullptr;
    const BOOL keyTipsHere = bar != nullptr && bar->keyTipLevelObject == this;
    BOOL activate = FALSE;
    BOOL navigate = FALSE;
    CLxBaseRibbonElement* next = nullptr;
    switch (key) {
    case VK_RETURN: activate = TRUE; break;
    case VK_SPACE: activate = spaceActivates; break;
    case VK_HOME:
    case VK_END:
        if (menuMode) {
            next = key == VK_HOME ? GetFirstTabStop() : GetLastTabStop();
        }
        break;
    case VK_LEFT:
        // Left in a sub-menu closes it and gives the keys back to the menu it opened from.
        if (menuMode && parentMenuBar != nullptr &&
            (highlightedElement == nullptr || !highlightedElement->IsMnemonicKeyTipDisabled())) {
            CLxPopupMenu* popup = parentMenuBar->GetPopupMenu();
            if (popup != nullptr && popup->GetParentPopupMenu() != nullptr) {
                if (keyTipsHere)
                    bar->ShowKeyTips(bar->keyTipReturnCategory, FALSE);
                popup->CloseMenu(TRUE);
                return TRUE;
            }
        }
        navigate = TRUE;
        break;
    case VK_RIGHT:
        // Right on a menu item with a closed sub-menu opens it with its first item current; the key stays unused.
        if (menuMode && highlightedElement != nullptr && highlightedElement->HasMenu() &&
            !highlightedElement->IsDroppedDown()) {
            highlightedElement->NotifyBeforeShowMenu();
            CLxPopupMenu* opened = highlightedElement->popupMenu;
            if (opened != nullptr && ::IsWindow(opened->GetSafeHwnd()))
                opened->SendMessage(WM_KEYDOWN, VK_HOME);
            return FALSE;
        }
        navigate = TRUE;
        break;
    case VK_TAB:
    case VK_UP:
    case VK_DOWN: navigate = TRUE; break;
    default:
        if (!menuMode)
            break;
        {
            // A letter: the element that takes it itself, else the first whose mnemonic it is.
            const UINT character = MenuKeyChar(key);
            for (INT_PTR i = 0; i < elements.GetSize(); i++) {
                if (elements[i]->OnMenuKey(character))
                    return TRUE;
            }
            for (INT_PTR i = 0; i < elements.GetSize(); i++) {
                if (!HasMnemonic(elements[i]->text, character))
                    continue;
                // A disabled element ends the search: a later one with the same letter is not chosen.
                if (!elements[i]->IsDisabled()) {
                    next = elements[i];
                    activate = TRUE;
                }
                break;
            }
        }
        break;
    }
    if (navigate) {
        CLxRibbonElementArray visible;
        GetVisibleElements(visible);
        if (verticalArrowNavigation) {
            for (INT_PTR i = visible.GetSize() - 1; i >= 0; i--) {
                if (!visible[i]->ribbonLookInMenu)
                    visible.RemoveAt(i);
            }
        }
        if (highlightedElement == nullptr) {
            next = key == VK_RIGHT || key == VK_DOWN || key == VK_TAB ? GetFirstTabStop() : GetLastTabStop();
        } else {
            if (galleryButton != nullptr)
                ScrollGalleryForKey(key);
            int edge = 0;
            next = CLxRibbonBar::FindNextElement(key, visible, rect, highlightedElement, FALSE, FALSE, edge);
        }
        // A menu wraps around: Down to the first item, the other keys to the last.
        if (next == nullptr && menuMode && !verticalArrowNavigation)
            next = key == VK_DOWN ? GetFirstTabStop() : GetLastTabStop();
    }
    if (next != nullptr && next != highlightedElement)
        MoveKeyboardFocusTo(next, keyTipsHere ? bar : nullptr);
    // Only a button is activated: Enter or space on anything else is left to the menu bar.
    if (activate && DYNAMIC_DOWNCAST(CLxRibbonButton, highlightedElement) != nullptr) {
        ActivateHighlighted(bar, keyTipsHere);
        return TRUE;
    }
    return next != nullptr;
}

void CLxRibbonPanel::MoveKeyboardFocusTo(CLxBaseRibbonElement* next, CLxRibbonBar* keyTipBar)
{
    if (menuMode && keyTipBar != nullptr)
        keyTipBar->DeactivateKeyboardMode(FALSE);
    if (CLxBaseRibbonElement* old = highlightedElement) {
        old->highlighted = old->focused = FALSE;
        old->OnHighlight(FALSE);
        old->OnSetFocus(FALSE);
        old->Redraw();
    }
    if (g_globalUiData.accessibilityEnabled && parentMenuBar != nullptr && parentMenuBar->GetSafeHwnd() != nullptr) {
        CLxRibbonElementArray visible;
        GetVisibleElements(visible);
        for (INT_PTR i = 0; i < visible.GetSize(); i++) {
            if (visible[i] != next)
                continue;
            const LONG child = static_cast<LONG>(i + 1);
            parentMenuBar->SetAccDataForChild(child);
            g_globalUiData.NotifyWinEvent(EVENT_OBJECT_FOCUS, parentMenuBar->GetSafeHwnd(), OBJID_CLIENT, child);
            break;
        }
    }
    highlightedElement = next;
    next->OnHighlight(TRUE);
    // The scroll bar follows (an arrow key across a row's end may scroll the icons): left where it was, its thumb
    // would show a place the icons no longer are.
    if (galleryButton != nullptr)
        EnsureGalleryElementVisible(next, TRUE);
    next->highlighted = next->focused = TRUE;
    next->OnSetFocus(TRUE);
    next->Redraw();
    if (parentMenuBar == nullptr || parentMenuBar->GetSafeHwnd() == nullptr)
        return;
    // A scrolled popup brings the element into its client area line by line.
    CLxPopupMenu* popup = parentMenuBar->GetPopupMenu();
    if (popup != nullptr && popup->GetSafeHwnd() != nullptr) {
        BOOL scrolled = FALSE;
        for (int guard = 0; guard < 1000; guard++) {
            CRect client;
            parentMenuBar->GetClientRect(client);
            int step = 0;
            if (next->rect.bottom > client.bottom && popup->CanScrollDown())
                step = 1;
            else if (next->rect.top < client.top && popup->CanScrollUp())
                step = -1;
            if (step == 0)
                break;
            parentMenuBar->SetFirstVisibleRow(parentMenuBar->GetFirstVisibleRow() + step);
            parentMenuBar->AdjustLocations();
            popup->RecalcLayout();
            scrolled = TRUE;
        }
        if (scrolled)
            parentMenuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    CLxRibbonPanelMenu* menu = parentMenuBar->GetPanelMenu();
    if (menu != nullptr && menu->GetParentRibbonElement() != nullptr)
        menu->GetParentRibbonElement()->OnPopupItemHighlighted(parentMenuBar, next);
}

void CLxRibbonPanel::ActivateHighlighted(CLxRibbonBar* bar, BOOL keyTipsHere)
{
    auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, highlightedElement);
    if (button == nullptr)
        return;
    CLxRibbonPanelMenuBar* menuBar = parentMenuBar;
    if (menuBar != nullptr)
        menuBar->CancelPendingSubMenu();
    if (!button->HasMenu()) {
        if (button->IsDisabled())
            return;
        if (keyTipsHere)
            bar->DeactivateKeyboardMode(FALSE);
        // The click may close the popup and delete this panel: only the bar is used afterwards.
        button->OnClick(button->rect.TopLeft());
        CFrameWnd* frame = bar != nullptr && bar->GetSafeHwnd() != nullptr ? bar->GetTopLevelFrame() : nullptr;
        if (frame != nullptr)
            frame->SetFocus();
        return;
    }
    const HWND menuWindow = menuBar != nullptr ? menuBar->GetSafeHwnd() : nullptr;
    button->NotifyBeforeShowMenu();
    if (menuWindow != nullptr && !::IsWindow(menuWindow))
        return;
    CLxPopupMenu* opened = button->popupMenu;
    if (opened != nullptr && ::IsWindow(opened->GetSafeHwnd()))
        opened->SendMessage(WM_KEYDOWN, VK_HOME);
}

void CLxRibbonPanel::SetFocusedElement(CLxBaseRibbonElement* element)
{
    if (CLxBaseRibbonElement* old = GetFocused()) {
        old->focused = FALSE;
        old->OnSetFocus(FALSE);
        if (old != element && old == highlightedElement) {
            old->highlighted = FALSE;
            old->OnHighlight(FALSE);
            highlightedElement = nullptr;
        }
        old->Redraw();
    }
    if (element == nullptr)
        return;
    // One element is highlighted at a time: one the pointer highlighted gives way.
    if (highlightedElement != nullptr && highlightedElement != element) {
        highlightedElement->highlighted = FALSE;
        highlightedElement->Redraw();
    }
    highlightedElement = element;
    element->highlighted = element->focused = TRUE;
    element->OnSetFocus(TRUE);
    element->OnHighlight(TRUE);
    element->Redraw();
}

void CLxRibbonPanel::OnUpdateCmdUI(CLxRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler)
{
    // An element without a command of its own still runs its step: a buttons group passes it to its members.
    // Items of drop-down menus are updated when their menu opens.
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->OnUpdateCmdUI(cmdUI, target, disableIfNoHandler);
    launchButton.OnUpdateCmdUI(cmdUI, target, disableIfNoHandler);
}

BOOL CLxRibbonPanel::SetAccData(CWnd* host, AccessibilityData& accData)
{
    accData.Clear();
    accData.name = name;
    // A panel is a group of its elements; its collapsed-panel button speaks for the popup.
    accData.role = ROLE_SYSTEM_TOOLBAR;
    accData.value = L"Group";
    accData.state = 0;
    CRect location = rect;
    if (host != nullptr && host->GetSafeHwnd() != nullptr)
        host->ClientToScreen(location);
    accData.location = location;
    return TRUE;
}

CLxPopupMenu* CLxRibbonPanel::ShowPopup(CLxBaseRibbonElement* element)
{
    CLxBaseRibbonElement* owner = element != nullptr ? element : &defaultButton;
    CWnd* host = owner->GetParentWnd();
    if (host == nullptr || host->GetSafeHwnd() == nullptr)
        return nullptr;
    if (parentCategory != nullptr && !owner->isQuickAccessCopy)
        parentCategory->EnsureVisible(owner);
    // A panel never laid out measures itself first, at the category's height.
    CWnd* ownerBar = owner->GetOwnerBarWnd();
    if (widths.GetSize() == 0 && parentCategory != nullptr && ownerBar != nullptr &&
        ownerBar->GetSafeHwnd() != nullptr) {
        CClientDC dc(ownerBar);
        const auto font = reinterpret_cast<HFONT>(ownerBar->SendMessage(WM_GETFONT));
        CFont* oldFont = font != nullptr ? dc.SelectObject(CFont::FromHandle(font)) : nullptr;
        RecalcWidths(&dc, parentCategory->GetMaxHeight(&dc));
        if (oldFont != nullptr)
            dc.SelectObject(oldFont);
    }
    CRect screen = owner->rect;
    host->ClientToScreen(&screen);
    const BOOL rtl = (host->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    auto* menu = new CLxRibbonPanelMenu(this, owner);
    if (!menu->ShowPanelPopup(host, CPoint(rtl ? screen.right : screen.left, screen.bottom)))
        return nullptr;
    owner->SetDroppedDown(menu);
    owner->Redraw();
    // The popup shows copies of the elements, which take each command's state now.
    CWnd* bar = ownerBar;
    CFrameWnd* frame = bar != nullptr && bar->GetSafeHwnd() != nullptr ? bar->GetTopLevelFrame() : nullptr;
    if (frame != nullptr && ::IsWindow(menu->GetPanelMenuBar().GetSafeHwnd()))
        menu->GetPanelMenuBar().UpdateCommandUI(frame, frame->m_bAutoMenuEnable);
    return menu;
}
