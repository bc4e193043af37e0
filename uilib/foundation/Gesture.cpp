// Gesture configuration, run-time binding of the gesture and panning-feedback APIs, WM_GESTURE decoding.
#include "framework/Pch.h"
#include "uilib/foundation/Gesture.h"

namespace {

// Window property that marks a window for ProcessGesture to leave alone. SetGestureConfig writes
// it and IsLegacyGestureWindow reads it, so both must use this same name.
const wchar_t kLegacyProperty[] = L"LxGestureLegacy";
const DWORD kGestureIds[] = {GID_ZOOM, GID_PAN, GID_ROTATE, GID_TWOFINGERTAP, GID_PRESSANDTAP};
const DWORD kAllPanOptions = GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY |
                             GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA;

// Gives null for a missing module or export. The wrapper methods test for that and answer FALSE,
// so the program still starts on a system without these functions.
template <typename Fn>
Fn Bind(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Fn>(GetProcAddress(module, name)) : nullptr;
}

} // namespace

// m_count must not exceed the number of ids in kGestureIds, which the loop indexes by the same
// counter.
CLxGestureConfig::CLxGestureConfig()
{
    m_entries = new GESTURECONFIG[m_count];
    for (int i = 0; i < m_count; ++i) {
        m_entries[i].dwID = kGestureIds[i];
        // Pan starts with nothing wanted because EnablePan changes only the four option bits; a
        // GC_ALLGESTURES bit set here would stay set whatever options are chosen.
        m_entries[i].dwWant = kGestureIds[i] == GID_PAN ? 0 : GC_ALLGESTURES;
        m_entries[i].dwBlock = 0;
    }
    EnableRotate(FALSE);
    EnablePan(TRUE, GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA);
}

CLxGestureConfig::~CLxGestureConfig()
{
    delete[] m_entries;
}

const GESTURECONFIG* CLxGestureConfig::Find(DWORD id) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_entries[i].dwID == id)
            return &m_entries[i];
    return nullptr;
}

// Adds the wanted and blocked bits, then takes each set out of the opposite mask; bits in neither
// argument keep their state. Blocking rotation turns want 1, block 0 into want 0, block 1. The two
// arguments must not overlap, as a shared bit would end up in neither mask.
BOOL CLxGestureConfig::Modify(DWORD id, DWORD want, DWORD block)
{
    GESTURECONFIG* entry = const_cast<GESTURECONFIG*>(Find(id));
    if (!entry)
        return FALSE;
    entry->dwWant |= want;
    entry->dwBlock |= block;
    entry->dwWant &= ~block;
    entry->dwBlock &= ~want;
    return TRUE;
}

void CLxGestureConfig::EnableRotate(BOOL enable)
{
    if (enable)
        Modify(GID_ROTATE, GC_ROTATE, 0);
    else
        Modify(GID_ROTATE, 0, GC_ROTATE);
}

void CLxGestureConfig::EnablePan(BOOL enable, DWORD options)
{
    if (!enable) {
        Modify(GID_PAN, 0, kAllPanOptions);
        return;
    }
    // GC_PAN stands for every pan option, so it overrides whatever single options came with it.
    if (options & GC_PAN)
        options = kAllPanOptions;
    DWORD want = 0, block = 0;
    // Each option goes to exactly one side, so options left out are blocked rather than left as
    // they were. The constructor's choice of 2, 8 and 16 gives want 26 and block 4.
    for (DWORD bit : {2u, 4u, 8u, 16u}) {
        if (options & bit)
            want |= bit;
        else
            block |= bit;
    }
    Modify(GID_PAN, want, block);
}

CLxGestureManager::CLxGestureManager()
{
    BindGestureApi();
    BindPanningFeedbackApi();
}

void CLxGestureManager::BindGestureApi()
{
    user32Module = LoadLibraryW(L"USER32.DLL");
    getGestureInfo = Bind<GetGestureInfoFn>(user32Module, "GetGestureInfo");
    closeGestureInfoHandle = Bind<CloseGestureInfoHandleFn>(user32Module, "CloseGestureInfoHandle");
    setGestureConfig = Bind<SetGestureConfigFn>(user32Module, "SetGestureConfig");
}

void CLxGestureManager::BindPanningFeedbackApi()
{
    uxThemeModule = LoadLibraryW(L"UxTheme.dll");
    beginPanningFeedback = Bind<BeginPanningFeedbackFn>(uxThemeModule, "BeginPanningFeedback");
    endPanningFeedback = Bind<EndPanningFeedbackFn>(uxThemeModule, "EndPanningFeedback");
    updatePanningFeedback = Bind<UpdatePanningFeedbackFn>(uxThemeModule, "UpdatePanningFeedback");
}

BOOL CLxGestureManager::SetGestureConfig(HWND hwnd, CLxGestureConfig& config, BOOL legacy)
{
    if (!setGestureConfig ||
        !setGestureConfig(hwnd, 0, config.GetCount(), config.GetEntries(), sizeof(GESTURECONFIG)))
        return FALSE;
    // Written only after Windows accepted the configuration. A stored 0 reads back as null, just
    // like a missing property, so both count as not legacy.
    SetPropW(hwnd, kLegacyProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(legacy ? 1 : 0)));
    return TRUE;
}

BOOL CLxGestureManager::IsLegacyGestureWindow(HWND hwnd) const
{
    return GetPropW(hwnd, kLegacyProperty) != nullptr;
}

BOOL CLxGestureManager::GetGestureInfo(HGESTUREINFO handle, PGESTUREINFO info)
{
    return getGestureInfo ? getGestureInfo(handle, info) : FALSE;
}

BOOL CLxGestureManager::CloseGestureInfoHandle(HGESTUREINFO handle)
{
    return closeGestureInfoHandle ? closeGestureInfoHandle(handle) : FALSE;
}

BOOL CLxGestureManager::BeginPanningFeedback(HWND hwnd)
{
    return beginPanningFeedback ? beginPanningFeedback(hwnd) : FALSE;
}

BOOL CLxGestureManager::EndPanningFeedback(HWND hwnd, BOOL animateBack)
{
    return endPanningFeedback ? endPanningFeedback(hwnd, animateBack) : FALSE;
}

BOOL CLxGestureManager::UpdatePanningFeedback(HWND hwnd, LONG x, LONG y, BOOL inInertia)
{
    return updatePanningFeedback ? updatePanningFeedback(hwnd, x, y, inInertia) : FALSE;
}

CLxGestureBase::~CLxGestureBase()
{
    delete m_gestureInfo;
}

// Decodes one WM_GESTURE message and passes it to the matching OnGesture handler. Point and
// argument of the previous message are kept between calls, since pan, zoom and rotate are measured
// against them. The answer is FALSE only when a handler accepted the gesture, in which case the
// handle has been closed here.
BOOL CLxGestureBase::ProcessGesture(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (g_gestureManager.IsLegacyGestureWindow(hwnd))
        return TRUE;
    // Allocated at the first gesture and reused until the destructor deletes it; it is cleared for
    // each message so that no old data remains.
    if (!m_gestureInfo)
        m_gestureInfo = new GESTUREINFO;
    *m_gestureInfo = GESTUREINFO{};
    // Windows checks this size, so it must be set again after the clearing and before the query.
    m_gestureInfo->cbSize = sizeof(GESTUREINFO);
    HGESTUREINFO handle = reinterpret_cast<HGESTUREINFO>(lParam);
    if (!g_gestureManager.GetGestureInfo(handle, m_gestureInfo)) {
        *m_gestureInfo = GESTUREINFO{};
        return TRUE;
    }
    const GESTUREINFO& gi = *m_gestureInfo;
    // Gesture locations arrive in screen coordinates; handlers get client coordinates.
    CPoint point(gi.ptsLocation.x, gi.ptsLocation.y);
    ::ScreenToClient(hwnd, &point);
    BOOL handled = FALSE;
    switch (gi.dwID) {
    case GID_BEGIN:
        m_lastPoint = point;
        m_previousArgument = gi.ullArguments;
        g_gestureManager.CloseGestureInfoHandle(handle);
        OnGestureBegin();
        return TRUE;
    case GID_END:
        // Forgets the sequence, so the next one does not measure from this one's last point or
        // argument.
        m_lastPoint = CPoint(-1, -1);
        m_previousArgument = 0;
        *m_gestureInfo = GESTUREINFO{};
        OnGestureEnd();
        return TRUE;
    case GID_ZOOM:
        // A zero argument means there is no earlier finger distance; skipping the handler avoids
        // dividing by it, and this message's distance becomes the base. A distance of 300 after
        // 200 gives the factor 1.5.
        if (m_previousArgument != 0) {
            double factor = static_cast<double>(static_cast<LONG>(gi.ullArguments & 0xFFFFFFFF)) /
                            static_cast<double>(static_cast<LONG>(m_previousArgument & 0xFFFFFFFF));
            handled = OnGestureZoom(point, factor);
        }
        break;
    case GID_PAN: {
        // Feedback begins before the handler runs, so an overpan reported for the very first pan
        // message can already be shown.
        if (gi.dwFlags & GF_BEGIN)
            g_gestureManager.BeginPanningFeedback(hwnd);
        else if (gi.dwFlags & GF_END)
            g_gestureManager.EndPanningFeedback(hwnd, TRUE);
        CSize overpan(0, 0);
        // The handler gets the previous and the current point and may fill overpan with the
        // distance moved past the scroll limit; zero in both directions leaves the window where it
        // is.
        handled = OnGesturePan(m_lastPoint, point, overpan);
        if (overpan.cx != 0 || overpan.cy != 0)
            g_gestureManager.UpdatePanningFeedback(hwnd, overpan.cx, overpan.cy, (gi.dwFlags & GF_INERTIA) != 0);
        break;
    }
    case GID_ROTATE:
        // The first rotate message only supplies the base argument, which is stored after the
        // switch.
        if (!(gi.dwFlags & GF_BEGIN)) {
            double angle = ((m_previousArgument - gi.ullArguments) & 0xFFFF) / 65535.0 * 4.0 * 3.14159265 -
                           6.2831853;
            handled = OnGestureRotate(point, angle);
        }
        break;
    case GID_TWOFINGERTAP:
        handled = OnGestureTwoFingerTap(point);
        break;
    case GID_PRESSANDTAP:
        handled = OnGesturePressAndTap(point, static_cast<long>(gi.ullArguments & 0xFFFFFFFF));
        break;
    default:
        break;
    }
    // Must come after the handlers, which still need the previous values. It also runs for refused
    // and unknown gestures, so the next step covers only the newest movement.
    m_lastPoint = point;
    m_previousArgument = gi.ullArguments;
    if (handled) {
        g_gestureManager.CloseGestureInfoHandle(handle);
        return FALSE;
    }
    return TRUE;
}
