// Small helpers shared by the controls' and dialogs' drawing files.
#pragma once
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

namespace lxctl {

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

} // namespace lxctl
