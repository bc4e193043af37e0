// CLxBaseFilterPopupMenu: a popup menu with a value panel under its commands; CLxGridFilterPopupMenu edits a grid
// column's filter record through it; CLxGridFilterPopupMenuBar is their item bar, kept as wide as the panel needs.
#pragma once
#include "uilib/toolbars/GridFilterListDlg.h"
#include "uilib/toolbars/PopupMenu.h"

class CLxGridCtrl;
struct DIRU_FILTER_COLUMN_INFO;

// The bar is at least as wide as its minimum (the panel width, 0 at first); its height is a popup bar's own, so
// without commands it keeps the empty menu's band above the panel.
class CLxGridFilterPopupMenuBar : public CLxPopupMenuBar {
    DECLARE_DYNAMIC(CLxGridFilterPopupMenuBar)
public:
    using CLxPopupMenuBar::CalcDynamicSize;
    CSize CalcDynamicSize(BOOL vertical) override;

    int minWidth = 0;
};

class CLxBaseFilterPopupMenu : public CLxPopupMenu {
    DECLARE_DYNAMIC(CLxBaseFilterPopupMenu)
public:
    // The panel sends the command when the filter is applied and lists the values (copied).
    CLxBaseFilterPopupMenu(UINT command, const CStringList& values);
    ~CLxBaseFilterPopupMenu() override;

    CLxPopupMenuBar* GetMenuBar() override { return &m_filterBar; }
    void RecalcLayout(BOOL notify = TRUE) override;
    // The band under the commands takes the panel's colour, the image column beside the panel included. Left to
    // the menu's logo, a frame that draws no logo leaves that column unpainted (black) beside the panel.
    BOOL DrawLogo(CDC* pDC, const CRect& band) override;

    virtual BOOL IsAllSelected() const { return FALSE; }
    virtual void SetAllSelected(BOOL all) {}
    virtual BOOL IsValueSelected(const CString& value) const { return FALSE; }
    virtual void AddSelectedValue(const CString& value) {}
    // Posts the command to the target window when it exists.
    virtual void SendFilterCommand(CWnd* target, UINT command);

    CLxGridFilterListDlg& GetValuePanel() { return m_panel; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnWindowPosChanging(WINDOWPOS* position);
    DECLARE_MESSAGE_MAP()

    CLxGridFilterPopupMenuBar m_filterBar;
    CLxGridFilterListDlg m_panel;
};

class CLxGridFilterPopupMenu : public CLxBaseFilterPopupMenu {
    DECLARE_DYNAMIC(CLxGridFilterPopupMenu)
public:
    // Edits the record (not owned) and re-filters the grid (not owned) with command 102.
    CLxGridFilterPopupMenu(UINT command, const CStringList& values, DIRU_FILTER_COLUMN_INFO* info, CLxGridCtrl* grid);

    BOOL IsAllSelected() const override;
    void SetAllSelected(BOOL all) override;
    BOOL IsValueSelected(const CString& value) const override;
    void AddSelectedValue(const CString& value) override;
    void SendFilterCommand(CWnd* target, UINT command) override;

    DIRU_FILTER_COLUMN_INFO* GetFilterInfo() const { return m_pInfo; }
    CLxGridCtrl* GetGrid() const { return m_pGrid; }

private:
    DIRU_FILTER_COLUMN_INFO* m_pInfo;
    CLxGridCtrl* m_pGrid;
};
