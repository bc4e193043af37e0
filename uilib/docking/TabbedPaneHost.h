// CLxTabbedPaneHost: what a tab window asks of the tabbed docking bar whose tabs it shows.
#pragma once
#include "framework/FrameworkCore.h"

class CLxBaseControlBar;

// Implemented by tabbed docking bars beside their control-bar base; the tab window finds it on its parent.
class CLxTabbedPaneHost {
public:
    virtual ~CLxTabbedPaneHost() = default;

    // Takes the tab's label into the pane when it has no text, removes the tab and floats the pane;
    // FALSE when the pane did not float.
    virtual BOOL DetachAndFloatPane(CLxBaseControlBar* pane, int index, int dockMethod, BOOL hide) = 0;
    // TRUE when the bar destroys itself once its last tab is gone.
    virtual BOOL RemovesWhenEmpty() const { return TRUE; }
    // TRUE when the bar shows the active tab's label as its window text.
    virtual BOOL GetTabsOption() const { return FALSE; }
    // The last remaining pane, still a tab, takes the bar's place in the docking lists and its container and
    // the bar's alignment. FALSE when it could not: the pane stays where it is.
    virtual BOOL TakePanePlace(CLxBaseControlBar*) { return FALSE; }
    // The pane, now off the strip, shows its caption, moves to the bar's site and is shown on the bar's
    // rectangle (screen coordinates); the bar hides.
    virtual void SettlePaneInPlace(CLxBaseControlBar*, const CRect&) {}
    // TRUE when the last remaining pane stays a tab of the bar rather than taking the bar's place.
    virtual BOOL KeepsLastTab() const { return FALSE; }
    // A tab's window was destroyed and took its tab along: the bar checks later, outside that destruction,
    // whether it was left empty.
    virtual void CheckEmptyLater() {}
    // Removes the tab that holds the pane (a pane restored into another tabbed bar leaves this one).
    virtual void RemovePane(CLxBaseControlBar*) {}
    // Attaches a pane (already a child of the bar's parent) as a new tab of this bar; FALSE when refused.
    virtual BOOL AttachPane(CLxBaseControlBar*) { return FALSE; }
};
