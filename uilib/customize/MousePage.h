// CLxMousePage: the Mouse page of the customisation sheet: the command a double click runs in each view.
#pragma once
#include "uilib/controls/ListBox.h"
#include "uilib/controls/ListCtrl.h"
#include "uilib/controls/Static.h"
#include "uilib/sheets/PropertyPage.h"

// Pairs a list of views with a list of commands, and lets its handlers act on the view whose id
// was stored at the last selection.
class CLxMousePage : public CLxPropertyPage {
    DECLARE_DYNCREATE(CLxMousePage)
public:
    CLxMousePage();
    ~CLxMousePage() override;

    CLxListCtrl& GetViewList() { return m_views; }
    CLxListBox& GetCommandsList() { return m_commands; }
    CLxStatic& GetDescriptionStatic() { return m_descriptionStatic; }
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
    CLxStatic m_descriptionStatic;
    CString m_description;
    // Owned by the page: made in OnInitDialog, taken from the list view in OnDestroy and freed by
    // the destructor.
    HIMAGELIST m_images = nullptr;
    // Stays -1 until a view is selected; the handlers test for that before they bind.
    int m_selectedView = -1;
};
