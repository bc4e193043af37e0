// The services of the toolbars area that floating mini frames call.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

class CLxBaseControlBar;

// Registered by the toolbars area: what a mini frame asks of the tool bar it holds. The defaults answer "no
// customise button", zero sizes and do nothing.
class CLxToolbarDockingServices : public CLxLayerServices {
public:
    // Whether the tool bar has a customise button, and whether that button is enabled.
    virtual BOOL HasCustomizeButton(CWnd* bar, BOOL& enabled);
    // The tool bar's size laid out for a length (a width when horizontal) and its current layout size.
    virtual CSize CalcLayoutSize(CWnd* bar, int length, BOOL horizontal);
    virtual CSize CurrentLayoutSize(CWnd* bar);
    // Shows the "Toolbar Options" menu of the floating tool bar at a screen point, for the mini frame.
    virtual void ShowOptionsMenu(CWnd* miniFrame, CWnd* bar, CPoint point);
    // Shows the items of a menu as a library popup menu owned by the frame at a screen point; the popup
    // copies the items, so the caller keeps the menu. FALSE when no popup was shown.
    virtual BOOL ShowBarMenu(CWnd* owner, CPoint point, HMENU menu);
    // Whether the process has a context-menu manager (FALSE by default).
    virtual BOOL HasContextMenuManager();
    // Tracks the menu through the context-menu manager at the screen point for the owner until it closes (right
    // aligned there when asked); the chosen command, 0 when none (and by default). The menu stays the caller's.
    virtual UINT TrackContextMenu(HMENU menu, CPoint point, CWnd* owner, BOOL rightAlign);
};

CLxToolbarDockingServices& LxToolbarDockingServices();
// Registers the toolbars area's object (null: the defaults again); returns the one registered before.
CLxToolbarDockingServices* LxSetToolbarDockingServices(CLxToolbarDockingServices* services);

// Registered by the frames area: what docking asks of the library frame above its bars. The defaults answer
// for a frame of no library kind: mini frames and panes may close, and the frame is not closing.
class CLxFrameDockingServices : public CLxLayerServices {
public:
    // The frame's answer whether a floating mini frame, or a docking pane, may close.
    virtual BOOL CanCloseMiniFrame(CFrameWnd* frame, CWnd* miniFrame);
    virtual BOOL CanCloseDockingPane(CFrameWnd* frame, CLxBaseControlBar* pane);
    // Whether the frame is a library frame (or MDI frame) that is closing.
    virtual BOOL IsFrameClosing(CFrameWnd* frame);
    // Hands a moved mini frame to the dock site's own move hook; FALSE when the dock site is no library frame
    // kind, else TRUE with the hook's answer (TRUE: still floating) in stillFloating.
    virtual BOOL MoveMiniFrame(CWnd* dockSite, CWnd* miniFrame, BOOL& stillFloating);
    // Lays out the library frame's docking with the batch of moves (null: moved at once): its bars, then its
    // client area. FALSE when the frame is no library frame kind.
    virtual BOOL AdjustDockingLayout(CWnd* dockSite, HDWP batch);
};

CLxFrameDockingServices& LxFrameDockingServices();
// Registers the frames area's object (null: the defaults again); returns the one registered before.
CLxFrameDockingServices* LxSetFrameDockingServices(CLxFrameDockingServices* services);
