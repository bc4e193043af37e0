// Everything the toolbars area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolbarsLayer.h"

#include "uilib/controls/ControlServices.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"

namespace {

// What the looks read of a toolbar button and of the toolbars' shared state.
class ToolbarLookServices : public CLxToolbarLookServices {
public:
    BOOL ReadToolbarButton(CLxToolbarButton* button, LxToolbarButtonLook& look) override
    {
        look.style = button->m_nStyle;
        look.kind = LxButtonPlain;
        look.inPopupMenuBar = FALSE;
        look.customizable = button->IsCustomizable();
        look.droppedDown = button->IsDroppedDown();
        return TRUE;
    }
    BOOL CustomizeMode() override { return CLxToolBar::CustomizeModeActive; }
    COLORREF HotTextColor() override { return CLxToolBar::HotTextColor; }
};

class ToolbarServices : public CLxToolbarServices {
public:
    // Popup menus come with the menus; until then only customisation mode keeps bars from their menus.
    BOOL MenuOrCustomizeActive() override { return CLxToolBar::CustomizeModeActive; }
    // The manager lives until process exit (the toolbars area deletes it then).
    BOOL CreateKeyboardManager() override
    {
        if (CLxKeyboardManager::Instance == nullptr)
            new CLxKeyboardManager;
        return CLxKeyboardManager::Instance != nullptr;
    }
};

// Menus and menu bars answer the defaults until they come.
class ToolbarControlServices : public CLxToolbarControlServices {};
class ToolbarDialogServices : public CLxToolbarDialogServices {};

} // namespace

void LxRegisterToolbarsLayer()
{
    static ToolbarLookServices look;
    static ToolbarServices services;
    static ToolbarControlServices controls;
    static ToolbarDialogServices dialogs;
    LxSetToolbarLookServices(&look);
    LxSetToolbarServices(&services);
    LxSetToolbarControlServices(&controls);
    LxSetToolbarDialogServices(&dialogs);
    LxMarkLayerRegistered("toolbars");
}
