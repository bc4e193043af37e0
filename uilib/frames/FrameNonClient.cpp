// Non-client routing shared by the MDI frame and the MDI child.
#include "framework/Pch.h"
#include "uilib/frames/FrameNonClient.h"

#include "uilib/frames/FrameImpl.h"

namespace lxframenc {

namespace {

// Offers one window message to the caption and reports through handled whether the returned value
// is final. Painting, hit-testing and size calculation end here only on a nonzero caption answer;
// mouse, size-limit and system-command messages reach the caption first and then go on to the
// window. WM_SETTEXT runs the other way round, with default processing before the caption.
CPoint PointOf(LPARAM lParam)
{
    // The casts to short keep the sign: a low word of 0xFFF6 becomes -10, as happens left of the
    // primary monitor, not 65526.
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

} // namespace

LRESULT Route(CLxFrameImpl& impl, CWnd* window, UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    CLxFrameCaption& caption = impl.caption;
    handled = TRUE;
    switch (message) {
    case WM_NCPAINT:
        if (caption.OnNcPaint())
            return 0;
        break;
    case WM_NCHITTEST:
        if (const UINT hit = caption.OnNcHitTest(PointOf(lParam)))
            return static_cast<LRESULT>(hit);
        break;
    case WM_NCCALCSIZE:
        if (const int answer =
                caption.OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
            return answer;
        break;
    // The window's own handling (its message map, then the default) follows these.
    case WM_NCMOUSEMOVE: caption.OnNcMouseMove(static_cast<UINT>(wParam), PointOf(lParam)); break;
    case WM_MOUSEMOVE: caption.OnMouseMove(PointOf(lParam)); break;
    case WM_LBUTTONUP: caption.OnLButtonUp(PointOf(lParam)); break;
    case WM_LBUTTONDOWN: caption.OnLButtonDown(PointOf(lParam)); break;
    case WM_GETMINMAXINFO: caption.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case WM_SYSCOMMAND: caption.OnSysCommand(static_cast<UINT>(wParam), lParam); break;
    case WM_SETTEXT: {
        // handled stays TRUE here, because a second default pass would set the text again.
        const LRESULT result = window->DefWindowProc(message, wParam, lParam);
        caption.OnSetText(reinterpret_cast<LPCTSTR>(lParam));
        return result;
    }
    default: handled = FALSE; return 0;
    }
    handled = FALSE;
    return 0;
}

} // namespace lxframenc
