// CLxOutlookBar: the outlook-style navigation bar, a tabbed docking pane whose tabs are pages of shortcut
// buttons (or any window, wrapped in an outlook docking pane), with custom pages kept in the registry.
#pragma once
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/panes/OutlookWnd.h"

#include <vector>

class CLxBaseTabWnd;
class CLxOutlookBarPane;

class CLxOutlookBar : public CLxBaseTabbedBar, public CLxOutlookWndHost {
    DECLARE_SERIAL(CLxOutlookBar)
public:
    CLxOutlookBar();
    ~CLxOutlookBar() override;

    // Creates the bar; with ability flag 4 it docks itself on its dock site, else it is only registered with
    // the parent's dock manager.
    virtual BOOL Create(LPCTSTR name, CWnd* parent, const RECT& rect, UINT id, DWORD style, DWORD abilities = 0,
                        CCreateContext* context = nullptr);
    // The navigation window's scroll buttons: FALSE up, TRUE down.
    void OnScroll(BOOL) override {}
    BOOL IsNavigationPaneModeOn() const override { return navigationPaneMode; }
    BOOL CaptionShowsPageLabel() const override { return captionShowsPageLabel; }
    CFont* GetCaptionFont() override { return captionFont; }
    BOOL CanAnimatePageSwitch(int) override { return TRUE; }
    void OnAnimatedPageSwitch(int) override {}

    // The tab window as a library tab window; null before creation.
    CLxBaseTabWnd* GetTabWindow() const;
    // The count of large page buttons the navigation window asks for; -1 when the tab window keeps none.
    virtual int GetRequestedLargeButtons() const;
    virtual void SetRequestedLargeButtons(int count);

    BOOL IsMovable() const override { return FALSE; }
    BOOL CanAcceptBar(const CLxBaseControlBar* bar) const override;
    BOOL IsDockingPane() const override { return FALSE; }
    BOOL LoadState(LPCTSTR profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL SaveState(LPCTSTR profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    CString GetBarName() const override { return barName; }
    void GetTabArea(CRect& top, CRect& bottom) const override;
    int GetDockingStatus(CPoint point, int sensitivity) override;
    void GetPaneInfo(CString& title, CString& description, HICON& icon, BOOL& flag) override;
    BOOL RemovesWhenEmpty() const override { return CanFloat(); }
    BOOL CanSwapTabs() const override { return !navigationPaneMode; }
    BOOL FloatTab(CWnd* window, int index, int dockMethod, BOOL hide) override;
    BOOL GetTabsOption() const override;

    // The registry key of the bar's custom pages (index -1: the control id; id -1: none).
    CString CustomPagesKey(LPCTSTR profile, int index, UINT id) const;
    // The bytes of the "DIRUOutlookCustomPages" value; FALSE when they could not be made.
    BOOL BuildCustomPagesValue(std::vector<BYTE>& bytes) const;
    // Adds the pages the value names; FALSE when nothing could be read.
    BOOL ReadCustomPagesValue(const BYTE* data, UINT length, LPCTSTR profile);

    static constexpr UINT firstCustomPageId = 0xF000;
    static constexpr int customPageIdCount = 0x100;
    // Marks of the custom page ids taken by restored pages, counted from firstCustomPageId.
    static BOOL customPageIdTaken[customPageIdCount];

    std::vector<CLxOutlookBarPane*> customPages;
    BOOL navigationPaneMode = FALSE;
    CFont* captionFont = nullptr;
    CString barName;
    BOOL captionShowsPageLabel = TRUE;

protected:
    // Makes the tab window the pages live in; null on failure.
    virtual CLxBaseTabWnd* CreateTabWindow(const CRect& rect);

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
