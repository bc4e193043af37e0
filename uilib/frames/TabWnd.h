// Tab windows: the tab records and operations of CLxBaseTabWnd, and the concrete strip window CLxTabWnd.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LxWnd.h"

#include <utility>
#include <vector>

// One tab of a tab window.
class CLxTabInfo : public CObject {
public:
    CLxTabInfo(const CString& tabLabel, int image, CWnd* tabWindow, UINT tabId, BOOL canDetach);
    ~CLxTabInfo() override;

    CString label;
    int imageIndex = -1;
    HICON icon = nullptr;
    HICON paleIcon = nullptr;
    CRect rect;
    BOOL visible = TRUE;
    CWnd* window = nullptr;
    BOOL isListView = FALSE;
    int extraValue = 0;
    UINT id = 0;
    COLORREF textColor = (COLORREF)-1;
    COLORREF bkColor = (COLORREF)-1;
    BOOL labelHidden = FALSE;
    BOOL alwaysShowToolTip = FALSE;
    BOOL detachable = FALSE;
    BOOL isNewTabItem = FALSE;
    CRect closeRect;
    BOOL closeHot = FALSE;
    BOOL closePressed = FALSE;
    BOOL selected = FALSE;

    void DestroyIcons();
};

class CLxBaseTabWnd : public CLxWnd {
    DECLARE_DYNAMIC(CLxBaseTabWnd)
public:
    CLxBaseTabWnd();
    ~CLxBaseTabWnd() override;

    virtual BOOL IsPtInTabsArea(CPoint point) const = 0;
    virtual BOOL SetImageList(HIMAGELIST images);
    virtual void ClearImageList();
    virtual void RecalcTabsHeight();
    virtual int GetTabsHeight() const { return tabsHeight; }
    virtual void RecalcLayout() = 0;
    virtual void AddTab(CWnd* window, LPCTSTR label, int image = -1, BOOL detachable = TRUE);
    virtual void InsertTab(CWnd* window, LPCTSTR label, int index, int image = -1, BOOL detachable = TRUE);
    virtual BOOL RemoveTab(int index, BOOL recalcLayout = TRUE);
    virtual void RemoveAllTabs();
    virtual int GetVisibleTabCount() const;
    virtual BOOL ShowTab(int index, BOOL show = TRUE, BOOL recalcLayout = TRUE, BOOL activate = FALSE);
    virtual int GetTabCount() const { return tabCount; }
    virtual CWnd* GetTabWnd(int index) const;
    virtual BOOL GetTabRect(int index, CRect& rect) const;
    virtual BOOL GetTabLabel(int index, CString& label) const;
    virtual BOOL SetTabLabel(int index, const CString& label);
    virtual int GetTabImageIndex(int index) const;
    virtual BOOL SetTabImageIndex(int index, int image);
    virtual BOOL IsTabLabelHidden(int index) const;
    virtual BOOL SetTabLabelHidden(int index, BOOL hidden, BOOL alwaysShowToolTip = FALSE);
    virtual BOOL SetTabIcon(int index, HICON icon);
    virtual HICON GetTabIcon(int index) const;
    virtual COLORREF GetTabBkColor(int index);
    virtual BOOL SetTabBkColor(int index, COLORREF color = (COLORREF)-1);
    virtual COLORREF GetTabTextColor(int index) const;
    virtual BOOL SetTabTextColor(int index, COLORREF color = (COLORREF)-1);
    virtual int GetTabExtraValue(int index) const;
    virtual BOOL IsNewTabButtonEnabled() const { return FALSE; }
    virtual BOOL IsTabDetachable(int index) const;
    virtual BOOL SetTabDetachable(int index, BOOL detachable);
    virtual int GetActiveTab() const { return activeTab; }
    virtual CWnd* GetActiveWnd() const;
    virtual BOOL SetActiveTab(int index) = 0;
    virtual int HitTestTab(CPoint point) const;
    virtual int FindTabByHwnd(HWND hwnd) const;
    virtual int FindTabById(UINT id) const;
    virtual BOOL EnsureTabVisible(int) { return FALSE; }
    virtual void SetActiveTabColor(COLORREF color);
    virtual void SetActiveTabTextColor(COLORREF color) { activeTabTextColor = color; }
    virtual COLORREF GetActiveTabColor() const;
    virtual COLORREF GetActiveTabTextColor() const;
    virtual CSize GetImageSize() const { return imageSize; }
    virtual HIMAGELIST HasImageList() const { return externalImages; }
    virtual BOOL HasTabIcon(int index) const;
    virtual void SetTabBorderSize(int size, BOOL repaint = TRUE);
    virtual int GetTabBorderSize() const { return borderSize; }
    virtual void ExchangeTabs(int first, int second);
    virtual void MoveTabTo(int index, int position);
    virtual void EnableAutoColor(BOOL enable = TRUE);
    virtual void SetAutoColors(const std::vector<COLORREF>& colors);
    virtual BOOL IsAutoColor() const { return autoColor; }
    // Hooks around a change of the active tab; a FALSE answer of the first vetoes it.
    virtual BOOL FireChangingActiveTab(int) { return TRUE; }
    virtual void FireChangeActiveTab(int) {}
    virtual void ClearTabSelection() {}
    virtual void ResetHotState() { hotTab = -1; }
    virtual HFONT GetTabFont();

    int GetFirstVisibleTabFrom(int index) const;
    int GetLastVisibleTab() const;
    // The tab's record, null for an index out of range.
    CLxTabInfo* TabAt(int index) const;
    int GetTextHeight(int& margin);
    void InitAutoColors();

    BOOL wrapWindows = FALSE;
    BOOL activateLastOnRemove = FALSE;
    BOOL hotTracking = FALSE;
    BOOL activateOnRightClick = FALSE;
    int location = 0;
    std::vector<CLxTabInfo*> tabs;
    std::vector<int> tabOrder;
    int tabCount = 0;
    int activeTab = -1;
    HIMAGELIST externalImages = nullptr;
    CSize imageSize;
    int nextTabId = 1;
    int borderSize = 2;
    int tabsHeight = 0;
    BOOL autoDestroyWindows = FALSE;
    BOOL hideInactiveWindows = TRUE;
    int hotTab = -1;
    BOOL hideSingleTab = FALSE;
    COLORREF activeTabColor = (COLORREF)-1;
    COLORREF activeTabTextColor = (COLORREF)-1;
    CBrush activeTabBrush;
    HFONT ownFont = nullptr;
    BOOL largeFont = FALSE;
    BOOL labelNoPrefix = FALSE;
    BOOL upperCaseLabels = FALSE;
    BOOL isMDITabs = FALSE;
    BOOL noShowOnInsert = FALSE;
    BOOL allowRemoveNewTabItem = FALSE;
    std::vector<COLORREF> autoColors;
    BOOL autoColor = FALSE;
    BOOL defaultAutoColors = TRUE;
    int prevActiveTab = -1;
    BOOL returnToPrevOnRemove = FALSE;
    BOOL userActivation = FALSE;

    static constexpr int TabImageMargin = 4;
    static constexpr int TabTextMargin = 4;

protected:
    // Deletes every record at destruction of the window.
    void CleanUp();
    // The candidate of a removal or hiding at index: the downward scan over the visible tabs.
    int ScanCandidate(int index) const;
    void RedrawAll();

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()
};

class CLxTabWnd : public CLxBaseTabWnd {
    DECLARE_DYNCREATE(CLxTabWnd)
public:
    CLxTabWnd();
    ~CLxTabWnd() override;

    // Styles 1 to 10; location 0 puts the strip at the bottom, 1 at the top.
    BOOL Create(int style, const RECT& rect, CWnd* parent, UINT id, int tabLocation = 0, BOOL closeButton = FALSE);
    BOOL SetTabStyle(int style, BOOL recreateButtons = TRUE);
    int GetTabStyle() const { return m_nStyle; }

    BOOL IsPtInTabsArea(CPoint point) const override;
    void RecalcLayout() override;
    BOOL SetActiveTab(int index) override;
    BOOL EnsureTabVisible(int index) override;
    void RecalcTabsHeight() override;
    int GetTabsHeight() const override;
    int HitTestTab(CPoint point) const override;
    // Height of the band styles 8 and 10 draw between the strip and the pages.
    int GetIndicatorBandHeight();
    // Styles 4 to 7, whose tabs overlap.
    BOOL IsOverlapping() const;

    BOOL IsFlatStyle() const { return m_bFlatStyle; }
    BOOL IsStyle4() const { return m_bStyle4; }
    BOOL IsStyle5() const { return m_bStyle5; }
    BOOL IsStyle6Or7() const { return m_bStyle6Or7; }
    BOOL IsStyle8() const { return m_bStyle8; }
    BOOL IsStyle9() const { return m_bStyle9; }
    BOOL IsStyle10() const { return m_bStyle10; }
    // The strip rectangle, the tabs area and the pages area in client coordinates.
    CRect GetStripRect() const { return m_rectStrip; }
    CRect GetTabsAreaRect() const { return m_rectTabsArea; }
    CRect GetPagesRect() const { return m_rectPages; }
    // Scroll buttons inside the strip (empty when the tabs fit).
    CRect GetScrollLeftRect() const { return m_rectScrollLeft; }
    CRect GetScrollRightRect() const { return m_rectScrollRight; }
    int GetScrollOffset() const { return m_nScrollOffset; }
    int GetMaxScrollOffset() const { return m_nMaxScrollOffset; }
    // Scrolls the strip by a step (negative to the left); FALSE when it cannot move.
    BOOL ScrollTabs(int step);
    // Activates the next (or previous) visible tab, wrapping; FALSE when no other is visible.
    BOOL ActivateNextVisible(BOOL backwards);

    virtual void DrawTabs(CDC* pDC);
    virtual void DrawTabMarker(CDC* pDC, int index, BOOL active);

    BOOL m_bFlatStyle = FALSE;
    BOOL m_bStyle4 = FALSE;
    BOOL m_bStyle5 = FALSE;
    BOOL m_bStyle6Or7 = FALSE;
    BOOL m_bStyle8 = FALSE;
    BOOL m_bStyle9 = FALSE;
    BOOL m_bStyle10 = FALSE;
    BOOL m_bScrolling = FALSE;
    BOOL m_bCloseButton = FALSE;
    BOOL m_bAutoSizeWindow = TRUE;
    BOOL m_bDrawFrame = TRUE;
    int m_nScrollOffset = 0;
    int m_nMaxScrollOffset = 0;
    int m_nTabsTotalWidth = 0;
    int m_nFirstVisibleTab = 0;
    int m_nMaxTabWidth = 0;
    int m_nMarkerShape = 0;

protected:
    void ApplyStyle(int style);
    int TabWidth(CDC& dc, int index, int& overlap) const;
    void LayoutTabs();
    void PlaceTabs(const std::vector<int>& widths, const std::vector<int>& overlaps);
    void PlacePages();
    // The strip with the indicator band of styles 8 and 10.
    CRect StripWithBand();
    void DrawStyle10Indicator(CDC* pDC, CRect rect, int band);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int m_nStyle = 3;
    CRect m_rectStrip;
    CRect m_rectTabsArea;
    CRect m_rectPages;
    CRect m_rectScrollLeft;
    CRect m_rectScrollRight;
    // Each tab's left and right along the unscrolled row of tabs.
    std::vector<std::pair<int, int>> m_tabSpans;
};

// Lets the looks read tab windows (called by the frames area's registration).
void LxRegisterTabWndLook();
