// Runtime classes of the dock bars the dock manager lays out.
#include "framework/Pch.h"
#include "uilib/docking/DockBar.h"

#include "uilib/docking/AutoHideToolBar.h"

IMPLEMENT_DYNAMIC(CLxDockBar, CLxBaseControlBar)
IMPLEMENT_DYNAMIC(CLxAutoHideDockBar, CLxDockBar)

BOOL CLxAutoHideDockBar::CanAcceptBar(const CLxBaseControlBar* bar) const
{
    return bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CLxAutoHideToolBar));
}
