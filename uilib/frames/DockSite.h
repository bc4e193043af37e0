// CLxDockSite: what every library frame kind does through its dock manager: the bar operations it forwards one
// to one, and the layout of its bars and client area.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxBaseControlBar;
class CLxDockManager;

class CLxDockSite {
public:
    // The manager is the frame's own member: only the reference is kept here.
    explicit CLxDockSite(CLxDockManager& manager) : m_site(manager) {}
    CLxDockSite(const CLxDockSite&) = delete;
    CLxDockSite& operator=(const CLxDockSite&) = delete;

    BOOL AddControlBar(CLxBaseControlBar* bar, BOOL addToTail = TRUE);
    BOOL InsertControlBar(CLxBaseControlBar* bar, CLxBaseControlBar* target, BOOL after = TRUE);
    void RemoveControlBarFromDockManager(CLxBaseControlBar* bar, BOOL destroy = TRUE, BOOL adjustLayout = FALSE,
                                         BOOL autoHide = FALSE, CLxBaseControlBar* replacement = nullptr);
    void DockControlBar(CLxBaseControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
    CLxBaseControlBar* ControlBarFromPoint(CPoint point, int sensitivity, BOOL exact, CRuntimeClass* barClass);
    BOOL FindDockEdge(CPoint point, DWORD& alignment, BOOL& outer);
    // Mini frames included.
    CLxBaseControlBar* FindBarById(UINT id);

    // Lays the bars out, then the client area (not while the manager is already laying out).
    virtual void AdjustDockingLayout(HDWP batch = nullptr);
    // Puts the frame's client area (view, MDI client or tabbed pane) in the space the bars leave.
    virtual void AdjustClientArea() = 0;
    // Called on every move of a floating mini frame: TRUE while it goes on floating; FALSE once docked, or for a
    // window that is no mini frame.
    virtual BOOL OnMoveMiniFrame(CWnd* miniFrame);

protected:
    ~CLxDockSite() = default;
    // A view-bar command's check mark: the bar's visibility; FALSE when no bar has the command's id.
    BOOL UpdateBarCheck(CCmdUI* pCmdUI);
    // Shows a hidden bar or hides a shown one; FALSE when no bar has the id.
    BOOL ToggleBar(UINT id);
    // Lays the bars out, then the client area; FALSE (nothing done) while the manager is already laying out.
    BOOL LayOutBarsAndClientArea(HDWP batch);
    // The clip styles of a frame's client pane: siblings always, children unless it is a splitter or form view.
    static void SetClientPaneClipping(CWnd& pane);

private:
    CLxDockManager& m_site;
};
