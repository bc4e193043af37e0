// Everything the customize area registers for lower areas: its catalogue for the quick-customise menus and the
// dialogs' questions about property sheets.
#include "framework/Pch.h"
#include "uilib/customize/CustomizeLayer.h"

#include "uilib/customize/ButtonAppearanceDlg.h"
#include "uilib/customize/MenuPage.h"
#include "uilib/customize/ToolbarCustomize.h"
#include "uilib/customize/UserToolsManager.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/frames/CommandNames.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"

namespace {

// A windowless sheet answering for its catalogue.
class SheetCommandNames : public CLxCommandNameList {
public:
    // The sheet is a member, so the catalogue is built with this object and lasts as long as it
    // does.
    SheetCommandNames(CFrameWnd* frame, UINT flags) : m_sheet(frame, TRUE, flags) {}
    LPCTSTR GetCommandName(UINT command) const override { return m_sheet.GetCommandName(command); }

private:
    CLxToolbarCustomize m_sheet;
};

// Answers the frame code's questions about command names and user tools. The tools manager may be
// absent, so its pointer is tested on every call; without it, loading and saving return FALSE and
// the section is not used.
class CustomizeFrameServices : public CLxCustomizeFrameServices {
public:
    CLxCommandNameList* CreateCommandNames(CFrameWnd* frame, UINT flags) override
    {
        // Nothing here keeps the new list, so releasing it falls to the caller.
        return new SheetCommandNames(frame, flags);
    }
    BOOL HasUserTools() override { return CLxUserToolsManager::Instance != nullptr; }
    BOOL LoadUserTools(LPCTSTR section) override
    {
        return CLxUserToolsManager::Instance != nullptr && CLxUserToolsManager::Instance->LoadState(section);
    }
    BOOL SaveUserTools(LPCTSTR section) override
    {
        return CLxUserToolsManager::Instance != nullptr && CLxUserToolsManager::Instance->SaveState(section);
    }
};

// Passes the dialog code's requests on to the user tools manager, the open customisation sheet or
// a menu page. Each of these can be absent at the time of the call, in which case the request does
// nothing or returns FALSE, 0 or an empty list.
class CustomizeDialogServices : public CLxCustomizeDialogServices {
public:
    BOOL InvokeUserTool(UINT command) override
    {
        return CLxUserToolsManager::Instance != nullptr && CLxUserToolsManager::Instance->InvokeTool(command);
    }
    BOOL IsUserToolCommand(UINT command) override
    {
        return CLxUserToolsManager::Instance != nullptr && CLxUserToolsManager::Instance->IsUserToolCommand(command);
    }
    UINT UserToolsPlaceholder() override
    {
        return CLxUserToolsManager::Instance != nullptr ? CLxUserToolsManager::Instance->placeholderCommand : 0;
    }
    // Fills two parallel arrays: texts[i] is the menu text of commands[i], in the manager's order.
    // Both are emptied first, so old contents never remain. TRUE with empty arrays means a manager
    // without tools; FALSE means no manager.
    BOOL GetUserTools(CUIntArray& commands, CStringArray& texts) override
    {
        commands.RemoveAll();
        texts.RemoveAll();
        if (CLxUserToolsManager::Instance == nullptr)
            return FALSE;
        const CObList& tools = CLxUserToolsManager::Instance->GetTools();
        for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
            const auto* tool = static_cast<const CLxUserTool*>(tools.GetNext(pos));
            commands.Add(tool->commandId);
            texts.Add(tool->menuText);
        }
        return TRUE;
    }
    BOOL CopyUserToolIcon(UINT command) override
    {
        CLxUserTool* tool =
            CLxUserToolsManager::Instance != nullptr ? CLxUserToolsManager::Instance->FindTool(command) : nullptr;
        return tool != nullptr && tool->CopyIconToClipboard();
    }
    BOOL DrawUserToolIcon(UINT command, CDC* dc, const CRect& rect) override
    {
        CLxUserTool* tool =
            CLxUserToolsManager::Instance != nullptr ? CLxUserToolsManager::Instance->FindTool(command) : nullptr;
        if (tool == nullptr || dc == nullptr)
            return FALSE;
        // The drawing's own outcome is not examined, so TRUE means that the tool was found and
        // asked to draw.
        tool->DrawToolIcon(dc, rect);
        return TRUE;
    }
    void OnShowToolBar(CWnd* bar, BOOL show) override
    {
        // Windows that are not a CLxToolBar become null in the downcast and are ignored, as is
        // every call made while no customisation sheet is current.
        auto* toolBar = bar != nullptr ? DYNAMIC_DOWNCAST(CLxToolBar, bar) : nullptr;
        if (CLxToolbarCustomize::Current != nullptr && toolBar != nullptr)
            CLxToolbarCustomize::Current->OnShowToolBar(toolBar, show);
    }
    BOOL EditButtonAppearance(CWnd* bar, CObject* item, BOOL menuMode) override
    {
        auto* button = item != nullptr ? DYNAMIC_DOWNCAST(CLxToolbarButton, item) : nullptr;
        if (button == nullptr)
            return FALSE;
        // The dialog works directly on the caller's button and on the image collections shared by
        // all toolbars. It is modal, so it can live on the stack, and only closing it with OK
        // returns TRUE.
        CButtonAppearanceDlg dialog(button, CLxToolBar::UserImages, &CLxToolBar::ScaledUserImages, bar, 0, menuMode);
        return dialog.DoModal() == IDOK;
    }
    void OnCustomizeMenuClosed(CLxPopupMenu* menu) override
    {
        // The page the menu was made for, in whatever sheet; else the open customisation sheet's.
        CLxMenuPage* page = DYNAMIC_DOWNCAST(CLxMenuPage, menu->GetCustomizePage());
        if (page == nullptr && CLxToolbarCustomize::Current != nullptr)
            page = CLxToolbarCustomize::Current->GetMenuPage();
        // A page object can exist before its window does or after it is gone, so the handle is
        // tested as well as the pointer. The menu itself must not be null, since it is read above
        // without a test.
        if (page != nullptr && page->GetSafeHwnd() != nullptr)
            page->CloseContextMenu(menu);
    }
    void OnMenusReset(CWnd* customizePage, CDocTemplate* activeTemplate) override
    {
        CLxMenuPage* page = customizePage != nullptr ? DYNAMIC_DOWNCAST(CLxMenuPage, customizePage) : nullptr;
        // Only a live CLxMenuPage is refreshed; another kind of page, or one without a window, is
        // left as it is.
        if (page != nullptr && page->GetSafeHwnd() != nullptr)
            page->SelectMenu(activeTemplate, FALSE);
    }
};

} // namespace

// Call this before lower areas need these services. The service objects are static because only
// their addresses are handed over, and they must outlive this function. A repeated call passes the
// same two objects again. The layer is marked as registered last, when both services are in place.
void LxRegisterCustomizeLayer()
{
    static CustomizeFrameServices frames;
    static CustomizeDialogServices dialogs;
    LxSetCustomizeFrameServices(&frames);
    LxSetCustomizeDialogServices(&dialogs);
    LxMarkLayerRegistered("customize");
}
