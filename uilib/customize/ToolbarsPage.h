// CLxToolbarsPage: the Toolbars page of the customisation sheet; CToolbarNameDlg: the toolbar name dialog.
#pragma once
#include "uilib/controls/Button.h"
#include "uilib/controls/CheckListBox.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/sheets/PropertyPage.h"

class CLxToolBar;

// Asks for a toolbar name; OK stays disabled while the name is empty.
class CToolbarNameDlg : public CLxDialog {
public:
    explicit CToolbarNameDlg(CWnd* parent = nullptr);

    // Exchanged with the edit: read back on every change of its text.
    CString name;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    afx_msg void OnUpdateName();
    DECLARE_MESSAGE_MAP()

private:
    CLxButton m_ok;
};

class CLxToolbarsPage : public CLxPropertyPage {
    DECLARE_DYNAMIC(CLxToolbarsPage)
public:
    explicit CLxToolbarsPage(CFrameWnd* frame = nullptr);
    ~CLxToolbarsPage() override;

    void OnShowToolBar(CLxToolBar* bar, BOOL show);
    void EnableUserDefinedToolbars(BOOL enable = TRUE) { m_userToolbars = enable; }
    CLxCheckListBox& GetToolbarList() { return m_list; }
    CLxToolBar* GetSelectedToolbar() const { return m_selected; }
    // The list item of the toolbar, or -1.
    int FindToolbar(const CLxToolBar* bar) const;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    afx_msg void OnSelchangeToolbarList();
    afx_msg void OnDblclkToolbarList();
    afx_msg void OnResetToolbar();
    afx_msg void OnResetAllToolbars();
    afx_msg void OnNewToolbar();
    afx_msg void OnRenameToolbar();
    afx_msg void OnDeleteToolbar();
    afx_msg void OnShowTextLabels();
    DECLARE_MESSAGE_MAP()

private:
    // Adds the toolbar's item under the name, checked or not, selected and scrolled to the top.
    void AddSelected(CLxToolBar* bar, const CString& name, BOOL checked);
    BOOL IsListed(CLxToolBar* bar) const;

    CLxCheckListBox m_list;
    CLxButton m_textLabels;
    CLxButton m_rename;
    CLxButton m_new;
    CLxButton m_delete;
    CLxButton m_reset;
    CLxToolBar* m_selected = nullptr;
    BOOL m_userToolbars = FALSE;
    CFrameWnd* m_frame;
};
