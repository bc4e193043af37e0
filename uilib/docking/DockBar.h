// CLxDockBar and CLxAutoHideDockBar: what the dock manager asks of the bars that hold rows of bars
// along a frame edge.
#pragma once
#include "uilib/docking/BaseControlBar.h"

class CLxControlBar;

class CLxDockBar : public CLxBaseControlBar
{
    DECLARE_DYNAMIC(CLxDockBar)
public:
    // The dock-bar identifier of its frame edge (0xE81B top, 0xE81E bottom, 0xE81C left, 0xE81D right).
    virtual UINT GetDockBarID() const = 0;
    // Docks a bar into a row; FALSE when it was not taken.
    virtual BOOL DockControlBar(CLxControlBar* bar, int method, LPCRECT rect) = 0;
    // Takes a bar out of its rows; nothing when it does not hold the bar.
    virtual void RemoveControlBar(CLxBaseControlBar* bar) = 0;
    // Fits its rows into a rectangle given in its own client coordinates.
    virtual void AdjustRectToDockBar(const CRect& rect) = 0;
    virtual void RecalcRows() = 0;
    // Appends the bars its rows hold, in row order.
    virtual void GetHeldBars(CObList& bars) const = 0;
    // Shows or hides a bar it holds and re-fits its rows.
    using CLxBaseControlBar::ShowControlBar;
    virtual void ShowControlBar(CLxBaseControlBar* bar, BOOL show, BOOL delay, BOOL activate) = 0;

    BOOL DocksToFrameEdge() const override { return FALSE; }
    BOOL IsMovable() const override { return FALSE; }
    BOOL CanAcceptBar(const CLxBaseControlBar* bar) const override { return bar != nullptr; }
};

// The dock bar along an edge that holds auto-hide strips; its offsets leave room where strips meet.
class CLxAutoHideDockBar : public CLxDockBar
{
    DECLARE_DYNAMIC(CLxAutoHideDockBar)
public:
    // Only auto-hide strips.
    BOOL CanAcceptBar(const CLxBaseControlBar* bar) const override;

    int startOffset = 0;
    int endOffset = 0;
};
