// CView and CPrintInfo: the window that shows a document, and the state of one print job; the scrolling view and
// the form view built on it.
#pragma once
#include "framework/FrameWnd.h"
#include "framework/MouseWheel.h"

class CDocument;

#ifndef ID_FILE_PRINT
#define ID_FILE_PRINT 0xE107
#endif

class CPrintDialog;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_pd.nMinPage = static_cast<WORD>(nMinPage); }
    void SetMaxPage(UINT nMaxPage) { m_pd.nMaxPage = static_cast<WORD>(nMaxPage); }
    UINT GetMinPage() const { return m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pd.nMaxPage; }
    UINT GetFromPage() const { return m_pd.nFromPage; }
    UINT GetToPage() const { return m_pd.nToPage; }

    CPrintDialog* m_pPD; // the print dialog, owned
    PRINTDLGW& m_pd;     // its record; hDC is the printer DC once chosen
    BOOL m_bDirect; // no dialog: the default printer
    BOOL m_bPreview;
    BOOL m_bContinuePrinting;
    UINT m_nCurPage;
    UINT m_nNumPreviewPages;
    CString m_strPageDesc;
    LPVOID m_lpUserData;
    CRect m_rectDraw;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    virtual BOOL IsSelected(const CObject* pDocItem) const;

    // Printing: the framework's default preparation shows the print dialog.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // Prints the chosen pages within the view's page count into a started document (called after OnBeginPrinting).
    void PrintPages(CDC* pDC, CPrintInfo* pInfo);
    // Shows pPrintView's printing in a new view of pPreviewViewClass (a CPreviewView) in this view's place;
    // pState (owned by the caller, or null) keeps what the frame hides. FALSE when the preview cannot start; when
    // that is for want of a printer, the user is told to install one.
    BOOL DoPrintPreview(CView* pPrintView, CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState);
    afx_msg void OnFilePrintPreview();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // WM_DESTROY first lets an item active in place in the view go (AfxOleReleaseItemsIn), then the handlers run.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    CDocument* m_pDocument;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFilePrint();
    DECLARE_MESSAGE_MAP()

    friend class CDocument;
};

// A view over content larger than its window: the scroll bars move a device-unit offset that OnPrepareDC gives the
// DC's viewport origin.
class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    // As a page or line size of SetScrollSizes: a page is the visible size, a line a tenth of it.
    static const SIZE sizeDefault;

    CScrollView();
    ~CScrollView() override;

    // The mapping mode (MM_TEXT or one of the fixed metric modes; any other is taken as MM_TEXT) and the content,
    // page and line sizes in its logical units; the bars and the position follow at once.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    // The sizes in device units; a default page or line size is (0, 0).
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    int GetMapMode() const { return m_nMapMode; }
    CSize GetTotalSize() const { return m_totalLog; }
    // The content's point at the top-left of the window, in logical and in device units.
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const { return m_scrollDev; }
    // Scrolls the logical point to the top-left of the window, as far as the content allows.
    void ScrollToPosition(POINT pt);

    // The mapping mode, and on the screen the viewport origin at minus the scroll position.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // nScrollCode holds a scroll-bar code (SB_*) for each axis, horizontal in the low byte and vertical in the high
    // one (0xFF: that axis stays); nPos is the thumb position. FALSE when the content does not move.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    // Moves the content by a device-unit amount kept inside the scroll range; FALSE when it does not move.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

    // Shows the bars the content needs at the window's size, keeps the position in range and sets the bars.
    void UpdateBars();
    // The client size: what the shown bars leave of the window.
    CSize GetVisibleSize() const;

    int m_nMapMode;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev; // (0, 0) on an axis: the visible size
    CSize m_lineDev; // (0, 0) on an axis: a tenth of the page
    CPoint m_scrollDev;
    BOOL m_bInUpdateBars;
    CWheelTurns m_wheelTurns;
};

// A view whose window is a dialog template (the template needs the WS_CHILD style); the template's size is the
// scrolled content.
class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCTSTR lpszTemplateName);
    ~CFormView() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
        UINT nID, CCreateContext* pContext = nullptr) override;
    void OnDraw(CDC* pDC) override;
    // Loads the controls from the members, then the view's own update.
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    LPCTSTR m_lpszTemplateName;

protected:
    static INT_PTR CALLBACK FormDialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// A view whose window is itself a control of a window class of the system's or another module's: the control
// paints and handles its own input; the view adds the document and the frame's view bookkeeping.
class CCtrlView : public CView {
    DECLARE_DYNAMIC(CCtrlView)
public:
    CCtrlView(LPCTSTR lpszClass, DWORD dwStyle);
    ~CCtrlView() override;

    // The control draws itself: the view has nothing of its own to draw.
    void OnDraw(CDC* pDC) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CString m_strClass;
    DWORD m_dwDefaultStyle;
};
