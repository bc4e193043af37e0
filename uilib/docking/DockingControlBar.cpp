// Runtime class of the docking pane the dock manager finds.
#include "framework/Pch.h"
#include "uilib/docking/DockingControlBar.h"

IMPLEMENT_DYNAMIC(CLxDockingControlBar, CLxControlBar)

BOOL CLxDockingControlBar::hideInAutoHideMode = FALSE;
