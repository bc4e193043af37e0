// CLxToolsPage: the Tools page of the customisation sheet; CToolsList: its editable list of user tools.
#pragma once
#include "uilib/controls/Button.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/EditListBox.h"
#include "uilib/controls/MenuButton.h"
#include "uilib/sheets/PropertyPage.h"

class CLxToolsPage;
class CLxUserTool;

class CToolsList : public CLxEditListBox {
public:
    explicit CToolsList(CLxToolsPage& page) : m_page(page) {}

    void OnSelectionChanged() override;
    BOOL OnBeforeRemoveItem(int index) override;
    void OnAfterAddItem(int index) override;
    void OnAfterRenameItem(int index) override;
    void OnAfterMoveItemUp(int index) override;
    void OnAfterMoveItemDown(int index) override;

private:
    CLxToolsPage& m_page;
};

class CLxToolsPage : public CLxPropertyPage {
    DECLARE_DYNAMIC(CLxToolsPage)
public:
    CLxToolsPage();
    ~CLxToolsPage() override;

    // A new tool of the manager, or null after telling the user that the range is full.
    CLxUserTool* CreateNewTool();
    void EnableControls();
    // The selected item's tool gives the edits their texts.
    void OnToolSelected();
    void OnToolRemoved() { m_selected = nullptr; }
    CToolsList& GetToolsList() { return m_list; }
    CLxUserTool* GetSelectedTool() const { return m_selected; }

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnKillActive() override;

protected:
    afx_msg void OnBrowseCommand();
    afx_msg void OnUpdateTool();
    afx_msg void OnArgumentsMenu();
    afx_msg void OnInitialFolderMenu();
    DECLARE_MESSAGE_MAP()

private:
    // Shows the menu button with the first sub-menu of the menu resource (0: the button stays hidden).
    void InitTextMenu(CLxMenuButton& button, UINT menuId, HMENU& loaded);
    // Types the string resource of the chosen item into the edit, at its caret.
    void TypeChosenText(const CLxMenuButton& button, UINT editId);

    CLxMenuButton m_argumentsMenu;
    CLxMenuButton m_folderMenu;
    HMENU m_argumentsMenuLoaded = nullptr;
    HMENU m_folderMenuLoaded = nullptr;
    CLxEdit m_argumentsEdit;
    CLxEdit m_folderEdit;
    CLxEdit m_commandEdit;
    CLxButton m_browse;
    CToolsList m_list;
    CLxUserTool* m_selected = nullptr;
    BOOL m_filling = FALSE;
};
