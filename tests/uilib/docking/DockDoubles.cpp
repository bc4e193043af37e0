// The docking-layout fixture and its stand-ins.
#include "DockDoubles.h"

#include "framework/Archive.h"

#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingLayer.h"
#include "uilib/foundation/GlobalUiData.h"

#include <algorithm>

namespace {

// RegisterWindowMessage gives the same number for the same string, so a sender that registers this
// name reaches OnMoveDockBar. The number is known only at run time, which is why the map uses
// ON_REGISTERED_MESSAGE.
const UINT kMoveDockBarMessage = ::RegisterWindowMessage(L"LXM_ON_MOVE_DOCK_BAR");

CString DoubleClassName()
{
    return g_globalUiData.RegisterWindowClass(L"DIRUDockBar");
}

// Creates a base bar's window as a child of the frame, listed at the head or the tail of the bar list.
BOOL CreateListedBar(CLxBaseControlBar& bar, CWnd* parent, const CRect& rect, UINT id, DWORD alignment,
                     BOOL atHead)
{
    if (!bar.CreateBarWindow(0, DoubleClassName(), nullptr, WS_CHILD | WS_VISIBLE | alignment, rect, parent, id, 0))
        return FALSE;
    // Creation has already listed the bar. It is taken out with its window kept and added again at
    // the head, so of two bars made this way the later one is laid out first.
    if (atHead) {
        CLxDockManager* manager = bar.GetDockManager();
        manager->RemoveControlBar(&bar, FALSE, FALSE, FALSE, nullptr);
        manager->AddControlBar(&bar, FALSE);
    }
    return TRUE;
}

} // namespace

IMPLEMENT_DYNCREATE(AutoHideToolBarDouble, CLxAutoHideToolBar)

BEGIN_MESSAGE_MAP(LayoutFrame, CTestHostFrame)
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(kMoveDockBarMessage, OnMoveDockBar)
END_MESSAGE_MAP()

BOOL LayoutFrame::CreateLayoutFrame(int width, int height)
{
    // Attached before the window is made, because a WM_SIZE sent during creation already runs a
    // layout through this manager.
    dockManager.AttachFrame(this);
    if (!CreateHost(L"Layout", CRect(30, 30, 30 + width, 30 + height)))
        return FALSE;
    return view.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this,
                         AFX_IDW_PANE_FIRST);
}

void LayoutFrame::RecalcLayout(BOOL)
{
    dockManager.RecalcLayout();
    PlaceView();
}

void LayoutFrame::LayOutDocking()
{
    // A request made while a layout runs is dropped, and the view is not placed from a layout
    // still under way.
    if (dockManager.IsLayoutInProgress())
        return;
    dockManager.AdjustDockingLayout(nullptr);
    PlaceView();
}

void LayoutFrame::PlaceView()
{
    // The view is created after the frame, so the first size messages can find no view window to
    // move.
    if (view.GetSafeHwnd() != nullptr)
        view.MoveWindow(dockManager.innerDockRect, FALSE);
}

void LayoutFrame::OnSize(UINT type, int cx, int cy)
{
    // While this flag is set the manager's RecalcLayout lays nothing out, so a recalculation
    // started by the base handler costs no extra layout. AdjustDockingLayout ignores the flag and
    // does the work for the new size.
    dockManager.frameSizing = TRUE;
    CTestHostFrame::OnSize(type, cx, cy);
    dockManager.AdjustDockingLayout(nullptr);
    PlaceView();
    dockManager.frameSizing = FALSE;
}

LRESULT LayoutFrame::OnMoveDockBar(WPARAM wParam, LPARAM lParam)
{
    // lParam points at the sender's POINT, so the value is copied instead of the pointer.
    dockBarMoves.emplace_back(wParam, *reinterpret_cast<const POINT*>(lParam));
    CRect rect;
    reinterpret_cast<CWnd*>(wParam)->GetWindowRect(rect);
    ScreenToClient(rect);
    // Recorded before the optional nested layout, so the entry shows where the bar stood when the
    // message arrived.
    dockBarRectsAtMove.push_back(rect);
    if (layoutOnDockBarMove)
        dockManager.AdjustDockingLayout(nullptr);
    return 0;
}

BOOL DockBarDouble::CreateIn(CWnd* parent, UINT dockBarId, DWORD alignment, BOOL atHead)
{
    id = dockBarId;
    return CreateListedBar(*this, parent, CRect(0, 0, 40, 40), dockBarId, alignment, atHead);
}

BOOL DockBarDouble::DockControlBar(CLxControlBar* bar, int method, LPCRECT)
{
    // held and methods grow together, but RemoveControlBar shortens only held, so their indexes
    // match only until a held bar is removed.
    held.push_back(bar);
    methods.push_back(method);
    return TRUE;
}

void DockBarDouble::RemoveControlBar(CLxBaseControlBar* bar)
{
    held.erase(std::remove(held.begin(), held.end(), bar), held.end());
}

void DockBarDouble::GetHeldBars(CObList& bars) const
{
    for (CLxBaseControlBar* bar : held)
        bars.AddTail(bar);
}

CLxBaseControlBar* DockBarDouble::FindHeldBarById(UINT barId)
{
    for (CLxBaseControlBar* bar : held) {
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == barId)
            return bar;
    }
    return nullptr;
}

BOOL AutoHideDockBarDouble::CreateIn(CWnd* parent, DWORD alignment, const CRect& rect)
{
    return CreateListedBar(*this, parent, rect, 0, alignment, FALSE);
}

BOOL SliderDouble::CreateIn(CWnd* parent, DWORD alignment, int thick)
{
    // Set before the window exists, so that a layout run during creation already gets the right
    // size from CalcStretchSize.
    thickness = thick;
    return CreateListedBar(*this, parent, CRect(0, 0, thick, thick), 0, alignment, FALSE);
}

HDWP SliderDouble::RepositionPaneArea(const CRect& screenRect, HDWP batch)
{
    placed.push_back(screenRect);
    CRect client = screenRect;
    // The window is moved at once, in its parent's client coordinates, and the batch goes back
    // untouched for the caller to continue with.
    GetParent()->ScreenToClient(client);
    MoveWindow(client, FALSE);
    return batch;
}

BOOL PaneDouble::CreateIn(CWnd* parent, UINT id, DWORD alignment, DWORD enabled)
{
    if (!CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE | alignment, CRect(0, 0, 120, 120), parent, id,
                            kBarAbilityFloat | kBarAbilityResize))
        return FALSE;
    SetEnabledAlignment(enabled);
    return TRUE;
}

void TabbedPaneDouble::SerializeTabs(CArchive& ar)
{
    if (ar.IsStoring())
        ar << tabData;
    else
        ar >> tabData;
}

MiniFrameDouble::~MiniFrameDouble()
{
    // Destroyed here, while the object is still a MiniFrameDouble, so that the empty PostNcDestroy
    // runs instead of the base class's.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL MiniFrameDouble::CreateAt(CWnd* owner, const CRect& screen, BOOL multi)
{
    multiPane = multi;
    return CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, screen, owner, 0);
}

CLxBaseControlBar* MiniFrameDouble::HitTestBar(CPoint point, int sensitivity, BOOL)
{
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return nullptr;
    CRect rect;
    bar->GetWindowRect(rect);
    // With a sensitivity of 5, a bar at (100, 100, 200, 150) is hit within (95, 95, 205, 155).
    // PtInRect leaves out the right and bottom edges, so x = 204 hits and x = 205 misses.
    rect.InflateRect(sensitivity, sensitivity);
    return rect.PtInRect(point) ? bar : nullptr;
}

void DockLayoutTest::SetUp()
{
    LxRegisterDockingLayer();
    // The flag is global, so a test that ended early could have left it set for the next one.
    g_dockLayoutSuspended = FALSE;
    ASSERT_TRUE(frame.CreateLayoutFrame(500, 300));
}
