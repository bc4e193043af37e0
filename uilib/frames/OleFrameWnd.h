// The library's frames for in-place activation: CLxOleIPFrameWnd and CLxOleDocIPFrameWnd (the server's frame
// inside a container, with a frame implementation and a dock manager) and CLxOleCntrFrameWnd (the container's
// frame while the server's bars dock on it).
#pragma once
#include "framework/OleIPFrameWnd.h"
#include "uilib/docking/DockManager.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/DockSite.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/FrameMenuHooks.h"

class CLxBaseControlBar;

// The frame's active view when it is the library's print preview view (asked of the ribbon area), else null.
CView* LxActivePrintPreviewView(CFrameWnd* frame);

// In print preview the frame's active view, when it is the library's print preview view, covers what the dock
// manager's bars leave of the frame.
void LxPlacePrintPreviewView(CFrameWnd* frame, const CLxDockManager& dockManager);
// Lays the dock manager's bars out, then puts the print preview view over what they leave.
void LxFitPrintPreviewView(CView* preview, CLxDockManager& dockManager);

// The work both in-place frame kinds share, over the framework's in-place frame kind Base (COleIPFrameWnd or
// COleDocIPFrameWnd); defined for those two in the .cpp.
template <class Base>
class CLxOleInPlaceFrame : public Base, public CLxDockSite, public CLxFrameMenuHooks {
public:
    CLxOleInPlaceFrame();
    ~CLxOleInPlaceFrame() override;

    virtual BOOL ShowAllBars(BOOL show);
    void AdjustDockingLayout(HDWP batch = nullptr) override;
    void AdjustClientArea() override {}
    BOOL OnMoveMiniFrame(CWnd* miniFrame) override;
    virtual BOOL OnPopupMenuShown(CWnd* menu);
    BOOL OnShowPopupMenuRequest(CWnd* menu) override;
    // Menu items keep no image of a ribbon here, even when one of the server's bars is a ribbon.
    BOOL OnMenuBarRequest(CDC*, CLxToolbarMenuButton*, const CRect&) override { return FALSE; }
    virtual BOOL OnDrawMenuItemHook() { return FALSE; }
    virtual BOOL OnMenuQueryHook() { return FALSE; }
    virtual BOOL OnCloseMiniFrame(CWnd*) { return TRUE; }
    virtual BOOL OnCloseDockingPane(CLxBaseControlBar*) { return TRUE; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);
    virtual void HtmlHelp(DWORD_PTR data, UINT command = 0x000F);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    // Replaces the framework's container-frame object by a CLxOleCntrFrameWnd (once per container).
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;

    void OnContextHelp();

    CLxDockManager& GetDockManager() { return m_dockManager; }

    // Set while the context-help wrapper runs.
    BOOL inContextHelp = FALSE;
    // The frame that was g_pTopLevelFrame when this frame became active; put back on deactivation.
    HWND prevTopLevelFrame = nullptr;

protected:
    CLxFrameImpl m_frameImpl;
    CLxDockManager m_dockManager;
    // Differences of the document-object frame: menus always leave menu mode on deactivation, and its layout
    // does not run the dock manager's first pass.
    BOOL m_bDocObjectFrame = FALSE;

    afx_msg LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateViewBar(CCmdUI* pCmdUI);
    afx_msg BOOL OnViewBar(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void RestoreTopLevelFrame();
    void DestroyChildren();
};

class CLxOleIPFrameWnd : public CLxOleInPlaceFrame<COleIPFrameWnd> {
    DECLARE_DYNCREATE(CLxOleIPFrameWnd)
public:
    CLxOleIPFrameWnd();
};

class CLxOleDocIPFrameWnd : public CLxOleInPlaceFrame<COleDocIPFrameWnd> {
    DECLARE_DYNCREATE(CLxOleDocIPFrameWnd)
public:
    CLxOleDocIPFrameWnd();
};

// The container's frame while an in-place frame's bars dock on it: owns a dock manager whose bars take the
// border space negotiated with the container.
class CLxOleCntrFrameWnd : public COleCntrFrameWnd, public CLxDockSite {
    DECLARE_DYNAMIC(CLxOleCntrFrameWnd)
public:
    explicit CLxOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame);
    ~CLxOleCntrFrameWnd() override;

    virtual BOOL ShowAllBars(BOOL show);
    // Asks the active server document to lay the bars out again in the container's border.
    void AdjustDockingLayout(HDWP batch = nullptr) override;
    void AdjustClientArea() override {}
    void RemoveControlBarFromDockManager(CLxBaseControlBar* bar, BOOL destroy = TRUE, BOOL adjustLayout = FALSE,
                                         BOOL autoHide = FALSE, CLxBaseControlBar* replacement = nullptr);
    void DockControlBar(CLxBaseControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The idle update of the bars on the container's frame (the window itself is not subclassed: the in-place
    // frame calls this).
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    CLxDockManager& GetDockManager() { return m_dockManager; }

protected:
    void LayOutServerBars(const CRect& available, CRect& widths) override;

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSizing(UINT side, LPRECT rect);
    DECLARE_MESSAGE_MAP()

    CLxDockManager m_dockManager;

private:
    BOOL m_bAskingBorder = FALSE;
};
