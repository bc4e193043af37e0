// CLxGridFilterListDlg: the value panel of a filter drop-down, a search box over a check list of a column's values.
#pragma once
#include "uilib/controls/Button.h"
#include "uilib/controls/CheckListBox.h"
#include "uilib/controls/Edit.h"
#include "uilib/dialogs/LxDialog.h"

class CLxBaseFilterPopupMenu;

class CLxGridFilterListDlg : public CLxDialog {
    DECLARE_DYNAMIC(CLxGridFilterListDlg)
public:
    static constexpr UINT templateId = 17295;
    static constexpr UINT searchBoxId = 17296;
    static constexpr UINT valueListId = 17297;
    static constexpr UINT searchPromptId = 17300;
    static constexpr UINT selectAllTextId = 17301;

    // The command is sent through the popup when the filter is applied; the values are copied.
    CLxGridFilterListDlg(UINT command, const CStringList& values, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Stores the checked values in the popup's record, closes the popup and sends the command.
    void OnOK() override;
    // Closes the popup; the record stays as it was.
    void OnCancel() override;

    UINT GetCommandId() const { return m_nCommandId; }
    const CStringList& GetValues() const { return m_lstValues; }
    // Set by the popup's layout: the popup shows no menu commands above the panel.
    void SetNoMenuItems(BOOL none) { m_bNoMenuItems = none; }
    BOOL HasNoMenuItems() const { return m_bNoMenuItems; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSearchChange();
    afx_msg void OnCheckChange();
    DECLARE_MESSAGE_MAP()

    // The popup the panel lives in, or null when its parent is something else.
    CLxBaseFilterPopupMenu* GetFilterPopup() const;
    // Lists the first entry and the values the search lets through, checked from the popup's record.
    void FillList();
    void UpdateOkButton();
    void ClosePopup();
    void ReadSearchText();

    CLxButton m_btnOK;
    CLxButton m_btnCancel;
    CLxEdit m_wndSearch;
    CLxCheckListBox m_wndValues;
    CString m_strSearch;
    UINT m_nCommandId;
    CStringList m_lstValues;
    CString m_strSelectAll;
    BOOL m_bNoMenuItems = FALSE;
};
