// CLxMDIChildWnd: the library's MDI child frame, with its frame implementation, its own dock manager, its
// document tab and its taskbar tab; CLxMDITabProxyWnd, the hidden top-level window behind that taskbar tab.
#pragma once
#include "framework/MDIFrameWnd.h"
#include "uilib/docking/DockManager.h"
#include "uilib/frames/DockSite.h"
#include "uilib/frames/FrameImpl.h"

class CLxBaseControlBar;
class CLxMDIChildWnd;
class CLxMDIFrameWnd;
class CLxTabWnd;
class CRichEditView;
class CScrollView;

// What the proxy asks of a child's preview window before the library draws a taskbar preview.
struct TaskbarPreviewRequest {
    BOOL bThumbnail;
    RECT rectSource;
    BOOL bDrawnAtTargetSize;
    SIZE sizeTarget;
};

class CLxMDITabProxyWnd : public CWnd {
    DECLARE_DYNCREATE(CLxMDITabProxyWnd)
public:
    // A 32-bit bitmap of the child's preview window scaled into the requested size (the caller deletes it).
    HBITMAP MakePreviewBitmap(int width, int height, BOOL thumbnail);
    // The size a source of sourceSize takes in a box of requested size (each at least 5 x 5).
    static CSize ScaledPreviewSize(CSize sourceSize, CSize requested);
    // Draws a view that does not answer WM_PRINT into the DC, whose origin is the view's window's top-left: a
    // scroll view (no form view) and a plain view without child windows through their prepare-DC and draw
    // operations, a rich edit view's visible text through its control; FALSE when the window is no such view.
    static BOOL DrawViewPreview(CWnd* preview, HDC dc);
    // A scroll view's current contents with its content's top-left drawn over them at the origin.
    static BOOL DrawScrollViewPreview(CScrollView* view, HDC dc);
    // The rich edit view's text from its first visible line, in the control's formatting rectangle.
    static BOOL DrawRichEditPreview(CRichEditView* view, HDC dc);

    CLxMDIChildWnd* m_pChild = nullptr;

protected:
    afx_msg LRESULT OnSendIconicThumbnail(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSendIconicLivePreview(WPARAM wParam, LPARAM lParam);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
    afx_msg void OnSysCommand(UINT command, LPARAM lParam);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()
};

class CLxMDIChildWnd : public CMDIChildWnd, public CLxDockSite {
    DECLARE_DYNCREATE(CLxMDIChildWnd)
public:
    CLxMDIChildWnd();
    ~CLxMDIChildWnd() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void ActivateFrame(int nCmdShow = -1) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    virtual BOOL OnChildHook105() { return FALSE; }
    virtual CString GetTabToolTip();
    virtual HICON GetFrameIcon();
    virtual COLORREF GetTabBkColor() { return (COLORREF)-1; }
    virtual COLORREF GetTabTextColor() { return (COLORREF)-1; }
    virtual BOOL CanShowOnMDITabs() { return TRUE; }
    virtual BOOL CanShowOnTaskbarTabs() { return TRUE; }
    virtual BOOL IsReadOnlyTab() { return FALSE; }
    // The document's path name (empty without a document); object stays as the caller set it.
    virtual CString GetDocumentPathName(CObject*& object);
    virtual HICON GetWindowInfo(CString& title, CString& description, HICON& icon, BOOL& flag);
    virtual BOOL IsNormalChild() { return m_pTabbedPane == nullptr; }
    virtual BOOL CloseFrameBackstage(CLxMDIFrameWnd* frame);
    void AdjustClientArea() override;
    virtual void RegisterTaskbarTab(CLxMDIChildWnd* insertBefore = nullptr);
    virtual void UnregisterTaskbarTab(BOOL updateFrame = TRUE);
    virtual HBITMAP GetTaskbarThumbnailBitmap(int, int) { return nullptr; }
    virtual HBITMAP GetTaskbarLivePreviewBitmap(BOOL, CPoint&) { return nullptr; }
    virtual void ActivateFromTaskbar();
    virtual void OnTaskbarTabActivate(UINT state, CWnd* other, BOOL minimized);
    virtual int OnTaskbarTabClick(CWnd* top, UINT hitTest, UINT message);
    virtual BOOL CloseFromTaskbar();
    virtual CWnd* GetPreviewWindow();
    virtual void SetTaskbarThumbnailClip(CRect rect);
    virtual void SetTaskbarTabIcon(HICON icon);
    virtual CRect GetTaskbarPreviewRect();
    virtual BOOL IsTaskbarPreviewAllowed() { return TRUE; }

    BOOL UsesTaskbarTabs();
    BOOL HasTaskbarTab() const { return m_wndTaskbarProxy.GetSafeHwnd() != nullptr; }
    BOOL InvalidateTaskbarPreview();
    void SetTaskbarTabOrder(CLxMDIChildWnd* before);
    void AttachTabbedPane(CLxBaseControlBar* pane);
    // Tabs mode shows the child as a tab without its system menu; the styles it had are noted first and given back
    // when the mode ends. GiveBackTabLook answers whether the child was maximised before.
    void TakeTabLook();
    BOOL GiveBackTabLook();
    BOOL HasTabLook() const { return m_bTabLook; }

    // Floating is refused unless allowed; a dockable bar takes every edge (the other bar operations are the
    // dock site's, on the child's own dock manager).
    void DockControlBar(CLxBaseControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);

    CLxFrameImpl& GetFrameImpl() { return m_frameImpl; }
    CLxDockManager& GetDockManager() { return m_dockManager; }

    static BOOL s_bAllowFloatingBars;
    static BOOL s_bSkipViewLayout;

    CLxTabWnd* m_pTabGroup = nullptr;
    CLxMDIFrameWnd* m_pMDIFrame = nullptr;
    BOOL m_bClosingTab = FALSE;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bMinimized = FALSE;
    CRect m_rectNormal;
    BOOL m_bActive = FALSE;
    CLxBaseControlBar* m_pTabbedPane = nullptr;
    HWND m_hTabbedPane = nullptr;
    CLxMDITabProxyWnd m_wndTaskbarProxy;
    BOOL m_bClipTaskbarThumbnail = TRUE;

private:
    BOOL m_bTabLook = FALSE;
    DWORD m_dwStyleBeforeTabs = 0;

protected:
    CLxFrameImpl m_frameImpl;
    CLxDockManager m_dockManager;

    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSizing(UINT side, LPRECT rect);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg LRESULT OnNcPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcActivateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnSysCommand(UINT command, LPARAM lParam);
    afx_msg int OnSetText(LPCTSTR text);
    afx_msg LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
    afx_msg void OnStyleChanged(int styleType, LPSTYLESTRUCT style);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The client area of the child's MDI frame, or null.
    class CLxMainClientAreaWnd* ClientArea() const;
    void CoverClientArea();
};

extern BOOL g_bInMDIActivate;
