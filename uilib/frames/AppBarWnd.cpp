// CLxAppBarWnd: registration with the shell, docking at an edge, auto-hide, sliding and the saved state.
#include "framework/Pch.h"
#include "uilib/frames/AppBarWnd.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Registry.h"

// Runs a window as a desktop toolbar: it registers with the shell, docks at a screen edge, floats,
// hides itself and keeps its settings in the registry. SetSide is the main path: it registers the
// bar if needed, docks it through DockToSide and SetDockedPos, and then applies auto-hide. Most
// steps do nothing until the bar is registered. autoHide is the setting asked for, while
// autoHideActive says that the shell has granted the edge. dockRect and dockedSizes keep the full
// size while the bar is only a thin strip.
const UINT LXM_APPBAR_CALLBACK = ::RegisterWindowMessageW(L"LXM_APPBAR_CALLBACK");

// The window just above the bar before a full-screen program opened. It is static, so there is one
// value for the whole class.
HWND CLxAppBarWnd::s_hwndBeforeFullScreen = nullptr;

IMPLEMENT_SERIAL(CLxAppBarWnd, CWnd, VERSIONABLE_SCHEMA | 2)

namespace {

const wchar_t* const kAppBarSection = L"DIRUAppBars";

BOOL IsHorizontalSide(int side)
{
    return side == ABE_TOP || side == ABE_BOTTOM;
}

} // namespace

// Leaves 4 pixels, scaled to the screen's DPI, beyond the height of the text.
CLxAppBarWnd::CLxAppBarWnd() : captionHeight(g_globalUiData.textHeight + g_globalUtils.ScaleByDPI(4)) {}

CLxAppBarWnd::~CLxAppBarWnd() = default;

// ---- Shell messages ----

APPBARDATA CLxAppBarWnd::ShellData()
{
    // The structure's own size: 36 bytes in a 32-bit program, 48 in a 64-bit one.
    APPBARDATA data = {sizeof(data)};
    data.hWnd = GetSafeHwnd();
    return data;
}

BOOL CLxAppBarWnd::Register()
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    APPBARDATA data = ShellData();
    // The shell sends its notifications to the window as this message.
    data.uCallbackMessage = LXM_APPBAR_CALLBACK;
    registered = ::SHAppBarMessage(ABM_NEW, &data) != 0;
    return registered;
}

BOOL CLxAppBarWnd::Unregister()
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    APPBARDATA data = ShellData();
    const BOOL removed = ::SHAppBarMessage(ABM_REMOVE, &data) != 0;
    // When the removal fails, the bar still counts as registered.
    registered = !removed;
    if (removed) {
        // The shell forgets an unregistered bar's auto-hide edge (even when it did not report it back).
        autoHideActive = FALSE;
        KillTimer(kAutoHideTimer);
    }
    return removed;
}

void CLxAppBarWnd::QueryPos(CRect& rect)
{
    APPBARDATA data = ShellData();
    // The shell is asked about the edge in the side member, so side must be set before this call.
    data.uEdge = static_cast<UINT>(side);
    data.rc = rect;
    ::SHAppBarMessage(ABM_QUERYPOS, &data);
    rect = data.rc;
}

void CLxAppBarWnd::SetPos(CRect& rect)
{
    APPBARDATA data = ShellData();
    data.uEdge = static_cast<UINT>(side);
    data.rc = rect;
    // The shell may send notifications while this call runs. The flag keeps a nested SetDockedPos
    // from calling SetPos again.
    inSetPos = TRUE;
    ::SHAppBarMessage(ABM_SETPOS, &data);
    inSetPos = FALSE;
    rect = data.rc;
}

UINT CLxAppBarWnd::GetTaskbarState()
{
    APPBARDATA data = {sizeof(data)};
    return static_cast<UINT>(::SHAppBarMessage(ABM_GETSTATE, &data));
}

HWND CLxAppBarWnd::GetAutoHideBar(int edge)
{
    APPBARDATA data = ShellData();
    data.uEdge = static_cast<UINT>(edge);
    return reinterpret_cast<HWND>(::SHAppBarMessage(ABM_GETAUTOHIDEBAR, &data));
}

BOOL CLxAppBarWnd::SetAutoHideBar(int edge, BOOL on)
{
    APPBARDATA data = ShellData();
    data.uEdge = static_cast<UINT>(edge);
    // TRUE claims the edge and FALSE gives it up. The shell grants an edge to one auto-hide bar at
    // a time, so a claim can fail.
    data.lParam = on;
    return ::SHAppBarMessage(ABM_SETAUTOHIDEBAR, &data) != 0;
}

// ---- Edges and docking ----

void CLxAppBarWnd::GetScreenRect(CRect& rect)
{
    rect.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

// Gives a strip of the primary screen along one edge: on a 1920 by 1080 screen, the right edge
// with size 200 gives left 1720 and right 1920 at full height. Any other side value gives the
// whole screen.
CRect CLxAppBarWnd::SideStrip(int forSide, int size)
{
    CRect strip;
    GetScreenRect(strip);
    switch (forSide) {
    case ABE_LEFT: strip.right = strip.left + size; break;
    case ABE_TOP: strip.bottom = strip.top + size; break;
    case ABE_RIGHT: strip.left = strip.right - size; break;
    case ABE_BOTTOM: strip.top = strip.bottom - size; break;
    default: break;
    }
    return strip;
}

void CLxAppBarWnd::AdjustThroughShell(int forSide, CRect& rect)
{
    CRect screen;
    GetScreenRect(screen);
    // The thickness is noted before the query, as the shell may move just the edge at the docking
    // side. If a top bar 30 high comes back with its top at 40, its bottom is set to 70.
    const int width = rect.Width();
    const int height = rect.Height();
    if (IsHorizontalSide(forSide)) {
        rect.left = 0;
        rect.right = screen.Width();
    } else {
        rect.top = 0;
        rect.bottom = screen.Height();
    }
    QueryPos(rect);
    switch (forSide) {
    case ABE_LEFT: rect.right = rect.left + width; break;
    case ABE_TOP: rect.bottom = rect.top + height; break;
    case ABE_RIGHT: rect.left = rect.right - width; break;
    case ABE_BOTTOM: rect.top = rect.bottom - height; break;
    default: break;
    }
}

void CLxAppBarWnd::SetDockedPos(int newSide, CRect rect, BOOL move, BOOL skipSetPos)
{
    if (!registered)
        return;
    // Must come before the shell calls below, which take the edge from this member.
    side = newSide;
    AdjustThroughShell(side, rect);
    if (!skipSetPos && !inSetPos)
        SetPos(rect);
    if (move)
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // With auto-hide active the rectangle is normally the 2-pixel strip, which must not replace
    // the full size. recordingFromWindow lifts this when ReReadDockedRect passes the real size of
    // a bar that is showing.
    if (!autoHideActive || recordingFromWindow) {
        dockRect = rect;
        dockedSizes[side] = IsHorizontalSide(side) ? rect.Height() : rect.Width();
    }
}

BOOL CLxAppBarWnd::DockToSide(int newSide, BOOL move, BOOL skipSetPos)
{
    // The range check also keeps the index into dockedSizes within its four entries.
    if (!registered || newSide < ABE_LEFT || newSide > ABE_BOTTOM)
        return FALSE;
    SetDockedPos(newSide, SideStrip(newSide, dockedSizes[newSide]), move, skipSetPos);
    docked = TRUE;
    return TRUE;
}

BOOL CLxAppBarWnd::MayDock(int forSide) const
{
    if (forSide == ABE_LEFT || forSide == ABE_RIGHT)
        return (options & AllowDockLeftRight) != 0;
    if (forSide == ABE_TOP || forSide == ABE_BOTTOM)
        return (options & AllowDockTopBottom) != 0;
    return FALSE;
}

BOOL CLxAppBarWnd::SetSide(int newSide)
{
    if (newSide == kSideFloat)
        return Float();
    if (!MayDock(newSide))
        return FALSE;
    if (!registered && !Register())
        return FALSE;
    const BOOL wasAuto = autoHideActive;
    const BOOL wantAuto = !autoHideActive && autoHide;
    // Auto-hide is claimed per edge, so it is released at the old side before side changes.
    if (wasAuto)
        SetAutoHideState(FALSE, FALSE, TRUE);
    // If auto-hide is to follow, the bar is moved at full size without reserving that space on the
    // desktop. This also records the full dockRect, which SlideIn needs later.
    DockToSide(newSide, TRUE, wasAuto || wantAuto);
    // When the new edge refuses auto-hide, the bar docks normally. It is already in place, so this
    // call mainly reserves the space skipped above.
    if ((wasAuto || wantAuto) && !SetAutoHideState(TRUE, FALSE, FALSE))
        DockToSide(newSide, FALSE, FALSE);
    return TRUE;
}

BOOL CLxAppBarWnd::Float()
{
    if ((options & AllowFloat) == 0)
        return FALSE;
    if (registered) {
        // Done before Unregister, because SetAutoHideState does nothing for an unregistered bar.
        if (autoHideActive)
            SetAutoHideState(FALSE, FALSE, TRUE);
        Unregister();
        docked = FALSE;
        slidOut = FALSE;
    }
    side = kSideFloat;
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, floatRect.left, floatRect.top, floatRect.Width(), floatRect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL CLxAppBarWnd::SetAutoHide(BOOL on)
{
    if ((options & AllowAutoHide) == 0)
        return FALSE;
    // The wish is kept even when the bar is not registered and the result is FALSE; SetSide
    // applies it when the bar docks.
    autoHide = on;
    // Switching on does not move the window here, while switching off moves it to its full docked
    // place.
    return registered ? SetAutoHideState(on, !on, FALSE) : FALSE;
}

void CLxAppBarWnd::SetAlwaysOnTop(BOOL on)
{
    if ((options & AllowAlwaysOnTop) == 0)
        return;
    alwaysOnTop = on;
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(on ? &CWnd::wndTopMost : &CWnd::wndNoTopMost, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CLxAppBarWnd::SetAutoHideState(BOOL on, BOOL move, BOOL skipSetPos)
{
    if (!registered)
        return FALSE;
    if (!on) {
        // Switching off needs the shell to name this very window as the edge's auto-hide bar.
        // Otherwise nothing changes.
        if (GetAutoHideBar(side) != GetSafeHwnd() || !autoHideActive || !SetAutoHideBar(side, FALSE))
            return FALSE;
        autoHideActive = FALSE;
        slidOut = FALSE;
        DockToSide(side, move, skipSetPos);
        return TRUE;
    }
    if (autoHide && (options & AllowAutoHide) == 0)
        return FALSE;
    HWND current = GetAutoHideBar(side);
    // Another window already hides at this edge.
    if (current != nullptr && current != GetSafeHwnd())
        return FALSE;
    if (!SetAutoHideBar(side, TRUE))
        return FALSE;
    // Set before SetDockedPos, which would otherwise record the 2-pixel strip as the bar's full
    // size.
    autoHideActive = TRUE;
    SetDockedPos(side, SideStrip(side, 2), move, skipSetPos);
    SetTimer(kAutoHideTimer, kAutoHideInterval, nullptr);
    return TRUE;
}

// ---- Sliding ----

void CLxAppBarWnd::SlideOut()
{
    if (!registered || !autoHideActive)
        return;
    // Set before the animation, so that a position change during the slide does not make
    // ReReadDockedRect take the shrinking bar for a resized one.
    slidOut = TRUE;
    // Keeps 2 pixels at the docking edge: a left bar from 0 to 200 shrinks to 0 to 2.
    CRect hidden = dockRect;
    switch (side) {
    case ABE_LEFT: hidden.right = hidden.left + 2; break;
    case ABE_TOP: hidden.bottom = hidden.top + 2; break;
    case ABE_RIGHT: hidden.left = hidden.right - 2; break;
    case ABE_BOTTOM: hidden.top = hidden.bottom - 2; break;
    default: break;
    }
    AnimateTo(hidden, FALSE);
}

void CLxAppBarWnd::SlideIn()
{
    if (!registered || !autoHideActive)
        return;
    AnimateTo(dockRect, TRUE);
    // Cleared only after the animation, so the moving window is not recorded on the way in either.
    slidOut = FALSE;
    SetTimer(kAutoHideTimer, kAutoHideInterval, nullptr);
}

void CLxAppBarWnd::AnimateTo(const CRect& target, BOOL slidingIn)
{
    if (!registered)
        return;
    BOOL fullDrag = FALSE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    // Animates only if the system shows window contents while dragging; otherwise the bar jumps to
    // the target.
    if (!noAnimation && fullDrag) {
        CRect current;
        GetWindowRect(current);
        // Adding the shifts of both edges gives the travel, since a slide changes only one of
        // them. A left bar going from 0 to 200 to 0 to 2 gets dx -198 and moves left at full
        // width.
        const int dx = (target.right - current.right) + (target.left - current.left);
        const int dy = (target.bottom - current.bottom) + (target.top - current.top);
        CPoint start = current.TopLeft();
        // A growing bar gets its full size first, placed off by the travel: from 0 to 2 to 0 to
        // 200, dx is 198 and the window starts at -198.
        if (target.Width() > current.Width() || target.Height() > current.Height()) {
            start = CPoint(target.left - dx, target.top - dy);
            SetWindowPos(nullptr, start.x, start.y, target.Width(), target.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
        const DWORD begin = ::GetTickCount();
        // The position follows the clock, not a step count, so the slide takes about 200 ms on any
        // machine; after 50 ms a quarter of the way is done.
        for (DWORD elapsed = 0; elapsed < 200; elapsed = ::GetTickCount() - begin) {
            SetWindowPos(nullptr, start.x + static_cast<int>(elapsed) * dx / 200,
                         start.y + static_cast<int>(elapsed) * dy / 200, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (slidingIn)
                UpdateWindow();
            else
                ::UpdateWindow(::GetDesktopWindow());
        }
    }
    // The loop ends short of the full distance and keeps the larger size, so this call sets the
    // exact target. Without animation it is the only move.
    SetWindowPos(nullptr, target.left, target.top, target.Width(), target.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CLxAppBarWnd::ReReadDockedRect()
{
    // A slid-out bar is just the thin strip, and its size says nothing about the docked size.
    if (!registered || (autoHideActive && slidOut))
        return;
    CRect window;
    GetWindowRect(window);
    const CRect strip = SideStrip(side, IsHorizontalSide(side) ? window.Height() : window.Width());
    if (strip == dockRect)
        return;
    recordingFromWindow = TRUE;
    // An auto-hide bar keeps its small reserved strip, so the shell is not given the full
    // rectangle.
    SetDockedPos(side, strip, TRUE, autoHideActive);
    recordingFromWindow = FALSE;
}

void CLxAppBarWnd::OnShellPosChanged()
{
    // While the user is sizing or dragging the bar, its rectangle is not final and is left alone.
    if (!inSizeMove && !dragging)
        ReReadDockedRect();
}

void CLxAppBarWnd::OnFullScreenApp(BOOL opening)
{
    constexpr UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (opening) {
        s_hwndBeforeFullScreen = ::GetWindow(GetSafeHwnd(), GW_HWNDPREV);
        SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, keep);
        return;
    }
    // A topmost bar goes back to the top; any other back after the window that stood before it (none, or one
    // destroyed meanwhile: the top).
    HWND after = s_hwndBeforeFullScreen;
    if (after != nullptr && !::IsWindow(after))
        after = HWND_TOP;
    ::SetWindowPos(GetSafeHwnd(), alwaysOnTop ? HWND_TOPMOST : after, 0, 0, 0, 0, keep);
    s_hwndBeforeFullScreen = nullptr;
}

void CLxAppBarWnd::OnShellStateChange(BOOL autoHideOn, BOOL alwaysOnTopOn)
{
    // The setters still check the options, so a change that the bar does not allow leaves its
    // state as it was.
    if (autoHideOn != autoHide)
        SetAutoHide(autoHideOn);
    if (alwaysOnTopOn != alwaysOnTop)
        SetAlwaysOnTop(alwaysOnTopOn);
}

// ---- Saved state ----

CString CLxAppBarWnd::RegistryKey(LPCTSTR path, int index)
{
    CString key;
    key.Format(L"%sDIRUAppBar-%d", static_cast<LPCTSTR>(GetRegistryPath(kAppBarSection, path)), index);
    return key;
}

BOOL CLxAppBarWnd::SaveState(LPCTSTR path, int index)
{
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    if (!registry.CreateKey(RegistryKey(path, index)))
        return FALSE;
    // Stores the setting, not autoHideActive, so the wish survives even if the shell refused the
    // edge.
    registry.WriteInt(L"IsAutoHide", autoHide);
    registry.WriteInt(L"IsAlwaysOnTop", alwaysOnTop);
    registry.WriteInt(L"Side", side);
    registry.WriteRect(L"RectFloat", floatRect);
    for (int i = 0; i < 4; ++i) {
        CString name;
        name.Format(L"DimsDock%d", i);
        registry.WriteInt(name, dockedSizes[i]);
    }
    return TRUE;
}

BOOL CLxAppBarWnd::LoadState(LPCTSTR path, int index)
{
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, TRUE);
    if (!registry.OpenKey(RegistryKey(path, index)))
        return FALSE;
    // A missing value leaves the field as it was.
    auto readInt = [&registry](LPCTSTR name, int& field) {
        DWORD value = 0;
        if (registry.ReadInt(name, value))
            field = static_cast<int>(value);
    };
    readInt(L"IsAutoHide", autoHide);
    readInt(L"IsAlwaysOnTop", alwaysOnTop);
    readInt(L"Side", side);
    CRect rect;
    if (registry.ReadRect(L"RectFloat", rect))
        floatRect = rect;
    for (int i = 0; i < 4; ++i) {
        CString name;
        name.Format(L"DimsDock%d", i);
        readInt(name, dockedSizes[i]);
    }
    // Comes last because SetSide uses the sizes and the auto-hide setting just read, and Float
    // uses floatRect. Without a window only the fields are filled.
    if (GetSafeHwnd() != nullptr) {
        if (side == kSideFloat)
            Float();
        else
            SetSide(side);
    }
    return TRUE;
}
