// CLxSlider and CLxTrackingWnd: creation, painting, dragging and the pane-area operations of a slider.
#include "framework/Pch.h"
#include "uilib/docking/Slider.h"

#include "framework/Archive.h"
#include "uilib/docking/BarContainer.h"
#include "uilib/docking/BarContainerManager.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingTargets.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Lets the user resize docked panes by dragging a bar, with a popup showing where it would land. A
// press captures the mouse and takes the limits from the container manager, moves shift the
// tracking rectangle and the popup, and the release turns the rectangle's distance from the bar
// into an offset that MoveSlider passes on. Layout arrives through RepositionPaneArea, which cuts
// a rectangle into the bar and the pane area. Pane operations are forwarded to the manager.
// InitSlider must come before creation, because its default flag decides whether the slider makes
// and deletes a manager of its own.
IMPLEMENT_SERIAL(CLxSlider, CLxBaseControlBar, VERSIONABLE_SCHEMA | 2)

int g_sliderThickness = 6;
int g_sliderTrackMargin = 25;
int g_defaultSliderEdgeMargin = 4;
CRuntimeClass* g_containerManagerClass = RUNTIME_CLASS(CLxBarContainerManager);
int g_nextSliderId = 1;

namespace {

// Cursors over vertical and horizontal sliders, loaded once a slider window exists.
HCURSOR g_sliderCursorVert = nullptr;
HCURSOR g_sliderCursorHorz = nullptr;
constexpr UINT kSliderCursorVertId = 0x7904;
constexpr UINT kSliderCursorHorzId = 0x7905;

// The comma expression stores the class pointer during static initialization and yields true, so
// the constant exists for its side effect; removing it as unused would drop the assignment.
const bool kSliderClassRegistered = (g_sliderClass = RUNTIME_CLASS(CLxSlider), true);

void LoadSliderCursors()
{
    if (g_sliderCursorVert == nullptr)
        g_sliderCursorVert = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kSliderCursorVertId));
    if (g_sliderCursorHorz == nullptr)
        g_sliderCursorHorz = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kSliderCursorHorzId));
}

// Lets the container tree note where it puts the panes for as long as the object lives.
class PlacementRecording {
public:
    PlacementRecording(CLxBarContainerManager& manager, CLxBarContainerManager::Placements& placements)
        : m_manager(manager)
    {
        manager.RecordPlacements(&placements);
    }
    // Passing null stops the recording, so the manager is not left with a pointer to a list on the
    // caller's stack, even when the layout throws.
    ~PlacementRecording() { m_manager.RecordPlacements(nullptr); }
    PlacementRecording(const PlacementRecording&) = delete;
    PlacementRecording& operator=(const PlacementRecording&) = delete;

private:
    CLxBarContainerManager& m_manager;
};

// Gives a window the rectangular region from 0, 0 of the size, or removes its region when size is null; a
// window that already has the wanted one is left alone, so a repeated layout repaints nothing.
void SetRectRegion(CWnd& window, const CSize* size)
{
    CRgn current;
    // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
    // ERROR for a window without a region, while an empty region counts as having one.
    current.CreateRectRgn(0, 0, 0, 0);
    const BOOL hasRegion = ::GetWindowRgn(window.GetSafeHwnd(), current) != ERROR;
    if (size == nullptr) {
        if (hasRegion)
            window.SetWindowRgn(nullptr, TRUE);
        return;
    }
    CRgn wanted;
    wanted.CreateRectRgn(0, 0, size->cx, size->cy);
    if (hasRegion && current.EqualRgn(&wanted))
        return;
    // The window owns a region it was given.
    if (window.SetWindowRgn(wanted, TRUE) != 0)
        wanted.Detach();
}

} // namespace

BEGIN_MESSAGE_MAP(CLxTrackingWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CLxTrackingWnd::Create(const CRect& screenRect, CWnd* owner)
{
    CWnd* parent = owner != nullptr ? owner : AfxGetMainWnd();
    const CString name = g_globalUiData.RegisterWindowClass(L"DIRUTrackingWnd");
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, name, L"", WS_POPUP | 0x100, screenRect, parent, 0);
}

BOOL CLxTrackingWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CLxTrackingWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    ::FillRect(dc.GetSafeHdc(), client, g_globalUiData.hbrBtnShadow);
}

BEGIN_MESSAGE_MAP(CLxSlider, CLxBaseControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CLxSlider::CLxSlider()
{
    InitSlider(FALSE, nullptr);
}

CLxSlider::~CLxSlider()
{
    // Covers a slider that never got a window. After OnDestroy and OnNcDestroy the tracking window
    // is null and a default slider's manager pointer is cleared, so nothing is deleted twice.
    DestroyTrackingWindow();
    if (m_defaultSlider)
        delete m_containerManager;
}

// Resets the drag state and records role and parent, leaving the manager and tracking window
// pointers alone. Serialize creates the window in the parent stored here, so this call has to come
// before loading.
void CLxSlider::InitSlider(BOOL defaultSlider, CWnd* parent)
{
    m_controlId = -1;
    m_sliderStyle = 0;
    m_thickness = 0;
    m_captured = FALSE;
    m_defaultSlider = defaultSlider;
    m_autoHideMode = FALSE;
    m_minOffset = 0;
    m_maxOffset = 0;
    m_resizeStep = -1;
    m_trackRect.SetRectEmpty();
    m_dragBoundsRect.SetRectEmpty();
    m_parentWindow = parent;
}

BOOL CLxSlider::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context)
{
    return CreateEx(0, style, rect, parent, id, context);
}

BOOL CLxSlider::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context)
{
    m_controlId = static_cast<int>(id);
    m_sliderStyle = style;
    const CRect area(rect);
    // Thickness is the side across the bar: a rectangle 400 wide and 6 high gives 6 with style
    // 0x1, and one 6 wide and 400 high gives 6 with 0x2. Without either bit the earlier value
    // stays.
    if (style & 0x2)
        m_thickness = area.Width();
    else if (style & 0x1)
        m_thickness = area.Height();
    const DWORD windowStyle = style | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (m_defaultSlider && m_containerManager == nullptr) {
        CObject* object = g_containerManagerClass != nullptr ? g_containerManagerClass->CreateObject() : nullptr;
        m_containerManager = DYNAMIC_DOWNCAST(CLxBarContainerManager, object);
        // The downcast gives null for a null object or one of another class. The stray object is
        // deleted and the slider is still created, which is why the pane operations test the
        // manager for null.
        if (m_containerManager == nullptr)
            delete object;
        else
            m_containerManager->Create(parent, this, nullptr);
    }
    CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, parent);
    m_dockSite = frame != nullptr ? frame : GetOwnerFrameWnd(parent);
    UNUSED(context);
    const CString name = g_globalUiData.RegisterWindowClass(L"DIRUSlider");
    return CWnd::CreateEx(exStyle, name, L"", windowStyle, area, parent, id);
}

int CLxSlider::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CLxBaseControlBar::OnCreate(createStruct) == -1)
        return -1;
    LoadSliderCursors();
    return 0;
}

void CLxSlider::DestroyTrackingWindow()
{
    if (m_trackingWindow == nullptr)
        return;
    if (m_trackingWindow->GetSafeHwnd() != nullptr)
        m_trackingWindow->DestroyWindow();
    // Destroying the window does not free the C++ object, as CLxTrackingWnd has no PostNcDestroy
    // of its own. The delete also covers an object whose window creation failed.
    delete m_trackingWindow;
    m_trackingWindow = nullptr;
}

void CLxSlider::OnDestroy()
{
    DestroyTrackingWindow();
    CLxBaseControlBar::OnDestroy();
}

void CLxSlider::OnNcDestroy()
{
    // The slider takes itself out of the manager while both are still alive. A default slider then
    // deletes the manager and clears the pointer, since PostNcDestroy deletes the slider next and
    // the destructor would otherwise delete the manager again.
    if (m_containerManager != nullptr) {
        m_containerManager->RemoveSlider(this);
        if (m_defaultSlider) {
            delete m_containerManager;
            m_containerManager = nullptr;
        }
    }
    CLxBaseControlBar::OnNcDestroy();
}

void CLxSlider::PostNcDestroy()
{
    // Sliders therefore have to be allocated with new, and a pointer to one is invalid once
    // DestroyWindow returns.
    delete this;
}

BOOL CLxSlider::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (hitTest != HTCLIENT)
        return CLxBaseControlBar::OnSetCursor(window, hitTest, message);
    if (m_sliderStyle & 0x1) {
        if (g_sliderCursorHorz != nullptr)
            ::SetCursor(g_sliderCursorHorz);
    } else if (m_sliderStyle & 0x2) {
        if (g_sliderCursorVert != nullptr)
            ::SetCursor(g_sliderCursorVert);
    }
    return TRUE;
}

void CLxSlider::OnPaint()
{
    CPaintDC paint(this);
    CLxMemDC memDC(paint, this);
    CRect client;
    GetClientRect(client);
    CLxVisualManager::GetInstance()->DrawDockingSplitter(&memDC.GetDC(), this, client, m_autoHideMode);
}

void CLxSlider::OnSize(UINT type, int cx, int cy)
{
    CLxBaseControlBar::OnSize(type, cx, cy);
    // The Office looks draw the splitter's edges and shading from its whole rectangle: painting only what a resize
    // uncovered leaves the old ends in the middle of a lengthened slider.
    Invalidate(FALSE);
}

BOOL CLxSlider::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Starts a drag without moving the slider itself; the rectangles set up here are in screen
// coordinates. A second press during a drag sets nothing up again.
void CLxSlider::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_captured) {
        m_captured = TRUE;
        SetCapture();
        CRect window;
        GetWindowRect(window);
        m_trackingWindow = new CLxTrackingWnd;
        if (m_trackingWindow->Create(window, this))
            m_trackingWindow->ShowWindow(SW_SHOWNOACTIVATE);
        // Starting from the slider's own rectangle makes a release without a mouse move give an
        // offset of zero.
        m_trackRect = window;
        m_dragBoundsRect = window;
        if (m_containerManager != nullptr) {
            // The manager's offsets widen the slider's rectangle into the drag bounds. A
            // horizontal slider from y 300 to 306 with offsets -100 and 80 gets bounds from 200 to
            // 386.
            m_containerManager->GetMinMaxOffset(this, m_minOffset, m_maxOffset, m_resizeStep);
            if (IsHorizontal()) {
                m_dragBoundsRect.top += m_minOffset;
                m_dragBoundsRect.bottom += m_maxOffset;
            } else {
                m_dragBoundsRect.left += m_minOffset;
                m_dragBoundsRect.right += m_maxOffset;
            }
            m_containerManager->NotifyTracking(TRUE);
        }
    }
    CLxBaseControlBar::OnLButtonDown(flags, point);
}

void CLxSlider::OnMouseMove(UINT flags, CPoint point)
{
    if (m_captured) {
        CRect bounds = m_dragBoundsRect;
        const int margin = std::max(0, g_globalUtils.ScaleByDPI(g_sliderTrackMargin));
        // Bounds from 200 to 386 with a scaled margin of 25 leave 225 to 361, so a bar 6 thick can
        // have its top between 225 and 355. The other axis shrinks too but is not tested.
        bounds.DeflateRect(margin, margin);
        CPoint cursor;
        ::GetCursorPos(&cursor);
        CRect track = m_trackRect;
        if (!(m_sliderStyle & 0x2)) {
            // Centres the bar on the cursor: at y 260 with thickness 6 the top is 257 and the
            // bottom 263. At y 210 the top would be 207, so the first test moves it down to 225.
            // When the bounds are too small for both limits, the later test wins.
            track.top = cursor.y - m_thickness / 2;
            track.bottom = track.top + m_thickness;
            if (track.top < bounds.top)
                track.OffsetRect(0, bounds.top - track.top);
            if (bounds.bottom < track.bottom)
                track.OffsetRect(0, bounds.bottom - track.bottom);
        } else {
            const int width = track.Width();
            track.left = cursor.x - m_thickness / 2;
            track.right = track.left + width;
            if (track.left < bounds.left)
                track.OffsetRect(bounds.left - track.left, 0);
            if (bounds.right < track.right)
                track.OffsetRect(bounds.right - track.right, 0);
        }
        if (m_trackingWindow != nullptr && m_trackingWindow->GetSafeHwnd() != nullptr)
            m_trackingWindow->SetWindowPos(&CWnd::wndTopMost, track.left, track.top, 0, 0,
                                           SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        m_trackRect = track;
    }
    CLxBaseControlBar::OnMouseMove(flags, point);
}

void CLxSlider::OnLButtonUp(UINT flags, CPoint point)
{
    StopTracking(TRUE);
    ::Sleep(20);
    CLxBaseControlBar::OnLButtonUp(flags, point);
    if (m_hWnd != nullptr) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CLxSlider::OnCancelMode()
{
    StopTracking(FALSE);
    CLxBaseControlBar::OnCancelMode();
    Invalidate(TRUE);
    UpdateWindow();
}

// Shared end of a drag for button release and cancel. The captured flag makes a call outside a
// drag return at once, so a stray release moves nothing.
void CLxSlider::StopTracking(BOOL apply)
{
    if (!m_captured)
        return;
    CRect window;
    GetWindowRect(window);
    // Both corners are in screen coordinates: a slider at (0, 300) tracked to (0, 257) gives the
    // offset (0, -43). It has to be taken before the slider moves and the rectangle is emptied.
    const CSize offset = m_trackRect.TopLeft() - window.TopLeft();
    DestroyTrackingWindow();
    if (apply)
        MoveSlider(offset);
    m_trackRect.SetRectEmpty();
    // Cleared before the capture is given up, so messages caused by ReleaseCapture find no drag to
    // end again.
    m_captured = FALSE;
    // Released only when held here: a cancel caused by another window taking the capture leaves it to that window.
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_containerManager != nullptr)
        m_containerManager->NotifyTracking(FALSE);
}

void CLxSlider::MoveSlider(CSize offset)
{
    CWnd* parent = GetParent();
    // The offset was measured on the screen, while client x runs from right to left in a mirrored
    // parent, so a drag of 30 to the right becomes -30.
    if (parent != nullptr && (parent->GetExStyle() & WS_EX_LAYOUTRTL))
        offset.cx = -offset.cx;
    CRect rect;
    GetWindowRect(rect);
    if (parent != nullptr)
        parent->ScreenToClient(rect);
    // One axis counts: 0x2 takes the horizontal part and 0x1 the vertical part. Without either bit
    // the method returns before a batch is opened, so no batch is left unfinished.
    int component = 0;
    if (m_sliderStyle & 0x2) {
        component = offset.cx;
        rect.OffsetRect(component, 0);
    } else if (m_sliderStyle & 0x1) {
        component = offset.cy;
        rect.OffsetRect(0, component);
    } else {
        return;
    }
    // The batch lets windows move together on EndDeferWindowPos; 50 is the starting room, which
    // the system enlarges when needed. The call can return null, hence the test below.
    HDWP batch = ::BeginDeferWindowPos(50);
    if (m_containerManager != nullptr)
        m_containerManager->OnMoveSlider(this, component, batch);
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
    // The layout runs after the batch has been carried out, so it works from the new positions.
    // The slider is then put at the rectangle worked out at the start, in the parent's client
    // coordinates.
    AdjustDockSiteLayout(nullptr);
    SetBarWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

HDWP CLxSlider::RepositionPaneArea(const CRect& screenRect, HDWP batch)
{
    CRect sliderRect = screenRect;
    CRect area = screenRect;
    // The slider takes the edge of the rectangle that faces away from the side it is docked to.
    // For x from 0 to 200 and thickness 6, right alignment gives the slider 0 to 6 and the panes 6
    // to 200; left alignment gives 194 to 200 and 0 to 194.
    switch (GetCurrentAlignment() & kBarAlignAny) {
    case kBarAlignRight:
        sliderRect.right = screenRect.left + m_thickness;
        area.left = sliderRect.right;
        break;
    case kBarAlignLeft:
        sliderRect.left = screenRect.right - m_thickness;
        area.right = sliderRect.left;
        break;
    case kBarAlignTop:
        sliderRect.top = screenRect.bottom - m_thickness;
        area.bottom = sliderRect.top;
        break;
    case kBarAlignBottom:
        sliderRect.bottom = screenRect.top + m_thickness;
        area.top = sliderRect.bottom;
        break;
    default: break;
    }
    // Child windows are placed in the parent's client coordinates, and ClipPaneArea expects the
    // area in them as well.
    if (CWnd* parent = GetParent()) {
        parent->ScreenToClient(sliderRect);
        parent->ScreenToClient(area);
    }
    batch = MoveBar(sliderRect, TRUE, batch);
    if (m_containerManager == nullptr)
        return batch;
    CLxBarContainerManager::Placements placements;
    {
        PlacementRecording recording(*m_containerManager, placements);
        m_containerManager->ResizeBarContainers(area, batch);
    }
    if (g_paneMinSizeEnabled)
        ClipPaneArea(area, placements);
    return batch;
}

// Needs a manager, which RepositionPaneArea has tested. Panes clipped by an earlier layout lose
// their region once the area is large enough.
void CLxSlider::ClipPaneArea(const CRect& area, const CLxBarContainerManager::Placements& placements)
{
    CSize minimum(0, 0);
    m_containerManager->GetMinSize(minimum);
    const BOOL clip = area.Width() < minimum.cx || area.Height() < minimum.cy;
    CObList panes;
    CObList sliders;
    m_containerManager->AddControlBarsToList(&panes, clip ? &sliders : nullptr);
    for (POSITION pos = panes.GetHeadPosition(); pos != nullptr;) {
        auto* pane = static_cast<CLxDockingControlBar*>(panes.GetNext(pos));
        if (!clip) {
            SetRectRegion(*pane, nullptr);
            continue;
        }
        // Where the layout puts the pane (its moves may wait in the batch), else where it is.
        auto placed = std::find_if(placements.rbegin(), placements.rend(),
                                   [pane](const auto& placement) { return placement.first == pane; });
        CRect rect;
        // The search runs backwards, so when a pane was recorded more than once during the layout
        // its last rectangle counts.
        if (placed != placements.rend()) {
            rect = placed->second;
        } else {
            pane->GetWindowRect(rect);
            if (CWnd* parent = GetParent())
                parent->ScreenToClient(rect);
        }
        // A region starts at the pane's own corner, so its size is the part before the area's
        // right and bottom edges. With the area ending at x 120, a pane from 100 to 150 keeps 20,
        // while one from 130 to 180 gives -10 and is held at 0, which hides it.
        const CSize size(std::max<LONG>(0, std::min(rect.right, area.right) - rect.left),
                         std::max<LONG>(0, std::min(rect.bottom, area.bottom) - rect.top));
        SetRectRegion(*pane, &size);
    }
    for (POSITION pos = sliders.GetHeadPosition(); pos != nullptr;)
        static_cast<CWnd*>(sliders.GetNext(pos))
            ->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void CLxSlider::AddControlBar(CLxDockingControlBar* bar)
{
    if (m_containerManager == nullptr)
        return;
    m_containerManager->AddControlBar(bar);
    CheckVisibility();
}

// Tries the recent container first and then the recent tab container; without either it returns
// null and leaves the tree alone.
CLxDockingControlBar* CLxSlider::AddRecentControlBar(CLxDockingControlBar* bar)
{
    if (m_containerManager == nullptr || bar == nullptr)
        return nullptr;
    CLxRecentDockInfo& info = bar->GetRecentDockInfo();
    CLxBarContainer* container = info.GetRecentContainer(TRUE);
    if (container == nullptr)
        container = info.GetRecentTabContainer(TRUE);
    if (container == nullptr)
        return nullptr;
    CLxDockingControlBar* result = m_containerManager->AddControlBarToRecentContainer(bar, container);
    CheckVisibility();
    return result;
}

BOOL CLxSlider::InsertControlBar(CLxDockingControlBar* bar, CLxDockingControlBar* target, DWORD alignment, LPCRECT)
{
    if (m_containerManager == nullptr)
        return FALSE;
    const BOOL inserted = m_containerManager->InsertControlBar(bar, target, alignment);
    CheckVisibility();
    return inserted;
}

BOOL CLxSlider::ReplaceControlBar(CLxDockingControlBar* oldBar, CLxDockingControlBar* newBar)
{
    if (m_containerManager == nullptr)
        return FALSE;
    newBar->SetDefaultSlider(GetSafeHwnd());
    const BOOL replaced = m_containerManager->ReplaceControlBar(oldBar, newBar);
    CheckVisibility();
    return replaced;
}

void CLxSlider::RemoveSelfFromDockManager()
{
    RemoveControlBarFromDockManager(this, TRUE, FALSE, m_autoHideMode, nullptr);
}

void CLxSlider::RemoveControlBar(CLxDockingControlBar* bar)
{
    if (m_containerManager == nullptr)
        return;
    m_containerManager->RemoveControlBarFromContainer(bar);
    RemoveControlBarFromDockManager(bar, FALSE, FALSE, m_autoHideMode, nullptr);
    // The slider goes when its tree is empty and no container is still referenced, unless the
    // removed pane remembers this slider as its recent one; then the slider stays so that the pane
    // can come back.
    if (m_containerManager->IsEmpty() && m_containerManager->GetTotalRefCount() == 0 &&
        bar->GetRecentDockInfo().recentSlider != GetSafeHwnd()) {
        RemoveSelfFromDockManager();
    } else if (!CheckVisibility()) {
        ShowWindow(SW_HIDE);
    }
}

BOOL CLxSlider::AddContainerManagerToBar(CLxDockingControlBar* target, CLxBarContainerManager* source, DWORD alignment)
{
    if (m_containerManager == nullptr)
        return FALSE;
    const BOOL added = m_containerManager->AddContainerManagerToBar(target, alignment, source, TRUE);
    CheckVisibility();
    return added;
}

BOOL CLxSlider::AddContainerManager(CLxBarContainerManager* source, BOOL outerEdge)
{
    if (m_containerManager == nullptr)
        return FALSE;
    const BOOL added = m_containerManager->AddContainerManager(source, outerEdge);
    CheckVisibility();
    return added;
}

// FALSE has two meanings: the root container is not visible and the window was hidden, or the
// slider is inner, in auto-hide mode or without a manager and nothing was changed.
BOOL CLxSlider::CheckVisibility()
{
    if (!m_defaultSlider || m_autoHideMode || m_containerManager == nullptr)
        return FALSE;
    const BOOL visible = m_containerManager->IsRootContainerVisible();
    ShowWindow(visible ? SW_SHOW : SW_HIDE);
    return visible;
}

void CLxSlider::OnShowControlBar(CLxDockingControlBar* bar, BOOL show)
{
    if (m_containerManager == nullptr || m_autoHideMode)
        return;
    // The manager hears of the change first, as its answer decides whether the slider stays
    // visible after a pane is hidden. When a pane is shown, the slider is shown whatever the
    // answer.
    const BOOL rootVisible = m_containerManager->OnShowControlBar(bar, show);
    if (show) {
        ShowWindow(SW_SHOW);
        return;
    }
    ShowWindow(rootVisible ? SW_SHOW : SW_HIDE);
    BOOL left = FALSE;
    if (CLxBarContainer* container = m_containerManager->FindContainer(bar, left))
        container->OnShowControlBar(bar, FALSE);
}

BOOL CLxSlider::AnyBarCanFloat() const
{
    return m_containerManager != nullptr && m_containerManager->CanFloat();
}

void CLxSlider::DestroyIfEmpty()
{
    if (m_containerManager != nullptr && m_containerManager->IsEmpty() && m_containerManager->GetTotalRefCount() == 0)
        RemoveSelfFromDockManager();
}

void CLxSlider::CheckEmptyContainer()
{
    if (m_containerManager == nullptr)
        return;
    // Panes that are no longer valid are dropped before the emptiness test, which they would
    // otherwise affect. An empty tree with referenced containers still remains, because
    // DestroyIfEmpty tests the count as well.
    m_containerManager->RemoveNonValidBars();
    if (m_containerManager->IsEmpty())
        DestroyIfEmpty();
    else
        CheckVisibility();
}

BOOL CLxSlider::IsMovable() const
{
    return m_containerManager == nullptr || m_containerManager->IsMovable();
}

CSize CLxSlider::CalcStretchSize(BOOL, BOOL)
{
    CRect window;
    GetWindowRect(window);
    CSize size = window.Size();
    if (m_containerManager != nullptr) {
        CRect tree;
        m_containerManager->GetWindowRect(tree);
        size += tree.Size();
    }
    return size;
}

CLxBaseControlBar* CLxSlider::FindHeldBarById(UINT id)
{
    if (m_containerManager == nullptr)
        return nullptr;
    const CObList& bars = m_containerManager->GetControlBarList();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(bars.GetNext(pos));
        if (bar->GetSafeHwnd() != nullptr && static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
    }
    // A loaded layout names panes whose windows are not in the tree yet.
    if (CLxBarContainer* root = m_containerManager->GetRootContainer()) {
        if (CLxDockingControlBar* tabbed = root->FindTabbedBar(id))
            return tabbed;
    }
    return nullptr;
}

void CLxSlider::FindDockTargetInContainer(CWnd* window, CPoint point, CRect& rect, BOOL& drawTab,
                                          CLxBaseControlBar*& target)
{
    rect.SetRectEmpty();
    drawTab = FALSE;
    target = nullptr;
    if (m_containerManager == nullptr || window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    CLxDockingControlBar* pane = nullptr;
    CLxDockingTargets::GetDockingTargetInContainer(m_containerManager, window, point, rect, drawTab, pane);
    target = pane;
}

CLxBarContainer* CLxSlider::FindContainer(CLxDockingControlBar* bar, BOOL& left) const
{
    left = FALSE;
    return m_containerManager != nullptr ? m_containerManager->FindContainer(bar, left) : nullptr;
}

CLxDockingControlBar* CLxSlider::GetFirstControlBar() const
{
    return m_containerManager != nullptr ? m_containerManager->GetFirstControlBar() : nullptr;
}

CLxDockingControlBar* CLxSlider::FindTabbedBar(UINT firstTabId) const
{
    return m_containerManager != nullptr ? m_containerManager->FindTabbedBar(firstTabId) : nullptr;
}

void CLxSlider::StoreRecentDockInfo(CLxDockingControlBar* bar)
{
    if (m_containerManager != nullptr)
        m_containerManager->StoreRecentDockInfo(bar);
}

void CLxSlider::StoreRecentTabRelatedInfo(CLxDockingControlBar* pane, CLxDockingControlBar* tabbedPane)
{
    BOOL left = FALSE;
    CLxBarContainer* container = FindContainer(tabbedPane, left);
    if (container != nullptr && pane != nullptr)
        pane->GetRecentDockInfo().SetInfo(container, tabbedPane);
}

void CLxSlider::AddControlBarsToList(CObList* bars)
{
    if (m_containerManager != nullptr)
        m_containerManager->AddControlBarsToList(bars, nullptr);
}

CRect CLxSlider::GetRootContainerRect() const
{
    CRect rect;
    if (m_containerManager != nullptr)
        m_containerManager->GetWindowRect(rect);
    return rect;
}

// Writing and reading use the same fields in the same order, and the rectangle is stored as a raw
// RECT, so a change to one half needs the same change in the other.
void CLxSlider::Serialize(CArchive& ar)
{
    CLxBaseControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        CRect rect;
        GetWindowRect(rect);
        if (CWnd* parent = GetParent())
            parent->ScreenToClient(rect);
        ar << m_controlId << m_resizeStep;
        ar.Write(&rect, sizeof(RECT));
        // Visibility is stored apart, from the live window, because m_sliderStyle holds the style
        // given at creation and ShowWindow does not change it.
        ar << static_cast<int>((GetStyle() & WS_VISIBLE) != 0) << m_sliderStyle << m_thickness << m_defaultSlider
           << m_minOffset << m_maxOffset;
        if (m_defaultSlider && m_containerManager != nullptr)
            m_containerManager->Serialize(ar);
        return;
    }
    CRect rect;
    int visible = 0;
    ar >> m_controlId >> m_resizeStep;
    ar.EnsureRead(&rect, sizeof(RECT));
    // The default flag must be read before CreateEx, which makes the manager that then reads its
    // own record below. CreateEx also takes the thickness again from the rectangle.
    ar >> visible >> m_sliderStyle >> m_thickness >> m_defaultSlider >> m_minOffset >> m_maxOffset;
    if (visible)
        m_sliderStyle |= WS_VISIBLE;
    else
        m_sliderStyle &= ~WS_VISIBLE;
    // A slider without a window cannot place the panes its record names: the layout is refused rather than kept
    // with a windowless slider.
    if (!CreateEx(0, m_sliderStyle, rect, m_parentWindow, static_cast<UINT>(m_controlId)))
        AfxThrowArchiveException(CArchiveException::genericException);
    if (m_defaultSlider && m_containerManager != nullptr)
        m_containerManager->Serialize(ar);
}
