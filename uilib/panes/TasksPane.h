// CLxTasksPane: a docking pane showing one of several pages of collapsible groups of tasks.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/ScrollBar.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/TaskPaneHost.h"
#include "uilib/foundation/AccessibleObject.h"
#include "uilib/foundation/AnimationManager.h"
#include "uilib/panes/TasksPaneToolBar.h"

class CLxTasksPane;
class CRecentFileList;
class CLxTasksPaneGroup;

class CLxTasksPanePage : public CLxBaseAccessibleObject {
public:
    CLxTasksPanePage(LPCTSTR pageName, CLxTasksPane* owner) : name(pageName), pane(owner) {}
    ~CLxTasksPanePage() override { pane = nullptr; }
    BOOL SetAccData(CWnd* host, AccessibilityData& data) override;

    CString name;
    CLxTasksPane* pane = nullptr;
};

// The group as the looks see it.
class CLxTasksPaneTaskGroup : public CLxBaseAccessibleObject {};

class CLxTasksPaneTask : public CLxBaseAccessibleObject {
public:
    CLxTasksPaneTask(CLxTasksPaneGroup* owner, LPCTSTR text, int icon, UINT command, DWORD_PTR data = 0,
                     HWND child = nullptr, int childHeight = 0);
    CWnd* GetParentWnd() override;
    BOOL SetAccData(CWnd* host, AccessibilityData& data) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;

    CLxTasksPaneGroup* group = nullptr;
    CString name;
    int iconIndex = -1;
    UINT commandId = 0;
    DWORD_PTR userData = 0;
    HWND window = nullptr;
    CRect rect;
    BOOL isVisible = TRUE;
    BOOL isEnabled = TRUE;
    int windowHeight = 0;
    int windowWidth = 0;
    int windowAlign = 0;
    BOOL isSeparator = FALSE;
    COLORREF textColor = (COLORREF)-1;
    COLORREF hotTextColor = (COLORREF)-1;
    BOOL isBold = FALSE;
};

class CLxTasksPaneGroup : public CLxTasksPaneTaskGroup {
public:
    CLxTasksPaneGroup(CLxTasksPanePage* owner, LPCTSTR caption, BOOL bottom, BOOL special, HICON captionIcon);
    // Deletes the tasks it holds.
    ~CLxTasksPaneGroup() override;
    CWnd* GetParentWnd() override;
    BOOL SetAccData(CWnd* host, AccessibilityData& data) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;

    CLxTasksPanePage* page = nullptr;
    CString name;
    CList<CLxTasksPaneTask*, CLxTasksPaneTask*> tasks;
    BOOL isBottom = FALSE;
    BOOL isSpecial = FALSE;
    CRect captionRect;
    CRect bodyRect;
    BOOL isCollapsed = FALSE;
    HICON icon = nullptr;
    CSize iconSize;
    COLORREF textColor = (COLORREF)-1;
    COLORREF hotTextColor = (COLORREF)-1;
    BOOL isVisible = TRUE;
};

class CLxTasksPane : public CLxDockingControlBar, public CLxAnimationManager, public CLxTaskPaneHost {
    DECLARE_SERIAL(CLxTasksPane)
public:
    CLxTasksPane();
    ~CLxTasksPane() override;

    // Page history and navigation.
    virtual void GoBack() override;
    virtual void GoForward() override;
    virtual void GoHome();
    virtual void OnPageMenuCommand(CLxCaptionMenuButton* button, CWnd* owner) override;
    // Posts WM_COMMAND with the command id to the owner window.
    virtual void OnClickTask(int groupPos, int taskPos, UINT commandId, DWORD_PTR userData);
    // Whether the command update may enable the task.
    virtual BOOL CanEnableTask(int groupPos, int taskPos, UINT commandId, DWORD_PTR userData) { return TRUE; }
    // Keyboard focus on tasks and captions.
    virtual void FocusFirstItem();
    virtual void FocusNextItem();
    virtual void FocusPrevItem();
    virtual BOOL ActivateFocusedItem();
    // OK and Cancel go to the pane's child that holds the focus; Cancel then gives the focus to the frame.
    virtual void ForwardCommandToFocusedChild();
    virtual void ForwardCommandAndRestoreFocus();
    virtual void ShowStatusMessage(UINT commandId);
    // Caption, layout and drawing brought up to date.
    virtual void UpdateAll();
    virtual void RedrawFocusedItem();
    virtual BOOL IsToolBox() const { return FALSE; }
    virtual int GetShownGroupCount() const;
    virtual CLxTasksPaneGroup* GetAccGroup(long id) const;
    virtual int GetAccChildId(const CObject* item) const;
    virtual void NotifyAccTaskFocus(int groupPos, int taskPos);
    // Announces the focused item (hot FALSE) or the item under the mouse (hot TRUE).
    virtual void NotifyAccItemFocus(BOOL hot);
    // The window's standard accessible object with a reference added, or null without a window.
    virtual IDispatch* GetAccessibleOwner();
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawTasks(CDC* pDC, CRect rect);
    virtual void OnDrawTaskFocus(CDC* pDC, CLxTasksPaneTask* task);
    virtual void OnDrawGroupFocus(CDC* pDC, CLxTasksPaneGroup* group);
    virtual void OnFillGroupBody(CDC* pDC, CLxTasksPaneGroup* group);
    virtual void OnActivatePage() {}
    // The file title of an entry of a recent-file list; the title stays as it was for an empty entry or a failure.
    virtual void GetRecentFileTitle(CRecentFileList& list, int index, CString& title);
    virtual void GetBorderSize(CSize& size) const;
    virtual void OnWindowTaskScrolled(HWND window, int hiddenPixels) {}
    virtual BOOL ProcessKey(int key);
    virtual void SetFocusedItem(CLxTasksPaneTask* task, CLxTasksPaneGroup* group);
    virtual void OnHighlightTask(CLxTasksPaneTask* task) { OnHighlightItem(task); }
    virtual void OnHighlightGroup(CLxTasksPaneGroup* group) { OnHighlightItem(group); }
    virtual void OnGroupAnimationFinished(CLxTasksPaneGroup* group) {}
    // Lays out the shown page (or only measures); the content height, or the measured group's body height.
    virtual int RecalcLayout(BOOL measureOnly);
    virtual CLxTasksPaneGroup* HitTestGroupCaption(CPoint point) const;
    // Toggles a group's collapse state (animated unless asked not to) and re-lays out the pane.
    virtual void CollapseGroup(CLxTasksPaneGroup* group, BOOL noAnimation);

    // A pane that would move with the mouse is dragged as an outline instead.
    int GetDockingMode() const override;
    void CreateCaptionButtons() override;
    void DrawCaption(CDC* pDC, CRect rect) override;
    void OnCaptionButtonPressed(UINT hitCode) override;
    void PaintBar(CDC* pDC) override;
    CScrollBar* GetScrollBarCtrl(int bar) const override;
    BOOL SaveState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1) override;
    BOOL LoadState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1) override;
    void UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    CLxMiniFrameWnd* CreateDefaultMiniFrame(CRect rect) override;
    void OnCaptionButtonHover(CPoint point) override;
    void StopCaptionButtonTracking() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A vertical pan scrolls by whole rows; at either end the rest goes to the boundary feedback.
    BOOL OnGesturePan(CPoint previous, CPoint current, CSize& overpan) override;
    void Serialize(CArchive& ar) override;
    // Accessibility: the toolbar (while shown) and the groups of the shown page are the children.
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;
    BOOL SetAccDataForChild(long childId) override;

    // Operations of the other bases, declared after the pane's own so that theirs take the slots that follow.
    void OnAnimationValueChanged(double previous, double current) override;
    void OnAnimationFinished() override;
    // The task-pane mini frame's questions.
    int GetPageCount() const override { return static_cast<int>(pages.GetCount()); }
    BOOL HidesCaptionNavigation() const override { return showNavigationToolbar; }
    int GetHistoryPosition() const override { return historyIndex; }
    int GetHistoryLength() const override { return static_cast<int>(history.GetSize()); }

    // The body height of the group when expanded.
    int MeasureGroupBody(CLxTasksPaneGroup* group);

    // Pages.
    int AddPage(LPCTSTR name);
    int GetActivePage() const;
    void SetActivePage(int index);
    // Groups and tasks; the pane owns what these return.
    CLxTasksPaneGroup* AddGroup(int pageIndex, LPCTSTR caption, BOOL bottom = FALSE, BOOL special = FALSE,
                                HICON icon = nullptr);
    CLxTasksPaneTask* AddTask(CLxTasksPaneGroup* group, LPCTSTR text, int icon = -1, UINT commandId = 0,
                              DWORD_PTR userData = 0);
    CLxTasksPaneTask* AddLabel(CLxTasksPaneGroup* group, LPCTSTR text, int icon = -1, BOOL bold = FALSE);
    CLxTasksPaneTask* AddSeparator(CLxTasksPaneGroup* group);
    CLxTasksPaneTask* AddWindow(CLxTasksPaneGroup* group, HWND window, int height, UINT commandId = 0);
    CLxTasksPaneGroup* GetGroup(int position) const;
    CLxTasksPaneTask* GetTask(int groupPos, int taskPos) const;
    BOOL GetTaskLocation(HWND window, int& groupPos, int& taskPos) const;
    CLxTasksPaneTask* HitTestTask(CPoint point) const;

    void EnableScrollButtons(BOOL enable);
    void RecalcAndRedraw(BOOL redraw = TRUE);
    void AdjustLayoutAreas();
    void AdjustScroll();
    void CreateFonts();
    void SelectPaneFont(CDC* pDC);

    // Navigation toolbar, pages menu and caption.
    BOOL CreateNavigationToolbar();
    // A new popup menu of the pages (the caller owns it), the shown page checked.
    HMENU CreatePagesMenu();
    void GetBackPageNames(CStringList& names) const;
    void GetForwardPageNames(CStringList& names) const;
    // Floating in a frame without its own navigation, or in a tabbed pane.
    BOOL NeedsToolbarForNavigation() const;
    BOOL ShowsNavigationToolbar() const;
    void UpdateCaption();
    void SetCaption(LPCTSTR text);

    int CountPageGroups(const CLxTasksPanePage* page) const;
    CLxTasksPanePage* PageAt(int index) const;
    // Enables the caption's Back and Forward buttons by the page history.
    void UpdateNavigation();
    CLxTasksPaneGroup* GetNextGroup(CLxTasksPaneGroup* after, BOOL forward) const;
    CLxTasksPaneTask* GetNextTask(CLxTasksPaneGroup* group, CLxTasksPaneTask* after, BOOL forward) const;
    void EnsureFocusedItemVisible();

    // The metric in use: the pane's own value, or the current look's when it is -1.
    int Metric(int index) const;
    // The pane's own field of a metric (kVertMargin ... kTasksVertOffset).
    int& MetricField(int index);
    enum {
        kVertMargin,
        kHorzMargin,
        kGroupSpacing,
        kGroupCaptionHeight,
        kGroupCaptionHorzOffset,
        kGroupCaptionVertOffset,
        kTaskMinHeight,
        kTaskPadding,
        kTasksHorzOffset,
        kTaskIconOffset,
        kTasksVertOffset,
        kMetricCount
    };
    static constexpr UINT_PTR kScrollTimer = 5;
    // Accessible child ids of the item under the mouse and of the item with the keyboard focus.
    static constexpr LONG kAccHotItem = 0x10000;
    static constexpr LONG kAccFocusedItem = 0x20000;

    CList<CLxTasksPanePage*, CLxTasksPanePage*> pages;
    CArray<int, int> history;
    int historyIndex = 0;
    int historyLimit = 10;
    BOOL captionsNeedTwoGroups = FALSE;
    CList<CLxTasksPaneGroup*, CLxTasksPaneGroup*> groups;
    CLxTasksPaneTask* hotTask = nullptr;
    CLxTasksPaneTask* pressedTask = nullptr;
    CLxTasksPaneTask* focusedTask = nullptr;
    CLxTasksPaneGroup* hotGroup = nullptr;
    CLxTasksPaneGroup* pressedGroup = nullptr;
    CLxTasksPaneGroup* focusedGroup = nullptr;
    CLxTasksPaneGroup* measuredGroup = nullptr;
    CString caption;
    HWND headerWindow = nullptr;
    HFONT font = nullptr;
    CLxScrollBar scrollBar;
    CFont boldFont;
    CFont boldUnderlineFont;
    CFont underlineFont;
    CImageList images;
    CSize iconSize;
    BOOL canCollapse = TRUE;
    CRect tasksRect;
    BOOL showNavigationToolbar = FALSE;
    CRect toolbarRect;
    BOOL useScrollButtons = TRUE;
    CRect scrollUpRect;
    CRect scrollDownRect;
    int scrollState = 0;
    int scrollButtonHeight = 0;
    int scrollPos = 0;
    int scrollRange = 0;
    int scrollPage = 0;
    int rowHeight = 0;
    BOOL animateGroups = TRUE;
    CLxTasksPaneGroup* animatedGroup = nullptr;
    CSize animatedSize;
    int animationCut = 0;
    // Layout metrics; -1 takes the current look's value.
    int vertMargin = -1;
    int horzMargin = -1;
    int groupSpacing = -1;
    int groupCaptionHeight = -1;
    int groupCaptionHorzOffset = -1;
    int groupCaptionVertOffset = -1;
    int taskMinHeight = -1;
    int taskPadding = -1;
    int tasksHorzOffset = -1;
    int taskIconOffset = -1;
    int tasksVertOffset = -1;
    BOOL windowTasksUseOffsets = TRUE;
    BOOL wrapTaskText = FALSE;
    BOOL wrapLabelText = FALSE;
    CLxTasksPaneToolBar toolBar;
    BOOL useHistoryMenuButtons = FALSE;
    CLxTasksPaneHistoryButton* backHistoryButton = nullptr;
    CLxTasksPaneHistoryButton* forwardHistoryButton = nullptr;
    UINT toolbarBitmapId = 0;
    CSize toolbarImageSize{0, 0};
    CSize toolbarButtonSize{0, 0};
    HMENU pagesMenu = nullptr;
    BOOL pagesMenuShown = FALSE;
    BOOL keyboardFocusNotified = FALSE;
    BOOL showingPageName = FALSE;
    int accExtraChildren = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnKillFocus(CWnd* newWindow);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGoBack();
    afx_msg void OnGoForward();
    afx_msg void OnGoHome();
    afx_msg void OnClose();
    afx_msg void OnPagesMenuCommand();
    afx_msg void OnUpdateGoBack(CCmdUI* cmdUI);
    afx_msg void OnUpdateGoForward(CCmdUI* cmdUI);
    afx_msg void OnUpdateClose(CCmdUI* cmdUI);
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    void OnHighlightItem(CObject* item);
    // The toolbar's accessible object (a new reference), or null.
    IDispatch* ToolbarAccessible() const;

    CString StateKey(LPCTSTR profile, int index, UINT secondIndex) const;
    void SetPanGesture(BOOL enable, DWORD options);
    void AddToHistory(int index);
    void ChangeActivePage(int newPos, int oldPos);
    BOOL IsShownGroup(const CLxTasksPaneGroup* group) const;
    void DeleteAllGroups();
    void FireTask(CLxTasksPaneTask* task);
    void SetScrollPosition(int pos);
    void UpdateHotItems(CPoint point);
    // Forgets the hot task or caption for a new one; when none of its kind was hot it takes the capture, and
    // answers FALSE while any window holds it.
    BOOL TakeHotItem(BOOL firstOfItsKind);
    void SendIdlePrompt();
    int LayoutTasks(CLxTasksPaneGroup* group, const CRect& area, int y, int captionBottom, BOOL measureOnly);
    void PlaceWindows();
    // Places and shows the navigation toolbar at the top of the rectangle (which loses its height), or hides it.
    void PlaceNavigationToolbar(CRect& rect);
};
