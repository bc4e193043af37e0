// CLxCommandsMenu's run-time class.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonCommandsMenu.h"

IMPLEMENT_DYNAMIC(CLxCommandsMenu, CLxPopupMenu)
