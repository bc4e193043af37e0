// CLxDockBarRow: one line of bars inside a dock bar, their order, overlaps, shrinking and fitting.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxControlBar;
class CLxDockBar;

class CLxDockBarRow : public CObject {
    DECLARE_DYNAMIC(CLxDockBarRow)
public:
    CLxDockBarRow(CLxDockBar* dockBar, int offset, int extent);
    ~CLxDockBarRow() override = default;
    CLxDockBarRow(const CLxDockBarRow&) = delete;
    CLxDockBarRow& operator=(const CLxDockBarRow&) = delete;

    virtual BOOL IsValid() const { return TRUE; }
    // The row's screen rectangle less the lengths of its visible bars.
    virtual void GetRectWithoutBars(CRect& rect) const;
    virtual int GetVisibleBarCount() const;
    // The size the row needs: lengths added along, the largest thickness across.
    virtual CSize GetExtent(BOOL stretch, BOOL horizontal) const;
    // Places a bar that joins the row at the rectangle (screen) or, without one, at the row start.
    virtual void AddControlBar(CLxControlBar* bar, int method, LPCRECT rect, BOOL afterLast);
    // Places a bar that comes from another row of the same dock bar.
    virtual void AddControlBarFromRow(CLxControlBar* bar, int method);
    // Takes a bar out; the row deletes itself through its dock bar when it is left empty.
    virtual void RemoveControlBar(CLxControlBar* bar);
    // Lays the visible bars out one after another from the offset (auto-hide strips).
    virtual void PackBars(int offset, int gap);
    virtual BOOL CanMoveBar(CLxControlBar*) const { return FALSE; }
    virtual int ChangeExtent(int delta);
    // Moves the row and its bars across the dock bar.
    virtual void Move(int delta);
    virtual void ArrangeBars(CLxControlBar* bar);
    // Fits the bars to a new length of the dock bar (rect in its client coordinates); edge is a WMSZ code.
    virtual int RedistributeBars(CRect rect, int edge, BOOL grow, int amount);
    virtual BOOL IsEmpty() const { return m_bars.IsEmpty(); }
    virtual void UpdateVisibility(BOOL delay);
    virtual void SetVisible(BOOL show, BOOL delay);
    virtual BOOL ReplaceControlBar(CLxControlBar* oldBar, CLxControlBar* newBar);
    virtual BOOL ShowControlBar(CLxControlBar* bar, BOOL show, BOOL delay);
    virtual void OnBarResized(CLxControlBar*) {}
    virtual BOOL IsVisible() const { return m_visible; }
    // The row length left by the visible bars (negative when they do not fit).
    virtual int GetAvailableLength(BOOL useStored) const;
    virtual BOOL IsExclusiveRow() const;
    virtual void InsertControlBar(CLxControlBar* bar);

    void GetRowScreenRect(CRect& rect) const;
    void GetRowRect(CRect& rect) const;
    CLxControlBar* GetFirstVisibleBar(BOOL fromStart) const;
    int GetOverflow(CLxControlBar* bar, BOOL atStart) const;
    int GetMaxBarThickness(BOOL visibleOnly) const;
    int GetLastBarEnd() const;
    // With move: windows go back to their stored rectangles; without: stored rectangles follow the windows.
    void SyncBarRects(BOOL move, CLxControlBar* excluded);
    void ExpandBars();
    void ShiftBars(CLxControlBar* bar, int delta, BOOL forward);
    void ResolveOverlaps(CLxControlBar* bar, BOOL forward);
    void OffsetBar(CLxControlBar* bar, int distance, BOOL forward);
    void PlaceBarAlong(CLxControlBar* bar, const CRect& rect);
    void PlaceToolBarInRow(CLxControlBar* bar, int offset);
    // Appends the strips of the bar's group, from its first to its last.
    void GetBarGroup(CLxControlBar* bar, CObList& group) const;
    void RedrawBarFrames();

    // Moving a bar along the row and making room for it.
    void DragBarAlongRow(CLxControlBar* bar, int dx, int dy, BOOL swapAllowed);
    BOOL CalcRoomForMove(CLxControlBar* bar, BOOL forward, int& room) const;
    BOOL PushNeighbours(const CRect& moved, CLxControlBar* bar, BOOL forward, int dx, int dy, BOOL swapAllowed);
    void ShiftDisplacedBars(POSITION barPos, int dx, int dy, BOOL forward, CLxControlBar* dragged);
    void KeepBarInside(CLxControlBar* bar, const CRect& rect);
    // Re-fits the bars on their stored rectangles when the dock bar keeps its size.
    void RefitBars();
    void SaveBarRects();
    void ApplyBarRects();
    int GetAvailableLengthStored() const { return GetAvailableLength(TRUE); }
    int StretchStoredRect(CLxControlBar* bar, int delta);
    void ArrangeStoredRects(CLxControlBar* bar);
    void ResolveOverlapsStored(CLxControlBar* bar, BOOL forward);
    int GetOverflowStored(CLxControlBar* bar, BOOL atStart) const;
    void ShiftBarsStored(CLxControlBar* bar, int delta, BOOL forward);
    void OffsetStoredRect(CLxControlBar* bar, int distance, BOOL forward);

    BOOL IsHorizontal() const { return m_horizontal; }
    int GetOffset() const { return m_offset; }
    int GetRowExtent() const { return m_extent; }
    CLxDockBar* GetDockBar() const { return m_dockBar; }
    const CObList& GetBars() const { return m_bars; }
    BOOL HasBar(const CLxControlBar* bar) const;
    void SetIncludeHidden(BOOL include) { m_includeHidden = include; }
    int GetExtraSpace() const { return m_extraSpace; }
    void SetExtraSpace(int space, int placement)
    {
        m_extraSpace = space;
        m_extraPlacement = placement;
    }

private:
    BOOL IsBarVisible(const CLxControlBar* bar) const;
    CLxControlBar* NextVisible(POSITION& pos, BOOL forward) const;
    POSITION StartPosition(CLxControlBar* bar, BOOL forward) const;
    // A bar's screen rectangle: its window, or its stored rectangle while that is a screen scratch rectangle.
    CRect BarRect(const CLxControlBar* bar, BOOL stored) const;
    void SetBarRect(CLxControlBar* bar, const CRect& screen, BOOL stored);
    void MoveAlong(CLxControlBar* bar, int delta, BOOL stored);
    void ArrangeImpl(CLxControlBar* bar, BOOL stored);
    void ResolveImpl(CLxControlBar* bar, BOOL forward, BOOL stored);
    void ShiftImpl(CLxControlBar* bar, int delta, BOOL forward, BOOL stored);
    int OverflowImpl(CLxControlBar* bar, BOOL atStart, BOOL stored) const;
    void ShrinkFromEnd(int remaining, BOOL forwardMove, BOOL storedOffsets);
    BOOL SwapWithNeighbour(CLxControlBar* bar, CLxControlBar* neighbour, const CRect& moved, BOOL forward, int along);
    void ReturnDisplacedBars(int edge, int amount);
    // The window of a bar off its stored place: whether it lies forward of it, and how far.
    BOOL IsDisplaced(const CLxControlBar* bar, BOOL& forward, int& distance) const;
    // The rectangle with the along range of another.
    CRect WithAlongOf(CRect rect, const CRect& along) const;
    int Start(const CRect& rect) const { return m_horizontal ? rect.left : rect.top; }
    int End(const CRect& rect) const { return m_horizontal ? rect.right : rect.bottom; }
    int Length(const CRect& rect) const { return m_horizontal ? rect.Width() : rect.Height(); }
    int Thickness(const CRect& rect) const { return m_horizontal ? rect.Height() : rect.Width(); }

    BOOL m_includeHidden = FALSE;
    BOOL m_visible = TRUE;
    int m_extent;
    int m_offset;
    CObList m_bars;
    DWORD m_alignment;
    CLxDockBar* m_dockBar;
    int m_extraSpace = 0;
    int m_extraPlacement = 0;
    BOOL m_horizontal;
    // While a new dock-bar length is fitted the row's along range is the new one (screen), not the window's.
    BOOL m_fittingNewLength = FALSE;
    CRect m_newLength;
};
