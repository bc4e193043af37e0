// CLxDockingTargets: where a dragged pane would dock: the side of a bar a point designates, the pane of an area's
// container tree under a point, and whether a floating pane may take a window as a tab.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxBarContainerManager;
class CLxBaseControlBar;
class CLxDockManager;
class CLxDockingControlBar;

class CLxDockingTargets {
public:
    // The side of the bar's window rectangle (or of rect when no bar is given; FALSE when neither) that a screen
    // point designates: bands of the sensitivity's width along the edges (outside the edges for an outer frame
    // edge), tested top, left, bottom, right, the first whose side is in the mask; a pane's caption and tab strips
    // widen the top and bottom bands. While the manager's smart docking decides, the lit marker names the side:
    // the side markers for an outer edge, the central group's for anything else.
    static BOOL ComputeDockingRect(CPoint point, CLxBaseControlBar* bar, int sensitivity, const CLxDockManager* manager,
                                   BOOL outer, DWORD& alignment, DWORD mask, const CRect* rect = nullptr);
    // The pane of the area under a screen point, and the side of it, its tab strip or its caption that the point
    // designates (side 0 on a tab strip or caption); the caption of a floating frame showing one pane counts as that
    // pane's. No pane when the point is over none or on a pane but in no band; FALSE only without a manager.
    static BOOL HitTestBarContainer(CLxBarContainerManager* manager, CPoint point, CLxDockingControlBar*& pane,
                                    DWORD& side, BOOL& onTabArea, BOOL& onCaption);
    // The pane of the area a window dragged to the point would join and the screen rectangle it would take there
    // (the pane's whole rectangle when it would become a tab); all cleared when none, and while Ctrl is held.
    static void GetDockingTargetInContainer(CLxBarContainerManager* manager, CWnd* dragged, CPoint point, CRect& rect,
                                            BOOL& asTab, CLxDockingControlBar*& target);
    // Whether the bar of a window (a mini frame's first bar, else the window itself) may become a tab of a pane
    // that floats: a tab of a tabbed pane in a multi-pane mini frame, or a bar of the multi-float style.
    static BOOL CanAttachToPane(CWnd* window);
};
