// CLxDockManager: the bar and mini-frame lists of a frame, the queries on them and the docking operations.
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "framework/PropertySheet.h"
#include "uilib/docking/DockingLayer.h"
#include "uilib/docking/DockManager.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingTargets.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/Slider.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/docking/SmartDockingParams.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"

#include <algorithm>
#include <vector>

namespace {

// The frame-edge dock bars: identifier and bar style (alignment and the border on the inner side).
struct DockBarKind
{
    UINT id;
    // Also serves as the alignment: DockControlBar tests it against the bar's enabled alignment
    // and hands it to DockToFrameWindow.
    DWORD style;
};
// An identifier that is not in this table docks a frame-edge bar nowhere.
constexpr DockBarKind kDockBarKinds[] = {
    {0xE81B, 0x2800},
    {0xE81E, 0x8200},
    {0xE81C, 0x1400},
    {0xE81D, 0x4100},
};

// Every live manager with a frame; a manager leaves it in its destructor.
std::vector<CLxDockManager*>& Managers()
{
    // Built on the first call, so the list exists no matter in which order static objects are set
    // up.
    static std::vector<CLxDockManager*> managers;
    return managers;
}

// Takes out the first entry only and does not delete the object. An object that is not listed is
// ignored.
void RemoveFromList(CObList& list, CObject* object)
{
    POSITION pos = list.Find(object);
    if (pos != nullptr)
        list.RemoveAt(pos);
}

BOOL HasId(CLxBaseControlBar* bar, UINT id)
{
    // A bar without a window has no control identifier to ask for, so it matches nothing; null is
    // accepted for the same reason.
    return bar != nullptr && bar->GetSafeHwnd() != nullptr && static_cast<UINT>(bar->GetDlgCtrlID()) == id;
}

BOOL CtrlKeyDown()
{
    // The high bit of the key state is set while the key is down, which makes the signed value
    // negative. Holding Ctrl keeps a dragged window from docking.
    return ::GetKeyState(VK_CONTROL) < 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CLxDockManager, CObject)

CLxDockManager::CLxDockManager()
{
    LxEnsureDockingLayer();
}

CLxDockManager::~CLxDockManager()
{
    // Runs while this manager is still in the list of live managers; it leaves that list last.
    DiscardLoaded(FALSE);
    delete m_smartDocking;
    auto& managers = Managers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

// A manager becomes known to FromWindow and to the two Forget methods here, not in its
// constructor. Attaching again replaces the frame without adding a second entry.
BOOL CLxDockManager::AttachFrame(CFrameWnd* frame)
{
    m_frame = frame;
    auto& managers = Managers();
    if (std::find(managers.begin(), managers.end(), this) == managers.end())
        managers.push_back(this);
    return TRUE;
}

// Finds the manager by the address of its frame object, not by window handle, so a different CWnd
// object for the same window does not match.
CLxDockManager* CLxDockManager::FromWindow(CWnd* window)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return nullptr;
    for (CLxDockManager* manager : Managers()) {
        if (manager->m_frame == window)
            return manager;
    }
    // Reached only when no manager has this window as its frame. A dialog or property sheet that
    // is the application's main window is noted in the global flag; the result is still null.
    if (window->IsKindOf(RUNTIME_CLASS(CDialog)) || window->IsKindOf(RUNTIME_CLASS(CPropertySheet))) {
        CWnd* main = AfxGetMainWnd();
        if (main != nullptr && main->GetSafeHwnd() == window->GetSafeHwnd())
            g_globalUtils.mainWindowIsDialog = TRUE;
    }
    return nullptr;
}

// The lists hold plain pointers, so a bar that is going away has to be taken out of every manager,
// not just the one of its own frame.
void CLxDockManager::ForgetBarEverywhere(CLxBaseControlBar* bar)
{
    for (CLxDockManager* manager : Managers()) {
        RemoveFromList(manager->m_barList, bar);
        RemoveFromList(manager->m_sliderList, bar);
        RemoveFromList(manager->m_loadedPanesAndSliders, bar);
        RemoveFromList(manager->m_loadedTabbedBars, bar);
        RemoveFromList(manager->m_previewHiddenBars, bar);
        // PendingTargetMatured compares addresses. A stale pointer could match a new bar created
        // at the same address, which would then inherit a wait begun over the old one.
        if (manager->pendingDockTarget == bar)
            manager->pendingDockTarget = nullptr;
    }
}

void CLxDockManager::ForgetMiniFrameEverywhere(CLxMiniFrameWnd* miniFrame)
{
    for (CLxDockManager* manager : Managers()) {
        RemoveFromList(manager->m_miniFrameList, miniFrame);
        RemoveFromList(manager->m_loadedMiniFrames, miniFrame);
        // This list is cleaned of bars and of mini-frames alike, as it can hold both.
        RemoveFromList(manager->m_previewHiddenBars, miniFrame);
        if (manager->pendingMultiFrame == miniFrame)
            manager->pendingMultiFrame = nullptr;
    }
}

BOOL CLxDockManager::IsListed(const CLxBaseControlBar* bar, BOOL sliderList) const
{
    const CObList& list = sliderList ? m_sliderList : m_barList;
    // CObList::Find takes a non-const pointer but only compares it, so the cast changes nothing.
    return list.Find(const_cast<CLxBaseControlBar*>(bar)) != nullptr;
}

// Takes ownership: the former manager is deleted. Setting the same one again returns early, as it
// would otherwise be deleted and kept. After null, GetSmartDockingManager makes a new one when
// next asked.
void CLxDockManager::SetSmartDockingManager(CLxSmartDockingManager* manager)
{
    if (manager == m_smartDocking)
        return;
    delete m_smartDocking;
    m_smartDocking = manager;
}

// Creates the manager on first use and keeps it. A request to recreate it stays pending while a
// drag is under way and is met by the first call after that.
CLxSmartDockingManager* CLxDockManager::GetSmartDockingManager()
{
    // Not in the middle of a drag: the markers in use stay until it ends.
    if (recreateSmartDocking && (m_smartDocking == nullptr || !m_smartDocking->IsStarted())) {
        delete m_smartDocking;
        m_smartDocking = nullptr;
        recreateSmartDocking = FALSE;
    }
    if (m_smartDocking != nullptr)
        return m_smartDocking;
    CRuntimeClass* managerClass = g_smartDockingParams.managerRuntimeClass;
    CLxSmartDockingManager* made = nullptr;
    if (managerClass != nullptr)
        made = DYNAMIC_DOWNCAST(CLxSmartDockingManager, managerClass->CreateObject());
    // The default class steps in when no class is set or when the created object is not of the
    // expected kind.
    if (made == nullptr)
        made = new CLxSmartDockingManager;
    made->Create(m_frame);
    m_smartDocking = made;
    return m_smartDocking;
}

BOOL CLxDockManager::IsSmartDockingActive() const
{
    return m_smartDocking != nullptr && m_smartDocking->IsActive();
}

// Puts the bar into one of the two lists; null or a bar already in that list gives FALSE. The tail
// flag wins over beforeMovable, and with neither set the bar goes to the head.
BOOL CLxDockManager::AddControlBar(CLxBaseControlBar* bar, BOOL addToTail, BOOL toSliderList, BOOL beforeMovable)
{
    if (bar == nullptr)
        return FALSE;
    CObList& list = toSliderList ? m_sliderList : m_barList;
    if (list.Find(bar) != nullptr)
        return FALSE;
    if (addToTail) {
        list.AddTail(bar);
    } else if (beforeMovable) {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            // GetNext moves the position on, so the current one is kept for the insertion. In a
            // list of two fixed bars and a movable one, the new bar becomes the third.
            POSITION at = pos;
            auto* listed = static_cast<CLxBaseControlBar*>(list.GetNext(pos));
            if (listed->IsMovable()) {
                list.InsertBefore(at, bar);
                return TRUE;
            }
        }
        // No movable bar was found, so the end of the list is the right place.
        list.AddTail(bar);
    } else {
        list.AddHead(bar);
    }
    bar->SetDockSiteFrame(m_frame);
    return TRUE;
}

// Works on the bar list only. It changes nothing if the bar is already listed or the anchor is
// not.
BOOL CLxDockManager::InsertControlBar(CLxBaseControlBar* bar, CLxBaseControlBar* anchor, BOOL after)
{
    if (bar == nullptr || m_barList.Find(bar) != nullptr)
        return FALSE;
    POSITION pos = m_barList.Find(anchor);
    if (pos == nullptr)
        return FALSE;
    if (after)
        m_barList.InsertAfter(pos, bar);
    else
        m_barList.InsertBefore(pos, bar);
    return TRUE;
}

// Takes a bar off its list and can put another in its place, destroy its window and lay the frame
// out again.
void CLxDockManager::RemoveControlBar(CLxBaseControlBar* bar, BOOL destroy, BOOL relayout, BOOL fromSliderList,
                                      CLxBaseControlBar* replacement)
{
    CObList& list = fromSliderList ? m_sliderList : m_barList;
    POSITION pos = list.Find(bar);
    // A replacement already listed is not listed twice: a second entry would outlive the bar's removal, which
    // takes out only one, and be walked after the bar is gone.
    if (replacement != nullptr && list.Find(replacement) == nullptr) {
        // Inserted right after the bar, the replacement takes over its position once the bar is
        // removed. If the bar was not listed, the replacement goes to the tail.
        if (pos != nullptr)
            list.InsertAfter(pos, replacement);
        else
            list.AddTail(replacement);
    }
    // For a bar that is not in the list, neither the destruction nor the new layout takes place.
    if (pos == nullptr)
        return;
    // The entry goes before the window does, so that code run by DestroyWindow no longer meets the
    // bar in this list.
    list.RemoveAt(pos);
    if (destroy && bar->GetSafeHwnd() != nullptr)
        bar->DestroyWindow();
    if (relayout)
        AdjustDockingLayout(nullptr);
}

BOOL CLxDockManager::AddMiniFrame(CLxMiniFrameWnd* miniFrame)
{
    if (miniFrame == nullptr || m_miniFrameList.Find(miniFrame) != nullptr)
        return FALSE;
    m_miniFrameList.AddTail(miniFrame);
    return TRUE;
}

// Only the entry goes; the mini-frame itself is neither closed nor deleted.
BOOL CLxDockManager::RemoveMiniFrame(CLxMiniFrameWnd* miniFrame)
{
    POSITION pos = m_miniFrameList.Find(miniFrame);
    if (pos == nullptr)
        return FALSE;
    m_miniFrameList.RemoveAt(pos);
    return TRUE;
}

// Reorders the list from topmost to bottommost. MiniFrameFromPoint returns the first hit in list
// order, so after sorting, the topmost of several overlapping frames is found.
void CLxDockManager::SortMiniFramesByZOrder()
{
    if (m_miniFrameList.IsEmpty())
        return;
    auto* first = static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetHead());
    // The walk starts from this window; without it the list keeps its order.
    if (first->GetSafeHwnd() == nullptr)
        return;
    // The frames are popups, so they are walked among the siblings of the first one, topmost first.
    CObList sorted;
    for (HWND hwnd = ::GetWindow(first->GetSafeHwnd(), GW_HWNDFIRST); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;) {
            auto* frame = static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos));
            if (frame->GetSafeHwnd() == hwnd)
                sorted.AddTail(frame);
        }
    }
    // A frame whose window could not be found keeps its place at the end rather than being lost.
    for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;) {
        CObject* frame = m_miniFrameList.GetNext(pos);
        if (sorted.Find(frame) == nullptr)
            sorted.AddTail(frame);
    }
    // Only pointers are copied back, so the local list can go out of scope without touching the
    // frames.
    m_miniFrameList.RemoveAll();
    m_miniFrameList.AddTail(&sorted);
}

// Docks by the kind of bar: fixed bars are merely listed, frame-edge bars go to a side of the
// frame, and the others to the first dock bar that takes them. An identifier of 0 leaves the
// choice open. With an empty bar list nothing happens.
void CLxDockManager::DockControlBar(CLxBaseControlBar* bar, UINT dockBarId, LPCRECT rect)
{
    if (m_barList.IsEmpty() || bar == nullptr)
        return;
    // Releases the bar from its present place before a new one is sought, whichever branch
    // follows.
    bar->UndockControlBar(TRUE);
    if (!bar->IsResizable() && !bar->CanFloat()) {
        AddControlBar(bar, TRUE, FALSE, FALSE);
        return;
    }
    if (bar->DocksToFrameEdge()) {
        // Without a requested side the bar uses its current alignment.
        if (dockBarId == 0) {
            bar->DockToFrameWindow(bar->GetCurrentAlignment(), rect, 1, nullptr, -1, FALSE);
            return;
        }
        for (const DockBarKind& kind : kDockBarKinds) {
            if (kind.id == dockBarId) {
                // A side the bar does not allow ends the call without docking; no other side is
                // tried.
                if (kind.style & bar->GetEnabledAlignment())
                    bar->DockToFrameWindow(kind.style, rect, 1, nullptr, -1, FALSE);
                return;
            }
        }
        return;
    }
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        CLxDockBar* dockBar = DYNAMIC_DOWNCAST(CLxDockBar, m_barList.GetNext(pos));
        if (dockBar == nullptr || (dockBarId != 0 && dockBar->GetDockBarID() != dockBarId))
            continue;
        // The last condition does the docking itself, so it has to come after the two checks. If
        // it fails, the search goes on with the next dock bar.
        if (bar->CanBeDockedTo(dockBar) && dockBar->CanAcceptBar(bar)
            && bar->DockToDockBar(dockBar, rect, DockMethodRect)) {
            bar->Invalidate();
            return;
        }
    }
}

// Cuts the rectangle back and tells whether a limit applied. The edge at the docking side stays
// and the opposite one moves: with an inner height of 600 and 50 percent, a top rectangle from 0
// to 400 becomes 0 to 300, and a bottom one from 200 to 600 becomes 300 to 600. A size exactly at
// the limit also gives TRUE.
BOOL CLxDockManager::LimitDockedRect(CRect& rect, DWORD alignment)
{
    // The largest share, in percent, of the inner dock area that one docked rectangle may take.
    const int percent = g_globalUiData.dockingSensitivity;
    const int maxHeight = innerDockRect.Height() * percent / 100;
    const int maxWidth = innerDockRect.Width() * percent / 100;
    if ((alignment & (kBarAlignTop | kBarAlignBottom)) && rect.Height() >= maxHeight) {
        if (alignment & kBarAlignTop)
            rect.bottom = rect.top + maxHeight;
        else
            rect.top = rect.bottom - maxHeight;
        return TRUE;
    }
    if ((alignment & (kBarAlignLeft | kBarAlignRight)) && rect.Width() >= maxWidth) {
        const BOOL rtl = m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr
                         && (m_frame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        const BOOL left = (alignment & kBarAlignLeft) != 0;
        // In a right-to-left frame client coordinates are mirrored, so left and right swap the
        // edge that is kept.
        if (left != rtl)
            rect.right = rect.left + maxWidth;
        else
            rect.left = rect.right - maxWidth;
        return TRUE;
    }
    return FALSE;
}

void CLxDockManager::LockUpdate(BOOL lock)
{
    // Only locking is refused during smart docking; an unlock still goes through.
    if (lock && IsSmartDockingActive())
        return;
    if (!lock) {
        // Releases only a lock taken here. LockWindowUpdate(nullptr) would otherwise end a lock
        // that belongs to another window.
        if (!updateLockHandle)
            return;
        ::LockWindowUpdate(nullptr);
        updateLockHandle = 0;
    } else {
        if (updateLockHandle || m_frame == nullptr || m_frame->GetSafeHwnd() == nullptr)
            return;
        // The result is nonzero on success. After a failure it stays 0, so a later call may try
        // again and an unlock does nothing.
        updateLockHandle = ::LockWindowUpdate(m_frame->GetSafeHwnd());
    }
    // Only one window can hold the update lock, so the frame keeps it and the others are only brought
    // up to date.
    auto refresh = [](CWnd* window) {
        if (window->GetSafeHwnd() != nullptr) {
            window->ValidateRect(nullptr);
            window->UpdateWindow();
        }
    };
    for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;)
        refresh(static_cast<CWnd*>(static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos))));
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;)
        refresh(static_cast<CLxBaseControlBar*>(m_barList.GetNext(pos)));
}

// Looks among the floating mini-frames first and then in the bar list, where the first match in
// list order wins.
CLxBaseControlBar* CLxDockManager::ControlBarFromPoint(CPoint point, int sensitivity, BOOL exact,
                                                       CRuntimeClass* barClass, BOOL visibleOnly,
                                                       CLxBaseControlBar* ignoreBar)
{
    if (m_smartDocking != nullptr) {
        const int marker = m_smartDocking->GetHighlightedMarker();
        // While one of these markers is highlighted no bar is reported, so the caller does not
        // dock to whatever lies under the marker.
        if (marker >= 0 && marker <= 3)
            return nullptr;
    }
    // The mini-frame holding the ignored bar is under the pointer during a drag and would hide
    // what lies below it.
    CLxMiniFrameWnd* skip = ignoreBar != nullptr ? ignoreBar->GetParentMiniFrame() : nullptr;
    if (CLxMiniFrameWnd* miniFrame = MiniFrameFromPoint(point, skip, FALSE)) {
        CLxBaseControlBar* bar = miniFrame->HitTestBar(point, sensitivity, visibleOnly);
        // A hit that does not qualify does not end the search; the bars in the list are still
        // tried.
        if (bar != nullptr && bar != ignoreBar && (barClass == nullptr || bar->IsKindOf(barClass)))
            return bar;
    }
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(m_barList.GetNext(pos));
        if (bar == ignoreBar || (barClass != nullptr && !bar->IsKindOf(barClass)))
            continue;
        if (bar->GetSafeHwnd() == nullptr || (visibleOnly && !(bar->GetStyle() & WS_VISIBLE)))
            continue;
        CRect rect;
        bar->GetWindowRect(rect);
        // The margin is used only for inexact tests of listed bars. With a sensitivity of 10, a
        // bar from 100 to 200 then catches points from 90 to 209, as PtInRect leaves out the far
        // edge. HitTestBar above gets the sensitivity either way.
        if (!exact)
            rect.InflateRect(sensitivity, sensitivity);
        if (rect.PtInRect(point))
            return bar;
    }
    return nullptr;
}

CLxBaseControlBar* CLxDockManager::FindBarToDockAt(CPoint point, int sensitivity, DWORD& alignment,
                                                   CRuntimeClass* barClass, CLxBaseControlBar* ignoreBar)
{
    alignment = 0;
    // The class is not passed to the hit test but checked afterwards. A bar of another class under
    // the point therefore ends the search instead of being looked through.
    CLxBaseControlBar* bar = ControlBarFromPoint(point, sensitivity, TRUE, nullptr, FALSE, ignoreBar);
    if (bar == nullptr || (barClass != nullptr && !bar->IsKindOf(barClass)))
        return nullptr;
    if (!CLxDockingTargets::ComputeDockingRect(point, bar, sensitivity, this, FALSE, alignment, kBarAlignAny))
        return nullptr;
    return bar;
}

// Returns the first visible frame in list order that contains the point, so the list order decides
// between overlapping frames.
CLxMiniFrameWnd* CLxDockManager::MiniFrameFromPoint(CPoint point, CLxMiniFrameWnd* ignoreFrame, BOOL multiOnly)
{
    for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;) {
        auto* frame = static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos));
        if (frame == ignoreFrame || frame->GetSafeHwnd() == nullptr || !(frame->GetStyle() & WS_VISIBLE))
            continue;
        if (multiOnly && !frame->IsMultiPaneFrame())
            continue;
        CRect rect;
        frame->GetWindowRect(rect);
        if (rect.PtInRect(point))
            return frame;
    }
    return nullptr;
}

// Returns the kind of docking and sets the target to go with it. A pane under the point comes
// first, then a multi-pane frame with a single visible bar, and last the edges of the frame, which
// are reported with a null target.
int CLxDockManager::FindPaneDockTarget(CPoint point, int sensitivity, DWORD alignmentMask,
                                       CLxBaseControlBar*& target, CLxBaseControlBar* ignoreBar,
                                       CLxBaseControlBar* draggedBar)
{
    target = ControlBarFromPoint(point, sensitivity, TRUE, RUNTIME_CLASS(CLxDockingControlBar), TRUE, ignoreBar);
    if (target == nullptr) {
        CLxMiniFrameWnd* own = draggedBar != nullptr ? draggedBar->GetParentMiniFrame() : nullptr;
        CLxMiniFrameWnd* multi = MiniFrameFromPoint(point, nullptr, TRUE);
        if (multi != nullptr && multi != own && multi->HitTestFrame(point) == 2 && multi->GetVisibleBarCount() == 1) {
            target = multi->GetFirstBar();
            if (target != nullptr)
                return DockTargetTab;
        }
    }
    // The cast holds: a target still set here came from the hit test restricted to this class,
    // because the mini-frame branch returns as soon as it finds one.
    auto* pane = static_cast<CLxDockingControlBar*>(target);
    if (pane != nullptr) {
        const BOOL multiFloat =
            draggedBar != nullptr && (draggedBar->GetBarStyle() & 0x40) && (pane->GetBarStyle() & 0x40);
        // A pane inside a mini-frame qualifies only if both it and the dragged bar have the style
        // bit tested above. Otherwise the search falls through to the frame edges.
        if (pane->GetParentMiniFrame() == nullptr || multiFloat) {
            // A pane docked on a side outside the mask refuses the docking outright; the edges are
            // not tried.
            if (pane->IsDocked() && !(pane->GetCurrentAlignment() & alignmentMask))
                return DockTargetNone;
            return pane->GetDockingStatus(point, sensitivity);
        }
    }
    // A pane that did not qualify must not be handed back along with an edge result.
    target = nullptr;
    DWORD alignment = 0;
    BOOL outer = FALSE;
    return FindDockEdge(point, alignment, outer) && (alignment & alignmentMask) ? DockTargetEdge : DockTargetNone;
}

// The first match wins, in this order: the first pane of each slider, the listed bars with the
// bars they hold, and, if wanted, the floating ones.
CLxBaseControlBar* CLxDockManager::FindBarById(UINT id, BOOL searchMiniFrames)
{
    for (POSITION pos = m_sliderList.GetHeadPosition(); pos != nullptr;) {
        CLxSlider* slider = DYNAMIC_DOWNCAST(CLxSlider, m_sliderList.GetNext(pos));
        CLxBaseControlBar* pane = slider != nullptr ? slider->GetFirstControlBar() : nullptr;
        if (HasId(pane, id))
            return pane;
    }
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(m_barList.GetNext(pos));
        if (HasId(bar, id))
            return bar;
        if (CLxBaseControlBar* held = bar->FindHeldBarById(id))
            return held;
    }
    // The caller may want docked bars only; bars in mini-frames are then left out.
    if (!searchMiniFrames)
        return nullptr;
    for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;) {
        auto* frame = static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos));
        CLxBaseControlBar* bar = frame->GetFirstBar();
        if (HasId(bar, id))
            return bar;
    }
    return CLxMiniFrameWnd::FindFloatingBarById(id);
}

// The direction decides which dock bar is found when several share a side. Bits of the argument
// outside the side mask are ignored.
CLxDockBar* CLxDockManager::FindDockBar(DWORD alignment, BOOL fromHead)
{
    POSITION pos = fromHead ? m_barList.GetHeadPosition() : m_barList.GetTailPosition();
    while (pos != nullptr) {
        CObject* object = fromHead ? m_barList.GetNext(pos) : m_barList.GetPrev(pos);
        CLxDockBar* dockBar = DYNAMIC_DOWNCAST(CLxDockBar, object);
        if (dockBar != nullptr && dockBar->GetCurrentAlignment() == (alignment & kBarAlignAny))
            return dockBar;
    }
    return nullptr;
}

CLxDockBar* CLxDockManager::FindDockBarOfBar(CLxBaseControlBar* bar)
{
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return nullptr;
    const UINT id = static_cast<UINT>(bar->GetDlgCtrlID());
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        CLxDockBar* dockBar = DYNAMIC_DOWNCAST(CLxDockBar, m_barList.GetNext(pos));
        // Another bar may have the same identifier, so the one found must also be the very bar
        // asked for.
        if (dockBar != nullptr && dockBar->FindHeldBarById(id) == bar)
            return dockBar;
    }
    return nullptr;
}

// Tests the outer rectangle before the inner one, so the outer edge wins where both would match.
// The flag tells the caller which rectangle the alignment refers to.
BOOL CLxDockManager::FindDockEdge(CPoint point, DWORD& alignment, BOOL& outer)
{
    alignment = 0;
    // Without a frame window the alignment is 0 and outer is not written, so callers give it a
    // value beforehand.
    if (m_frame == nullptr || m_frame->GetSafeHwnd() == nullptr)
        return FALSE;
    const CRect* rects[2] = {&outerDockRect, &innerDockRect};
    for (int i = 0; i < 2; ++i) {
        // A copy, since ClientToScreen changes it and the stored rectangles have to stay in client
        // coordinates.
        CRect screen = *rects[i];
        m_frame->ClientToScreen(screen);
        outer = i == 0;
        if (CLxDockingTargets::ComputeDockingRect(point, nullptr, g_dockSensitivity, this, outer, alignment,
                                                  enabledDockEdges, &screen))
            return TRUE;
    }
    return FALSE;
}

// Works out where the dragged window would land, in screen coordinates. The rectangle is empty
// when it would not dock. Multi-pane frames are asked first, then docked panes, then the frame
// edges.
void CLxDockManager::CalcExpectedDockedRect(CWnd* window, CPoint point, CRect& rect, BOOL& drawTab,
                                            CLxBaseControlBar*& target)
{
    rect.SetRectEmpty();
    drawTab = FALSE;
    target = nullptr;
    if (window == nullptr || window->GetSafeHwnd() == nullptr || CtrlKeyDown())
        return;
    // Null when the dragged window is a bar and not a mini-frame; the bar is then taken from the
    // window itself below.
    CLxMiniFrameWnd* dragged = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, window);
    if (CLxMiniFrameWnd* multi = MiniFrameFromPoint(point, dragged, TRUE)) {
        multi->CalcExpectedDockedRect(window, point, rect, drawTab, target);
        if (!rect.IsRectEmpty())
            return;
    }
    CLxBaseControlBar* draggedBar =
        dragged != nullptr ? dragged->GetFirstBar() : DYNAMIC_DOWNCAST(CLxBaseControlBar, window);
    CLxBaseControlBar* ignore = IsSmartDockingActive() && dragged != nullptr ? draggedBar : nullptr;
    auto* pane = static_cast<CLxDockingControlBar*>(
        ControlBarFromPoint(point, g_dockSensitivity, TRUE, RUNTIME_CLASS(CLxDockingControlBar), TRUE, ignore));
    if (pane != nullptr && pane->GetDefaultSlider() != nullptr) {
        if (dragged == nullptr || pane->CanAcceptMiniFrame(dragged))
            pane->GetDefaultSlider()->FindDockTargetInContainer(window, point, rect, drawTab, target);
        // Over a pane with a slider the search ends here, even if the pane does not accept the
        // mini-frame; the frame edges are not offered.
        return;
    }
    DWORD edge = 0;
    BOOL outer = FALSE;
    if (!FindDockEdge(point, edge, outer) || draggedBar == nullptr || !(draggedBar->GetEnabledAlignment() & edge))
        return;
    CRect windowRect;
    window->GetWindowRect(windowRect);
    rect = outer ? outerDockRect : innerDockRect;
    // The frame is known to have a window here, because FindDockEdge succeeds only with one.
    const BOOL rtl = (m_frame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // The result keeps the window's own width or height and spans the dock area in the other
    // direction. A 200 wide window at the left edge of an area starting at 0 gives 0 to 200.
    // Mirrored frames swap the kept edge, as in LimitDockedRect.
    if ((edge == kBarAlignLeft) != rtl && (edge & (kBarAlignLeft | kBarAlignRight)))
        rect.right = rect.left + windowRect.Width();
    else if (edge & (kBarAlignLeft | kBarAlignRight))
        rect.left = rect.right - windowRect.Width();
    else if (edge == kBarAlignTop)
        rect.bottom = rect.top + windowRect.Height();
    else
        rect.top = rect.bottom - windowRect.Height();
    // Limited before the conversion, while the rectangle is still in the client coordinates of the
    // inner dock area.
    LimitDockedRect(rect, edge);
    m_frame->ClientToScreen(rect);
}

// Makes a target wait until the pointer has stayed on it for the delay. A change of target or of
// docking code starts the wait again, so passing over a pane does not dock to it.
BOOL CLxDockManager::PendingTargetMatured(CLxMiniFrameWnd* miniFrame, CObject* target, int code)
{
    const int delay = target != nullptr && target->IsKindOf(RUNTIME_CLASS(CLxDockBar)) ? g_dockDelayDockBar
                                                                                        : g_dockDelayPane;
    if (target != pendingDockTarget || code != pendingDockCode) {
        pendingDockTarget = target;
        pendingDockCode = code;
        pendingSince = ::GetTickCount();
        miniFrame->SetDockTimer(static_cast<UINT>(delay));
        return FALSE;
    }
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it gives
    // 32 milliseconds.
    return ::GetTickCount() - pendingSince >= static_cast<DWORD>(delay);
}

// TRUE means that the pointer is over a multi-pane frame with the same owner and that the move is
// dealt with; floating then tells whether the mini-frame is still on its own.
BOOL CLxDockManager::HoverOverMultiFrame(CLxMiniFrameWnd* miniFrame, BOOL& floating)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CLxMiniFrameWnd* multi = MiniFrameFromPoint(cursor, miniFrame, TRUE);
    if (multi == nullptr || multi->GetOwner() != miniFrame->GetOwner())
        return FALSE;
    floating = TRUE;
    // The wait starts over the first multi-pane frame met; another one is taken only after the pointer has left
    // the multi-pane frames once.
    if (pendingMultiFrame == nullptr) {
        pendingMultiFrame = multi;
        pendingSince = ::GetTickCount();
        return TRUE;
    }
    if (pendingMultiFrame != multi || ::GetTickCount() - pendingSince <= static_cast<DWORD>(g_dockDelayPane))
        return TRUE;
    pendingSince = ::GetTickCount();
    // Cleared before docking, so no wait is left pending whatever the outcome.
    pendingMultiFrame = nullptr;
    floating = multi->DockMiniFrame(miniFrame);
    return TRUE;
}

// Handles one step of a dragged mini-frame. It first keeps the frame on the work area, then tries
// multi-pane frames, and then asks the bar for its target. TRUE from the early exits means that
// the frame goes on floating; FALSE after a dock bar has taken the bar means that it does not.
BOOL CLxDockManager::OnMiniFrameMoved(CLxMiniFrameWnd* miniFrame)
{
    if (miniFrame == nullptr || miniFrame->GetSafeHwnd() == nullptr || CtrlKeyDown())
        return TRUE;
    CRect window;
    miniFrame->GetWindowRect(window);
    const int caption = miniFrame->GetCaptionHeight();
    const CRect margins(caption, caption, caption, caption);
    CRect kept = window;
    g_globalUtils.AdjustRectToWorkArea(kept, &margins);
    // Only the position is corrected, and only if it changed; the size stays.
    if (kept != window)
        miniFrame->SetWindowPos(nullptr, kept.left, kept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    CLxBaseControlBar* bar = miniFrame->GetFirstBar();
    const BOOL smart = IsSmartDockingActive();
    BOOL floating = TRUE;
    // The hover check comes last because it starts and advances the wait. It must run only for
    // frames that may join a multi-pane frame.
    if ((bar == nullptr || (!smart && bar->IsDockingPane() && (bar->GetBarStyle() & 0x40))) &&
        HoverOverMultiFrame(miniFrame, floating))
        return floating;
    // The pointer is no longer over such a frame, so the next one met starts a fresh wait.
    pendingMultiFrame = nullptr;
    CLxControlBar* controlBar = DYNAMIC_DOWNCAST(CLxControlBar, bar);
    if (controlBar == nullptr || controlBar->GetEnabledAlignment() == 0)
        return TRUE;
    CLxBaseControlBar* target = nullptr;
    int code = controlBar->OnDragMove(g_dockSensitivity, target);
    // A bar cannot dock to itself.
    if (target == bar)
        code = DockTargetNone;
    const BOOL paneOrDockBar =
        target == nullptr || target->IsKindOf(RUNTIME_CLASS(CLxDockBar)) || target->IsDockingPane();
    // Only panes, dock bars and frame edges need the wait. Other targets, and any target during
    // smart docking, are taken at once.
    if ((target != nullptr || code == DockTargetEdge) && !smart && paneOrDockBar
        && !PendingTargetMatured(miniFrame, target, code))
        return TRUE;
    // The wait is over, so its state and timer are cleared before docking; the next target then
    // starts from the beginning.
    pendingDockTarget = nullptr;
    pendingDockCode = 0;
    pendingSince = ::GetTickCount();
    miniFrame->KillDockTimer();
    // If the dock bar refuses the bar, control goes on to the general call at the end.
    if (code == DockTargetDockBar && target != nullptr && target->IsKindOf(RUNTIME_CLASS(CLxDockBar))
        && controlBar->DockToDockBarDefault(static_cast<CLxDockBar*>(target)))
        return FALSE;
    if (code == DockTargetEdge && !smart)
        return miniFrame->DockOnTarget(1, target);
    if (code == DockTargetTab && !smart) {
        const BOOL floating = miniFrame->DockOnTarget(2, target);
        // The frame is laid out again before the result is returned, whether or not the tab
        // docking succeeded.
        AdjustDockingLayout(nullptr);
        return floating;
    }
    return miniFrame->DockOnTarget(0, target);
}
