// CLxPopupMenu: the window of every library popup menu, hosting one CLxPopupMenuBar.
#pragma once
#include "framework/MiniFrame.h"
#include "uilib/controls/ScrollBar.h"
#include "uilib/toolbars/PopupMenuBar.h"

class CLxToolbarMenuButton;
class CLxShadowWnd;
class CLxPopupMenuAccessible;

class CLxPopupMenu : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CLxPopupMenu)
public:
    CLxPopupMenu();
    explicit CLxPopupMenu(CLxToolBar* customizeToolBar, LPCTSTR title = nullptr);
    // A free-floating menu customised from a page of the customisation sheet, which is told when it closes.
    CLxPopupMenu(CWnd* customizePage, LPCTSTR title);
    ~CLxPopupMenu() override;
    CWnd* GetCustomizePage() const { return m_customizePage; }

    // Creates, fills and shows the menu at (x, y) (both -1: near the parent's client corner). The object
    // (made with new) deletes itself when its window is destroyed; FALSE when the window could not be made
    // or filled, and the object is then already gone.
    virtual BOOL CreatePopup(CWnd* parent, int x, int y, HMENU menu, BOOL locked = FALSE, BOOL ownMessage = FALSE);
    virtual CLxPopupMenuBar* GetMenuBar() { return &m_bar; }
    // Asks the bar the menu shows, which a derived menu may keep instead of its own.
    virtual BOOL StaysOpenOnAppDeactivate() const
    {
        const CLxPopupMenuBar* bar = const_cast<CLxPopupMenu*>(this)->GetMenuBar();
        return bar != nullptr && bar->IsExecutingCommand();
    }
    virtual BOOL IsIdle() const { return m_animationDone && m_scrollDirection == 0; }
    virtual CWnd* GetParentButtonRect(CRect& rect) const;
    virtual BOOL NotifiesParentOnDestroy() const { return FALSE; }
    // Whether a click outside that closes the menu goes on to a view window under it.
    virtual BOOL QueryPopupOption() const { return TRUE; }
    virtual int GetRowHeight() const { return m_bar.GetRowHeight(); }
    virtual BOOL HasActiveChildPopup() const { return FALSE; }
    virtual BOOL IsListMode() const { return m_bar.IsListMode(); }
    virtual BOOL HasFocusInside() const { return FALSE; }
    virtual void UpdateParentButtonMenu();
    virtual BOOL IsFloaty() const { return FALSE; }
    // A menu a ribbon element opened; like a floaty it casts its shadow through a shadow window.
    virtual BOOL BelongsToRibbonElement() const { return FALSE; }
    // The screen rectangle of the ribbon element that opened the menu, when the element is not shown as a menu
    // item; FALSE otherwise.
    virtual BOOL GetRibbonElementRect(CRect& screenRect) const { return FALSE; }
    // The rectangle of the ribbon element that opened the menu, in the client coordinates of the window that shows
    // the element, and that window; null (the rectangle empty) for other menus.
    virtual CWnd* GetRibbonElementArea(CRect& rect) const
    {
        rect.SetRectEmpty();
        return nullptr;
    }
    // The text of the ribbon element that opened the menu, its tooltip text when that text is blank; empty for
    // other menus.
    virtual CString GetRibbonElementText() const { return CString(); }
    virtual BOOL CanScrollUp() const;
    virtual BOOL CanScrollDown() const;
    virtual void DrawFrame(CDC* pDC);
    virtual void DrawAnimationFrame(CDC* pDC);
    virtual BOOL DrawLogo(CDC* pDC, const CRect& band);
    virtual BOOL InitMenuBar();
    virtual BOOL TearOff(CPoint point);
    virtual CLxToolBar* CreateTearOffBar(CFrameWnd* frame, UINT id, LPCTSTR title);
    virtual void OnChooseItem(UINT) {}
    virtual void OnChangeHotItem(int) {}
    virtual CFont* GetMenuFont() { return nullptr; }
    // A list-mode menu may measure and draw its items itself; FALSE leaves that to the item.
    virtual BOOL MeasureListItem(CDC* pDC, CLxToolbarMenuButton* item, CSize& size) { return FALSE; }
    virtual BOOL DrawListItem(CDC* pDC, CLxToolbarMenuButton* item, const CRect& rect, BOOL highlighted)
    {
        return FALSE;
    }
    virtual int GetBorderSize() const;
    // The name screen readers hear for the menu: the text of the button that opened it, else "PopupMenu".
    virtual CString GetAccessibleName() const;

    void RecalcLayout(BOOL notify = TRUE) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;

    // Closes this menu (focus back to the parent tool bar when asked); its parent menus stay open.
    void CloseMenu(BOOL setFocus = FALSE);
    // Screen point: 0 inside, 1 right shadow, 2 bottom shadow, 3 logo, 4 outside, 5 tear-off band.
    int HitTest(CPoint screenPoint) const;
    BOOL PositionMenuBar(BOOL force = FALSE);
    // Hands a chosen command to the message window; without one a sub-menu hands it to the menu it opened from.
    // FALSE when nobody took it (the bar then posts it to the frame).
    virtual BOOL PostCommand(UINT command);
    // Item operations of the item bar: a copy of the item goes in at the index (-1: at the end); the index it
    // took, or -1. A separator never goes first. GetMenuItem answers null for a separator or an index out of range.
    int InsertItem(const CLxToolbarMenuButton& item, int index = -1);
    int InsertSeparator(int index = -1);
    int GetMenuItemCount() const;
    CLxToolbarMenuButton* GetMenuItem(int index) const;
    BOOL RemoveItem(int index);
    void RemoveAllItems();
    void ShowAllCommands();
    void CloseAllSubMenus();
    void CheckShadowFits(BOOL keepSize = FALSE);
    // Lays the bar out again and repaints after the menu's content changed while it is open.
    void RefreshResizedLayout();
    void UpdateShadow(LPCRECT screenRect = nullptr);
    static void UpdateAllShadows(LPCRECT screenRect);
    void SetShadowTransparency(BYTE alpha);
    void EnableResize(int minWidth, int minHeight);
    void EnableVertResize(int minHeight);
    void SetLogo(int size, int location, BOOL inImageColumn = FALSE);
    void DisableRecentlyUsedUntilClose();
    // Appends the show-all item to a shortened menu that has a parent button and no such item yet.
    void AppendShowAllButton();
    // The kind of menu: 1 for the popup of a toolbar's customise button, 0 for its button lists, 2 otherwise.
    int GetGutterKind() const { return m_gutterKind; }
    void SetGutterKind(int kind) { m_gutterKind = kind; }
    // Scrolls the highlighted item into view after a keyboard move.
    void ScrollHighlightedIntoView();

    CLxPopupMenu* GetParentPopupMenu() const;
    CLxToolBar* GetParentToolBar() const;
    CLxToolbarMenuButton* GetParentButton() const { return m_parentButton; }
    void SetParentButton(CLxToolbarMenuButton* button, int direction)
    {
        m_parentButton = button;
        m_dropDirection = direction;
    }
    void ForgetParentButton() { m_parentButton = nullptr; }
    // The menu this one opened from when no menu button of a menu bar opened it (set before CreatePopup).
    void SetParentPopupMenu(CLxPopupMenu* parent)
    {
        m_parentPopup = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    }
    // The window that owns the menu (the frame above the bar the chain dropped from), or null.
    CWnd* GetTopLevelOwnerWindow() const;
    // The frame the menu reports to (opening, closing, tear-off, logo): the active in-place frame while one is
    // registered, else the menu's top-level frame.
    CFrameWnd* GetFrameInCharge() const;
    // The client area without shadow, border, logo band, tear-off band and gripper.
    CRect ContentArea() const;
    // The client area inside the border, without the shadow and the resize gripper.
    CRect FramedArea() const;
    // While the user resizes the menu: how much a size change makes it wider and taller; else nothing.
    CSize ResizeChange(const WINDOWPOS* position) const;
    CLxToolbarMenuButton* GetSelectedItem();
    CWnd* GetMessageWnd() const { return m_messageWnd; }
    void SetMessageWnd(CWnd* window) { m_messageWnd = window; }
    HMENU GetHMenu() const { return m_menu; }
    int GetDropDirection() const { return m_dropDirection; }
    void SetCloseParentOnDestroy(BOOL on) { m_closeParentOnDestroy = on; }
    // Off: the menu handle stays when the menu object goes (a menu owned elsewhere).
    void SetDestroyMenu(BOOL on) { m_destroyMenu = on; }
    void SetMaxHeight(int height) { m_maxHeight = height; }
    // The menu scrolls with a vertical scroll bar instead of scroll buttons (and its bar acts as a list);
    // set before CreatePopup.
    void SetScrollBarMode(BOOL on) { m_scrollBarMode = on; }
    BOOL IsScrollBarMode() const { return m_scrollBarMode; }
    CLxScrollBar& GetScrollBar() { return m_scrollBar; }
    void UpdateScrollBar();
    void SetMaxWidth(int width) { m_maxWidth = width; }
    void SetRightAlign(BOOL on) { m_rightAligned = on; }
    BOOL IsRightAligned() const { return m_rightAligned; }
    // The customise-menu mark: the menu was opened by a customise button or a mini frame's menu button.
    void SetCustomizeMenu(BOOL on) { m_customizeMenu = on; }
    BOOL IsCustomizeMenu() const { return m_customizeMenu; }
    // The menu has a resize gripper at its bottom or top (EnableResize, EnableVertResize).
    BOOL IsResizable() const { return m_resizable; }
    void SetWorkAreaTopOffset(int offset) { m_workAreaTopOffset = offset; }
    BOOL IsScrollable() const { return m_scrollable; }
    BOOL IsAnimationDone() const { return m_animationDone; }
    BOOL IsClosedByEscape() const { return m_closedByEscape; }
    BOOL IsFrameDrawn() const { return frameDrawn; }
    // The frame that took the menu as shown (ActivatePopupMenu), until its items are made again; null before. Taken
    // again by that frame (one of its sub-menus closed), the menu only becomes the active menu.
    CFrameWnd* GetShownWithFrame() const { return m_shownWith; }
    int GetShadowDepth() const { return m_shadowDepth; }
    CSize GetFinalSize() const { return m_finalSize; }
    CRect GetScrollUpRect() const { return m_scrollUpRect; }
    CRect GetScrollDownRect() const { return m_scrollDownRect; }
    CRect GetTearOffRect() const { return m_tearOffRect; }
    // The tooltip over the tear-off band, or null.
    CToolTipCtrl* GetTearOffToolTip() const { return m_tearOffTip; }
    // The tear-off band is drawn highlighted: pressed, or while its tooltip shows.
    BOOL IsTearOffHighlighted() const { return m_tearOffHighlighted; }
    CLxShadowWnd* GetShadowWnd() const { return m_shadowWnd; }
    // The screen rectangle whose picture the self-drawn shadow darkens (empty before the first showing).
    CRect GetScreenUnderRect() const { return m_underRect; }
    int GetAnimationKind() const;
    CSize GetAnimationSize() const { return m_animationSize; }
    int GetFadePercentage() const { return m_fadePercentage; }

    // Runs one animation step as if the given time had passed since the last one (timer 1).
    void AnimationStep(DWORD elapsedMilliseconds);
    // Sends a key to the active menu when one is open (the frames and bars call it); TRUE when taken.
    static BOOL TranslateMenuKey(MSG* msg);
    static CLxPopupMenu* GetActiveMenu();
    // The first menu of the active chain that owns a child popup window still open, with that window; null
    // (childPopup null) when none does.
    static CLxPopupMenu* FindMenuWithChildPopup(HWND& childPopup);
    // A temporary popup shown with the menu (a mini toolbar beside a context menu); closed with the menu.
    void SetChildPopup(HWND popup) { m_childPopup = popup; }
    void ForgetChildPopup() { m_childPopup = nullptr; }
    // TRUE while a popup menu owns the thread's mouse watch.
    static BOOL IsMouseHookInstalled();
    static int GetLiveMenuCount();
    // TRUE, once, when the left press the window is handling closed the open menus (it was outside them).
    static BOOL TakeClosingLeftPress(HWND window);
    // The animation type the menus use now (999 resolved from the system settings).
    static int ResolvedAnimationType();
    static BOOL ActivatePopupMenu(CFrameWnd* frame, CLxPopupMenu* menu);
    static int MenuGlyphImagesHeight();

    static int AnimationType;
    static UINT AnimationSpeed;
    static BOOL ForceShadow;
    // The innermost open menu, one pointer for the whole process: frames and library dialogs read the same one.
    static CLxPopupMenu*& ActiveMenu;
    // Set once the menu has drawn its frame, cleared when its window shows again: a frame accepts it at once.
    BOOL frameDrawn = FALSE;

protected:
    // A menu whose item bar is a member of the derived class (bound here, first used when the window is made).
    explicit CLxPopupMenu(CLxPopupMenuBar& bar);

    afx_msg int OnCreate(LPCREATESTRUCT create);
    // The frame's own creation, with what every menu window keeps: the mouse watch that closes the chain on a
    // press outside it, and the mark that the window was made. -1 when the frame's creation fails.
    int CreateMenuWindow(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnActivateApp(BOOL active, DWORD threadId);
    afx_msg int OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void PostNcDestroy() override;
    // The tear-off band is highlighted while its tooltip shows.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // Placement steps.
    CRect WorkArea() const;
    void FitHorizontally(int& x, int cx, const CRect& work);
    void FitVertically(int& y, int& cy, const CRect& work);
    void PlaceTearOffBand(int& cy, int cx);
    // Where the frame starts in the client area: past the shadow's strip in right-to-left layout.
    int FrameLeft() const;
    // Moves the tear-off band and the gripper across, as the frame moves when the shadow's strip goes.
    void MoveBands(int dx);
    // A title of a floating menu bar of several rows opens its menu up, right or left.
    void PlaceBesideFloatingMenuBar(int& x, int& y, int cx, int cy, const CRect& work);
    // A sub-menu drawn joined to its button starts level with it; whether it was placed so.
    BOOL PlaceConnected(int& x, int& y, int cx);
    void PrepareShadowUnderParent();
    // The part of the window the self-drawn shadow leaves as it is (client coordinates), or an empty rectangle.
    CRect ShadowExcludedRect() const;
    // Copies what the screen shows under the window, taken while the window is hidden: the shadow and the
    // rounded corners of a skinned border show it.
    void CaptureScreenUnder();
    // Puts what lies under the window at the DC's origin: the copy taken before showing where it reaches,
    // the screen elsewhere; never the window's own surface that has not been painted yet.
    void CopyScreenUnder(HDC target);
    // Takes a part of the screen (screen coordinates) into the copy again, once it shows what lies under it.
    void RefreshScreenUnder(const CRect& screenRect);
    // Copies a screen rectangle into the DC with its top-left corner at the point given.
    virtual void CopyFromScreen(HDC target, CPoint at, const CRect& screenRect);
    void ExpandPlaceholders();
    void ExpandRecentFiles();
    // The user-tools placeholder becomes the tools, set apart by separators.
    void ExpandUserTools();
    BOOL IsRightToLeft() const { return (GetExStyle() & WS_EX_LAYOUTRTL) != 0; }
    void StartAnimation();
    void EndAnimation();
    void ScrollBy(int rows);
    void OnScrollTimer();
    void TrackResize();
    // One mouse position of the resize loop; TRUE when the size changed.
    BOOL ResizeToCursor(int depth);
    void ReleaseChildren();
    void InitDefaults();

    BOOL m_closeParentOnDestroy = TRUE;
    CWnd* m_messageWnd = nullptr;
    CLxToolbarMenuButton* m_parentButton = nullptr;
    HWND m_parentPopup = nullptr;
    int m_dropDirection = 0;
    CLxPopupMenuBar m_ownBar;
    // The item bar: the menu's own, or a derived menu's bar of its own class.
    CLxPopupMenuBar& m_bar = m_ownBar;
    HMENU m_menu = nullptr;
    CPoint m_location{0, 0};
    CPoint m_initialLocation{0, 0};
    CSize m_finalSize{0, 0};
    int m_barHeight = 0;
    BOOL m_destroyMenu = TRUE;
    BOOL m_heightLimited = FALSE;
    BOOL m_rightAligned = FALSE;
    BOOL m_customizeMenu = FALSE;
    int m_workAreaTopOffset = 0;
    BOOL m_closing = FALSE;
    // Set while a keyboard move reports the hot item (OnChangeHotItem), not while the bar reports a highlight.
    BOOL m_reportingHotItem = FALSE;
    CFrameWnd* m_shownWith = nullptr;
    // Set while the window is being created: a failed creation destroys it, so closing sends no WM_CLOSE.
    BOOL m_creating = FALSE;
    int m_maxWidth = -1;
    int m_logoSize = 0;
    int m_logoLocation = 0;
    BOOL m_logoInImageColumn = FALSE;
    CLxToolBar* m_customizeToolBar = nullptr;
    // Made by the customising constructor, with or without a tool bar: a caption, and the sheet told of its close.
    BOOL m_customizePageMenu = FALSE;
    CWnd* m_customizePage = nullptr;
    CString m_title;
    CSize m_animationSize{0, 0};
    BOOL m_animateFromLeft = TRUE;
    BOOL m_animateFromTop = TRUE;
    BOOL m_animationDone = TRUE;
    BOOL m_animationDisabled = FALSE;
    BOOL m_scrollable = FALSE;
    CWheelTurns m_wheelTurns;
    CRect m_scrollUpRect;
    CRect m_scrollDownRect;
    int m_scrollDirection = 0;
    int m_scrollButtonHeight = 0;
    int m_maxHeight = -1;
    BOOL m_scrollBarMode = FALSE;
    CLxScrollBar m_scrollBar;
    // The scroll range's last first row: rows beyond what the bar shows.
    int ScrollMaximum() const;
    CBitmap m_screenImage;
    CBitmap m_menuImage;
    CBitmap m_fadeImage;
    CBitmap m_rightShadow;
    CBitmap m_bottomShadow;
    CBitmap m_underImage;
    CRect m_underRect;
    int m_fadePercentage = 0;
    DWORD* m_screenBits = nullptr;
    DWORD* m_menuBits = nullptr;
    DWORD* m_fadeBits = nullptr;
    int m_shadowDepth = 0;
    CLxShadowWnd* m_shadowWnd = nullptr;
    CLxPopupMenuAccessible* m_accessible = nullptr;
    BOOL m_shadowPending = FALSE;
    BOOL m_tearOffTracking = FALSE;
    BOOL m_tearOffHighlighted = FALSE;
    CRect m_tearOffRect;
    CToolTipCtrl* m_tearOffTip = nullptr;
    BOOL m_connected = FALSE;
    BOOL m_resizable = FALSE;
    int m_minWidth = 0;
    int m_minHeight = 0;
    CRect m_gripperRect;
    BOOL m_resizingNow = FALSE;
    BOOL m_resized = FALSE;
    CSize m_userSize{0, 0};
    BOOL m_gripperOnTop = FALSE;
    BOOL m_restoreRecentlyUsed = FALSE;
    BOOL m_savedRecentlyUsed = TRUE;
    int m_gutterKind = 2;
    BOOL m_closedByEscape = FALSE;
    HWND m_childPopup = nullptr;
    DWORD m_lastAnimationTick = 0;
    CWnd* m_pendingOwner = nullptr;
    BOOL m_destroying = FALSE;
    int m_animationKind = 0;
};

// Popup menus open without animation while the object lives: switching from one open menu to the next. The kind
// is put back as it was, also the "system setting" kind 999: it is resolved whenever a menu opens, so nobody sees a
// difference from putting back its resolved value.
class CLxNoMenuAnimation {
public:
    CLxNoMenuAnimation() : m_saved(CLxPopupMenu::AnimationType) { CLxPopupMenu::AnimationType = 0; }
    ~CLxNoMenuAnimation() { CLxPopupMenu::AnimationType = m_saved; }
    CLxNoMenuAnimation(const CLxNoMenuAnimation&) = delete;
    CLxNoMenuAnimation& operator=(const CLxNoMenuAnimation&) = delete;

private:
    int m_saved;
};
