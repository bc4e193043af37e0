// CLxAppBarWnd: window messages: dragging, hit testing, the non-client area, timers and notifications.
#include "framework/Pch.h"
#include "uilib/frames/AppBarWnd.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Turns window messages into docking, floating, hiding and painting of an application bar. A drag
// runs from OnLButtonDown through OnMouseMove, where DragTarget picks an edge or floating for the
// cursor, to OnLButtonUp, which settles the result, or OnCancelMode, which ends it early. The hide
// timer and the mouse handlers call SlideOut and SlideIn. The flags registered, docked, dragging
// and inSizeMove are shared by these handlers and decide whether a move or size is read back as
// the docked place. GetSizingBorders supplies the border widths that client size, painting and hit
// testing have in common.
const UINT g_appBarLookMessage = CLxVisualManager::ChangeMessage();

CRect AppBarWorkArea(CPoint point)
{
    MONITORINFO info = {sizeof(info)};
    if (::GetMonitorInfoW(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info))
        return info.rcWork;
    // Without monitor data the primary monitor's work area stands in.
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

} // namespace

BEGIN_MESSAGE_MAP(CLxAppBarWnd, CWnd)
    ON_WM_DESTROY()
    ON_WM_ACTIVATE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_MOVE()
    ON_WM_SIZE()
    ON_WM_CANCELMODE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_TIMER()
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMessage)
    ON_WM_SETTINGCHANGE()
    ON_REGISTERED_MESSAGE(LXM_APPBAR_CALLBACK, OnAppBarCallback)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_ENTERSIZEMOVE, OnEnterSizeMove)
    ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMove)
    ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
    ON_REGISTERED_MESSAGE(g_appBarLookMessage, OnLookChanged)
END_MESSAGE_MAP()

void CLxAppBarWnd::OnDestroy()
{
    // The shell knows the bar by its window handle, so it has to be told while that handle still
    // exists.
    if (registered)
        Unregister();
    CWnd::OnDestroy();
}

void CLxAppBarWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CWnd::OnActivate(state, other, minimized);
    // The shell expects this message from a bar on each WM_ACTIVATE, and the one in
    // OnWindowPosChanged on each position change, to keep the z-order of bars right.
    APPBARDATA data = ShellData();
    ::SHAppBarMessage(ABM_ACTIVATE, &data);
    // Losing activation does not hide the bar at once: the timer starts, and OnTimer hides it when
    // the cursor is outside.
    if (state == WA_INACTIVE && autoHideActive)
        SetTimer(kAutoHideTimer, kAutoHideInterval, nullptr);
}

void CLxAppBarWnd::OnWindowPosChanged(WINDOWPOS* pos)
{
    CWnd::OnWindowPosChanged(pos);
    APPBARDATA data = ShellData();
    ::SHAppBarMessage(ABM_WINDOWPOSCHANGED, &data);
}

void CLxAppBarWnd::OnTimer(UINT_PTR id)
{
    if (id != kAutoHideTimer) {
        CWnd::OnTimer(id);
        return;
    }
    // A bar being dragged must not slide away under the mouse; the timer stays alive and asks
    // again later.
    if (dragging)
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(window);
    // While the cursor is over the bar nothing happens and the next tick, 500 ms later, checks
    // again. The timer ends with the slide.
    if (!window.PtInRect(cursor)) {
        SlideOut();
        KillTimer(kAutoHideTimer);
    }
}

void CLxAppBarWnd::OnNcMouseMove(UINT hitTest, CPoint point)
{
    // The mouse may meet the strip of a hidden bar in its non-client area, where OnMouseMove gets
    // no message, so both handlers bring the bar back.
    if (slidOut && autoHide)
        SlideIn();
    CWnd::OnNcMouseMove(hitTest, point);
}

void CLxAppBarWnd::OnLButtonDown(UINT flags, CPoint point)
{
    // Starts as the present place, so a click without any move gives EndDockedDrag a valid
    // rectangle.
    GetWindowRect(dragRect);
    dragging = TRUE;
    grabPoint = point;
    // A drag that starts floating remembers that too, so that a cancelled drag can float again.
    dragStartSide = registered ? side : kSideFloat;
    if (autoHideActive)
        KillTimer(kAutoHideTimer);
    // Capture keeps the mouse moves coming when the cursor leaves the window during the drag.
    SetCapture();
    if (g_globalUiData.hcurSizeAll == nullptr)
        g_globalUiData.hcurSizeAll = ::LoadCursorW(nullptr, IDC_SIZEALL);
    ::SetCursor(g_globalUiData.hcurSizeAll);
    CWnd::OnLButtonDown(flags, point);
}

// Returns the edge under the drag or kSideFloat. proposed is filled for an edge and left untouched
// for floating.
int CLxAppBarWnd::DragTarget(CPoint screen, CRect& proposed)
{
    CRect work = AppBarWorkArea(screen);
    // The shrunken work area leaves a band along the edges in which a bar that may float docks
    // instead. With a work area 1920 wide and a scroll bar of 17, x = 1910 lies beyond 1903 and so
    // counts as the edge.
    work.DeflateRect(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
    const BOOL dockNowhere = (options & (AllowDockLeftRight | AllowDockTopBottom)) == 0;
    const BOOL ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    // Ctrl, or a bar without any docking permission, gives floating even when AllowFloat is not
    // set.
    if (((options & AllowFloat) != 0 && work.PtInRect(screen)) || dockNowhere || ctrl)
        return kSideFloat;
    CRect screenRect;
    GetScreenRect(screenRect);
    const int w = screenRect.Width();
    const int h = screenRect.Height();
    const int horizontal = screen.x < w / 2 ? ABE_LEFT : ABE_RIGHT;
    const int dx = screen.x < w / 2 ? screen.x : w - screen.x;
    const int vertical = screen.y < h / 2 ? ABE_TOP : ABE_BOTTOM;
    const int dy = screen.y < h / 2 ? screen.y : h - screen.y;
    int target = horizontal;
    // Compares dy / h with dx / w by cross-multiplying, in 64 bits so that large products fit. On
    // 1920 x 1080 at (100, 30), 1920 * 30 = 57600 is below 1080 * 100 = 108000, so the top wins
    // over the left. A tie goes to top or bottom, and if those are not permitted the result is
    // floating, not the other edge.
    if (static_cast<long long>(w) * dy <= static_cast<long long>(h) * dx || (options & AllowDockLeftRight) == 0)
        target = (options & AllowDockTopBottom) != 0 ? vertical : kSideFloat;
    if (target != kSideFloat)
        proposed = SideStrip(target, dockedSizes[target]);
    return target;
}

void CLxAppBarWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (!dragging) {
        if (!inSizeMove && slidOut && autoHide)
            SlideIn();
        CWnd::OnMouseMove(flags, point);
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect proposed;
    const int target = DragTarget(screen, proposed);
    if (target == kSideFloat) {
        CRect r = floatRect;
        // Both points are in client coordinates, which travel with the window. After each move the
        // cursor is back at grabPoint, so the difference is one step and not the whole way.
        r.OffsetRect(point - grabPoint);
        // When the bar comes off an edge, the old floating place can be far from the cursor. It is
        // then put captionHeight left of and above it: cursor (500, 300) and height 20 give the
        // corner (480, 280).
        if (!r.PtInRect(screen))
            r.OffsetRect(screen.x - captionHeight - r.left, screen.y - captionHeight - r.top);
        floatRect = r;
        SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        docked = FALSE;
        slidOut = FALSE;
        return;
    }
    if (!registered)
        Register();
    // On the first step onto an edge the grab point is taken anew, as the base for a later step
    // back to floating.
    if (!docked)
        grabPoint = point;
    docked = TRUE;
    side = target;
    dragRect = proposed;
    AdjustThroughShell(side, dragRect);
    // A new side moves the sizing border, so the frame has to be calculated again even if the size
    // stays the same.
    SetWindowPos(nullptr, dragRect.left, dragRect.top, dragRect.Width(), dragRect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CLxAppBarWnd::OnLButtonUp(UINT flags, CPoint point)
{
    if (!dragging) {
        CWnd::OnLButtonUp(flags, point);
        return;
    }
    ::ReleaseCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    dragging = FALSE;
    if (!docked)
        Float();
    if (registered)
        EndDockedDrag();
}

void CLxAppBarWnd::EndDockedDrag()
{
    const BOOL wasAuto = autoHideActive;
    const BOOL wantAuto = !autoHideActive && autoHide;
    // The shell keeps auto-hide bars per edge, so the state is given up with side set back to
    // where the drag began. From left to top, side goes 1, 0 and back to 1.
    if (wasAuto) {
        const int current = side;
        side = dragStartSide;
        SetAutoHideState(FALSE, FALSE, TRUE);
        side = current;
    }
    SetDockedPos(side, dragRect, TRUE, wasAuto || wantAuto);
    docked = TRUE;
    // The call above left out SetPos for an auto-hide bar. If the state is refused, for instance
    // because the edge has such a bar already, the bar is docked again as a normal one with that
    // step included.
    if ((wasAuto || wantAuto) && !SetAutoHideState(TRUE, FALSE, FALSE))
        SetDockedPos(side, dragRect, TRUE, FALSE);
}

void CLxAppBarWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    if (!dragging)
        return;
    if (!registered) {
        SetWindowPos(nullptr, floatRect.left, floatRect.top, floatRect.Width(), floatRect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (dragStartSide == kSideFloat) {
        // Registered on the way to an edge: there is no docked place to go back to.
        Float();
    } else {
        side = dragStartSide;
        SetWindowPos(nullptr, dockRect.left, dockRect.top, dockRect.Width(), dockRect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // OnLButtonDown stopped the timer, so a cancelled drag has to start it again or the bar
        // would stay out.
        if (autoHideActive)
            SetTimer(kAutoHideTimer, kAutoHideInterval, nullptr);
    }
    ::ReleaseCapture();
    // Cleared last: while it is set, OnMove and OnSize ignore the window moves made above.
    dragging = FALSE;
}

void CLxAppBarWnd::OnMove(int x, int y)
{
    CWnd::OnMove(x, y);
    if (registered && !inSizeMove && !dragging)
        ReReadDockedRect();
}

void CLxAppBarWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (registered && !inSizeMove && !dragging)
        ReReadDockedRect();
}

LRESULT CLxAppBarWnd::OnEnterSizeMove(WPARAM, LPARAM)
{
    if (registered && !dragging) {
        // Kept for OnExitSizeMove, which compares it with the final rectangle and so ignores a
        // click on the border that changed nothing.
        GetWindowRect(dockRect);
        inSizeMove = TRUE;
    }
    return 0;
}

LRESULT CLxAppBarWnd::OnExitSizeMove(WPARAM, LPARAM)
{
    if (!registered && !docked) {
        GetWindowRect(floatRect);
    } else if (registered) {
        inSizeMove = FALSE;
        CRect window;
        GetWindowRect(window);
        if (window != dockRect)
            ReReadDockedRect();
    }
    return 0;
}

void CLxAppBarWnd::OnSettingChange(UINT flags, LPCTSTR section)
{
    CWnd::OnSettingChange(flags, section);
    SetSide(side);
}

// ---- Non-client area ----

void CLxAppBarWnd::GetSizingBorders(CRect& borders)
{
    const int cx = ::GetSystemMetrics(SM_CXFRAME);
    const int cy = ::GetSystemMetrics(SM_CYFRAME);
    borders.SetRectEmpty();
    if (IsFloating()) {
        borders.SetRect(cx, cy, cx, cy);
        return;
    }
    // A docked bar has one border, on the side facing the desktop: at the left edge that is the
    // right one.
    switch (side) {
    case ABE_LEFT: borders.right = cx; break;
    case ABE_TOP: borders.bottom = cy; break;
    case ABE_RIGHT: borders.left = cx; break;
    case ABE_BOTTOM: borders.top = cy; break;
    default: borders.SetRect(cx, cy, cx, cy); break;
    }
}

void CLxAppBarWnd::GetCaptionRect(CRect& rect)
{
    CRect borders;
    GetSizingBorders(borders);
    CRect window;
    GetWindowRect(window);
    // Relative to the window's corner, not the screen. A floating window 200 wide with borders of
    // 4 and a caption of 20 gives (4, 4, 196, 24).
    rect.SetRect(borders.left, borders.top, window.Width() - borders.right, borders.top + captionHeight);
}

CString CLxAppBarWnd::GetCaptionText()
{
    if (captionSource == nullptr)
        return L"SideBar";
    CString text;
    if (CWnd* source = CWnd::FromHandlePermanent(captionSource))
        source->GetWindowText(text);
    return text;
}

void CLxAppBarWnd::DrawBorder(CDC* pDC)
{
    CRect window;
    GetWindowRect(window);
    window.OffsetRect(-window.left, -window.top);
    CRect borders;
    GetSizingBorders(borders);
    CLxVisualManager::GetInstance()->DrawAppBarBorder(pDC, this, window, borders);
}

void CLxAppBarWnd::DrawCaption(CDC* pDC)
{
    CRect caption;
    GetCaptionRect(caption);
    CLxVisualManager::GetInstance()->DrawAppBarCaption(pDC, this, caption, GetCaptionText());
}

void CLxAppBarWnd::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    CRect borders;
    GetSizingBorders(borders);
    RECT& rect = params->rgrc[0];
    rect.left += borders.left;
    // The caption is part of the non-client area, so its height comes off the client here, to
    // match GetCaptionRect.
    rect.top += borders.top + captionHeight;
    rect.right -= borders.right;
    rect.bottom -= borders.bottom;
    CWnd::OnNcCalcSize(calcValidRects, params);
}

void CLxAppBarWnd::OnNcPaint()
{
    CWindowDC dc(this);
    CRect window;
    CRect client;
    GetNonClientRects(this, window, client);
    dc.ExcludeClipRect(client);
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, window.Width(), window.Height())) {
        DrawBorder(&dc);
        DrawCaption(&dc);
        return;
    }
    CBitmap* old = memory.SelectObject(&bitmap);
    DrawBorder(&memory);
    DrawCaption(&memory);
    CRect clip;
    const int kind = dc.GetClipBox(clip);
    if (kind != NULLREGION) {
        // A complex clip is copied as the whole window; the DC's own clipping still keeps the
        // client area untouched.
        if (kind != SIMPLEREGION)
            clip.SetRect(0, 0, window.Width(), window.Height());
        dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, clip.left, clip.top, SRCCOPY);
    }
    memory.SelectObject(old);
}

UINT CLxAppBarWnd::HitTest(CPoint screenPoint, BOOL captionAsCaption)
{
    CRect window;
    GetWindowRect(window);
    if (!window.PtInRect(screenPoint))
        return HTNOWHERE;
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    if (client.PtInRect(screenPoint))
        return HTCLIENT;
    CRect caption;
    GetCaptionRect(caption);
    caption.OffsetRect(window.TopLeft());
    if (caption.PtInRect(screenPoint))
        return captionAsCaption ? HTCAPTION : HTCLIENT;
    CRect borders;
    GetSizingBorders(borders);
    const BOOL floating = IsFloating();
    const int cornerX = floating ? ::GetSystemMetrics(SM_CXCURSOR) / 2 : 0;
    const int cornerY = floating ? ::GetSystemMetrics(SM_CYCURSOR) / 2 : 0;
    const CPoint p = screenPoint - window.TopLeft();
    const int w = window.Width();
    const int h = window.Height();
    // A border of width 0 makes an empty band, which contains no point, so the fixed sides of a
    // docked bar never match.
    const CRect bands[4] = {CRect(0, 0, w, borders.top), CRect(w - borders.right, 0, w, h),
                            CRect(0, h - borders.bottom, w, h), CRect(0, 0, borders.left, h)};
    const CRect corners[4] = {CRect(0, 0, cornerX, cornerY), CRect(w - cornerX, 0, w, cornerY),
                              CRect(w - cornerX, h - cornerY, w, h), CRect(0, h - cornerY, cornerX, h)};
    // Top-left, top, top-right, right, bottom-right, bottom, bottom-left, left.
    static const UINT cornerCodes[4] = {HTTOPLEFT, HTTOPRIGHT, HTBOTTOMRIGHT, HTBOTTOMLEFT};
    static const UINT bandCodes[4] = {HTTOP, HTRIGHT, HTBOTTOM, HTLEFT};
    for (int i = 0; i < 4; ++i) {
        if (floating && corners[i].PtInRect(p))
            return cornerCodes[i];
        if (bands[i].PtInRect(p))
            return bandCodes[i];
    }
    return static_cast<UINT>(Default());
}

LRESULT CLxAppBarWnd::OnNcHitTestMessage(WPARAM, LPARAM lParam)
{
    UINT hit = HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), TRUE);
    // GetAsyncKeyState reports physical buttons, so swapped buttons have to be mapped by hand.
    const int primary = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // With the button down the caption passes for client area, which sends the press to
    // OnLButtonDown instead of the system's own move loop.
    if (hit == HTCAPTION && (::GetAsyncKeyState(primary) & 0x8000) != 0)
        hit = HTCLIENT;
    if (registered) {
        // Indexed by edge number: a bar at the left (0) can be sized at its right border. Any
        // other hit on a registered bar becomes client area.
        static const UINT inner[4] = {HTRIGHT, HTBOTTOM, HTLEFT, HTTOP};
        const UINT sizable = side >= ABE_LEFT && side <= ABE_BOTTOM ? inner[side] : HTNOWHERE;
        if (hit != sizable)
            hit = HTCLIENT;
    }
    return hit;
}

// ---- Notifications ----

LRESULT CLxAppBarWnd::OnAppBarCallback(WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case ABN_STATECHANGE: {
        // The notification does not carry the new state, so it is asked for.
        const UINT state = GetTaskbarState();
        OnShellStateChange(state & ABS_AUTOHIDE, state & ABS_ALWAYSONTOP);
        break;
    }
    case ABN_POSCHANGED: OnShellPosChanged(); break;
    case ABN_FULLSCREENAPP: OnFullScreenApp(static_cast<BOOL>(lParam)); break;
    case ABN_WINDOWARRANGE: OnWindowArrange(static_cast<BOOL>(lParam)); break;
    default: break;
    }
    return 0;
}

LRESULT CLxAppBarWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    return 0;
}

LRESULT CLxAppBarWnd::OnThemeChanged(WPARAM, LPARAM)
{
    Default();
    CLxVisualManager::GetInstance()->RefreshColors();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    return 0;
}

LRESULT CLxAppBarWnd::OnLookChanged(WPARAM wParam, LPARAM lParam)
{
    const BOOL regular = CLxVisualManager::GetInstance()->UseLargeFontForPaneCaptions();
    captionHeight =
        (regular ? g_globalUiData.largeTextHeight[0] : g_globalUiData.textHeight) + g_globalUtils.ScaleByDPI(4);
    // The new captionHeight takes effect through OnNcCalcSize, which SWP_FRAMECHANGED triggers
    // without moving or sizing the window.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SendMessageToDescendants(g_appBarLookMessage, wParam, lParam, TRUE, TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    return 0;
}
