// CLxTabbedToolbar: a toolbar whose client area is a tab window holding ordinary toolbars as tabs.
#pragma once
#include "uilib/toolbars/ToolBar.h"

class CLxTabWnd;

class CLxTabbedToolbar : public CLxToolBar {
    DECLARE_SERIAL(CLxTabbedToolbar)
public:
    CLxTabbedToolbar();
    ~CLxTabbedToolbar() override;

    // Creates the bar; it docks only at the top or bottom (ability 1: it may float and shows a gripper).
    virtual BOOL CreateTabbedBar(CWnd* parent, DWORD barStyle = WS_CHILD | WS_VISIBLE | 0x2000, UINT id = 0xE800,
                                 DWORD abilities = 0);
    // Puts the toolbar into a new tab; FALSE without tab window. The toolbar stays the caller's.
    virtual BOOL AddTab(CLxToolBar* toolBar, BOOL visible = TRUE, BOOL activate = TRUE, BOOL detachable = FALSE);
    virtual CLxTabWnd* GetTabWnd() const { return m_tabWindow; }

    void RecalcPlacement() override;
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnNcDestroy();
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CLxTabWnd* m_tabWindow = nullptr;
};
