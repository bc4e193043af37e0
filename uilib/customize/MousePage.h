// CLxMousePage: the Mouse page of the customisation sheet: the command a double click runs in each view.
#pragma once
#include "uilib/controls/ListBox.h"
#include "uilib/controls/ListCtrl.h"
#include "uilib/sheets/PropertyPage.h"

class CLxMousePage : public CLxPropertyPage {
    DECLARE_DYNCREATE(CLxMousePage)
public:
    CLxMousePage();
    ~CLxMousePage() override;

    CListCtrl& GetViewList() { return m_views; }
    CListBox& GetCommandsList() { return m_commands; }
    int GetSelectedView() const { return m_selectedView; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

protected:
    afx_msg void OnViewChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnNoDoubleClick();
    afx_msg void OnAssociate();
    afx_msg void OnSelchangeCommands();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void EnableCommands(BOOL enable);
    void ShowDescription(UINT command);

    CLxListCtrl m_views;
    CLxListBox m_commands;
    HIMAGELIST m_images = nullptr;
    int m_selectedView = -1;
};
