// CLxPopupMenuBar: where a command dragged into a menu in customisation mode goes, and the item it becomes.
#include "framework/Pch.h"
#include "uilib/toolbars/PopupMenuBar.h"

#include "uilib/foundation/CommandManager.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

namespace {

// The insertion mark's height; it stands centred on the edge between two rows.
constexpr int kMenuDropMarkHeight = 6;

} // namespace

// Walks the rows from the top and turns the point into an insertion index from 0 to the item
// count. Only the height of the point matters. A palette answers -1 with an empty marker.
int CLxPopupMenuBar::FindDropIndex(CPoint point, CRect& marker) const
{
    marker.SetRectEmpty();
    if (m_paletteMode)
        return -1;
    CRect client;
    GetClientRect(client);
    const int count = GetCount();
    // The empty list must leave here, since the code below reads the last item's rectangle.
    if (count == 0) {
        marker = CRect(client.left, client.top, client.right, client.top + kMenuDropMarkHeight);
        return 0;
    }
    // A point that lies in no row keeps these defaults and appends after the last item.
    int index = count;
    int edge = GetButton(count - 1)->GetRect().bottom;
    for (int i = 0; i < count; ++i) {
        const CRect& row = GetButton(i)->GetRect();
        if (point.y < row.top || point.y >= row.bottom)
            continue;
        // For a row from 20 to 42 the middle is 31: at y = 30 the index is i with the edge at 20,
        // at y = 31 it is i + 1 with the edge at 42.
        const BOOL lowerHalf = point.y >= row.top + row.Height() / 2;
        index = lowerHalf ? i + 1 : i;
        edge = lowerHalf ? row.bottom : row.top;
        break;
    }
    // An edge at 42 gives a mark from 39 to 45.
    marker = CRect(client.left, edge - kMenuDropMarkHeight / 2, client.right, edge + kMenuDropMarkHeight / 2);
    return index;
}

DWORD CLxPopupMenuBar::OnDragOver(IDataObject* data, DWORD keyState, CPoint point)
{
    // While Ctrl is held, the test for the menu's own opener is skipped.
    if (!(keyState & MK_CONTROL)) {
        const CLxPopupMenu* menu = GetPopupMenu();
        CLxToolbarMenuButton* opener = menu != nullptr ? menu->GetParentButton() : nullptr;
        const auto* owner = opener != nullptr ? DYNAMIC_DOWNCAST(CLxToolBar, opener->GetParentWnd()) : nullptr;
        // The opener counts as being moved when the bar that holds it names it as its drag button.
        if (owner != nullptr && owner->GetDragButton() == opener)
            return DROPEFFECT_NONE;
    }
    return CLxToolBar::OnDragOver(data, keyState, point);
}

void CLxPopupMenuBar::DrawDragMarker(CDC* pDC)
{
    if (m_paletteMode)
        CLxToolBar::DrawDragMarker(pDC);
    else
        DrawDragMarkerAcross(pDC, TRUE);
}

CLxToolbarButton* CLxPopupMenuBar::CreateDroppedButton(IDataObject* data)
{
    // The button made by the tool bar is either passed on as it is or replaced and deleted here.
    CLxToolbarButton* button = CLxToolBar::CreateDroppedButton(data);
    if (button == nullptr || button->IsKindOf(RUNTIME_CLASS(CLxToolbarMenuButton)))
        return button;
    // A menu holds menu items: the dropped command becomes one, shown by its text.
    CLxToolbarMenuButton* item = nullptr;
    // A command without text has nothing to show as a menu item, so the result stays null.
    if (!button->m_strText.IsEmpty()) {
        item = new CLxToolbarMenuButton(button->m_nID, nullptr, button->GetImage(), button->m_strText,
                                        button->m_userImage);
        item->m_showText = TRUE;
    }
    // Deleted only now, because the new item is built from its fields.
    delete button;
    return item;
}

BOOL CLxPopupMenuBar::PrepareCustomizeMenu(CLxToolbarButton* button, CMenu* menu)
{
    // The tool bar prepares the menu first; the states set below then override its choices.
    if (!CLxToolBar::PrepareCustomizeMenu(button, menu))
        return FALSE;
    menu->EnableMenuItem(kCustomizeImageCommand, MF_BYCOMMAND | MF_GRAYED);
    menu->EnableMenuItem(kCustomizeTextCommand, MF_BYCOMMAND | MF_ENABLED);
    menu->EnableMenuItem(kCustomizeImageAndTextCommand, MF_BYCOMMAND | MF_ENABLED);
    CLxCommandManager* commands = GetCommandManager();
    // Without a command manager the radio mark falls on "Image and Text".
    const BOOL textOnly = commands != nullptr && commands->IsMenuItemWithoutImage(button->m_nID);
    menu->CheckMenuRadioItem(kCustomizeImageCommand, kCustomizeImageAndTextCommand,
                             textOnly ? kCustomizeTextCommand : kCustomizeImageAndTextCommand, MF_BYCOMMAND);
    button->m_showText = TRUE;
    return TRUE;
}

BOOL CLxPopupMenuBar::OnCustomizeCommand(UINT command)
{
    if (command != kCustomizeTextCommand && command != kCustomizeImageAndTextCommand)
        return CLxToolBar::OnCustomizeCommand(command);
    CLxToolbarButton* button = GetButton(GetSelectedIndex());
    // With no item selected the command still counts as handled.
    if (button == nullptr)
        return TRUE;
    CLxCommandManager* commands = GetCommandManager();
    if (command == kCustomizeTextCommand) {
        if (commands != nullptr)
            commands->EnableMenuItemImage(button->m_nID, FALSE);
    } else if (button->GetImage() >= 0) {
        // A user image passes its own index, any other image -1.
        if (commands != nullptr)
            commands->EnableMenuItemImage(button->m_nID, TRUE, button->m_userImage ? button->GetImage() : -1);
    } else if (!RunAppearanceDialog(*button)) {
        // When the dialog returns false, the relayout is skipped.
        return TRUE;
    }
    RelayoutAfterCustomize();
    return TRUE;
}
