// CLxMDIFrameWnd: the library's multiple-document frame: the framework's MDI frame with a frame implementation,
// a dock manager and the client area that shows its documents as tabs or tab groups, and its detached frames.
#pragma once
#include "framework/MDIFrameWnd.h"
#include "uilib/docking/DockManager.h"
#include "uilib/frames/DockSite.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/FrameMenuHooks.h"
#include "uilib/frames/MDIClientArea.h"

class CLxBaseControlBar;
class CLxDockingControlBar;
class CLxMDIChildWnd;
class CLxToolbarMenuButton;

class CLxMDIFrameWnd : public CMDIFrameWnd, public CLxDockSite, public CLxFrameMenuHooks {
    DECLARE_DYNCREATE(CLxMDIFrameWnd)
public:
    CLxMDIFrameWnd();
    ~CLxMDIFrameWnd() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT) override;
    virtual void HtmlHelp(DWORD_PTR data, UINT command = 0x000F);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;

    void AdjustDockingLayout(HDWP batch = nullptr) override;
    // The tabbed-document menu of a docking pane's tab (flag 0x10); FALSE when nothing was shown.
    virtual BOOL ShowTabbedDocumentMenu(int x, int y, DWORD flags, BOOL drop);
    virtual CLxTabWnd* CreateMDITabWnd();
    // A new top-level frame for the child (none: an empty one) at a screen rectangle; null outside tab groups.
    virtual CLxMDIFrameWnd* CreateDetachedFrame(CLxMDIChildWnd* child, CRect rect);
    // Moves a child of another MDI frame into this one; FALSE outside tab groups.
    virtual BOOL OnMoveChildToOtherFrame(CLxMDIChildWnd* child);
    virtual CLxMDIChildWnd* ControlBarToTabbedDocument(CLxDockingControlBar* pane);
    virtual BOOL TabbedDocumentToControlBar(CLxMDIChildWnd* child);
    virtual BOOL AreTabbedDocumentsAllowed() { return m_bTabbedDocumentsAllowed; }
    // Rebuilds the menu bar from the menu (that of the active frame's document when another frame is active).
    virtual BOOL OnSetMenu(HMENU menu);
    virtual void OnMDIHook113(int, LPSTYLESTRUCT) {}
    virtual BOOL OnPopupMenuShown(CWnd* menu);
    // Copies the window list into the window menu before the default decides.
    BOOL OnShowPopupMenuRequest(CWnd* menu) override;
    // As the default, with the end of the menu reported to accessibility first.
    void OnClosePopupMenu(CWnd* menu) override;
    // As the default: a detached frame passes the request to the main MDI frame.
    BOOL OnMenuBarRequest(CDC* pDC, CLxToolbarMenuButton* item, const CRect& rect) override;
    virtual BOOL OnMenuHook118() { return FALSE; }
    virtual BOOL OnMenuHook119() { return FALSE; }
    // TRUE: the frame erased the client area's background itself.
    virtual BOOL EraseClientAreaHook(CDC*) { return FALSE; }
    virtual void OnMDIHook121(const CRect&, const CRect&) {}
    virtual BOOL OnMDIQuery122() { return FALSE; }
    virtual BOOL ShowAllBars(BOOL show);
    void AdjustClientArea() override;
    virtual BOOL OnCloseMiniFrame(CWnd*) { return TRUE; }
    virtual BOOL OnCloseDockingPane(CLxBaseControlBar*) { return TRUE; }
    virtual HICON GetRecentFileIcon(int index, LPCTSTR path, CSize size);
    virtual BOOL LoadMDIState(LPCTSTR profile);
    virtual BOOL SaveMDIState(LPCTSTR profile);
    // Opens a document by name for a restored tab; the library's frame opens none (a detached frame asks the
    // main frame).
    virtual CLxMDIChildWnd* OnCreateNewDocumentRequest(const CString& name, CObject* object);
    virtual CLxMDIChildWnd* CreateNewWindowForDocument(const CString& name, CObject* object);
    virtual LRESULT CancelChildMode(CWnd* window);
    // The OLE item active in place in the active child's view, or null.
    virtual CObject* OnActiveDocumentQuery();

    // TRUE in either tabbed mode; mode: 0 none, 1 tabs, 2 tab groups.
    BOOL GetMDITabsMode(int* mode = nullptr) const;
    void EnableMDITabs(BOOL enable, const CLxMDITabOptions& options);
    void EnableMDITabbedGroups(BOOL enable, const CLxMDITabOptions& options);
    void SetBackstageView(CWnd* view);
    BOOL CloseBackstageView();
    int GetTaskbarTabCount();
    void EnsureChildPlaceholder();
    void OnContextHelp();
    // Gives the ribbon bar the active child for its caption buttons while that child is maximised (none
    // otherwise, or when the active child is the one closing).
    void UpdateRibbonCaptionButtons(CWnd* closing = nullptr);
    // Makes the frame's drawn caption follow its text once the current document activation is over.
    void FollowActiveDocumentTitle();
    // In tab groups the frame's text names the active document as the system does for a maximised one.
    void NameActiveDocumentInGroups();

    CLxDockManager& GetDockManager() { return m_dockManager; }
    CLxMainClientAreaWnd& GetClientArea() { return m_clientArea; }
    BOOL IsDetached() const { return m_bDetached; }
    BOOL IsClosing() const { return m_bClosing; }
    // The application's main window when it is a library MDI frame, else null.
    static CLxMDIFrameWnd* GetMainMDIFrame();

    // Registered messages of the MDI frames.
    static const UINT LXM_REACTIVATE_DETACHED_FRAME;
    static const UINT LXM_RESET_DETACHED_FRAME;
    static const UINT LXM_SYNC_FRAME_OPTIONS;
    static const UINT LXM_ON_ACTIVATE_MDI_TEAR_OFF_FRAME;
    static const UINT LXM_POST_ACTIVATE_MDI_TEAR_OFF_FRAME;
    static const UINT LXM_ON_AFTER_TASKBAR_ACTIVATE;
    static const UINT LXM_FOLLOW_TITLE;

    CLxMainClientAreaWnd m_clientArea;
    HMENU m_hWindowMenu = nullptr;
    UINT m_nWindowsDialogCommand = 0;
    CString m_strWindowsDialogText;
    BOOL m_bAlwaysShowWindowsDialog = FALSE;
    BOOL m_bTabbedDocumentsAllowed = FALSE;
    BOOL m_bKeyboardPaneCycling = TRUE;
    BOOL m_bDetached = FALSE;
    BOOL m_bEnableGuard = FALSE;
    CRuntimeClass* m_pDetachedFrameClass = nullptr;
    int m_nStateIndex = 0;
    CWnd* m_pPreviewWnd = nullptr;

protected:
    CLxFrameImpl m_frameImpl;

    // The state index that follows index among the detached frames' indexes.
    int NextDetachedStateIndex(int index) const;
    CLxDockManager m_dockManager;
    BOOL m_bInContextHelp = FALSE;
    BOOL m_bSubclassClient = TRUE;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bMinimized = FALSE;
    BOOL m_bClosing = FALSE;
    BOOL m_bInSysKeyUp = FALSE;
    BOOL m_bTitleCheckPosted = FALSE;
    CString m_strShownTitle; // the text the frame's caption was last drawn for
    CString m_strGroupsTitle; // the text the frame gave itself to name its active document in tab groups

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnActivateApp(BOOL active, DWORD threadId);
    afx_msg LRESULT OnNcActivateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTestMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcMouseMove(UINT hitTest, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg int OnSetText(LPCTSTR text);
    afx_msg LRESULT OnFollowTitle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg void OnSysCommand(UINT command, LPARAM lParam);
    afx_msg LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg void OnEnable(BOOL enable);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDwmCompositionChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPowerBroadcast(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBackstageHighlightChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPostPreviewFrame(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAfterTaskbarActivate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReactivateDetachedFrame(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnResetDetachedFrame(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSyncFrameOptions(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPostActivateTearOffFrame(WPARAM wParam, LPARAM lParam);
    afx_msg void OnWindowNew();
    afx_msg void OnUpdateViewBar(CCmdUI* pCmdUI);
    afx_msg BOOL OnViewBar(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CloseDetachedFrame();
    void ShowClientTabMenu(CPoint point, CLxTabWnd* tabWnd);
    // Copies the window list of the window menu (and the windows dialog entry) to the end of the popup menu.
    void CopyWindowListEntries(CWnd* menu);
    // Removes the frame window's own menu when a menu bar or ribbon shows the menu.
    void RemoveOwnMenu();
    // A detached frame holding the focus has the main window's toolbars and ribbon show its command states.
    void UpdateMainBarsForThisFrame();
    // TRUE while an OLE item active in place in the active view has a window of its own.
    BOOL HasInPlaceItemWindow();
};

// Activates the detached frame that lost the activation to a bar command of the main frame.
void RestoreActiveMDIFrame();

extern HWND g_hwndFrameToReactivate;
extern HWND g_hwndLastActiveDetachedFrame;
