// CLxFullScreenImpl: entering and leaving a frame's full-screen mode.
#include "framework/Pch.h"
#include "uilib/frames/FullScreenImpl.h"

#include "framework/Splitter.h"
#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/TabbedControlBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIClientArea.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/toolbars/DropDownToolBar.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CLxFullScreenToolbar, CLxToolBar)

BOOL CLxFullScreenImpl::s_bSeparateState = FALSE;

namespace {

constexpr UINT kFullScreenToolBarStyle = 0x50402808;
constexpr UINT kFullScreenToolBarId = 0xE800;
constexpr UINT kCloseFullScreenText = 17025;
constexpr UINT kFullScreenTitle = 17026;
// Bars float at these rectangles by the rectangle method: floated as by the mouse, a bar's mini frame would go to the
// pointer and, with immediate docking, follow it and take the mouse's clicks.
const CRect kFloatOutOfWay(300, 200, 500, 500);
const CRect kMenuBarOutOfSight(0, -1024, 0, -1024);

BOOL HasSplitterChild(CWnd* window)
{
    for (CWnd* child = window->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        if (CWnd::FromHandlePermanent(child->GetSafeHwnd()) != nullptr && child->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
            return TRUE;
    }
    return FALSE;
}

// Every bar of the frame: the dock manager's bars with the bars its dock bars and rebars hold and the panes of its
// tabbed panes, the auto-hidden panes, and the bars floating in this frame's mini frames; each once, by window:
// floating a docked pane destroys the slider that held it, which the list holds too, so each bar is looked up
// again when its turn comes.
std::vector<HWND> CollectFullScreenBars(CLxDockManager& manager, CFrameWnd* frame)
{
    CObList listed;
    manager.GetControlBarList(listed, TRUE, nullptr, TRUE);
    std::vector<HWND> bars;
    for (POSITION pos = listed.GetHeadPosition(); pos != nullptr;) {
        auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, listed.GetNext(pos));
        if (bar == nullptr || bar->GetSafeHwnd() == nullptr ||
            std::find(bars.begin(), bars.end(), bar->GetSafeHwnd()) != bars.end())
            continue;
        // The floating list is the whole program's: another frame's floating bars stay.
        if (bar->GetParentMiniFrame() != nullptr && bar->GetDockSiteFrame() != frame)
            continue;
        bars.push_back(bar->GetSafeHwnd());
    }
    return bars;
}

// The object of a window collected earlier; null once the window or its object is gone.
CWnd* LiveWindow(HWND window)
{
    return ::IsWindow(window) ? CWnd::FromHandlePermanent(window) : nullptr;
}

// A tabbed pane with a tab whose pane stays in full-screen mode keeps its place: only the tabs whose panes hide
// are hidden. FALSE when every tab hides.
BOOL KeepTabsThatStay(CLxTabbedControlBar* tabbed)
{
    CLxPaneTabWindow* tabs = tabbed->GetTabWnd();
    if (tabs == nullptr)
        return FALSE;
    std::vector<int> hiding;
    BOOL anyStays = FALSE;
    for (int i = 0; i < tabs->GetTabCount(); ++i) {
        auto* pane = DYNAMIC_DOWNCAST(CLxBaseControlBar, tabbed->GetTabPane(i));
        if (pane != nullptr && !pane->HideInFullScreen())
            anyStays = TRUE;
        else
            hiding.push_back(i);
    }
    if (!anyStays)
        return FALSE;
    for (int index : hiding)
        tabs->ShowTab(index, FALSE, TRUE, FALSE);
    return TRUE;
}

void SetFrameRedraw(CFrameWnd* frame, BOOL on)
{
    frame->SendMessage(WM_SETREDRAW, on, 0);
}

CLxMenuBar* FrameMenuBar(CLxFrameImpl* impl)
{
    return impl->menuBar != nullptr ? DYNAMIC_DOWNCAST(CLxMenuBar, impl->menuBar) : nullptr;
}

} // namespace

CLxFullScreenImpl::CLxFullScreenImpl(CLxFrameImpl* frameImpl) : m_pFrameImpl(frameImpl) {}

CLxFullScreenImpl::~CLxFullScreenImpl()
{
    delete m_pToolBar;
}

void CLxFullScreenImpl::RestoreOrEnter()
{
    if (m_bFullScreen)
        RestoreState(m_pFrameImpl->frame);
    else
        EnterFullScreen(m_pFrameImpl->frame);
}

BOOL CLxFullScreenImpl::OnFrameCommand(UINT id, int code, void* extra)
{
    if (m_uiFullScreenCommand == static_cast<UINT>(-1) || id != m_uiFullScreenCommand)
        return FALSE;
    if (code == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        static_cast<CCmdUI*>(extra)->Enable(TRUE);
        return TRUE;
    }
    if (code != static_cast<int>(CN_COMMAND))
        return FALSE;
    if (extra == nullptr)
        RestoreOrEnter();
    return TRUE;
}

void CLxFullScreenImpl::GetMinMaxInfo(MINMAXINFO* info) const
{
    if (!m_bFullScreen || info == nullptr)
        return;
    info->ptMaxSize = CPoint(m_rectFullScreen.Width(), m_rectFullScreen.Height());
    info->ptMaxTrackSize = info->ptMaxSize;
}

BOOL CLxFullScreenImpl::CanEnter(CFrameWnd* frame, CWnd*& viewHolder) const
{
    viewHolder = nullptr;
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr || m_pFrameImpl->IsPrintPreview())
        return FALSE;
    if (auto* mdi = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame)) {
        auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, mdi->MDIGetActive());
        if (child != nullptr && child->GetActiveView() == nullptr && child->IsNormalChild())
            return FALSE;
        viewHolder = child;
        return TRUE;
    }
    if (frame->IsKindOf(RUNTIME_CLASS(CLxFrameWnd))) {
        viewHolder = frame;
        return TRUE;
    }
    return FALSE;
}

CRect CLxFullScreenImpl::TargetArea(const CRect& frameRect) const
{
    MONITORINFO info = {sizeof(info)};
    if (::GetMonitorInfoW(::MonitorFromRect(&frameRect, MONITOR_DEFAULTTONEAREST), &info))
        return info.rcMonitor;
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

CRect CLxFullScreenImpl::FullScreenRect(CFrameWnd* frame, CWnd* viewHolder, const CRect& target, int extraBottom) const
{
    CRect window;
    frame->GetWindowRect(window);
    CRect inner;
    CView* view = frame->IsKindOf(RUNTIME_CLASS(CLxMDIFrameWnd)) ? nullptr : frame->GetActiveView();
    if (view != nullptr && view->GetSafeHwnd() != nullptr) {
        view->GetWindowRect(inner);
        // A view inside a splitter: the splitter covers the monitor. The splitter gives what the frame gains to its
        // last row and column, so a frame stretched by the active pane's rectangle would leave that pane (unless it
        // is the last) at its old size in a corner of the monitor, and push the other panes off it.
        if (viewHolder != nullptr && HasSplitterChild(viewHolder)) {
            for (CWnd* child = viewHolder->GetWindow(GW_CHILD); child != nullptr;
                 child = child->GetWindow(GW_HWNDNEXT)) {
                if (CWnd::FromHandlePermanent(child->GetSafeHwnd()) != nullptr &&
                    child->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
                    child->GetWindowRect(inner);
            }
        }
    } else {
        frame->GetClientRect(inner);
        frame->ClientToScreen(inner);
    }
    inner.bottom += extraBottom;
    CRect result = window;
    result.left -= inner.left - target.left;
    result.top -= inner.top - target.top;
    result.right += target.right - inner.right;
    result.bottom += target.bottom - inner.bottom;
    return result;
}

void CLxFullScreenImpl::AvoidAutoHideTaskbars(CRect& rect) const
{
    APPBARDATA state = {sizeof(state)};
    // The auto-hide bit alone: systems before Windows 7 (and Wine) also report their always-on-top bit, on there by
    // default, and a state of exactly 1 would then miss the auto-hide task bar this setting is for.
    const BOOL autoHide = (::SHAppBarMessage(ABM_GETSTATE, &state) & ABS_AUTOHIDE) != 0;
    struct Edge {
        UINT edge;
        LONG RECT::*side;
        int inward;
    };
    const Edge edges[] = {{ABE_BOTTOM, &RECT::bottom, -2},
                          {ABE_TOP, &RECT::top, 2},
                          {ABE_LEFT, &RECT::left, 2},
                          {ABE_RIGHT, &RECT::right, -2}};
    for (const Edge& e : edges) {
        APPBARDATA data = {sizeof(data)};
        data.uEdge = e.edge;
        if (::SHAppBarMessage(ABM_GETAUTOHIDEBAR, &data) != 0 && autoHide)
            rect.*(e.side) += e.inward;
    }
}

void CLxFullScreenImpl::SaveState(CFrameWnd* frame, BOOL mdi)
{
    CLxWorkspace* workspace = GetWorkspace();
    if (workspace == nullptr)
        return;
    m_strRegSection = workspace->sectionName;
    if (mdi)
        workspace->SaveMDIFrameState(frame, m_strRegSection);
    else
        workspace->SaveFrameWndState(frame, m_strRegSection);
    // DeleteState with a section also makes it the current one: what is saved while the mode is on goes there,
    // and LoadState brings m_strRegSection back on leaving.
    if (s_bSeparateState)
        workspace->DeleteState(L"FullScreeenState");
}

void CLxFullScreenImpl::LoadState(CFrameWnd* frame, BOOL mdi)
{
    CLxWorkspace* workspace = GetWorkspace();
    if (workspace == nullptr)
        return;
    workspace->restoreUserToolbars = FALSE;
    if (mdi)
        workspace->LoadMDIFrameState(frame, m_strRegSection);
    else
        workspace->LoadFrameWndState(frame, m_strRegSection);
}

void CLxFullScreenImpl::EnterFullScreen(CFrameWnd* frame)
{
    if (m_uiFullScreenCommand == static_cast<UINT>(-1))
        return;
    m_bMenuBarWasVisible = FALSE;
    CWnd* viewHolder = nullptr;
    if (!CanEnter(frame, viewHolder))
        return;
    const BOOL mdi = frame->IsKindOf(RUNTIME_CLASS(CLxMDIFrameWnd));
    frame->GetWindowRect(m_rectSaved);
    const CRect target = TargetArea(m_rectSaved);
    SaveState(frame, mdi);
    CLxMenuBar* menuBar = FrameMenuBar(m_pFrameImpl);
    if (menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr)
        m_bMenuBarWasVisible = menuBar->IsVisible();

    // With a visible ribbon bar, under composition a maximised frame is shown normal before it is stretched;
    // without composition a frame that is not maximised keeps the system's frame height below its view.
    BOOL showNormal = FALSE;
    int extraBottom = 0;
    CWnd* ribbon = m_pFrameImpl->ribbonBar;
    if (ribbon != nullptr && ribbon->GetSafeHwnd() != nullptr && ribbon->IsWindowVisible()) {
        const BOOL composition = g_globalUiData.IsCompositionEnabled();
        if (composition && frame->IsZoomed())
            showNormal = TRUE;
        else if (!composition && !frame->IsZoomed())
            extraBottom = ::GetSystemMetrics(SM_CYFRAME);
    }
    SetFrameRedraw(frame, FALSE);
    HideAllBars(frame);
    // The view takes the room of the hidden bars before it is measured.
    frame->RecalcLayout(TRUE);
    m_rectFullScreen = FullScreenRect(frame, viewHolder, target, extraBottom);
    if (m_bAvoidAutoHideTaskbars)
        AvoidAutoHideTaskbars(m_rectFullScreen);
    if (!CreateToolBar(frame, target)) {
        // Without its toolbar the mode could not be left: undo what entering did.
        m_bFullScreen = TRUE;
        RestoreState(frame);
        return;
    }
    m_bFullScreen = TRUE;
    if (showNormal)
        frame->ShowWindow(SW_SHOWNORMAL);
    frame->SetWindowPos(nullptr, m_rectFullScreen.left, m_rectFullScreen.top, m_rectFullScreen.Width(),
                        m_rectFullScreen.Height(), SWP_NOZORDER);
    ShowMenuBarInFullScreen(frame);
    SetFrameRedraw(frame, TRUE);
    RedrawFrame(frame);
    if (auto* mdiFrame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame);
        mdiFrame && mdiFrame->GetClientArea().IsTabGroupsMode())
        mdiFrame->AdjustClientArea();
}

void CLxFullScreenImpl::HideAllBars(CFrameWnd* frame)
{
    CLxDockManager* manager = m_pFrameImpl->dockManager;
    m_floatedPanes.clear();
    if (manager == nullptr)
        return;
    for (HWND window : CollectFullScreenBars(*manager, frame)) {
        auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, LiveWindow(window));
        if (bar == nullptr || bar->IsKindOf(RUNTIME_CLASS(CLxAutoHideDockBar)) ||
            bar->IsKindOf(RUNTIME_CLASS(CLxAutoHideToolBar)) || bar->IsKindOf(RUNTIME_CLASS(CLxDockBar)))
            continue;
        auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, bar);
        if (pane == nullptr) {
            if (bar->IsKindOf(RUNTIME_CLASS(CLxControlBar)))
                bar->ShowControlBar(FALSE, FALSE, FALSE);
            continue;
        }
        if (pane->IsTabbedDocument())
            continue;
        if (auto* tabbed = DYNAMIC_DOWNCAST(CLxTabbedControlBar, pane); tabbed != nullptr && KeepTabsThatStay(tabbed))
            continue;
        if (!pane->HideInFullScreen())
            continue;
        // An auto-hidden pane comes back through the saved layout's auto-hide records.
        const BOOL autoHidden = pane->IsAutoHideMode();
        if (autoHidden)
            pane->SetAutoHideMode(FALSE, 0xF000);
        if (CLxBaseTabbedBar* holder = pane->GetParentTabbedBar())
            holder->DetachPane(pane, FALSE);
        if (pane->CanFloat() && !pane->IsFloating()) {
            pane->FloatControlBar(kFloatOutOfWay, DockMethodRect, false);
            if (pane->IsFloating() && !autoHidden)
                m_floatedPanes.push_back(window);
        }
        pane->ShowControlBar(FALSE, FALSE, FALSE);
    }
    HideToolBars(frame);
}

void CLxFullScreenImpl::HideToolBars(CFrameWnd* frame)
{
    // By window, as the bars: floating one toolbar can destroy another's window and object.
    std::vector<HWND> toolBars;
    const CObList& all = CLxToolBar::GetAllToolBars();
    for (POSITION pos = all.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(all.GetNext(pos));
        if (bar->GetSafeHwnd() != nullptr && CWnd::FromHandlePermanent(bar->GetSafeHwnd()) == bar)
            toolBars.push_back(bar->GetSafeHwnd());
    }
    for (HWND window : toolBars) {
        auto* bar = DYNAMIC_DOWNCAST(CLxToolBar, LiveWindow(window));
        if (bar == nullptr || bar->GetTopLevelFrame() != frame || !bar->HideInFullScreen() ||
            bar->IsKindOf(RUNTIME_CLASS(CLxDropDownToolBar)) || bar == m_pToolBar)
            continue;
        // A menu bar that cannot float is taken as any other tool bar (the dock manager's bars are hidden already).
        if (bar->IsKindOf(RUNTIME_CLASS(CLxMenuBar)) && bar->CanFloat()) {
            bar->FloatControlBar(kMenuBarOutOfSight, DockMethodRect, false);
            bar->ShowControlBar(FALSE, FALSE, FALSE);
            continue;
        }
        CWnd* parent = bar->GetParent();
        if (parent == nullptr ||
            (!parent->IsKindOf(RUNTIME_CLASS(CLxDockBar)) && !parent->IsKindOf(RUNTIME_CLASS(CLxMiniFrameWnd))))
            continue;
        if (bar->CanFloat())
            bar->FloatControlBar(kFloatOutOfWay, DockMethodRect, false);
        bar->ShowControlBar(FALSE, FALSE, FALSE);
    }
}

BOOL CLxFullScreenImpl::CreateToolBar(CFrameWnd* frame, const CRect& target)
{
    auto* bar = new CLxFullScreenToolbar;
    if (!bar->CreateBar(frame, kFullScreenToolBarStyle, kFullScreenToolBarId)) {
        delete bar;
        return FALSE;
    }
    m_pToolBar = bar;
    CString label;
    CString title;
    {
        CLxLocalResource library;
        label.LoadString(kCloseFullScreenText);
        title.LoadString(kFullScreenTitle);
    }
    bar->InsertButton(new CLxToolbarButton(m_uiFullScreenCommand, -1, label, FALSE, TRUE));
    bar->SetEnabledAlignment(0);
    bar->SetWindowPos(nullptr, 100, 100, 100, 100, SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
    bar->SetWindowText(title);
    // The frame's layout would lay the bar out along its edge, out of its mini frame: it floats from outside the
    // frame's list, at the rectangle and not under the pointer.
    if (m_pFrameImpl->dockManager != nullptr)
        m_pFrameImpl->dockManager->RemoveControlBar(bar, FALSE, FALSE, FALSE, nullptr);
    bar->FloatControlBar(CRect(target.left + 100, target.top + 100, 200, 200), DockMethodRect, true);
    return TRUE;
}

void CLxFullScreenImpl::ShowMenuBarInFullScreen(CFrameWnd* frame)
{
    CLxMenuBar* menuBar = FrameMenuBar(m_pFrameImpl);
    if (!m_bShowMenuBar || menuBar == nullptr || menuBar->GetSafeHwnd() == nullptr)
        return;
    auto* mdi = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame);
    if (mdi != nullptr && !m_bDockMenuBar) {
        if (menuBar->CanFloat()) {
            mdi->DockControlBar(menuBar);
            menuBar->FloatControlBar(kFloatOutOfWay, DockMethodRect, true);
        }
    } else if (menuBar->CanFloat()) {
        if (mdi != nullptr)
            mdi->DockControlBar(menuBar);
        else if (auto* single = DYNAMIC_DOWNCAST(CLxFrameWnd, frame))
            single->DockControlBar(menuBar);
    }
    menuBar->ShowControlBar(TRUE, FALSE, FALSE);
}

void CLxFullScreenImpl::RedockFloatedPanes()
{
    // The saved layout puts docked panes back into their sliders, but takes none out of a mini frame: the panes
    // that entering floated dock again at the places they left first.
    for (HWND window : m_floatedPanes) {
        auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, LiveWindow(window));
        CLxMiniFrameWnd* miniFrame = pane != nullptr ? pane->GetParentMiniFrame() : nullptr;
        if (miniFrame != nullptr && pane->IsFloating())
            miniFrame->RedockBar();
    }
    m_floatedPanes.clear();
}

void CLxFullScreenImpl::RedrawFrame(CFrameWnd* frame)
{
    frame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE | RDW_FRAME);
}

void CLxFullScreenImpl::RestoreState(CFrameWnd* frame)
{
    if (m_uiFullScreenCommand == static_cast<UINT>(-1) || frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    if (m_pToolBar != nullptr) {
        CLxMiniFrameWnd* miniFrame = m_pToolBar->GetParentMiniFrame();
        if (miniFrame != nullptr)
            miniFrame->DestroyWindow();
        else if (m_pToolBar->GetSafeHwnd() != nullptr)
            m_pToolBar->DestroyWindow();
        delete m_pToolBar;
        m_pToolBar = nullptr;
    }
    m_bFullScreen = FALSE;
    const UINT place = SWP_NOZORDER;
    frame->SetWindowPos(nullptr, m_rectSaved.left, m_rectSaved.top, m_rectSaved.Width(), m_rectSaved.Height(), place);
    SetFrameRedraw(frame, FALSE);
    RedockFloatedPanes();
    const BOOL mdi = frame->IsKindOf(RUNTIME_CLASS(CLxMDIFrameWnd));
    LoadState(frame, mdi);
    // Loading may apply a window placement saved earlier: the frame goes back where it was on entry.
    frame->SetWindowPos(nullptr, m_rectSaved.left, m_rectSaved.top, m_rectSaved.Width(), m_rectSaved.Height(), place);
    SetFrameRedraw(frame, TRUE);
    RedrawFrame(frame);
    CLxMenuBar* menuBar = FrameMenuBar(m_pFrameImpl);
    if (menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr) {
        if (!m_bShowMenuBar && m_bMenuBarWasVisible) {
            menuBar->ShowControlBar(TRUE, FALSE, FALSE);
            if (menuBar->IsFloating())
                frame->SetFocus();
        }
        if (menuBar->IsAutoHidden())
            menuBar->ShowControlBar(FALSE, FALSE, FALSE);
    }
    if (auto* mdiFrame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame);
        mdiFrame && mdiFrame->GetClientArea().IsTabGroupsMode())
        mdiFrame->AdjustClientArea();
    // The frame's look is applied again; a ribbon bar that draws the caption lays itself out with it.
    BOOL lookApplied = FALSE;
    CLxBaseControlBar* ribbon = m_pFrameImpl->ribbonBar;
    if (ribbon != nullptr && ribbon->GetSafeHwnd() != nullptr) {
        if (ribbon->IsWindowVisible() && m_pFrameImpl->RibbonReplacesCaption()) {
            m_pFrameImpl->caption.OnChangeVisualManager();
            ribbon->AdjustLayout();
            lookApplied = TRUE;
        } else if (!ribbon->IsWindowVisible() && frame->IsZoomed()) {
            frame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        }
    }
    if (!lookApplied)
        m_pFrameImpl->caption.OnChangeVisualManager();
}
