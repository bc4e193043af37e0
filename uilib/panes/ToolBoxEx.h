// CLxToolBoxEx: the toolbox on a tasks pane; each group holds one toolbox page as its only task, and a
// search text hides the tools, and the pages, that do not match.
#pragma once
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

    // Posts WM_COMMAND with the toolbox's id to the owner and deselects the other pages.
    virtual void OnToolSelected(int page, int tool);
    virtual void DeselectOtherPages(int page);
    virtual BOOL OnShowToolContextMenu(int, int, CLxToolBoxPage*, int) { return FALSE; }

    BOOL IsToolBox() const override { return TRUE; }
    void AdjustLayout() override;
    void OnFillBackground(CDC* pDC, CRect rect) override;
    void OnWindowTaskScrolled(HWND window, int hiddenPixels) override;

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
