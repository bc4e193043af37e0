// Default bodies and slots of the services dialogs call, and the active menu.
#include "uilib/dialogs/DialogLinks.h"

// A borrowed pointer: nothing in this file clears it when the menu's window goes, so read it
// through GetActivePopupMenu, which checks the window.
CLxPopupMenu* CLxDialogLinks::activeMenu = nullptr;

// These bodies answer until the toolbars area registers. With no menu window, GetPopupMenuWindow
// and GetActivePopupMenu also give null and ClosePopupMenu sends nothing.
CWnd* CLxToolbarDialogServices::MenuWindow(CLxPopupMenu*) { return nullptr; }
// 4 is the outside code, so callers see the point as lying in no menu; 0 would mean inside.
int CLxToolbarDialogServices::MenuHitTest(CLxPopupMenu*, CPoint) { return 4; }
// The rectangle is left untouched, so it means nothing when null comes back.
CWnd* CLxToolbarDialogServices::MenuParentButtonRect(CLxPopupMenu*, CRect&) { return nullptr; }
BOOL CLxToolbarDialogServices::MenuStaysOpenOnAppDeactivate(CLxPopupMenu*) { return FALSE; }
BOOL CLxToolbarDialogServices::MenuIsFloaty(CLxPopupMenu*) { return FALSE; }
BOOL CLxToolbarDialogServices::MenuIsDialogPopup(CLxPopupMenu*) { return FALSE; }
BOOL CLxToolbarDialogServices::MenuCanScroll(CLxPopupMenu*) { return FALSE; }
BOOL CLxToolbarDialogServices::MenuIsListMode(CLxPopupMenu*) { return FALSE; }
// The owner handle is not written, so a caller must set it beforehand or read it only after TRUE.
BOOL CLxToolbarDialogServices::MenuIsDropDownList(CLxPopupMenu*, HWND*) { return FALSE; }
BOOL CLxToolbarDialogServices::FindMenuBarAtPoint(CLxPopupMenu*, CPoint) { return FALSE; }
BOOL CLxToolbarDialogServices::IsPopupMenuBar(CWnd*) { return FALSE; }
void CLxToolbarDialogServices::CloseDelayedSubMenu(CWnd*) {}
CLxPopupMenu* CLxToolbarDialogServices::MenuOfBar(CWnd*) { return nullptr; }
BOOL CLxToolbarDialogServices::CustomizeModeActive() { return FALSE; }
void CLxToolbarDialogServices::AddCommandUsage(UINT) {}
BOOL CLxToolbarDialogServices::IsToolBar(CWnd*) { return FALSE; }

BOOL CLxRibbonDialogServices::IsBackstageView(CWnd*) { return FALSE; }
BOOL CLxRibbonDialogServices::DrawBackstageWatermark(CWnd*, CDC*, const CRect&) { return FALSE; }
BOOL CLxRibbonDialogServices::DrawSheetPageWatermark(CWnd*, CDC*)
{
    return FALSE;
}

BOOL CLxCustomizeDialogServices::InvokeUserTool(UINT) { return FALSE; }
BOOL CLxCustomizeDialogServices::IsUserToolCommand(UINT) { return FALSE; }
UINT CLxCustomizeDialogServices::UserToolsPlaceholder()
{
    return 0;
}
BOOL CLxCustomizeDialogServices::GetUserTools(CUIntArray& commands, CStringArray& texts)
{
    // Emptied even without user tools, so entries from an earlier call cannot be taken for tools.
    commands.RemoveAll();
    texts.RemoveAll();
    return FALSE;
}
BOOL CLxCustomizeDialogServices::CopyUserToolIcon(UINT)
{
    return FALSE;
}
BOOL CLxCustomizeDialogServices::DrawUserToolIcon(UINT, CDC*, const CRect&)
{
    return FALSE;
}
void CLxCustomizeDialogServices::OnShowToolBar(CWnd*, BOOL) {}
BOOL CLxCustomizeDialogServices::EditButtonAppearance(CWnd*, CObject*, BOOL)
{
    return FALSE;
}
void CLxCustomizeDialogServices::OnCustomizeMenuClosed(CLxPopupMenu*) {}
void CLxCustomizeDialogServices::OnMenusReset(CWnd*, CDocTemplate*) {}

// The rectangle stays as it came, which lets CLxControlsLayout::GetHostRect ask the sheets,
// docking and frames services in turn until one answers TRUE.
BOOL CLxLayoutHostServices::AdjustLayoutHostRect(CWnd*, CRect&)
{
    return FALSE;
}

namespace {

// Each slot function builds its statics on the first call, so it also works during another file's
// static initialisation. The defaults come first because the slot is built with them, and since
// statics are destroyed in reverse order they also outlive it.
CLxServicesSlot& ToolbarDialogServicesSlot()
{
    static CLxToolbarDialogServices defaults;
    static CLxServicesSlot slot("toolbars", "CLxToolbarDialogServices", defaults);
    return slot;
}

CLxServicesSlot& RibbonDialogServicesSlot()
{
    static CLxRibbonDialogServices defaults;
    static CLxServicesSlot slot("ribbon", "CLxRibbonDialogServices", defaults);
    return slot;
}

CLxServicesSlot& CustomizeDialogServicesSlot()
{
    static CLxCustomizeDialogServices defaults;
    static CLxServicesSlot slot("customize", "CLxCustomizeDialogServices", defaults);
    return slot;
}

// Sheets, docking and frames share one service class but have separate slots and defaults objects,
// so registering one area leaves the other two as they were.
CLxServicesSlot& SheetLayoutServicesSlot()
{
    static CLxLayoutHostServices defaults;
    static CLxServicesSlot slot("sheets", "CLxLayoutHostServices", defaults);
    return slot;
}

CLxServicesSlot& DockingLayoutServicesSlot()
{
    static CLxLayoutHostServices defaults;
    static CLxServicesSlot slot("docking", "CLxLayoutHostServices", defaults);
    return slot;
}

CLxServicesSlot& FrameLayoutServicesSlot()
{
    static CLxLayoutHostServices defaults;
    static CLxServicesSlot slot("frames", "CLxLayoutHostServices", defaults);
    return slot;
}

// The slots exist from their first use, which may come from another file's static initialisation, and at the
// latest from this file's: every slot of a linked file is listed.
bool ListSlots()
{
    ToolbarDialogServicesSlot();
    RibbonDialogServicesSlot();
    CustomizeDialogServicesSlot();
    SheetLayoutServicesSlot();
    DockingLayoutServicesSlot();
    FrameLayoutServicesSlot();
    return true;
}

// Exists for the side effect of its initialiser, which runs ListSlots; the value itself is not
// read.
[[maybe_unused]] const bool g_slotsListed = ListSlots();

} // namespace

CLxToolbarDialogServices& LxToolbarDialogServices()
{
    // The downcast holds because this slot gets only its own defaults object or what the typed
    // setter below passes in. Keep the same pairing for the other slots: a setter of another
    // service type would still compile but break the cast.
    return static_cast<CLxToolbarDialogServices&>(ToolbarDialogServicesSlot().Current());
}

CLxToolbarDialogServices* LxSetToolbarDialogServices(CLxToolbarDialogServices* services)
{
    return static_cast<CLxToolbarDialogServices*>(ToolbarDialogServicesSlot().Set(services));
}

CLxRibbonDialogServices& LxRibbonDialogServices()
{
    return static_cast<CLxRibbonDialogServices&>(RibbonDialogServicesSlot().Current());
}

CLxRibbonDialogServices* LxSetRibbonDialogServices(CLxRibbonDialogServices* services)
{
    return static_cast<CLxRibbonDialogServices*>(RibbonDialogServicesSlot().Set(services));
}

CLxCustomizeDialogServices& LxCustomizeDialogServices()
{
    return static_cast<CLxCustomizeDialogServices&>(CustomizeDialogServicesSlot().Current());
}

CLxCustomizeDialogServices* LxSetCustomizeDialogServices(CLxCustomizeDialogServices* services)
{
    return static_cast<CLxCustomizeDialogServices*>(CustomizeDialogServicesSlot().Set(services));
}

CLxLayoutHostServices& LxSheetLayoutServices()
{
    return static_cast<CLxLayoutHostServices&>(SheetLayoutServicesSlot().Current());
}

CLxLayoutHostServices* LxSetSheetLayoutServices(CLxLayoutHostServices* services)
{
    return static_cast<CLxLayoutHostServices*>(SheetLayoutServicesSlot().Set(services));
}

CLxLayoutHostServices& LxDockingLayoutServices()
{
    return static_cast<CLxLayoutHostServices&>(DockingLayoutServicesSlot().Current());
}

CLxLayoutHostServices* LxSetDockingLayoutServices(CLxLayoutHostServices* services)
{
    return static_cast<CLxLayoutHostServices*>(DockingLayoutServicesSlot().Set(services));
}

CLxLayoutHostServices& LxFrameLayoutServices()
{
    return static_cast<CLxLayoutHostServices&>(FrameLayoutServicesSlot().Current());
}

CLxLayoutHostServices* LxSetFrameLayoutServices(CLxLayoutHostServices* services)
{
    return static_cast<CLxLayoutHostServices*>(FrameLayoutServicesSlot().Set(services));
}

CWnd* GetPopupMenuWindow(CLxPopupMenu* menu)
{
    if (menu == nullptr)
        return nullptr;
    CWnd* window = LxToolbarDialogServices().MenuWindow(menu);
    // The handle is checked as well, since a CWnd object can outlive its window.
    return window != nullptr && ::IsWindow(window->GetSafeHwnd()) ? window : nullptr;
}

CLxPopupMenu* GetActivePopupMenu()
{
    CLxPopupMenu* menu = CLxDialogLinks::activeMenu;
    // A menu whose window is gone counts as no active menu; activeMenu itself is left unchanged.
    return GetPopupMenuWindow(menu) != nullptr ? menu : nullptr;
}

void ClosePopupMenu(CLxPopupMenu* menu)
{
    // Sent rather than posted, so the menu's window has handled WM_CLOSE when this returns; do not
    // count on the menu pointer afterwards.
    if (CWnd* window = GetPopupMenuWindow(menu))
        window->SendMessage(WM_CLOSE);
}
