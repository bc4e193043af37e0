// CLxBarContainerManager: one pane area: the container tree, the list of its panes and its inner sliders.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

#include <utility>
#include <vector>

class CArchive;
class CLxBarContainer;
class CLxDockingControlBar;
class CLxSlider;

class CLxBarContainerManager : public CObject {
    DECLARE_DYNCREATE(CLxBarContainerManager)
public:
    CLxBarContainerManager();
    ~CLxBarContainerManager() override;
    CLxBarContainerManager(const CLxBarContainerManager&) = delete;
    CLxBarContainerManager& operator=(const CLxBarContainerManager&) = delete;

    virtual BOOL Create(CWnd* dockSite, CLxSlider* defaultSlider, CRuntimeClass* containerClass = nullptr);
    virtual BOOL AddContainerManagerToBar(CLxDockingControlBar* target, DWORD alignment, CLxBarContainerManager* source,
                                          BOOL copy);
    virtual BOOL AddContainerManager(CLxBarContainerManager* source, BOOL outerEdge);
    virtual BOOL AddContainerManagerToTabbedBar(CLxDockingControlBar* target, CLxBarContainerManager* source);
    virtual void AddControlBar(CLxDockingControlBar* bar);
    virtual CLxDockingControlBar* AddControlBarToRecentContainer(CLxDockingControlBar* bar, CLxBarContainer* recent);
    virtual BOOL InsertControlBar(CLxDockingControlBar* bar, CLxDockingControlBar* target, DWORD alignment);
    virtual int OnMoveSlider(CLxSlider* slider, int offset, HDWP batch);
    virtual void GetWindowRect(CRect& rect) const;
    virtual void GetFreeRect(CRect& rect) const;
    virtual BOOL RemoveControlBarFromContainer(CLxDockingControlBar* bar);
    virtual void ResizeBarContainers(const CRect& rect, HDWP& batch);
    // edge 1 or 2 stretches horizontally.
    virtual void StretchBarContainers(int edge, BOOL positive, int offset, HDWP batch);
    virtual BOOL ReplaceControlBar(CLxDockingControlBar* oldBar, CLxDockingControlBar* newBar);
    virtual void GetMinMaxOffset(CLxSlider* slider, int& minOffset, int& maxOffset, int& step);
    virtual BOOL OnShowControlBar(CLxDockingControlBar* bar, BOOL show);
    virtual BOOL IsRootContainerVisible() const;
    virtual void GetMinSize(CSize& size) const;
    virtual int GetVisibleBarCount() const;
    virtual void ShowPaneCaptions(BOOL show);
    virtual void HideAll();
    virtual BOOL CanFloat() const;
    virtual BOOL IsMovable() const;
    // The pane at a docking point; tabArea and caption tell where on it the point is.
    virtual CLxDockingControlBar* ControlBarFromPoint(CPoint point, int sensitivity, BOOL exact, BOOL& tabArea,
                                                      BOOL& caption);
    virtual BOOL ControlBarFromCaptionPoint(CPoint point, CLxDockingControlBar*& bar);
    virtual CLxDockingControlBar* GetFirstControlBar() const;
    virtual CWnd* GetDockSite() const { return m_dockSite; }
    virtual CLxDockingControlBar* GetFirstVisibleBar() const;
    virtual BOOL CanAllBarsBeTabbed() const;
    virtual void NotifyTracking(BOOL tracking);
    virtual void RemoveSlider(CLxSlider* slider);
    virtual void StoreRecentDockInfo(CLxDockingControlBar* bar);
    virtual CLxBarContainer* FindContainer(CLxDockingControlBar* bar, BOOL& left) const;

    void Serialize(CArchive& ar) override;

    BOOL IsDefaultSliderAutoHide() const;
    CLxSlider* CreateSlider(const CRect& rect, DWORD style, int id = -1);
    // The split of a container rectangle and a new part beside it; all in the dock site's client area.
    static void CalcDockRects(CRect& containerRect, CRect& newRect, CRect& sliderRect, DWORD& sliderStyle,
                              DWORD alignment, CSize minExisting, CSize minNew);
    BOOL AddContainer(CLxDockingControlBar* target, CLxBarContainer* container, DWORD alignment);
    BOOL InsertControlBarAt(CLxDockingControlBar* target, CLxDockingControlBar* bar, POSITION position,
                            DWORD alignment);
    CLxDockingControlBar* FindTabbedBar(UINT firstTabId) const;
    int GetContainerCount() const;
    BOOL IsEmpty() const { return m_controlBarList.IsEmpty(); }
    int GetTotalRefCount() const;
    void AddControlBarsToList(CObList* bars, CObList* sliders) const;
    void RemoveVisibleFromLists();
    void AddBarToList(CLxDockingControlBar* bar);
    void CheckDefaultSlider();
    void RemoveNonValidBars();
    BOOL CheckControlBar(CLxDockingControlBar* bar);

    CLxBarContainer* GetRootContainer() const { return m_rootContainer; }
    CLxSlider* GetDefaultSlider() const { return m_defaultSlider; }
    CRuntimeClass* GetContainerClass() const { return m_containerClass; }
    const CObList& GetControlBarList() const { return m_controlBarList; }
    const CObList& GetSliderList() const { return m_containerSliderList; }
    void AddSliderToList(CLxSlider* slider);
    // A new node of the container class (or a plain one) for this manager.
    CLxBarContainer* NewContainer(CLxDockingControlBar* left, CLxDockingControlBar* right, CLxSlider* slider);
    // Panes and the rectangles (the dock site's client area) the tree gave them in one layout, in order.
    using Placements = std::vector<std::pair<CLxDockingControlBar*, CRect>>;
    // While a list is set, the tree adds to it every pane it places; null stops the recording.
    void RecordPlacements(Placements* placements) { m_placements = placements; }

protected:
    CLxDockingControlBar* BarAt(POSITION pos) const;
    CWnd* DockSiteFrameOrSite() const;
    BOOL IsRightToLeft() const;
    // Inserts a pane after the nearest pane that preceded it when it was removed, else at the head.
    void RelistBar(CLxDockingControlBar* bar);

    CObList m_controlBarList{10};
    CObList m_containerSliderList{10};
    CLxBarContainer* m_rootContainer = nullptr;
    CRuntimeClass* m_containerClass = nullptr;
    CLxSlider* m_defaultSlider = nullptr;
    BOOL m_destroyRoot = TRUE;
    CWnd* m_dockSite = nullptr;
    Placements* m_placements = nullptr;

    friend class CLxBarContainer;
};
