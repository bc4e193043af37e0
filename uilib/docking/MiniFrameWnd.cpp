// Runtime class of the floating frame the dock manager keeps.
#include "framework/Pch.h"
#include "uilib/docking/MiniFrameWnd.h"

IMPLEMENT_DYNAMIC(CLxMiniFrameWnd, CWnd)
