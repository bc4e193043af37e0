// The frames' calls into their dock manager: hiding the bars for print preview and on command, messages to
// bars and mini frames, the bar-visibility menu and smart docking.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxDockManager;
struct AFX_CMDHANDLERINFO;

namespace lxframedock {

// Enters or leaves print preview: the manager hides the bars and mini frames (shows them again).
void SetPreviewMode(CLxDockManager& manager, BOOL preview);
// Shows (show TRUE) or hides every bar that may be closed; hidden bars are remembered and shown again. The
// manager's answer, FALSE.
BOOL HideAllBars(CLxDockManager& manager, BOOL show);
void HideMiniFrames(CLxDockManager& manager, BOOL hide);
void SendMessageToMiniFrames(CLxDockManager& manager, UINT message, WPARAM wParam, LPARAM lParam);
void SendMessageToBars(CLxDockManager& manager, UINT message, WPARAM wParam, LPARAM lParam);
BOOL OnBarMenuCommand(CLxDockManager& manager, UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info);
// The bar-visibility menu; a non-zero customise id lists the tool bars only.
void BuildBarMenu(CLxDockManager& manager, HMENU menu, UINT customizeId);
void SetBarMenuOpen(CLxDockManager& manager, BOOL open);
void EndBarMenu(CLxDockManager& manager);
BOOL SmartDragInProgress(const CLxDockManager& manager);
void CancelSmartDrag(CLxDockManager& manager);
// Visible docking panes in list order (for pane cycling).
void GetDockingPanes(CLxDockManager& manager, CObList& panes);
// Drops what was kept for a manager that goes away.
void Forget(const CLxDockManager& manager);

} // namespace lxframedock
