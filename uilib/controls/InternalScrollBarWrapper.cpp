// CLxInternalScrollBarWrapper: takes a standard window's scroll bars over while the look draws scroll bars.
#include "framework/Pch.h"
#include "uilib/controls/InternalScrollBarWrapper.h"

#include "uilib/controls/ControlHelpers.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"

#include <commctrl.h>

namespace {

// Replaces a window's built-in scroll bars with two CLxScrollBarImpl objects, one per direction,
// while the look draws scroll bars itself. ProcessMessage is the entrance: handled stays FALSE
// where the window should go on as usual, and handlers that have already run the window's
// procedure set it. scrollStyles and exStyles record which bars the window has and on which side.
// For WM_NCCALCSIZE and WM_NCPAINT the window's procedure runs with the scroll styles taken away,
// after which space is reserved and bars are painted here. Bar rectangles are in window
// coordinates, with the window's corner as origin.
constexpr DWORD kScrollStyles = WS_HSCROLL | WS_VSCROLL;
constexpr DWORD kScrollExStyles = WS_EX_LEFTSCROLLBAR | WS_EX_LAYOUTRTL;

using lxctl::Look;

// Compares the values that decide how a bar looks; cbSize and nMask are left out.
BOOL SameInfo(const SCROLLINFO& a, const SCROLLINFO& b)
{
    return a.nMin == b.nMin && a.nMax == b.nMax && a.nPage == b.nPage && a.nPos == b.nPos &&
           a.nTrackPos == b.nTrackPos;
}

} // namespace

// Fixes the direction of both bars and marks them as non-client. The styles stay unrecorded until
// a message such as WM_CREATE or WM_NCCALCSIZE brings them in.
CLxInternalScrollBarWrapper::CLxInternalScrollBarWrapper(CWnd* wrapped) : window(wrapped)
{
    vertBar.nonClientBar = TRUE;
    vertBar.horizontal = FALSE;
    horzBar.nonClientBar = TRUE;
    horzBar.horizontal = TRUE;
}

CLxInternalScrollBarWrapper::~CLxInternalScrollBarWrapper() = default;

// The answer becomes handled in HandleScroll, so FALSE lets the scroll message go on to the
// window.
BOOL CLxInternalScrollBarWrapper::OnSetScrollPos(int, int)
{
    return FALSE;
}

// Names the messages after which the scroll range or position may have changed; ProcessMessage
// sends them through CheckScrollInfo.
BOOL CLxInternalScrollBarWrapper::IsRedrawMessage(UINT message, WPARAM, LPARAM)
{
    return message == WM_PAINT || message == WM_MOUSEWHEEL;
}

// The window can be destroyed while the pointer to its object remains, so the handle is tested as
// well.
BOOL CLxInternalScrollBarWrapper::Alive() const
{
    return window != nullptr && ::IsWindow(window->GetSafeHwnd());
}

void CLxInternalScrollBarWrapper::RecordStyles()
{
    if (!Alive())
        return;
    scrollStyles = window->GetStyle() & kScrollStyles;
    exStyles = window->GetExStyle() & kScrollExStyles;
}

// Zero styles switch off the handlers for size and painting, and empty rectangles count as absent
// bars.
void CLxInternalScrollBarWrapper::ClearRecords()
{
    scrollStyles = exStyles = 0;
    vertBar.barRect = horzBar.barRect = cornerRect = RECT();
    lastInfo[0] = lastInfo[1] = SCROLLINFO();
}

// Gives the style bits that are set while the scroll styles are away. These low bits mean
// something different in each window class, hence the test of the class name; a class not listed
// gets none.
DWORD CLxInternalScrollBarWrapper::GetNoScrollStyle(CWnd* wnd)
{
    wchar_t name[32] = {};
    ::GetClassNameW(wnd->GetSafeHwnd(), name, 32);
    if (::lstrcmpiW(name, WC_TREEVIEWW) == 0)
        return TVS_NOSCROLL;
    if (::lstrcmpiW(name, WC_LISTVIEWW) == 0)
        return LVS_NOSCROLL;
    if (::lstrcmpiW(name, L"Edit") == 0)
        return ES_AUTOVSCROLL | ES_AUTOHSCROLL;
    return 0;
}

// In a mirrored window x counts from the right edge. For a window from 100 to 500, screen x 480
// becomes 380 normally and 20 when mirrored.
void CLxInternalScrollBarWrapper::ScreenToWindow(CWnd* wnd, POINT* point)
{
    CRect rect;
    wnd->GetWindowRect(rect);
    point->y -= rect.top;
    if (wnd->GetExStyle() & WS_EX_LAYOUTRTL)
        point->x = rect.right - point->x;
    else
        point->x -= rect.left;
}

POINT CLxInternalScrollBarWrapper::ClientToWindow(LPARAM lParam) const
{
    // The macros keep the sign, which matters under capture, when the point can lie left of or
    // above the client area.
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ClientToScreen(window->GetSafeHwnd(), &point);
    ScreenToWindow(window, &point);
    return point;
}

// ---- Geometry and painting ----

void CLxInternalScrollBarWrapper::LayoutBars(int bar)
{
    // bar is SB_HORZ, SB_VERT, or -1 for both and the corner. Rectangles to be laid out are
    // emptied first, so a bar whose style has gone ends up empty and is skipped in painting.
    if (bar != SB_VERT)
        horzBar.barRect = RECT();
    if (bar != SB_HORZ)
        vertBar.barRect = RECT();
    if (bar == -1)
        cornerRect = RECT();
    CRect rect;
    window->GetWindowRect(rect);
    // Moves the window rectangle to the origin; the frame is then taken off according to the
    // border styles.
    rect.OffsetRect(-rect.TopLeft());
    const DWORD style = window->GetStyle();
    const DWORD exStyle = window->GetExStyle();
    if ((style & WS_BORDER) || (exStyle & WS_EX_CLIENTEDGE))
        rect.DeflateRect((exStyle & WS_EX_TOOLWINDOW) ? 1 : 2, (exStyle & WS_EX_TOOLWINDOW) ? 1 : 2);
    if (exStyle & WS_EX_DLGMODALFRAME)
        rect.DeflateRect(3, 3);
    else if (exStyle & WS_EX_STATICEDGE)
        rect.DeflateRect(1, 1);
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
    const BOOL both = (scrollStyles & kScrollStyles) == kScrollStyles;
    const BOOL left = (exStyles & WS_EX_LEFTSCROLLBAR) != 0;
    if ((scrollStyles & WS_HSCROLL) && bar != SB_VERT) {
        // Both bars give way to the corner. In a frameless window of 200 by 100 with bars 17
        // thick, the horizontal one spans 0 to 183 at the bottom, the vertical one 0 to 83 at the
        // right, and the corner takes the last 17 by 17.
        CRect horz(rect.left, rect.bottom - cy, rect.right, rect.bottom);
        if (both && left)
            horz.left += cx;
        else if (both)
            horz.right -= cx;
        horzBar.barRect = horz;
    }
    if ((scrollStyles & WS_VSCROLL) && bar != SB_HORZ) {
        CRect vert = left ? CRect(rect.left, rect.top, rect.left + cx, rect.bottom)
                          : CRect(rect.right - cx, rect.top, rect.right, rect.bottom);
        if (both)
            vert.bottom -= cy;
        vertBar.barRect = vert;
    }
    // A layout of a single bar leaves the stored corner as it is.
    if (bar == -1 && both) {
        cornerRect = left ? CRect(rect.left, rect.bottom - cy, rect.left + cx, rect.bottom)
                          : CRect(rect.right - cx, rect.bottom - cy, rect.right, rect.bottom);
    }
}

// The offset moves the drawing from window coordinates to those of the target: minus the bar's
// corner for a bitmap of its own, zero when printing.
void CLxInternalScrollBarWrapper::PaintBar(CDC& dc, int bar, POINT offset)
{
    CLxScrollBarImpl& logic = Bar(bar);
    if (::IsRectEmpty(&logic.barRect))
        return;
    SCROLLINFO info;
    logic.ReadScrollInfo(window, &info);
    logic.Paint(&dc, window->IsWindowEnabled(), &info, offset);
}

// Lays the bars out, gathers them and the corner into a region, cuts it with the update region and
// draws just what remains. A null update means everything.
void CLxInternalScrollBarWrapper::DrawNcScrollBars(HRGN update, int bar)
{
    if (!Alive())
        return;
    LayoutBars(bar);
    CRgn owner;
    owner.CreateRectRgn(0, 0, 0, 0);
    const HRGN region = owner;
    for (const RECT* part : {&horzBar.barRect, &vertBar.barRect, &cornerRect}) {
        if (::IsRectEmpty(part))
            continue;
        CRgn piece;
        piece.CreateRectRgnIndirect(part);
        ::CombineRgn(region, region, piece, RGN_OR);
    }
    CRect onScreen;
    // The region goes to screen coordinates because the update region of WM_NCPAINT comes in them.
    window->GetWindowRect(onScreen);
    ::OffsetRgn(region, onScreen.left, onScreen.top);
    RECT box;
    if (::GetRgnBox(region, &box) == NULLREGION)
        return;
    if (update != nullptr) {
        const int kind = ::CombineRgn(region, region, update, RGN_AND);
        if (kind == NULLREGION || kind == ERROR)
            return;
    }
    // A window device context starts at the window's corner, so the region moves back before it
    // serves as the clip.
    CWindowDC dc(window);
    ::OffsetRgn(region, -onScreen.left, -onScreen.top);
    ::SelectClipRgn(dc.GetSafeHdc(), region);
    for (const int which : {SB_HORZ, SB_VERT}) {
        const CRect rect(Bar(which).barRect);
        if (rect.IsRectEmpty())
            continue;
        // Each bar is composed in a bitmap and copied in one go, so its half-drawn state does not
        // show.
        CBitmap bitmap;
        if (!bitmap.CreateCompatibleBitmap(&dc, rect.Width(), rect.Height()))
            continue;
        BitmapDC memory(static_cast<HBITMAP>(bitmap.GetSafeHandle()), dc.GetSafeHdc());
        if (!memory.Ok())
            continue;
        PaintBar(memory.Cdc(), which, POINT{-rect.left, -rect.top});
        dc.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory.Cdc(), 0, 0, SRCCOPY);
    }
    if (!::IsRectEmpty(&cornerRect)) {
        if (CBrush* brush = Look()->GetDialogBackgroundBrush(nullptr))
            dc.FillRect(&cornerRect, brush);
    }
    ::SelectClipRgn(dc.GetSafeHdc(), nullptr);
}

// Draws on the given context with the rectangles of the last layout, and just when the non-client
// area was asked for.
void CLxInternalScrollBarWrapper::OnPrint(WPARAM wParam, LPARAM lParam)
{
    if (!(lParam & PRF_NONCLIENT))
        return;
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (!::IsRectEmpty(&cornerRect)) {
        if (CBrush* brush = Look()->GetDialogBackgroundBrush(nullptr))
            dc->FillRect(&cornerRect, brush);
    }
    PaintBar(*dc, SB_HORZ, POINT());
    PaintBar(*dc, SB_VERT, POINT());
}

// ---- Messages ----

LRESULT CLxInternalScrollBarWrapper::OnChangeLook()
{
    const DWORD before = scrollStyles;
    if (!Look()->IsScrollBarOwnerDrawn())
        ClearRecords();
    else
        RecordStyles();
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE, so the client area is worked out anew.
    // With the records cleared, that message passes through unhandled and the system's own bars
    // return.
    if (scrollStyles != before && Alive()) {
        window->SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                                 SWP_NOOWNERZORDER);
    }
    return 0;
}

LRESULT CLxInternalScrollBarWrapper::CheckScrollInfo(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window must process the message first, since that is what may change the scroll values.
    const LRESULT result = CallWindowProc(message, wParam, lParam);
    if (!Alive())
        return result;
    for (const int which : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info;
        Bar(which).ReadScrollInfo(window, &info);
        SCROLLINFO& last = lastInfo[which == SB_HORZ ? 0 : 1];
        if (!SameInfo(info, last)) {
            last = info;
            // This repaints both bars, so the first difference found is enough.
            DrawNcScrollBars(nullptr, -1);
            break;
        }
    }
    return result;
}

// Answers FALSE when the window was destroyed during the call. The wrapper may be gone too, so
// callers must return at once without touching a member.
BOOL CLxInternalScrollBarWrapper::CallWithoutScrollStyles(UINT message, WPARAM wParam, LPARAM lParam,
                                                          LRESULT* result)
{
    const HWND hwnd = window->GetSafeHwnd();
    const DWORD style = window->GetStyle();
    // Changing the style sends WM_STYLECHANGING and WM_STYLECHANGED straight back into
    // ProcessMessage; the flag keeps HandleStyleChange from recording the temporary style as a
    // real one.
    internalStyleChange = TRUE;
    // Without the scroll styles the system neither reserves nor paints its own bars.
    ::SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>((style & ~scrollStyles) | GetNoScrollStyle(window)));
    *result = CallWindowProc(message, wParam, lParam);
    if (!::IsWindow(hwnd))
        return FALSE;
    ::SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
    internalStyleChange = FALSE;
    return TRUE;
}

LRESULT CLxInternalScrollBarWrapper::OnNcCalcSize(WPARAM wParam, LPARAM lParam, BOOL* handled)
{
    // During the wrapper's own change the window's style lacks the scroll bits, and reading it
    // then would lose the bars.
    if (!internalStyleChange)
        RecordStyles();
    if (scrollStyles == 0)
        return 0;
    *handled = TRUE;
    LRESULT result = 0;
    if (!CallWithoutScrollStyles(WM_NCCALCSIZE, wParam, lParam, &result))
        return result;
    // Valid for both forms of the message, as NCCALCSIZE_PARAMS begins with the same rectangle.
    RECT* client = reinterpret_cast<RECT*>(lParam);
    if (scrollStyles & WS_VSCROLL) {
        // The two styles cancel each other: one alone puts the bar on the left, both or neither on
        // the right. With a bar 17 wide on the right, a client area from 0 to 400 ends at 383.
        const BOOL left = ((exStyles & WS_EX_LEFTSCROLLBAR) != 0) != ((exStyles & WS_EX_LAYOUTRTL) != 0);
        if (left)
            client->left += ::GetSystemMetrics(SM_CXVSCROLL);
        else
            client->right -= ::GetSystemMetrics(SM_CXVSCROLL);
    }
    if (scrollStyles & WS_HSCROLL)
        client->bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    return result;
}

LRESULT CLxInternalScrollBarWrapper::OnNcHitTest(WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = window->GetSafeHwnd();
    const LRESULT result = CallWindowProc(WM_NCHITTEST, wParam, lParam);
    // An answer the window has already given stands; just the unclaimed space is examined for
    // bars.
    if (!::IsWindow(hwnd) || result != HTNOWHERE)
        return result;
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    CRect client, rect;
    window->GetClientRect(client);
    window->ClientToScreen(client);
    window->GetWindowRect(rect);
    LRESULT answer = result;
    if (scrollStyles & WS_VSCROLL) {
        if (client.right < point.x && point.x <= rect.right)
            answer = HTVSCROLL;
        if ((exStyles & kScrollExStyles) && rect.left <= point.x && point.x < client.left)
            answer = HTVSCROLL;
    }
    // Tested last, so a point in the corner between two bars counts as horizontal.
    if ((scrollStyles & WS_HSCROLL) && client.bottom < point.y && point.y <= rect.bottom)
        answer = HTHSCROLL;
    return answer;
}

void CLxInternalScrollBarWrapper::OnTimer(UINT_PTR id)
{
    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToWindow(window, &cursor);
    const BOOL horizontal = horzBar.firstTimer != 0 || horzBar.repeatTimer != 0;
    CLxScrollBarImpl& logic = horizontal ? horzBar : vertBar;
    BOOL changed = FALSE;
    // While a held button repeats, the pointer may have moved to another part. The hot part is
    // updated before the bar's own timer step, and the repaint follows after it.
    if (logic.repeatTimer != 0) {
        const int part = logic.HitTest(window, &cursor);
        if (part != logic.hotPart) {
            logic.hotPart = part;
            changed = TRUE;
        }
    }
    logic.OnTimer(window, id);
    if (changed)
        logic.Repaint(window);
}

void CLxInternalScrollBarWrapper::OnMouseMove(LPARAM lParam)
{
    const POINT point = ClientToWindow(lParam);
    // A pressed bar keeps receiving moves outside its rectangle, so a thumb drag does not break
    // off; an unpressed one is told that the mouse has left.
    for (CLxScrollBarImpl* logic : {&vertBar, &horzBar}) {
        const BOOL pressed = logic->pressedPart != 0;
        if (!::PtInRect(&logic->barRect, point) && !pressed)
            logic->OnMouseLeave(window);
        else
            logic->OnMouseMove(window, pressed, point);
    }
}

LRESULT CLxInternalScrollBarWrapper::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled)
{
    *handled = FALSE;
    if (g_globalUiData.vistaControlsMask == 0 || !IsInternalScrollBarEnabled())
        return 0;
    // Has to come before the test for owner-drawn bars: on a switch to a look without them,
    // OnChangeLook would otherwise not run and the old records would stay.
    if (message == CLxVisualManager::ChangeMessage())
        return internalStyleChange ? 0 : OnChangeLook();
    if (!Look()->IsScrollBarOwnerDrawn())
        return 0;

    // The message and its parameters are changed in place, so a press mapped here reaches the
    // non-client cases of the switch below.
    if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
         message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK) &&
        Alive())
        MapCapturedPress(message, wParam, lParam);

    if (message == WM_CREATE)
        return HandleCreate(wParam, lParam, handled);
    if (scrollStyles != 0 && IsRedrawMessage(message, wParam, lParam)) {
        *handled = TRUE;
        return CheckScrollInfo(message, wParam, lParam);
    }
    // HandleSize posts this with -1, which stands for both bars and the corner.
    if (message == LXM_REDRAW_SCROLLBAR) {
        DrawNcScrollBars(nullptr, static_cast<int>(wParam));
        return 0;
    }

    switch (message) {
    case WM_PRINT: return HandlePrint(wParam, lParam, handled);
    case WM_NCPAINT: return HandleNcPaint(wParam, lParam, handled);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK: return HandleNcButton(message, wParam, lParam, handled);
    case WM_LBUTTONUP: return HandleLButtonUp(lParam, handled);
    case WM_NCMOUSEMOVE: return HandleNcMouseMove(wParam, lParam, handled);
    case WM_NCHITTEST:
        if (internalStyleChange)
            return 0;
        *handled = TRUE;
        return OnNcHitTest(wParam, lParam);
    case WM_NCCALCSIZE:
        return OnNcCalcSize(wParam, lParam, handled);
    case WM_SIZE: return HandleSize(wParam, lParam, handled);
    case WM_STYLECHANGING:
    case WM_STYLECHANGED: HandleStyleChange(wParam, lParam); return 0;
    case WM_TIMER: return HandleTimer(wParam, handled);
    case WM_CANCELMODE: HandleCancelMode(); return 0;
    case WM_MOUSELEAVE:
        vertBar.OnMouseLeave(window);
        horzBar.OnMouseLeave(window);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: return HandleScroll(message, wParam, lParam, handled);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        // While a bar is pressed or tracked, the right button is swallowed and does not reach the
        // window.
        if (Pressed() || vertBar.mouseTracked || horzBar.mouseTracked)
            *handled = TRUE;
        return 0;
    default:
        return 0;
    }
}

// Under the capture a press on a bar arrives as a client message with a point outside the client area: it
// becomes its non-client counterpart.
void CLxInternalScrollBarWrapper::MapCapturedPress(UINT& message, WPARAM& wParam, LPARAM& lParam)
{
    POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ClientToScreen(window->GetSafeHwnd(), &screen);
    CRect rect, client;
    window->GetWindowRect(rect);
    window->GetClientRect(client);
    window->ClientToScreen(client);
    // Just points in the frame qualify: inside the window but outside its client area.
    if (!rect.PtInRect(screen) || client.PtInRect(screen))
        return;
    POINT at = screen;
    ScreenToWindow(window, &at);
    LRESULT hit;
    // The bars' own geometry is asked first; the general hit test is the fallback.
    if (vertBar.HitTest(window, &at) != 0)
        hit = HTVSCROLL;
    else if (horzBar.HitTest(window, &at) != 0)
        hit = HTHSCROLL;
    else
        hit = window->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if (hit == HTHSCROLL || hit == HTVSCROLL) {
        // For example WM_LBUTTONDOWN, 0x201, becomes 0xA1, WM_NCLBUTTONDOWN. The right and middle
        // buttons lie at the same distance.
        message -= 0x160; // the non-client counterpart of the button message
        // Non-client messages carry the hit code in wParam and a screen point in lParam, so both
        // are rewritten.
        wParam = static_cast<WPARAM>(hit);
        lParam = MAKELPARAM(screen.x, screen.y);
    }
}

LRESULT CLxInternalScrollBarWrapper::HandleCreate(WPARAM wParam, LPARAM lParam, BOOL* handled)
{
    // Creation runs first because it may change the styles; after -1 the window is about to go and
    // nothing is recorded.
    const LRESULT result = CallWindowProc(WM_CREATE, wParam, lParam);
    if (result != -1)
        RecordStyles();
    *handled = TRUE;
    return result;
}

LRESULT CLxInternalScrollBarWrapper::HandlePrint(WPARAM wParam, LPARAM lParam, BOOL* handled)
{
    if (internalStyleChange || scrollStyles == 0)
        return 0;
    // The window prints first, so the bars land on top of what it drew in their place.
    const LRESULT result = CallWindowProc(WM_PRINT, wParam, lParam);
    *handled = TRUE;
    OnPrint(wParam, lParam);
    return result;
}

LRESULT CLxInternalScrollBarWrapper::HandleNcPaint(WPARAM wParam, LPARAM lParam, BOOL* handled)
{
    if (internalStyleChange || scrollStyles == 0)
        return 0;
    *handled = TRUE;
    LRESULT result = 0;
    if (!CallWithoutScrollStyles(WM_NCPAINT, wParam, lParam, &result))
        return result;
    // A wParam of 1 means the whole frame and is not a region handle, so it turns into null.
    DrawNcScrollBars(wParam > 1 ? reinterpret_cast<HRGN>(wParam) : nullptr, -1);
    return result;
}

LRESULT CLxInternalScrollBarWrapper::HandleNcButton(UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled)
{
    // Other parts of the frame stay with the window. A hit on a bar is marked handled, which keeps
    // the system from starting its own scroll tracking.
    if (wParam != HTHSCROLL && wParam != HTVSCROLL)
        return 0;
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToWindow(window, &point);
    CLxScrollBarImpl& logic = wParam == HTHSCROLL ? horzBar : vertBar;
    if (message == WM_NCLBUTTONDOWN)
        logic.OnLButtonDown(window, point);
    else if (message == WM_NCLBUTTONUP)
        logic.OnLButtonUp(window, point);
    else
        logic.OnLButtonDblClk(window, point);
    *handled = TRUE;
    return 0;
}

LRESULT CLxInternalScrollBarWrapper::HandleLButtonUp(LPARAM lParam, BOOL* handled)
{
    const POINT point = ClientToWindow(lParam);
    // Under capture the release comes as a client message from wherever the pointer is, so the
    // pressed part decides and not the position.
    if (vertBar.pressedPart != 0) {
        vertBar.OnLButtonUp(window, point);
        *handled = TRUE;
    } else if (horzBar.pressedPart != 0) {
        horzBar.OnLButtonUp(window, point);
        *handled = TRUE;
    }
    return 0;
}

LRESULT CLxInternalScrollBarWrapper::HandleNcMouseMove(WPARAM wParam, LPARAM lParam, BOOL* handled)
{
    if (wParam != HTHSCROLL && wParam != HTVSCROLL)
        return 0;
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToWindow(window, &point);
    CLxScrollBarImpl& logic = wParam == HTHSCROLL ? horzBar : vertBar;
    logic.OnMouseMove(window, logic.pressedPart != 0, point);
    *handled = TRUE;
    return 0;
}

LRESULT CLxInternalScrollBarWrapper::HandleSize(WPARAM wParam, LPARAM lParam, BOOL* handled)
{
    // The handle is copied because the window may be destroyed while it handles the size change.
    const HWND hwnd = window->GetSafeHwnd();
    const LRESULT result = CallWindowProc(WM_SIZE, wParam, lParam);
    *handled = TRUE;
    if (!::IsWindow(hwnd))
        return result;
    const DWORD before = scrollStyles;
    RecordStyles();
    // Posted and not called directly, so the drawing takes place after the current size change is
    // over.
    if (scrollStyles != before)
        ::PostMessageW(hwnd, LXM_REDRAW_SCROLLBAR, static_cast<WPARAM>(-1), 0);
    return result;
}

// Follows real style changes as they happen, so the frame calculation that comes after them finds
// current records.
void CLxInternalScrollBarWrapper::HandleStyleChange(WPARAM wParam, LPARAM lParam)
{
    if (internalStyleChange || lParam == 0)
        return;
    const DWORD next = reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew;
    if (static_cast<int>(wParam) == GWL_STYLE)
        scrollStyles = next & kScrollStyles;
    else if (static_cast<int>(wParam) == GWL_EXSTYLE)
        exStyles = next & kScrollExStyles;
}

LRESULT CLxInternalScrollBarWrapper::HandleTimer(WPARAM wParam, BOOL* handled)
{
    const UINT_PTR id = static_cast<UINT_PTR>(wParam);
    // Both bars use the same two timer ids, so an id counts just when the matching timer of a bar
    // runs. Timers of the window itself fall through to it.
    auto runs = [id](const CLxScrollBarImpl& logic) {
        return (logic.firstTimer != 0 && id == CLxScrollBarImpl::firstTimerId) ||
               (logic.repeatTimer != 0 && id == CLxScrollBarImpl::repeatTimerId);
    };
    if (!runs(horzBar) && !runs(vertBar))
        return 0;
    OnTimer(id);
    *handled = TRUE;
    return 0;
}

void CLxInternalScrollBarWrapper::HandleCancelMode()
{
    // The message carries no position, so the bars get the present cursor position to end their
    // tracking with.
    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToWindow(window, &cursor);
    vertBar.EndTracking(window, cursor);
    horzBar.EndTracking(window, cursor);
}

LRESULT CLxInternalScrollBarWrapper::HandleScroll(UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled)
{
    // lParam is 0 for a window's own bars and a handle for a scroll bar control, which is left
    // alone.
    if (lParam == 0 && LOWORD(wParam) == SB_THUMBTRACK) {
        // The bar's trackPos holds the full position, while the message has room for 16 bits:
        // 70000 would arrive there as 4464.
        const int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
        *handled = OnSetScrollPos(bar, Bar(bar).trackPos);
    }
    return 0;
}
