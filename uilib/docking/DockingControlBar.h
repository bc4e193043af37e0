// CLxDockingControlBar: what the dock manager asks of a resizable docking pane.
#pragma once
#include "uilib/docking/ControlBar.h"

class CLxSlider;

class CLxDockingControlBar : public CLxControlBar
{
    DECLARE_DYNAMIC(CLxDockingControlBar)
public:
    // The slider that places the pane at a frame edge (and holds it while it is auto-hidden), or null.
    virtual CLxSlider* GetDefaultSlider() const = 0;
    // Where a dragged bar would go on this pane at a screen point: a dock-target code (0 none,
    // 2 beside the pane, 3 as a tab).
    virtual int HitTestDockTarget(CPoint point, int sensitivity) = 0;
    // Slides an auto-hidden pane out (show) or back in.
    virtual void ShowAutoHidden(BOOL show, BOOL animate) = 0;

    BOOL IsDockingPane() const override { return TRUE; }
    BOOL DocksToFrameEdge() const override { return TRUE; }
};
