// CLxGlobalUtils and the owner-frame and mouse-wheel helpers.
#include "framework/Pch.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/BitmapEffects.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ToolBarImages.h"

#include <cmath>

// Helpers that the library's windows share for DPI scaling, docking hit tests, work-area
// placement, number and text conversion, icons, window borders, snapshots and mouse-wheel routing.
// Most work directly on window handles and system calls, and read the scale, Windows version,
// background brush and fallback icon from g_globalUiData, so that record must be filled before
// they give meaningful results. Knowledge of dialogs, frames, docking panes and calendars is
// reached through the Lx...Services() accessors. Apart from the globals below, the state kept here
// is the flag that ForceAdjustLayout raises while it resizes a frame.
CLxGlobalUtils g_globalUtils;
// While TRUE, ForceAdjustLayout runs even for callers that do not pass force.
BOOL g_paneMinSizeEnabled = FALSE;
CFrameWnd* g_pTopLevelFrame = nullptr;

// A frame set in g_pTopLevelFrame wins over the window's own top-level frame, even when window is
// null. Without it a null window gives null.
CFrameWnd* LxTopLevelFrameOf(const CWnd* window)
{
    if (g_pTopLevelFrame != nullptr)
        return g_pTopLevelFrame;
    return window != nullptr ? window->GetTopLevelFrame() : nullptr;
}

namespace {

double EffectiveScale()
{
    return g_globalUiData.dpiScalingEnabled ? g_globalUiData.dpiScale : 1.0;
}

bool IsDialogWindow(CWnd* window)
{
    return window && (window->IsKindOf(RUNTIME_CLASS(CDialog)) || window->IsKindOf(RUNTIME_CLASS(CPropertySheet)));
}

} // namespace

// Adds 0.5 before the cast truncates, so positive values round to the nearest pixel: at scale
// 1.25, 10 becomes 12.5, then 13, while 5 becomes 6.25, then 6. Scale 1 returns the value
// untouched.
int CLxGlobalUtils::ScaleByDPI(int value) const
{
    double scale = EffectiveScale();
    if (scale == 1.0)
        return value;
    return static_cast<int>(value * scale + 0.5);
}

CSize CLxGlobalUtils::ScaleSizeByDPI(CSize size) const
{
    return CSize(ScaleByDPI(size.cx), ScaleByDPI(size.cy));
}

CSize CLxGlobalUtils::ScaleImagesByDPI(CLxToolBarImages& images) const
{
    double scale = EffectiveScale();
    // Only a list whose scale still reads 1.0 is scaled, so calling this again for a list that
    // reports another scale does not enlarge it twice.
    if (scale != 1.0 && images.GetScale() == 1.0)
        images.ScaleImages(scale);
    return images.GetImageSize();
}

// Builds one strip per side, s pixels thick, and returns the first enabled one that contains pt.
// alignment is written only on success, so callers must check the result before using it.
BOOL CLxGlobalUtils::FindDockingSide(CPoint pt, const CRect& r, int s, BOOL outerEdge, DWORD& alignment,
                                     DWORD enabled, int captionHeight, int bottomTabHeight) const
{
    if (r.IsRectNull())
        return FALSE;
    struct Strip {
        DWORD side;
        CRect rect;
    };
    Strip strips[4];
    // Outer strips lie wholly outside r and include the corners. Inner strips straddle the edges,
    // from s outside to s inside, and the top and bottom ones reach further in to cover the
    // caption and the tabs. With r.top 100, s 10 and captionHeight 20, the inner top strip spans y
    // 90 to 130.
    if (outerEdge) {
        strips[0] = {kBarAlignTop, CRect(r.left - s, r.top - s, r.right + s, r.top)};
        strips[1] = {kBarAlignLeft, CRect(r.left - s, r.top - s, r.left, r.bottom + s)};
        strips[2] = {kBarAlignBottom, CRect(r.left - s, r.bottom, r.right + s, r.bottom + s)};
        strips[3] = {kBarAlignRight, CRect(r.right, r.top - s, r.right + s, r.bottom + s)};
    } else {
        strips[0] = {kBarAlignTop, CRect(r.left - s, r.top - s, r.right + s, r.top + s + captionHeight)};
        strips[1] = {kBarAlignLeft, CRect(r.left - s, r.top - s, r.left + s, r.bottom + s)};
        strips[2] = {kBarAlignBottom, CRect(r.left - s, r.bottom - s - bottomTabHeight, r.right + s, r.bottom + s)};
        strips[3] = {kBarAlignRight, CRect(r.right - s, r.top - s, r.right + s, r.bottom + s)};
    }
    // Strips overlap at the corners, so the array order decides: top, left, bottom, right. A point
    // in the top-left corner gives top, or left when top is not enabled.
    for (const Strip& strip : strips) {
        if ((enabled & strip.side) && strip.rect.PtInRect(pt)) {
            alignment = strip.side;
            return TRUE;
        }
    }
    return FALSE;
}

// Moves the four side values round in place. Values (1, 2, 3, 4) for left, top, right, bottom
// become (4, 1, 2, 3) at 90 and (2, 3, 4, 1) at -90, so these two undo each other. An unlisted
// angle changes nothing; a quarter turn back must be given as -90, not 270.
void CLxGlobalUtils::RotateSides(int& left, int& top, int& right, int& bottom, int angle)
{
    // The copies are needed because each output is also an input of a later assignment.
    int l = left, t = top, r = right, b = bottom;
    if (angle == 90) {
        left = b;
        top = l;
        right = t;
        bottom = r;
    } else if (angle == 180) {
        top = b;
        bottom = t;
    } else if (angle == -90) {
        left = t;
        top = r;
        right = b;
        bottom = l;
    }
}

CRect CLxGlobalUtils::GetWorkArea(CPoint point) const
{
    MONITORINFO info = {sizeof(info)};
    CRect work;
    // The nearest-monitor flag gives a monitor even for a point off every screen. The primary
    // monitor's work area is used only if the query fails.
    if (::GetMonitorInfoW(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info))
        work = info.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Moves, and never resizes, a rectangle that lies beyond the work area reduced by the margins. The
// margin is the strip left inside the work area: with work.left 0, a left margin of 20 and
// rect.right -50, the shift is 70 and rect.right ends at 20. A rectangle that already reaches
// further in stays where it is.
void CLxGlobalUtils::AdjustRectToWorkArea(CRect& rect, const CRect* margins) const
{
    CPoint reference = rect.TopLeft();
    // The monitor is chosen by the cursor instead of the rectangle's corner, which matters when
    // the two are on different monitors.
    if (useCursorForWorkArea)
        ::GetCursorPos(&reference);
    const CRect work = GetWorkArea(reference);
    CRect m = margins ? *margins : CRect(0, 0, 0, 0);
    if (work.left + m.left >= rect.right)
        rect.OffsetRect(work.left + m.left - rect.right, 0);
    if (rect.left >= work.right - m.right)
        rect.OffsetRect(work.right - m.right - rect.left, 0);
    if (rect.top >= work.bottom - m.bottom)
        rect.OffsetRect(0, work.bottom - m.bottom - rect.top);
    if (rect.bottom < work.top + m.top)
        rect.OffsetRect(0, work.top + m.top - rect.bottom);
}

BOOL CLxGlobalUtils::CurrencyToText(const CURRENCY& value, CString& text) const
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_CY;
    v.cyVal = value;
    // Converts in place: on success the variant holds a string that VariantClear must free after
    // the copy. On failure text keeps its old value.
    BOOL ok = SUCCEEDED(::VariantChangeType(&v, &v, 0, VT_BSTR));
    if (ok)
        text = v.bstrVal;
    ::VariantClear(&v);
    return ok;
}

BOOL CLxGlobalUtils::TextToCurrency(LPCTSTR text, CURRENCY& value) const
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_BSTR;
    // Null or empty text is read as zero, because an empty string does not convert to a number.
    // The variant owns this copy of the text, and either the in-place conversion or VariantClear
    // releases it.
    v.bstrVal = ::SysAllocString(text && *text ? text : L"0");
    BOOL ok = SUCCEEDED(::VariantChangeType(&v, &v, 0, VT_CY));
    if (ok)
        value = v.cyVal;
    ::VariantClear(&v);
    return ok;
}

BOOL CLxGlobalUtils::DecimalToText(const DECIMAL& value, CString& text) const
{
    VARIANT v;
    ::VariantInit(&v);
    v.decVal = value;
    // The type tag must be set after the value: a DECIMAL overlays the whole VARIANT, so copying
    // it in overwrites vt.
    v.vt = VT_DECIMAL;
    BOOL ok = SUCCEEDED(::VariantChangeType(&v, &v, 0, VT_BSTR));
    if (ok)
        text = v.bstrVal;
    ::VariantClear(&v);
    return ok;
}

BOOL CLxGlobalUtils::TextToDecimal(LPCTSTR text, DECIMAL& value) const
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = ::SysAllocString(text && *text ? text : L"0");
    BOOL ok = SUCCEEDED(::VariantChangeType(&v, &v, 0, VT_DECIMAL));
    if (ok)
        value = v.decVal;
    ::VariantClear(&v);
    return ok;
}

// Tries the window's small icon, its big icon shrunk, the class's small icon, the class's big icon
// and last the application icon. destroy is TRUE only for the shrunk copy, which the caller must
// then free with DestroyIcon; the other icons are borrowed. Dialogs and property sheets never get
// the application icon.
HICON CLxGlobalUtils::GetWindowSmallIcon(CWnd* window, BOOL& destroy, BOOL noDefault) const
{
    destroy = FALSE;
    HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
    if (!hwnd)
        return nullptr;
    if (HICON icon = reinterpret_cast<HICON>(::SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0)))
        return icon;
    if (HICON big = reinterpret_cast<HICON>(::SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0))) {
        int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
        // An image list of small-icon size serves to shrink the big icon. ImageList_GetIcon makes
        // a new icon, so the list can be destroyed at once; if no icon results, the search goes on
        // with the class icons.
        HIMAGELIST list = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, 0);
        HICON small = nullptr;
        if (list) {
            ImageList_AddIcon(list, big);
            small = ImageList_GetIcon(list, 0, 0);
            ImageList_Destroy(list);
        }
        if (small) {
            destroy = TRUE;
            return small;
        }
    }
    if (HICON icon = reinterpret_cast<HICON>(::GetClassLongPtrW(hwnd, GCLP_HICONSM)))
        return icon;
    if (HICON icon = reinterpret_cast<HICON>(::GetClassLongPtrW(hwnd, GCLP_HICON)))
        return icon;
    if (noDefault || IsDialogWindow(window))
        return nullptr;
    return g_globalUiData.hiconApplication;
}

HICON CLxGlobalUtils::CreatePaleIcon(HICON icon) const
{
    CBitmap bitmap;
    if (!bitmap.Attach(CreateBitmapFromIcon(icon)))
        return nullptr;
    BITMAP info = {};
    bitmap.GetBitmap(&info);
    CLxToolBarImages images;
    images.SetImageSize(CSize(info.bmWidth, info.bmHeight));
    images.AddImage(bitmap, TRUE);
    images.MakePale(1.0, FALSE);
    return images.ExtractIcon(0);
}

CSize CLxGlobalUtils::GetIconSize(HICON icon) const
{
    CSize size(0, 0);
    GetIconImageSize(icon, size, FALSE);
    return size;
}

// The shadow is a class style, so the change reaches every window of the same class. Does nothing
// before Vista.
void CLxGlobalUtils::EnableWindowShadow(CWnd* window, BOOL enable) const
{
    HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
    if (!g_globalUiData.isVistaOrLater || !hwnd)
        return;
    ULONG_PTR style = ::GetClassLongPtrW(hwnd, GCL_STYLE);
    // Reduced to 0 or 1 so it can be compared with enable, which should therefore be TRUE or
    // FALSE.
    BOOL has = (style & CS_DROPSHADOW) != 0;
    if (has == enable)
        return;
    ::SetClassLongPtrW(hwnd, GCL_STYLE, enable ? (style | CS_DROPSHADOW) : (style & ~CS_DROPSHADOW));
    if (!::IsWindowVisible(hwnd))
        return;
    // The show state is read before hiding so that a maximized or minimized window comes back as
    // it was. Hiding and showing makes the system apply the new class style to a visible window.
    int show = ::IsZoomed(hwnd) ? SW_SHOWMAXIMIZED : (::IsIconic(hwnd) ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    ::ShowWindow(hwnd, SW_HIDE);
    ::ShowWindow(hwnd, show);
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    if (CWnd* main = AfxGetMainWnd())
        ::BringWindowToTop(main->GetSafeHwnd());
}

CSize CLxGlobalUtils::GetWindowBorders(CWnd* window) const
{
    HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
    if (!hwnd || !::IsWindow(hwnd))
        return CSize(0, 0);
    DWORD style = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE));
    // A caption the library draws in place of the system's still has its frame; an MDI child is framed as
    // a top-level window.
    if (LxDialogServices().HasLibraryCaption(window))
        style |= WS_CAPTION;
    if (LxFrameServices().IsMDIChildFrame(window))
        style &= ~WS_CHILD;
    return GetBordersForStyle(style);
}

CSize CLxGlobalUtils::GetBordersForStyle(DWORD style) const
{
    // WS_CAPTION is two bits, one of them WS_BORDER, so the whole mask is compared; a plain test
    // would take a bordered window for a captioned one.
    BOOL caption = (style & WS_CAPTION) == WS_CAPTION;
    if (style & WS_THICKFRAME) {
        if (style & (WS_CHILD | WS_MINIMIZE))
            return CSize(::GetSystemMetrics(SM_CXFIXEDFRAME), ::GetSystemMetrics(SM_CYFIXEDFRAME));
        CSize size(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
        // A sizing frame without a caption is one border thinner, and the padded border is then
        // added. With a frame of 4, a border of 1 and padding of 4, a captioned window gets 8 and
        // an uncaptioned one 7.
        if (!caption)
            size -= CSize(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
        if (size.cx != 0 && size.cy != 0) {
            int padded = ::GetSystemMetrics(SM_CXPADDEDBORDER);
            size += CSize(padded, padded);
        }
        return size;
    }
    if (caption || (style & WS_BORDER) || (style & DS_MODALFRAME))
        return CSize(::GetSystemMetrics(SM_CXFIXEDFRAME), ::GetSystemMetrics(SM_CYFIXEDFRAME));
    return CSize(0, 0);
}

CSize CLxGlobalUtils::GetSystemCaptionButtonSize(CWnd* window, UINT command) const
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    CSize size(metrics.iCaptionWidth, metrics.iCaptionHeight);
    HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
    if (!g_globalUiData.isVistaOrLater || !hwnd)
        return size;
    TITLEBARINFOEX info = {};
    info.cbSize = sizeof(info);
    ::SendMessageW(hwnd, WM_GETTITLEBARINFOEX, 0, reinterpret_cast<LPARAM>(&info));
    // Positions in the title bar's rectangle array: 2 is minimize, 3 maximize, 5 close. Any
    // command other than the first two is measured as the close button.
    int button = command == SC_MINIMIZE ? 2 : (command == SC_MAXIMIZE ? 3 : 5);
    CRect rect(info.rgrect[button]);
    // An empty rectangle, as for a button that is not there, keeps the size from the system
    // metrics.
    if (!rect.IsRectEmpty())
        size = rect.Size();
    return size;
}

// Has the window paint itself into a 32-bit bitmap, which bitmap then owns. A null window means
// the main window. The old content of bitmap is deleted first, so after a failure it is empty.
BOOL CLxGlobalUtils::CreateWindowSnapshot(CBitmap& bitmap, CWnd* window) const
{
    bitmap.DeleteObject();
    if (!window)
        window = AfxGetMainWnd();
    HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
    if (!hwnd)
        return FALSE;
    CRect rect;
    ::GetWindowRect(hwnd, &rect);
    void* bits = nullptr;
    CBitmap dib;
    CDC memory;
    if (!dib.Attach(CreateDIB32(rect.Size(), &bits)) || !memory.Attach(::CreateCompatibleDC(nullptr)))
        return FALSE;
    HDC dc = memory.GetSafeHdc();
    ObjectSelector selection(dc, dib.GetSafeHandle());
    if (!selection.Ok())
        return FALSE;
    RECT all = {0, 0, rect.Width(), rect.Height()};
    ::FillRect(dc, &all, static_cast<HBRUSH>(g_globalUiData.brWindow.GetSafeHandle()));
    ::SendMessageW(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(dc),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    ::GdiFlush();
    // GDI drawing generally leaves the alpha byte at zero, which would make the picture
    // transparent, so each pixel is made opaque: pixel 2 has its alpha at byte 11. The flush above
    // must come first, since GDI may still hold batched drawing.
    auto* pixels = static_cast<BYTE*>(bits);
    for (int i = 0; i < rect.Width() * rect.Height(); ++i)
        pixels[i * 4 + 3] = 255;
    bitmap.Attach(dib.Detach());
    return TRUE;
}

void CLxGlobalUtils::NotifyReleasedCapture(CWnd* window) const
{
    HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
    HWND parent = hwnd ? ::GetParent(hwnd) : nullptr;
    if (!parent)
        return;
    NMHDR header = {};
    header.hwndFrom = hwnd;
    header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(hwnd));
    header.code = NM_RELEASEDCAPTURE;
    ::SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

namespace {

// One step up from a window: a floating mini frame leads to the window it belongs to, any other window to its
// parent.
HWND OwnerStep(HWND hwnd)
{
    CWnd* object = CWnd::FromHandlePermanent(hwnd);
    CWnd* owner = nullptr;
    // A mini frame without an owner ends the walk here instead of falling back to its parent.
    if (object && LxDockingServices().MiniFrameOwner(object, owner))
        return owner ? owner->GetSafeHwnd() : nullptr;
    return ::GetParent(hwnd);
}

} // namespace

// Starts one step above the window, so a frame passed in is never its own answer. Windows without
// a permanent CWnd are stepped over, not treated as the end.
CFrameWnd* GetOwnerFrameWnd(CWnd* window)
{
    HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
    if (!hwnd)
        return nullptr;
    for (HWND current = OwnerStep(hwnd); current; current = OwnerStep(current)) {
        CWnd* candidate = CWnd::FromHandlePermanent(current);
        if (candidate && candidate->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(candidate);
    }
    return nullptr;
}

// The wheel goes to the window under the cursor unless the focus is on an open combo box or a
// popup calendar, which keep it so that they scroll wherever the cursor is.
HWND MouseWheelTarget(HWND under, HWND focus)
{
    if (!focus)
        return under;
    WCHAR className[64] = {};
    ::GetClassNameW(focus, className, 64);
    if ((_wcsicmp(className, L"COMBOBOX") == 0 || _wcsicmp(className, L"ComboBoxEx32") == 0) &&
        ::SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0))
        return focus;
    CWnd* focusWindow = CWnd::FromHandlePermanent(focus);
    if (focusWindow && LxCalendarServices().IsPopupCalendar(focusWindow))
        return focus;
    return under;
}

BOOL ForwardMouseWheel(WPARAM wParam, LPARAM lParam)
{
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    HWND under = ::WindowFromPoint(cursor);
    // Only windows with a permanent CWnd in this thread are served; FALSE tells the caller that
    // nothing was sent.
    if (!under || !CWnd::FromHandlePermanent(under))
        return FALSE;
    ::SendMessageW(MouseWheelTarget(under, ::GetFocus()), WM_MOUSEWHEEL, wParam, lParam);
    return TRUE;
}

BOOL IsToolTipRelayMessage(UINT message, BOOL nonClient)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return TRUE;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        // Non-client clicks count only when the caller asks for them, while the messages above
        // always do.
        return nonClient;
    default:
        return FALSE;
    }
}

// Makes a frame lay itself out again by changing its size and restoring it. Needs force or
// g_paneMinSizeEnabled, and skips a hidden frame unless evenWhenHidden is set.
void CLxGlobalUtils::ForceAdjustLayout(CObject* dockManager, BOOL force, BOOL evenWhenHidden, BOOL refreshFrame)
{
    const BOOL wanted = force || g_paneMinSizeEnabled;
    CFrameWnd* frame = wanted && dockManager != nullptr ? LxDockingServices().DockSiteOf(dockManager) : nullptr;
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr || (!frame->IsWindowVisible() && !evenWhenHidden))
        return;
    // The flag is up only during the resizing below, so code that runs on the size messages can
    // tell that the frame is maximized.
    if (LxFrameServices().FrameImplOf(frame) != nullptr)
        isAdjustingMaximized = (frame->GetStyle() & WS_MAXIMIZE) != 0;
    CRect window;
    frame->GetWindowRect(window);
    constexpr UINT kResizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    frame->SetRedraw(FALSE);
    // Setting an unchanged size sends no WM_SIZE, so the frame grows by a pixel and shrinks back:
    // 800x600 goes to 801x601 and returns. Redraw is off meanwhile to hide the step, which is why
    // the whole frame is repainted at the end.
    frame->SetWindowPos(nullptr, 0, 0, window.Width() + 1, window.Height() + 1, kResizeOnly);
    frame->SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), kResizeOnly);
    frame->SetRedraw(TRUE);
    if (refreshFrame)
        frame->SetWindowPos(nullptr, 0, 0, 0, 0, kResizeOnly | SWP_NOSIZE | SWP_FRAMECHANGED);
    isAdjustingMaximized = FALSE;
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Gives both rectangles relative to the window's top-left corner. A window at (100, 50, 500, 350)
// with its client area at (108, 81, 492, 342) on screen gives (0, 0, 400, 300) and (8, 31, 392,
// 292). window must not be null.
void GetNonClientRects(CWnd* window, CRect& windowRect, CRect& clientRect)
{
    window->GetWindowRect(windowRect);
    window->GetClientRect(clientRect);
    window->ClientToScreen(clientRect);
    // The client rectangle must be shifted first, because the next line sets the window's origin
    // to zero.
    clientRect.OffsetRect(-windowRect.left, -windowRect.top);
    windowRect.OffsetRect(-windowRect.left, -windowRect.top);
}
