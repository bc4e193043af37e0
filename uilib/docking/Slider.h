// CLxSlider: the bar the user drags to share space between docked panes; a default slider owns the
// container tree of a pane area at a frame edge, an inner slider divides one container.
#pragma once
#include "uilib/docking/BarContainerManager.h"
#include "uilib/docking/BaseControlBar.h"

class CLxBarContainer;
class CLxBarContainerManager;
class CLxDockingControlBar;
class CLxSlider;

// The top-most window that shows where a dragged slider will land.
class CLxTrackingWnd : public CWnd {
public:
    // Parent and owner is the owner window, or the application's main window without one.
    BOOL Create(const CRect& screenRect, CWnd* owner);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CLxSlider : public CLxBaseControlBar
{
    DECLARE_SERIAL(CLxSlider)
public:
    CLxSlider();
    ~CLxSlider() override;
    CLxSlider(const CLxSlider&) = delete;
    CLxSlider& operator=(const CLxSlider&) = delete;

    virtual void MoveSlider(CSize offset);
    virtual void AddControlBar(CLxDockingControlBar* bar);
    // Puts a pane back into its recent container; the pane (or the tabbed pane that took it) or null.
    virtual CLxDockingControlBar* AddRecentControlBar(CLxDockingControlBar* bar);
    virtual BOOL InsertControlBar(CLxDockingControlBar* bar, CLxDockingControlBar* target, DWORD alignment,
                                  LPCRECT placement = nullptr);
    virtual BOOL ReplaceControlBar(CLxDockingControlBar* oldBar, CLxDockingControlBar* newBar);
    virtual void RemoveControlBar(CLxDockingControlBar* bar);
    // Places a default slider and its area in a screen rectangle (the moves go into the batch when one is
    // given); the batch to go on with.
    virtual HDWP RepositionPaneArea(const CRect& screenRect, HDWP batch);
    virtual BOOL AddContainerManagerToBar(CLxDockingControlBar* target, CLxBarContainerManager* source,
                                          DWORD alignment);
    virtual BOOL AddContainerManager(CLxBarContainerManager* source, BOOL outerEdge);
    // A default slider shows itself while its area has a visible pane; its answer.
    virtual BOOL CheckVisibility();
    virtual void OnShowControlBar(CLxDockingControlBar* bar, BOOL show);
    // Its container tree holds at least one pane that may float.
    virtual BOOL AnyBarCanFloat() const;
    // The screen rectangle a window dragged to the point would take beside a pane of the area, and that pane
    // (empty and null when none).
    virtual void FindDockTargetInContainer(CWnd* window, CPoint point, CRect& rect, BOOL& drawTab,
                                           CLxBaseControlBar*& target);
    // Removes itself from the dock manager once its area holds no pane and no referenced container.
    virtual void DestroyIfEmpty();
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                          CCreateContext* context = nullptr);
    // Ends a drag, moving the slider to where it was tracked when apply is set.
    virtual void StopTracking(BOOL apply);

    // Prepares a slider made from its runtime class: default or inner, and the window it belongs to.
    virtual void InitSlider(BOOL defaultSlider, CWnd* parent);
    virtual BOOL IsDefaultSlider() const { return m_defaultSlider; }
    // The slider-list hook of a loaded layout: a default slider left without panes goes.
    virtual void CheckEmptyContainer();

    BOOL IsHorizontal() const override { return (m_sliderStyle & 0x1) != 0; }
    BOOL IsAutoHideMode() const override { return m_autoHideMode; }
    BOOL IsMovable() const override;
    BOOL FloatControlBar(CRect, int = 1, bool = true) override { return FALSE; }
    BOOL DockToFrameWindow(DWORD, LPCRECT = nullptr, DWORD = 1, CLxBaseControlBar* = nullptr, int = -1,
                           BOOL = FALSE) override
    {
        return FALSE;
    }
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;
    CLxBaseControlBar* FindHeldBarById(UINT id) override;
    void Serialize(CArchive& ar) override;

    CLxBarContainer* FindContainer(CLxDockingControlBar* bar, BOOL& left) const;
    virtual CLxDockingControlBar* GetFirstControlBar() const;
    CLxDockingControlBar* FindTabbedBar(UINT firstTabId) const;
    void StoreRecentDockInfo(CLxDockingControlBar* bar);
    void StoreRecentTabRelatedInfo(CLxDockingControlBar* pane, CLxDockingControlBar* tabbedPane);
    void AddControlBarsToList(CObList* bars);
    CRect GetRootContainerRect() const;

    void SetAutoHideMode(BOOL on) { m_autoHideMode = on; }
    CLxBarContainerManager* GetContainerManager() const { return m_containerManager; }
    void SetContainerManager(CLxBarContainerManager* manager) { m_containerManager = manager; }
    int GetThickness() const { return m_thickness; }
    DWORD GetSliderStyle() const { return m_sliderStyle; }
    BOOL IsTracking() const { return m_captured; }
    CRect GetTrackRect() const { return m_trackRect; }
    CRect GetDragBounds() const { return m_dragBoundsRect; }
    CLxTrackingWnd* GetTrackingWindow() const { return m_trackingWindow; }
    int GetControlId() const { return m_controlId; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
    // A slider deletes itself when its window goes.
    void PostNcDestroy() override;

    void DestroyTrackingWindow();
    void RemoveSelfFromDockManager();
    // With the minimum-size switch on: while the area is smaller than its panes' minimum, each visible pane is
    // clipped to the part of its laid-out rectangle inside the area and the inner sliders go below the panes;
    // otherwise the panes' regions go. The area is in the parent's client coordinates.
    void ClipPaneArea(const CRect& area, const CLxBarContainerManager::Placements& placements);

    int m_controlId = -1;
    DWORD m_sliderStyle = 0;
    int m_thickness = 0;
    BOOL m_captured = FALSE;
    BOOL m_defaultSlider = FALSE;
    BOOL m_autoHideMode = FALSE;
    int m_minOffset = 0;
    int m_maxOffset = 0;
    int m_resizeStep = -1;
    CRect m_trackRect;
    CRect m_dragBoundsRect;
    CLxTrackingWnd* m_trackingWindow = nullptr;
    CLxBarContainerManager* m_containerManager = nullptr;
    CWnd* m_parentWindow = nullptr;
};

// Thickness of the sliders a container manager creates, and the size of a default slider's creation rectangle.
extern int g_sliderThickness;
// While dragged, the tracking rectangle keeps this (DPI-scaled) distance from the drag bounds.
extern int g_sliderTrackMargin;
// A default slider may come this close to the far side of the outer docking rectangle.
extern int g_defaultSliderEdgeMargin;
// The class of the manager a default slider creates for itself.
extern CRuntimeClass* g_containerManagerClass;
// The next free control id of an inner slider.
extern int g_nextSliderId;
