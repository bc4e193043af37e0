// CLxMultiMiniFrameWnd: panes entering and leaving the tree, the caption, layout, docking out and the saved state.
#include "framework/Pch.h"
#include "uilib/docking/MultiMiniFrameWnd.h"

#include "framework/Archive.h"
#include "uilib/docking/BarContainer.h"
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingTargets.h"
#include "uilib/docking/Slider.h"
#include "uilib/docking/RecentDockInfo.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

#include <vector>

// Runs a floating frame that holds several docking panes at once, arranged in the container tree
// of containerManager. Panes come in by floating, by a drop at the cursor, by return to a
// remembered container or by taking over another frame's tree, and go out by removal or by docking
// the tree at a pane or frame edge. Such changes are mostly followed by the same steps: captions
// switched by the number of visible panes, the tree laid out in the client area, the roll-up timer
// reconsidered. A frame that may have become empty sends or posts itself
// LXMSG_CHECKEMPTYMINIFRAME, whose handler prunes the tree and decides between destroying, hiding
// and keeping the window.
IMPLEMENT_SERIAL(CLxMultiMiniFrameWnd, CLxMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

namespace {

// Changes neither place, size, order nor activation: SWP_FRAMECHANGED alone makes Windows compute
// the non-client area anew, which an unchanged size would otherwise not trigger.
constexpr UINT kFrameRefreshFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

// The registered message announcing a change of look.
const UINT multiFrameLookChangedMessage = CLxVisualManager::ChangeMessage();

// Moves pos on even when the entry is no docking pane and the answer is null, so a loop can skip
// the entry but must test the pane before using it.
CLxDockingControlBar* PaneAt(const CObList& list, POSITION& pos)
{
    return DYNAMIC_DOWNCAST(CLxDockingControlBar, list.GetNext(pos));
}

// The visible panes of a manager, in list order.
std::vector<CLxDockingControlBar*> VisiblePanes(const CLxBarContainerManager& manager)
{
    // A copy of the pointers, so that callers may dock, tab or remove panes while they loop;
    // walking the manager's own list would break when an entry leaves it.
    std::vector<CLxDockingControlBar*> panes;
    const CObList& list = manager.GetControlBarList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CLxDockingControlBar* pane = PaneAt(list, pos);
        // The pane's own style bit is tested, not IsWindowVisible, so a pane that is shown within
        // a hidden frame still counts as visible.
        if (pane != nullptr && pane->GetSafeHwnd() != nullptr && (pane->GetStyle() & WS_VISIBLE))
            panes.push_back(pane);
    }
    return panes;
}

} // namespace

BEGIN_MESSAGE_MAP(CLxMultiMiniFrameWnd, CLxMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_REGISTERED_MESSAGE(LXMSG_CHECKEMPTYMINIFRAME, OnCheckEmptyMultiFrame)
    ON_REGISTERED_MESSAGE(multiFrameLookChangedMessage, OnChangeVisualManager)
END_MESSAGE_MAP()

CLxMultiMiniFrameWnd::CLxMultiMiniFrameWnd()
{
    // The base starts with TRUE. With that value OnLButtonDblClk would redock on every
    // double-click and never maximize.
    m_holdsToolBar = FALSE;
}

int CLxMultiMiniFrameWnd::OnCreate(LPCREATESTRUCT create)
{
    // -1 makes the window creation fail, so the tree is not set up for a frame without a window.
    if (CLxMiniFrameWnd::OnCreate(create) == -1)
        return -1;
    // The tree is tied to the frame here rather than in the constructor, as the window exists only
    // now.
    containerManager.Create(this, nullptr, nullptr);
    return 0;
}

// ---- Counting and finding ----

int CLxMultiMiniFrameWnd::GetControlBarCount() const
{
    // Hidden panes count as well, so 0 means that the tree lists no pane at all, not that nothing
    // is shown.
    return static_cast<int>(containerManager.GetControlBarList().GetCount());
}

int CLxMultiMiniFrameWnd::GetVisibleBarCount() const
{
    return containerManager.GetVisibleBarCount();
}

// Gives the first visible pane even when several are visible. Code that needs it to be the only
// one checks GetVisibleBarCount for 1 first, as GetCaptionText and OnBarsChanged do.
CLxBaseControlBar* CLxMultiMiniFrameWnd::GetSingleVisibleBar() const
{
    return containerManager.GetFirstVisibleBar();
}

// Tries the held bar, then the first visible pane, then the first pane of the tree even if hidden;
// null only when all three fail.
CLxBaseControlBar* CLxMultiMiniFrameWnd::GetFirstBar() const
{
    if (CLxBaseControlBar* bar = CLxMiniFrameWnd::GetFirstBar())
        return bar;
    if (CLxBaseControlBar* bar = GetSingleVisibleBar())
        return bar;
    return containerManager.GetFirstControlBar();
}

BOOL CLxMultiMiniFrameWnd::CanBeTabbed() const
{
    return containerManager.CanAllBarsBeTabbed();
}

// One pane is enough, but the consent must be mutual: the bar accepts the pane and the pane
// accepts the bar. A null bar or an empty tree gives FALSE.
BOOL CLxMultiMiniFrameWnd::CanAcceptBarHere(CLxBaseControlBar* bar) const
{
    if (bar == nullptr)
        return FALSE;
    const CObList& list = containerManager.GetControlBarList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CLxDockingControlBar* pane = PaneAt(list, pos);
        if (pane != nullptr && bar->CanAcceptBar(pane) && pane->CanAcceptBar(bar))
            return TRUE;
    }
    return FALSE;
}

void CLxMultiMiniFrameWnd::GetCaptionText(CString& text) const
{
    // Cleared first, so the text stays empty when neither a pane nor the application supplies one.
    text.Empty();
    // With one visible pane the frame's caption stands in for the pane's own, which OnBarsChanged
    // hides. With none or with two or more, the application name is used: hiding one of two panes
    // changes the caption from that name to the remaining pane's title.
    if (GetVisibleBarCount() == 1) {
        if (CLxBaseControlBar* bar = GetSingleVisibleBar())
            bar->GetWindowText(text);
        return;
    }
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pszAppName != nullptr)
        text = app->m_pszAppName;
}

// The outputs count only when a pane is answered; on a miss onTabs is left as the caller set it.
CLxDockingControlBar* CLxMultiMiniFrameWnd::PaneAtCursor(DWORD& side, BOOL& onTabs)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CLxDockingControlBar* pane = nullptr;
    BOOL onTabArea = FALSE;
    BOOL onCaption = FALSE;
    if (!CLxDockingTargets::HitTestBarContainer(&containerManager, cursor, pane, side, onTabArea, onCaption))
        return nullptr;
    // A point on the target's caption is treated like one on its tabs: in both cases
    // MergeMiniFrame joins as tabs instead of splitting the target.
    onTabs = onTabArea || onCaption;
    return pane;
}

void CLxMultiMiniFrameWnd::FindDockTargetAt(CPoint point, CRect& rect, int& code, CLxBaseControlBar*& pane)
{
    FindDockTargetFor(nullptr, point, rect, code, pane);
}

void CLxMultiMiniFrameWnd::FindDockTargetFor(CWnd* dragged, CPoint point, CRect& rect, int& code,
                                             CLxBaseControlBar*& pane)
{
    rect.SetRectEmpty();
    code = DockTargetNone;
    pane = nullptr;
    // A rolled-up frame offers no target. The outputs were reset above, so the caller reads an
    // empty rectangle, DockTargetNone and a null pane.
    if (m_rolledUp)
        return;
    BOOL asTab = FALSE;
    CLxDockingControlBar* target = nullptr;
    CLxDockingTargets::GetDockingTargetInContainer(&containerManager, dragged, point, rect, asTab, target);
    pane = target;
    // The code stays DockTargetNone without a target, whatever the rectangle holds.
    if (target != nullptr)
        code = asTab ? DockTargetTab : DockTargetEdge;
}

void CLxMultiMiniFrameWnd::CalcExpectedDockedRect(CWnd* window, CPoint point, CRect& rect, BOOL& drawTab,
                                                  CLxBaseControlBar*& target)
{
    rect.SetRectEmpty();
    drawTab = FALSE;
    target = nullptr;
    auto* dragged = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, window);
    // The dragged window may be a mini frame, which is judged by its first bar, or a bar itself.
    // Any other window gives null and is refused below.
    CLxBaseControlBar* bar = dragged != nullptr ? dragged->GetFirstBar() : DYNAMIC_DOWNCAST(CLxBaseControlBar, window);
    // The frame is no target for itself; the outputs already say that nothing would be docked.
    if (window == this || bar == nullptr || !(bar->GetBarStyle() & 0x40))
        return;
    int code = 0;
    FindDockTargetFor(window, point, rect, code, target);
    drawTab = code == DockTargetTab;
}

CLxBaseControlBar* CLxMultiMiniFrameWnd::HitTestBar(CPoint point, int sensitivity, BOOL visibleOnly)
{
    // Only the frame's own visibility is tested here; the search for the pane is left to the tree.
    if (visibleOnly && !IsWindowVisible())
        return nullptr;
    BOOL tabArea = FALSE;
    BOOL caption = FALSE;
    return containerManager.ControlBarFromPoint(point, sensitivity, TRUE, tabArea, caption);
}

// ---- Panes entering and leaving ----

void CLxMultiMiniFrameWnd::SetFloatingBar(CLxBaseControlBar* bar)
{
    auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, bar);
    // Only the first pane comes in this way. When the tree already holds panes, the call does no
    // more than reconsider the roll-up timer.
    if (pane != nullptr && containerManager.IsEmpty()) {
        // The pane is in the tree before the base makes it the held bar, so the counting methods
        // overridden here already include it during the base call.
        containerManager.AddControlBar(pane);
        CLxMiniFrameWnd::SetFloatingBar(bar);
    }
    EnableRollUpForBar();
}

// Only enters the bar in the floating-bar map. The tree is not touched and the neighbour and the
// flag are ignored, so placing the pane is up to the caller.
BOOL CLxMultiMiniFrameWnd::InsertControlBar(CLxBaseControlBar* bar, CLxBaseControlBar*, BOOL)
{
    RegisterFloatingBar(bar, TRUE);
    return TRUE;
}

int CLxMultiMiniFrameWnd::RemoveControlBar(CLxBaseControlBar* bar, BOOL destroy, BOOL hideWhenEmpty)
{
    auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, bar);
    if (pane != nullptr) {
        // The tree lets go of the pane first, as the branches below choose by what is left.
        containerManager.RemoveControlBarFromContainer(pane);
        if (containerManager.IsEmpty()) {
            CLxMiniFrameWnd::RemoveControlBar(bar, FALSE, FALSE);
            // The handle is dropped once no window object stands behind it, so that GetFirstBar
            // does not rely on a window that is gone.
            if (CWnd::FromHandlePermanent(m_barWindow) == nullptr)
                m_barWindow = nullptr;
        } else {
            // Panes are left: the first of them becomes the held bar, whichever pane was removed.
            CLxMiniFrameWnd::ReplaceControlBar(bar, containerManager.GetFirstControlBar());
        }
    } else {
        CLxMiniFrameWnd::RemoveControlBar(bar, FALSE, hideWhenEmpty);
    }
    // Taken when the frame is to stay or still holds panes. With three panes and destroy set, one
    // removal leaves 2, so the layout is redone and no check is posted.
    if (!destroy || GetControlBarCount() != 0) {
        // The caption may have been hidden while the pane was alone in the frame; it needs it back
        // wherever it goes next.
        if (pane != nullptr && pane->GetSafeHwnd() != nullptr)
            pane->ShowCaption(TRUE);
        // The panes left switch their captions as their number asks: a pane left alone would otherwise show its
        // caption under the frame's.
        OnBarsChanged();
        AdjustLayout();
        if (m_hWnd != nullptr)
            SendMessage(WM_NCPAINT);
    } else if (m_hWnd != nullptr) {
        PostMessage(LXMSG_CHECKEMPTYMINIFRAME);
    }
    // Also when not asked to destroy: an emptied frame would otherwise stay as an empty window.
    if (m_hWnd != nullptr && GetControlBarCount() == 0)
        PostMessage(LXMSG_CHECKEMPTYMINIFRAME);
    // Stops the timer only when no visible pane left still asks for rolling up.
    DisableRollUpForBar();
    return GetControlBarCount();
}

void CLxMultiMiniFrameWnd::ReplaceControlBar(CLxBaseControlBar* oldBar, CLxBaseControlBar* newBar)
{
    auto* oldPane = DYNAMIC_DOWNCAST(CLxDockingControlBar, oldBar);
    auto* newPane = DYNAMIC_DOWNCAST(CLxDockingControlBar, newBar);
    // Both must be docking panes for the tree to swap them; the held bar below is updated in
    // either case.
    if (oldPane != nullptr && newPane != nullptr)
        containerManager.ReplaceControlBar(oldPane, newPane);
    // The held-bar handle follows, so that it never names a pane that left.
    CLxMiniFrameWnd::ReplaceControlBar(oldBar, newBar);
    EnableRollUpForBar();
}

void CLxMultiMiniFrameWnd::OnBarsChanged()
{
    // Nothing is switched while the frame is hidden, so code that shows the frame has to call this
    // after ShowWindow, as OnShowPane does.
    if (m_hWnd == nullptr || !IsWindowVisible())
        return;
    // A lone visible pane hides its caption, since the frame's caption already shows its title.
    // From two on, each pane needs its own to be told apart and dragged.
    if (GetVisibleBarCount() == 1) {
        if (CLxBaseControlBar* pane = GetSingleVisibleBar())
            pane->ShowCaption(FALSE);
    } else {
        containerManager.ShowPaneCaptions(TRUE);
    }
}

// Answers TRUE when the pane was not inserted and FALSE when it was, the same sense as
// MergeMiniFrame.
BOOL CLxMultiMiniFrameWnd::DockPaneAtCursor(CLxDockingControlBar* pane)
{
    if (pane == nullptr)
        return TRUE;
    DWORD side = 0;
    BOOL onTabs = FALSE;
    CLxDockingControlBar* target = PaneAtCursor(side, onTabs);
    // A point that names no side, or the pane itself as target, leaves everything untouched, as
    // the pane is undocked only afterwards.
    if (target == nullptr || side == 0 || target == pane)
        return TRUE;
    pane->UndockControlBar(FALSE);
    // Read after the undocking, so it is the parent that the pane has at the moment of the move.
    // OnAfterChangeParent gets it once SetParent is done, and FloatRefusedPane may need it as the
    // way back.
    CWnd* oldParent = pane->GetParent();
    pane->SetParent(this);
    pane->OnAfterChangeParent(oldParent);
    if (!containerManager.InsertControlBar(pane, target, side)) {
        // No tree took the pane: it floats again on its own, and the caller learns that it was not inserted (it
        // would otherwise count the pane docked while it sits in no frame's tree).
        FloatRefusedPane(pane, oldParent);
        EnableRollUpForBar();
        AdjustLayout();
        return TRUE;
    }
    // Entered in the floating-bar map only once the tree has taken the pane, so a refused pane is
    // not registered by this frame.
    RegisterFloatingBar(pane, TRUE);
    OnBarsChanged();
    AdjustLayout();
    // The frame's caption can change from the pane's title to the application name when a second
    // pane arrives, so the non-client area is painted again.
    SendMessage(WM_NCPAINT);
    EnableRollUpForBar();
    if (pane->TakesFocusWhenFloated())
        pane->SetFocus();
    AdjustLayout();
    return FALSE;
}

void CLxMultiMiniFrameWnd::FloatRefusedPane(CLxDockingControlBar* pane, CWnd* oldParent)
{
    // Back into the mini frame it left when that holds nothing else now, else into a new one at its place.
    auto* home = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, oldParent);
    // The old parent serves only if it is another mini frame with a live window and no bars left.
    // If it still holds one, its SetFloatingBar might not take the pane.
    if (home == nullptr || home == this || home->GetSafeHwnd() == nullptr || home->GetControlBarCount() != 0) {
        CRect rect;
        pane->GetWindowRect(rect);
        home = pane->CreateDefaultMiniFrame(rect);
        if (home == nullptr)
            return;
    }
    // Parent first, then the held bar, then captions and layout: the new frame lays out a pane
    // that is already its child.
    pane->SetParent(home);
    pane->OnAfterChangeParent(this);
    home->SetFloatingBar(pane);
    home->OnBarsChanged();
    home->AdjustLayout();
    // Shows the frame without activating it, so the focus stays where it was.
    home->ShowWindow(SW_SHOWNA);
}

// Brings a pane back to the container it remembers. FALSE, with nothing changed, when the pane is
// null or remembers neither a container nor a tab container.
BOOL CLxMultiMiniFrameWnd::AddRecentPane(CLxDockingControlBar* pane)
{
    if (pane == nullptr)
        return FALSE;
    CLxRecentDockInfo& info = pane->GetRecentDockInfo();
    CLxBarContainer* recent = info.GetRecentContainer(FALSE);
    CLxBarContainer* tabContainer = info.GetRecentTabContainer(FALSE);
    if (recent == nullptr && tabContainer == nullptr)
        return FALSE;
    CWnd* oldParent = pane->GetParent();
    pane->SetParent(this);
    pane->OnAfterChangeParent(oldParent);
    RegisterFloatingBar(pane, TRUE);
    if (recent != nullptr) {
        CLxDockingControlBar* added = containerManager.AddControlBarToRecentContainer(pane, recent);
        // The tree may name a pane other than the one given, so the steps below work with its
        // answer and fall back to the given pane on null.
        if (added == nullptr)
            added = pane;
        if (CWnd::FromHandlePermanent(m_barWindow) == nullptr)
            m_barWindow = added->GetSafeHwnd();
        // Being the only visible pane means that no other pane's place is disturbed, so the frame
        // may return to its recent floating rectangle.
        if (GetVisibleBarCount() == 1 && GetSingleVisibleBar() == added)
            MoveToRecentFloatRect();
        // Also shows the frame, switches the captions and lays out the tree, which is why this
        // branch does none of that itself.
        OnShowPane(added, TRUE);
    } else {
        // The pane was a tab here: it joins the pane it was a tab with while that one keeps its place.
        CLxDockingControlBar* neighbour =
            info.IsRecentFirstBar(FALSE) ? tabContainer->GetLeftBar() : tabContainer->GetRightBar();
        if (neighbour != nullptr) {
            pane->AttachToTabbedPane(neighbour, DockMethodDoubleClick, TRUE, nullptr);
            neighbour->ShowControlBar(TRUE, FALSE, TRUE);
            AdjustLayout();
        } else {
            // The former neighbour is gone, so the pane takes the place in the tab container
            // directly instead of becoming a tab.
            CLxDockingControlBar* added = containerManager.AddControlBarToRecentContainer(pane, tabContainer);
            OnShowPane(added != nullptr ? added : pane, TRUE);
        }
    }
    EnableRollUpForBar();
    return TRUE;
}

BOOL CLxMultiMiniFrameWnd::DockPaneToRecentPlace(CLxDockingControlBar* pane)
{
    if (pane == nullptr)
        return FALSE;
    // Taken out of the map before docking, so that the pane is not found as floating once it is
    // docked.
    RegisterFloatingBar(pane, FALSE);
    return pane->DockToDockBar(nullptr, nullptr, DockMethodDoubleClick);
}

// Takes over the tree of another multi-pane frame at the pane under the cursor. TRUE means nothing
// was taken and the other frame floats on; FALSE means the panes are now here.
BOOL CLxMultiMiniFrameWnd::MergeMiniFrame(CLxMiniFrameWnd* other, int dockMethod)
{
    auto* source = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, other);
    CLxBaseControlBar* single = source != nullptr ? source->GetSingleVisibleBar() : nullptr;
    if (source == nullptr || source == this || single == nullptr || (single->GetEnabledAlignment() & 0xF000) == 0)
        return TRUE;
    if (dockMethod != DockMethodMouse && dockMethod != DockMethodOutline)
        return TRUE;
    DWORD side = 0;
    BOOL onTabs = FALSE;
    CLxDockingControlBar* target = PaneAtCursor(side, onTabs);
    if (target == nullptr)
        return TRUE;
    // A hit without a side splits at the left here, whereas DockPaneAtCursor refuses it. The value
    // matters only when the panes do not join as tabs.
    if (side == 0)
        side = kBarAlignLeft;
    // The window on which a mouse drag will go on. When the panes join as tabs, a tabbed pane can
    // be dissolved into the target, so its first visible tab is chosen instead.
    CWnd* continuing = single;
    if (auto* tabbed = onTabs ? DYNAMIC_DOWNCAST(CLxBaseTabbedBar, single) : nullptr) {
        int index = -1;
        if (CWnd* tab = tabbed->GetFirstVisibleTab(index))
            continuing = tab;
    }
    // Kept as a handle, since the merge may destroy the window; looking the handle up afterwards
    // gives null then, while a pointer would dangle.
    const HWND continuingHandle = continuing->GetSafeHwnd();
    CLxBarContainerManager& sourceManager = source->GetContainerManager();
    const BOOL added = onTabs ? containerManager.AddContainerManagerToTabbedBar(target, &sourceManager)
                              : containerManager.AddContainerManagerToBar(target, side, &sourceManager, TRUE);
    if (!added)
        return TRUE;
    // Posted: the source may be inside its own drag handler, which must not see its object deleted.
    source->PostMessage(LXMSG_CHECKEMPTYMINIFRAME);
    // Panes that did not move over keep the source alive, so it goes back to where it was before
    // the drag.
    if (!source->GetContainerManager().IsEmpty()) {
        const CRect rect = source->GetRecentFloatRect();
        source->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // As after every change of panes; the panes taken over already show their captions, so it changes nothing.
    OnBarsChanged();
    AdjustLayout();
    // Only a control bar can go on dragging: any other window shown first is a fixed tab, destroyed with its
    // tabbed pane when that pane's tabs joined the target, so no window is left to take a press.
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, CWnd::FromHandlePermanent(continuingHandle));
    // Only a mouse drag goes on after the merge; an outline drag docks at its end, with no drag
    // left to hand over.
    if (dockMethod == DockMethodMouse && bar != nullptr)
        bar->EnterDragMode(TRUE);
    EnableRollUpForBar();
    return FALSE;
}

// ---- Docking out ----

BOOL CLxMultiMiniFrameWnd::DockOnTarget(int method, CLxBaseControlBar* target)
{
    return DockPanesOnTarget(method, target, DockMethodMouse);
}

BOOL CLxMultiMiniFrameWnd::DockPanesOnTarget(int method, CLxBaseControlBar* target, int dockMethod)
{
    auto* targetPane = DYNAMIC_DOWNCAST(CLxDockingControlBar, target);
    if (method != 1 && method != 2)
        return TRUE;
    // Joining as a tab needs a target pane that can be tabbed, while method 1 also works without a
    // target, at the edge of the main frame.
    if (method == 2 && (targetPane == nullptr || !targetPane->CanBeTabbed()))
        return TRUE;
    CLxDockManager* manager = GetDockManager();
    if (manager == nullptr)
        return TRUE;
    std::vector<CLxDockingControlBar*> panes = VisiblePanes(containerManager);
    CLxDockingControlBar* first = panes.empty() ? nullptr : panes.front();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // Handles, not pointers, go to AfterDockPanes, because docking may destroy a pane's window and
    // object in between.
    std::vector<HWND> handles;
    for (CLxDockingControlBar* pane : panes) {
        // Stored while the panes are still in this tree; after the docking their floating places
        // could no longer be read from it.
        pane->StoreRecentDockPosition();
        handles.push_back(pane->GetSafeHwnd());
    }
    if (targetPane != nullptr) {
        CLxDockingControlBar* head = containerManager.GetFirstControlBar();
        // The first pane speaks for the whole tree: it and the target must accept each other
        // before anything is moved.
        if (head == nullptr || !head->CanAcceptBar(targetPane) || !targetPane->CanAcceptBar(head))
            return TRUE;
        // The frame's only pane, hidden during an outline drag, docks visible.
        if (!(head->GetStyle() & WS_VISIBLE) && GetControlBarCount() == 1 &&
            (head->GetDockingMode() & DockingModeOutline))
            head->ModifyStyle(0, WS_VISIBLE);
    }
    if (method == 2) {
        // The loop runs over a copy, as attaching a pane as a tab takes it out of this tree.
        for (CLxDockingControlBar* pane : VisiblePanes(containerManager)) {
            RegisterFloatingBar(pane, FALSE);
            pane->AttachToTabbedPane(targetPane, dockMethod, TRUE, nullptr);
        }
        // Panes hidden in the frame keep it: it goes back to where the drag took it from.
        ShowWindow(SW_HIDE);
        MoveToRecentFloatRect();
        SendMessage(WM_CANCELMODE);
        PostMessage(LXMSG_CHECKEMPTYMINIFRAME);
        return TRUE;
    }
    if (targetPane != nullptr) {
        DWORD side = 0;
        // The cursor position, read before any pane moved, decides the side of the target, and the
        // tree is then handed over at that side. Failure of either step leaves the frame floating.
        if (!CLxDockingTargets::ComputeDockingRect(cursor, targetPane, g_dockSensitivity, manager, FALSE, side,
                                                   kBarAlignAny) ||
            !targetPane->CollectSliderPanes(&containerManager, side))
            return TRUE;
    } else if (!DockTreeAtFrameEdge(manager, cursor)) {
        return TRUE;
    }
    // Posted, as the frame may be inside its own drag handler; an emptied frame hides until the check destroys it.
    PostMessage(LXMSG_CHECKEMPTYMINIFRAME);
    MoveToRecentFloatRect();
    // A mouse drag of the frame goes on with its first pane, now docked.
    if (dockMethod == DockMethodMouse && first != nullptr && m_inDragMode) {
        // This frame leaves drag mode and frees the capture first, so that the pane can start its
        // own drag on the same pressed button.
        EndDragMode();
        first->EnterDragMode(FALSE);
    }
    if (targetPane != nullptr)
        targetPane->RecalcPlacement();
    else if (first != nullptr)
        first->AdjustDockSiteLayout(nullptr);
    AfterDockPanes(handles);
    // The tree can still list panes that did not dock; then the frame stays and its roll-up is
    // reconsidered.
    if (containerManager.IsEmpty())
        ShowWindow(SW_HIDE);
    else
        EnableRollUpForBar();
    return FALSE;
}

// Docks the visible tree behind one new slider at the main frame's edge under the cursor. FALSE
// when no pane is visible, there is no dock site, no edge is near or no slider could be made.
BOOL CLxMultiMiniFrameWnd::DockTreeAtFrameEdge(CLxDockManager* manager, CPoint cursor)
{
    DWORD alignment = 0;
    BOOL outer = FALSE;
    CLxDockingControlBar* first = containerManager.GetFirstVisibleBar();
    CFrameWnd* site = manager != nullptr ? manager->GetDockSite() : nullptr;
    if (first == nullptr || site == nullptr || !manager->FindDockEdge(cursor, alignment, outer))
        return FALSE;
    CLxSlider* slider = first->CreateDefaultSlider(alignment, site);
    if (slider == nullptr)
        return FALSE;
    // The tree keeps its proportions and takes no more of the frame than one docked pane may.
    CRect bounds;
    // The rectangle is limited in screen coordinates and only then converted, as the containers
    // are sized in this frame's client coordinates.
    containerManager.GetWindowRect(bounds);
    manager->LimitDockedRect(bounds, alignment);
    ScreenToClient(bounds);
    HDWP batch = nullptr;
    containerManager.ResizeBarContainers(bounds, batch);
    // Docked panes leave the floating-bar map (it would still find them as floating) and remember the edge.
    for (CLxDockingControlBar* pane : VisiblePanes(containerManager))
        RegisterFloatingBar(pane, FALSE);
    // For an outer edge the slider is placed with the dock manager before it gets the tree;
    // otherwise it gets the tree first and is placed afterwards.
    if (outer) {
        manager->AddControlBar(slider, FALSE, FALSE, TRUE);
        slider->AddContainerManager(&containerManager, TRUE);
    } else {
        slider->AddContainerManager(&containerManager, FALSE);
        manager->AddControlBar(slider);
    }
    // The panes are read from the slider's manager now, since the tree has been handed to it.
    for (CLxDockingControlBar* pane : VisiblePanes(*slider->GetContainerManager()))
        pane->GetRecentDockInfo().recentAlignment = alignment;
    return TRUE;
}

void CLxMultiMiniFrameWnd::AfterDockPanes(const std::vector<HWND>& handles)
{
    for (HWND handle : handles) {
        // A handle whose window was destroyed during the docking finds no object and is skipped.
        if (auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, CWnd::FromHandlePermanent(handle)))
            pane->AfterDockDefault();
    }
}

CLxBaseControlBar* CLxMultiMiniFrameWnd::FindTargetForBar(BOOL& docked)
{
    docked = FALSE;
    if (!CanDockNow())
        return nullptr;
    std::vector<HWND> handles;
    for (CLxDockingControlBar* pane : VisiblePanes(containerManager))
        handles.push_back(pane->GetSafeHwnd());
    // Where the drag's outline or lit marker showed the panes going.
    CLxBaseControlBar* target = m_dragFrame.finalTarget;
    // The numbers are the methods of DockPanesOnTarget: 2 joins the target as tabs, 1 docks at its
    // edge.
    const int kind = m_dragFrame.dockAsTab ? 2 : 1;
    CWnd* focus = CWnd::GetFocus();
    const HWND focusHandle = focus != nullptr ? focus->GetSafeHwnd() : nullptr;
    auto* other = target != nullptr ? DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, target->GetParentMiniFrame()) : nullptr;
    // A target inside another multi-pane frame goes to that frame's merge, which answers FALSE on
    // success, hence the negation.
    if (other != nullptr && other != this)
        docked = !other->MergeMiniFrame(this, DockMethodOutline);
    else
        docked = !DockPanesOnTarget(kind, target, DockMethodOutline);
    // Docking may have moved the focus or destroyed the window that had it, so it is given back
    // only to a window that still exists.
    if (::IsWindow(focusHandle))
        ::SetFocus(focusHandle);
    if (docked)
        AfterDockPanes(handles);
    // Null even after docking, as several panes may have docked and no single one stands for them;
    // callers read docked.
    return nullptr;
}

LRESULT CLxMultiMiniFrameWnd::RedockBar()
{
    // Back to the normal size first, so the places stored next are not those of a maximized frame.
    RestoreSize();
    std::vector<CLxDockingControlBar*> panes = VisiblePanes(containerManager);
    // All places are stored before the first pane leaves, because each departure changes the tree
    // that the others' places refer to.
    for (CLxDockingControlBar* pane : panes)
        pane->StoreRecentDockPosition();
    CLxDockManager* manager = GetDockManager();
    // The frame may be destroyed while its panes dock, so the handle is kept aside and tested
    // before this object is used again.
    const HWND self = GetSafeHwnd();
    for (CLxDockingControlBar* pane : panes) {
        RegisterFloatingBar(pane, FALSE);
        pane->DockToDockBar(nullptr, nullptr, DockMethodDoubleClick);
    }
    g_globalUtils.ForceAdjustLayout(manager, FALSE, FALSE, FALSE);
    // Sent, not posted, so the emptied frame goes at once. The object may be deleted by then, so
    // nothing after this may touch a member.
    if (::IsWindow(self))
        SendMessage(LXMSG_CHECKEMPTYMINIFRAME);
    return 0;
}

void CLxMultiMiniFrameWnd::OnLButtonDblClk(UINT flags, CPoint point)
{
    CLxDockManager* manager = GetDockManager();
    // Maximizing needs both switches of the dock manager; without either, or without a manager, a
    // double-click docks the panes back.
    if (HoldsToolBar() || manager == nullptr || !manager->floatingMaximize || !manager->captionDblClickMaximize) {
        RedockBar();
        return;
    }
    // The restore rectangle tells the state: empty means not maximized, so the double-click
    // maximizes, and otherwise it restores.
    if (m_restoreRect.IsRectEmpty())
        MaximizeToWorkArea();
    else
        RestoreSize();
    UNUSED(flags);
    UNUSED(point);
}

// ---- Showing and layout ----

void CLxMultiMiniFrameWnd::StoreRecentPanePosition(CLxBaseControlBar* pane)
{
    auto* docking = DYNAMIC_DOWNCAST(CLxDockingControlBar, pane);
    if (docking == nullptr)
        return;
    BOOL left = FALSE;
    // No tab neighbour is given, so the place remembered is a container of its own.
    docking->GetRecentDockInfo().SetInfo(containerManager.FindContainer(docking, left), nullptr);
}

void CLxMultiMiniFrameWnd::StoreRecentTabPosition(CLxBaseControlBar* pane, CLxBaseControlBar* neighbour)
{
    auto* docking = DYNAMIC_DOWNCAST(CLxDockingControlBar, pane);
    auto* next = DYNAMIC_DOWNCAST(CLxDockingControlBar, neighbour);
    if (docking == nullptr || next == nullptr)
        return;
    BOOL left = FALSE;
    // The neighbour's container is looked up, not the pane's: a tab has its place in the tree
    // through the pane it is tabbed with.
    CLxBarContainer* container = containerManager.FindContainer(next, left);
    docking->GetRecentDockInfo().SetInfo(container, next);
}

void CLxMultiMiniFrameWnd::OnShowPane(CLxBaseControlBar* bar, BOOL show)
{
    // The tree learns of the change first, as the test of its root below depends on it.
    if (auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, bar))
        containerManager.OnShowControlBar(pane, show);
    if (show) {
        // Shown without activation, so a pane made visible by the program does not take the
        // activation from the user's window.
        ShowWindow(SW_SHOWNOACTIVATE);
        EnableRollUpForBar();
    } else if (!containerManager.IsRootContainerVisible()) {
        ShowWindow(SW_HIDE);
        DisableRollUpForBar();
    }
    // After the frame is shown or hidden, since OnBarsChanged does nothing for a hidden frame.
    OnBarsChanged();
    AdjustLayout();
    RefreshFrame();
}

void CLxMultiMiniFrameWnd::MoveToRecentFloatRect()
{
    const CRect rect = m_recentFloatRect;
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxMultiMiniFrameWnd::RefreshFrame()
{
    if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, kFrameRefreshFlags);
}

void CLxMultiMiniFrameWnd::AdjustLayout()
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    // The pane moves are collected and applied together, which avoids drawing the intermediate
    // layouts. 20 is only the initial room, which Windows enlarges as needed.
    HDWP batch = ::BeginDeferWindowPos(20);
    containerManager.ResizeBarContainers(client, batch);
    // Windows gives a null handle when the batch cannot be made or enlarged, and such a handle
    // must not be ended.
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
    if (!g_paneMinSizeEnabled)
        return;
    CRect bounds;
    containerManager.GetWindowRect(bounds);
    ScreenToClient(bounds);
    // Only growth counts. With a client area of 200 x 150 and panes needing 260 x 140, growX is 60
    // and growY is max(0, -10) = 0, so the window gets 60 wider and keeps its height.
    const int growX = std::max(0, bounds.Width() - client.Width());
    const int growY = std::max(0, bounds.Height() - client.Height());
    if (growX > 0 || growY > 0) {
        CRect window;
        GetWindowRect(window);
        // The new size comes back through OnSize into this method; that pass finds no growth once
        // the client area holds the panes.
        SetWindowPos(nullptr, 0, 0, window.Width() + growX, window.Height() + growY,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CLxMultiMiniFrameWnd::OnSize(UINT type, int cx, int cy)
{
    // Calls CWnd directly, past the mini frame's own handler, because the layout here is that of a
    // whole tree.
    CWnd::OnSize(type, cx, cy);
    AdjustLayout();
    // The buttons sit in the caption, whose width has just changed, so they are placed before the
    // non-client area is painted.
    ArrangeCaptionButtons();
    SendMessage(WM_NCPAINT);
}

void CLxMultiMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CSize minimum(0, 0);
    // The minimum comes from the whole tree rather than one bar, so the user cannot size the frame
    // below what its panes need together.
    containerManager.GetMinSize(minimum);
    CalcMinimumSize(minimum, info);
    CWnd::OnGetMinMaxInfo(info);
}

void CLxMultiMiniFrameWnd::OnSetFocus(CWnd* oldWnd)
{
    CWnd::OnSetFocus(oldWnd);
    auto* last = DYNAMIC_DOWNCAST(CLxDockingControlBar, CWnd::FromHandlePermanent(lastFocusedPaneHandle));
    // The remembered pane may have been docked elsewhere since, and must then not draw the focus
    // out of this frame, so it has to be in the tree still.
    if (last != nullptr && containerManager.GetControlBarList().Find(last) != nullptr && ::IsWindow(last->m_hWnd)) {
        last->SetFocus();
        return;
    }
    CLxBaseControlBar* first = GetSingleVisibleBar();
    if (first != nullptr && ::IsWindow(first->GetSafeHwnd()) &&
        (lastFocusedPaneHandle != nullptr || first->TakesFocusWhenFloated()))
        first->SetFocus();
}

// One visible pane with the ability bit 0x10 is enough to start the timer for the whole frame.
void CLxMultiMiniFrameWnd::EnableRollUpForBar()
{
    for (CLxDockingControlBar* pane : VisiblePanes(containerManager)) {
        if (pane->GetAbilityFlags() & 0x10) {
            StartRollUpTimer();
            return;
        }
    }
}

void CLxMultiMiniFrameWnd::DisableRollUpForBar()
{
    // The counterpart of EnableRollUpForBar: the first visible pane that still has the bit keeps
    // the timer running.
    for (CLxDockingControlBar* pane : VisiblePanes(containerManager)) {
        if (pane->GetAbilityFlags() & 0x10)
            return;
    }
    StopRollUpTimer();
}

void CLxMultiMiniFrameWnd::RefreshBarFrames()
{
    const CObList& list = containerManager.GetControlBarList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        // The -1 values are ignored, as the flags exclude moving and sizing; only the pane's
        // non-client area is computed again. Hidden panes are included.
        if (CLxDockingControlBar* pane = PaneAt(list, pos))
            pane->SetBarWindowPos(nullptr, -1, -1, -1, -1, kFrameRefreshFlags);
    }
}

void CLxMultiMiniFrameWnd::ConvertBarToTabbedDocument()
{
    for (CLxDockingControlBar* pane : VisiblePanes(containerManager))
        pane->ConvertToTabbedDocument(FALSE);
    // Converted panes leave the tree, so the check runs later, when this call has returned.
    PostMessage(LXMSG_CHECKEMPTYMINIFRAME);
}

void CLxMultiMiniFrameWnd::StoreRecentFloatRect()
{
    // The base goes first, so the panes receive the rectangle it has just stored. Each pane keeps
    // its own copy, which outlives this frame.
    CLxMiniFrameWnd::StoreRecentFloatRect();
    for (CLxDockingControlBar* pane : VisiblePanes(containerManager))
        pane->GetRecentDockInfo().recentFloatingRect = m_recentFloatRect;
}

void CLxMultiMiniFrameWnd::CloseFrame()
{
    if (!CanCloseFrame())
        return;
    // The window is hidden, not destroyed: the panes stay in the tree and can be shown again at
    // the same place. Hiding the frame first keeps the panes from vanishing one by one.
    ShowWindow(SW_HIDE);
    containerManager.HideAll();
}

LRESULT CLxMultiMiniFrameWnd::OnCheckEmptyMultiFrame(WPARAM, LPARAM)
{
    // Containers left without panes are released first, since they would otherwise be counted
    // below and keep an empty frame alive.
    if (CLxBarContainer* root = containerManager.GetRootContainer())
        root->ReleaseEmptyContainers();
    // Read again, as the release may have changed the tree.
    CLxBarContainer* root = containerManager.GetRootContainer();
    const int nodes = containerManager.GetContainerCount();
    // Empty means no node at all, or a single root that has no references and no panes.
    if (nodes == 0 || (nodes == 1 && root != nullptr && root->GetRefCount() == 0 && root->IsEmpty())) {
        // Ends a drag or capture still in progress before the window goes.
        SendMessage(WM_CANCELMODE);
        // The object may be deleted together with its window, so the handler returns at once
        // without reading a member.
        DestroyWindow();
        return 0;
    }
    // Panes exist but all are hidden: the frame is kept for their return and only disappears from
    // the screen.
    if (GetVisibleBarCount() == 0) {
        ShowWindow(SW_HIDE);
        SendMessage(WM_CANCELMODE);
    }
    return 0;
}

LRESULT CLxMultiMiniFrameWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    // The base tells the windows of its first pane only; every pane of the tree has windows to restyle.
    CLxMiniFrameWnd::OnChangeVisualManager(wParam, lParam);
    const CObList& list = containerManager.GetControlBarList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CWnd* pane = DYNAMIC_DOWNCAST(CWnd, list.GetNext(pos));
        // TRUE, TRUE reaches nested child windows too, but only those that have a permanent window
        // object.
        if (pane != nullptr && pane->GetSafeHwnd() != nullptr)
            pane->SendMessageToDescendants(multiFrameLookChangedMessage, wParam, lParam, TRUE, TRUE);
    }
    return 0;
}

// ---- Saved state ----

// Each pane keeps its record under its own id, as a docked pane does: under the frame's index the panes of
// one frame would overwrite each other's records.
void CLxMultiMiniFrameWnd::PaneStates(LPCTSTR profile, BOOL load)
{
    const CObList& list = containerManager.GetControlBarList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CLxDockingControlBar* pane = PaneAt(list, pos);
        if (pane != nullptr)
            load ? pane->LoadState(profile, -1, (UINT)-1) : pane->SaveState(profile, -1, (UINT)-1);
    }
}

// The index is ignored, since PaneStates files each pane by its own id; the answer is TRUE even
// for an empty tree.
BOOL CLxMultiMiniFrameWnd::SaveState(LPCTSTR profile, UINT)
{
    PaneStates(profile, FALSE);
    return TRUE;
}

BOOL CLxMultiMiniFrameWnd::LoadState(LPCTSTR profile, UINT)
{
    PaneStates(profile, TRUE);
    return TRUE;
}

void CLxMultiMiniFrameWnd::OnBeforeSaveLayout()
{
    containerManager.RemoveNonValidBars();
}

// Reading also clears the flags, although the method is const: a second call answers FALSE.
BOOL CLxMultiMiniFrameWnd::WasSavedMaximized() const
{
    BOOL maximized = FALSE;
    CObList bars;
    const CObList& list = containerManager.GetControlBarList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CLxDockingControlBar* pane = PaneAt(list, pos);
        // A tabbed pane is replaced by its tabs, as the flag is asked of each of them and not of
        // the tabbed pane around them.
        if (auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, pane))
            tabbed->GetTabPanes(bars, nullptr);
        else if (pane != nullptr)
            bars.AddTail(pane);
    }
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxControlBar*>(bars.GetNext(pos));
        // The loop does not stop at the first hit, so no bar keeps a flag that a later call would
        // find.
        if (bar->WasLoadedMaximized()) {
            maximized = TRUE;
            bar->SetMaximizedState(FALSE);
        }
    }
    return maximized;
}

void CLxMultiMiniFrameWnd::Serialize(CArchive& ar)
{
    // Loading and saving share this order: the frame's own data, then the tree. Swapping the two
    // would make saved layouts unreadable.
    CLxMiniFrameWnd::Serialize(ar);
    containerManager.Serialize(ar);
}

// Gathers the panes named by a loaded tree into this window, drops tabbed panes that got no tabs,
// then restores visibility, title, buttons and layout.
void CLxMultiMiniFrameWnd::RestoreAfterLoad(CLxDockManager* manager)
{
    if (containerManager.IsEmpty()) {
        PostMessage(LXMSG_CHECKEMPTYMINIFRAME);
        return;
    }
    std::vector<CLxDockingControlBar*> removals;
    const CObList& list = containerManager.GetControlBarList();
    // Copied first, because attaching tabs and removing panes can change the list under the loop.
    std::vector<CLxDockingControlBar*> panes;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (CLxDockingControlBar* pane = PaneAt(list, pos))
            panes.push_back(pane);
    }
    for (CLxDockingControlBar* pane : panes) {
        if (auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, pane)) {
            // The saved tabs are attached from where they are, without a float first (see below).
            tabbed->AttachSavedTabs(manager, &containerManager);
            // Only noted here and removed after the loop, when the other panes are in place.
            if (tabbed->GetTabCount() == 0)
                removals.push_back(tabbed);
            continue;
        }
        pane->LeaveParentTabbedPane(GetDockSite());
        if (pane->IsAutoHideMode())
            pane->SetAutoHideMode(FALSE, 0xF000, nullptr, TRUE);
        // A pane that the frame docked before the layout was read leaves its slider for this frame. It is taken
        // straight from its slider or mini frame, not floated first: a float would replace the recent floating
        // rectangle just read with the state by that of a passing frame.
        CLxMiniFrameWnd* holder = pane->GetParentMiniFrame();
        if (holder == nullptr)
            pane->UndockControlBar(TRUE);
        if (pane->GetParent() != this) {
            CWnd* oldParent = pane->GetParent();
            // The pane becomes a child of this frame before its former frame lets go of it: a
            // frame destroyed for being empty would take its child windows with it.
            pane->SetParent(this);
            if (holder != nullptr && holder != this)
                holder->RemoveControlBar(pane, FALSE, FALSE);
            pane->OnAfterChangeParent(oldParent);
        }
        const CRect docked = pane->GetLoadedDockedRect();
        pane->SetWindowPos(nullptr, docked.left, docked.top, docked.Width(), docked.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    for (CLxDockingControlBar* tabbed : removals) {
        // The pane leaves the tree before its window is destroyed, so the tree does not keep a
        // pane without a window.
        RemoveControlBar(tabbed, FALSE, TRUE);
        tabbed->DestroyWindow();
    }
    if (containerManager.IsEmpty()) {
        // The frame may be destroyed within this call, hence the immediate return.
        SendMessage(LXMSG_CHECKEMPTYMINIFRAME);
        return;
    }
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CLxDockingControlBar* pane = PaneAt(list, pos);
        if (pane == nullptr)
            continue;
        // Visibility is restored after all panes have moved in, each from the state recorded for
        // it.
        pane->ShowControlBar(pane->GetRecordedVisibility(), FALSE, FALSE);
        RegisterFloatingBar(pane, TRUE);
    }
    CLxDockingControlBar* first = containerManager.GetFirstControlBar();
    if (first != nullptr) {
        // A frame with one pane borrows its title and icons; with two or more, GetCaptionText
        // supplies the application name when several are visible.
        if (containerManager.GetControlBarList().GetCount() < 2) {
            CString title;
            first->GetWindowText(title);
            SetWindowText(title);
            // 0 and 1 are ICON_SMALL and ICON_BIG, so both icons are copied.
            for (WPARAM kind = 0; kind <= 1; ++kind)
                SendMessage(WM_SETICON, kind, first->SendMessage(WM_GETICON, kind));
        }
        // Held also when it is the only pane, as after a float; the frame's first bar is that pane either way.
        m_barWindow = first->GetSafeHwnd();
    }
    EnableRollUpForBar();
    // The kept flags are applied again, because the button objects themselves have to be built for
    // this window.
    SetCaptionButtons(m_captionButtonFlags);
    // As after every change of panes; the showing above already switched the captions, so it changes nothing.
    OnBarsChanged();
    AdjustLayout();
}
