// Small helpers shared by the controls' and dialogs' drawing files.
#pragma once
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

namespace lxctl {

// A full redraw of a control with its frame.
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW;
// The message a change of look sends to the main window.
inline const UINT kChangeVisualManager = CLxVisualManager::ChangeMessage();

inline CLxVisualManager* Look()
{
    return CLxVisualManager::GetInstance();
}

inline BOOL HighContrast()
{
    return g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite;
}

// A window framed by a border or a client edge.
inline BOOL HasBorder(const CWnd& wnd)
{
    return (wnd.GetStyle() & WS_BORDER) || (wnd.GetExStyle() & WS_EX_CLIENTEDGE);
}

// Repaints the part of the parent a control covers (the parent draws a transparent control's background).
inline void RedrawInParent(CWnd& control, UINT flags)
{
    CWnd* parent = control.GetParent();
    if (parent == nullptr || !::IsWindow(control.GetSafeHwnd()))
        return;
    CRect rect;
    control.GetWindowRect(rect);
    parent->ScreenToClient(rect);
    parent->RedrawWindow(rect, nullptr, flags);
}

} // namespace lxctl
