// CLxFrameImpl: the frame's owner-drawn caption and borders as far as the frame asks for them. A caption is
// owner-drawn only when the look asks for it (IsOwnerDrawCaption); otherwise every answer leaves the message
// to the system.
#include "framework/Pch.h"
#include "uilib/frames/FrameImpl.h"

#include "uilib/visual/VisualManager.h"

BOOL CLxFrameImpl::OnNcPaint()
{
    return FALSE;
}

BOOL CLxFrameImpl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
    return FALSE;
}

UINT CLxFrameImpl::OnNcHitTest(CPoint)
{
    return 0;
}

BOOL CLxFrameImpl::OnNcActivate(BOOL)
{
    return FALSE;
}

void CLxFrameImpl::OnNcMouseMove(UINT, CPoint) {}
void CLxFrameImpl::OnLButtonDown(CPoint) {}
void CLxFrameImpl::OnLButtonUp(CPoint) {}
void CLxFrameImpl::OnMouseMove(CPoint) {}
void CLxFrameImpl::OnSetText(LPCTSTR) {}
void CLxFrameImpl::OnGetMinMaxInfo(MINMAXINFO*) {}
void CLxFrameImpl::OnWindowPosChanging(int&, int&) {}
void CLxFrameImpl::OnWindowPosChanged(const WINDOWPOS*) {}
void CLxFrameImpl::OnSysCommand(UINT, LPARAM) {}
void CLxFrameImpl::OnDWMCompositionChanged() {}
void CLxFrameImpl::UpdateCaptionButtons() {}

void CLxFrameImpl::OnActivateApp(BOOL) {}

void CLxFrameImpl::OnChangeVisualManager()
{
    lastOwnerDrawn = IsOwnerDrawCaption();
    lastOwnBorder = CLxVisualManager::GetInstance()->IsOwnerDrawnFrameBorder();
}

CRect CLxFrameImpl::GetCaptionRect()
{
    return CRect();
}
