// CLxAutoHideToolBar: what the dock manager asks of the strip that holds the buttons of auto-hidden panes.
#pragma once
#include "uilib/docking/ControlBar.h"

class CLxDockingControlBar;

class CLxAutoHideToolBar : public CLxControlBar
{
    DECLARE_DYNAMIC(CLxAutoHideToolBar)
public:
    // Puts a button for the pane on the strip at the alignment; the button (the strip owns it) or null.
    virtual CObject* AddPaneButton(CLxDockingControlBar* pane, DWORD alignment) = 0;

    BOOL IsListedInBarMenu() const override { return FALSE; }

    // The grouping values of the strip in its row: first and last of its group, and linked.
    void SetGroupValues(BOOL firstInGroup, BOOL lastInGroup, BOOL linked)
    {
        m_rowFlags[0] = firstInGroup;
        m_rowFlags[1] = lastInGroup;
        SetLinkedValue(linked);
    }
    void GetGroupValues(int& firstInGroup, int& lastInGroup, int& linked) const
    {
        firstInGroup = m_rowFlags[0];
        lastInGroup = m_rowFlags[1];
        linked = m_linkedValue;
    }
};

// The class of the strips the dock manager creates; null while no strip class is registered.
extern CRuntimeClass* g_autoHideToolBarClass;
