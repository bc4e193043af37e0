// System entry points bound at run time: binding, wrappers, composed drawing, taskbar list, window classes.
#include "framework/Pch.h"
#include "framework/OleInit.h"
#include "framework/Thread.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/Gesture.h"
#include "uilib/foundation/ImageSwitches.h"

#include <commoncontrols.h>

namespace {

// Stores an export of the module in a typed pointer. A null module or a missing export gives null,
// overwriting any earlier address. The wrappers below test for that null and return a fallback, so
// a system without the function needs no version check at the call.
template <typename Fn>
void Bind(Fn& fn, HMODULE module, const char* name)
{
    fn = module ? reinterpret_cast<Fn>(GetProcAddress(module, name)) : nullptr;
}

// Accepts S_FALSE and other positive codes too, unlike the wrappers that compare with S_OK.
bool Succeeded(HRESULT hr)
{
    return hr >= 0;
}

} // namespace

// Loads UxTheme and keeps its handle in the record, where CleanUp later frees it. If the library
// can't be loaded, every pointer here becomes null and the drawing methods take their unthemed
// paths.
void GlobalUiData::BindThemeApi()
{
    BoundEntryPoints& b = boundEntryPoints;
    b.uxThemeModule = LoadLibraryW(L"UxTheme.dll");
    Bind(b.drawThemeParentBackground, b.uxThemeModule, "DrawThemeParentBackground");
    Bind(b.drawThemeTextEx, b.uxThemeModule, "DrawThemeTextEx");
    Bind(b.drawThemeIcon, b.uxThemeModule, "DrawThemeIcon");
    Bind(b.beginBufferedPaint, b.uxThemeModule, "BeginBufferedPaint");
    Bind(b.bufferedPaintSetAlpha, b.uxThemeModule, "BufferedPaintSetAlpha");
    Bind(b.endBufferedPaint, b.uxThemeModule, "EndBufferedPaint");
    Bind(b.getThemeBitmap, b.uxThemeModule, "GetThemeBitmap");
}

// Reads layeredWindowsSupported, so ReadVersion must have run before. EnableAccessibilityEvents in
// turn takes its export from the module handle set here.
void GlobalUiData::BindUser32Api()
{
    BoundEntryPoints& b = boundEntryPoints;
    b.user32Module = LoadLibraryW(L"USER32.DLL");
    Bind(b.changeWindowMessageFilter, b.user32Module, "ChangeWindowMessageFilter");
    // Passing a null module makes Bind clear both layered-window pointers, which switches their
    // wrappers off on systems the version check ruled out, whatever user32 exports.
    HMODULE layered = layeredWindowsSupported ? b.user32Module : nullptr;
    Bind(b.setLayeredWindowAttributes, layered, "SetLayeredWindowAttributes");
    Bind(b.updateLayeredWindow, layered, "UpdateLayeredWindow");
    Bind(b.getComboBoxInfo, b.user32Module, "GetComboBoxInfo");
}

// Dwmapi.dll first came with Windows Vista. On older systems the load fails and each wrapper
// around these pointers reports its failure value.
void GlobalUiData::BindDwmApi()
{
    BoundEntryPoints& b = boundEntryPoints;
    b.dwmModule = LoadLibraryW(L"dwmapi.dll");
    Bind(b.dwmExtendFrameIntoClientArea, b.dwmModule, "DwmExtendFrameIntoClientArea");
    Bind(b.dwmDefWindowProc, b.dwmModule, "DwmDefWindowProc");
    Bind(b.dwmIsCompositionEnabled, b.dwmModule, "DwmIsCompositionEnabled");
    Bind(b.dwmSetIconicThumbnail, b.dwmModule, "DwmSetIconicThumbnail");
    Bind(b.dwmSetWindowAttribute, b.dwmModule, "DwmSetWindowAttribute");
    Bind(b.dwmSetIconicLivePreviewBitmap, b.dwmModule, "DwmSetIconicLivePreviewBitmap");
    Bind(b.dwmInvalidateIconicBitmaps, b.dwmModule, "DwmInvalidateIconicBitmaps");
}

// Does nothing before Windows 2000. Enabling needs user32Module, so BindUser32Api has to come
// first; without the module the pointer is cleared and accessibilityEnabled keeps its former
// value.
void GlobalUiData::EnableAccessibilityEvents(BOOL enable)
{
    if (!isWin2000OrLater)
        return;
    BoundEntryPoints& b = boundEntryPoints;
    if (enable) {
        if (!b.user32Module) {
            b.notifyWinEvent = nullptr;
            return;
        }
        Bind(b.notifyWinEvent, b.user32Module, "NotifyWinEvent");
    }
    accessibilityEnabled = enable;
}

// Repeats the bindings made by the constructor, then refreshes the parts that hold entry points or
// looks of their own. It returns TRUE even when some exports were not found, because the wrappers
// cope with null pointers.
BOOL GlobalUiData::ReloadSystemApis()
{
    hiconApplication = LoadIconW(nullptr, IDI_APPLICATION);
    BindThemeApi();
    BindUser32Api();
    BindDwmApi();
    // Must follow BindUser32Api, since NotifyWinEvent is looked up in the module handle that call
    // has just stored. Clearing the pointer first keeps no address from the earlier binding.
    if (accessibilityEnabled) {
        boundEntryPoints.notifyWinEvent = nullptr;
        EnableAccessibilityEvents(TRUE);
    }
    LxImageSwitches::RebindMsimg32();
    LxVisualServices().ReloadLooks();
    g_gestureManager.BindGestureApi();
    g_gestureManager.BindPanningFeedbackApi();
    return TRUE;
}

// FALSE means either that the function is not bound or that Windows refused the call; callers
// can't tell the two apart.
BOOL GlobalUiData::SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags)
{
    auto fn = boundEntryPoints.setLayeredWindowAttributes;
    return fn ? fn(hwnd, key, alpha, flags) : FALSE;
}

BOOL GlobalUiData::UpdateLayeredWindow(HWND hwnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos,
                                       COLORREF key, BLENDFUNCTION* blend, DWORD flags)
{
    auto fn = boundEntryPoints.updateLayeredWindow;
    return fn ? fn(hwnd, dst, pos, size, src, srcPos, key, blend, flags) : FALSE;
}

// Without a bound function the event is dropped silently, so callers need no test of their own.
void GlobalUiData::NotifyWinEvent(DWORD event, HWND hwnd, LONG objectId, LONG childId)
{
    if (boundEntryPoints.notifyWinEvent)
        boundEntryPoints.notifyWinEvent(event, hwnd, objectId, childId);
}

// Only S_OK counts as success here; an unbound function and any other result code both give FALSE.
BOOL GlobalUiData::ExtendFrameIntoClient(HWND hwnd, const MARGINS& margins)
{
    auto fn = boundEntryPoints.dwmExtendFrameIntoClientArea;
    return fn ? fn(hwnd, &margins) == S_OK : FALSE;
}

// Returns the message result that DWM wrote, or -1 when the function is not bound. The result
// starts at 0, so that is what comes back if DWM writes nothing.
LRESULT GlobalUiData::DwmDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto fn = boundEntryPoints.dwmDefWindowProc;
    if (!fn)
        return -1;
    LRESULT result = 0;
    fn(hwnd, message, wParam, lParam, &result);
    return result;
}

// Asks DWM on each call instead of caching, because composition can change while the program runs.
// The compositionOff switch overrides the system's answer, and enabled stays FALSE if the query
// fails.
BOOL GlobalUiData::IsCompositionEnabled()
{
    auto fn = boundEntryPoints.dwmIsCompositionEnabled;
    if (compositionOff || !fn)
        return FALSE;
    BOOL enabled = FALSE;
    fn(&enabled);
    return enabled;
}

BOOL GlobalUiData::SetWindowAttribute(HWND hwnd, DWORD attribute, LPCVOID data, DWORD size)
{
    auto fn = boundEntryPoints.dwmSetWindowAttribute;
    return fn ? fn(hwnd, attribute, data, size) == S_OK : FALSE;
}

BOOL GlobalUiData::SetIconicThumbnail(HWND hwnd, HBITMAP bitmap, DWORD flags)
{
    auto fn = boundEntryPoints.dwmSetIconicThumbnail;
    return fn ? fn(hwnd, bitmap, flags) == S_OK : FALSE;
}

BOOL GlobalUiData::SetIconicLivePreviewBitmap(HWND hwnd, HBITMAP bitmap, POINT* clientPoint, DWORD flags)
{
    auto fn = boundEntryPoints.dwmSetIconicLivePreviewBitmap;
    return fn ? fn(hwnd, bitmap, clientPoint, flags) == S_OK : FALSE;
}

BOOL GlobalUiData::InvalidateIconicBitmaps(HWND hwnd)
{
    auto fn = boundEntryPoints.dwmInvalidateIconicBitmaps;
    return fn ? fn(hwnd) == S_OK : FALSE;
}

BOOL GlobalUiData::EnableNonClientRendering(HWND hwnd, BOOL enable)
{
    DWORD policy = enable ? 2 : 1;
    return SetWindowAttribute(hwnd, 2, &policy, sizeof(policy));
}

BOOL GlobalUiData::ChangeWindowMessageFilter(UINT message, DWORD flag)
{
    auto fn = boundEntryPoints.changeWindowMessageFilter;
    return fn ? fn(message, flag) : FALSE;
}

BOOL GlobalUiData::GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info)
{
    auto fn = boundEntryPoints.getComboBoxInfo;
    return fn ? fn(combo, info) : FALSE;
}

// Returns null for a missing function, a null theme or a failed call. Who owns the bitmap depends
// on the flags: GBF_DIRECT hands out the theme's own bitmap, which must not be deleted, while
// GBF_COPY gives the caller a copy to delete.
HBITMAP GlobalUiData::GetThemeBitmap(HTHEME theme, int part, int state, int propertyId, ULONG flags)
{
    auto fn = boundEntryPoints.getThemeBitmap;
    HBITMAP bitmap = nullptr;
    if (!fn || !theme || !Succeeded(fn(theme, part, state, propertyId, flags, &bitmap)))
        return nullptr;
    return bitmap;
}

BOOL ExtendFrameIntoClient(HWND hwnd, const MARGINS& margins)
{
    return g_globalUiData.ExtendFrameIntoClient(hwnd, margins);
}

BOOL IsCompositionEnabled()
{
    return g_globalUiData.IsCompositionEnabled();
}

// Paints what lies behind a child window. The theme function is tried first, unless it is unbound
// or the parent is reported as themeless; if it does not return S_OK, the parent is asked to erase
// its background into this DC. The result is FALSE when neither painted.
BOOL GlobalUiData::DrawParentBackground(CWnd* window, CDC* dc, LPRECT rect)
{
    HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
    if (!hwnd || !dc)
        return FALSE;
    HDC hdc = dc->GetSafeHdc();
    bool clipped = false;
    if (rect) {
        HRGN region = CreateRectRgnIndirect(rect);
        if (region) {
            // The DC takes a copy of the region, so the handle can be deleted at once. The flag
            // records that the clip has to be removed again before returning.
            SelectClipRgn(hdc, region);
            DeleteObject(region);
            clipped = true;
        }
    }
    BOOL painted = FALSE;
    CWnd* parent = window->GetParent();
    auto themed = boundEntryPoints.drawThemeParentBackground;
    bool themeless = LxDockingServices().IsThemelessParent(parent);
    if (themed && !themeless)
        painted = themed(hwnd, hdc, rect) == S_OK;
    HWND parentHwnd = ::GetParent(hwnd);
    if (!painted && parentHwnd) {
        POINT origin = {0, 0};
        // Finds the child's origin in parent coordinates and shifts the window origin by it, so
        // the parent's drawing lines up. For a child at (10, 20) the parent's point (10, 20) then
        // lands on the child's (0, 0). The previous origin is put back after the message, or the
        // caller's later drawing would be displaced.
        MapWindowPoints(hwnd, parentHwnd, &origin, 1);
        POINT previous = {};
        OffsetWindowOrgEx(hdc, origin.x, origin.y, &previous);
        painted = static_cast<BOOL>(::SendMessageW(parentHwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0));
        SetWindowOrgEx(hdc, previous.x, previous.y, nullptr);
    }
    if (clipped)
        SelectClipRgn(hdc, nullptr);
    return painted;
}

// Returns TRUE when the themed path was taken and FALSE when plain DrawText was used. Glow and
// colour apply to the themed path alone; the fallback draws with the DC's current text colour. The
// rectangle is passed by value, so changes made to it while drawing don't reach the caller.
BOOL GlobalUiData::DrawComposedText(HTHEME theme, CDC* dc, int part, int state, const CString& text, CRect rect,
                                    DWORD flags, int glowSize, COLORREF color)
{
    HDC hdc = dc->GetSafeHdc();
    auto fn = boundEntryPoints.drawThemeTextEx;
    if (theme && fn && IsCompositionEnabled()) {
        DTTOPTS opts = {};
        opts.dwSize = sizeof(opts);
        // Composited drawing writes the alpha channel as well; plain GDI text leaves it untouched
        // and would look wrong on glass.
        opts.dwFlags = DTT_COMPOSITED;
        if (glowSize > 0) {
            opts.dwFlags |= DTT_GLOWSIZE;
            opts.iGlowSize = glowSize;
        }
        // A colour of -1 means none was given, and the theme's own text colour stays in force.
        if (color != (COLORREF)-1) {
            opts.dwFlags |= DTT_TEXTCOLOR;
            opts.crText = color;
        }
        fn(theme, hdc, part, state, static_cast<LPCWSTR>(text), -1, flags, &rect, &opts);
        return TRUE;
    }
    ::DrawTextW(hdc, static_cast<LPCWSTR>(text), -1, &rect, flags);
    return FALSE;
}

// The return value tells which path was taken, as in DrawComposedText.
BOOL GlobalUiData::DrawComposedIcon(HTHEME theme, CDC* dc, HICON icon, CRect rect)
{
    HDC hdc = dc->GetSafeHdc();
    auto fn = boundEntryPoints.drawThemeIcon;
    if (theme && fn && IsCompositionEnabled()) {
        // DrawThemeIcon takes an image list and an index, not an icon handle, so a temporary
        // one-image list of the target size is built. Adding the icon copies it, and the caller
        // still owns the handle after the list is destroyed.
        HIMAGELIST list = ImageList_Create(rect.Width(), rect.Height(), ILC_COLOR32 | ILC_MASK, 1, 1);
        if (list) {
            ImageList_AddIcon(list, icon);
            fn(theme, hdc, 0, 0, &rect, list, 0);
            ImageList_Destroy(list);
        }
        return TRUE;
    }
    ::DrawStateW(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, rect.left, rect.top, rect.Width(),
                 rect.Height(), DST_ICON);
    return FALSE;
}

// Creates the taskbar interface on first use and returns the record's pointer without an extra
// reference, so callers must not release it. Null is a normal answer before Windows 7.
ITaskbarList3* GlobalUiData::GetTaskbarList()
{
    if (!isWin7OrLater)
        return nullptr;
    if (taskbarList.list)
        return taskbarList.list;
    // Only a framework thread that initialised OLE through the framework gets the list; the record keeps it for
    // that thread's apartment.
    if (AfxGetThread() == nullptr || !AfxOleIsReady())
        return nullptr;
    // A successful CoInitialize, S_FALSE included, must be matched by one CoUninitialize. The flag
    // makes sure it is called once here and tells CleanUp to balance it.
    if (!taskbarList.comInitialized) {
        if (FAILED(CoInitialize(nullptr)))
            return nullptr;
        taskbarList.comInitialized = TRUE;
    }
    // A failed creation leaves the pointer null, so the next call tries again.
    CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                     reinterpret_cast<void**>(&taskbarList.list));
    return taskbarList.list;
}

// Leaves comInitialized set, so GetTaskbarList can create the interface again without a second
// CoInitialize.
void GlobalUiData::ReleaseTaskbarList()
{
    if (taskbarList.list) {
        taskbarList.list->Release();
        taskbarList.list = nullptr;
    }
}

BOOL GlobalUiData::RegisterTaskbarTab(HWND tab, HWND frame)
{
    ITaskbarList3* list = GetTaskbarList();
    return list && Succeeded(list->RegisterTab(tab, frame));
}

BOOL GlobalUiData::UnregisterTaskbarTab(HWND tab)
{
    ITaskbarList3* list = GetTaskbarList();
    return list && Succeeded(list->UnregisterTab(tab));
}

// A null insertBefore puts the tab at the end of the list.
BOOL GlobalUiData::SetTaskbarTabOrder(HWND tab, HWND insertBefore)
{
    ITaskbarList3* list = GetTaskbarList();
    return list && Succeeded(list->SetTabOrder(tab, insertBefore));
}

BOOL GlobalUiData::SetTaskbarThumbnailClip(HWND hwnd, LPRECT clip)
{
    ITaskbarList3* list = GetTaskbarList();
    return list && Succeeded(list->SetThumbnailClip(hwnd, clip));
}

BOOL GlobalUiData::SetTaskbarTabActive(HWND tab, HWND frame, DWORD reserved)
{
    ITaskbarList3* list = GetTaskbarList();
    return list && Succeeded(list->SetTabActive(tab, frame, reserved));
}

// Tab properties belong to ITaskbarList4, so the cached interface is queried for it on each call.
// That temporary reference is released here, while the cached one stays with the record.
BOOL GlobalUiData::SetTaskbarTabProperties(HWND tab, UINT flags)
{
    ITaskbarList3* list = GetTaskbarList();
    if (!list)
        return FALSE;
    ITaskbarList4* list4 = nullptr;
    if (FAILED(list->QueryInterface(IID_ITaskbarList4, reinterpret_cast<void**>(&list4))) || !list4)
        return FALSE;
    BOOL ok = Succeeded(list4->SetTabProperties(tab, static_cast<STPFLAG>(flags)));
    list4->Release();
    return ok;
}

// Builds a class name from the prefix and the class attributes, so equal requests share one
// registration and different attributes can't collide under one prefix. With the prefix Lx,
// instance 0x400000, style 8, cursor 0x10003 and background 0x10 the name is Lx:400000:8:10003:10.
// Failure to register throws instead of returning an empty name.
CString GlobalUiData::RegisterWindowClass(LPCTSTR prefix)
{
    HINSTANCE instance = AfxGetInstanceHandle();
    const UINT style = CS_DBLCLKS;
    HCURSOR cursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index plus one stands for a brush in a window class; the added one keeps
    // index 0 distinct from a null brush.
    HBRUSH background = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    CString name;
    name.Format(L"%ls:%x:%x:%x:%x", prefix, static_cast<unsigned>(reinterpret_cast<UINT_PTR>(instance)), style,
                static_cast<unsigned>(reinterpret_cast<UINT_PTR>(cursor)),
                static_cast<unsigned>(reinterpret_cast<UINT_PTR>(background)));
    WNDCLASSW existing = {};
    // An already registered class is reused, because registering the same name twice for one
    // instance would fail.
    if (!::GetClassInfoW(instance, name, &existing)) {
        WNDCLASSW wc = {};
        wc.style = style;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = instance;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.lpszClassName = name;
        if (!AfxRegisterClass(&wc))
            AfxThrowResourceException();
    }
    return name;
}
