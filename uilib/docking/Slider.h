// CLxSlider: what the dock manager asks of a slider that places a tree of docked panes.
#pragma once
#include "uilib/docking/BaseControlBar.h"

class CLxSlider : public CLxBaseControlBar
{
    DECLARE_DYNAMIC(CLxSlider)
public:
    // A default slider stands beside an area of panes at a frame edge and owns its container tree.
    virtual BOOL IsDefaultSlider() const = 0;
    // Prepares a slider made from its runtime class: default or inner, and the window it belongs to.
    virtual void InitSlider(BOOL defaultSlider, CWnd* parent) = 0;
    // Its container tree holds at least one pane that may float.
    virtual BOOL HoldsFloatingPane() const = 0;
    // Hides or removes itself when its container tree was left empty.
    virtual void CheckEmptyContainer() {}
    // The first pane of its container tree, or null.
    virtual CLxBaseControlBar* GetFirstBar() const = 0;
    // Places itself and its container tree in a screen rectangle, the moves deferred into the batch when
    // there is one; answers the batch to go on with (null when the moves were made at once).
    virtual HDWP RepositionSlider(const CRect& screenRect, HDWP batch) = 0;
    // The screen rectangle a window dragged to the point would take in its container tree (empty when none).
    virtual void CalcExpectedDockedRect(CWnd*, CPoint, CRect& rect, BOOL&, CLxBaseControlBar*&)
    {
        rect.SetRectEmpty();
    }

    BOOL IsMovable() const override { return FALSE; }
};
