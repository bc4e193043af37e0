// CLxRecentDockInfo and CLxRecentContainerInfo: where a bar was last docked and last floated.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxBarContainer;
class CLxControlBar;
class CLxDockBar;
class CLxDockBarRow;
class CLxSlider;

// The container side of a bar's recent place (docked or floating).
class CLxRecentContainerInfo : public CObject
{
public:
    CLxRecentContainerInfo();
    ~CLxRecentContainerInfo() override;

    // Records the bar's rectangle and its container (none until bar containers exist).
    virtual void SetInfo(CLxBarContainer* container, CLxControlBar* bar, CLxControlBar* tabbedBar);
    virtual void CopyFrom(const CLxRecentContainerInfo& other);
    // Copies the place without touching the list of bars; the record takes its own references on the containers.
    void AssignPlace(const CLxRecentContainerInfo& other);

    CLxBarContainer* container = nullptr;
    CRect rect{0, 0, 30, 30};
    int percent = 50;
    BOOL firstBar = TRUE;
    CObList bars{10};
    CLxBarContainer* tabContainer = nullptr;
};

class CLxRecentDockInfo : public CObject
{
public:
    explicit CLxRecentDockInfo(CLxControlBar* owner);
    ~CLxRecentDockInfo() override;
    CLxRecentDockInfo(const CLxRecentDockInfo&) = delete;
    CLxRecentDockInfo& operator=(const CLxRecentDockInfo&) = delete;

    virtual void CopyFrom(BOOL docked, const CLxRecentDockInfo& other);
    // Records the owning pane's place in a container (as the tab beside the tabbed bar when one is given): in its
    // floating mini frame, else in its default slider's area; otherwise forgets the floating place.
    virtual void SetInfo(CLxBarContainer* container, CLxControlBar* tabbedBar);
    // Copies every value and both container records, leaving the lists of bars alone; the records take their own
    // references on the containers they now name.
    void Assign(const CLxRecentDockInfo& other);

    CLxBarContainer* GetRecentContainer(BOOL docked) const { return Side(docked).container; }
    CLxBarContainer* GetRecentTabContainer(BOOL docked) const { return Side(docked).tabContainer; }
    CRect& GetRecentDockedRect(BOOL docked) { return Side(docked).rect; }
    int GetRecentPercent(BOOL docked) const { return Side(docked).percent; }
    BOOL IsRecentFirstBar(BOOL docked) const { return Side(docked).firstBar; }
    CObList& GetRecentListOfBars(BOOL docked) { return Side(docked).bars; }
    void SetRecentListOfBars(const CObList& list, BOOL docked);
    // The recent slider while its window still exists as a library slider, else null.
    CLxSlider* GetRecentDefaultSlider() const;
    CLxControlBar* GetOwner() const { return m_owner; }

    CRect recentFloatingRect{10, 10, 110, 110};
    DWORD recentAlignment = 0x1000;
    int recentRowIndex = 0;
    CLxDockBar* recentDockBar = nullptr;
    CLxDockBarRow* recentRow = nullptr;
    int index = -1;
    HWND recentSlider = nullptr;
    HWND recentMiniFrame = nullptr;
    CLxRecentContainerInfo dockedInfo;
    CLxRecentContainerInfo floatingInfo;

private:
    CLxRecentContainerInfo& Side(BOOL docked) { return docked ? dockedInfo : floatingInfo; }
    const CLxRecentContainerInfo& Side(BOOL docked) const { return docked ? dockedInfo : floatingInfo; }

    CLxControlBar* m_owner;
};
