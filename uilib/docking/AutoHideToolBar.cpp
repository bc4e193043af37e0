// Runtime class of the auto-hide strip and the class the dock manager creates strips from.
#include "framework/Pch.h"
#include "uilib/docking/AutoHideToolBar.h"

IMPLEMENT_DYNAMIC(CLxAutoHideToolBar, CLxControlBar)

CRuntimeClass* g_autoHideToolBarClass = nullptr;
