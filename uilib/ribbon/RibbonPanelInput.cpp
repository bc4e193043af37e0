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

// The first (or last) shown tab stop of the elements.
CLxBaseRibbonElement* PanelEdgeTabStop(const CLxRibbonElementArray& elements, BOOL first)
{
    const INT_PTR count = elements.GetSize();
    for (INT_PTR i = 0; i < count; i++) {
        CLxBaseRibbonElement* candidate = elements[first ? i : count - 1 - i];
        if (candidate->IsTabStop() && !candidate->rect.IsRectEmpty())
            return candidate;
    }
    return nullptr;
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
    if (galleryButton != nullptr) {
        pDC->SetTextColor(text);
        DrawGalleryPopup(pDC);
        pDC->SetTextColor(oldText);
        return;
    }
    const BOOL collapsed = !defaultButton.rect.IsRectEmpty();
    // The look frames a collapsed panel too (or leaves it to its collapsed-panel button's face).
    if (parentCategory != nullptr)
        text = look->DrawRibbonPanel(pDC, this, rect, captionRect);
    if (!collapsed && !captionRect.IsRectEmpty() && MeetsClip(pDC, captionRect))
        look->DrawRibbonPanelCaption(pDC, this, captionRect);
    pDC->SetTextColor(text);
    DrawElements(pDC);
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
        if (hit != nullptr || highlightedElement != nullptr)
            PopRibbonToolTip(this);
        CToolTipCtrl* menuTip = parentMenuBar != nullptr ? parentMenuBar->GetToolTip() : nullptr;
        if (menuTip != nullptr && menuTip->GetSafeHwnd() != nullptr)
            menuTip->SendMessage(TTM_POP);
    }
    if (changed && highlightedElement != nullptr) {
        CLxBaseRibbonElement* old = highlightedElement;
        old->highlighted = FALSE;
        old->OnHighlight(FALSE);
        if (menuMode) {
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
            hit->Redraw();
        }
    }
    if (wasHighlighted != isHighlighted && parentCategory != nullptr) {
        CWnd* host = GetParentWnd();
        if (host != nullptr && host->GetSafeHwnd() != nullptr)
            host->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    if (changed) {
        OnHighlightElement(highlightedElement);
        if (parentMenuBar != nullptr)
            parentMenuBar->OnHighlightElement(highlightedElement);
    }
}

CLxBaseRibbonElement* CLxRibbonPanel::MouseButtonDown(CPoint point)
{
    mouseDown = TRUE;
    CLxBaseRibbonElement* element = highlightedElement;
    if (element == nullptr)
        return nullptr;
    auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, element);
    const BOOL menuPart = button != nullptr && (button->HasMenu() || button->HasDropDownArrow()) &&
                          !button->GetCommandRect().IsRectEmpty() && !button->GetCommandRect().PtInRect(point);
    if (!element->IsDisabled() && !menuPart) {
        element->pressed = TRUE;
        element->Redraw();
    }
    element->OnLButtonDown(point);
    return highlightedElement;
}

void CLxRibbonPanel::MouseButtonUp(CPoint point)
{
    mouseDown = FALSE;
    CLxBaseRibbonElement* element = highlightedElement;
    if (element == nullptr)
        return;
    CWnd* host = GetParentWnd();
    element->OnLButtonUp(point);
    if (host != nullptr && host->GetSafeHwnd() != nullptr && element->pressed) {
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
    // Left in a sub-menu closes it and gives the keys back to the menu it opened from.
    if (menuMode && key == VK_LEFT && parentMenuBar != nullptr &&
        (highlightedElement == nullptr || !highlightedElement->IsMnemonicKeyTipDisabled())) {
        CLxPopupMenu* popup = parentMenuBar->GetPopupMenu();
        if (popup != nullptr && popup->GetParentPopupMenu() != nullptr) {
            popup->CloseMenu(TRUE);
            return TRUE;
        }
    }
    // Right on a menu item with a closed sub-menu opens it with its first item current; the key stays unused.
    if (menuMode && key == VK_RIGHT && highlightedElement != nullptr && highlightedElement->HasMenu() &&
        !highlightedElement->IsDroppedDown() && !highlightedElement->IsDisabled()) {
        highlightedElement->NotifyBeforeShowMenu();
        CLxPopupMenu* opened = highlightedElement->popupMenu;
        if (opened != nullptr && ::IsWindow(opened->GetSafeHwnd()))
            opened->SendMessage(WM_KEYDOWN, VK_HOME);
        return FALSE;
    }
    BOOL activate = key == VK_RETURN || (key == VK_SPACE && spaceActivates);
    CLxBaseRibbonElement* next = nullptr;
    if (key == VK_HOME || key == VK_END) {
        if (menuMode) {
            CLxRibbonElementArray visible;
            GetVisibleElements(visible);
            next = PanelEdgeTabStop(visible, key == VK_HOME);
        }
    } else if (menuMode && !activate && key != VK_TAB && !(key >= VK_LEFT && key <= VK_DOWN)) {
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
    } else if (key == VK_TAB || (key >= VK_LEFT && key <= VK_DOWN)) {
        CLxRibbonElementArray visible;
        GetVisibleElements(visible);
        if (verticalArrowNavigation) {
            for (INT_PTR i = visible.GetSize() - 1; i >= 0; i--) {
                if (!visible[i]->ribbonLookInMenu)
                    visible.RemoveAt(i);
            }
        }
        if (highlightedElement == nullptr) {
            next = PanelEdgeTabStop(visible, key == VK_RIGHT || key == VK_DOWN || key == VK_TAB);
        } else {
            if (galleryButton != nullptr)
                ScrollGalleryForKey(key);
            int edge = 0;
            next = CLxRibbonBar::FindNextElement(key, visible, rect, highlightedElement, FALSE, FALSE, edge);
        }
        // A menu wraps around: Down to the first item, the other keys to the last.
        if (next == nullptr && menuMode && !verticalArrowNavigation)
            next = PanelEdgeTabStop(visible, key == VK_DOWN);
    }
    if (next != nullptr && next != highlightedElement) {
        if (galleryButton != nullptr)
            EnsureGalleryElementVisible(next, TRUE);
        SetFocusedElement(next);
        if (!activate)
            return TRUE;
    }
    if (activate && highlightedElement != nullptr && !highlightedElement->IsDisabled()) {
        highlightedElement->OnKeyTipPressed(FALSE);
        return TRUE;
    }
    return next != nullptr;
}

void CLxRibbonPanel::SetFocusedElement(CLxBaseRibbonElement* element)
{
    if (CLxBaseRibbonElement* old = GetFocused()) {
        old->focused = FALSE;
        old->OnSetFocus(FALSE);
        if (old != element && old == highlightedElement) {
            old->highlighted = FALSE;
            old->OnHighlight(FALSE);
        }
        old->Redraw();
    }
    if (highlightedElement != nullptr && highlightedElement != element) {
        highlightedElement->highlighted = FALSE;
        highlightedElement->Redraw();
    }
    highlightedElement = element;
    if (element == nullptr)
        return;
    element->highlighted = element->focused = TRUE;
    element->OnSetFocus(TRUE);
    element->OnHighlight(TRUE);
    element->Redraw();
}

void CLxRibbonPanel::OnUpdateCmdUI(CLxRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler)
{
    CLxRibbonElementArray all;
    GetElements(all);
    for (INT_PTR i = 0; i < all.GetSize(); i++) {
        CLxBaseRibbonElement* element = all[i];
        if (!LxIsRibbonCommand(element->GetID()) || element->IsKindOf(RUNTIME_CLASS(CLxRibbonDefaultPanelButton)))
            continue;
        cmdUI->element = element;
        cmdUI->m_nID = element->GetID();
        cmdUI->DoUpdate(target, disableIfNoHandler);
    }
    cmdUI->element = nullptr;
}

BOOL CLxRibbonPanel::SetAccData(CWnd* host, AccessibilityData& accData)
{
    accData.Clear();
    accData.name = GetDisplayName();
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
    CRect screen = owner->rect;
    host->ClientToScreen(&screen);
    auto* menu = new CLxRibbonPanelMenu(this, owner);
    if (!menu->ShowPanelPopup(owner->GetOwnerBarWnd(), CPoint(screen.left, screen.bottom)))
        return nullptr;
    owner->SetDroppedDown(menu);
    owner->Redraw();
    // The popup shows copies of the elements, which take each command's state now.
    CWnd* bar = owner->GetOwnerBarWnd();
    CFrameWnd* frame = bar != nullptr && bar->GetSafeHwnd() != nullptr ? bar->GetTopLevelFrame() : nullptr;
    if (frame != nullptr && ::IsWindow(menu->GetPanelMenuBar().GetSafeHwnd()))
        menu->GetPanelMenuBar().UpdateCommandUI(frame, frame->m_bAutoMenuEnable);
    return menu;
}
