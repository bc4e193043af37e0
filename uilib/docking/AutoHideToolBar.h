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
};

// The class of the strips the dock manager creates; null while no strip class is registered.
extern CRuntimeClass* g_autoHideToolBarClass;
