// Whether a window's PreSubclassWindow runs for its creation or for a later subclassing.
#pragma once
#include "framework/Wnd.h"

// TRUE while the creation hook runs the window's PreSubclassWindow, before the window has handled WM_NCCREATE;
// FALSE when PreSubclassWindow runs because an existing window is subclassed.
BOOL AfxIsCreatingWindow(const CWnd* pWnd);
