// CLxDockingControlBar: the resizable docking pane with its own caption; docks at frame edges inside a
// slider and a container tree, beside other panes, floats in a mini frame and hides behind auto-hide strips.
#pragma once
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockingGlobals.h"

class CArchive;
class CLxAutoHideButton;
class CLxAutoHideToolBar;
class CLxBaseTabbedBar;
class CLxBarContainerManager;
class CLxCaptionButton;
class CLxDockingBarScrollButton;
class CLxSlider;
class CToolTipCtrl;

class CLxDockingControlBar : public CLxControlBar
{
    DECLARE_SERIAL(CLxDockingControlBar)
public:
    CLxDockingControlBar();
    ~CLxDockingControlBar() override;

    virtual BOOL CreatePaneWithSize(LPCTSTR caption, CWnd* parent, CSize size, BOOL hasCaption, UINT id,
                                    DWORD style = WS_CHILD | WS_VISIBLE | kBarAlignLeftStyle, DWORD tabbedStyle = 0x20,
                                    DWORD barStyle = 0x0F, CCreateContext* context = nullptr);
    virtual BOOL CreatePaneAtRect(LPCTSTR caption, CWnd* parent, const RECT& rect, BOOL hasCaption, UINT id,
                                  DWORD style = WS_CHILD | WS_VISIBLE | kBarAlignLeftStyle, DWORD tabbedStyle = 0x20,
                                  DWORD barStyle = 0x0F, CCreateContext* context = nullptr);
    virtual BOOL CreatePaneEx(DWORD exStyle, LPCTSTR caption, CWnd* parent, const RECT& rect, BOOL hasCaption, UINT id,
                              DWORD style = WS_CHILD | WS_VISIBLE | kBarAlignLeftStyle, DWORD tabbedStyle = 0x20,
                              DWORD barStyle = 0x0F, CCreateContext* context = nullptr);
    virtual void GetTabArea(CRect& top, CRect& bottom) const;
    virtual BOOL IsTabLocationBottom() const { return TRUE; }
    // Non-client hit test at a screen point: a caption-button code, 1 client, 2 caption, 0 outside, -2 other.
    virtual int HitTest(CPoint point, BOOL detectCaption = FALSE);
    virtual BOOL CanAcceptMiniFrame(CLxMiniFrameWnd* miniFrame) const;
    virtual BOOL CanBeInsertedAsTab() const { return TRUE; }
    virtual BOOL IsAutoHideAllEnabled() const { return m_autoHideAllEnabled; }
    // Slides an auto-hidden pane out (show) or back in; FALSE outside auto-hide mode.
    virtual BOOL ShowAutoHidden(BOOL show, BOOL animate);
    // What dropping a dragged pane at a screen point over this pane means: 0 nothing, 2 beside, 3 as a tab.
    virtual int GetDockingStatus(CPoint point, int sensitivity);
    // Makes the pane a tab of the target (of its tabbed pane, or of a new one); the pane when it was added as a
    // tab, else the tabbed pane, null when refused.
    virtual CLxDockingControlBar* AttachToTabbedPane(CLxDockingControlBar* target, int method, BOOL activate,
                                                     CLxDockingControlBar** tabbedBar);
    virtual CLxDockingControlBar* CreateTabbedPane();
    virtual BOOL DockNextToPane(CLxDockingControlBar* target, DWORD alignment, LPCRECT rect);
    virtual BOOL CollectSliderPanes(CLxBarContainerManager* manager, DWORD alignment);
    // No dock bar: the pane itself is no dock bar, and an override reading the argument as one would misuse it.
    virtual void AfterDockDefault() { OnAfterDock(nullptr, nullptr, 0); }
    virtual BOOL LeaveAutoHideMode(CLxDockingControlBar* tabbedTarget);
    virtual BOOL RestoreDock() { return PerformDock(nullptr, nullptr, DockMethodRestore); }
    // Switches auto-hide mode at an alignment; the strip that holds the pane's button (or the one given).
    virtual CLxAutoHideToolBar* SetAutoHideMode(BOOL mode, DWORD alignment, CLxAutoHideToolBar* strip = nullptr,
                                                BOOL useTimer = TRUE);
    virtual BOOL IsHideInAutoHideMode() const { return hideInAutoHideMode; }
    virtual BOOL IsSlideIdle() const { return !(m_sliding && m_hiding); }
    virtual int GetAutoHideSlideMode() const { return m_slideMode; }
    virtual void CopyPaneState(CLxDockingControlBar* source);
    virtual void GetPaneInfo(CString& title, CString& description, HICON& icon, BOOL& flag);
    // The child frame object that will host the pane as a tabbed document (not yet created; the multi-document
    // frame creates its window); a pane may answer a child class of its own.
    virtual CFrameWnd* CreateTabbedDocumentFrame();
    virtual void OnActiveStateChanged() {}
    virtual void UpdateParentTabbedPlacement();
    virtual void OnCaptionButtonPressed(UINT) {}
    virtual void FillPaneBackground(CDC* pDC, CRect rect);
    virtual void DrawCaption(CDC* pDC, CRect rect);
    virtual BOOL AdjustToDockRect(CLxSlider* slider);
    virtual void RecalcScrollRange() {}
    virtual BOOL CanScrollHorz(BOOL) const { return FALSE; }
    virtual BOOL CanScrollVert(BOOL) const { return FALSE; }
    virtual void ScrollContent(UINT) {}
    virtual CSize GetScrollOffset() const { return CSize(0, 0); }
    virtual void OnCaptionButtonHover(CPoint point);
    virtual void StopCaptionButtonTracking();
    virtual void CreateCaptionButtons();
    virtual BOOL CheckAutoHideCondition();
    virtual BOOL IsSlideComplete(BOOL show);
    virtual BOOL SlideStep(BOOL show);

    // A tabbed pane holds other panes as the tabs of its tab window.
    virtual BOOL IsTabbedPane() const { return FALSE; }
    virtual int GetTabCount() const { return 0; }
    // The control id of the pane on the first tab, or -1.
    virtual int GetFirstTabId() const { return -1; }
    // Writes or reads the tabs of its tab window in the saved docking layout.
    virtual void SerializeTabs(CArchive&) {}
    // Re-applies the tabs' saved state after a layout was loaded (0 while it is applied, 1 at its end).
    virtual void RestoreTabsState(int) {}
    // The grouping values of the auto-hide strip holding the pane: first and last in group, linked.
    virtual void GetAutoHideGroupValues(int& first, int& last, int& linked) const;
    virtual CLxSlider* GetDefaultSlider() const;
    // Records the window of the slider that places the pane (a previous one lets the pane go first).
    virtual void SetDefaultSlider(HWND slider);
    void ClearDefaultSlider();

    BOOL PerformDockToPane(CLxDockingControlBar* target, LPCRECT rect, int method);
    // Leaves the mini frame, or another window holding the pane, for the frame (DetachFromMiniFrame).
    void LeaveHolderFor(CWnd* frame, int method);
    // Puts the replacement in the pane's place: in its mini frame, or in its slider (then the pane leaves the dock
    // manager, naming the replacement as its successor when asked). FALSE without a slider or when it refuses.
    BOOL ReplaceControlBar(CLxDockingControlBar* replacement, int method, BOOL registerReplacement);
    // The drag outline on the desktop, one pixel wide: the new rectangle drawn, the old one erased (either null).
    using CLxControlBar::DrawDragFrame;
    void DrawDragFrame(LPCRECT newRect, LPCRECT oldRect);
    static void DrawDragFrameOn(CDC& dc, LPCRECT newRect, LPCRECT oldRect);
    CLxSlider* CreateDefaultSlider(DWORD alignment, CWnd* frame, CRuntimeClass* sliderClass = nullptr);
    // A tab's label becomes the fixed tab label, or the window text when asked (never an empty text).
    void UpdateTabLabel(BOOL fromWindowText);
    const CString& GetTabLabelText() const { return m_tabLabel; }
    // Names a slider of a layout being read without leaving the slider that holds the pane now.
    void SetDefaultSliderHandle(HWND slider) { m_defaultSliderHandle = slider; }
    // A tab leaves its tabbed pane for the given parent, with its caption back, and shows; FALSE for no tab.
    BOOL LeaveParentTabbedPane(CWnd* newParent);
    CLxCaptionButton* FindCaptionButton(UINT hitCode) const;
    CLxCaptionButton* SetCaptionButtonEnabled(UINT hitCode, BOOL enabled);
    CLxCaptionButton* ButtonFromPoint(CPoint point) const;
    void RedrawButton(CLxCaptionButton* button);
    int CalcCaptionHeight() const;
    int GetScrollButtonSize() const;
    void RepositionScrollButtons();
    void SetAutoHideParents(CLxAutoHideToolBar* strip, CLxAutoHideButton* button);
    // Places the caption tooltip's tools (ids 1, 2, 3 for close, pin, menu) over their buttons.
    void UpdateCaptionButtonToolRects();
    // The tooltip text of a caption tool id; empty for other ids.
    CString GetCaptionButtonTip(UINT toolId) const;
    CToolTipCtrl* GetCaptionToolTip() const { return m_toolTip; }
    void SetBlockSlideIn(BOOL block) { m_blockSlideIn = block; }
    void SetRestoreSize(BOOL restore) { m_restoreSize = restore; }
    BOOL IsRestoreSize() const { return m_restoreSize; }
    int GetLastPercent() const { return m_lastPercent; }
    void SetLastPercent(int percent) { m_lastPercent = percent; }
    int GetBorderSize() const { return m_borderSize; }
    CRect GetRestoredRect() const { return m_restoredRect; }
    BOOL IsActive() const { return m_active; }
    BOOL IsPinned() const { return m_pinState; }
    BOOL IsSliding() const { return m_sliding; }
    int GetSlideDelta() const { return m_slideDelta; }
    CLxAutoHideToolBar* GetAutoHideToolBar() const { return m_autoHideBar; }
    CLxAutoHideButton* GetAutoHideButton() const { return m_autoHideButton; }
    // Whether the pane was the active tab of its tabbed group as the group went into auto-hide mode.
    BOOL IsActiveTabMarked() const { return m_activeTabMark; }
    void SetActiveTabMark(BOOL marked) { m_activeTabMark = marked; }
    void SetSlideMode(int mode) { m_slideMode = mode; }
    void SetAutoHideAllEnabled(BOOL enabled) { m_autoHideAllEnabled = enabled; }
    const CObList& GetCaptionButtons() const { return m_captionButtons; }

    BOOL IsDockingPane() const override { return TRUE; }
    BOOL DocksToFrameEdge() const override { return TRUE; }
    BOOL IsDocked() const override;
    BOOL IsVisible() const override;
    BOOL IsAutoHideMode() const override { return m_pinState; }
    BOOL CanAcceptBar(const CLxBaseControlBar* bar) const override;
    BOOL IsInMultiMiniFrame() const override;
    BOOL CanAutoHide() const override;
    BOOL CanBeTabbed() const override { return TRUE; }
    int GetCaptionHeight() const override;
    void ShowCaption(BOOL show) override;
    void ShowControlBar(BOOL show, BOOL delay, BOOL activate) override;
    void PaintNonClientArea(CDC* pDC) override;
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;
    void UndockControlBar(BOOL delay) override;
    BOOL DockToFrameWindow(DWORD alignment, LPCRECT rect = nullptr, DWORD = 1, CLxBaseControlBar* = nullptr, int = -1,
                           BOOL outerEdge = FALSE) override;
    BOOL PerformDock(CLxDockBar* dockBar, LPCRECT rect, int method) override;
    CObject* FindDockTarget(int& docked) override;
    BOOL OnDragMove(int sensitivity, CLxBaseControlBar*& target) override;
    void OnAfterDock(CLxDockBar* bar, LPCRECT rect, int method) override;
    void OnBeforeChangeParent(CWnd* newParent, BOOL delay = FALSE) override;
    void OnAfterChangeParent(CWnd* oldParent) override;
    void StoreRecentDockPosition() override;
    void EnterDragMode(BOOL changeHotSpot) override;
    BOOL OnBeforeFloat(CRect& rect, int method) override;
    BOOL OnAfterMiniFrameNotify(const CRect& rect, int method) override;
    BOOL FloatControlBar(CRect rect, int method = 1, bool show = true) override;
    void RestoreRecentPosition(CObject* dockManager) override;
    void ConvertToTabbedDocument(BOOL activate) override;
    void ToggleAutoHide() override;
    void CloseBar() override;
    void UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void Serialize(CArchive& ar) override;

    // Class-wide settings.
    static int autoHideDelay;
    static int slideInterval;
    static int slideStepCount;
    static int scrollInterval;
    static int captionVerticalMargin;
    static int captionButtonsMargin;
    static BOOL hideDisabledButtons;
    static BOOL animationDisabled;
    static int defaultSlideMode;
    // Showing or hiding an auto-hidden pane shows or hides its button on the strip.
    static BOOL hideInAutoHideMode;
    static BOOL restoreSizeOnShow;

protected:
    static constexpr DWORD kBarAlignLeftStyle = 0x1000;

    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcMouseMove(UINT hitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRedrawFrame(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg LRESULT OnChangeLook(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnCaptionToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void CreateCaptionToolTips();
    void DestroyCaptionToolTips();
    void RelayToCaptionToolTip(MSG* pMsg);
    BOOL IsCaptionToolTipVisible() const;
    // Scrolls the content by a scroll code; re-frames the pane (and answers TRUE) when what is left to
    // scroll changed.
    BOOL ScrollAndReframe(UINT code);
    // The top-level frame's answer whether the pane may close (TRUE without a library frame).
    BOOL FrameAllowsClose();

    void RemoveCaptionButtons();
    void ReframePane();
    void StartSlideTimer(BOOL show);
    void OffsetSlideRect(CRect& rect, BOOL show, BOOL rtl) const;
    void CalcSlideCorrection(CRect& pane, const CRect& strip, BOOL rtl) const;
    void ResizeSlideRect(CRect& pane, CRect& slider, BOOL show, BOOL rtl) const;
    BOOL StripRect(CRect& rect) const;
    CWnd* DockSiteWindow() const;
    void DoButtonAction(UINT hitCode);

    BYTE m_floatPending = 0;
    BYTE m_floatReady = 0;
    int m_captionHeight = 0;
    BOOL m_hasGripper = FALSE;
    int m_borderSize = 0;
    BOOL m_active = FALSE;
    CRect m_redrawRect;
    int m_lastPercent = 100;
    BOOL m_autoHideAllEnabled = TRUE;
    // Auto-hide mode. Kept apart from the bar's pin state, which carries a mini frame's pin to the bar's next
    // mini frame: a pane docked from a pinned mini frame is not auto-hidden.
    BOOL m_pinState = FALSE;
    UINT_PTR m_autoHideConditionTimerId = 0;
    UINT_PTR m_slideTimerId = 0;
    int m_slideStep = 0;
    int m_slideDelta = 0;
    CRect m_restoredRect;
    BOOL m_sliding = FALSE;
    BOOL m_blockSlideIn = FALSE;
    BOOL m_hiding = FALSE;
    int m_slideMode;
    CLxAutoHideButton* m_autoHideButton = nullptr;
    CLxAutoHideToolBar* m_autoHideBar = nullptr;
    BOOL m_activeTabMark = FALSE;
    CObList m_captionButtons;
    CObList m_scrollButtons;
    CRuntimeClass* m_tabbedControlBarClass = nullptr;
    HWND m_defaultSliderHandle = nullptr;
    UINT m_hotButton = 0;
    UINT m_pressedButton = 0;
    BOOL m_buttonsCaptured = FALSE;
    CToolTipCtrl* m_toolTip = nullptr;
    BOOL m_restoreSize = FALSE;
    BOOL m_leavingAutoHide = FALSE;
    CString m_tabLabel;
};

// A pane or tab torn off with the mouse floats at its current rectangle grown by its border plus 1 (else at
// its recent floating rectangle).
extern BOOL g_floatInPlace;
// Panes show a menu button in their caption.
extern BOOL g_showPaneMenuButton;
// Sent to the owner frame before a pane closes (lParam the pane); a non-zero answer cancels.
extern const UINT LXM_ON_PRESS_CLOSE_BUTTON;

// The placeholder pane that stands in as the tab a dragged pane would become; it paints nothing.
class CLxDummyDockingControlBar : public CLxDockingControlBar {
    DECLARE_DYNAMIC(CLxDummyDockingControlBar)
public:
    void PaintBar(CDC*) override {}

protected:
    afx_msg BOOL OnEraseBkgnd(CDC*) { return FALSE; }
    DECLARE_MESSAGE_MAP()
};
