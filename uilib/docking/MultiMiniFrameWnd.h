// CLxMultiMiniFrameWnd: the floating frame of panes with the multi-float style, holding a tree of panes split by
// sliders and managed by a bar container manager.
#pragma once
#include "uilib/docking/BarContainerManager.h"
#include "uilib/docking/MiniFrameWnd.h"

#include <vector>

class CLxMultiMiniFrameWnd : public CLxMiniFrameWnd {
    DECLARE_SERIAL(CLxMultiMiniFrameWnd)
public:
    CLxMultiMiniFrameWnd();

    // Takes the panes of another multi-pane frame dragged over this one; FALSE when taken.
    virtual BOOL MergeMiniFrame(CLxMiniFrameWnd* other, int dockMethod);
    // Puts the pane beside the pane under the cursor; FALSE when inserted.
    virtual BOOL DockPaneAtCursor(CLxDockingControlBar* pane);
    // Puts the pane back at its remembered place in this frame; FALSE when none was remembered.
    virtual BOOL AddRecentPane(CLxDockingControlBar* pane);
    virtual BOOL DockPaneToRecentPlace(CLxDockingControlBar* pane);
    virtual BOOL InsertControlBar(CLxBaseControlBar* bar, CLxBaseControlBar* target, BOOL after);

    BOOL IsMultiPaneFrame() const override { return TRUE; }
    BOOL CanAcceptBarHere(CLxBaseControlBar* bar) const override;
    BOOL CanBeTabbed() const override;
    void SetFloatingBar(CLxBaseControlBar* bar) override;
    int RemoveControlBar(CLxBaseControlBar* bar, BOOL destroy, BOOL hideWhenEmpty) override;
    void ReplaceControlBar(CLxBaseControlBar* oldBar, CLxBaseControlBar* newBar) override;
    void OnBarsChanged() override;
    BOOL DockOnTarget(int method, CLxBaseControlBar* target) override;
    // The end of an outline drag of the whole frame: every visible pane docks at the target or the frame edge.
    CLxBaseControlBar* FindTargetForBar(BOOL& docked) override;
    LRESULT RedockBar() override;
    int GetControlBarCount() const override;
    int GetVisibleBarCount() const override;
    CLxBaseControlBar* GetFirstBar() const override;
    CLxBaseControlBar* GetSingleVisibleBar() const override;
    void GetCaptionText(CString& text) const override;
    void FindDockTargetAt(CPoint point, CRect& rect, int& code, CLxBaseControlBar*& pane) override;
    CLxBaseControlBar* HitTestBar(CPoint point, int sensitivity, BOOL visibleOnly) override;
    void AdjustLayout() override;
    void OnBarLayoutChanged() override {}
    BOOL SaveState(LPCTSTR profile, UINT index) override;
    BOOL LoadState(LPCTSTR profile, UINT index) override;
    void RestoreAfterLoad(CLxDockManager* manager) override;
    void StoreRecentPanePosition(CLxBaseControlBar* pane) override;
    void StoreRecentTabPosition(CLxBaseControlBar* pane, CLxBaseControlBar* neighbour) override;
    void OnShowPane(CLxBaseControlBar* bar, BOOL show) override;
    void OnBeforeSaveLayout() override;
    void EnableRollUpForBar() override;
    void DisableRollUpForBar() override;
    void RefreshBarFrames() override;
    void ConvertBarToTabbedDocument() override;
    BOOL WasSavedMaximized() const override;
    void StoreRecentFloatRect() override;
    void CloseFrame() override;
    BOOL DockMiniFrame(CLxMiniFrameWnd* other) override { return MergeMiniFrame(other, 1); }
    // Where a pane with the multi-float style dragged to the point would go in this frame.
    void CalcExpectedDockedRect(CWnd* window, CPoint point, CRect& rect, BOOL& drawTab,
                                CLxBaseControlBar*& target) override;
    void Serialize(CArchive& ar) override;

    CLxBarContainerManager& GetContainerManager() { return containerManager; }
    HWND lastFocusedPaneHandle = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg LRESULT OnCheckEmptyMultiFrame(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The pane under the cursor and the side of it, or its tab strip or caption, that the cursor designates.
    CLxDockingControlBar* PaneAtCursor(DWORD& side, BOOL& onTabs);
    // A pane that left its place for this frame and was not inserted floats again on its own.
    void FloatRefusedPane(CLxDockingControlBar* pane, CWnd* oldParent);
    // The pane a window dragged to the point would join, the rectangle it would take and the dock-target code.
    void FindDockTargetFor(CWnd* dragged, CPoint point, CRect& rect, int& code, CLxBaseControlBar*& pane);
    // Docks the visible panes beside the target (kind 1, or at the frame edge without one) or as its tabs (kind 2).
    BOOL DockPanesOnTarget(int kind, CLxBaseControlBar* target, int dockMethod);
    // Docks the visible panes at the frame edge under the cursor under one new default slider; FALSE when none.
    BOOL DockTreeAtFrameEdge(CLxDockManager* manager, CPoint cursor);
    void RefreshFrame();
    void MoveToRecentFloatRect();
    // Every pane of the handles that is still a docking pane runs its after-dock default.
    void AfterDockPanes(const std::vector<HWND>& handles);
    // Saves or loads the registry state of every pane of the tree.
    void PaneStates(LPCTSTR profile, BOOL load);

    CLxBarContainerManager containerManager;
};
