// Window-message entries of message maps (ON_WM_xxx) and the thunks that call their handlers.
#pragma once
#include "framework/CmdTarget.h"

// Forward declarations are enough here, because these classes appear only as pointers inside the
// handler signatures of the macros below.
class CDC;
class CFont;
class CListBox;
class CScrollBar;

// One thunk per handler signature; defined with the window class.
LRESULT AfxThunk_Activate(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Win32 passes the activation flag in wParam and a thread id in lParam, which is why the handler
// takes a BOOL and a DWORD.
LRESULT AfxThunk_ActivateApp(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Serves four messages whose flag comes in wParam: WM_ENDSESSION, WM_ENTERMENULOOP,
// WM_EXITMENULOOP and WM_ENABLE. The handlers have no parameter for lParam, so OnEndSession does
// not receive the logoff flags that Win32 puts there.
LRESULT AfxThunk_BoolW(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// The handler's int is a sort order, as Win32 defines it for WM_COMPAREITEM: -1, 0 or 1 when the
// first item goes before, equals or goes after the second.
LRESULT AfxThunk_CompareItem(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_CompareItemReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Win32 gives the point in screen coordinates, and as (-1, -1) when the menu was asked for from
// the keyboard. A handler must choose its own position in that case.
LRESULT AfxThunk_ContextMenu(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// The COPYDATASTRUCT and the data it points to are valid only while the message is being handled,
// so a handler that needs them later must copy them.
LRESULT AfxThunk_CopyData(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_Create(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_CtlColor(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_CtlColorReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_DeleteItem(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_DeleteItemReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// By the Win32 rules the int is the control's id, or 0 when a menu item is to be drawn.
LRESULT AfxThunk_DrawItem(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_DrawItemReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// The memory behind an HDROP stays allocated until DragFinish is called on it.
LRESULT AfxThunk_DropFiles(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_EnterIdle(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// The BOOL answers whether the background was erased. After a FALSE, BeginPaint reports in fErase
// that erasing is still to be done.
LRESULT AfxThunk_EraseBkgnd(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Serves WM_GETTEXTLENGTH as well as WM_GETDLGCODE, since both handlers take nothing and return a
// UINT. A change made for dialog codes therefore also reaches text lengths.
LRESULT AfxThunk_GetDlgCode(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_GetFont(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Win32 counts the buffer size in characters including the terminating null, while the returned
// count leaves the null out: a size of 6 holds at most 5 characters of text.
LRESULT AfxThunk_GetText(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_HelpInfo(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_InitMenu(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_InitMenuPopup(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Serves the key and character messages, six in all. Win32 packs the repeat count in the low word
// of lParam and the scan code and flags in the high word: 0x001E0001 is one repeat of scan code
// 0x1E. That makes three UINTs together with the key or character in wParam.
LRESULT AfxThunk_Key(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_MeasureItem(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_MeasureItemReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// The full LRESULT matters, because WM_MENUCHAR answers with an MNC_ code in the high word and,
// for MNC_EXECUTE or MNC_SELECT, an item position in the low word.
LRESULT AfxThunk_MenuChar(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// When a menu closes, Win32 sends flags of 0xFFFF with a null menu handle, so a handler must
// expect a null HMENU.
LRESULT AfxThunk_MenuSelect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// A top-level window can get WM_GETMINMAXINFO before WM_NCCREATE, so a handler must not count on
// work done in OnCreate. It answers by changing the structure in place.
LRESULT AfxThunk_MinMaxInfo(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Shared by client and non-client mouse messages, whose arguments mean different things. Client
// messages carry MK_ key flags and a point in client coordinates; the WM_NC ones carry a hit-test
// code and a point in screen coordinates.
LRESULT AfxThunk_Mouse(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_MouseActivate(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Separate from the vertical wheel thunk because OnMouseHWheel returns nothing, while OnMouseWheel
// returns a BOOL.
LRESULT AfxThunk_MouseHWheel(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// The short is signed: one notch away from the user is 120 (WHEEL_DELTA), one towards the user is
// -120, and fine wheels send smaller steps. Unlike other client mouse messages, the point is in
// screen coordinates.
LRESULT AfxThunk_MouseWheel(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_Move(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_NcActivate(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// When the BOOL is FALSE, Win32 passes a single RECT rather than a full NCCALCSIZE_PARAMS, so a
// handler may then touch only rgrc[0].
LRESULT AfxThunk_NcCalcSize(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_NcCreate(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_NcHitTest(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// The LPARAM stays raw because its meaning depends on the event in the low word of the UINT: a
// child's window handle for WM_CREATE and WM_DESTROY, a cursor position for button presses.
LRESULT AfxThunk_ParentNotify(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_PrintClient(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Win32 packs the scroll code and a 16-bit position in wParam, so positions above 65535 must be
// read with GetScrollInfo. The scroll bar handle in lParam is null when the window's own bar was
// used.
LRESULT AfxThunk_Scroll(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_ScrollReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// A TRUE result stops further processing of the cursor; otherwise the default handling may set it
// again.
LRESULT AfxThunk_SetCursor(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_SetFont(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_SetText(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// The string in lParam may be null, so a handler must check it before comparing names.
LRESULT AfxThunk_SettingChange(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// The UINT is 0 when the message comes from a ShowWindow call, and otherwise a code such as
// SW_PARENTCLOSING.
LRESULT AfxThunk_ShowWindow(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Width and height are those of the client area, not of the whole window, and both are 0 when the
// window is minimised.
LRESULT AfxThunk_Size(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Also serves WM_MOVING, which has the same layout: an edge code and a rectangle in screen
// coordinates. The handler may change the rectangle to steer the drag.
LRESULT AfxThunk_Sizing(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Serves both WM_STYLECHANGING and WM_STYLECHANGED; the int tells GWL_STYLE from GWL_EXSTYLE. A
// change to styleNew has an effect only in the first of them.
LRESULT AfxThunk_StyleChanged(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// The system uses the low four bits of the command itself, so a handler must mask them before
// comparing: 0xF012 & 0xFFF0 gives 0xF010, which is SC_MOVE.
LRESULT AfxThunk_SysCommand(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_ThemeChanged(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_Timer(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// Serves WM_CHARTOITEM and WM_VKEYTOITEM. By the Win32 rules a result of -2 means the key was
// fully handled, -1 asks for the default action, and 0 or more names the item to act on.
LRESULT AfxThunk_ToItem(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_ToItemReflect(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_UnInitMenuPopup(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT AfxThunk_WindowPos(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// The other window's handle is in lParam here, as WM_CAPTURECHANGED has it. Using WndW for that
// message would read an unused wParam.
LRESULT AfxThunk_WndL(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// For messages with the other window's handle in wParam: WM_SETFOCUS, WM_KILLFOCUS and
// WM_PALETTECHANGED. For the focus messages the handle may be null.
LRESULT AfxThunk_WndW(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// The extra UINT tells the two X buttons apart (XBUTTON1 or XBUTTON2); Win32 packs it in the high
// word of wParam, above the key flags.
LRESULT AfxThunk_XButton(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// For handlers without arguments that return a BOOL: OnQueryEndSession and OnQueryNewPalette.
LRESULT AfxThunk_bv(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// For handlers without arguments or result. Whatever wParam and lParam hold has no parameter to
// arrive in.
LRESULT AfxThunk_vv(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

// ON_WM_xxx() binds the message to CWnd's handler of that name and signature (ON_WM_CREATE: int OnCreate(LPCREATESTRUCT));
// the _REFLECT forms bind a message the parent reflected back to the control (CtlColor, DrawItem, MeasureItem...).
#define AFX_ON_WM(message, type, memberFxn, thunk) \
    {(UINT)(message), 0, 0, 0, AfxSig_thunk, AFX_PMSG_CAST(type, &ThisClass::memberFxn), &AfxThunk_##thunk},

// The last argument is pasted after AfxThunk_, so it must be the tail of a thunk declared above.
// AfxSig_thunk is one fixed token that the pasting leaves alone, so all these entries carry the
// same signature code. An entry brings its own trailing comma, so nothing goes between macros in a
// map. For this message a result of -1 makes window creation fail and 0 lets it go on.
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, int (CWnd::*)(LPCREATESTRUCT), OnCreate, Create)
// Arrives before WM_CREATE; a FALSE result ends creation, and CreateWindowEx then returns null.
#define ON_WM_NCCREATE() AFX_ON_WM(WM_NCCREATE, BOOL (CWnd::*)(LPCREATESTRUCT), OnNcCreate, NcCreate)
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, void (CWnd::*)(), OnDestroy, vv)
// The last message a window receives, after its children are gone, whereas at WM_DESTROY the
// children still exist.
#define ON_WM_NCDESTROY() AFX_ON_WM(WM_NCDESTROY, void (CWnd::*)(), OnNcDestroy, vv)
// The handler must validate the update region, as BeginPaint does, or the system keeps sending
// WM_PAINT.
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, void (CWnd::*)(), OnPaint, vv)
// Win32 passes the region to repaint in wParam, but a handler of this signature does not receive
// it.
#define ON_WM_NCPAINT() AFX_ON_WM(WM_NCPAINT, void (CWnd::*)(), OnNcPaint, vv)
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, BOOL (CWnd::*)(CDC*), OnEraseBkgnd, EraseBkgnd)
#define ON_WM_SIZE() AFX_ON_WM(WM_SIZE, void (CWnd::*)(UINT, int, int), OnSize, Size)
#define ON_WM_SIZING() AFX_ON_WM(WM_SIZING, void (CWnd::*)(UINT, LPRECT), OnSizing, Sizing)
#define ON_WM_MOVE() AFX_ON_WM(WM_MOVE, void (CWnd::*)(int, int), OnMove, Move)
#define ON_WM_MOVING() AFX_ON_WM(WM_MOVING, void (CWnd::*)(UINT, LPRECT), OnMoving, Sizing)
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, void (CWnd::*)(UINT_PTR), OnTimer, Timer)
#define ON_WM_LBUTTONDOWN() AFX_ON_WM(WM_LBUTTONDOWN, void (CWnd::*)(UINT, CPoint), OnLButtonDown, Mouse)
#define ON_WM_LBUTTONUP() AFX_ON_WM(WM_LBUTTONUP, void (CWnd::*)(UINT, CPoint), OnLButtonUp, Mouse)
// Sent only to windows whose class has CS_DBLCLKS. It replaces the second WM_LBUTTONDOWN of a
// double click, so that click does not reach OnLButtonDown.
#define ON_WM_LBUTTONDBLCLK() AFX_ON_WM(WM_LBUTTONDBLCLK, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk, Mouse)
#define ON_WM_RBUTTONDOWN() AFX_ON_WM(WM_RBUTTONDOWN, void (CWnd::*)(UINT, CPoint), OnRButtonDown, Mouse)
#define ON_WM_RBUTTONUP() AFX_ON_WM(WM_RBUTTONUP, void (CWnd::*)(UINT, CPoint), OnRButtonUp, Mouse)
#define ON_WM_RBUTTONDBLCLK() AFX_ON_WM(WM_RBUTTONDBLCLK, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk, Mouse)
#define ON_WM_MBUTTONDOWN() AFX_ON_WM(WM_MBUTTONDOWN, void (CWnd::*)(UINT, CPoint), OnMButtonDown, Mouse)
#define ON_WM_MBUTTONUP() AFX_ON_WM(WM_MBUTTONUP, void (CWnd::*)(UINT, CPoint), OnMButtonUp, Mouse)
#define ON_WM_MBUTTONDBLCLK() AFX_ON_WM(WM_MBUTTONDBLCLK, void (CWnd::*)(UINT, CPoint), OnMButtonDblClk, Mouse)
#define ON_WM_XBUTTONDOWN() AFX_ON_WM(WM_XBUTTONDOWN, void (CWnd::*)(UINT, UINT, CPoint), OnXButtonDown, XButton)
#define ON_WM_XBUTTONUP() AFX_ON_WM(WM_XBUTTONUP, void (CWnd::*)(UINT, UINT, CPoint), OnXButtonUp, XButton)
#define ON_WM_MOUSEMOVE() AFX_ON_WM(WM_MOUSEMOVE, void (CWnd::*)(UINT, CPoint), OnMouseMove, Mouse)
#define ON_WM_MOUSEHOVER() AFX_ON_WM(WM_MOUSEHOVER, void (CWnd::*)(UINT, CPoint), OnMouseHover, Mouse)
// Comes only after a TrackMouseEvent request, which the message uses up. The window must ask again
// when the mouse returns.
#define ON_WM_MOUSELEAVE() AFX_ON_WM(WM_MOUSELEAVE, void (CWnd::*)(), OnMouseLeave, vv)
#define ON_WM_MOUSEWHEEL() AFX_ON_WM(WM_MOUSEWHEEL, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel, MouseWheel)
#define ON_WM_MOUSEHWHEEL() AFX_ON_WM(WM_MOUSEHWHEEL, void (CWnd::*)(UINT, short, CPoint), OnMouseHWheel, MouseHWheel)
#define ON_WM_KEYDOWN() AFX_ON_WM(WM_KEYDOWN, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown, Key)
#define ON_WM_KEYUP() AFX_ON_WM(WM_KEYUP, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp, Key)
#define ON_WM_CHAR() AFX_ON_WM(WM_CHAR, void (CWnd::*)(UINT, UINT, UINT), OnChar, Key)
#define ON_WM_SYSKEYDOWN() AFX_ON_WM(WM_SYSKEYDOWN, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown, Key)
#define ON_WM_SYSKEYUP() AFX_ON_WM(WM_SYSKEYUP, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyUp, Key)
#define ON_WM_SYSCHAR() AFX_ON_WM(WM_SYSCHAR, void (CWnd::*)(UINT, UINT, UINT), OnSysChar, Key)
#define ON_WM_SETFOCUS() AFX_ON_WM(WM_SETFOCUS, void (CWnd::*)(CWnd*), OnSetFocus, WndW)
#define ON_WM_KILLFOCUS() AFX_ON_WM(WM_KILLFOCUS, void (CWnd::*)(CWnd*), OnKillFocus, WndW)
#define ON_WM_SETCURSOR() AFX_ON_WM(WM_SETCURSOR, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor, SetCursor)
// The system sends WM_CTLCOLORBTN, WM_CTLCOLOREDIT and others of that family rather than
// WM_CTLCOLOR itself, so this one entry stands for them all.
#define ON_WM_CTLCOLOR() AFX_ON_WM(WM_CTLCOLOR, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor, CtlColor)
#define ON_WM_DRAWITEM() AFX_ON_WM(WM_DRAWITEM, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem, DrawItem)
#define ON_WM_MEASUREITEM() AFX_ON_WM(WM_MEASUREITEM, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem, MeasureItem)
#define ON_WM_COMPAREITEM() AFX_ON_WM(WM_COMPAREITEM, int (CWnd::*)(int, LPCOMPAREITEMSTRUCT), OnCompareItem, CompareItem)
#define ON_WM_DELETEITEM() AFX_ON_WM(WM_DELETEITEM, void (CWnd::*)(int, LPDELETEITEMSTRUCT), OnDeleteItem, DeleteItem)
#define ON_WM_CHARTOITEM() AFX_ON_WM(WM_CHARTOITEM, int (CWnd::*)(UINT, CListBox*, UINT), OnCharToItem, ToItem)
#define ON_WM_VKEYTOITEM() AFX_ON_WM(WM_VKEYTOITEM, int (CWnd::*)(UINT, CListBox*, UINT), OnVKeyToItem, ToItem)
#define ON_WM_NCCALCSIZE() AFX_ON_WM(WM_NCCALCSIZE, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize, NcCalcSize)
#define ON_WM_NCHITTEST() AFX_ON_WM(WM_NCHITTEST, LRESULT (CWnd::*)(CPoint), OnNcHitTest, NcHitTest)
// Returning FALSE when the window is about to become inactive prevents the change of its title
// bar.
#define ON_WM_NCACTIVATE() AFX_ON_WM(WM_NCACTIVATE, BOOL (CWnd::*)(BOOL), OnNcActivate, NcActivate)
#define ON_WM_NCLBUTTONDOWN() AFX_ON_WM(WM_NCLBUTTONDOWN, void (CWnd::*)(UINT, CPoint), OnNcLButtonDown, Mouse)
#define ON_WM_NCLBUTTONUP() AFX_ON_WM(WM_NCLBUTTONUP, void (CWnd::*)(UINT, CPoint), OnNcLButtonUp, Mouse)
#define ON_WM_NCLBUTTONDBLCLK() AFX_ON_WM(WM_NCLBUTTONDBLCLK, void (CWnd::*)(UINT, CPoint), OnNcLButtonDblClk, Mouse)
#define ON_WM_NCRBUTTONDOWN() AFX_ON_WM(WM_NCRBUTTONDOWN, void (CWnd::*)(UINT, CPoint), OnNcRButtonDown, Mouse)
#define ON_WM_NCRBUTTONUP() AFX_ON_WM(WM_NCRBUTTONUP, void (CWnd::*)(UINT, CPoint), OnNcRButtonUp, Mouse)
#define ON_WM_NCMBUTTONDOWN() AFX_ON_WM(WM_NCMBUTTONDOWN, void (CWnd::*)(UINT, CPoint), OnNcMButtonDown, Mouse)
#define ON_WM_NCMBUTTONUP() AFX_ON_WM(WM_NCMBUTTONUP, void (CWnd::*)(UINT, CPoint), OnNcMButtonUp, Mouse)
#define ON_WM_NCMOUSEMOVE() AFX_ON_WM(WM_NCMOUSEMOVE, void (CWnd::*)(UINT, CPoint), OnNcMouseMove, Mouse)
#define ON_WM_NCMOUSEHOVER() AFX_ON_WM(WM_NCMOUSEHOVER, void (CWnd::*)(UINT, CPoint), OnNcMouseHover, Mouse)
#define ON_WM_NCMOUSELEAVE() AFX_ON_WM(WM_NCMOUSELEAVE, void (CWnd::*)(), OnNcMouseLeave, vv)
#define ON_WM_ACTIVATE() AFX_ON_WM(WM_ACTIVATE, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate, Activate)
#define ON_WM_ACTIVATEAPP() AFX_ON_WM(WM_ACTIVATEAPP, void (CWnd::*)(BOOL, DWORD), OnActivateApp, ActivateApp)
#define ON_WM_MOUSEACTIVATE() AFX_ON_WM(WM_MOUSEACTIVATE, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate, MouseActivate)
#define ON_WM_CHILDACTIVATE() AFX_ON_WM(WM_CHILDACTIVATE, void (CWnd::*)(), OnChildActivate, vv)
// The default action for WM_CLOSE destroys the window, so a handler that does not pass the message
// on keeps the window open.
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, void (CWnd::*)(), OnClose, vv)
// A FALSE result objects to the end of the session. The outcome follows in WM_ENDSESSION, so final
// clean-up belongs there.
#define ON_WM_QUERYENDSESSION() AFX_ON_WM(WM_QUERYENDSESSION, BOOL (CWnd::*)(), OnQueryEndSession, bv)
#define ON_WM_ENDSESSION() AFX_ON_WM(WM_ENDSESSION, void (CWnd::*)(BOOL), OnEndSession, BoolW)
#define ON_WM_SHOWWINDOW() AFX_ON_WM(WM_SHOWWINDOW, void (CWnd::*)(BOOL, UINT), OnShowWindow, ShowWindow)
// The handler may change the WINDOWPOS to alter the coming move or resize.
#define ON_WM_WINDOWPOSCHANGING() AFX_ON_WM(WM_WINDOWPOSCHANGING, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanging, WindowPos)
// The default handling of this message is what sends WM_SIZE and WM_MOVE, so a handler that does
// not pass it on leaves OnSize and OnMove uncalled.
#define ON_WM_WINDOWPOSCHANGED() AFX_ON_WM(WM_WINDOWPOSCHANGED, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged, WindowPos)
#define ON_WM_GETMINMAXINFO() AFX_ON_WM(WM_GETMINMAXINFO, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo, MinMaxInfo)
#define ON_WM_SYSCOMMAND() AFX_ON_WM(WM_SYSCOMMAND, void (CWnd::*)(UINT, LPARAM), OnSysCommand, SysCommand)
#define ON_WM_SETTINGCHANGE() AFX_ON_WM(WM_SETTINGCHANGE, void (CWnd::*)(UINT, LPCTSTR), OnSettingChange, SettingChange)
#define ON_WM_SYSCOLORCHANGE() AFX_ON_WM(WM_SYSCOLORCHANGE, void (CWnd::*)(), OnSysColorChange, vv)
#define ON_WM_STYLECHANGING() AFX_ON_WM(WM_STYLECHANGING, void (CWnd::*)(int, LPSTYLESTRUCT), OnStyleChanging, StyleChanged)
#define ON_WM_STYLECHANGED() AFX_ON_WM(WM_STYLECHANGED, void (CWnd::*)(int, LPSTYLESTRUCT), OnStyleChanged, StyleChanged)
#define ON_WM_HSCROLL() AFX_ON_WM(WM_HSCROLL, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll, Scroll)
#define ON_WM_VSCROLL() AFX_ON_WM(WM_VSCROLL, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll, Scroll)
#define ON_WM_CONTEXTMENU() AFX_ON_WM(WM_CONTEXTMENU, void (CWnd::*)(CWnd*, CPoint), OnContextMenu, ContextMenu)
#define ON_WM_INITMENU() AFX_ON_WM(WM_INITMENU, void (CWnd::*)(CMenu*), OnInitMenu, InitMenu)
#define ON_WM_INITMENUPOPUP() AFX_ON_WM(WM_INITMENUPOPUP, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup, InitMenuPopup)
#define ON_WM_UNINITMENUPOPUP() AFX_ON_WM(WM_UNINITMENUPOPUP, void (CWnd::*)(CMenu*, UINT), OnUnInitMenuPopup, UnInitMenuPopup)
#define ON_WM_MENUSELECT() AFX_ON_WM(WM_MENUSELECT, void (CWnd::*)(UINT, UINT, HMENU), OnMenuSelect, MenuSelect)
#define ON_WM_MENUCHAR() AFX_ON_WM(WM_MENUCHAR, LRESULT (CWnd::*)(UINT, UINT, CMenu*), OnMenuChar, MenuChar)
#define ON_WM_ENTERIDLE() AFX_ON_WM(WM_ENTERIDLE, void (CWnd::*)(UINT, CWnd*), OnEnterIdle, EnterIdle)
#define ON_WM_ENTERMENULOOP() AFX_ON_WM(WM_ENTERMENULOOP, void (CWnd::*)(BOOL), OnEnterMenuLoop, BoolW)
#define ON_WM_EXITMENULOOP() AFX_ON_WM(WM_EXITMENULOOP, void (CWnd::*)(BOOL), OnExitMenuLoop, BoolW)
#define ON_WM_CAPTURECHANGED() AFX_ON_WM(WM_CAPTURECHANGED, void (CWnd::*)(CWnd*), OnCaptureChanged, WndL)
#define ON_WM_CANCELMODE() AFX_ON_WM(WM_CANCELMODE, void (CWnd::*)(), OnCancelMode, vv)
#define ON_WM_GETDLGCODE() AFX_ON_WM(WM_GETDLGCODE, UINT (CWnd::*)(), OnGetDlgCode, GetDlgCode)
#define ON_WM_SETTEXT() AFX_ON_WM(WM_SETTEXT, int (CWnd::*)(LPCTSTR), OnSetText, SetText)
#define ON_WM_GETTEXT() AFX_ON_WM(WM_GETTEXT, int (CWnd::*)(int, LPTSTR), OnGetText, GetText)
// The answer may be larger than the real length but not smaller, since callers allocate their
// buffer from it.
#define ON_WM_GETTEXTLENGTH() AFX_ON_WM(WM_GETTEXTLENGTH, UINT (CWnd::*)(), OnGetTextLength, GetDlgCode)
#define ON_WM_SETFONT() AFX_ON_WM(WM_SETFONT, void (CWnd::*)(CFont*, BOOL), OnSetFont, SetFont)
#define ON_WM_GETFONT() AFX_ON_WM(WM_GETFONT, HFONT (CWnd::*)(), OnGetFont, GetFont)
#define ON_WM_DROPFILES() AFX_ON_WM(WM_DROPFILES, void (CWnd::*)(HDROP), OnDropFiles, DropFiles)
#define ON_WM_ENABLE() AFX_ON_WM(WM_ENABLE, void (CWnd::*)(BOOL), OnEnable, BoolW)
#define ON_WM_PRINTCLIENT() AFX_ON_WM(WM_PRINTCLIENT, LRESULT (CWnd::*)(CDC*, UINT), OnPrintClient, PrintClient)
#define ON_WM_PARENTNOTIFY() AFX_ON_WM(WM_PARENTNOTIFY, void (CWnd::*)(UINT, LPARAM), OnParentNotify, ParentNotify)
// The macro and handler are named after HELPINFO, but the message bound is WM_HELP.
#define ON_WM_HELPINFO() AFX_ON_WM(WM_HELP, BOOL (CWnd::*)(HELPINFO*), OnHelpInfo, HelpInfo)
#define ON_WM_COPYDATA() AFX_ON_WM(WM_COPYDATA, BOOL (CWnd::*)(CWnd*, COPYDATASTRUCT*), OnCopyData, CopyData)
#define ON_WM_THEMECHANGED() AFX_ON_WM(WM_THEMECHANGED, LRESULT (CWnd::*)(), OnThemeChanged, ThemeChanged)
#define ON_WM_QUERYNEWPALETTE() AFX_ON_WM(WM_QUERYNEWPALETTE, BOOL (CWnd::*)(), OnQueryNewPalette, bv)
#define ON_WM_PALETTECHANGED() AFX_ON_WM(WM_PALETTECHANGED, void (CWnd::*)(CWnd*), OnPaletteChanged, WndW)
// Adding WM_REFLECT_BASE gives the reflected message a number of its own, so one class can handle
// its children's WM_CTLCOLOR and its own reflected one. The reflected handlers also drop the On
// prefix, which keeps the two members apart. No CWnd* is passed, because the control is the
// receiver itself.
#define ON_WM_CTLCOLOR_REFLECT() AFX_ON_WM(WM_REFLECT_BASE + WM_CTLCOLOR, HBRUSH (CWnd::*)(CDC*, UINT), CtlColor, CtlColorReflect)
// The id argument of OnDrawItem is gone here, which is why this form needs a thunk other than
// DrawItem.
#define ON_WM_DRAWITEM_REFLECT() AFX_ON_WM(WM_REFLECT_BASE + WM_DRAWITEM, void (CWnd::*)(LPDRAWITEMSTRUCT), DrawItem, DrawItemReflect)
#define ON_WM_MEASUREITEM_REFLECT() AFX_ON_WM(WM_REFLECT_BASE + WM_MEASUREITEM, void (CWnd::*)(LPMEASUREITEMSTRUCT), MeasureItem, MeasureItemReflect)
#define ON_WM_COMPAREITEM_REFLECT() AFX_ON_WM(WM_REFLECT_BASE + WM_COMPAREITEM, int (CWnd::*)(LPCOMPAREITEMSTRUCT), CompareItem, CompareItemReflect)
#define ON_WM_DELETEITEM_REFLECT() AFX_ON_WM(WM_REFLECT_BASE + WM_DELETEITEM, void (CWnd::*)(LPDELETEITEMSTRUCT), DeleteItem, DeleteItemReflect)
#define ON_WM_HSCROLL_REFLECT() AFX_ON_WM(WM_REFLECT_BASE + WM_HSCROLL, void (CWnd::*)(UINT, UINT), HScroll, ScrollReflect)
#define ON_WM_VSCROLL_REFLECT() AFX_ON_WM(WM_REFLECT_BASE + WM_VSCROLL, void (CWnd::*)(UINT, UINT), VScroll, ScrollReflect)
// The one reflected form that uses the same thunk as its parent form, because both handlers take
// (UINT, LPARAM).
#define ON_WM_PARENTNOTIFY_REFLECT() AFX_ON_WM(WM_REFLECT_BASE + WM_PARENTNOTIFY, void (CWnd::*)(UINT, LPARAM), ParentNotify, ParentNotify)
// The list box pointer of OnCharToItem is dropped, since the list box is the object handling the
// message.
#define ON_WM_CHARTOITEM_REFLECT() AFX_ON_WM(WM_REFLECT_BASE + WM_CHARTOITEM, int (CWnd::*)(UINT, UINT), CharToItem, ToItemReflect)
#define ON_WM_VKEYTOITEM_REFLECT() AFX_ON_WM(WM_REFLECT_BASE + WM_VKEYTOITEM, int (CWnd::*)(UINT, UINT), VKeyToItem, ToItemReflect)
