// CPreviewDC, CPrintPreviewState and CPreviewView: the framework's print preview of a view.
#pragma once
#include "framework/View.h"

#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306
#ifndef AFX_IDW_PREVIEW_BAR
#define AFX_IDW_PREVIEW_BAR 0xE805
#endif

// The printer's physical page in its pixels (the escape, else the device caps, else the printable area).
CSize AfxGetPrinterPageSize(HDC hPrinter);

// A device context that asks the printer (attribute DC) and draws on the screen (output DC): the output
// mirrors the printer's mapping, scaled by the ratio and moved by the top-left offset (screen pixels).
class CPreviewDC : public CDC {
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC() = default;
    ~CPreviewDC() override;

    void SetAttribDC(HDC hDC) override;
    void SetOutputDC(HDC hDC) override;
    void ReleaseAttribDC() override;
    void ReleaseOutputDC() override;
    int SaveDC() override;
    BOOL RestoreDC(int nSavedDC) override;
    int SetMapMode(int nMapMode) override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint OffsetViewportOrg(int nWidth, int nHeight) override;
    CSize SetViewportExt(int cx, int cy) override;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;

    // Screen pixels per printer pixel as a fraction.
    void SetScaleRatio(int nNumerator, int nDenominator);
    void SetTopLeftOffset(CSize sizeTopLeft);
    // Clips the output to the printer's printable area.
    void ClipToPage();
    void PrinterDPtoScreenDP(LPPOINT lpPoint) const;

    int m_nScaleNum = 1;
    int m_nScaleDen = 1;
    CSize m_sizeTopLeft;

protected:
    void MirrorMappingMode();
};

// What the frame keeps while it previews: the pane id and menu of the view it hides.
struct CPrintPreviewState {
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;
    HMENU hMenu = nullptr;
    HWND hWndFocus = nullptr;
    HACCEL hAccelTable = nullptr;
};

class CPreviewView;

// The bar above a preview: a strip of the frame with the preview's buttons; its commands go to the view.
class CPreviewBar : public CWnd {
    DECLARE_DYNAMIC(CPreviewBar)
public:
    BOOL Create(CFrameWnd* pFrame, CPreviewView* pView);
    // The height the frame's layout gives the bar.
    int m_nDefaultHeight = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
    CPreviewView* m_pView = nullptr;
};

// The view a frame shows while it previews the printing of another view: one or two pages at a time,
// three zoom steps, paging and its own bar above it.
class CPreviewView : public CView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    CPreviewView();
    ~CPreviewView() override;

    // Starts the printing protocol of the view; FALSE when it refuses or no printer DC is there.
    virtual BOOL SetPrintView(CView* pPrintView);
    // The hook that shows the page numbers; the default puts them into the frame's message bar.
    virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);
    void SetCurrentPage(UINT nPage, BOOL bRedraw);
    void SetZoomState(UINT nNewState);
    // Screen rectangle of the i-th shown page (client coordinates).
    CRect GetPageRect(int i) const { return m_rectPages[i]; }
    UINT GetShownPageCount() const;
    CPreviewBar* GetPreviewBar() const { return m_pToolBar; }
    CPrintInfo* GetPreviewInfo() const { return m_pPreviewInfo; }
    CView* GetPrintView() const { return m_pPrintView; }
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // Formats the description's part for one page or several ("Page %u\nPages %u-%u\n"); FALSE without one.
    static BOOL FormatPageDesc(const CString& strDesc, UINT nPage, UINT nPagesDisplayed, CString& strText);
    // Leaves the preview: the original view comes back and this window goes.
    virtual void ClosePreview();

    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

    CView* m_pOrigView = nullptr;
    CView* m_pPrintView = nullptr;
    CPrintInfo* m_pPreviewInfo = nullptr;
    CPreviewDC* m_pPreviewDC = nullptr;
    CPrintPreviewState* m_pPreviewState = nullptr;
    CPreviewBar* m_pToolBar = nullptr;
    UINT m_nPages = 1;        // pages shown side by side now
    UINT m_nZoomOutPages = 1; // pages shown when zoomed out
    UINT m_nZoomState = ZOOM_OUT;
    UINT m_nCurrentPage = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPreviewClose();
    afx_msg void OnNumPageChange();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnPreviewPrint();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    void PositionPages();
    // Lays the pages out for the client area and shows the scroll bars that a zoomed page needs.
    void LayOutPages();
    // Moves a zoomed page by the bar's code (SB_*), clamped to the page's ends; redraws on a change.
    void ScrollPage(int nBar, UINT nSBCode);
    void ScrollPageTo(int nBar, int nPos);
    BOOL CanShowPage(UINT nPage);
    void DrawPage(CDC* pDC, const CRect& rectPage, UINT nPage);

    CRect m_rectPages[2];
    CSize m_sizePrinter;    // physical page in printer pixels
    CSize m_sizePrinterPPI; // printer pixels per inch
    CPoint m_ptPrintOffset; // printable area's offset in printer pixels
    BOOL m_bOwnsState = FALSE;
    CPoint m_ptScroll;         // how far a zoomed page is scrolled, in pixels
    CSize m_sizeScrollMax;     // the farthest scroll position in each direction (0: no bar)
    BOOL m_bLayingOut = FALSE; // the scroll bars' own size changes come back through OnSize
    CWheelTurns m_wheelTurns;

    friend class CView;
};
