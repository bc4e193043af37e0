// CLxDockingControlBar: what the dock manager asks of a resizable docking pane.
#pragma once
#include "uilib/docking/ControlBar.h"

class CArchive;
class CLxAutoHideToolBar;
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
    // Switches auto-hide mode at an alignment, immediately or with animation; the strip that holds the
    // pane's button when switched on (null when none).
    virtual CLxAutoHideToolBar* SetAutoHideMode(BOOL on, DWORD alignment, BOOL animate) = 0;
    // Records the window of the slider that places the pane.
    virtual void SetDefaultSlider(HWND slider) = 0;
    // A tabbed pane holds other panes as the tabs of its tab window.
    virtual BOOL IsTabbedPane() const { return FALSE; }
    virtual int GetTabCount() const { return 0; }
    // The control id of the pane on the first tab, or -1.
    virtual int GetFirstTabId() const { return -1; }
    // Writes or reads the tabs of its tab window in the saved docking layout.
    virtual void SerializeTabs(CArchive&) {}
    // Re-applies the tabs' saved state after a layout was loaded (0 while it is applied, 1 at its end).
    virtual void RestoreTabsState(int) {}
    // The grouping values of the auto-hide strip holding the pane: first and last in group, linked.
    virtual void GetAutoHideGroupValues(int& first, int& last, int& linked) const
    {
        first = last = linked = 1;
    }

    // Class-wide: showing or hiding an auto-hidden pane shows or hides its button on the strip.
    static BOOL hideInAutoHideMode;

    BOOL IsDockingPane() const override { return TRUE; }
    BOOL DocksToFrameEdge() const override { return TRUE; }
};
