// CLxToolbarCustomize: the customisation sheet, its catalogue of commands by category and customisation mode.
#include "framework/Pch.h"
#include "uilib/customize/ToolbarCustomize.h"
#include "uilib/customize/CustomizeLayer.h"

#include "framework/DocTemplate.h"
#include "framework/WaitCursor.h"
#include "uilib/customize/CustomizePage.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/ImageEditDlg.h"
#include "uilib/customize/KeyboardPage.h"
#include "uilib/customize/MenuPage.h"
#include "uilib/customize/MousePage.h"
#include "uilib/customize/OptionsPage.h"
#include "uilib/customize/ToolbarsPage.h"
#include "uilib/customize/ToolsPage.h"
#include "uilib/customize/UserToolsManager.h"
#include "uilib/dialogs/MessageBox.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/ReBar.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/MouseManager.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/TearOffIdManager.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

// Builds a property sheet from the library's pages and extra ones of the caller, and holds the
// catalogue of commands those pages offer. The catalogue maps a category name to a list of button
// copies; AddMenuCommands walks the menus, AddButtonToCategory picks a text, and AddCopy stores
// the copy in its category and again in the all-commands one. CreateModeless opens the sheet and
// puts the frame into customisation mode. Closing goes through OnCommand to PostNcDestroy, which
// ends the mode and deletes the sheet, so the sheet must be made with new.
IMPLEMENT_DYNAMIC(CLxToolbarCustomize, CLxPropertySheet)

BEGIN_MESSAGE_MAP(CLxToolbarCustomize, CLxPropertySheet)
    ON_WM_HELPINFO()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CLxToolbarCustomize* CLxToolbarCustomize::Current = nullptr;

namespace {

// The MDI and the plain frame class each hold their own frame implementation, so both are tried; a
// null frame or one of another class gives null.
CLxFrameImpl* CustomizeFrameImpl(CFrameWnd* frame)
{
    if (auto* mdi = frame != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame) : nullptr)
        return &mdi->GetFrameImpl();
    auto* plain = frame != nullptr ? DYNAMIC_DOWNCAST(CLxFrameWnd, frame) : nullptr;
    return plain != nullptr ? &plain->GetFrameImpl() : nullptr;
}

CString LoadCustomizeString(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// A menu path as a customisation-list text: each word capitalised, spaces removed, cut at the first tab.
CString MenuPathText(const CString& path)
{
    CString text = path;
    // Stopping one short of the end keeps the write at i + 1 inside the text. "FileSave as\tF12"
    // becomes "FileSave As\tF12", then "FileSaveAs\tF12", and "FileSaveAs" is returned.
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        if (text[i] == L' ')
            text.SetAt(i + 1, static_cast<wchar_t>(::towupper(text[i + 1])));
    }
    text.Remove(L' ');
    const int tab = text.Find(L'\t');
    return tab >= 0 ? text.Left(tab) : text;
}

BOOL StaysEnabledInCustomizeMode(CWnd* child)
{
    if (child->IsKindOf(RUNTIME_CLASS(CLxDockBar)) || child->IsKindOf(RUNTIME_CLASS(CLxReBar)) ||
        child->IsKindOf(RUNTIME_CLASS(CLxToolBar)))
        return TRUE;
    // Outlook bars take dropped commands too; their class lives with the panes, found by name when linked in.
    static CRuntimeClass* const outlookBar = CRuntimeClass::FromName("CLxOutlookBar");
    // The class is looked up once, on the first call that gets this far, and the result is kept,
    // null included.
    return outlookBar != nullptr && child->IsKindOf(outlookBar);
}

} // namespace

CLxToolbarCustomize::CLxToolbarCustomize(CFrameWnd* frame, BOOL fromMenus, UINT flags,
                                         CList<CRuntimeClass*, CRuntimeClass*>* pages)
    : CLxPropertySheet(L"", frame, 0), m_frame(frame), m_fromMenus(fromMenus), m_flags(flags),
      m_keepAmpersands((flags & KeepAmpersands) != 0)
{
    LxEnsureCustomizeLayer();
    EnableVisualManagerMode(g_globalUiData.styledBuiltInDialogs, TRUE);
    // The caller passes classes, not pages: the sheet makes the objects and owns them. An object
    // that is not a property page is deleted at once, and a class that cannot create one adds
    // nothing.
    if (pages != nullptr) {
        for (POSITION pos = pages->GetHeadPosition(); pos != nullptr;) {
            CRuntimeClass* pageClass = pages->GetNext(pos);
            CObject* page = pageClass != nullptr ? pageClass->CreateObject() : nullptr;
            if (page != nullptr && page->IsKindOf(RUNTIME_CLASS(CPropertyPage)))
                m_extraPages.AddTail(page);
            else
                delete page;
        }
    }
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // Dropping the flag here makes the Options page hide the box, since that page reads the
    // sheet's flags.
    if (look == nullptr || !look->IsCustomizeOptionSupported())
        m_flags &= ~Look2000;
    // This bit is dropped even when the caller passes it.
    m_flags &= ~0x040u;
    if (CLxFrameImpl* impl = CustomizeFrameImpl(frame)) {
        m_hasMenuBar = impl->menuBar != nullptr;
        // This command is kept out of the catalogue by IsCatalogueCommand; 0 excludes nothing.
        m_excludedCommand = impl->barsMenuItemId;
    }
    m_commandsPage = new CLxCustomizePage;
    m_toolbarsPage = new CLxToolbarsPage(frame);
    m_keyboardPage = new CLxKeyboardPage(frame, fromMenus);
    if (!(m_flags & NoTools))
        m_toolsPage = new CLxToolsPage;
    AddPage(m_commandsPage);
    AddPage(m_toolbarsPage);
    if (m_toolsPage != nullptr && CLxUserToolsManager::Instance != nullptr)
        AddPage(m_toolsPage);
    // The mouse, menu and keyboard pages are made even when they are not added below, so the code
    // that uses or deletes them needs no test. Only the tools page can be left out, by NoTools.
    m_mousePage = new CLxMousePage;
    m_menuPage = new CLxMenuPage(frame, fromMenus);
    // Without an accelerator table or a keyboard manager there are no shortcuts to edit, so the
    // page is left out.
    if (CLxKeyboardManager::Instance != nullptr && frame != nullptr && frame->m_hAccelTable != nullptr)
        AddPage(m_keyboardPage);
    if (CLxContextMenuManager::Instance != nullptr || m_hasMenuBar)
        AddPage(m_menuPage);
    if (CLxMouseManager::Instance != nullptr)
        AddPage(m_mousePage);
    for (POSITION pos = m_extraPages.GetHeadPosition(); pos != nullptr;)
        AddPage(static_cast<CPropertyPage*>(m_extraPages.GetNext(pos)));
    m_optionsPage = new CLxOptionsPage(m_hasMenuBar);
    AddPage(m_optionsPage);

    SetTitle(LoadCustomizeString(IDS_LX_CUSTOMIZE));
    // The name must be set before the first command is added, because AddButtonToCategory files a
    // second copy under it.
    m_allCategory = LoadCustomizeString(IDS_LX_ALL_COMMANDS);
    m_commandsPage->SetAllCategory(m_allCategory);
    m_keyboardPage->SetAllCategory(m_allCategory);
    if (m_fromMenus)
        FillCategoriesFromMenus();
    const CString newMenu = LoadCustomizeString(IDS_LX_NEW_MENU);
    CLxToolbarMenuButton newMenuButton(0, nullptr, -1, newMenu);
    // The new menu entry has a category of its own with the same name. Its command id is 0, so
    // ListedCategories leaves that category out unless all are asked for.
    AddButtonToCategory(newMenu, newMenuButton);
}

CLxToolbarCustomize::~CLxToolbarCustomize()
{
    // The lists only point at their buttons; the buttons themselves are deleted once, through
    // m_ownedCopies.
    for (POSITION pos = m_categories.GetStartPosition(); pos != nullptr;) {
        CString name;
        CObList* list = nullptr;
        m_categories.GetNextAssoc(pos, name, list);
        delete list;
    }
    for (POSITION pos = m_ownedCopies.GetHeadPosition(); pos != nullptr;)
        delete m_ownedCopies.GetNext(pos);
    // Pages that were never added to the sheet are deleted here too; deleting a null tools page
    // does nothing.
    delete m_commandsPage;
    delete m_toolbarsPage;
    delete m_optionsPage;
    delete m_keyboardPage;
    delete m_toolsPage;
    delete m_mousePage;
    delete m_menuPage;
    for (POSITION pos = m_extraPages.GetHeadPosition(); pos != nullptr;)
        delete m_extraPages.GetNext(pos);
}

BOOL CLxToolbarCustomize::EditImage(CWnd* parent, HBITMAP bitmap, int bitsPerPixel)
{
    CLxImageEditDlg editor(bitmap, parent, bitsPerPixel);
    return editor.DoModal() == IDOK;
}

BOOL CLxToolbarCustomize::CreateModeless()
{
    // The sheet is laid out from right to left when its frame is.
    const DWORD exStyle = m_frame != nullptr && (m_frame->GetExStyle() & WS_EX_LAYOUTRTL) ? WS_EX_LAYOUTRTL : 0;
    // The system disables the sheet's Help button on every page that has no help.
    if ((m_flags & NoHelp) == 0) {
        // The flags are set before Create because the system reads them when it builds the sheet
        // and its pages.
        for (int i = 0; i < GetPageCount(); ++i)
            GetPage(i)->m_psp.dwFlags |= PSP_HASHELP;
    }
    if (!Create(m_frame, static_cast<DWORD>(-1), exStyle) || GetSafeHwnd() == nullptr)
        return FALSE;
    // The mode starts only once the sheet exists, so a failed creation leaves the frame as it was.
    SwitchCustomizeMode(TRUE);
    return TRUE;
}

BOOL CLxToolbarCustomize::IsCatalogueCommand(const CLxToolbarButton& button) const
{
    // Three things keep a command out: being the excluded command of the frame, a button that
    // refuses customisation, and an entry in the toolbars' list of forbidden commands.
    if (m_excludedCommand != 0 && button.m_nID == m_excludedCommand)
        return FALSE;
    if (!button.IsCustomizable())
        return FALSE;
    return CLxToolBar::ForbiddenCommands.Find(button.m_nID) == nullptr;
}

void CLxToolbarCustomize::AddButtonToCategory(LPCTSTR category, const CLxToolbarButton& button, int insert)
{
    if (category == nullptr || !IsCatalogueCommand(button))
        return;
    CString text = button.m_strText;
    text.Trim();
    CLxUserToolsManager* tools = CLxUserToolsManager::Instance;
    // A user tool is listed under its current menu text, not the button's; an id in the tools'
    // range without a tool behind it is not listed.
    if (tools != nullptr && tools->IsUserToolCommand(button.m_nID)) {
        const CLxUserTool* tool = tools->FindTool(button.m_nID);
        if (tool == nullptr)
            return;
        text = tool->menuText;
    }
    // A tool's menu text is shown as the menu's own texts are: without access keys and shortcut.
    if (!text.IsEmpty()) {
        // "&Open...\tCtrl+O" is listed as "Open...", or as "&Open..." when the sheet keeps
        // ampersands.
        if (!m_keepAmpersands)
            text.Remove(L'&');
        const int tab = text.Find(L'\t');
        if (tab >= 0)
            text = text.Left(tab);
    }
    // Without a text of its own the button takes the tip from the command's string resource, the
    // part after the newline: "Opens a file\nOpen" gives "Open". If that is empty too, the command
    // is not listed.
    if (text.IsEmpty()) {
        CString prompt;
        const int newline = prompt.LoadString(button.m_nID) ? prompt.Find(L'\n') : -1;
        if (newline >= 0)
            text = prompt.Mid(newline + 1);
    }
    if (text.IsEmpty())
        return;
    // The all-commands copy is added only after the category took the command. AddCopy refuses
    // duplicates there as well, so a command found in two menus appears in both categories but
    // once among all commands. The comparison stops a second attempt when the category is that
    // list itself.
    if (AddCopy(category, button, text, insert) && m_allCategory != category)
        AddCopy(m_allCategory, button, text, -1);
}

BOOL CLxToolbarCustomize::AddCopy(const CString& category, const CLxToolbarButton& button, const CString& text,
                                  int insert)
{
    CObList* list = nullptr;
    if (m_categories.Lookup(category, list)) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            auto* entry = static_cast<CLxToolbarButton*>(list->GetNext(pos));
            // Commands are the same when their ids match. Popups share the id -1, so for them the
            // text decides.
            const BOOL same = (entry->m_nID == button.m_nID && entry->m_nID != static_cast<UINT>(-1)) ||
                              (entry->m_nID == static_cast<UINT>(-1) && button.m_nID == static_cast<UINT>(-1) &&
                               entry->m_strText == button.m_strText);
            if (!same)
                continue;
            if (entry->m_strText.IsEmpty())
                entry->m_strText = button.m_strText;
            return FALSE;
        }
    } else {
        list = new CObList(10);
        m_categories.SetAt(category, list);
        // The all-commands category is not recorded among the names; ListedCategories appends it
        // itself, so it comes last.
        if (category != m_allCategory)
            m_categoryNames.AddTail(category);
    }
    // Created through the runtime class so that a copy of a derived button, such as a menu button,
    // keeps its type; a class that cannot create objects ends the call with FALSE.
    auto* copy = static_cast<CLxToolbarButton*>(button.GetRuntimeClass()->CreateObject());
    if (copy == nullptr)
        return FALSE;
    copy->CopyFrom(button);
    copy->m_strText = text;
    if (CLxUserToolsManager::Instance != nullptr && CLxUserToolsManager::Instance->IsUserToolCommand(button.m_nID))
        copy->SetImage(0);
    // The list takes the copy over: the destructor deletes it, and the category lists must not.
    m_ownedCopies.AddTail(copy);
    // A negative position or one past the end appends. In a list of five, 2 makes the copy the
    // third entry, while 9 or -1 puts it last.
    POSITION before = insert >= 0 ? list->FindIndex(insert) : nullptr;
    if (before != nullptr)
        list->InsertBefore(before, copy);
    else
        list->AddTail(copy);
    // Called last, when the copy has its text and its place in the list.
    copy->OnAddToCustomizePage();
    return TRUE;
}

void CLxToolbarCustomize::FillCategoriesFromMenus()
{
    // The templates' menus come first, then the default one. A command met again in the same
    // category is turned away by AddCopy, so menus shared in part by several templates do not
    // double it.
    for (CMultiDocTemplate* multi : CLxMenuBar::TemplatesWithMenus())
        AddMenuCommands(multi->m_hMenuShared, FALSE);
    HMENU menu = m_frame != nullptr ? m_frame->m_hMenuDefault : nullptr;
    if (menu == nullptr) {
        // A frame without a default menu handle may still have one held by its menu bar.
        CLxFrameImpl* impl = CustomizeFrameImpl(m_frame);
        auto* menuBar =
            impl != nullptr && impl->menuBar != nullptr ? DYNAMIC_DOWNCAST(CLxMenuBar, impl->menuBar) : nullptr;
        menu = menuBar != nullptr ? menuBar->GetDefaultMenu() : nullptr;
    }
    if (menu != nullptr)
        AddMenuCommands(menu, FALSE);
}

void CLxToolbarCustomize::AddMenuCommands(HMENU menu, BOOL addPopups, LPCTSTR category, LPCTSTR path)
{
    BOOL windowMenu = FALSE;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT command = ::GetMenuItemID(menu, i);
        // The zeroed buffer gives an empty text when the item has no string.
        wchar_t buffer[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), buffer, 255, MF_BYPOSITION);
        CString text = buffer;
        if (!m_keepAmpersands)
            text.Remove(L'&');
        // Separators have the id 0, and items that open a sub-menu report -1.
        if (command == 0)
            continue;
        if (command == static_cast<UINT>(-1)) {
            HMENU sub = ::GetSubMenu(menu, i);
            if (sub == nullptr)
                continue;
            // A tear-off sub-menu carries its id in front of its text.
            const UINT tearOffId = TearOffIdManager::Instance != nullptr ? TearOffIdManager::ParseIdFromText(text) : 0;
            // The name of the top menu is handed down, so commands in nested sub-menus are filed
            // under that menu and not under their own sub-menu.
            CString name = category != nullptr ? CString(category) : text;
            if (category == nullptr)
                name.Remove(L'&');
            // Here no category or path is handed down, and the commands below go to the
            // all-commands category only.
            if (!m_fromMenus) {
                AddMenuCommands(sub, addPopups);
                continue;
            }
            if (addPopups) {
                CLxToolbarMenuButton popup(static_cast<UINT>(-1), sub, -1, text);
                popup.SetTearOffId(tearOffId);
                AddButtonToCategory(name, popup);
            }
            // The path grows by plain joining: "Send To" in "File" hands down "FileSend To".
            AddMenuCommands(sub, addPopups, name, CString(path != nullptr ? path : L"") + text);
            continue;
        }
        if (addPopups && command >= ID_WINDOW_NEW && command <= ID_WINDOW_NEW + 0x0F)
            windowMenu = TRUE;
        CLxUserToolsManager* tools = CLxUserToolsManager::Instance;
        // The placeholder item stands for the user's tools and is replaced by one entry for each.
        // This happens only inside a category, not for items of the top level.
        if (category != nullptr && tools != nullptr && command == tools->placeholderCommand) {
            AddUserTools(category);
            continue;
        }
        CLxToolbarButton button(command, -1, text);
        // The custom text tells apart commands with the same name: path "FileSend To" and item
        // "Mail recipient" give "FileSendToMailRecipient".
        if (path != nullptr)
            button.m_customText = MenuPathText(CString(path) + text);
        AddButtonToCategory(category != nullptr ? category : static_cast<LPCTSTR>(m_allCategory), button);
    }
    // A window menu offers the MDI frame's windows dialog as well.
    auto* mdi = m_frame != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, m_frame) : nullptr;
    // windowMenu is set only when popups are being added and an item of this very menu lies in the
    // range from ID_WINDOW_NEW to 15 above it; a sub-menu sets its own flag.
    if (windowMenu && category != nullptr && mdi != nullptr && mdi->m_nWindowsDialogCommand != 0) {
        CLxToolbarButton windows(mdi->m_nWindowsDialogCommand, -1, mdi->m_strWindowsDialogText);
        AddButtonToCategory(category, windows);
    }
}

void CLxToolbarCustomize::AddUserTools(LPCTSTR category)
{
    const CLxUserToolsManager* tools = CLxUserToolsManager::Instance;
    // A missing manager gives a null position, so the loop does not run.
    for (POSITION pos = tools != nullptr ? tools->GetTools().GetHeadPosition() : nullptr; pos != nullptr;) {
        const auto* tool = static_cast<const CLxUserTool*>(tools->GetTools().GetNext(pos));
        CLxToolbarButton button(tool->commandId, 0, tool->menuText);
        AddButtonToCategory(category, button);
    }
}

std::vector<std::pair<CString, CObList*>> CLxToolbarCustomize::ListedCategories(BOOL all) const
{
    std::vector<std::pair<CString, CObList*>> listed;
    for (POSITION pos = m_categoryNames.GetHeadPosition(); pos != nullptr;) {
        const CString& name = m_categoryNames.GetNext(pos);
        CObList* buttons = GetCategory(name);
        if (buttons == nullptr)
            continue;
        // With all set, each category with a list is taken. Otherwise one real command is enough,
        // and a category holding only ids 0 and -1, meaning new menus and popups, is left out.
        BOOL hasCommand = all;
        for (POSITION item = buttons->GetHeadPosition(); item != nullptr && !hasCommand;) {
            const UINT id = static_cast<CLxToolbarButton*>(buttons->GetNext(item))->m_nID;
            hasCommand = id != 0 && id != static_cast<UINT>(-1);
        }
        if (hasCommand)
            listed.emplace_back(name, buttons);
    }
    // The all-commands entry is added without the test above, and its list is null while no
    // command has been added.
    listed.emplace_back(m_allCategory, GetCategory(m_allCategory));
    return listed;
}

void CLxToolbarCustomize::FillCategoriesListBox(CListBox& list, BOOL all) const
{
    // The item data point at the sheet's own list and must not be used after the sheet is gone.
    // AddString's result is used as index because a sorted box may put the text anywhere.
    for (const auto& category : ListedCategories(all))
        list.SetItemDataPtr(list.AddString(category.first), category.second);
}

void CLxToolbarCustomize::FillCategoriesComboBox(CComboBox& combo, BOOL all) const
{
    for (const auto& category : ListedCategories(all))
        combo.SetItemDataPtr(combo.AddString(category.first), category.second);
}

CString CLxToolbarCustomize::GetListText(const CLxToolbarButton& button, const CObList& category, BOOL allMode) const
{
    // The longer path text is needed only where the short one is ambiguous: among all commands, or
    // when the category has the same text twice. A single "Properties" stays "Properties".
    if (!button.m_customText.IsEmpty() && (allMode || GetCountInCategory(button.m_strText, category) > 1))
        return button.m_customText;
    return button.m_strText;
}

BOOL LxAskCustomizeQuestion(CLxPropertyPage& page, const CString& text)
{
    // Only a Yes gives TRUE. The library's own box is used when the page itself follows the visual
    // manager, so that both look alike.
    const UINT style = MB_YESNO | MB_ICONQUESTION;
    if (page.IsVisualManagerMode())
        return ShowMessageBox(page.GetSafeHwnd(), text, nullptr, style) == IDYES;
    return AfxMessageBox(text, style) == IDYES;
}

void CLxToolbarCustomize::FillCommandsList(CListBox* list) const
{
    if (list == nullptr)
        return;
    list->ResetContent();
    const CObList* all = GetCategory(m_allCategory);
    for (POSITION pos = all != nullptr ? all->GetHeadPosition() : nullptr; pos != nullptr;) {
        const auto* button = static_cast<const CLxToolbarButton*>(all->GetNext(pos));
        // The path text is preferred because commands of all menus are mixed here. The command id
        // goes in as item data, and the Mouse page reads it from there.
        const int index = list->AddString(button->m_customText.IsEmpty() ? button->m_strText : button->m_customText);
        list->SetItemData(index, button->m_nID);
    }
}

CObList* CLxToolbarCustomize::GetCategory(LPCTSTR name) const
{
    CObList* list = nullptr;
    return name != nullptr && m_categories.Lookup(name, list) ? list : nullptr;
}

LPCTSTR CLxToolbarCustomize::GetCommandName(UINT command) const
{
    const CObList* all = GetCategory(m_allCategory);
    for (POSITION pos = all != nullptr ? all->GetHeadPosition() : nullptr; pos != nullptr;) {
        const auto* button = static_cast<const CLxToolbarButton*>(all->GetNext(pos));
        if (button->m_nID == command)
            return button->m_strText;
    }
    // The name returned above points into the catalogue's copy and lasts only as long as that copy
    // does; null means the command is not in the catalogue.
    return nullptr;
}

int CLxToolbarCustomize::GetCountInCategory(LPCTSTR text, const CObList& category) const
{
    int count = 0;
    for (POSITION pos = category.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<const CLxToolbarButton*>(category.GetNext(pos))->m_strText == text)
            ++count;
    }
    return count;
}

void CLxToolbarCustomize::OnShowToolBar(CLxToolBar* bar, BOOL show)
{
    m_toolbarsPage->OnShowToolBar(bar, show);
}

void CLxToolbarCustomize::EnableUserDefinedToolbars(BOOL enable)
{
    m_toolbarsPage->EnableUserDefinedToolbars(enable);
}

void CLxToolbarCustomize::EnableFrameChildren(BOOL enable)
{
    if (!enable) {
        m_disabledWindows.RemoveAll();
        for (CWnd* child = m_frame->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
            // A window that is already disabled is not recorded, so leaving the mode does not
            // enable it.
            if (StaysEnabledInCustomizeMode(child) || !child->IsWindowEnabled())
                continue;
            child->EnableWindow(FALSE);
            m_disabledWindows.AddTail(child->GetSafeHwnd());
        }
        // Floating panes are owned windows, not children; floating toolbars stay usable.
        const CLxDockManager* docking = CLxDockManager::FromWindow(m_frame);
        const CObList* miniFrames = docking != nullptr ? &docking->GetMiniFrameList() : nullptr;
        for (POSITION pos = miniFrames != nullptr ? miniFrames->GetHeadPosition() : nullptr; pos != nullptr;) {
            auto* miniFrame = static_cast<CLxMiniFrameWnd*>(miniFrames->GetNext(pos));
            // The kind of the first bar decides for the whole floating window: with a toolbar in
            // it, it stays enabled.
            CLxBaseControlBar* bar = miniFrame->GetFirstControlBar();
            if (miniFrame->GetSafeHwnd() == nullptr || !miniFrame->IsWindowEnabled() ||
                (bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CLxBaseToolBar))))
                continue;
            miniFrame->EnableWindow(FALSE);
            m_disabledWindows.AddTail(miniFrame->GetSafeHwnd());
        }
        return;
    }
    // Only the windows disabled above are enabled again: walking the children anew would also enable a window the
    // application had disabled before customisation began.
    for (POSITION pos = m_disabledWindows.GetHeadPosition(); pos != nullptr;) {
        HWND window = m_disabledWindows.GetNext(pos);
        // A window can have been destroyed while the mode was on; its handle is then skipped.
        if (::IsWindow(window))
            ::EnableWindow(window, TRUE);
    }
    m_disabledWindows.RemoveAll();
}

void CLxToolbarCustomize::SwitchCustomizeMode(BOOL on)
{
    // Closing can come when the frame's window is already gone; there is nothing left to switch
    // then.
    if (m_frame == nullptr || m_frame->GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    // The sense is reversed: turning the mode on disables the frame's other windows, and turning
    // it off enables them again.
    EnableFrameChildren(!on);
    // Holds back drawing while the toolbars change over. The system allows one locked window at a
    // time, so the lock can fail, and only a lock obtained here is released.
    const BOOL locked = m_frame->LockWindowUpdate();
    CLxToolBar::SetCustomizeMode(on);
    m_frame->SendMessage(LXTOOLBAR_CUSTOMIZE, on, 0);
    if (locked)
        m_frame->UnlockWindowUpdate();
    if (!on) {
        CFrameWnd* active = m_frame->GetActiveFrame();
        // Posted, not sent, so the frame handles the focus after the current closing work is done.
        if (active != nullptr && active->GetSafeHwnd() != nullptr)
            active->PostMessage(WM_SETFOCUS);
    }
}

BOOL CLxToolbarCustomize::OnInitDialog()
{
    const BOOL result = CLxPropertySheet::OnInitDialog();
    // The system creates the sheet's window before the object is bound: its creation ends here.
    if (m_flags & ContextHelp)
        ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    Current = this;
    // Help is lined up with the Close button, so Close is moved first; a negative result means
    // there is no such button, and Help is left alone.
    const int closeTop = MoveCloseButton();
    if (closeTop >= 0)
        TakeOverHelpButton(closeTop);
    return result;
}

// The sheet has one button, Close: the Cancel button moved to the bottom right under the pages.
int CLxToolbarCustomize::MoveCloseButton()
{
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (cancel == nullptr)
        return -1;
    cancel->ShowWindow(SW_SHOW);
    cancel->EnableWindow(TRUE);
    CRect button;
    cancel->GetWindowRect(button);
    // From here on the button's place is in client coordinates, as the height below and the later
    // move need it.
    ScreenToClient(button);
    CRect window;
    GetWindowRect(window);
    CRect client;
    GetClientRect(client);
    // The modeless sheet keeps its standard button row, so growing the whole window by the Close row would leave
    // a blank band under Close: the client area ends the row's height plus 16 below the row's top instead.
    int height = window.Height() - client.Height() + button.top + button.Height() + 16;
    // Under a look that draws the frame, the growth leaves out the small caption's height.
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (g_globalUiData.styledBuiltInDialogs && look != nullptr && look->IsOwnerDrawnFrame())
        height -= ::GetSystemMetrics(SM_CYSMCAPTION);
    // With a window height of 400, a client height of 370 and a button 23 high at 330, the new
    // height is 30 + 330 + 23 + 16 = 399, and the client area becomes 369 high.
    SetWindowPos(nullptr, 0, 0, window.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Read again because the size has just changed; the button is placed from the new right edge.
    GetClientRect(client);
    cancel->SetWindowPos(nullptr, client.right - button.Width() - 8, button.top + 4, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The modeless sheet keeps its standard buttons, and OK would end it without taking the frame out of
    // customisation mode: OK goes, and Apply with it, since every page applies its changes at once.
    for (int id : {IDOK, ID_APPLY_NOW}) {
        if (CWnd* other = GetDlgItem(id)) {
            // The default style is taken from these buttons and given to Close below, so that one
            // button is drawn as the default.
            other->ModifyStyle(BS_DEFPUSHBUTTON, 0);
            other->ShowWindow(SW_HIDE);
            other->EnableWindow(FALSE);
        }
    }
    cancel->ModifyStyle(0, BS_DEFPUSHBUTTON);
    cancel->SetWindowText(LoadCustomizeString(IDS_LX_CLOSE));
    return button.top;
}

void CLxToolbarCustomize::TakeOverHelpButton(int top)
{
    CWnd* help = GetDlgItem(IDHELP);
    if (help == nullptr)
        return;
    if (m_flags & NoHelp) {
        help->ShowWindow(SW_HIDE);
        help->EnableWindow(FALSE);
        return;
    }
    // Only a permanent object counts: a temporary wrapper would hide that nothing has been bound
    // to the button yet.
    CWnd* bound = CWnd::FromHandlePermanent(help->GetSafeHwnd());
    auto* button = DYNAMIC_DOWNCAST(CLxButton, bound);
    if (button == nullptr) {
        // A button bound to an object of another class is left as it is, since a window can be
        // bound to one object only.
        if (bound != nullptr || !m_helpButton.SubclassWindow(help->GetSafeHwnd()))
            return;
        button = &m_helpButton;
    }
    button->ShowWindow(SW_SHOW);
    button->EnableWindow(TRUE);
    button->ScaleImagesForDpi();
    // The high-colour picture suits screens of 16 bits or more without a high-contrast scheme.
    const BOOL hiColor = g_globalUiData.useHiColorImages && g_globalUiData.bitsPerPixel >= 16 &&
                         !g_globalUiData.isHighContrastBlack && !g_globalUiData.isHighContrastWhite;
    button->SetImage(hiColor ? IDB_LX_CUSTOMIZE_HELP_HC : IDB_LX_CUSTOMIZE_HELP);
    button->SetTextVisible(FALSE, FALSE);
    // Measured after the picture is set and the text hidden, so the button fits the picture alone.
    const CSize size = button->SizeToContent(TRUE);
    CRect client;
    GetClientRect(client);
    button->SetWindowPos(nullptr, client.left + 8, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxToolbarCustomize::RequestHelp()
{
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->SendMessage(LXTOOLBAR_CUSTOMIZEHELP, GetActiveIndex(), reinterpret_cast<LPARAM>(this));
}

const DWORD* CLxToolbarCustomize::ContextHelpIds()
{
    static const int controls[] = {16601, 16602, 16603, 16611, 16612, 16613, 16614, 16615, 16616, 16617, 16621, 16622,
                                   16623, 16624, 16625, 16626, 16631, 16632, 16633, 16634, 16601, 16641, 16642, 16643,
                                   16644, 16645, 16646, 16647, 16651, 16652, 16653, 16654, 16655, 16656, 16657};
    // Pairs of control id and help id; the two extra elements stay 0 and end the table, as WinHelp
    // expects.
    static DWORD table[2 * std::size(controls) + 2] = {};
    // The first control id is not 0, so a 0 here means the table has not been filled yet; later
    // calls return it as it is.
    if (table[0] == 0) {
        for (size_t i = 0; i < std::size(controls); ++i) {
            table[2 * i] = static_cast<DWORD>(controls[i]);
            table[2 * i + 1] = HelpContextOf(controls[i]);
        }
    }
    return table;
}

BOOL CLxToolbarCustomize::OnHelpInfo(HELPINFO* info)
{
    // With context help on, F1 on a control opens a popup for that control; in other cases the
    // frame is asked for help on the active page.
    if ((m_flags & ContextHelp) && info != nullptr && info->iContextType == HELPINFO_WINDOW) {
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(HelpContextOf(info->iCtrlId), HELP_CONTEXTPOPUP);
        return TRUE;
    }
    RequestHelp();
    return TRUE;
}

void CLxToolbarCustomize::OnContextMenu(CWnd* window, CPoint)
{
    if ((m_flags & ContextHelp) == 0)
        return;
    if (CLxWorkspace* workspace = GetWorkspace())
        workspace->ShowHelpContextMenu(window, reinterpret_cast<DWORD_PTR>(ContextHelpIds()));
}

BOOL CLxToolbarCustomize::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDCANCEL:
        // An invalid user tool keeps the sheet open and brings its page to the front, so the entry
        // can be put right first. Without the tools page there is nothing to check.
        if (CLxUserToolsManager::Instance != nullptr && m_toolsPage != nullptr &&
            !CheckToolsValidity(CLxUserToolsManager::Instance->GetTools())) {
            if (GetActivePage() != m_toolsPage)
                SetActivePage(m_toolsPage);
            return TRUE;
        }
        // The sheet is modeless, so it is destroyed and not ended as a dialog. PostNcDestroy
        // deletes the object during this call, so no member may be used after it.
        DestroyWindow();
        return TRUE;
    case IDHELP: RequestHelp(); return TRUE;
    default: return CLxPropertySheet::OnCommand(wParam, lParam);
    }
}

void CLxToolbarCustomize::PostNcDestroy()
{
    // Cleared before the mode is switched off, so what the frame runs in answer no longer finds
    // this sheet through Current.
    if (Current == this)
        Current = nullptr;
    // The window is gone by now but the object is not: m_disabledWindows is still needed to enable
    // the frame's windows again, so the deletion comes last.
    SwitchCustomizeMode(FALSE);
    CLxPropertySheet::PostNcDestroy();
    delete this;
}
