// CFrameWnd and CCreateContext: frame windows that hold views, bars and the command routing.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CView;
class CDocument;
class CDocTemplate;
class CFrameWnd;
class CDockState;

// Window ids the layout knows: bars, then the view (or splitter) panes.
#ifndef AFX_IDW_CONTROLBAR_FIRST
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#endif
#ifndef AFX_IDW_TOOLBAR
#define AFX_IDW_TOOLBAR 0xE800
#endif
#ifndef AFX_IDW_STATUS_BAR
#define AFX_IDW_STATUS_BAR 0xE801
#endif
#ifndef AFX_IDW_PANE_FIRST
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#endif
#ifndef AFX_IDW_PANE_SAVE
#define AFX_IDW_PANE_SAVE 0xEA21
#endif

// Framework window messages used by frames and views.
#ifndef WM_SIZEPARENT
#define WM_SIZEPARENT 0x0361
#endif
#ifndef WM_SETMESSAGESTRING
#define WM_SETMESSAGESTRING 0x0362
#endif
#ifndef WM_IDLEUPDATECMDUI
#define WM_IDLEUPDATECMDUI 0x0363
#endif
#ifndef WM_INITIALUPDATE
#define WM_INITIALUPDATE 0x0364
#endif
#ifndef WM_RECALCPARENT
#define WM_RECALCPARENT 0x0368
#endif

// Frame styles.
#ifndef FWS_ADDTOTITLE
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L
#endif

#ifndef AFX_WS_DEFAULT_VIEW
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)
#endif

// The string of a command id used as the idle status-bar prompt.
#ifndef AFX_IDS_IDLEMESSAGE
#define AFX_IDS_IDLEMESSAGE 0xE001
#endif

// Status-bar indicators of the key states; the frame enables each while its key is toggled on.
#ifndef ID_INDICATOR_CAPS
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#endif

// Carries what a frame needs to build its views (passed as the creation parameter).
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// What a bar reply to WM_SIZEPARENT works on: the free rectangle shrinks as bars take their place.
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

struct CPrintPreviewState;
class COleFrameHook;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;
    enum BorderCmd { borderGet = 1, borderRequest = 2, borderSet = 3 };

    CFrameWnd();
    ~CFrameWnd() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Creates the frame from resource nIDResource: title (text before '\n'), menu, accelerators and icon.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);

    virtual CView* GetActiveView() const;
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame();
    // Sends WM_INITIALUPDATE to every view, picks an active view and shows the frame.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);

    // Lays out bars (WM_SIZEPARENT) and the pane AFX_IDW_PANE_FIRST in the rest of the client area.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);
    // Builds the client: a view of the context's view class; splitting frames override it.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // The status prompt of a command: its string resource up to the first '\n'.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The window that shows prompts: the child with id AFX_IDW_STATUS_BAR.
    virtual CWnd* GetMessageBar();

    // The layout of the frame's framework control bars (the framework keeps none of its own) and the screen size.
    void GetDockState(CDockState& state) const;
    // Places the framework control bars as the state says; with none of its own the frame has nothing to move.
    void SetDockState(const CDockState& state);

    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    virtual void DelayUpdateFrameMenu(HMENU hMenuAlt);
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    virtual HACCEL GetDefaultAccelerator();
    // Context help (Shift+F1 mode) is not built in: the frame never enters help mode.
    virtual BOOL CanEnterHelpMode();
    afx_msg void OnContextHelp();
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // WM_DESTROY first lets an item active in place in the frame go (AfxOleReleaseItemsIn), then the handlers run.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    BOOL m_bAutoMenuEnable; // menu items without a handler are disabled
    HACCEL m_hAccelTable;
    HMENU m_hMenuDefault;
    UINT m_nIDHelp;
    CString m_strTitle;
    CRect m_rectBorder;
    BOOL m_bInRecalcLayout;
    UINT m_nIdleFlags;
    enum { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    BOOL m_bHelpMode;               // always FALSE (see CanEnterHelpMode)
    COleFrameHook* m_pNotifyHook;   // the in-place OLE server hooking this frame, or null

protected:
    // Places the bars with ids in [nIDFirst, nIDLast] (WM_SIZEPARENT) and nIDLeftOver in the rest;
    // with bQuery nothing moves and lpRectRest receives the rest.
    void LayoutChildren(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, BOOL bQuery, LPRECT lpRectRest);
    // The first view: the pane AFX_IDW_PANE_FIRST, looking into splitters' first panes.
    CView* FindFirstView() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

public:
    // WM_ACTIVATE: the top-level frame follows where the activation went (SyncActiveState).
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    // WM_NCACTIVATE: drawn active while WF_STAYACTIVE is set, inactive while disabled.
    afx_msg BOOL OnNcActivate(BOOL bActive);
    // Activation went to pWndActive (null: to another thread). The frame keeps WF_STAYACTIVE while that is the
    // frame itself or one of its own floating windows that answers WM_FLOATSTATUS with FS_SYNCACTIVE, redraws
    // its caption when the activation is elsewhere and tells its floating windows (FS_ACTIVATE, FS_DEACTIVATE).
    // Floating windows that are no frames call it from their own WM_ACTIVATE.
    void SyncActiveState(CWnd* pWndActive);
    // pWnd is this frame's own window, or owned by it or one of its descendants.
    BOOL IsOwnFloatingWindow(HWND hWnd) const;

    CView* m_pViewActive;
    UINT m_nIDLastMessage;
    CString m_strPrompt; // the text last shown through the message bar hook
    HMENU m_hMenuAlt;
public:
    const CString& GetLastPrompt() const { return m_strPrompt; }
};
