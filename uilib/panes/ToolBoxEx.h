// CLxToolBoxEx: the toolbox on a tasks pane; each group holds one toolbox page as its only task, and a
// search text hides the tools, and the pages, that do not match.
#pragma once
#include "uilib/controls/Edit.h"
#include "uilib/panes/TasksPane.h"

class CLxToolBoxPage;

class CLxToolBoxEx : public CLxTasksPane {
    DECLARE_DYNCREATE(CLxToolBoxEx)
public:
    CLxToolBoxEx();
    ~CLxToolBoxEx() override;

    // Adds a group holding the page (created with this pane as parent) as its only task.
    CLxTasksPaneGroup* AddToolsPage(CLxToolBoxPage* page, LPCTSTR caption);
    int FindPageIndex(const CLxToolBoxPage* page) const;
    int GetPageCount(BOOL visibleOnly = FALSE) const;
    CLxToolBoxPage* GetPage(int position, BOOL visibleOnly = FALSE) const;
    void SetFilterText(LPCTSTR text);
    // Creates the search box (child id 1) as the pane's header; its text filters the tools. FALSE when the
    // pane has no window or the box cannot be created.
    BOOL EnableSearchBox();

    // Posts WM_COMMAND with the toolbox's id to the owner and deselects the other pages.
    virtual void OnToolSelected(int page, int tool);
    virtual void DeselectOtherPages(int page);
    virtual BOOL OnShowToolContextMenu(int, int, CLxToolBoxPage*, int) { return FALSE; }

    BOOL IsToolBox() const override { return TRUE; }
    // The docking pane's own mode: a toolbox may be dragged with the mouse.
    int GetDockingMode() const override { return CLxDockingControlBar::GetDockingMode(); }
    void AdjustLayout() override;
    void OnFillBackground(CDC* pDC, CRect rect) override;
    void OnWindowTaskScrolled(HWND window, int hiddenPixels) override;
    void NotifyAccTaskFocus(int, int) override {}
    void NotifyAccItemFocus(BOOL) override {}
    // The search box is one more accessible child, after the navigation toolbar.
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    // Escape in the search box empties it and gives the focus to the toolbox.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CLxEdit searchEdit;
    CFont searchFont;
    CString filterText;
    CString noItemsText;
    BOOL searchBoxEnabled = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    DECLARE_MESSAGE_MAP()

    CLxTasksPaneGroup* GroupAt(int position) const;
    CLxToolBoxPage* PageOfGroup(const CLxTasksPaneGroup* group) const;
};
