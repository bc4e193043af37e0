// Runtime classes of the dock bars the dock manager lays out.
#include "framework/Pch.h"
#include "uilib/docking/DockBar.h"

IMPLEMENT_DYNAMIC(CLxDockBar, CLxBaseControlBar)
IMPLEMENT_DYNAMIC(CLxAutoHideDockBar, CLxDockBar)
