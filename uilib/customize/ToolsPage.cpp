// CLxToolsPage: edits the user tools manager's list at once: names, order, command, arguments, folder.
#include "framework/Pch.h"
#include "uilib/customize/ToolsPage.h"

#include "framework/CommonDialogs.h"
#include "framework/DataExchange.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/ToolbarCustomize.h"
#include "uilib/customize/UserToolsManager.h"

namespace {

// Keeps the rows of the list, the three edits and the manager's tools in step, so that changes go
// straight into the manager's own objects. A row's item data is the pointer of its tool, and
// through that link the list's callbacks rename, move or delete the right one. Selecting a row
// makes its tool m_selected and fills the edits from it; typing in the edits writes back into that
// tool. m_filling marks the page's own writes, so that they are not taken for typing. The tools
// belong to the manager, so a removed one must leave m_selected before the selection is read
// again.
CLxUserTool* ToolOfItem(const CToolsList& list, int index)
{
    return index >= 0 ? reinterpret_cast<CLxUserTool*>(list.GetItemData(index)) : nullptr;
}

} // namespace

void CToolsList::OnSelectionChanged()
{
    m_page.OnToolSelected();
}

BOOL CToolsList::OnBeforeRemoveItem(int index)
{
    if (CLxUserTool* tool = ToolOfItem(*this, index)) {
        if (CLxUserToolsManager::Instance != nullptr)
            CLxUserToolsManager::Instance->RemoveTool(tool);
    }
    // RemoveTool has deleted the tool by now. OnToolSelected hands the old m_selected to the
    // sheet, so the pointer has to be cleared before the next change of selection.
    m_page.OnToolRemoved();
    return TRUE;
}

// The row exists before its tool does. Without a tool the row is taken out again, so that no row
// stays that cannot be edited; otherwise the item data must be set before OnToolSelected, which
// finds the tool through it.
void CToolsList::OnAfterAddItem(int index)
{
    CLxUserTool* tool = m_page.CreateNewTool();
    if (tool == nullptr) {
        RemoveItem(index);
        return;
    }
    tool->menuText = GetItemText(index);
    SetItemData(index, reinterpret_cast<DWORD_PTR>(tool));
    m_page.OnToolSelected();
}

void CToolsList::OnAfterRenameItem(int index)
{
    if (CLxUserTool* tool = ToolOfItem(*this, index))
        tool->menuText = GetItemText(index);
}

// The manager's list follows the row, so both keep the same order. A row without a tool gives
// null, for which the manager moves nothing.
void CToolsList::OnAfterMoveItemUp(int index)
{
    if (CLxUserToolsManager::Instance != nullptr)
        CLxUserToolsManager::Instance->MoveToolUp(ToolOfItem(*this, index));
}

void CToolsList::OnAfterMoveItemDown(int index)
{
    if (CLxUserToolsManager::Instance != nullptr)
        CLxUserToolsManager::Instance->MoveToolDown(ToolOfItem(*this, index));
}

IMPLEMENT_DYNAMIC(CLxToolsPage, CLxPropertyPage)

BEGIN_MESSAGE_MAP(CLxToolsPage, CLxPropertyPage)
    ON_BN_CLICKED(IDC_LX_TOOL_BROWSE, OnBrowseCommand)
    ON_EN_UPDATE(IDC_LX_TOOL_COMMAND, OnUpdateTool)
    ON_EN_UPDATE(IDC_LX_TOOL_ARGUMENTS, OnUpdateTool)
    ON_EN_UPDATE(IDC_LX_TOOL_FOLDER, OnUpdateTool)
    ON_BN_CLICKED(IDC_LX_TOOL_ARGUMENTS_MENU, OnArgumentsMenu)
    ON_BN_CLICKED(IDC_LX_TOOL_FOLDER_MENU, OnInitialFolderMenu)
END_MESSAGE_MAP()

CLxToolsPage::CLxToolsPage() : CLxPropertyPage(IDD_LX_TOOLS_PAGE), m_list(*this) {}

CLxToolsPage::~CLxToolsPage()
{
    // The buttons hold only sub-menus of these menus. Destroying a menu destroys its sub-menus
    // too, so the loaded handles are the ones to free.
    for (HMENU menu : {m_argumentsMenuLoaded, m_folderMenuLoaded}) {
        if (menu != nullptr)
            ::DestroyMenu(menu);
    }
}

// Bound by the first exchange, before the page's look takes the controls it finds unbound.
void CLxToolsPage::DoDataExchange(CDataExchange* exchange)
{
    CLxPropertyPage::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_LX_TOOL_FOLDER_MENU, m_folderMenu);
    DDX_Control(exchange, IDC_LX_TOOL_ARGUMENTS_MENU, m_argumentsMenu);
    DDX_Control(exchange, IDC_LX_TOOL_ARGUMENTS, m_argumentsEdit);
    DDX_Control(exchange, IDC_LX_TOOL_FOLDER, m_folderEdit);
    DDX_Control(exchange, IDC_LX_TOOL_COMMAND, m_commandEdit);
    DDX_Control(exchange, IDC_LX_TOOL_BROWSE, m_browse);
    DDX_Control(exchange, IDC_LX_TOOLS_LIST, m_list);
}

BOOL CLxToolsPage::OnInitDialog()
{
    CLxPropertyPage::OnInitDialog();
    m_list.SetStandardButtons();
    // The sheet's hook comes before the manager is read, so tools or menu ids set up there already
    // count for the list and the buttons below.
    if (auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet()))
        sheet->OnInitToolsPage();
    // While the rows go in, OnUpdateTool returns at once and cannot write unfinished edits into a
    // tool.
    m_filling = TRUE;
    const CLxUserToolsManager* tools = CLxUserToolsManager::Instance;
    for (POSITION pos = tools != nullptr ? tools->GetTools().GetHeadPosition() : nullptr; pos != nullptr;) {
        auto* tool = static_cast<CLxUserTool*>(tools->GetTools().GetNext(pos));
        m_list.AddItem(tool->menuText, reinterpret_cast<DWORD_PTR>(tool));
    }
    m_filling = FALSE;
    if (tools != nullptr) {
        InitTextMenu(m_folderMenu, tools->initialFolderMenuId, m_folderMenuLoaded);
        InitTextMenu(m_argumentsMenu, tools->argumentsMenuId, m_argumentsMenuLoaded);
    }
    EnableControls();
    return TRUE;
}

void CLxToolsPage::InitTextMenu(CLxMenuButton& button, UINT menuId, HMENU& loaded)
{
    // A menu is loaded once per button. The handle is kept even when it turns out to have no
    // sub-menu, so the destructor still frees it.
    if (menuId == 0 || loaded != nullptr)
        return;
    loaded = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(menuId));
    HMENU items = loaded != nullptr ? ::GetSubMenu(loaded, 0) : nullptr;
    if (items == nullptr || button.GetSafeHwnd() == nullptr)
        return;
    button.menu = items;
    button.rightArrow = TRUE;
    button.ShowWindow(SW_SHOW);
}

// The id of the chosen menu item is also the id of a string resource; an item without such a
// string types nothing. The text is sent as one WM_CHAR per character, so the edit treats it as
// typing: it replaces selected text, and the edit's update notifications carry it into the tool.
void CLxToolsPage::TypeChosenText(const CLxMenuButton& button, UINT editId)
{
    CString text;
    if (button.menuResult <= 0 || !text.LoadString(button.menuResult))
        return;
    CWnd* edit = GetDlgItem(editId);
    for (int i = 0; edit != nullptr && i < text.GetLength(); ++i)
        edit->SendMessage(WM_CHAR, static_cast<WPARAM>(text[i]));
}

void CLxToolsPage::OnArgumentsMenu()
{
    TypeChosenText(m_argumentsMenu, IDC_LX_TOOL_ARGUMENTS);
}

void CLxToolsPage::OnInitialFolderMenu()
{
    TypeChosenText(m_folderMenu, IDC_LX_TOOL_FOLDER);
}

CLxUserTool* CLxToolsPage::CreateNewTool()
{
    CLxUserToolsManager* tools = CLxUserToolsManager::Instance;
    if (tools == nullptr)
        return nullptr;
    // Both ends of the range count: ids 100 to 109 give 109 - 100 + 1 = 10, so the message comes
    // up once ten tools exist. The manager stops at the same limit but only returns null, so the
    // test here is what lets the user know why.
    const int capacity = static_cast<int>(tools->lastCommand - tools->firstCommand + 1);
    if (tools->GetTools().GetCount() >= capacity) {
        CString format;
        format.LoadString(IDS_LX_TOO_MANY_TOOLS);
        CString text;
        text.Format(format, capacity);
        MessageBox(text, nullptr, MB_OK);
        return nullptr;
    }
    return tools->CreateNewTool();
}

void CLxToolsPage::EnableControls()
{
    const BOOL enable = m_selected != nullptr;
    for (int id : {IDC_LX_TOOL_COMMAND, IDC_LX_TOOL_ARGUMENTS, IDC_LX_TOOL_FOLDER, IDC_LX_TOOL_BROWSE,
                   IDC_LX_TOOL_ARGUMENTS_MENU, IDC_LX_TOOL_FOLDER_MENU}) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
    }
}

void CLxToolsPage::OnToolSelected()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet());
    // The sheet hears of the old tool before anything changes and of the new one after the edits
    // are filled. Either pointer is null when there is no selection.
    CLxUserTool* previous = m_selected;
    if (sheet != nullptr)
        sheet->OnBeforeChangeTool(previous);
    m_selected = ToolOfItem(m_list, m_list.GetSelItem());
    // Writing the edits raises their updates: they must not write back into the tool meanwhile.
    m_filling = TRUE;
    SetDlgItemText(IDC_LX_TOOL_COMMAND, m_selected != nullptr ? m_selected->GetCommand() : CString());
    SetDlgItemText(IDC_LX_TOOL_ARGUMENTS, m_selected != nullptr ? m_selected->arguments : CString());
    SetDlgItemText(IDC_LX_TOOL_FOLDER, m_selected != nullptr ? m_selected->initialFolder : CString());
    m_filling = FALSE;
    EnableControls();
    if (sheet != nullptr)
        sheet->OnAfterChangeTool(m_selected);
}

void CLxToolsPage::OnUpdateTool()
{
    if (m_filling)
        return;
    // All three fields are stored whichever edit changed. SetCommand ignores an unchanged text, so
    // typing arguments does not look up the icon again.
    if (m_selected != nullptr) {
        CString command;
        GetDlgItemText(IDC_LX_TOOL_COMMAND, command);
        m_selected->SetCommand(command);
        GetDlgItemText(IDC_LX_TOOL_ARGUMENTS, m_selected->arguments);
        GetDlgItemText(IDC_LX_TOOL_FOLDER, m_selected->initialFolder);
    } else {
        // Without a tool the fields hold nothing.
        m_filling = TRUE;
        for (int id : {IDC_LX_TOOL_COMMAND, IDC_LX_TOOL_ARGUMENTS, IDC_LX_TOOL_FOLDER})
            SetDlgItemText(id, L"");
        m_filling = FALSE;
    }
    EnableControls();
}

void CLxToolsPage::OnBrowseCommand()
{
    const CLxUserToolsManager* tools = CLxUserToolsManager::Instance;
    if (tools == nullptr)
        return;
    CFileDialog dialog(TRUE, tools->defaultExtension, nullptr, 0, tools->browseFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    SetDlgItemText(IDC_LX_TOOL_COMMAND, dialog.GetPathName());
    // Stores the path even if the edit sent no update; if it did, SetCommand finds the same text
    // and does nothing.
    OnUpdateTool();
}

void CLxToolsPage::OnOK()
{
    OnUpdateTool();
    CLxPropertyPage::OnOK();
}

BOOL CLxToolsPage::OnKillActive()
{
    auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet());
    const CLxUserToolsManager* tools = CLxUserToolsManager::Instance;
    // A list the sheet rejects keeps the page active, since FALSE is returned before the base
    // class is asked. Without a sheet or a manager there is nothing to check.
    if (sheet != nullptr && tools != nullptr && !sheet->CheckToolsValidity(tools->GetTools()))
        return FALSE;
    return CLxPropertyPage::OnKillActive();
}
