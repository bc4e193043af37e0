// The non-client messages of a library MDI frame or child, offered to its frame implementation's caption.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxFrameImpl;

namespace lxframenc {

// Handles WM_NCPAINT, WM_NCACTIVATE, WM_NCHITTEST, WM_NCCALCSIZE, the caption's mouse messages, WM_SETTEXT,
// WM_GETMINMAXINFO and WM_SYSCOMMAND through the caption. handled is TRUE with the answer when the caption's answer
// (or WM_SETTEXT's) is final; otherwise FALSE, and the window's own handling follows.
LRESULT Route(CLxFrameImpl& impl, CWnd* window, UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);

} // namespace lxframenc
