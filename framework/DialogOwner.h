// The owner window of a modal dialog or property sheet.
#pragma once
#include "framework/Wnd.h"

// The top-level window above pParentWnd (or, without one, above the main window); nullptr when neither exists.
HWND AfxTopLevelOwner(CWnd* pParentWnd);
