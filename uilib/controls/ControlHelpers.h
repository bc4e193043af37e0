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

// Whether the library's high-colour (PNG) images may be used: rich colour and no high-contrast scheme.
inline BOOL HiColorImagesAllowed()
{
    const GlobalUiData& g = g_globalUiData;
    return g.useHiColorImages && g.bitsPerPixel >= 16 && !HighContrast();
}

// A window framed by a border or a client edge.
inline BOOL HasBorder(const CWnd& wnd)
{
    return (wnd.GetStyle() & WS_BORDER) || (wnd.GetExStyle() & WS_EX_CLIENTEDGE);
}

// The look's border of a bordered control in visual-manager mode, after the system's non-client painting.
inline void DrawStyledBorder(CWnd& control, BOOL visualManagerMode)
{
    if (visualManagerMode && HasBorder(control))
        Look()->DrawControlBorderOfWindow(&control);
}

// WM_PRINT: the look's border over the system's printing; FALSE when the control keeps the system's.
inline BOOL PrintStyledBorder(CWnd& control, BOOL visualManagerMode, WPARAM wParam, LPARAM lParam)
{
    if (!visualManagerMode || !(lParam & PRF_NONCLIENT) || !HasBorder(control))
        return FALSE;
    CRect rect;
    control.GetWindowRect(rect);
    rect.OffsetRect(-rect.TopLeft());
    Look()->DrawControlBorder(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), rect, &control, FALSE);
    return TRUE;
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
