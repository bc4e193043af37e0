// Everything the toolbar layer installs in lower layers.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolbarsLayer.h"

#include "uilib/docking/DockingAccess.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/visual/VisualElementAccess.h"

namespace {

// What the base look reads of a tool-bar button.
BOOL ReadButtonLookOf(CLxToolbarButton* button, LxToolbarButtonLook& look)
{
    look.style = button->m_nStyle;
    look.kind = LxButtonPlain;
    look.inPopupMenuBar = FALSE;
    look.customizable = button->IsCustomizable();
    look.droppedDown = button->IsDroppedDown();
    return TRUE;
}

BOOL CustomizeMode()
{
    return CLxToolBar::CustomizeModeActive;
}

COLORREF HotTextColor()
{
    return CLxToolBar::HotTextColor;
}

// Popup menus come with the menus; until then only customisation mode keeps bars from their menus.
BOOL MenuOrCustomizeActive()
{
    return CLxToolBar::CustomizeModeActive;
}

} // namespace

void LxRegisterToolbarsLayer()
{
    LxToolbarButtonAccess::read = ReadButtonLookOf;
    LxToolbarButtonAccess::customizeMode = CustomizeMode;
    LxToolbarButtonAccess::hotTextColor = HotTextColor;
    LxDockingToolbarAccess::menuOrCustomizeActive = MenuOrCustomizeActive;
}
