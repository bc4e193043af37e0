// CSplitterWnd: a static splitter that divides its area into rows and columns of panes.
#pragma once
#include "framework/FrameWnd.h"

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    enum ESplitType { splitBox, splitBar, splitIntersection, splitBorder };

    CSplitterWnd();
    ~CSplitterWnd() override;

    // Creates a splitter of fixed rows and columns (at most 16 each); the panes are made with CreateView.
    virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
        UINT nID = AFX_IDW_PANE_FIRST);
    // Creates the pane (row, col) as an object of pViewClass; sizeInit is its ideal width and height.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    // The pane's window: the child with id IdFromRowCol(row, col); nullptr while it does not exist.
    CWnd* GetPane(int row, int col) const;
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    int IdFromRowCol(int row, int col) const;

    // Places the panes and bars from the rows' and columns' ideal sizes; the last row and column take the rest.
    virtual void RecalcLayout();
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    virtual BOOL CanActivateNext(BOOL bPrev = FALSE);
    virtual void ActivateNext(BOOL bPrev = FALSE);
    // Draws one element; a nullptr DC asks to repaint the rectangle.
    virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);
    virtual void OnInvertTracker(const CRect& rect);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    struct CRowColInfo {
        int nMinSize;
        int nIdealSize;
        int nCurSize;
    };
    // Hit codes of the bars: 0 none, 100 + row for a row bar, 200 + col for a column bar.
    enum { noHit = 0, hSplitterBar1 = 100, vSplitterBar1 = 200 };

    void LayoutRowCol(CRowColInfo* pInfo, int nCount, int nSize, int nGap) const;
    int HitTest(CPoint pt) const;
    CRect BarRect(int ht) const;
    CRect TrackLimit(int ht) const;
    void StartTracking(int ht, CPoint pt);
    void StopTracking(BOOL bAccept);
    CRect PaneRect(int row, int col) const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCancelMode();
    DECLARE_MESSAGE_MAP()

    int m_nRows, m_nCols;
    int m_nMaxRows, m_nMaxCols;
    int m_cxSplitter, m_cySplitter; // bar sizes
    int m_cxSplitterGap, m_cySplitterGap; // space between panes
    int m_cxBorder, m_cyBorder; // drawn border around each pane
    CRowColInfo* m_pColInfo;
    CRowColInfo* m_pRowInfo;
    BOOL m_bTracking;
    int m_htTrack;
    CRect m_rectTracker;
    CPoint m_ptTrackOffset;
    CRect m_rectLimit;
};
