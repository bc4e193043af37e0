/*
 * Gives a host window its shared dialog behaviour: taking over child controls, colouring them,
 * glass margins, layout, size grip and size limits. EnableLayout chooses a layout object, OnCreate
 * binds it to the window and fixes the minimum size, and AdjustControlsLayout then places the grip
 * and the controls. EnableVisualManagerMode wraps plain child windows in library objects kept in
 * m_createdControls, which OnDestroy or the destructor releases. The flags it stores also steer
 * OnCtlColor, and EnableAero switches the mode on by itself when margins are set.
 */
#include "uilib/dialogs/DlgImpl.h"
#include "uilib/dialogs/ControlsLayout.h"
#include "uilib/dialogs/DialogControls.h"
#include "uilib/dialogs/DialogLook.h"
#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/dialogs/ShadowManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/controls/ControlHelpers.h"

// These ids get their values during static initialization, so static initializers in other source
// files must not rely on them.
const UINT LXM_ONCLICKINFOTIP = ::RegisterWindowMessageW(L"LXM_ONCLICKINFOTIP");
const UINT LXM_ONDRAWCUSTOMINFOTIP = ::RegisterWindowMessageW(L"LXM_ONDRAWCUSTOMINFOTIP");
const UINT LXM_ONAFTERUPDATECAPTION = ::RegisterWindowMessageW(L"LXM_ONAFTERUPDATECAPTION");

namespace {

struct ClassEntry
{
    LPCTSTR name;
    int kind;
};

// In the order the classes are compared; "Button" splits into group boxes and other buttons.
const ClassEntry kControlClasses[] = {
    {L"Static", CLxDlgImpl::Static},         {L"Button", CLxDlgImpl::Button},
    {L"msctls_progress32", CLxDlgImpl::ProgressBar}, {L"msctls_trackbar32", CLxDlgImpl::Slider},
    {L"Edit", CLxDlgImpl::Edit},             {L"ComboBox", CLxDlgImpl::ComboBox},
    {L"ScrollBar", CLxDlgImpl::ScrollBar},   {L"msctls_updown32", CLxDlgImpl::Spin},
};

using lxctl::HighContrast;

CString WindowClassName(HWND hwnd)
{
    // The buffer starts zeroed, so a failed call yields an empty string, which matches no entry in
    // kControlClasses.
    wchar_t name[256] = {};
    ::GetClassNameW(hwnd, name, 255);
    return name;
}

} // namespace

CLxControlInfoTip::CLxControlInfoTip(HWND controlWnd, LPCTSTR tipText, UINT align, int imageIndex, BOOL click,
                                     CPoint shift)
    : control(controlWnd)
    , verticalAlign(align)
    , image(imageIndex)
    , clickable(click)
    , offset(shift)
{
    CString all = tipText != nullptr ? tipText : L"";
    int lf = all.Find(L'\n');
    // The first line feed alone splits: "Save\nWrites\nnow" gives the text "Save" and the
    // description "Writes\nnow". Without one the description stays empty, and a null text counts
    // as empty.
    if (lf >= 0) {
        text = all.Left(lf);
        description = all.Mid(lf + 1);
    } else {
        text = all;
    }
}

CLxDlgImpl::CLxDlgImpl(CWnd& host)
    : m_host(host)
{
}

// Repeats part of the work of OnDestroy for a host that never got that call.
// DestroyCreatedControls empties its list, so a second run finds nothing to delete.
CLxDlgImpl::~CLxDlgImpl()
{
    while (!m_captionButtons.IsEmpty())
        delete m_captionButtons.RemoveHead();
    delete m_layout;
    m_layout = nullptr;
    delete m_shadowManager;
    m_shadowManager = nullptr;
    DestroyCreatedControls();
    LxDialogControls::DeleteToolTip(m_toolTip);
}

CMap<CLxDlgImpl::DIRUControlClass, CLxDlgImpl::DIRUControlClass, CRuntimeClass*, CRuntimeClass*>&
CLxDlgImpl::ControlClassMap()
{
    // Built on first use and shared by all hosts in the process, so an entry put in here changes
    // what later calls to CreateLibraryControl make.
    static CMap<DIRUControlClass, DIRUControlClass, CRuntimeClass*, CRuntimeClass*> map;
    return map;
}

int CLxDlgImpl::ControlClassOf(LPCTSTR className, DWORD style)
{
    for (const ClassEntry& entry : kControlClasses) {
        // The comparison is case-sensitive, so the table must spell names as the classes were
        // registered.
        if (::lstrcmpW(entry.name, className) != 0)
            continue;
        // The low four bits hold the button type. A style of 0x50000007 leaves 7, which is
        // BS_GROUPBOX; 0x50000003, an automatic check box, leaves 3 and stays Button.
        if (entry.kind == Button && (style & 0x0F) == BS_GROUPBOX)
            return GroupBox;
        return entry.kind;
    }
    return -1;
}

BOOL CLxDlgImpl::IsExcludedId(const CList<UINT, UINT>& ids, UINT id) const
{
    return ids.Find(id) != nullptr;
}

BOOL CLxDlgImpl::IsExcludedClass(const CString& className) const
{
    for (POSITION pos = m_excludedClasses.GetHeadPosition(); pos != nullptr;) {
        if (m_excludedClasses.GetNext(pos) == className)
            return TRUE;
    }
    return FALSE;
}

// The caller owns the returned object, which has no window yet. A class registered in
// ControlClassMap takes precedence over the built-in choice; if its object is not a CWnd the
// result is null, with no fallback to the built-in one.
CWnd* CLxDlgImpl::CreateLibraryControl(DIRUControlClass kind)
{
    CRuntimeClass* runtimeClass = nullptr;
    if (ControlClassMap().Lookup(kind, runtimeClass) && runtimeClass != nullptr) {
        CObject* object = runtimeClass->CreateObject();
        CWnd* wnd = dynamic_cast<CWnd*>(object);
        if (wnd == nullptr)
            delete object;
        return wnd;
    }
    return LxDialogControls::CreateControl(kind);
}

// Can be called before the window exists, but then just stores the settings: the children are
// reached by a call made once they are there. Switching the mode off keeps the objects already
// made and tells the children through the message instead.
void CLxDlgImpl::EnableVisualManagerMode(BOOL enable, BOOL frameMode, const CList<UINT, UINT>* excluded)
{
    m_visualManagerMode = enable;
    m_frameMode = frameMode;
    // The first non-empty list is copied and stays in force. A different list in a later call is
    // honoured for that call alone, through the extra test in the loop. The cast is needed because
    // AddTail takes a non-const list, though it merely reads it.
    if (m_excludedIds.IsEmpty() && excluded != nullptr)
        m_excludedIds.AddTail(const_cast<CList<UINT, UINT>*>(excluded));
    if (m_host.GetSafeHwnd() == nullptr)
        return;

    for (HWND child = ::GetWindow(m_host.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        // An excluded child is skipped entirely, so it does not get the mode message either.
        if ((excluded != nullptr && IsExcludedId(*excluded, id)) || IsExcludedId(m_excludedIds, id))
            continue;
        CWnd* object = CWnd::FromHandlePermanent(child);
        if (object != nullptr && LxDialogControls::IsLibraryButton(object))
            LxDialogControls::SetButtonVisualStyle(object, enable);
        // A child that already has a permanent object keeps it. This also stops a repeated call
        // from wrapping the same window twice, since SubclassWindow makes the new object
        // permanent.
        if (enable && object == nullptr) {
            const CString className = WindowClassName(child);
            if (IsExcludedClass(className))
                continue;
            const int kind = ControlClassOf(className, static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE)));
            CWnd* control = kind >= 0 ? CreateLibraryControl(static_cast<DIRUControlClass>(kind)) : nullptr;
            if (control != nullptr) {
                // The list takes ownership here; DestroyCreatedControls later detaches and deletes
                // the object.
                m_createdControls.Add(control);
                control->SubclassWindow(child);
            }
        }
        ::SendMessageW(child, LXM_ONSETCONTROLVMMODE, enable, 0);
    }
    OnChangeVisualManager();
    RedrawHost();
}

void CLxDlgImpl::RedrawHost()
{
    if (m_host.GetSafeHwnd() != nullptr && m_host.IsWindowVisible())
        m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Picks text colour, background mode and brush for a child about to paint. A null result means
// that no brush was chosen here. Some buttons get this far because Windows sends the static colour
// message for check boxes, radio buttons and group boxes too.
HBRUSH CLxDlgImpl::OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor)
{
    if (child == nullptr)
        return nullptr;
    if (m_visualManagerMode && !m_excludedIds.IsEmpty()
        && IsExcludedId(m_excludedIds, static_cast<UINT>(child->GetDlgCtrlID())))
        return nullptr;
    if (ctlColor != CTLCOLOR_STATIC)
        return nullptr;
    const CString className = WindowClassName(child->GetSafeHwnd());
    if (IsExcludedClass(className))
        return nullptr;
    CLxDialogLook& look = CLxDialogLook::Get();
    // White needs all three: a backstage look that asked for it, no high contrast, and a look that
    // is not dark.
    const BOOL whiteAllowed = m_backstageWhite && !HighContrast() && !look.IsDarkLook();
    const DWORD style = child->GetStyle();
    if (className == L"Static") {
        dc->SetBkMode(TRANSPARENT);
        if (m_visualManagerMode)
            dc->SetTextColor(look.GetDialogTextColor(&m_host));
        // The null brush leaves what the host painted visible behind the text. Icons are kept out
        // of this and get a real brush. EnableBackstageMode clears m_transparentStatics, as
        // otherwise the white brush below would not be reached for text.
        if (m_transparentStatics && (style & 0x03) != SS_ICON)
            return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
        if (whiteAllowed)
            return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        return look.GetDialogBackgroundBrush(&m_host);
    }
    if (className != L"Button")
        return nullptr;
    // The low three bits are zero for a plain push button, which therefore skips this branch; an
    // automatic radio button, type 9, leaves 1 and takes it.
    if ((style & 7) != 0 && m_visualManagerMode) {
        dc->SetTextColor(g_globalUiData.barTextColor);
        dc->SetBkMode(TRANSPARENT);
        return look.GetDialogBackgroundBrush(&m_host);
    }
    if ((style & 2) == 0)
        dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(whiteAllowed ? WHITE_BRUSH : NULL_BRUSH));
}

void CLxDlgImpl::EnableBackstageMode()
{
    m_backstageMode = TRUE;
    m_transparentStatics = FALSE;
    // Read once here, so a later change of look does not alter the stored answer until this is
    // called again.
    m_backstageWhite = CLxDialogLook::Get().IsBackstageBackgroundWhite();
    if (m_host.GetSafeHwnd() == nullptr)
        return;
    for (HWND child = ::GetWindow(m_host.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageW(child, LXM_ONSETCONTROBACKSTAGEMMODE, 0, 0);
}

BOOL CLxDlgImpl::HasAeroMargins() const
{
    return m_aeroMargins.cxLeftWidth != 0 || m_aeroMargins.cxRightWidth != 0 || m_aeroMargins.cyTopHeight != 0
        || m_aeroMargins.cyBottomHeight != 0;
}

// Side 0 left, 1 right, 2 top, 3 bottom; empty when that margin is 0.
CRect CLxDlgImpl::AeroBand(const CRect& client, int side) const
{
    // Each band spans the full client width or height, so neighbouring bands overlap in the
    // corners. With a 400 by 300 client and a bottom margin of 40, side 3 gives top 260 and bottom
    // 300 across the whole 400.
    CRect band = client;
    switch (side) {
    case 0:
        band.right = client.left + m_aeroMargins.cxLeftWidth;
        return m_aeroMargins.cxLeftWidth != 0 ? band : CRect();
    case 1:
        band.left = client.right - m_aeroMargins.cxRightWidth;
        return m_aeroMargins.cxRightWidth != 0 ? band : CRect();
    case 2:
        band.bottom = client.top + m_aeroMargins.cyTopHeight;
        return m_aeroMargins.cyTopHeight != 0 ? band : CRect();
    default:
        band.top = client.bottom - m_aeroMargins.cyBottomHeight;
        return m_aeroMargins.cyBottomHeight != 0 ? band : CRect();
    }
}

// The margins are stored even without a window, and TRUE is returned then. With a window the
// result is that of extending the frame, whatever the children do with their message.
BOOL CLxDlgImpl::EnableAero(const MARGINS& margins)
{
    m_aeroMargins = margins;
    // Nonzero margins need the library's controls, so the mode is switched on with frame mode off
    // and no exclusions passed. If it is already on, its settings are left alone.
    if (HasAeroMargins() && !m_visualManagerMode)
        EnableVisualManagerMode(TRUE, FALSE, nullptr);
    if (m_host.GetSafeHwnd() == nullptr)
        return TRUE;
    const BOOL result = g_globalUiData.ExtendFrameIntoClient(m_host.GetSafeHwnd(), margins);
    const BOOL composition = g_globalUiData.IsCompositionEnabled();
    CRect client;
    m_host.GetClientRect(&client);
    for (HWND child = ::GetWindow(m_host.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        BOOL onGlass = FALSE;
        if (composition && HasAeroMargins()) {
            CRect childRect;
            ::GetWindowRect(child, &childRect);
            m_host.ScreenToClient(&childRect);
            // Overlapping one band by a single pixel is enough to count as on glass. A child at y
            // 250 to 270 touches a band starting at 260. When composition is off, children are
            // told FALSE, which also undoes an earlier TRUE.
            for (int side = 0; side < 4 && !onGlass; ++side) {
                CRect band = AeroBand(client, side);
                CRect common;
                onGlass = !band.IsRectEmpty() && common.IntersectRect(&childRect, &band);
            }
        }
        ::SendMessageW(child, LXM_ONSETCONTROLAERO, onGlass, 0);
    }
    RedrawHost();
    return result;
}

void CLxDlgImpl::OnDWMCompositionChanged()
{
    if (m_host.GetSafeHwnd() == nullptr)
        return;
    OnChangeVisualManager();
    // Windows drops the extended frame when composition is toggled, so the stored margins are
    // applied again and the children learn their new glass state.
    if (HasAeroMargins())
        EnableAero(m_aeroMargins);
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CLxDlgImpl::ClearAeroAreas(CDC* dc)
{
    if (!HasAeroMargins() || m_host.GetSafeHwnd() == nullptr || !g_globalUiData.IsCompositionEnabled())
        return;
    CRect client;
    m_host.GetClientRect(&client);
    for (int side = 0; side < 4; ++side) {
        CRect band = AeroBand(client, side);
        // With composition on, black filled by GDI has zero alpha, which lets the glass show
        // through the extended margins.
        if (!band.IsRectEmpty())
            dc->FillSolidRect(&band, RGB(0, 0, 0));
    }
}

void CLxDlgImpl::DrawBackgroundImage(CDC* dc, const CRect& rect)
{
    if (m_backgroundImage.GetCount() == 0)
        return;
    const CSize size = m_backgroundImage.GetImageSize();
    // A zero width or height would keep the tiling loops below from advancing.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    ImageDrawState state;
    if (!m_backgroundImage.PrepareDrawImage(state))
        return;
    if (m_backgroundPlacement == 0) {
        for (int x = rect.left; x < rect.right - rect.left; x += size.cx)
            for (int y = rect.top; y < rect.bottom - rect.top; y += size.cy)
                m_backgroundImage.Draw(dc, x, y, 0);
    } else {
        // Placement 2 is top right, 3 bottom left and 4 bottom right; other nonzero values mean
        // top left. An image 100 wide in a rectangle ending at 300 is drawn from x 200 when placed
        // right.
        const BOOL right = m_backgroundPlacement == 2 || m_backgroundPlacement == 4;
        const BOOL bottom = m_backgroundPlacement == 3 || m_backgroundPlacement == 4;
        m_backgroundImage.Draw(dc, right ? rect.right - size.cx : rect.left, bottom ? rect.bottom - size.cy : rect.top,
                               0);
    }
    m_backgroundImage.EndDrawImage(state);
}

void CLxDlgImpl::DrawResizeBox(CDC* dc)
{
    // The rectangle is empty until AdjustControlsLayout has run with the grip enabled, and again
    // after it is hidden.
    if (m_sizeGripRect.IsRectEmpty())
        return;
    if (HighContrast())
        dc->SetBkMode(TRANSPARENT);
    CLxDialogLook::Get().DrawDialogSizeGrip(dc, &m_host, m_sizeGripRect);
}

BOOL CLxDlgImpl::EnableLayout(BOOL enable, CRuntimeClass* layoutClass, BOOL showGrip)
{
    // The old layout goes first, so a rejected class or failed creation leaves the host with no
    // layout at all. The new one has to be chosen before OnCreate, which binds it to the window.
    delete m_layout;
    m_layout = nullptr;
    if (!enable)
        return TRUE;
    if (layoutClass != nullptr && !layoutClass->IsDerivedFrom(RUNTIME_CLASS(CLxControlsLayout)))
        return FALSE;
    CObject* object = (layoutClass != nullptr ? layoutClass : RUNTIME_CLASS(CLxStaticLayout))->CreateObject();
    m_layout = dynamic_cast<CLxControlsLayout*>(object);
    if (m_layout == nullptr) {
        delete object;
        return FALSE;
    }
    m_showSizeGrip = showGrip;
    return TRUE;
}

// Returns -1 when the layout cannot be bound, after dropping it so that later calls act as if none
// had been chosen.
int CLxDlgImpl::OnCreate()
{
    if (g_globalUiData.isRTL)
        m_host.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    const BOOL child = (m_host.GetStyle() & WS_CHILD) != 0;
    // A child window gets no grip, even if EnableLayout asked for one.
    if (child)
        m_showSizeGrip = FALSE;
    if (m_layout == nullptr)
        return 0;
    if (!m_layout->Create(&m_host)) {
        delete m_layout;
        m_layout = nullptr;
        return -1;
    }
    const BOOL sheet = m_host.IsKindOf(RUNTIME_CLASS(CPropertySheet));
    const BOOL dialog = m_host.IsKindOf(RUNTIME_CLASS(CLxDialog));
    if (!child && (dialog || sheet)) {
        CRect rect;
        m_host.GetClientRect(&rect);
        // A layout implies resizing, so the fixed dialog frame becomes a sizing frame. The client
        // size was measured beforehand and is turned back into a window size under the new styles,
        // which keeps the controls' room unchanged.
        m_host.ModifyStyle(DS_MODALFRAME, WS_POPUP | WS_THICKFRAME);
        ::AdjustWindowRectEx(&rect, m_host.GetStyle(), ::GetMenu(m_host.GetSafeHwnd()) != nullptr,
                             m_host.GetExStyle());
        if (m_frameMode && IsOwnerDrawCaption() && !CLxDialogLook::Get().IsDwmCompositionEnabled()) {
            const int c = ::GetSystemMetrics(SM_CYCAPTION);
            rect.top -= c / 2;
            // The two parts add up to one whole caption height even when it is odd: 23 gives 11
            // above and 12 below. Just the total matters, because the window is resized without
            // being moved.
            rect.bottom += c - c / 2;
        }
        // SWP_FRAMECHANGED makes Windows recompute the frame; without it the style change above
        // may not take effect.
        m_host.SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(),
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        if (dialog) {
            CRect window;
            m_host.GetWindowRect(&window);
            // The size after the frame change becomes the smallest one, which OnGetMinMaxInfo
            // hands to Windows. It must be read after SetWindowPos.
            m_trackInfo.ptMinTrackSize = CPoint(window.Width(), window.Height());
        }
    }
    if (!sheet && !m_host.IsKindOf(RUNTIME_CLASS(CPropertyPage))) {
        CRect client;
        m_host.GetClientRect(&client);
        // The starting client size is the layout's minimum. Sheets and pages are left out here.
        m_layout->SetMinSize(client.Size());
    }
    return 0;
}

void CLxDlgImpl::AdjustControlsLayout()
{
    if (m_layout == nullptr)
        return;
    BOOL update = FALSE;
    if (!m_showSizeGrip) {
        if (!m_sizeGripRect.IsRectEmpty()) {
            m_sizeGripRect.SetRectEmpty();
            update = TRUE;
        }
    } else if (m_host.GetSafeHwnd() != nullptr) {
        if (!m_sizeGripRect.IsRectEmpty()) {
            // The old place is invalidated before the rectangle moves, otherwise a stale grip
            // would stay on screen after enlarging.
            m_host.InvalidateRect(&m_sizeGripRect);
            update = TRUE;
        }
        CRect client;
        m_host.GetClientRect(&client);
        m_sizeGripRect = client;
        // The grip is one scroll bar corner in size: a 400 by 300 client with metrics of 17 gives
        // a square from (383, 283) to (400, 300).
        m_sizeGripRect.left = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
        m_sizeGripRect.top = client.bottom - ::GetSystemMetrics(SM_CYHSCROLL);
        if (!m_sizeGripRect.IsRectEmpty()) {
            m_host.InvalidateRect(&m_sizeGripRect);
            update = TRUE;
        }
    }
    if (update && m_host.GetSafeHwnd() != nullptr)
        m_host.UpdateWindow();
    m_layout->AdjustLayout();
}

void CLxDlgImpl::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (m_host.GetSafeHwnd() == nullptr || info == nullptr)
        return;
    // Windows lets a maximized window without a border or caption cover the whole monitor, taskbar
    // included, so the work area is supplied instead.
    if ((m_host.GetStyle() & WS_BORDER) == 0) {
        CRect window;
        m_host.GetWindowRect(&window);
        // A minimized window is parked off screen, so its restored position is used to find the
        // right monitor.
        if (m_host.IsIconic() || m_host.IsZoomed()) {
            WINDOWPLACEMENT placement = {sizeof(placement)};
            if (m_host.GetWindowPlacement(&placement))
                window = placement.rcNormalPosition;
        }
        MONITORINFO monitor = {sizeof(monitor)};
        HMONITOR handle = ::MonitorFromPoint(window.CenterPoint(), MONITOR_DEFAULTTONEAREST);
        CRect work;
        CPoint origin(0, 0);
        if (handle != nullptr && ::GetMonitorInfoW(handle, &monitor)) {
            work = monitor.rcWork;
            origin = CPoint(monitor.rcMonitor.left, monitor.rcMonitor.top);
        } else {
            ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        }
        // The static initializer refreshes the taskbar data on the first pass through here; later
        // calls use the values already held.
        static const BOOL autoHideRead = (g_globalUiData.UpdateAutoHideTaskbars(), TRUE);
        (void)autoHideRead;
        const int edges = g_globalUiData.autoHideTaskbarEdges[0];
        // Two pixels are left free at an edge with an auto-hide taskbar, because a window covering
        // that edge would keep the mouse from bringing the bar up.
        if (edges & 8)
            work.bottom -= 2;
        if (edges & 4)
            work.top += 2;
        if (edges & 2)
            work.right -= 2;
        if (edges & 1)
            work.left += 2;
        // The position is relative to the monitor, not the desktop. On a monitor starting at x
        // 1920 whose work area starts at 1980, the result is 60. In the fallback the work area is
        // the primary monitor's, whose origin is (0, 0).
        info->ptMaxPosition = CPoint(work.left - origin.x, work.top - origin.y);
        info->ptMaxSize = CPoint(work.Width(), work.Height());
    }
    // The minimum stays zero, and is not applied, unless OnCreate measured a top-level dialog or
    // other code set it.
    if (m_layout != nullptr && m_trackInfo.ptMinTrackSize.x > 0 && m_trackInfo.ptMinTrackSize.y > 0)
        info->ptMinTrackSize = m_trackInfo.ptMinTrackSize;
}

void CLxDlgImpl::DestroyCreatedControls()
{
    for (INT_PTR i = 0; i < m_createdControls.GetSize(); ++i) {
        CWnd* control = m_createdControls[i];
        // Detaching restores the window's former procedure, so messages that still arrive do not
        // reach a deleted object.
        if (control->GetSafeHwnd() != nullptr)
            control->UnsubclassWindow();
        delete control;
    }
    m_createdControls.RemoveAll();
}

void CLxDlgImpl::OnDestroy()
{
    // Done while the child windows may still exist, so they can be detached properly.
    DestroyCreatedControls();
    ForgetHookOwner(this);
    SavePlacement();
    LxDialogControls::DeleteToolTip(m_toolTip);
}
