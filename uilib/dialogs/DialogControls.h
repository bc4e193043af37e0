// The library controls and tooltip services that dialogs create and call.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CToolTipCtrl;

namespace LxDialogControls {

// A new library control object of the kind (the DIRUControlClass value); the caller owns it; null for others.
CWnd* CreateControl(int kind);
// Whether the window object is a library button; SetButtonVisualStyle sets its visual-manager style flag.
BOOL IsLibraryButton(CWnd* window);
void SetButtonVisualStyle(CWnd* button, BOOL enable);
// Resizes a library button to its text.
void SizeButtonToContent(CWnd* button);

// A tooltip control of the library's general kind for the owner, replacing the one in the slot; FALSE on failure.
BOOL CreateToolTip(CToolTipCtrl*& slot, CWnd* owner);
void DeleteToolTip(CToolTipCtrl*& slot);
// The second line of the current tip, for a library tooltip.
void SetToolTipDescription(CToolTipCtrl* tooltip, const CString& description);

} // namespace LxDialogControls
