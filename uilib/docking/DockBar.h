// CLxDockBar and CLxAutoHideDockBar: the strips along a frame edge that hold rows of bars.
#pragma once
#include "uilib/docking/BaseControlBar.h"

class CLxControlBar;
class CLxDockBarRow;

class CLxDockBar : public CLxBaseControlBar {
    DECLARE_DYNCREATE(CLxDockBar)
public:
    CLxDockBar();
    ~CLxDockBar() override;

    virtual BOOL HasBarInDragMode() const;
    // A new row (not inserted), or null when the row is not valid.
    virtual CLxDockBarRow* CreateRow(CLxDockBar* ignored, int offset, int extent);
    // Docks a bar into a row chosen by the method (1 mouse, 2 recent place, 4 rectangle); FALSE when refused.
    virtual BOOL DockControlBar(CLxControlBar* bar, int method, LPCRECT rect);
    // Docks a bar into the row of a docked bar, just before it; FALSE when the target is in no row.
    virtual BOOL DockNextToBar(CLxControlBar* bar, CLxControlBar* target);
    // Takes a bar out of its rows; nothing when it does not hold the bar.
    virtual void RemoveControlBar(CLxBaseControlBar* bar);
    virtual void ShowRow(POSITION rowPos);
    virtual void HideRow(POSITION rowPos, BOOL force);
    // The delta applied to the row (0 for an invisible row).
    virtual int ResizeRowBy(CLxDockBarRow* row, int delta);
    virtual void ShowOrHideRow(POSITION rowPos, BOOL show);
    // A hook for kinds that follow their rows; nothing here.
    virtual void OnRowsChanged(int, int, int, int) {}
    // Fits its rows into a rectangle given in its own client coordinates.
    virtual void AdjustRectToDockBar(const CRect& rect);
    virtual void RecalcRows();
    using CLxBaseControlBar::ShowControlBar;
    // Shows or hides a bar of a row; FALSE when no row holds it.
    virtual BOOL ShowControlBar(CLxBaseControlBar* bar, BOOL show, BOOL delay, BOOL activate);
    using CLxBaseControlBar::ControlBarFromPoint;
    // The first held bar whose window contains the screen point, or null.
    virtual CLxBaseControlBar* ControlBarFromPoint(CPoint point);
    // The dock-bar identifier of its frame edge (0xE81B top, 0xE81E bottom, 0xE81C left, 0xE81D right).
    virtual UINT GetDockBarID() const { return m_dockBarId; }
    virtual void MoveDockBar(const CWnd* insertAfter, const CRect& rect, UINT flags);
    virtual BOOL CreateDockBar(DWORD style, const RECT& rect, CWnd* parent, DWORD abilityFlags,
                               CCreateContext* context = nullptr);
    virtual BOOL CreateDockBarEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, DWORD abilityFlags,
                                 CCreateContext* context = nullptr);
    // A docked bar dragged by the offset: moved in its row, to another row, or floated (TRUE).
    virtual BOOL MoveControlBar(CLxControlBar* bar, UINT flags, CSize offset);
    // Appends the bars its rows hold, in row order.
    virtual void GetHeldBars(CObList& bars) const;

    CLxDockBarRow* AddRow(POSITION before, int extent);
    void RemoveRow(CLxDockBarRow* row);
    int ResizeRow(CLxDockBarRow* row, int newExtent, BOOL adjustLayout = TRUE);
    void SetRowVisibility(CLxDockBarRow* row, BOOL show, BOOL adjustLayout);
    void SwapRows(CLxDockBarRow* first, CLxDockBarRow* second);
    CLxDockBarRow* FindRowByPoint(int x, int y, BOOL& before) const;
    CLxDockBarRow* RowFromClientRect(CRect rect) const;
    CLxDockBarRow* FindRowOfBar(const CLxBaseControlBar* bar) const;
    CLxDockBarRow* GetNextVisibleRow(POSITION& pos, BOOL forward) const;
    void ResizeDockBar(int delta, BOOL adjustLayout);
    int GetRowIndex(const CLxDockBarRow* row) const;
    CLxBaseControlBar* FindBarByID(UINT id);
    const CObList& GetRows() const { return m_rows; }
    const CObList& GetBars() const { return m_bars; }

    // Accessibility clients see the bars it holds, not the strip itself.
    BOOL UsesOwnAccessibleObject() override { return FALSE; }
    BOOL DocksToFrameEdge() const override { return FALSE; }
    BOOL IsMovable() const override { return FALSE; }
    BOOL CanAcceptBar(const CLxBaseControlBar* bar) const override { return bar != nullptr; }
    CLxBaseControlBar* FindHeldBarById(UINT id) override { return FindBarByID(id); }
    void AdjustLayout() override;
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;
    void AdjustDockSiteLayout(HDWP batch = nullptr) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg void OnDestroy();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

    // The rows after a position move across by the delta.
    void MoveRowsAfter(POSITION rowPos, int delta);
    int RowThickness(const CSize& size) const { return IsHorizontal() ? size.cy : size.cx; }
    CRect RecentScreenRect(CLxControlBar* bar) const;
    void MoveBarToNewRow(CLxControlBar* bar, CLxDockBarRow* row, BOOL before, int thickness);

    CObList m_bars;
    CObList m_rows;
    UINT m_dockBarId = 0;
};

// The dock bar along an edge that holds auto-hide strips; its offsets leave room where strips meet.
class CLxAutoHideDockBar : public CLxDockBar {
    DECLARE_DYNCREATE(CLxAutoHideDockBar)
public:
    // Only auto-hide strips.
    BOOL CanAcceptBar(const CLxBaseControlBar* bar) const override;
    BOOL DockControlBar(CLxControlBar* bar, int method, LPCRECT rect) override;
    void AdjustRectToDockBar(const CRect& rect) override;
    virtual BOOL ReservedQuery() const { return FALSE; }
    // Brings every pane of the strip's group (of every group for null) back into the layout.
    void RestoreGroups(CLxControlBar* strip);

    int startOffset = 0;
    int endOffset = 0;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
