// CLxOutlookOptionsDlg: the "Navigation Pane Options" dialog, the order and visibility of a navigation pane's pages.
#pragma once
#include "uilib/controls/CheckListBox.h"
#include "uilib/dialogs/LxDialog.h"

class CLxOutlookWnd;

class CLxOutlookOptionsDlg : public CLxDialog {
public:
    explicit CLxOutlookOptionsDlg(CLxOutlookWnd& window);

    CLxCheckListBox pageList;
    CLxOutlookWnd& tabWnd;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // Adds a page's label with its index as the item data.
    void AddPage(int page, BOOL shown);
    void MoveSelection(int step);
    void UpdateMoveButtons();
    void UpdateOkButton();

    afx_msg void OnSelChange() { UpdateMoveButtons(); }
    afx_msg void OnCheckChange() { UpdateOkButton(); }
    afx_msg void OnDblClk();
    afx_msg void OnMoveUp() { MoveSelection(-1); }
    afx_msg void OnMoveDown() { MoveSelection(1); }
    afx_msg void OnReset();
    DECLARE_MESSAGE_MAP()
};
