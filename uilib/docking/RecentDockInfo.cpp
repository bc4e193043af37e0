// CLxRecentDockInfo and CLxRecentContainerInfo.
#include "framework/Pch.h"
#include "uilib/docking/RecentDockInfo.h"

#include "uilib/docking/BarContainer.h"
#include "uilib/docking/BarContainerManager.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/Slider.h"

// Remembers where a bar was last docked and where it last floated, as two separate records.
// CLxRecentDockInfo::SetInfo picks the record from where the pane is now and lets it note the
// container, rectangle and share. The records hold counted references on containers, so replacing
// a place can let an old container's tree collapse. Sliders and mini frames are kept as window
// handles and looked up again when needed, because they may be gone by then.
CLxRecentContainerInfo::CLxRecentContainerInfo() = default;
CLxRecentContainerInfo::~CLxRecentContainerInfo() = default;

namespace {

// Drops a record's reference on a container; a container left unreferenced lets its tree collapse.
void DropContainerReference(CLxBarContainer*& held)
{
    CLxBarContainer* container = held;
    // The field is cleared before the release, so the record no longer names the container while
    // its tree is being cleaned up.
    held = nullptr;
    if (container == nullptr || container->IsDisposed())
        return;
    // An emptied node may empty its default slider, which then goes with its manager and tree: the root is held
    // across the release (a held root is kept, disposed, when its tree goes) and the node is not touched again.
    CLxBarContainerManager* manager = container->GetManager();
    CLxBarContainer* root = manager != nullptr ? manager->GetRootContainer() : nullptr;
    // Without a separate root there is nothing to hold or prune afterwards, so a plain release is
    // enough.
    if (root == nullptr || root == container) {
        container->Release();
        return;
    }
    root->AddRef();
    const BOOL emptied = container->Release() <= 0;
    // Only the release of the last reference calls for pruning, and that release may already have
    // disposed the root.
    if (emptied && !root->IsDisposed())
        root->ReleaseEmptyContainers();
    root->DropHold();
}

} // namespace

// After a call at most one of container and tabContainer is set: the tab one when a tabbed bar is
// given, else the plain one. A null container clears both and leaves firstBar unchanged.
void CLxRecentContainerInfo::SetInfo(CLxBarContainer* newContainer, CLxControlBar* bar, CLxControlBar* tabbedBar)
{
    CLxControlBar* subject = tabbedBar != nullptr ? tabbedBar : bar;
    if (newContainer != nullptr) {
        // The reference is taken before the old ones are dropped, because the record may already
        // hold this container: a count of 1 goes to 2 and back to 1 instead of touching 0.
        newContainer->AddRef();
        firstBar = newContainer->IsLeftBar(DYNAMIC_DOWNCAST(CLxDockingControlBar, subject));
    }
    DropContainerReference(container);
    DropContainerReference(tabContainer);
    // A bar without a window leaves the previous rectangle in place. The new one is in screen
    // coordinates, and the caller converts it.
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
        bar->GetWindowRect(rect);
    if (tabbedBar != nullptr)
        tabContainer = newContainer;
    else
        container = newContainer;
    if (auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, subject))
        percent = pane->GetLastPercent();
}

void CLxRecentContainerInfo::AssignPlace(const CLxRecentContainerInfo& other)
{
    // The record holds its own references: the new containers gain one before the old ones lose theirs.
    if (other.container != nullptr)
        other.container->AddRef();
    if (other.tabContainer != nullptr)
        other.tabContainer->AddRef();
    DropContainerReference(container);
    DropContainerReference(tabContainer);
    container = other.container;
    rect = other.rect;
    percent = other.percent;
    firstBar = other.firstBar;
    tabContainer = other.tabContainer;
}

// The other record must be a different one, since this list is emptied before the other is read.
void CLxRecentContainerInfo::CopyFrom(const CLxRecentContainerInfo& other)
{
    AssignPlace(other);
    bars.RemoveAll();
    for (POSITION pos = other.bars.GetHeadPosition(); pos != nullptr;)
        bars.AddTail(other.bars.GetNext(pos));
}

CLxRecentDockInfo::CLxRecentDockInfo(CLxControlBar* owner) : m_owner(owner) {}

CLxRecentDockInfo::~CLxRecentDockInfo() = default;

// Copies one side and leaves the opposite one alone. The row, dock bar and index fields are not
// copied here; Assign does that.
void CLxRecentDockInfo::CopyFrom(BOOL docked, const CLxRecentDockInfo& other)
{
    if (docked) {
        recentAlignment = other.recentAlignment;
        recentSlider = other.recentSlider;
        dockedInfo.CopyFrom(other.dockedInfo);
        return;
    }
    recentFloatingRect = other.recentFloatingRect;
    recentMiniFrame = other.recentMiniFrame;
    floatingInfo.CopyFrom(other.floatingInfo);
}

void CLxRecentDockInfo::Assign(const CLxRecentDockInfo& other)
{
    recentFloatingRect = other.recentFloatingRect;
    recentAlignment = other.recentAlignment;
    recentRowIndex = other.recentRowIndex;
    recentDockBar = other.recentDockBar;
    recentRow = other.recentRow;
    index = other.index;
    recentSlider = other.recentSlider;
    recentMiniFrame = other.recentMiniFrame;
    dockedInfo.AssignPlace(other.dockedInfo);
    floatingInfo.AssignPlace(other.floatingInfo);
}

// The list must not be this side's own, as returned by GetRecentListOfBars, because it is emptied
// before the copy.
void CLxRecentDockInfo::SetRecentListOfBars(const CObList& list, BOOL docked)
{
    CObList& target = Side(docked).bars;
    target.RemoveAll();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        target.AddTail(list.GetNext(pos));
}

CLxSlider* CLxRecentDockInfo::GetRecentDefaultSlider() const
{
    // Windows may reuse a handle after the slider is destroyed, so a live window is not enough and
    // its class is checked too.
    return ::IsWindow(recentSlider) ? DYNAMIC_DOWNCAST(CLxSlider, CWnd::FromHandlePermanent(recentSlider)) : nullptr;
}

void CLxRecentDockInfo::SetInfo(CLxBarContainer* container, CLxControlBar* tabbedBar)
{
    auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, m_owner);
    if (pane == nullptr)
        return;
    if (CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame()) {
        // The former frame must be looked up before its handle is overwritten on the next line.
        auto* previous = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, CWnd::FromHandlePermanent(recentMiniFrame));
        recentMiniFrame = miniFrame->GetSafeHwnd();
        floatingInfo.SetInfo(container, pane, tabbedBar);
        // The pane's rectangle becomes relative to the frame's client area, while
        // recentFloatingRect below stays in screen coordinates.
        miniFrame->ScreenToClient(floatingInfo.rect);
        miniFrame->GetWindowRect(recentFloatingRect);
        // A frame the pane floated in before may now be empty.
        if (previous != nullptr && previous->GetSafeHwnd() != nullptr)
            previous->PostMessage(LXMSG_CHECKEMPTYMINIFRAME);
        return;
    }
    auto* subject = DYNAMIC_DOWNCAST(CLxDockingControlBar, tabbedBar != nullptr ? tabbedBar : m_owner);
    // For a tab, the slider comes from the tabbed bar it joins, while the rectangle recorded is
    // still the pane's own.
    if (CLxSlider* slider = subject != nullptr ? subject->GetDefaultSlider() : nullptr) {
        dockedInfo.SetInfo(container, pane, tabbedBar);
        if (CWnd* site = pane->GetDockSiteFrame())
            site->ScreenToClient(dockedInfo.rect);
        recentSlider = slider->GetSafeHwnd();
        recentAlignment = slider->GetCurrentAlignment();
        return;
    }
    // Neither floating nor beside a default slider: the floating containers and frame are
    // forgotten, but recentFloatingRect and the docked record are kept.
    recentMiniFrame = nullptr;
    floatingInfo.SetInfo(nullptr, pane, nullptr);
}
