// CLxBarContainer: one node of the binary tree that arranges the docking panes of a pane area: a left and a
// right part (a pane or a sub-container each) and the inner slider between them.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CArchive;
class CLxBarContainerManager;
class CLxDockingControlBar;
class CLxSlider;

class CLxBarContainer : public CObject {
    DECLARE_DYNAMIC(CLxBarContainer)
public:
    explicit CLxBarContainer(CLxBarContainerManager* manager = nullptr, CLxDockingControlBar* leftBar = nullptr,
                             CLxDockingControlBar* rightBar = nullptr, CLxSlider* slider = nullptr);
    ~CLxBarContainer() override;
    CLxBarContainer(const CLxBarContainer&) = delete;
    CLxBarContainer& operator=(const CLxBarContainer&) = delete;

    // Union of the parts' screen rectangles (visible parts only unless ignoreVisibility).
    virtual void GetWindowRect(CRect& rect, BOOL ignoreVisibility = FALSE) const;
    virtual void GetMinSize(CSize& size) const;
    virtual void GetMinSizeLeft(CSize& size) const;
    virtual void GetMinSizeRight(CSize& size) const;
    virtual int GetResizeStep() const;
    virtual void OnShowControlBar(CLxDockingControlBar* bar, BOOL show);
    virtual void RemoveControlBar(CLxDockingControlBar* bar);
    virtual void DeleteControlBar(CLxDockingControlBar* bar, int side);
    virtual void StoreRecentDockInfo(CLxDockingControlBar* bar);
    virtual void Move(CPoint point);
    virtual int StretchContainer(int offset, BOOL horizontal, BOOL leftPart, BOOL moveSlider, HDWP batch);
    virtual int OnMoveSlider(int offset, HDWP batch);
    virtual void StretchBar(int offset, CLxDockingControlBar* bar, CLxBarContainer* container, BOOL horizontal,
                            BOOL leftPart, HDWP batch);
    virtual int CalcAvailableSpace(int offset, CLxDockingControlBar* bar, CLxBarContainer* container, BOOL leftPart);
    virtual CSize CalcAvailableStretchSize(CSize size, BOOL leftPart);
    // Lays the node and its subtree out in a rectangle of the dock site's client area.
    virtual void ResizeContainer(CRect rect, HDWP& batch, BOOL repaint = FALSE);
    virtual void ResizePartOfContainer(int offset, BOOL leftPart, HDWP& batch);
    // Moves the visible part of the subtree into a new node whose parent is the given node.
    virtual CLxBarContainer* Copy(CLxBarContainer* newParent);

    void Serialize(CArchive& ar) override;

    BOOL IsEmpty() const;
    BOOL IsLeftPartEmpty(BOOL checkVisibility) const;
    BOOL IsRightPartEmpty(BOOL checkVisibility) const;
    BOOL IsVisible() const;
    BOOL IsHorizontal() const;
    BOOL IsLeftBar(const CLxDockingControlBar* bar) const { return bar != nullptr && bar == m_leftBar; }
    void SetBar(CLxDockingControlBar* bar, BOOL left);
    void SetContainer(CLxBarContainer* container, BOOL left);
    // kind: 0 left pane, 1 right pane, 2 slider, 3 the node itself.
    CLxBarContainer* FindSubContainer(const CObject* object, int kind);
    BOOL AddSubContainer(CLxBarContainer* container, BOOL left);
    void ReplaceBarWithContainer(CLxBarContainer* container);
    // Deletes a node taken out of its tree with its subtree; a node that recent dock information still holds is
    // kept, disposed, instead.
    static void Discard(CLxBarContainer* container);
    void AddRef() { ++m_refCount; }
    // Gives back a reference taken for the length of a call, without releasing an emptied node.
    void DropHold() { --m_refCount; }
    int Release();
    void ReleaseEmptyContainer();
    void ReleaseEmptyContainers();
    void CheckSliderVisibility();
    void CalcRecentPercents();
    CLxDockingControlBar* AddRecentBar(CLxDockingControlBar* bar);
    void SetManager(CLxBarContainerManager* manager, BOOL deep);
    int CountNodes() const;
    int GetTotalRefCount() const;
    void RemoveNonValidBars();
    BOOL SetUpByID(UINT id, CLxDockingControlBar* bar);
    CLxDockingControlBar* FindTabbedBar(UINT firstTabId);
    CList<UINT, UINT>* GetListOfIDs(const CLxDockingControlBar* bar);

    CLxDockingControlBar* GetLeftBar() const { return m_leftBar; }
    CLxDockingControlBar* GetRightBar() const { return m_rightBar; }
    CLxBarContainer* GetLeftContainer() const { return m_leftContainer; }
    CLxBarContainer* GetRightContainer() const { return m_rightContainer; }
    CLxBarContainer* GetParentContainer() const { return m_parentContainer; }
    CLxSlider* GetSlider() const { return m_slider; }
    void SetSlider(CLxSlider* slider) { m_slider = slider; }
    CLxBarContainerManager* GetManager() const { return m_containerManager; }
    int GetPercent() const { return m_percent; }
    void SetPercent(int percent) { m_percent = percent; }
    int GetRefCount() const { return m_refCount; }
    BOOL IsDisposed() const { return m_disposed; }
    DWORD GetSavedSliderStyle() const { return m_savedSliderStyle; }
    CRect GetSavedSliderRect() const { return m_savedSliderRect; }

protected:
    // Discards the subtree and the node's own slider; the node is disposed afterwards.
    void Dispose();

    // Percentage a part remembers (a pane's last share, a sub-container's share, 50 for none).
    int RememberedPercent(BOOL left, BOOL zeroAndFullAsHalf) const;
    void SetPartPercent(BOOL left, int percent);
    BOOL PartVisible(BOOL left) const;
    // With measuring, a pane to be placed by its remembered share counts as empty.
    void PartRect(BOOL left, CRect& rect, BOOL measuring = FALSE) const;
    void PartMinSize(BOOL left, CSize& size) const;
    // Moves a part (pane or sub-container) into a rectangle of the dock site's client area.
    void PlacePart(BOOL left, const CRect& rect, HDWP& batch, BOOL repaint);
    CWnd* DockSite() const;
    // The left extent a newly arrived part leaves, and the share fixed for it (-1 when none).
    int NewPartLeftExtent(int extent, int leftExtent, int rightExtent, BOOL leftEmpty, BOOL rightEmpty,
                          BOOL zeroAndFullAsHalf, int& share) const;
    // The node's extent along its slider and the left part's extent in it (fixing a newly arrived part's share).
    int MeasureLeftExtent(BOOL horizontal, BOOL zeroAndFullAsHalf, int& extent, int& share) const;
    // With the library's minimum-size switch on: pushes both parts of a layout to their minimum extents along the
    // slider and the parts to the left part's minimum across it; q becomes the left part's share of the result.
    void KeepPartMinimums(const CRect& rect, BOOL horizontal, CRect& left, CRect& slider, CRect& right,
                          double& q) const;
    void SerializeBar(CArchive& ar, BOOL left);
    // Reads a tabbed pane's record (after its -1 marker) and creates the pane on the dock site.
    void LoadTabbedBar(CArchive& ar, BOOL left);

    CLxDockingControlBar* m_leftBar;
    CLxDockingControlBar* m_rightBar;
    CLxSlider* m_slider;
    CLxBarContainer* m_leftContainer = nullptr;
    CLxBarContainer* m_rightContainer = nullptr;
    CLxBarContainer* m_parentContainer = nullptr;
    CLxBarContainerManager* m_containerManager;
    int m_percent = 50;
    BOOL m_savedSliderHorizontal = FALSE;
    int m_refCount = 0;
    DWORD m_savedSliderStyle = 0;
    CRect m_savedSliderRect;
    int m_savedLeftBarId = -1;
    int m_savedRightBarId = -1;
    int m_savedSliderId = -1;
    CList<UINT, UINT> m_leftTabIdList{10};
    CList<UINT, UINT> m_rightTabIdList{10};
    BOOL m_disposed = FALSE;
};
