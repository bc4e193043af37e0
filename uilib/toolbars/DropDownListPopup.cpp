// CLxDropDownListPopup: list mode, selection and keys of a drop-down list shown as a popup menu.
#include "framework/Pch.h"
#include "uilib/toolbars/DropDownListPopup.h"

#include "framework/PropertySheet.h"
#include "uilib/dialogs/DlgImplHost.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Shows the items of a drop-down list as a popup menu in list mode and passes keys, choices,
// measuring and drawing back to the list. Two numberings meet here: the bar counts separators as
// buttons, the list does not count them as items, and ButtonOfItem and ItemOfButton translate
// between them. The list pointer is cleared in PostNcDestroy, so the handlers that forward to the
// list test it first.
IMPLEMENT_DYNAMIC(CLxDropDownListPopup, CLxPopupMenu)

BEGIN_MESSAGE_MAP(CLxDropDownListPopup, CLxPopupMenu)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CLxDropDownListPopup::CLxDropDownListPopup(CLxDropDownList* list) : m_list(list)
{
    m_animationDisabled = TRUE;
    m_animationDone = TRUE;
    m_shadowPending = FALSE;
    m_shadowDepth = 0;
    m_destroyMenu = FALSE;
    SetScrollBarMode(TRUE);
    // The list is read here without a test, so the constructor needs a valid one.
    SetMaxHeight(list->maxHeight);
}

BOOL CLxDropDownListPopup::Open(CPoint at, CWnd* owner)
{
    // List mode and minimum width are set first, so that they already hold while CreatePopup
    // builds the window.
    m_bar.SetListMode(TRUE);
    m_bar.SetMinWidth(m_list->minWidth);
    if (!CreatePopup(owner, at.x, at.y, m_list->GetItemMenu(), FALSE, TRUE))
        return FALSE;
    // Set only after success: when creation fails, PostNcDestroy still finds FALSE and does not
    // call the list.
    m_tellList = TRUE;
    m_bar.AdjustLocations();
    m_bar.SetNoImageColumn(TRUE);
    SelectItem(m_list->GetRememberedSelection());
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect window;
    GetWindowRect(window);
    UpdateShadow(window);
    // The owner's library dialog or property page closes the list on a click outside it.
    CWnd* parent = owner != nullptr ? owner->GetParent() : nullptr;
    if (auto* dialog = DYNAMIC_DOWNCAST(CLxDialog, parent))
        dialog->SetActivePopupMenu(this);
    else if (auto* page = dynamic_cast<CLxDlgImplHost<CPropertyPage>*>(parent))
        page->m_impl.SetActiveMenu(this);
    return TRUE;
}

void CLxDropDownListPopup::MakeVertResizable(int minHeight)
{
    if (m_bar.GetSafeHwnd() == nullptr)
        return;
    EnableVertResize(minHeight);
    RecalcLayout();
    // The shadow comes last because the new layout may have changed the window's size.
    UpdateShadow();
}

void CLxDropDownListPopup::PostNcDestroy()
{
    // The pointer is cleared before the list is told, so a call back into this popup finds no
    // list. The base call comes last and no member is used after it.
    CLxDropDownList* list = m_tellList ? m_list : nullptr;
    m_list = nullptr;
    if (list != nullptr)
        list->OnPopupDestroyed();
    CLxPopupMenu::PostNcDestroy();
}

// With the buttons A, separator, B, item 1 is button 2. A negative index or one past the last item
// gives -1.
int CLxDropDownListPopup::ButtonOfItem(int index) const
{
    int item = 0;
    for (int i = 0; i < m_bar.GetCount(); ++i) {
        const CLxToolbarButton* button = m_bar.GetButton(i);
        if (button == nullptr || (button->m_nStyle & kButtonSeparator))
            continue;
        if (item++ == index)
            return i;
    }
    return -1;
}

// The reverse count: in A, separator, B, button 2 has one item before it and is item 1, while
// button 1 is a separator and gives -1.
int CLxDropDownListPopup::ItemOfButton(int buttonIndex) const
{
    if (buttonIndex < 0 || buttonIndex >= m_bar.GetCount())
        return -1;
    int item = 0;
    for (int i = 0; i < buttonIndex; ++i) {
        const CLxToolbarButton* button = m_bar.GetButton(i);
        if (button != nullptr && !(button->m_nStyle & kButtonSeparator))
            ++item;
    }
    const CLxToolbarButton* button = m_bar.GetButton(buttonIndex);
    return button != nullptr && !(button->m_nStyle & kButtonSeparator) ? item : -1;
}

int CLxDropDownListPopup::GetHighlightedItem()
{
    return ItemOfButton(m_bar.GetHighlightedIndex());
}

BOOL CLxDropDownListPopup::GetItemText(int index, CString& text)
{
    const CLxToolbarButton* button = m_bar.GetButton(ButtonOfItem(index));
    if (button == nullptr)
        return FALSE;
    text = button->m_strText;
    return TRUE;
}

void CLxDropDownListPopup::SelectItem(int index)
{
    const int button = ButtonOfItem(index);
    if (index < 0 || button < 0 || m_bar.GetSafeHwnd() == nullptr)
        return;
    m_bar.HighlightButton(button);
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS};
    if (m_scrollBar.GetSafeHwnd() == nullptr || !::GetScrollInfo(m_scrollBar.GetSafeHwnd(), SB_CTL, &info))
        info.nMax = 0;
    // The item is put in the top row as far as the scroll range allows: with a maximum of 9, item
    // 4 gives row 4 and item 12 gives row 9. Without a scroll bar the row is 0.
    const int row = std::clamp(index, 0, std::max(0, info.nMax));
    // When the row is already on top only the highlight has changed, and a repaint is enough.
    if (m_bar.GetFirstVisibleRow() == row) {
        m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    m_bar.SetFirstVisibleRow(row);
    m_bar.AdjustLocations();
    if (m_scrollBar.GetSafeHwnd() != nullptr)
        m_scrollBar.SetScrollPos(row, TRUE);
    RecalcLayout();
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxDropDownListPopup::OnMenuKey(UINT key, UINT repeat, UINT flags)
{
    // Goes straight to the base class: through this class's OnKeyDown the list's HandleKey would
    // be asked again.
    CLxPopupMenu::OnKeyDown(key, repeat, flags);
}

void CLxDropDownListPopup::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // The list has the first say, and the menu handles a key only when the list declines it or is
    // gone.
    if (m_list == nullptr || !m_list->HandleKey(key, repeat, flags))
        CLxPopupMenu::OnKeyDown(key, repeat, flags);
}

BOOL CLxDropDownListPopup::HasFocusInside() const
{
    return m_list != nullptr && m_list->HasFocusInside();
}

void CLxDropDownListPopup::OnChooseItem(UINT command)
{
    if (m_list != nullptr)
        m_list->OnChooseItem(static_cast<int>(command));
}

void CLxDropDownListPopup::OnChangeHotItem(int index)
{
    // The menu reports a button index; no button or a separator reaches the list as -1.
    if (m_list != nullptr)
        m_list->OnChangeHotItem(ItemOfButton(index));
}

BOOL CLxDropDownListPopup::MeasureListItem(CDC* pDC, CLxToolbarMenuButton* item, CSize& size)
{
    if (m_list == nullptr)
        return FALSE;
    // The incoming size is handed to the list as a starting value and replaced by its answer.
    size = m_list->GetItemSize(pDC, ItemOfButton(m_bar.ButtonToIndex(item)), size);
    return TRUE;
}

BOOL CLxDropDownListPopup::DrawListItem(CDC* pDC, CLxToolbarMenuButton* item, const CRect& rect, BOOL highlighted)
{
    if (m_list == nullptr)
        return FALSE;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // List entries are never shown disabled: the list draws each one in the colour of an enabled item.
    const COLORREF color = look->GetMenuItemTextColor(item, highlighted, FALSE);
    // The highlight is painted before the list draws, so the text lies on top of it. The list gets
    // the whole rectangle, not the copy passed to the visual manager.
    if (highlighted) {
        CRect textRect = rect;
        look->DrawHighlightedMenuItem(pDC, item, rect, textRect, 0, 0);
    }
    // Colour and background mode are put back afterwards, so that one item's settings do not carry
    // over to what is drawn next.
    const COLORREF savedColor = pDC->SetTextColor(color);
    const int savedMode = pDC->SetBkMode(TRANSPARENT);
    m_list->OnDrawItem(pDC, rect, ItemOfButton(m_bar.ButtonToIndex(item)), item->m_strText, highlighted);
    pDC->SetBkMode(savedMode);
    pDC->SetTextColor(savedColor);
    return TRUE;
}
