// Runtime class of the floating frame the dock manager keeps.
#include "framework/Pch.h"
#include "uilib/docking/MiniFrameWnd.h"

#include "uilib/docking/DockManager.h"

IMPLEMENT_DYNAMIC(CLxMiniFrameWnd, CWnd)

CFrameWnd* CLxMiniFrameWnd::loadingDockSite = nullptr;

CLxMiniFrameWnd::~CLxMiniFrameWnd()
{
    CLxDockManager::ForgetMiniFrameEverywhere(this);
}
