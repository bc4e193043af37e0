// Tab windows: the tab records and operations of CLxBaseTabWnd, the concrete strip window CLxTabWnd and its
// strip buttons, the saved tab records and the registered tab messages.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "framework/ImageList.h"
#include "uilib/controls/Button.h"
#include "uilib/controls/ScrollBar.h"
#include "uilib/docking/PaneTabWindow.h"
#include "uilib/foundation/AnimationManager.h"
#include "uilib/foundation/LxWnd.h"

#include <utility>
#include <vector>

class CArchive;
class CLxEdit;
class CLxTabDropTarget;

// Registered messages a tab window sends its parent (and then its top-level frame).
extern const UINT LXM_ON_RENAME_TAB;
extern const UINT LXM_ONCHANGE_ACTIVE_TAB;
extern const UINT LXM_ON_MOVE_TAB;
extern const UINT LXM_ON_CHANGING_ACTIVE_TAB;
extern const UINT LXM_ON_GET_TAB_TOOLTIP;
extern const UINT LXM_NEW_TAB;
extern const UINT LXM_CHANGE_TAB_SELECTION;
// Registered messages between a tab window and the client area that holds its tab group.
extern const UINT LXM_ON_HSCROLL;
extern const UINT LXM_GETDRAGBOUNDS;
extern const UINT LXM_ON_DRAGCOMPLETE;
extern const UINT LXM_ON_TABGROUPMOUSEMOVE;
extern const UINT LXM_ON_CANCELTABMOVE;
extern const UINT LXM_ON_MOVETABCOMPLETE;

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

// One saved tab, read from the archive and kept until RestoreTabsState.
struct CLxRestoredTabInfo {
    CString label;
    int visible = TRUE;
    int barId = 0;
    int detachable = TRUE;
    int textColor = -1;
    int bkColor = -1;
};

class CLxBaseTabWnd;

// The record a tooltip request carries to the parent (one for the process).
struct CLxTabToolTipInfo {
    CString text;
    CLxBaseTabWnd* tabWnd = nullptr;
    int tabIndex = -1;
};

class CLxBaseTabWnd : public CLxWnd, public CLxPaneTabWindow {
    DECLARE_DYNAMIC(CLxBaseTabWnd)
public:
    // ---- What a tabbed docking pane asks (TabPaneLink.cpp) ----
    CWnd* GetPaneTabWnd() override { return this; }
    void GetTabsRect(CRect& rect) const override;
    int GetTabsLocation() const override { return location; }
    BOOL IsHideInactiveOnAdd() const override { return hideInactiveWindows; }
    void SetHideInactiveOnAdd(BOOL hide) override { hideInactiveWindows = hide; }
    void SetPaneOptions(BOOL rightClickActivates, BOOL destroyRemoved, BOOL wrap) override;
    // Whether the tabbed pane around the window holds the keyboard focus.
    void SetActiveLook(BOOL active) override { activeLook = active; }
    BOOL IsActiveLook() const { return activeLook; }
    // A window that is not a docking pane, added as a detachable tab while wrapping is on, goes into a new
    // wrapper pane, which is answered; otherwise the window itself.
    virtual CWnd* CreateWrapperIfNeeded(CWnd* window, LPCTSTR label, BOOL detachable);
    // The class of the wrapper panes; null: the plain wrapper.
    CRuntimeClass* wrapperClass = nullptr;

    CLxBaseTabWnd();
    ~CLxBaseTabWnd() override;

    virtual BOOL IsPtInTabsArea(CPoint point) const = 0;
    virtual void GetTabsAreaRects(CRect& top, CRect& bottom) const = 0;
    virtual BOOL SetImageList(HIMAGELIST images);
    // Own tab images from a PNG or bitmap resource cut into images of the width; FALSE keeps the current ones.
    virtual BOOL SetImageListFromBitmap(UINT id, int imageWidth, COLORREF transparent = (COLORREF)-1);
    virtual void ClearImageList();
    virtual void RecalcTabsHeight();
    virtual int GetTabsHeight() const { return tabsHeight; }
    virtual void RecalcLayout() = 0;
    // Adds a tab whose label is a string resource; nothing for a window whose control id is -1.
    virtual void AddTabWithResourceLabel(CWnd* window, UINT labelId, int image = -1, BOOL detachable = TRUE);
    // The page is made as a child of this window: adding or inserting it does not change its parent.
    virtual void AddTab(CWnd* window, LPCTSTR label, int image = -1, BOOL detachable = TRUE);
    virtual void InsertTabWithResourceLabel(CWnd* window, UINT labelId, int index, int image = -1,
                                            BOOL detachable = TRUE);
    virtual void InsertTab(CWnd* window, LPCTSTR label, int index, int image = -1, BOOL detachable = TRUE);
    virtual BOOL RemoveTab(int index, BOOL recalcLayout = TRUE);
    virtual void RemoveAllTabs();
    // Floats the tab's pane out of its tabbed docking bar (dock method 1 by mouse, 2 by double click).
    virtual BOOL DetachTab(int dockMethod, int index = -1, BOOL hide = FALSE);
    virtual int GetVisibleTabCount() const;
    virtual BOOL ShowTab(int index, BOOL show = TRUE, BOOL recalcLayout = TRUE, BOOL activate = FALSE);
    virtual int GetTabCount() const { return tabCount; }
    virtual CWnd* GetTabWnd(int index) const;
    // The tab's window; for a wrapper pane, the window it wraps.
    virtual CWnd* GetTabWndNoWrapper(int index) const;
    virtual BOOL GetTabRect(int index, CRect& rect) const;
    virtual BOOL GetTabGeometry(int index, CRect& closeRect, BOOL* hot = nullptr, BOOL* pressed = nullptr) const;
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
    virtual void EnableNewTabButton(BOOL) {}
    virtual BOOL IsNewTabButtonEnabled() const { return FALSE; }
    virtual BOOL IsTabDetachable(int index) const;
    virtual BOOL SetTabDetachable(int index, BOOL detachable);
    // In-place rename: an edit over the tab's label; Enter applies it, Escape or a click elsewhere drops it.
    virtual BOOL StartRenameTab(int index);
    virtual BOOL EndRenameTab();
    // Asked before a new label is applied; FALSE refuses it.
    virtual BOOL OnReservedQuery125(int, const CString&) { return TRUE; }
    virtual void EnableTabRename(BOOL enable) = 0;
    virtual void GetActiveTabButtonRect(CRect& rect) = 0;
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
    // The image list in use: own images (pale while the look asks for alternate images), else the caller's.
    virtual HIMAGELIST HasImageList() const;
    virtual BOOL HasTabIcon(int index) const;
    virtual void SetTabBorderSize(int size, BOOL repaint = TRUE);
    // No border while the strip is hidden.
    virtual int GetTabBorderSize() const { return GetTabsHeight() > 0 ? borderSize : 0; }
    // The window a press outside the tabs drags (null on the tabs).
    virtual CWnd* GetDragHostAt(CPoint point) = 0;
    virtual void RestoreTabsState(BOOL setOrder);
    virtual void ExchangeTabs(int first, int second);
    virtual void MoveTabTo(int index, int position);
    // The largest size over the tabs' windows (a pane's stretch size, another window's own size).
    virtual CSize GetMaxTabSize();
    virtual void EnableAutoColor(BOOL enable = TRUE);
    virtual void SetAutoColors(const std::vector<COLORREF>& colors);
    virtual BOOL IsAutoColor() const { return autoColor; }
    // Nothing here: the hot tab keeps its index until the mouse moves.
    virtual void ResetHotState() {}
    virtual void FireChangeActiveTab(int index);
    // TRUE when an owner refused the change.
    virtual BOOL FireChangingActiveTab(int index);
    virtual BOOL FireNewTab();
    virtual void FireChangeTabSelection();
    virtual LRESULT CloseTabWnd(CWnd* window);
    virtual BOOL GetStyleOption58() const { return FALSE; }
    virtual BOOL GetStyleOption59() const { return FALSE; }
    virtual void SetTabsLocation(int tabLocation);
    virtual BOOL IsTabVisible(int index) const;
    virtual BOOL IsFlatStyle() const { return FALSE; }
    virtual BOOL HasCloseButtonOnActiveTab() const { return FALSE; }
    virtual BOOL HasCloseButtonOnTabs() const { return FALSE; }
    virtual BOOL IsStyle4() const { return FALSE; }
    virtual BOOL IsPlain3DStyle() const { return FALSE; }
    virtual BOOL IsStyle5() const { return FALSE; }
    virtual BOOL IsStyle6Or7() const { return FALSE; }
    virtual BOOL IsStyle8() const { return FALSE; }
    virtual BOOL IsStyle9() const { return FALSE; }
    virtual BOOL IsStyle10() const { return FALSE; }
    virtual BOOL GetStyleOption72() const { return FALSE; }
    virtual BOOL IsTabRenameEnabled() const { return renameEnabled; }
    virtual int GetFirstTabInOrder() const { return -1; }
    // Whether restoring the tabs' state re-applies the remembered labels, colours and detachable flags.
    virtual BOOL AllowsTabActivation() const { return TRUE; }
    virtual BOOL IsHideSingleTab() const { return hideSingleTab; }
    // Hides the strip while only one tab is visible.
    virtual void HideSingleTab(BOOL hide);
    virtual BOOL HasTabColors();
    virtual BOOL IsInMDIClientArea() const { return isMDITabs; }
    virtual void OnTabHotChanged(int) {}
    // Dragged OLE data over the window (toolbar buttons while toolbars are customised).
    virtual BOOL OnDrop(IDataObject*, DWORD, CPoint) { return FALSE; }
    virtual DWORD OnDragEnter(IDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
    virtual void OnDragLeave() {}
    virtual DWORD OnDragOver(IDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
    // The window's OLE drop target (registered while OLE is initialised), null before creation.
    IDropTarget* GetDropTarget() const;
    virtual void CleanUp();
    virtual int ResolveTabIndex(int index) const { return index == -1 ? activeTab : index; }
    virtual BOOL IsNavigationPaneStyle() const { return navigationPaneStyle; }
    virtual BOOL GetTabAccessibilityData(CLxTabInfo* tab, AccessibilityData& data, BOOL active);
    virtual HFONT GetTabFont();
    virtual void RefreshActiveTab() {}
    virtual void ActivateDefaultTab();

    // Saved tabs: count, then label, visible, control id, detachable and two colours per tab, then the active
    // tab and the location. Loading keeps the records for RestoreTabsState.
    virtual void Serialize(CArchive& ar);

    // Multiple selection with Ctrl and Shift.
    void EnableMultipleSelection(BOOL on);
    BOOL IsTabSelectionAvailable();
    int GetSelectedTabs(std::vector<int>& list);
    int GetSelectedTabCount();
    BOOL IsTabSelected(int index);
    virtual int ClearTabSelection();
    BOOL SelectTabRange(int index);
    BOOL ToggleTabSelection(int index, BOOL redraw);
    // Prepares a possible reorder or detach from the cursor position.
    void StartTabDrag();

    // The first visible tab at or after start (else from the first tab), its index through index; null and -1
    // when none.
    virtual CWnd* GetFirstVisibleTabFrom(int start, int& index) const;
    virtual CWnd* GetFirstVisibleTab(int& index) const { return GetFirstVisibleTabFrom(0, index); }
    virtual CWnd* GetLastVisibleTab(int& index) const;
    // The tab's record, null for an index out of range.
    CLxTabInfo* TabAt(int index) const;
    int GetTabId(int index) const;
    // Rebuilds the tabs so that position i holds the tab that was at order[i]; FALSE for a wrong size.
    BOOL SetTabOrder(const std::vector<int>& order);
    void SetLabelNoPrefix(BOOL on, BOOL redraw = TRUE);
    // Labels drawn in upper case.
    void SetDrawOption(BOOL on) { upperCaseLabels = on; }
    // The tab control of a library property sheet: drawn with the dialog's button colours unless the window
    // is in visual-manager mode.
    void SetDialogControl(BOOL on) { dialogControl = on; }
    BOOL IsDialogControl() const { return dialogControl; }
    void EnableLargeFont(BOOL on = TRUE);
    void ResetImageList();
    BOOL IsNewTabPseudoTab(int index) const;
    BOOL IsFirstInTabOrder(int index) const;
    virtual int GetTextHeight(int& margin);
    virtual void InitAutoColors();
    BOOL EnableCustomToolTips(BOOL on);
    // The first tab whose window has that control id and its record; 0 and a null record when none.
    int FindTabByBarId(int id, CLxTabInfo*& record) const;
    // The index of the child-th visible tab (children count from 1), -1 when there is none.
    int GetTabIndexFromChildId(long child) const;
    void InvalidateTab(int index);
    // The open rename edit, null when none.
    CLxEdit* GetRenameEdit() const { return renameEdit; }

    BOOL PreTranslateMessage(MSG* msg) override;

    // Accessibility: children 1 to V are the visible tabs, V + 1 the active page.
    BOOL SetAccDataForChild(long childId) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

    // The record of the tooltip requests (made on first use).
    static CLxTabToolTipInfo& ToolTipInfo();

    BOOL wrapWindows = FALSE;
    BOOL activateLastOnRemove = FALSE;
    BOOL hotTracking = FALSE;
    BOOL activateOnRightClick = FALSE;
    int location = 0;
    std::vector<CLxTabInfo*> tabs;
    std::vector<int> tabOrder;
    int tabCount = 0;
    int activeTab = -1;
    int dragStartTab = -1;
    CImageList images;
    HIMAGELIST externalImages = nullptr;
    // Pale copy of the own images, made on first need.
    mutable CImageList paleImages;
    CSize imageSize;
    CToolTipCtrl* toolTip = nullptr;
    CToolTipCtrl* closeToolTip = nullptr;
    BOOL customToolTips = FALSE;
    int drawingTab = -1;
    int nextTabId = 1;
    int borderSize = 2;
    int tabsHeight = 0;
    BOOL autoDestroyWindows = FALSE;
    BOOL hideInactiveWindows = TRUE;
    BOOL activeLook = FALSE;
    BOOL multiSelection = FALSE;
    BOOL selectionLocked = FALSE;
    int hotTab = -1;
    int pressedTab = -1;
    BOOL navigationPaneStyle = FALSE;
    BOOL reorderByDrag = TRUE;
    BOOL dontActivateView = FALSE;
    BOOL hideSingleTab = FALSE;
    BOOL ignoreMouseWhenSingle = FALSE;
    COLORREF activeTabColor = (COLORREF)-1;
    COLORREF activeTabTextColor = (COLORREF)-1;
    CBrush activeTabBrush;
    // The regular and the bold label font of the flat styles.
    CFont flatFont;
    CFont flatBoldFont;
    HFONT ownFont = nullptr;
    BOOL largeFont = FALSE;
    BOOL labelNoPrefix = FALSE;
    BOOL upperCaseLabels = FALSE;
    BOOL isMDITabs = FALSE;
    BOOL dialogControl = FALSE;
    // Tab icons are drawn at the image size instead of their own size.
    BOOL iconAtImageSize = FALSE;
    // The looks fill the scroll buttons of styles 8 and 10 with the tab-area brush.
    BOOL areaFill = FALSE;
    BOOL noShowOnInsert = FALSE;
    BOOL allowRemoveNewTabItem = FALSE;
    int renameIndex = -1;
    CLxEdit* renameEdit = nullptr;
    BOOL renameEnabled = FALSE;
    BOOL dragging = FALSE;
    CPoint dragStartPoint;
    int dragOffset = 0;
    std::vector<CLxRestoredTabInfo> restoredTabs;
    int defaultActiveTab = 0;
    int restoredLocation = 0;
    std::vector<COLORREF> autoColors;
    BOOL autoColor = FALSE;
    BOOL defaultAutoColors = TRUE;
    int prevActiveTab = -1;
    BOOL returnToPrevOnRemove = FALSE;
    BOOL changeNotified = FALSE;
    BOOL mouseActivation = FALSE;
    BOOL movedDuringClick = FALSE;
    BOOL userActivation = FALSE;
    CLxTabDropTarget* dropTarget = nullptr;

    static constexpr int TabImageMargin = 4;
    static constexpr int TabTextMargin = 4;

protected:
    // The candidate of a removal or hiding at index: the downward scan over the visible tabs from the start value.
    int ScanCandidate(int index, int start) const;
    void RedrawAll();
    // Sends to the parent, then (when the parent answered 0) to the notification frame.
    LRESULT SendToOwners(UINT message, WPARAM wParam, LPARAM lParam, BOOL untilAnswered);
    // Destroys the rename edit without renaming.
    void CloseRenameEdit();
    void RedrawCloseRect(int index);
    // Detach steps that need the tabbed docking bar holding the tab window.
    // keep: a tabbed bar to destroy at the end.
    BOOL DetachFromTabbedBar(CWnd* pane, int index, int dockMethod, BOOL hide, HWND& keep);
    // The last pane of a tabbed bar whose strip hides for one tab takes the bar's place; answers the bar to
    // destroy, or null.
    HWND PromoteLastTab();
    // The visible tabs with a rectangle, in index order (the accessible children).
    int AccessibleTabCount() const;
    int AccessibleTabIndex(long child) const;
    void AddTabTools(CLxTabInfo* info);
    void RegisterDropTarget();
    void RevokeDropTarget();
    void RemoveTabTools(const CLxTabInfo* info);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSysColorChange();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // FALSE ends the click (refused activation, new-tab request); moved: the tabs moved under the mouse.
    BOOL ActivateByClick(int index, CPoint point, BOOL& moved);
    void SendMoveTab();
    // FALSE when the activation of the pressed tab was refused.
    BOOL ReleaseNavigationPress();
    BOOL HandleSelectionClick(int index);
    void DragAlongStrip(CPoint point);
    BOOL HandleRenameMessage(MSG* msg);
};

class CLxTabWnd;

// A button of the tab strip (scroll left, right, first, last, close); the look draws its face and border.
class CLxTabButton : public CLxButton {
    DECLARE_DYNAMIC(CLxTabButton)
public:
    void OnFillBackground(CDC* dc, const CRect& rect) override;
    void OnDrawBorder(CDC* dc, CRect& rect, UINT state) override;
    // The tab window the button sits in, null when its parent is something else.
    CLxTabWnd* GetTabWnd() const;
};

class CLxTabWnd : public CLxBaseTabWnd, public CLxAnimationManager {
    DECLARE_DYNCREATE(CLxTabWnd)
public:
    CLxTabWnd();
    ~CLxTabWnd() override;

    // Styles 1 to 10; location 0 puts the strip at the bottom, 1 at the top.
    BOOL Create(int style, const RECT& rect, CWnd* parent, UINT id, int tabLocation = 0, BOOL closeButton = FALSE);
    BOOL SetTabStyle(int style, BOOL recreateButtons = TRUE);
    int GetTabStyle() const { return m_nStyle; }

    BOOL IsPtInTabsArea(CPoint point) const override;
    void GetTabsAreaRects(CRect& top, CRect& bottom) const override;
    void RecalcLayout() override;
    BOOL SetActiveTab(int index) override;
    BOOL EnsureTabVisible(int index) override;
    void RecalcTabsHeight() override;
    // The strip is hidden: a single tab while single tabs hide, or no tab while empty strips hide.
    BOOL IsStripHidden() const;
    int GetTabsHeight() const override;
    int HitTestTab(CPoint point) const override;
    void EnableTabRename(BOOL enable) override { renameEnabled = enable; }
    void GetActiveTabButtonRect(CRect& rect) override;
    CWnd* GetDragHostAt(CPoint point) override;
    void EnableNewTabButton(BOOL on) override;
    BOOL IsNewTabButtonEnabled() const override { return m_bNewTabButton; }
    void OnTabHotChanged(int previous) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnLayoutRTLChanged(BOOL rtl) override;
    // A toolbar button dragged over a tab of a tabbed toolbar opens that tab; copy with Ctrl, else move.
    DWORD OnDragEnter(IDataObject* data, DWORD keyState, CPoint point) override;
    DWORD OnDragOver(IDataObject* data, DWORD keyState, CPoint point) override;
    // Height of the band styles 8 and 10 draw between the strip and the pages.
    int GetIndicatorBandHeight();
    // Styles 4 to 7, whose tabs overlap.
    BOOL IsOverlapping() const;
    // Tabs exist and the strip has one of the styles 4 to 10.
    BOOL HasSpecialStyle() const;
    // Whether an activation switches the MDI client's redrawing off (the redraw lock is asked for).
    BOOL LocksParentRedraw();

    BOOL IsFlatStyle() const override { return m_bFlatStyle; }
    BOOL IsStyle4() const override { return m_bStyle4; }
    BOOL IsStyle5() const override { return m_bStyle5; }
    BOOL IsStyle6Or7() const override { return m_bStyle6Or7; }
    BOOL IsStyle8() const override { return m_bStyle8; }
    BOOL IsStyle9() const override { return m_bStyle9; }
    BOOL IsStyle10() const override { return m_bStyle10; }
    BOOL IsPlain3DStyle() const override;
    BOOL GetStyleOption72() const override { return m_bDrawFrame; }
    BOOL HasCloseButtonOnActiveTab() const override { return m_nCloseButtonMode == 1 && !m_bStyle9; }
    BOOL HasCloseButtonOnTabs() const override { return m_nCloseButtonMode != 0 && !m_bStyle9; }
    BOOL GetStyleOption58() const override { return m_bActiveGroup; }
    BOOL GetStyleOption59() const override { return m_bGroupFocused; }
    int GetFirstTabInOrder() const override;
    HFONT GetTabFont() override;
    // Refused in the flat styles, whose tabs show no images.
    BOOL SetImageList(HIMAGELIST images) override;
    BOOL SetImageListFromBitmap(UINT id, int imageWidth, COLORREF transparent = (COLORREF)-1) override;
    void ExchangeTabs(int first, int second) override;
    void MoveTabTo(int index, int position) override;
    void HideSingleTab(BOOL hide) override;
    // A hook for derived windows: whether a tab may show a close button.
    virtual BOOL IsTabCloseButtonAllowed(int) const { return TRUE; }

    // Close buttons inside tabs: 0 none, 1 on the active tab, 2 and 3 also on the hot tab, 4 on every tab.
    void SetCloseButtonMode(int mode);
    void EnableActiveTabCloseButton(BOOL on) { SetCloseButtonMode(on ? 1 : 0); }
    // The scroll-right button opens a list of the tabs; tabs that do not fit are dropped.
    void SetTabsMenuMode(BOOL on, int glyph = 0);
    BOOL IsTabsMenuMode() const { return m_bTabsMenuMode; }
    void SetTabOptionB(BOOL visible);
    // Paints the border band around the pages with the face brush.
    void SetTabOptionA(BOOL fill) { m_bFillBorder = fill; }
    // The active tab's label in the bold font (never in the flat styles).
    void SetBoldActiveTab(BOOL bold = TRUE);
    // Hides the strip while no tab is visible.
    void SetHideWhenNoTabs(BOOL hide = TRUE);
    // The frame around the pages; with repaint a change redraws the window.
    void SetDrawFrame(BOOL draw, BOOL repaint = TRUE);
    // Called when the tab groups gain or lose the focus; losing it clears the tab selection.
    void SetGroupFocused(BOOL focused);

    // The strip rectangle, the tabs area and the pages area in client coordinates.
    CRect GetStripRect() const { return m_rectStrip; }
    CRect GetTabsAreaRect() const { return m_rectTabsArea; }
    CRect GetPagesRect() const { return m_rectPages; }
    // Scroll buttons inside the strip (empty while there is nothing to scroll).
    CRect GetScrollLeftRect() const;
    CRect GetScrollRightRect() const;
    int GetScrollOffset() const { return m_nScrollOffset; }
    int GetMaxScrollOffset() const { return m_nMaxScrollOffset; }
    // Scrolls the strip by a step (negative to the left); FALSE when it cannot move.
    BOOL ScrollTabs(int step);
    // Overlapping styles: scrolls one whole tab out (forward) or back in; FALSE when it cannot move.
    BOOL ScrollByTab(BOOL forward);
    // Activates the next (or previous) visible tab, wrapping; FALSE when no other is visible.
    BOOL ActivateNextVisible(BOOL backwards);
    // The strip buttons, in creation order (first and last only in the flat styles).
    CLxTabButton& ScrollLeftButton() { return m_btnScrollLeft; }
    CLxTabButton& ScrollRightButton() { return m_btnScrollRight; }
    CLxTabButton& CloseButton() { return m_btnClose; }
    const std::vector<HWND>& GetButtons() const { return m_lstButtons; }
    CLxScrollBar& SharedScrollBar() { return m_wndScrollBar; }
    // Style 2: takes the page's horizontal scroll state (the given one, or the active page's own);
    // FALSE in the other styles.
    BOOL UpdateSharedScrollBar(const SCROLLINFO* info = nullptr);
    // Style 2: the active page's own horizontal scroll bar is hidden, the strip's stands in for it.
    void HideActiveWindowScrollBar();

    virtual void DrawTabs(CDC* pDC);
    // The tab rectangles, close buttons and tooltip rectangles at the current scroll offset.
    virtual void RecalcTabsLayout();
    // Limits the scroll offset to what the tabs need, lays out again when it moved, refreshes the buttons.
    virtual void UpdateScrollPosition();
    virtual int GetButtonGlyphColor(CLxTabButton* button);
    // Shows the list of tabs at a screen point and activates the chosen one.
    virtual void ShowTabsMenu(int x, int y);
    // Fills a popup menu with the visible tabs, sorted by label, and records their icons.
    void BuildTabsMenu(CMenu& menu);
    virtual void DrawTabMarker(CDC* pDC, int index, BOOL active);
    // A three-dimensional tab, skipped when it is scrolled out or outside the paint's clip box.
    virtual void DrawTab(CDC* pDC, int index, BOOL active);
    virtual void DrawFlatTab(CDC* pDC, int index, BOOL active);
    // The icon shown beside an item of the open tab list, null when none.
    static HICON GetTabsMenuIcon(UINT id);

    BOOL m_bFlatStyle = FALSE;
    BOOL m_bStyle4 = FALSE;
    BOOL m_bStyle5 = FALSE;
    BOOL m_bStyle6Or7 = FALSE;
    BOOL m_bStyle8 = FALSE;
    BOOL m_bStyle9 = FALSE;
    BOOL m_bStyle10 = FALSE;
    BOOL m_bSharedScrollBar = FALSE;
    BOOL m_bScrolling = FALSE;
    BOOL m_bCloseButton = FALSE;
    BOOL m_bButtonsVisible = TRUE;
    BOOL m_bAutoSizeWindow = TRUE;
    BOOL m_bDrawFrame = TRUE;
    BOOL m_bNoEraseBackground = FALSE;
    // Strip buttons sized from the strip height (tab groups of the client area).
    BOOL m_bLargeButtons = FALSE;
    // The strip at the top is framed on three sides.
    BOOL m_bTopEdgeFrame = FALSE;
    BOOL m_bFillBorder = TRUE;
    BOOL m_bHideWhenNoTabs = FALSE;
    BOOL m_bBoldActiveTab = FALSE;
    int m_nScrollOffset = 0;
    int m_nMaxScrollOffset = 0;
    int m_nTabsTotalWidth = 0;
    int m_nFirstVisibleTab = 0;
    int m_nMaxTabWidth = 0;
    int m_nMarkerShape = 0;
    // Style 2: the scroll bar the strip shares with the active page, and the split box left of it.
    int m_nScrollBarRight = 0;
    int m_nScrollBarWidth = 0;
    CRect m_rectSplitBox;
    BOOL m_bTrackingSplitBox = FALSE;
    int m_nCloseButtonMode = 0;
    BOOL m_bTabsMenuMode = FALSE;
    int m_nTabsMenuGlyph = 0;
    BOOL m_bTabsTruncated = FALSE;
    BOOL m_bNewTabButton = FALSE;
    CString m_strNewTabLabel;
    CRect m_rectPaintClip;
    BOOL m_bHandCursor = FALSE;
    BOOL m_bActiveGroup = FALSE;
    BOOL m_bGroupFocused = FALSE;
    // The edge between two tab groups: 0 none, 1 at the right, 2 at the bottom.
    int m_nResizeEdge = 0;
    CRect m_rectResizeEdge;
    CRect m_rectResizeDrag;
    CRect m_rectResizeBounds;
    BOOL m_bResizing = FALSE;
    BOOL m_bAnimateNext = FALSE;
    // The indicator of styles 8 and 10 slides to a newly clicked tab.
    BOOL m_bAnimateIndicator = TRUE;
    double m_dblAnimationTime = 0.3;
    // Left edge of the sliding indicator; INT_MAX while none slides.
    int m_nAnimatedX = INT_MAX;

    void OnAnimationValueChanged(double previous, double current) override;
    void OnAnimationFinished() override;

    // Process-wide switch: a newly activated page that is not a view takes the focus.
    static BOOL g_bFocusOnTabActivate;

    // Resize edge between tab groups.
    void SetResizeEdge(int mode);
    // Activates the tab's document in the client area (-1: the active tab) and gives it the focus.
    void ActivateMDIChild(int index);
    void DrawResizeDragRect(const RECT* newRect, const RECT* oldRect);
    void StopResizeDrag(BOOL cancel);

protected:
    void ApplyStyle(int style);
    // The flat styles' label fonts, the largest regular-font copy that fits the strip.
    void BuildFlatFonts();
    // Overlapping styles scroll by whole tabs: a reorder starts again from the first.
    void ResetOverlapScroll();
    int TabWidth(CDC& dc, int index, int& overlap) const;
    int NewTabWidth(CDC& dc, const CLxTabInfo& info) const;
    // The room kept at the end of the strip for the new-tab pseudo-tab (0 without it).
    int NewTabRoom(const std::vector<int>& widths) const;
    // Room a tab keeps for its close button.
    int CloseRoom(int index) const;
    int EffectiveCloseMode() const;
    // shrunk: the widths are the shared ones of a strip without scrolling.
    void PlaceTabs(const std::vector<int>& widths, const std::vector<int>& overlaps, BOOL shrunk);
    void PlacePages();
    void PlaceButtons(const CRect& client);
    virtual void RecalcScrollBarArea();
    void TrackSplitBox(CPoint point);
    // Everything an activation does once the new page is shown.
    void AfterActivation(int previous, const CRect& previousRect);
    // Redraw back on, then the client repainted (only this group after a click).
    void UnlockParentRedraw(CWnd& parent);
    void StartIndicatorAnimation(const CRect& from);
    // The active tab's rectangle, at the sliding indicator's place while it slides.
    CRect IndicatorRect(const CRect& active) const;
    // FALSE when the window's system menu has SC_CLOSE missing, greyed or disabled.
    static BOOL CanCloseWindow(CWnd* window);
    // A tab's width along the unscrolled row of tabs.
    int FullTabWidth(int index) const;
    BOOL EnsureOverlappingTabVisible(int index);
    // The tabs in display order: the custom order when it names every tab, else index order.
    std::vector<int> DisplayOrder() const;
    // Without scrolling: tabs that do not fit share the tabs area.
    void ShrinkTabs(std::vector<int>& widths, std::vector<int>& overlaps, int visible);
    // Tabs-list mode: tabs that do not fit get no room (width 0).
    void DropTabsThatDoNotFit(std::vector<int>& widths, const std::vector<int>& overlaps);
    void ComputeCloseRect(int index);
    void SetTabToolRects(int index, BOOL active);
    // The strip with the indicator band of styles 8 and 10.
    CRect StripWithBand();
    // The colours the look gives the strip's frame.
    struct TabFrameColors {
        COLORREF shadow = 0;
        COLORREF text = 0;
        COLORREF highlight = 0;
        COLORREF face = 0;
        COLORREF darkShadow = 0;
        COLORREF light = 0;
        CBrush* faceBrush = nullptr;
        CBrush* darkBrush = nullptr;
        // The look filled the background in the active tab's own colour.
        BOOL ownColorFill = FALSE;
    };
    void DrawTabFrame(CDC* pDC, const CRect& client, const TabFrameColors& colors);
    void DrawPagesFrame(CDC* pDC, const CRect& client, const TabFrameColors& colors);
    // Flat styles: the line in the text colour along the strip's edge, inside the border, under the frame.
    void DrawFlatEdgeLine(CDC* pDC, const CRect& inside, const TabFrameColors& colors);
    // The border bands inside the edges and the band between the pages and the tabs area, in the face brush;
    // rightExtra widens the right band.
    void FillBorderBands(CDC* pDC, const CRect& inside, const TabFrameColors& colors, int rightExtra);
    void DrawStyle10Indicator(CDC* pDC, CRect rect, int band);
    // The edge of style 8 and the line of style 10 along the strip.
    void DrawStripLine(CDC* pDC, const CRect& strip, int band, CRect activeRect);
    void DrawTabsBackToFront(CDC* pDC);
    // Flat styles: the line that opens the active tab into the pages.
    void DrawActiveTabOpening(CDC* pDC);
    // Flat styles: a scrolled strip shows a line at its left end.
    void DrawScrolledStripLine(CDC* pDC, COLORREF shadow);
    void DrawCloseButtons(CDC* pDC);
    void CreateButtons();
    void ApplyButtonsLook();
    void UpdateButtonsState();
    // Moves the strip to a new scroll offset and redraws it; FALSE when it is there already.
    BOOL MoveStripTo(int offset);
    void OnStripButton(HWND button);
    BOOL RelayToolTipMessage(MSG* msg);
    BOOL HandleSwitchKey(UINT key);
    void RecreateToolTips();

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGesture(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSysColorChange();
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()

private:
    int m_nStyle = 3;
    CRect m_rectStrip;
    CRect m_rectTabsArea;
    CRect m_rectPages;
    CLxScrollBar m_wndScrollBar;
    CLxTabButton m_btnScrollLeft;
    CLxTabButton m_btnScrollRight;
    CLxTabButton m_btnScrollFirst;
    CLxTabButton m_btnScrollLast;
    CLxTabButton m_btnClose;
    std::vector<HWND> m_lstButtons;
    // Each tab's left and right along the unscrolled row of tabs.
    std::vector<std::pair<int, int>> m_tabSpans;
    // Each tab's whole width from the last layout, before a width limit, a clip or sharing; 0 when not shown.
    std::vector<int> m_tabFullWidths;
};

// Lets the looks read tab windows (called by the frames area's registration).
void LxRegisterTabWndLook();

// Registers the services through which tabbed docking panes make their tab windows.
void LxRegisterPaneTabServices();
