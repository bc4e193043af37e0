// CLxMiniFrameWnd: the small floating frame that carries a bar that is not docked.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/docking/DragFrameImpl.h"

class CLxBaseControlBar;
class CLxDockManager;
class CLxDockingControlBar;
class CLxPopupMenu;
class CLxShadowManager;
class CToolTipCtrl;

// Caption-button flags of SetCaptionButtons.
constexpr DWORD kMiniFramePinButton = 0x01;
constexpr DWORD kMiniFrameCloseButton = 0x02;
constexpr DWORD kMiniFrameToggleButton = 0x04;
constexpr DWORD kMiniFrameMaximizeButton = 0x08;
constexpr DWORD kMiniFrameMenuButton = 0x10;

// Timers of a mini frame: the dock manager's delayed docking check and the roll-up check.
constexpr UINT_PTR kMiniFrameDockTimer = 4;
constexpr UINT_PTR kMiniFrameRollUpTimer = 5;

class CLxMiniFrameWnd : public CWnd, public CLxCaptionButtonTracker {
    DECLARE_SERIAL(CLxMiniFrameWnd)
public:
    CLxMiniFrameWnd();
    // Removes the caption buttons and a shadow still there; leaves every dock manager's lists.
    ~CLxMiniFrameWnd() override;

    // ---- The held bar ----
    // Whether the given bar can take the held bar.
    virtual BOOL CanAcceptBarHere(CLxBaseControlBar* bar) const;
    virtual BOOL IsCursorOverFrame() const;
    virtual BOOL IsCursorOutsideWhileUnpinned() const;
    virtual int GetCaptionHeight() const { return m_captionHeight; }
    virtual BOOL CanBeTabbed() const;
    // Makes the bar the held bar: title, icons, caption buttons and roll-up follow it.
    virtual void SetFloatingBar(CLxBaseControlBar* bar);
    // Takes a bar out; an emptied frame is destroyed at once, or later through LXMSG_CHECKEMPTYMINIFRAME (hidden
    // instead when hideWhenEmpty is set). Answers the number of bars still held.
    virtual int RemoveControlBar(CLxBaseControlBar* bar, BOOL destroy, BOOL hideWhenEmpty);
    virtual void ReplaceControlBar(CLxBaseControlBar* oldBar, CLxBaseControlBar* newBar);
    // Docks at the end of a drag; the bar docked or moved (null when nothing happened).
    virtual CLxBaseControlBar* DockAtDragEnd(BOOL& docked);
    virtual void OnBarsChanged() {}
    virtual void SetCaptionButtons(DWORD flags);
    // Docks during an immediate drag: method 0 nothing, 1 at the target, 2 as a tab of it. TRUE while the frame
    // goes on floating.
    virtual BOOL DockOnTarget(int method, CLxBaseControlBar* target);
    virtual void MoveByOffset(int dx, int dy);
    // The double-click docking back to the recent place.
    virtual LRESULT RedockBar();
    virtual BOOL CanDockNow() const;
    virtual int GetControlBarCount() const;
    virtual int GetVisibleBarCount() const;
    // The held bar, or null when its window is gone.
    virtual CLxBaseControlBar* GetFirstBar() const;
    CLxBaseControlBar* GetFirstControlBar() const { return GetFirstBar(); }
    virtual CLxBaseControlBar* GetSingleVisibleBar() const;
    virtual int GetDockingMode() const;
    // How the drag in progress would dock on release: 0 not, 1 at the target's edge, 2 as the target's tab.
    int GetDockMethod() const { return m_dockMethod; }
    virtual void SizeToContent();
    virtual void GetCaptionText(CString& text) const;
    virtual void GetBorderSize(CRect& rect) const;
    // Where a point would dock inside the frame: nowhere in a frame of one bar.
    virtual void FindDockTargetAt(CPoint point, CRect& rect, int& code, CLxBaseControlBar*& pane);
    // The held bar when the screen point lies in its window (and it is visible when asked), else null.
    virtual CLxBaseControlBar* HitTestBar(CPoint point, int sensitivity, BOOL visibleOnly);
    // The caption in window coordinates.
    virtual void GetCaptionRect(CRect& rect) const;
    virtual void AdjustLayout();
    virtual void OnBarLayoutChanged();
    // The held bar's registry state; TRUE without a bar.
    virtual BOOL SaveState(LPCTSTR profile, UINT index);
    virtual BOOL LoadState(LPCTSTR profile, UINT index);
    // After a loaded layout was read: takes the saved bar back, or destroys the frame.
    virtual void RestoreAfterLoad(CLxDockManager* manager);
    virtual void StoreRecentPanePosition(CLxBaseControlBar*) {}
    virtual void StoreRecentTabPosition(CLxBaseControlBar*, CLxBaseControlBar*) {}
    virtual void OnShowPane(CLxBaseControlBar*, BOOL) {}
    // Non-client hit code of a screen point; with detectCaption the caption answers HTCAPTION.
    virtual UINT HitTest(CPoint point, BOOL detectCaption) const;
    virtual void OnBeforeSaveLayout();
    virtual void EnableRollUpForBar();
    virtual void DisableRollUpForBar();
    virtual void RefreshBarFrames() {}
    virtual void ConvertBarToTabbedDocument();
    virtual BOOL WasSavedMaximized() const;
    virtual BOOL CreateFrame(LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0);
    // FALSE when the window cannot be made, or (window made) the parent is no frame or has no dock manager.
    virtual BOOL CreateFrameEx(DWORD exStyle, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0);
    // Makes the window's destruction leave the object alone (a failed CreateEx has otherwise deleted it already),
    // so that whoever made the object can delete it after a failed creation.
    void SetDeleteWithWindow(bool deleteIt) { m_deleteWithWindow = deleteIt; }
    virtual void SetDragMode(BOOL on);
    virtual void EnterDragMode(HWND startWindow);
    virtual void DrawBorder(CDC* pDC);
    virtual void DrawCaptionButtons(CDC* pDC);
    virtual void StoreRecentFloatRect();
    virtual BOOL CanCloseFrame();
    virtual void CloseFrame();
    virtual void OnCaptionButtonCommand(UINT hitCode);
    virtual void AddCaptionButton(UINT hitCode);
    virtual void OnCaptionButtonHover(CPoint screenPoint);
    virtual void StopCaptionButtonTracking();
    virtual void CalcMinimumSize(CSize barMinimum, MINMAXINFO* info);
    virtual void AdjustRolledUp();
    virtual void RecalcCaptionHeight();

    // ---- What the dock manager asks ----
    virtual BOOL IsInDragMode() const { return m_inDragMode; }
    virtual void SetDockTimer(UINT delay);
    virtual void KillDockTimer();
    // A frame that holds several panes split by sliders.
    virtual BOOL IsMultiPaneFrame() const { return FALSE; }
    // Hit code of a screen point; 2 on the caption.
    virtual int HitTestFrame(CPoint point) const { return static_cast<int>(HitTest(point, TRUE)); }
    // A multi-pane frame takes the panes of a dragged frame; FALSE when the dragged frame stopped floating.
    virtual BOOL DockMiniFrame(CLxMiniFrameWnd*) { return TRUE; }
    // The screen rectangle a window dragged over a multi-pane frame would take in it (empty when none).
    virtual void CalcExpectedDockedRect(CWnd*, CPoint, CRect& rect, BOOL&, CLxBaseControlBar*&)
    {
        rect.SetRectEmpty();
    }
    virtual void MaximizeToWorkArea();
    void RestoreSize();
    BOOL IsMaximized() const;

    // ---- Caption buttons ----
    CLxCaptionButton* FindCaptionButton(UINT hitCode) const;
    void RemoveAllCaptionButtons();
    void ArrangeCaptionButtons();
    CLxCaptionButton* CaptionButtonFromPoint(CPoint screenPoint) const;
    int GetCaptionButtonsWidth() const;
    void RedrawCaptionButton(CLxCaptionButton* button);
    const CObList& GetCaptionButtons() const { return m_captionButtons; }
    DWORD GetCaptionButtonFlags() const { return m_captionButtonFlags; }
    void UpdateToolTips(BOOL force);
    void UpdateToolTipRects();
    BOOL IsCustomizingPane() const;
    // Paints the border, caption and caption buttons into a device context of the window's size.
    void PaintNonClient(CDC& dc);

    // ---- Moving ----
    void StartRollUpTimer();
    void StopRollUpTimer();
    BOOL NotifyFrameOfMove();
    // Docks at the end of an outline drag; the bar docked (null when none).
    virtual CLxBaseControlBar* FindTargetForBar(BOOL& docked);
    void UpdateDragOutline();
    // The drag of a tool bar just torn off a popup menu: the frame follows the cursor until the button is
    // released (TRUE) or the drag is cancelled (FALSE: the bar and its window are destroyed).
    BOOL DragFromTearOffMenu(CLxPopupMenu* menu);

    // ---- Class-wide ----
    // Enters (or removes) the bar under its control id; FALSE for a bar with id -1 that holds no tabs.
    static BOOL RegisterFloatingBar(CLxBaseControlBar* bar, BOOL add);
    static CLxBaseControlBar* FindFloatingBarById(UINT id);
    // Appends the registered bars of the class (any without one) to the list.
    static void GetFloatingBars(CObList& list, CRuntimeClass* barClass, BOOL expandTabbed);
    static void RedrawAllMiniFrames();
    // The windows of all live mini frames, in creation order.
    static int GetMiniFrameCount();

    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    CLxDockManager* GetDockManager() const;
    CWnd* GetDockSite() const { return CWnd::FromHandlePermanent(m_dockSite); }
    BOOL IsPinned() const { return m_pinned; }
    void SetPinned(BOOL pinned) { m_pinned = pinned; }
    BOOL IsRolledUp() const { return m_rolledUp; }
    BOOL HoldsToolBar() const { return m_holdsToolBar; }
    CRect GetRecentFloatRect() const { return m_recentFloatRect; }
    CRect GetRestoreRect() const { return m_restoreRect; }
    CToolTipCtrl* GetToolTip() const { return m_toolTip; }
    CLxDragFrameImpl& GetDragFrame() { return m_dragFrame; }
    void SetLastCursorPosition(CPoint point) { m_lastCursor = point; }

    // Set by a bar floated by a mouse drag: the next mouse move only clears it.
    bool ignoreNextMouseMove = false;
    // An explicit dock manager; null: the dock site's.
    CLxDockManager* dockManager = nullptr;

    // The frame that will own the mini frame being read from a saved layout, while it is read.
    static CFrameWnd* loadingDockSite;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT create);
    afx_msg LRESULT OnCheckEmptyMiniFrame(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg BOOL OnNcActivate(BOOL active);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg void OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
    afx_msg void OnNcPaint();
    afx_msg void OnNcMouseMove(UINT hitTest, CPoint point);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnMoving(UINT side, LPRECT rect);
    afx_msg void OnCancelMode();
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSizing(UINT side, LPRECT rect);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Removes every caption button and adds close, maximise, pin and toggle as the flags (the maximise flag
    // set from the dock manager) ask; the flags as adjusted.
    DWORD ResetCaptionButtons(DWORD flags);
    // Keeps the flags, rebuilds the tooltips, places the buttons and repaints the caption.
    void ApplyCaptionButtons(DWORD flags);
    // Releases the capture and leaves drag mode.
    void EndDragMode();
    void ReleaseCaptionButton();
    void RunCaptionButtonCommand(UINT hitCode);
    void CreateShadow();
    void UpdateShadowColor();
    void DeleteShadow();
    BOOL SmartDockingShown() const;
    CLxCaptionButton* FindTrackedButton(UINT hitCode) const override { return FindCaptionButton(hitCode); }
    void RedrawTrackedButton(CLxCaptionButton* button) override { RedrawCaptionButton(button); }
    // No dock manager, or one that holds the window-update lock: nothing is painted or rolled up.
    BOOL PaintingLocked() const;
    // Swaps the maximise and restore buttons in place.
    void ReplaceMaximizeButton(CLxCaptionButton* button, UINT hitCode);
    static BOOL IsToolBarObject(const CObject* object);
    static BOOL IsMenuBarObject(const CObject* object);

    // Off only while a creator that deletes the object itself on failure owns it.
    bool m_deleteWithWindow = true;
    bool m_inDragMode = false;
    BOOL m_captionActive = FALSE;
    int m_captionHeight = 0;
    CObList m_captionButtons;
    DWORD m_captionButtonFlags = 0;
    CToolTipCtrl* m_toolTip = nullptr;
    CLxBaseControlBar* m_dockTarget = nullptr;
    HWND m_barWindow = nullptr;
    BOOL m_movedSinceButtonDown = FALSE;
    CPoint m_lastCursor{-1, -1};
    int m_dockMethod = 0;
    CSize m_minTrackSize;
    CRect m_repaintRect;
    CRect m_restoreRect;
    UINT_PTR m_dockTimer = 0;
    UINT_PTR m_rollUpTimer = 0;
    BOOL m_rolledUp = FALSE;
    int m_heightBeforeRollUp = 0;
    BOOL m_pinned = FALSE;
    CLxDragFrameImpl m_dragFrame;
    BOOL m_hideWhenEmpty = FALSE;
    HWND m_dockSite = nullptr;
    HWND m_dragWindow = nullptr;
    HWND m_focusBeforeActivation = nullptr;
    BOOL m_holdsToolBar = TRUE;
    UINT m_savedBarId = 0;
    CRect m_recentFloatRect{0, 0, 100, 100};
    CLxShadowManager* m_shadow = nullptr;

    // ---- Smart docking during a caption drag ----

    // Starts the markers on the first real movement of a pane's frame in smart mode.
    void BeginSmartDrag();
    // Lights the marker under the cursor and places the central group; TRUE when the frame must stay put.
    BOOL TrackSmartDrag(CPoint cursor);
    // A release on the lit centre marker over a multi-document frame's client area makes the pane a tabbed
    // document; FALSE when the release is not one.
    BOOL DropAsTabbedDocument();
    // Hides the markers of a drag that ends.
    void RemoveSmartMarkers();
    // The pane under the cursor that would take this frame's pane as a tab at its caption or tabs, or null.
    CLxDockingControlBar* FindSmartTabTarget(CPoint cursor, CLxDockingControlBar*& candidate);
};
