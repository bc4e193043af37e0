// What the frames ask of a dock manager beyond its bar list: the layout and the client area it leaves, print
// preview, mini frames, messages to bars, saved docking state and the bar-visibility menu.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxDockManager;
struct AFX_CMDHANDLERINFO;

namespace lxframedock {

// Lays the listed bars out around the client area (bars nearer the head of the list lie outermost).
void RecalcLayout(CLxDockManager& manager, HDWP batch = nullptr);
// The client rectangle the bars leave, in the frame's client coordinates.
CRect ClientArea(const CLxDockManager& manager);
BOOL IsLayingOut(const CLxDockManager& manager);
void SetResizing(CLxDockManager& manager, BOOL resizing);
BOOL IsPreviewMode(const CLxDockManager& manager);
void SetPreviewMode(CLxDockManager& manager, BOOL preview);
// Shows (show TRUE) or hides every bar; hidden bars are remembered and shown again. TRUE when a bar changed.
BOOL HideAllBars(CLxDockManager& manager, BOOL show);
void HideMiniFrames(CLxDockManager& manager, BOOL hide);
void SendMessageToMiniFrames(CLxDockManager& manager, UINT message, WPARAM wParam, LPARAM lParam);
void SendMessageToBars(CLxDockManager& manager, UINT message, WPARAM wParam, LPARAM lParam);
void RecalcDockBars(CLxDockManager& manager);
BOOL OnMiniFrameMoved(CLxDockManager& manager, CWnd* miniFrame);
void SaveState(CLxDockManager& manager, LPCTSTR profile, UINT id);
void LoadState(CLxDockManager& manager, LPCTSTR profile, UINT id);
void ApplyLoadedLayout(CLxDockManager& manager);
BOOL OnBarMenuCommand(CLxDockManager& manager, UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info);
void BuildBarMenu(CLxDockManager& manager, HMENU menu, UINT customizeId);
void SetBarMenuOpen(CLxDockManager& manager, BOOL open);
void EndBarMenu(CLxDockManager& manager);
BOOL SmartDragInProgress(const CLxDockManager& manager);
void CancelSmartDrag(CLxDockManager& manager);
// Visible docking panes in list order (for pane cycling).
void GetDockingPanes(const CLxDockManager& manager, CObList& panes);
// Drops what was kept for a manager that goes away.
void Forget(const CLxDockManager& manager);

} // namespace lxframedock
