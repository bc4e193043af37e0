// The grid's side of the column filter drop-down: the header item's filter button and the opening of the popup.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/grid/GridFilter.h"
#include "uilib/grid/GridPopupServices.h"

// Works out where a header item's filter button lies and opens the filter popup below it. A header
// click comes to OnHeaderContextMenu, which tells the owner, prepares a menu with the settings
// from EnableFilterMenu and calls ShowFilterPopupMenu; that fills in the record, values and
// position the caller left out.
void CLxGridCtrl::GetColumnButtonRect(CRect& rect, const CRect& itemRect, int column) const
{
    rect.SetRectEmpty();
    if (!HasColumnFilterButton(column))
        return;
    rect = itemRect;
    // The button sits at the right end: in an item from 100 to 220 a button 16 wide takes 204 to
    // 220. A narrower item is all button.
    if (itemRect.Width() > m_nButtonWidth)
        rect.left = rect.right - m_nButtonWidth;
}

void CLxGridCtrl::EnableFilterMenu(BOOL enable, UINT menuId, UINT appliedCommand)
{
    m_bFilterMenu = enable ? TRUE : FALSE;
    m_nFilterMenuId = static_cast<int>(menuId);
    m_nFilterAppliedCommand = static_cast<int>(appliedCommand);
}

void CLxGridCtrl::OnHeaderContextMenu(int column, CRect)
{
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    // The owner is told before the flags are tested, so it gets the click even when the filter
    // menu is off.
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->SendMessage(LXM_GRID_COLUMN_BTN_CLICK, GetDlgCtrlID(), column);
    if (!m_bFilterEnabled || !m_bFilterMenu)
        return;
    const UINT command = m_nFilterAppliedCommand != 0 ? static_cast<UINT>(m_nFilterAppliedCommand) : refilterCommand;
    HMENU loaded = m_nFilterMenuId != 0
                       ? ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<UINT>(m_nFilterMenuId)))
                       : nullptr;
    // The submenu belongs to the loaded menu and is destroyed with it, so only the menus held in
    // loaded and made are destroyed below.
    HMENU commands = loaded != nullptr ? ::GetSubMenu(loaded, 0) : nullptr;
    // A resource menu without a submenu gives no commands either.
    HMENU made = commands == nullptr ? ::CreatePopupMenu() : nullptr;
    ShowFilterPopupMenu(commands != nullptr ? commands : made, command, column, nullptr, CStringList());
    // The popup copied the commands when it was made.
    if (loaded != nullptr)
        ::DestroyMenu(loaded);
    if (made != nullptr)
        ::DestroyMenu(made);
}

BOOL CLxGridCtrl::ShowFilterPopupMenu(HMENU menu, UINT command, int column, DIRU_FILTER_COLUMN_INFO* info,
                                      const CStringList& values, int x, int y)
{
    if (info == nullptr) {
        if (m_pColumnFilter == nullptr)
            return FALSE;
        // This creates a missing record, and in single-column mode it drops the other columns'
        // records as soon as the popup is opened.
        info = m_pColumnFilter->GetColumnFilterInfo(column);
    }
    CStringList columnValues;
    // Rows that are not visible count too, so values the filter has hidden can be chosen again.
    if (values.IsEmpty())
        GetColumnValueList(column, columnValues, TRUE, FALSE);
    // Both coordinates at -1 mean no position was given; others are passed on as they are, in
    // screen coordinates.
    if (x == -1 && y == -1 && column >= 0 && GetSafeHwnd() != nullptr) {
        CRect item;
        m_Columns.GetColumnRect(column, item);
        CRect button;
        GetColumnButtonRect(button, item, column);
        CPoint corner(button.left, button.bottom);
        ClientToScreen(&corner);
        x = corner.x;
        y = corner.y;
    }
    return LxGridPopupServices().OpenFilterPopup(this, menu, command, info, values.IsEmpty() ? columnValues : values,
                                                 CPoint(x, y));
}
