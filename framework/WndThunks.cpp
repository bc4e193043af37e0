// Thunks that call typed window-message handlers of message maps.
#include "framework/Wnd.h"
#include "framework/Controls.h"

namespace {

// Unpacks a message's WPARAM and LPARAM into the typed arguments of a message-map handler and
// turns the handler's result back into an LRESULT. Each AfxThunk_ function casts the generic
// AFX_PMSG to one fixed member signature, so a map entry must pair it with a handler of exactly
// that type; nothing checks this at run time. Void handlers get a fixed reply, 0 or TRUE by
// message. bHandled is set before the call, except in AfxThunk_CtlColorReflect, where the returned
// brush decides it. Points are read as signed 16-bit pairs, since coordinates can be negative.
CPoint PointOf(LPARAM lParam)
{
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

} // namespace

// The low word of wParam is the activation state and the high word the minimized flag, which is
// passed on unnormalised: test it for non-zero, not for TRUE.
LRESULT AfxThunk_Activate(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, CWnd*, BOOL)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
    return 0;
}

// lParam is a thread id here, not a window handle.
LRESULT AfxThunk_ActivateApp(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(BOOL, DWORD)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
    return 0;
}

// For messages whose one argument is a flag in wParam and whose reply is 0. AfxThunk_NcActivate
// has the same argument but returns the handler's answer.
LRESULT AfxThunk_BoolW(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(BOOL)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<BOOL>(wParam));
    return 0;
}

// The int result is sign-extended to LRESULT, so an order of -1 stays -1 on 64-bit builds.
LRESULT AfxThunk_CompareItem(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<int (CWnd::*)(int, LPCOMPAREITEMSTRUCT)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(static_cast<int>(wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
}

// The reflected form drops the control id, because the handler belongs to the control itself.
LRESULT AfxThunk_CompareItemReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<int (CWnd::*)(LPCOMPAREITEMSTRUCT)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
}

// A menu opened from the keyboard has lParam -1; both halves are then 0xFFFF and the handler
// receives the point (-1, -1).
LRESULT AfxThunk_ContextMenu(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(CWnd*, CPoint)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), PointOf(lParam));
    return 0;
}

// The data behind the pointer belongs to the sender's call, so a handler that needs it later must
// copy it before returning.
LRESULT AfxThunk_CopyData(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<BOOL (CWnd::*)(CWnd*, COPYDATASTRUCT*)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), reinterpret_cast<COPYDATASTRUCT*>(lParam));
}

// A handler result of -1 makes Windows destroy the new window; 0 lets creation go on.
LRESULT AfxThunk_Create(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<int (CWnd::*)(LPCREATESTRUCT)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(reinterpret_cast<LPCREATESTRUCT>(lParam));
}

LRESULT AfxThunk_CtlColor(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(pfn);
    bHandled = TRUE;
    // lParam must point to an AFX_CTLCOLOR that already bundles device context, control and colour
    // type. The raw Windows message carries a window handle there, so the sender of this call has
    // to repack it first.
    const AFX_CTLCOLOR* p = reinterpret_cast<const AFX_CTLCOLOR*>(lParam);
    return reinterpret_cast<LRESULT>((pWnd->*f)(CDC::FromHandle(p->hDC), CWnd::FromHandle(p->hWnd), p->nCtlType));
}

LRESULT AfxThunk_CtlColorReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<HBRUSH (CWnd::*)(CDC*, UINT)>(pfn);
    const AFX_CTLCOLOR* p = reinterpret_cast<const AFX_CTLCOLOR*>(lParam);
    HBRUSH hbr = (pWnd->*f)(CDC::FromHandle(p->hDC), p->nCtlType);
    // A null brush reports the message as not handled, so a control can leave the choice of
    // colours to someone else. This can only be known after the call.
    bHandled = hbr != nullptr;
    return reinterpret_cast<LRESULT>(hbr);
}

// TRUE is the reply Windows expects for a processed WM_DELETEITEM, hence not the 0 used by most
// void handlers.
LRESULT AfxThunk_DeleteItem(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(int, LPDELETEITEMSTRUCT)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<int>(wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
    return TRUE;
}

LRESULT AfxThunk_DeleteItemReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(LPDELETEITEMSTRUCT)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
    return TRUE;
}

// wParam is the control id, and 0 when the item belongs to a menu.
LRESULT AfxThunk_DrawItem(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

LRESULT AfxThunk_DrawItemReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(LPDRAWITEMSTRUCT)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

// The drop handle is not released here; the handler has to call DragFinish when it is done.
LRESULT AfxThunk_DropFiles(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(HDROP)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(reinterpret_cast<HDROP>(wParam));
    return 0;
}

LRESULT AfxThunk_EnterIdle(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, CWnd*)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<UINT>(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    return 0;
}

// A handler returning FALSE leaves the background marked as unerased, which BeginPaint then
// reports in fErase.
LRESULT AfxThunk_EraseBkgnd(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<BOOL (CWnd::*)(CDC*)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
}

// The key and MSG that Windows may supply in wParam and lParam are not passed on; the handler
// answers for the control as a whole.
LRESULT AfxThunk_GetDlgCode(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<UINT (CWnd::*)()>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)();
}

LRESULT AfxThunk_GetFont(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<HFONT (CWnd::*)()>(pfn);
    bHandled = TRUE;
    return reinterpret_cast<LRESULT>((pWnd->*f)());
}

// wParam is the buffer size including the terminator, so with 10 at most 9 characters fit. The
// result is the number copied without the terminator.
LRESULT AfxThunk_GetText(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<int (CWnd::*)(int, LPTSTR)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(static_cast<int>(wParam), reinterpret_cast<LPTSTR>(lParam));
}

LRESULT AfxThunk_HelpInfo(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<BOOL (CWnd::*)(HELPINFO*)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(reinterpret_cast<HELPINFO*>(lParam));
}

LRESULT AfxThunk_InitMenu(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(CMenu*)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
    return 0;
}

// The low word of lParam is the item's position in its parent menu, the high word tells whether it
// is the window menu.
LRESULT AfxThunk_InitMenuPopup(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(CMenu*, UINT, BOOL)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

// The low word of lParam is the repeat count; the high word arrives shifted down by 16 bits. For
// lParam 0x40000001 the handler gets count 1 and flags 0x4000, so the previous-state bit 30 must
// be tested as bit 14.
LRESULT AfxThunk_Key(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, UINT, UINT)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

// The handler answers by writing the item's size into the structure; the TRUE reply only says that
// it was processed.
LRESULT AfxThunk_MeasureItem(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    return TRUE;
}

LRESULT AfxThunk_MeasureItemReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(LPMEASUREITEMSTRUCT)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    return TRUE;
}

// The handler's LRESULT is returned untouched because it packs two values: the action in the high
// word and the item in the low word.
LRESULT AfxThunk_MenuChar(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<LRESULT (CWnd::*)(UINT, UINT, CMenu*)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(LOWORD(wParam), HIWORD(wParam), CMenu::FromHandle(reinterpret_cast<HMENU>(lParam)));
}

// The menu stays a raw HMENU. When a menu closes, Windows sends flags 0xFFFF with a null handle, a
// case handlers must expect.
LRESULT AfxThunk_MenuSelect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, UINT, HMENU)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
    return 0;
}

// The limits are edited in place through the pointer, so the reply carries no information.
LRESULT AfxThunk_MinMaxInfo(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(MINMAXINFO*)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(reinterpret_cast<MINMAXINFO*>(lParam));
    return 0;
}

// wParam holds the key and button flags. With lParam 0x0010FFF6 the point is (-10, 16), as can
// happen when the mouse is captured and leaves the client area.
LRESULT AfxThunk_Mouse(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, CPoint)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<UINT>(wParam), PointOf(lParam));
    return 0;
}

// The low word of lParam is the hit-test code and the high word the mouse message. The result
// decides whether the window is activated and whether the click is discarded.
LRESULT AfxThunk_MouseActivate(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<int (CWnd::*)(CWnd*, UINT, UINT)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
}

// The horizontal wheel handler is void and gets reply 0, unlike AfxThunk_MouseWheel, which returns
// the handler's BOOL.
LRESULT AfxThunk_MouseHWheel(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, short, CPoint)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), PointOf(lParam));
    return 0;
}

// The cast to short restores the sign of the distance: wParam 0xFF880000 has the high word 65416,
// which becomes -120, one notch towards the user. The point is in screen coordinates.
LRESULT AfxThunk_MouseWheel(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<BOOL (CWnd::*)(UINT, short, CPoint)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), PointOf(lParam));
}

// LOWORD and HIWORD are unsigned, so both go through short: 0xFFF8 becomes -8 instead of 65528 for
// a window left of its origin.
LRESULT AfxThunk_Move(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(int, int)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return 0;
}

LRESULT AfxThunk_NcActivate(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<BOOL (CWnd::*)(BOOL)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(static_cast<BOOL>(wParam));
}

// If wParam is FALSE, lParam points to a single RECT only. It coincides with rgrc[0], so a handler
// may touch nothing else in the structure in that case. The reply is 0 either way.
LRESULT AfxThunk_NcCalcSize(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
    return 0;
}

// FALSE from the handler makes CreateWindowEx fail and return null.
LRESULT AfxThunk_NcCreate(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<BOOL (CWnd::*)(LPCREATESTRUCT)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(reinterpret_cast<LPCREATESTRUCT>(lParam));
}

// The point is in screen coordinates. The LRESULT is passed through, so negative codes such as
// HTTRANSPARENT (-1) keep their sign.
LRESULT AfxThunk_NcHitTest(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<LRESULT (CWnd::*)(CPoint)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(PointOf(lParam));
}

// wParam is handed over whole because its high word can hold the child's id; CWnd::OnParentNotify
// takes the event from the low word itself.
LRESULT AfxThunk_ParentNotify(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, LPARAM)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<UINT>(wParam), lParam);
    return 0;
}

LRESULT AfxThunk_PrintClient(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<LRESULT (CWnd::*)(CDC*, UINT)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), static_cast<UINT>(lParam));
}

// The cast to CScrollBar is unchecked and relies on lParam naming a scroll bar. The position has
// only 16 bits: 70000 would arrive as 4464, so larger ranges need GetScrollInfo.
LRESULT AfxThunk_Scroll(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(LOWORD(wParam), HIWORD(wParam), static_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));
    return 0;
}

// No scroll bar pointer is passed, since the reflected handler runs on the control that sent the
// message.
LRESULT AfxThunk_ScrollReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, UINT)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(LOWORD(wParam), HIWORD(wParam));
    return 0;
}

// LOWORD makes the hit-test code unsigned, so HTERROR (-2) reaches the handler as 65534. Returning
// TRUE stops further cursor processing.
LRESULT AfxThunk_SetCursor(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
}

// A null font handle in wParam asks for the system font; lParam tells whether to redraw at once.
LRESULT AfxThunk_SetFont(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(CFont*, BOOL)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)), static_cast<BOOL>(lParam));
    return 0;
}

LRESULT AfxThunk_SetText(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<int (CWnd::*)(LPCTSTR)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(reinterpret_cast<LPCTSTR>(lParam));
}

// lParam can be null, so a handler must check the section name before comparing it.
LRESULT AfxThunk_SettingChange(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, LPCTSTR)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<UINT>(wParam), reinterpret_cast<LPCTSTR>(lParam));
    return 0;
}

// The status is 0 when the message stems from a direct ShowWindow call; other values name the
// cause, such as a parent being minimized.
LRESULT AfxThunk_ShowWindow(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(BOOL, UINT)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
    return 0;
}

// Client width and height are never negative, so the words stay unsigned here, unlike in
// AfxThunk_Move.
LRESULT AfxThunk_Size(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, int, int)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

// The handler changes the drag rectangle in place; TRUE tells Windows that the message was
// processed.
LRESULT AfxThunk_Sizing(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, LPRECT)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam));
    return TRUE;
}

// The cast to int matters because the index is negative: GWL_STYLE is -16 and GWL_EXSTYLE is -20.
LRESULT AfxThunk_StyleChanged(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(int, LPSTYLESTRUCT)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<int>(wParam), reinterpret_cast<LPSTYLESTRUCT>(lParam));
    return 0;
}

// The low four bits of the command are used by Windows itself, so a handler must mask before
// comparing: 0xF012 & 0xFFF0 gives 0xF010, SC_MOVE. lParam stays raw because its meaning depends
// on the command.
LRESULT AfxThunk_SysCommand(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, LPARAM)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<UINT>(wParam), lParam);
    return 0;
}

LRESULT AfxThunk_ThemeChanged(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<LRESULT (CWnd::*)()>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)();
}

// The id keeps pointer width, so an id made from an address survives on 64-bit builds. The
// callback in lParam is not passed on.
LRESULT AfxThunk_Timer(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT_PTR)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(static_cast<UINT_PTR>(wParam));
    return 0;
}

// The low word of wParam is the key and the high word the caret position, placed on either side of
// the list box. Negative results keep their sign: -1 asks for the default action, -2 for none.
LRESULT AfxThunk_ToItem(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<int (CWnd::*)(UINT, CListBox*, UINT)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(LOWORD(wParam), static_cast<CListBox*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))), HIWORD(wParam));
}

LRESULT AfxThunk_ToItemReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<int (CWnd::*)(UINT, UINT)>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)(LOWORD(wParam), HIWORD(wParam));
}

// lParam is passed whole, so the flag that marks the window menu is found in its high word, unlike
// the split made in AfxThunk_InitMenuPopup.
LRESULT AfxThunk_UnInitMenuPopup(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(CMenu*, UINT)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), static_cast<UINT>(lParam));
    return 0;
}

// Changes made through the pointer take effect for WM_WINDOWPOSCHANGING; after the move they come
// too late.
LRESULT AfxThunk_WindowPos(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(WINDOWPOS*)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(reinterpret_cast<WINDOWPOS*>(lParam));
    return 0;
}

// Takes the other window from lParam, as in WM_CAPTURECHANGED. AfxThunk_WndW serves the same
// handler signature with the handle in wParam, so choosing the wrong one compiles but delivers the
// wrong window.
LRESULT AfxThunk_WndL(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(CWnd*)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    return 0;
}

// Takes the window from wParam, as in WM_SETFOCUS, where it is the window losing the focus and may
// be absent.
LRESULT AfxThunk_WndW(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(CWnd*)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return 0;
}

// The high word of wParam names the button and the low word the key state: 0x00010020 is XBUTTON1
// with MK_XBUTTON1 held. These messages are answered with TRUE, other buttons with 0.
LRESULT AfxThunk_XButton(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)(UINT, UINT, CPoint)>(pfn);
    bHandled = TRUE;
    (pWnd->*f)(GET_KEYSTATE_WPARAM(wParam), GET_XBUTTON_WPARAM(wParam), PointOf(lParam));
    return TRUE;
}

// For messages without arguments whose BOOL answer matters, such as WM_QUERYENDSESSION.
LRESULT AfxThunk_bv(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<BOOL (CWnd::*)()>(pfn);
    bHandled = TRUE;
    return (pWnd->*f)();
}

// pWnd is not touched after the call, so nothing here depends on the object outliving its handler.
LRESULT AfxThunk_vv(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    auto f = reinterpret_cast<void (CWnd::*)()>(pfn);
    bHandled = TRUE;
    (pWnd->*f)();
    return 0;
}
