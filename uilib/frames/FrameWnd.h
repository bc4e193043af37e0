// CLxFrameWnd: the library's single-document frame: the framework frame with a frame implementation and a
// dock manager that lays out its bars.
#pragma once
#include "framework/FrameWnd.h"
#include "uilib/docking/DockManager.h"
#include "uilib/frames/DockSite.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/FrameMenuHooks.h"

// Declares a frame window that joins the framework's frame with a dock site and menu hooks, both
// working on members the frame holds by value. Framework overrides and message handlers pass their
// work to m_frameImpl and m_dockManager, while the small virtual methods with inline bodies are
// extension points for derived frames. The flags record states that span several messages, such as
// closing or context help, so that handlers can tell which situation they are in.
class CLxBaseControlBar;

class CLxFrameWnd : public CFrameWnd, public CLxDockSite, public CLxFrameMenuHooks {
    DECLARE_DYNCREATE(CLxFrameWnd)
public:
    CLxFrameWnd();
    ~CLxFrameWnd() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Within context help, a call with data 0 restarts that mode instead of opening help; HtmlHelp
    // follows the same rule and otherwise forwards to the framework's WinHelp.
    virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);
    virtual void HtmlHelp(DWORD_PTR data, UINT command = 0x000F);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    // Only borderGet and borderSet do any work; other requests are answered TRUE without
    // consulting the framework.
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    void DelayUpdateFrameMenu(HMENU hMenuAlt) override;

    void AdjustDockingLayout(HDWP batch = nullptr) override;
    void AdjustClientArea() override;
    // The item active in place in the active view (a COleClientItem), or null: none for a print preview view or
    // a document that holds no embedded items.
    virtual CObject* OnActiveDocumentQuery();
    virtual BOOL OnPopupMenuShown(CWnd* menu);
    BOOL OnShowPopupMenuRequest(CWnd* menu) override;
    // As the default, with the end of the menu reported to accessibility first.
    void OnClosePopupMenu(CWnd* menu) override;
    virtual BOOL OnDrawMenuItemHook() { return FALSE; }
    virtual BOOL OnMenuQueryHook() { return FALSE; }
    // Returns the dock manager's answer unchanged, so the result does not tell whether any bar
    // changed.
    virtual BOOL ShowAllBars(BOOL show);
    virtual BOOL OnCloseMiniFrame(CWnd*) { return TRUE; }
    virtual BOOL OnCloseDockingPane(CLxBaseControlBar*) { return TRUE; }
    // The default looks at the path alone and ignores index and size; an override may use them.
    virtual HICON GetRecentFileIcon(int index, LPCTSTR path, CSize size);

    void OnContextHelp();

    CLxDockManager& GetDockManager() { return m_dockManager; }
    BOOL IsMinimized() const { return m_bMinimized; }
    BOOL IsClosing() const { return m_bClosing; }

    // Registered messages of the frames.
    static const UINT LXM_POSTSETPREVIEWFRAME;
    static const UINT LXM_ONAFTERUPDATECAPTION;
    static const UINT LXTOOLBAR_CREATE;
    static const UINT LXTOOLBAR_DELETE;

    // When FALSE, the next-pane and previous-pane accelerators are not turned into pane activation
    // and continue as ordinary commands.
    BOOL m_bKeyboardPaneCycling = TRUE;
    // Non-null while a preview window is to be closed in place of the frame. OnClose clears the
    // pointer without deleting the object, so the frame does not own it.
    CWnd* m_pPreviewWnd = nullptr;

protected:
    // The base classes are constructed before these two members and receive them unconstructed, so
    // base constructors must not use their contents. Destruction runs in reverse order: the dock
    // manager goes before the frame implementation, whose destructor therefore must not follow its
    // dockManager pointer.
    CLxFrameImpl m_frameImpl;
    CLxDockManager m_dockManager;
    BOOL m_bInContextHelp = FALSE;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bMinimized = FALSE;
    // Set by OnClose just before the real close begins; ending a preview leaves it FALSE.
    BOOL m_bClosing = FALSE;

    afx_msg LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSizing(UINT side, LPRECT rect);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnActivateApp(BOOL active, DWORD threadId);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateViewBar(CCmdUI* pCmdUI);
    afx_msg BOOL OnViewBar(UINT id);
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPostPreviewFrame(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPowerBroadcast(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBackstageHighlightChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg LRESULT OnNcPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcActivateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTestMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcMouseMove(UINT hitTest, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnSysCommand(UINT command, LPARAM lParam);
    afx_msg int OnSetText(LPCTSTR text);
    afx_msg LRESULT OnDwmCompositionChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Must run with the dock manager's layout disabled, as OnDestroy arranges, or each destroyed
    // bar could set off a new layout of the rest.
    void DestroyChildren();
    void LayOutBarsAndClient(BOOL notify);
    // Notes in the frame implementation whether an item is UI-active in place in the active view.
    void NoteInPlaceActiveItem();
};
