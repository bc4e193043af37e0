// CLxControlBar: the dockable bar: borders, layout rectangle, stretching, drag start, recent places, state.
#pragma once
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DragFrameImpl.h"
#include "uilib/docking/RecentDockInfo.h"

class CLxControlBar : public CLxBaseControlBar
{
    DECLARE_DYNAMIC(CLxControlBar)
public:
    CLxControlBar();
    ~CLxControlBar() override;

    virtual BOOL IsDragMode() const { return m_dragMode; }
    virtual CSize GetMinSize() const { return m_minSize; }
    virtual int GetFixedMargin() const { return 10; }
    virtual int GetLayoutPriority() const { return -1; }
    virtual int GetAvailableExpandSize() const;
    virtual int GetAvailableShrinkSize() const;
    virtual BOOL AllowsSharedRow() const { return !m_exclusiveRow; }
    virtual void CopyControlBarState(CLxControlBar* other);
    virtual BOOL IsListedInBarMenu() const { return TRUE; }
    virtual CString GetBarName() const;
    virtual void SetLinkedValue(BOOL value) { m_linkedValue = value; }
    virtual void SetExclusiveRow(BOOL exclusive) { m_exclusiveRow = exclusive; }
    virtual BOOL IsExclusiveRow() const { return m_exclusiveRow; }
    virtual CSize CalcDynamicSize(int, DWORD) { return CSize(0, 0); }
    // Moves the bar to the proposed screen rectangle, kept at least at the minimum size unless keep is set.
    virtual CSize AdjustSizeToMinimum(CRect& proposed, BOOL keep = FALSE);
    // Stretches the bar along its row within what it can give or take; the change made.
    virtual int StretchBar(int delta, HDWP batch = nullptr);
    virtual CObject* FindDockTarget(int& targetFlag)
    {
        targetFlag = 0;
        return nullptr;
    }
    // Whether the dragged bar should change state at the cursor; the dock bar under the cursor comes back.
    virtual BOOL OnDragMove(int sensitivity, CLxBaseControlBar*& dockBar);
    virtual void RestoreRecentPosition(CObject* dockManager);
    virtual void EndDrag();
    virtual BOOL OnBeforeFloat(CRect&, int) { return TRUE; }
    virtual BOOL CreateControlBar(LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                                  DWORD abilityFlags = 0x1F, CCreateContext* context = nullptr);
    virtual BOOL CreateControlBarEx(DWORD exStyle, LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent,
                                    UINT id, DWORD abilityFlags = 0x1F, CCreateContext* context = nullptr);
    virtual CSize AdjustFloatingRect(CRect& rect);
    virtual void RecalcFixedSize(BOOL rowLayout);
    virtual void ToggleAutoHide() {}
    virtual void CloseBar();
    virtual void ConvertToTabbedDocument(BOOL) {}
    // The pane-position menu (Floating, Docking, Tabbed Document, Auto Hide, Hide) at a screen point, tracked by
    // the context-menu manager; the chosen command is carried out. FALSE when there is no manager or the bar can
    // neither dock, float nor auto-hide, and when OnBeforeShowPaneMenu refuses.
    virtual BOOL ShowPaneMenu(CPoint point);
    virtual BOOL OnBeforeShowPaneMenu(CMenu&) { return TRUE; }
    virtual BOOL OnAfterPaneMenuCommand(UINT) { return TRUE; }
    virtual CString GetCommandText(UINT id) const;
    virtual void ResumeDrag() { EnterDragMode(FALSE); }
    virtual void DrawDragFrame() {}
    // Docks into a dock bar with no rectangle by the mouse; FALSE when refused.
    virtual BOOL DockToDockBarDefault(CLxDockBar* dockBar);
    // Puts the bar into the dock bar's rows; FALSE when the bar or the dock bar refuses.
    virtual BOOL PerformDock(CLxDockBar* dockBar, LPCRECT rect, int method);
    virtual void AttachToDockBar(CLxDockBar* dockBar, int method);
    // Takes the bar out of its mini frame (if any) and gives it the new parent.
    virtual void DetachFromMiniFrame(CWnd* newParent, int method);
    virtual BOOL OnBeforeDock(CLxDockBar*& dockBar, LPCRECT rect, int method);
    virtual void OnAfterDock(CLxDockBar*, LPCRECT, int) {}
    virtual void OnBeforeStretch(int&) {}
    virtual void OnAfterStretch(int) {}
    virtual void SetDragMode(BOOL drag) { m_dragMode = drag; }
    virtual void EnterDragMode(BOOL changeHotSpot);
    virtual void StoreRecentDockPosition();

    // Asked before the bar is torn off its tab or dock place by a dock method (1 mouse drag, 2 double click), the
    // rectangle empty; the tear-off goes on only when it answers TRUE.
    virtual BOOL OnAfterMiniFrameNotify(const CRect&, int) { return TRUE; }

    BOOL DocksToFrameEdge() const override { return FALSE; }
    // Only a tab window that fills a tabbed pane or a tabbed tool bar holds its bars as tabs (a wrapper pane's bar
    // in any tab window).
    BOOL IsInTabWindow() const override;
    BOOL CanBeDockedTo(const CLxDockBar* dockBar) const override;
    // Not while auto-hidden; otherwise only in a multi-document frame that shows its documents as tabs.
    BOOL CanBeTabbedDocument() const override;
    BOOL DockToDockBar(CLxDockBar* dockBar, LPCRECT rect, int method) override;
    BOOL FloatControlBar(CRect rect, int method = 1, bool show = true) override;
    void RecalcPlacement() override;
    void OnBeforeChangeParent(CWnd* newParent, BOOL delay = FALSE) override;
    void OnAfterChangeParent(CWnd* oldParent) override;
    BOOL LoadState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1) override;
    BOOL SaveState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1) override;
    void UndockControlBar(BOOL delay) override;
    void OnLayoutRTLChanged(BOOL rtl) override;

    void SetBorders(int left = 0, int top = 0, int right = 0, int bottom = 0, BOOL parentBackground = FALSE);
    void SetBordersFromRect(const CRect& rect, BOOL parentBackground = FALSE);
    // Grouping of auto-hide strips in their row.
    BOOL IsFirstInGroup() const { return m_rowFlags[0]; }
    BOOL IsLastInGroup() const { return m_rowFlags[1]; }
    CRect GetBorders() const { return CRect(m_leftBorder, m_topBorder, m_rightBorder, m_bottomBorder); }
    BOOL ShowsParentBackground() const { return m_parentBackground; }
    // A zeroed array of count elements of the given size; FALSE (old buffer kept) when it cannot be made.
    BOOL AllocLayoutBuffer(int count, int elementSize);
    int GetLayoutBufferCount() const { return m_layoutBufferCount; }
    void UpdateLayoutRect();
    void SetLayoutSize(int width, int height);
    CRect GetLayoutRect() const { return m_layoutRect; }
    void SetLayoutRect(const CRect& rect) { m_layoutRect = rect; }
    CRect GetLayoutRectScreen() const;
    void OffsetLayoutRect(int dx, int dy);
    void MoveByAlignment(DWORD alignment, int delta);
    BOOL IsBeforePoint(int x, int y, BOOL screen) const;
    // Whether a floating bar (screen rectangle) dragged with the cursor comes close enough to a dock bar
    // to dock: inside it, or nearer than the sensitivity scaled by where the cursor holds the bar.
    static BOOL FloatingBarReachesDockBar(const CRect& bar, const CRect& dockBar, CPoint cursor, int sensitivity);
    // Takes the borders (and a docked gripper) off a rectangle for the given orientation.
    void DeflateRectByBorders(CRect& rect, BOOL horizontal) const;

    CLxRecentDockInfo& GetRecentDockInfo() { return *m_recentDockInfo; }
    CLxDragFrameImpl& GetDragFrame() { return m_dragFrame; }
    void SetMinSize(CSize size) { m_minSize = size; }
    int GetMRUWidth() const { return m_mruWidth; }
    void SetMRUWidth(int width) { m_mruWidth = width; }
    BOOL IsDragging() const { return m_dragging; }
    CPoint GetHotSpot() const { return m_hotSpot; }
    CRect GetLoadedDockedRect() const { return m_loadedDockedRect; }
    BOOL WasLoadedFloating() const { return m_loadedFloating; }
    // Whether the saved state said the bar's mini frame was maximised; the mini frame sets it before saving.
    BOOL WasLoadedMaximized() const { return m_maximized; }
    void SetMaximizedState(BOOL maximized) { m_maximized = maximized; }
    void SetHotSpot(CPoint point) { m_hotSpot = point; }
    // A press was passed on to the holding mini frame, or that mini frame started dragging the bar.
    void SetMiniFrameDrag(BOOL on) { m_miniFrameDrag = on; }
    // Destroys the emptied mini frame that a mouse drag took the bar out of, unless it is the given frame.
    void DestroyLeftMiniFrame(const CWnd* keep);
    // Makes a mini frame of the class in miniFrameClass (a plain one when that names no mini-frame class).
    CLxMiniFrameWnd* CreateDefaultMiniFrame(CRect rect) override;
    // The class of the mini frame made when the bar floats.
    CRuntimeClass* miniFrameClass;
    // Creates the window of a new mini frame object (of any mini-frame class) for the bar at a screen
    // rectangle; null when it cannot be made (the object is then gone).
    CLxMiniFrameWnd* CreateMiniFrame(CLxMiniFrameWnd* miniFrame, CRect rect);
    void OnAfterFloat() override;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    DECLARE_MESSAGE_MAP()

    // Ends a drag: capture, flags and the mini frame the drag took the bar out of.
    void StopDragging(BOOL destroyLeftMiniFrame);
    // Escape or a lost capture: the outline goes and the bar stays where the drag started.
    void CancelDrag();
    // A docked bar dragged so far that it leaves its dock bar.
    BOOL DockedBarLeavesDockBar(int sensitivity, CPoint cursor) const;
    CWnd* LayoutParent() const;
    // A command of the pane-position menu (its low word).
    void RunPaneMenuCommand(UINT command);
    // Floating from the menu for a tabbed pane or its tab: the active tab leaves when it may; FALSE when nothing
    // was detached.
    BOOL DetachActiveTab();

    BOOL m_rowFlags[2] = {TRUE, TRUE};
    BOOL m_linkedValue = TRUE;
    int m_layoutBufferCount = 0;
    BYTE* m_layoutBuffer = nullptr;
    int m_leftBorder = 6;
    int m_rightBorder = 6;
    int m_topBorder = 2;
    int m_bottomBorder = 2;
    BOOL m_parentBackground = FALSE;
    int m_mruWidth = 32767;
    CRect m_layoutRect;
    CRect m_dragStartRect;
    bool m_dragging = false;
    UINT m_savedId = 0;
    CPoint m_hotSpot{0, 0};
    bool m_dragEnded = false;
    BOOL m_dragMode = FALSE;
    HWND m_leftMiniFrame = nullptr;
    BOOL m_exclusiveRow = FALSE;
    int m_pinState = 0;
    BOOL m_maximized = FALSE;
    CSize m_minSize{1, 1};
    CLxRecentDockInfo* m_recentDockInfo;
    CRect m_loadedDockedRect;
    BOOL m_loadedFloating = FALSE;
    BOOL m_miniFrameDrag = FALSE;
    CLxDragFrameImpl m_dragFrame;
};
