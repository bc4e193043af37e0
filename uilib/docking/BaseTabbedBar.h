// CLxBaseTabbedBar: a docking pane whose client area is one tab window holding other panes as its tabs.
#pragma once
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/PaneTabWindow.h"
#include "uilib/docking/TabbedPaneHost.h"

#include <vector>

// Sent by a tab window to its parent when its active tab changed (wParam the new index).
extern const UINT LXM_ONCHANGE_ACTIVE_TAB;

class CLxBaseTabbedBar : public CLxDockingControlBar, public CLxTabbedPaneHost {
    DECLARE_DYNAMIC(CLxBaseTabbedBar)
public:
    explicit CLxBaseTabbedBar(BOOL deleteOnDestroy = FALSE);
    ~CLxBaseTabbedBar() override;

    virtual CLxPaneTabWindow* GetTabWnd() const { return tabWindow; }
    int GetTabCount() const override { return tabWindow != nullptr ? tabWindow->GetTabCount() : 0; }
    virtual int GetVisibleTabCount() const;
    virtual BOOL IsHideSingleTab() const;
    BOOL RemovesWhenEmpty() const override { return TRUE; }
    virtual BOOL CanSwapTabs() const { return TRUE; }
    // Attaches a window as a tab, or moves every tab of another tabbed pane here (that pane is destroyed and
    // FALSE answered).
    virtual BOOL AddPaneOrTabs(CWnd* window, BOOL visible = TRUE, BOOL activate = TRUE, BOOL detachable = TRUE);
    // Takes the tab out and floats its pane; FALSE for a window that is not a control bar.
    virtual BOOL FloatTab(CWnd* window, int index, int dockMethod, BOOL hide);
    virtual BOOL DetachPane(CWnd* window, BOOL hide = FALSE);
    // Removes the tab of the window; FALSE when there is none, or when the emptied pane destroyed itself.
    virtual BOOL RemovePane(CWnd* window);
    virtual BOOL ShowPane(CWnd* window, BOOL show, BOOL delay, BOOL activate);
    virtual CWnd* FindPaneById(UINT id) const;
    // The window of the tab at the index; with lookThrough, the window a wrapper pane wraps.
    virtual CWnd* GetTabPane(int index, BOOL lookThrough = FALSE) const;
    virtual CWnd* GetFirstVisibleTab(int& index) const;
    void RestoreTabsState(int flag) override;
    virtual void SerializeTabWnd(CArchive& ar);
    virtual void SaveTabIds(CArchive& ar);
    virtual void SetTabsOption(BOOL captionFollows) { captionFollowsActiveTab = captionFollows; }
    BOOL GetTabsOption() const override { return captionFollowsActiveTab; }
    // Appends the tabs that are docking panes (of exactly the class when one is given); the tab count.
    virtual int GetTabPanes(CObList& list, CRuntimeClass* paneClass = nullptr) const;
    virtual void OnTabPageChanged(int) {}

    // Empties savedTabIds and takes the ids of the tabs in tab order.
    void StoreTabIds();
    // Reads a tab-id block of a loading archive into the list.
    static void LoadTabIds(CArchive& ar, CList<UINT, UINT>& ids);
    const std::vector<int>& GetSavedTabIds() const { return savedTabIds; }
    // After a layout was loaded: the panes whose ids the holding container read for this pane become its tabs
    // again, taken out of other tabbed panes, auto-hide mode or mini frames.
    void AttachSavedTabs(CLxDockManager* manager, CLxBarContainerManager* containers);

    // The tab window's callbacks.
    BOOL DetachAndFloatPane(CLxBaseControlBar* pane, int index, int dockMethod, BOOL hide) override;
    void RemovePane(CLxBaseControlBar* pane) override;
    void CheckEmptyLater() override;
    BOOL AttachPane(CLxBaseControlBar* pane) override;
    // The last pane takes this bar's place, docked in a slider or floating in a mini frame; an auto-hidden bar or
    // one in neither keeps it as a tab.
    BOOL TakePanePlace(CLxBaseControlBar* pane) override;
    void SettlePaneInPlace(CLxBaseControlBar* pane, const CRect& place) override;
    BOOL KeepsLastTab() const override;

    BOOL IsTabbedPane() const override { return TRUE; }
    int GetFirstTabId() const override;
    void SerializeTabs(CArchive& ar) override { SerializeTabWnd(ar); }
    HICON GetBarIcon(BOOL large) override;
    BOOL FloatControlBar(CRect rect, int method = 1, bool show = true) override;
    void RecalcPlacement() override;
    BOOL LoadState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1) override;
    BOOL SaveState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1) override;
    CSize GetMinSize() const override;
    void ConvertToTabbedDocument(BOOL activeOnly) override;
    BOOL PerformDock(CLxDockBar* dockBar, LPCRECT rect, int method) override;
    void StoreRecentDockPosition() override;
    CLxAutoHideToolBar* SetAutoHideMode(BOOL mode, DWORD alignment, CLxAutoHideToolBar* strip = nullptr,
                                        BOOL useTimer = TRUE) override;
    void OnActiveStateChanged() override;
    // The text of a pane-menu command as the bar of the active tab gives it.
    CString GetCommandText(UINT id) const override;
    void Serialize(CArchive& ar) override;
    BOOL CanBeInsertedAsTab() const override { return FALSE; }
    CLxBaseControlBar* FindHeldBarById(UINT id) override;

    BOOL deleteOnDestroy;

protected:
    void PostNcDestroy() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnNcDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCheckEmpty(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The tab index of a window, -1 when none.
    int TabIndexOf(const CWnd* window) const;
    // The frame that lays out this pane: the parent mini frame's layout, else the dock site's.
    void RedoLayout();
    // After some tabs left: the first visible tab becomes active when none is, and the pane shows again.
    void ShowWithRemainingTabs();
    // The last tab is gone: the pane leaves its dock site or mini frame and destroys its window (FALSE
    // answered), or, when it stays, hides its tab window (TRUE).
    BOOL RemoveEmptyPane();

    CLxPaneTabWindow* tabWindow = nullptr;
    BOOL captionFollowsActiveTab = TRUE;
    std::vector<int> savedTabIds;
};
