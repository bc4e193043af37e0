// CLxTabbedControlBar: the library's tabbed pane, with a tab window styled by the visual manager.
#pragma once
#include "uilib/docking/BaseTabbedBar.h"

#include <vector>

class CLxTabbedControlBar : public CLxBaseTabbedBar {
    DECLARE_SERIAL(CLxTabbedControlBar)
public:
    CLxTabbedControlBar();
    explicit CLxTabbedControlBar(BOOL deleteOnDestroy);

    virtual BOOL AllowsTabDetach() const { return TRUE; }
    // The last tab cannot be torn off.
    BOOL FloatTab(CWnd* window, int index, int dockMethod, BOOL hide) override;
    BOOL DetachPane(CWnd* window, BOOL hide = FALSE) override;
    void GetTabArea(CRect& top, CRect& bottom) const override;
    BOOL IsTabLocationBottom() const override;
    // Closes the active tab only; the whole pane hides with its last visible tab.
    void CloseBar() override;
    BOOL CanBeInsertedAsTab() const override { return TRUE; }

    // Re-applies the visual manager's look to the tab window of every live tabbed control bar.
    static void ResetTabs();

    static CRuntimeClass* tabWindowClass;
    static int tabStyle;
    static BOOL autoTabColors;
    static BOOL tabsOnTop;
    static std::vector<COLORREF> tabColors;
    static std::vector<HWND> tabbedBarList;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
