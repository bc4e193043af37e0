// CLxSmartDockingManager: starting, tracking and stopping the markers of a drag, and the place marker.
#include "framework/Pch.h"
#include "uilib/docking/SmartDockingManager.h"

#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DragFrameImpl.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/SmartDockingMarker.h"
#include "uilib/docking/SmartDockingParams.h"
#include "uilib/docking/TabbedControlBar.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"

namespace {

// Runs the on-screen feedback of a pane drag: four edge markers, a central group of up to five
// more, and a popup window previewing the landing place. Create builds the windows, and BeginDrag
// positions and shows the edge markers. During the drag, TrackMarkers turns the cursor position
// into one highlighted number, which ShowPlaceMarker requires before it previews a rectangle.
// RemoveMarkers ends the drag but keeps the windows for the next one, while Destroy frees the
// markers. Most drag operations do nothing unless the started flag is set.
constexpr COLORREF kPlaceMarkerColor = RGB(47, 103, 190);
// Indexed by side marker number (left, right, top, bottom), so the right bit 0x4000 comes before
// the top bit 0x2000.
constexpr DWORD kSideAlignment[4] = {0x1000, 0x4000, 0x2000, 0x8000};

} // namespace

// ---- Place marker ----

BOOL CLxSDPlaceMarkerWnd::CreatePlaceMarker(CWnd* dockSite)
{
    m_dockSite = dockSite;
    m_useThemeColor = g_smartDockingParams.markerOption != 0;
    // Layered mode needs both system support and more than 8 bits per pixel; otherwise
    // PaintContent falls back to inverting the pixels.
    const BOOL layered = g_globalUiData.layeredWindowsSupported && g_globalUiData.bitsPerPixel > 8;
    LPCTSTR className = AfxRegisterWndClass(0);
    // The popup starts empty and without WS_VISIBLE, so nothing appears until ShowAt or
    // ShowTabbedAt sizes it.
    if (!CreateEx(layered ? WS_EX_LAYERED : 0, className, L"", WS_POPUP, CRect(0, 0, 0, 0), dockSite, 0))
        return FALSE;
    if (layered)
        g_globalUiData.SetLayeredWindowAttributes(m_hWnd, 0, 100, LWA_ALPHA);
    return TRUE;
}

void CLxSDPlaceMarkerWnd::RemoveTabbedRegion()
{
    // A null region gives the window back its full rectangle; otherwise a plain preview would stay
    // clipped to the old tabbed outline.
    if (m_tabbed && m_hWnd != nullptr)
        SetWindowRgn(nullptr, FALSE);
    m_tabbed = FALSE;
}

void CLxSDPlaceMarkerWnd::ShowAt(const CRect& rect)
{
    if (m_hWnd == nullptr)
        return;
    // Repeated calls with an unchanged rectangle cost nothing, which avoids flicker on each mouse
    // move. Hide empties the stored rectangle, so the same place can be shown again later.
    if (!m_tabbed && rect == m_lastRect)
        return;
    ShowWindow(SW_HIDE);
    RemoveTabbedRegion();
    SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_lastRect = rect;
    // The plain form has no tab. Emptying the rectangle changes nothing seen: the tabbed form shown after this one
    // is laid out afresh, as the tabbed flag is clear.
    m_tabRect.SetRectEmpty();
    // Must be set before RedrawWindow: RDW_UPDATENOW paints at once, and PaintContent draws
    // nothing while the flag is clear.
    m_shown = TRUE;
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// Shapes the window as the body plus one tab. With rect (100,200)-(400,500), offset 10, tab width
// 60 and tab height 20, a bottom tab is (10,300)-(70,320) in window coordinates, and the window is
// 300 by 320 at y 200. With tabs on top the window starts at y 180 and the body region is shifted
// down by 20.
void CLxSDPlaceMarkerWnd::ShowTabbedAt(const CRect& rect, int tabOffset, int tabWidth, int tabHeight)
{
    if (m_hWnd == nullptr)
        return;
    const BOOL onTop = CLxTabbedControlBar::tabsOnTop;
    // Horizontal values are relative to the window in both cases. Vertical ones are too for a
    // bottom tab, but a top tab uses the coordinates of rect, because its top becomes the window's
    // top below.
    CRect tab = onTop ? CRect(tabOffset, rect.top - tabHeight, tabOffset + tabWidth, rect.top)
                      : CRect(tabOffset, rect.Height(), tabOffset + tabWidth, rect.Height() + tabHeight);
    if (m_tabbed && rect == m_lastRect && tab == m_tabRect)
        return;
    ShowWindow(SW_HIDE);
    const int w = rect.Width();
    const int h = rect.Height();
    const int t = tab.Height();
    HRGN body = onTop ? ::CreateRectRgn(0, t, w, h + t) : ::CreateRectRgn(0, 0, w, h);
    CRgn tabPart;
    // CRgn owns the tab's region and deletes it on return; the body stays a raw handle because
    // SetWindowRgn hands it to the system.
    tabPart.Attach(onTop ? ::CreateRectRgn(tab.left, 0, tab.right, t) : ::CreateRectRgnIndirect(tab));
    ::CombineRgn(body, body, tabPart, RGN_OR);
    SetWindowRgn(body, FALSE);
    m_tabbed = TRUE;
    m_lastRect = rect;
    m_tabRect = tab;
    SetWindowPos(&CWnd::wndTop, rect.left, onTop ? tab.top : rect.top, w, h + t,
                 SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_shown = TRUE;
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CLxSDPlaceMarkerWnd::Hide()
{
    if (!m_shown || m_hWnd == nullptr)
        return;
    ShowWindow(SW_HIDE);
    m_shown = FALSE;
    // Repaints the uncovered windows immediately instead of waiting for their next paint message.
    if (m_dockSite != nullptr && m_dockSite->GetSafeHwnd() != nullptr)
        m_dockSite->UpdateWindow();
    if (m_dragged != nullptr && m_dragged->GetSafeHwnd() != nullptr)
        m_dragged->UpdateWindow();
    m_lastRect.SetRectEmpty();
    m_tabRect.SetRectEmpty();
}

COLORREF CLxSDPlaceMarkerWnd::GetPaintColor() const
{
    return m_useThemeColor ? g_globalUiData.activeCaptionColor : kPlaceMarkerColor;
}

void CLxSDPlaceMarkerWnd::PaintContent(CDC& dc)
{
    if (!m_shown)
        return;
    CRect client;
    GetClientRect(client);
    const COLORREF color = GetPaintColor();
    if (GetExStyle() & WS_EX_LAYERED) {
        // The fill is opaque here; the translucency comes from the window alpha of 100 out of 255
        // set at creation.
        dc.FillSolidRect(client, CLxDrawManager::ScaleColor(color, 105));
        return;
    }
    CBrush brush;
    // PATINVERT combines the brush with the existing pixels by XOR, so the brush starts from the
    // complement: the default RGB(47, 103, 190) becomes RGB(208, 152, 65) before scaling.
    brush.CreateSolidBrush(
        CLxDrawManager::ScaleColor(RGB(255 - GetRValue(color), 255 - GetGValue(color), 255 - GetBValue(color)), 50));
    CBrush* old = dc.SelectObject(&brush);
    dc.PatBlt(client.left, client.top, client.Width(), client.Height(), PATINVERT);
    // The brush must be deselected before its destructor deletes the GDI object.
    dc.SelectObject(old);
}

// ---- Manager ----

IMPLEMENT_DYNCREATE(CLxSmartDockingManager, CObject)

CLxSmartDockingManager::CLxSmartDockingManager() = default;

CLxSmartDockingManager::~CLxSmartDockingManager()
{
    // In a destructor this virtual call runs this class's Destroy, not an override. The place
    // marker is handled separately because Destroy leaves its window alive.
    Destroy();
    if (m_placeMarker.GetSafeHwnd() != nullptr)
        m_placeMarker.DestroyWindow();
}

// Returns FALSE if any part fails, yet still builds the rest and marks the manager created, so
// Destroy can release whatever exists.
BOOL CLxSmartDockingManager::Create(CWnd* dockSite, CRuntimeClass* markerClass, CRuntimeClass* groupClass)
{
    Destroy();
    if (markerClass == nullptr)
        markerClass = RUNTIME_CLASS(CLxSmartDockingMarker);
    if (groupClass == nullptr)
        groupClass = RUNTIME_CLASS(CLxSDCentralGroup);
    m_centralGroup = DYNAMIC_DOWNCAST(CLxSDCentralGroup, groupClass->CreateObject());
    BOOL created = m_centralGroup != nullptr;
    for (int side = 0; side < 4; ++side) {
        m_markers[side] = DYNAMIC_DOWNCAST(CLxSmartDockingMarker, markerClass->CreateObject());
        // A marker that fails leaves the others to be made.
        if (m_markers[side] == nullptr || !m_markers[side]->Create(side, dockSite))
            created = FALSE;
    }
    if (m_centralGroup != nullptr) {
        // The call stands before the && so that the group is created even after a side marker has
        // failed; the place marker below follows the same order.
        created = m_centralGroup->Create(dockSite) && created;
        // Slots 4 to 8 only borrow the group's markers. Destroy clears them without deleting,
        // unlike slots 0 to 3.
        for (int number = 4; number <= 8; ++number)
            m_markers[number] = m_centralGroup->GetMarker(number);
    }
    m_dockSite = dockSite;
    if (m_placeMarker.GetSafeHwnd() != nullptr)
        m_placeMarker.DestroyWindow();
    created = m_placeMarker.CreatePlaceMarker(dockSite) && created;
    m_created = TRUE;
    return created;
}

void CLxSmartDockingManager::Destroy()
{
    if (!m_created)
        return;
    RemoveMarkers();
    for (int side = 0; side < 4; ++side) {
        delete m_markers[side];
        m_markers[side] = nullptr;
    }
    if (m_centralGroup != nullptr)
        m_centralGroup->Destroy();
    delete m_centralGroup;
    m_centralGroup = nullptr;
    for (int number = 4; number <= 8; ++number)
        m_markers[number] = nullptr;
    m_created = FALSE;
}

CLxSmartDockingMarker* CLxSmartDockingManager::GetMarker(int number) const
{
    return number >= 0 && number <= 8 ? m_markers[number] : nullptr;
}

void CLxSmartDockingManager::ShowSideMarkers(BOOL show)
{
    for (int side = 0; side < 4; ++side) {
        if (m_markers[side] != nullptr && (m_enabledAlignment & kSideAlignment[side]))
            m_markers[side]->Show(show);
    }
}

void CLxSmartDockingManager::BeginDrag(CWnd* dragged)
{
    if (!m_created || m_started)
        return;
    m_dragged = dragged;
    m_placeMarker.BeginDrag(dragged);
    m_highlighted = -1;
    // All four sides are allowed unless the dragged window is a mini frame whose single visible
    // bar is a docking bar with its own limits.
    m_enabledAlignment = 0xF000;
    if (auto* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, dragged)) {
        if (auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, miniFrame->GetSingleVisibleBar()))
            m_enabledAlignment = pane->GetEnabledAlignment();
    }
    for (int side = 0; side < 4; ++side) {
        if (m_markers[side] != nullptr)
            m_markers[side]->AdjustPos(m_dockingArea);
    }
    ShowSideMarkers(TRUE);
    m_shown = TRUE;
    m_centralGroupShown = FALSE;
    m_started = TRUE;
}

void CLxSmartDockingManager::RemoveMarkers()
{
    if (!m_started)
        return;
    m_highlighted = -1;
    // Has to run while the started flag is still set, since HidePlaceMarker ignores calls outside
    // a drag.
    HidePlaceMarker();
    for (int side = 0; side < 4; ++side) {
        if (m_markers[side] != nullptr)
            m_markers[side]->Show(FALSE);
    }
    if (m_centralGroup != nullptr)
        m_centralGroup->Show(FALSE);
    m_started = FALSE;
}

void CLxSmartDockingManager::ShowMarkers(BOOL show)
{
    if (!m_started || show == m_shown)
        return;
    m_shown = show;
    // The central group's own flag is left unchanged, so a group that was showing comes back when
    // the markers are shown again.
    if (m_centralGroupShown && m_centralGroup != nullptr)
        m_centralGroup->Show(show);
    ShowSideMarkers(show);
    // A tabbed preview stays visible when the markers are hidden.
    if (!show && !m_placeMarker.IsTabbed())
        m_placeMarker.Hide();
}

void CLxSmartDockingManager::SetDockingArea(const CRect& rect)
{
    // Stored in screen coordinates even when no drag is running, so the next BeginDrag can
    // position the side markers from it.
    m_dockingArea = rect;
    if (m_dockSite != nullptr && m_dockSite->GetSafeHwnd() != nullptr)
        m_dockSite->ClientToScreen(m_dockingArea);
    if (!m_started)
        return;
    for (int side = 0; side < 4; ++side) {
        if (m_markers[side] != nullptr) {
            m_markers[side]->AdjustPos(m_dockingArea);
            m_markers[side]->Show(TRUE);
        }
    }
    if (m_centralGroup != nullptr)
        m_centralGroup->AdjustPos(m_dockingArea, -1);
}

void CLxSmartDockingManager::TrackMarkers(CPoint screen)
{
    if (!m_started)
        return;
    m_highlighted = -1;
    const BOOL centre = m_centralGroup != nullptr && m_centralGroup->IsCentreEnabled();
    // Counts down so that central markers win over side markers: a point inside both 5 and 1
    // lights 5. The loop goes on after a hit to turn the others off.
    for (int number = centre ? 8 : 7; number >= 0; --number) {
        CLxSmartDockingMarker* marker = m_markers[number];
        if (marker == nullptr)
            continue;
        if (m_highlighted == -1 && marker->IsPtIn(screen)) {
            marker->Highlight(TRUE);
            m_highlighted = number;
        } else {
            marker->Highlight(FALSE);
        }
    }
}

// The caller must have checked that the central group exists. An alignment of 0x5000, for example,
// enables 4 and 5 (left and right) and disables 6 and 7.
void CLxSmartDockingManager::EnableCentralMarkers(DWORD alignment, BOOL redraw)
{
    static const struct {
        int number;
        DWORD bit;
    } bits[] = {{4, 0x1000}, {6, 0x2000}, {5, 0x4000}, {7, 0x8000}};
    for (const auto& each : bits)
        m_centralGroup->EnableMarker(each.number, (alignment & each.bit) != 0, redraw);
}

void CLxSmartDockingManager::PlaceCentralGroup(const CRect& rect, int centreMode, DWORD alignment)
{
    if ((centreMode == 0 && alignment == 0) || !m_started || m_centralGroup == nullptr)
        return;
    CRect current;
    m_centralGroup->GetWindowRect(current);
    if (current == rect)
        return;
    EnableCentralMarkers(alignment, TRUE);
    // When AdjustPos reports success the old highlight is dropped; the next TrackMarkers call sets
    // it again.
    if (m_centralGroup->AdjustPos(rect, centreMode))
        m_highlighted = -1;
}

void CLxSmartDockingManager::ShowCentralGroup(BOOL show, DWORD alignment)
{
    if (m_started && m_centralGroup != nullptr && m_shown && show != m_centralGroupShown) {
        EnableCentralMarkers(alignment, TRUE);
        m_centralGroup->Show(show);
    }
    // Recorded even when nothing could be shown now, so that ShowMarkers can apply it once the
    // markers return.
    m_centralGroupShown = show;
}

void CLxSmartDockingManager::ShowPlaceMarker(const CRect& rect)
{
    if (!m_started || !m_shown || m_highlighted == -1)
        return;
    m_placeMarker.ShowAt(rect);
}

// Unlike ShowPlaceMarker, this needs only a started drag, not visible markers or a highlighted
// one.
void CLxSmartDockingManager::ShowTabbedPlaceMarker(const CRect& rect, int tabOffset, int tabWidth, int tabHeight)
{
    if (!m_started)
        return;
    m_placeMarker.ShowTabbedAt(rect, tabOffset, tabWidth, tabHeight);
}

void CLxSmartDockingManager::HidePlaceMarker()
{
    if (!m_started)
        return;
    m_placeMarker.Hide();
}

void CLxSmartDockingManager::CancelDrag()
{
    // SendMessage is synchronous, so the dragged window handles the cancel before this returns;
    // the manager's own state is not reset here.
    if (m_started && m_dragged != nullptr && m_dragged->GetSafeHwnd() != nullptr)
        m_dragged->SendMessage(WM_CANCELMODE);
}
