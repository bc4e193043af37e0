// The dock-manager forwarders and the layout shared by the library's frame kinds.
#include "framework/Pch.h"
#include "uilib/frames/DockSite.h"

#include "framework/Splitter.h"
#include "framework/View.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/frames/FrameImpl.h"

BOOL CLxDockSite::AddControlBar(CLxBaseControlBar* bar, BOOL addToTail)
{
    // The frame's implementation hears of the bar before the manager takes it. A manager without a
    // frame, or a frame without an implementation, skips only that notice.
    CFrameWnd* frame = m_site.GetDockSite();
    if (CLxFrameImpl* impl = frame != nullptr ? LxFrameServices().FrameImplOf(frame) : nullptr)
        impl->NoteAddedBar(bar);
    return m_site.AddControlBar(bar, addToTail, FALSE, FALSE);
}

BOOL CLxDockSite::InsertControlBar(CLxBaseControlBar* bar, CLxBaseControlBar* target, BOOL after)
{
    return m_site.InsertControlBar(bar, target, after);
}

void CLxDockSite::RemoveControlBarFromDockManager(CLxBaseControlBar* bar, BOOL destroy, BOOL adjustLayout,
                                                  BOOL autoHide, CLxBaseControlBar* replacement)
{
    m_site.RemoveControlBar(bar, destroy, adjustLayout, autoHide, replacement);
}

void CLxDockSite::DockControlBar(CLxBaseControlBar* bar, UINT dockBarId, LPCRECT rect)
{
    m_site.DockControlBar(bar, dockBarId, rect);
}

CLxBaseControlBar* CLxDockSite::ControlBarFromPoint(CPoint point, int sensitivity, BOOL exact, CRuntimeClass* barClass)
{
    // The manager takes the sensitivity as a BYTE, so callers must keep it within 0 to 255.
    return m_site.ControlBarFromPoint(point, static_cast<BYTE>(sensitivity), exact, barClass, FALSE, nullptr);
}

BOOL CLxDockSite::FindDockEdge(CPoint point, DWORD& alignment, BOOL& outer)
{
    return m_site.FindDockEdge(point, alignment, outer);
}

CLxBaseControlBar* CLxDockSite::FindBarById(UINT id)
{
    return m_site.FindBarById(id, TRUE);
}

BOOL CLxDockSite::UpdateBarCheck(CCmdUI* pCmdUI)
{
    CLxBaseControlBar* bar = FindBarById(pCmdUI->m_nID);
    if (bar == nullptr)
        return FALSE;
    // IsWindowVisible also looks at the parents, so a bar inside a hidden parent shows no check
    // mark, and ToggleBar would ask to show it.
    pCmdUI->SetCheck(bar->IsWindowVisible() ? 1 : 0);
    return TRUE;
}

BOOL CLxDockSite::ToggleBar(UINT id)
{
    CLxBaseControlBar* bar = FindBarById(id);
    if (bar == nullptr)
        return FALSE;
    bar->ShowControlBar(!bar->IsWindowVisible(), FALSE, FALSE);
    return TRUE;
}

BOOL CLxDockSite::OnMoveMiniFrame(CWnd* miniFrame)
{
    CLxMiniFrameWnd* floating = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, miniFrame);
    // The manager is asked only for a real mini frame; a null or foreign window fails the cast and
    // gives FALSE.
    return floating != nullptr && m_site.OnMiniFrameMoved(floating);
}

void CLxDockSite::AdjustDockingLayout(HDWP batch)
{
    LayOutBarsAndClientArea(batch);
}

BOOL CLxDockSite::LayOutBarsAndClientArea(HDWP batch)
{
    // Laying out moves windows, and their messages can lead back here. The nested call is turned
    // away so that the running layout finishes undisturbed.
    if (m_site.IsLayoutInProgress())
        return FALSE;
    // The bars go first, because the client area is whatever space they leave. AdjustClientArea is
    // the frame kind's own override.
    m_site.AdjustDockingLayout(batch);
    AdjustClientArea();
    return TRUE;
}

void CLxDockSite::SetClientPaneClipping(CWnd& pane)
{
    DWORD add = WS_CLIPSIBLINGS;
    // Splitters and form views do not get WS_CLIPCHILDREN here. Styles are only added, so a pane
    // that already has the bit keeps it.
    if (!pane.IsKindOf(RUNTIME_CLASS(CSplitterWnd)) && !pane.IsKindOf(RUNTIME_CLASS(CFormView)))
        add |= WS_CLIPCHILDREN;
    pane.ModifyStyle(0, add);
}
