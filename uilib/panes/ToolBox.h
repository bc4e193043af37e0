// CLxToolBox: the docking toolbox, a docking pane filled by an outlook bar (CLxToolBoxBar) whose tabs are
// toolbox pages; it reports a chosen tool to its owner.
#pragma once
#include "uilib/docking/DockingControlBar.h"
#include "uilib/panes/OutlookBar.h"

class CLxToolBoxPage;

class CLxToolBoxBar : public CLxOutlookBar {
public:
    CLxToolBoxBar() = default;
    ~CLxToolBoxBar() override = default;

    void OnTabPageChanged(int index) override;
    void OnScroll(BOOL down) override;

    // The scroll state last offered to the navigation window: enabled, up, down.
    BOOL scrollEnabled = FALSE;
    BOOL scrollUpEnabled = FALSE;
    BOOL scrollDownEnabled = FALSE;

protected:
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CLxToolBox : public CLxDockingControlBar {
    DECLARE_DYNCREATE(CLxToolBox)
public:
    CLxToolBox();
    ~CLxToolBox() override;

    // Adds a page as a tab of the bar; the page must be created with the bar's tab window as parent.
    void AddPage(CLxToolBoxPage* page, LPCTSTR label);
    int GetActivePageIndex() const;
    int GetPageIndex(const CLxToolBoxPage* page) const;
    CLxToolBoxPage* GetPage(int index) const;
    CLxToolBoxBar& GetToolBoxBar() { return toolBoxBar; }

    // Posts WM_COMMAND with the toolbox's id to the owner.
    virtual void OnToolSelected(int page, int tool);
    virtual void OnActivatePage(int index);
    // A context menu over a page or tool (null, -1 outside); TRUE when shown.
    virtual BOOL OnShowToolContextMenu(int, int, CLxToolBoxPage*, int) { return FALSE; }
    virtual void ScrollActivePage(BOOL down);

    void AdjustLayout() override;

    // Accessibility clients see the pages as children (child id = page index + 1).
    BOOL UsesOwnAccessibleObject() override { return TRUE; }
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CLxToolBoxBar toolBoxBar;
};
