// CLxRecentDockInfo and CLxRecentContainerInfo.
#include "framework/Pch.h"
#include "uilib/docking/RecentDockInfo.h"

#include "uilib/docking/ControlBar.h"

CLxRecentContainerInfo::CLxRecentContainerInfo() = default;
CLxRecentContainerInfo::~CLxRecentContainerInfo() = default;

void CLxRecentContainerInfo::SetInfo(CLxBarContainer* newContainer, CLxControlBar* bar, CLxControlBar* tabbedBar)
{
    // Bar containers (and their references) come with the docking panes; a bar records no container yet.
    UNUSED(newContainer);
    container = nullptr;
    tabContainer = nullptr;
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
        bar->GetWindowRect(rect);
    UNUSED(tabbedBar);
}

void CLxRecentContainerInfo::AssignValues(const CLxRecentContainerInfo& other)
{
    container = other.container;
    rect = other.rect;
    percent = other.percent;
    firstBar = other.firstBar;
    tabContainer = other.tabContainer;
}

void CLxRecentContainerInfo::CopyFrom(const CLxRecentContainerInfo& other)
{
    AssignValues(other);
    bars.RemoveAll();
    for (POSITION pos = other.bars.GetHeadPosition(); pos != nullptr;)
        bars.AddTail(other.bars.GetNext(pos));
}

CLxRecentDockInfo::CLxRecentDockInfo(CLxControlBar* owner) : m_owner(owner) {}

CLxRecentDockInfo::~CLxRecentDockInfo() = default;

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
    dockedInfo.AssignValues(other.dockedInfo);
    floatingInfo.AssignValues(other.floatingInfo);
}

void CLxRecentDockInfo::SetRecentListOfBars(const CObList& list, BOOL docked)
{
    CObList& target = Side(docked).bars;
    target.RemoveAll();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        target.AddTail(list.GetNext(pos));
}
