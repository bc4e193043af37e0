// CLxPrintPreviewCtrl: a child window that previews a document view's printing, one page or a grid at a zoom.
#pragma once
#include "framework/Preview.h"
#include "uilib/controls/InternalScrollBarWrapper.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/visual/ControlRenderer.h"

class CLxPrintPreviewCtrl : public TLxInternalScrollBarWrapperWnd<CLxWnd> {
    DECLARE_DYNCREATE(CLxPrintPreviewCtrl)
public:
    CLxPrintPreviewCtrl();
    ~CLxPrintPreviewCtrl() override;

    using CWnd::Create;
    using CWnd::CreateEx;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id, LPVOID param);
    // A print information of the control's own: a print-setup record without a returned DC.
    virtual CPrintInfo* CreatePrintInfo();
    // Attaches the view (and its print information, or one of the control's own) and starts the preview.
    virtual BOOL SetPrintView(CView* view, CPrintInfo* info = nullptr);
    virtual BOOL InitPreview();
    virtual void EndPreview();
    virtual void OnDraw(CDC* dc);
    virtual void FillBackground(CDC* dc, const CRect& rect);
    // Renders one page into the rectangle of the device context; FALSE past the end of the document.
    virtual BOOL RenderPage(CDC* dc, const CRect& rect, UINT page);
    virtual void DrawPage(CDC* dc, const CRect& target, CDC* pageDc, const CRect& source);
    virtual void NotifyZoomChanged();
    virtual void NotifyPageChanged();
    virtual BOOL KeepsUnitScale() { return FALSE; }

    void GotoPage(UINT page, BOOL redraw = TRUE);
    // Zoom mode (0 whole page, 1 fit width, 2 fit height) or per cent (10 and more).
    void SetZoom(int value, BOOL redraw = TRUE);
    BOOL Refresh();
    void SetMaxZoom(int percent) { maxZoom = percent; }
    // The shown page under a client point, or 0.
    UINT HitTestPage(CPoint point) const;
    UINT GetFirstShownPage() const;
    void CalcLayout(BOOL updateScrollBars);
    void UpdateScrollBars(BOOL redraw);
    // The screen rectangle of the i-th shown page (row by row), without scroll offsets.
    CRect GetShownPageRect(int index) const;
    BOOL IsInternalScrollBarEnabled() override;

    CView* printView = nullptr;
    CPrintInfo* printInfo = nullptr;
    BOOL ownsPrintInfo = FALSE;
    UINT currentPage = 1;
    int cols = 1;
    int rows = 1;
    int maxCols = 0;
    int maxRows = 0;
    int firstRow = 0;
    int scrollX = 0;
    int scrollY = 0;
    int zoomMode = 0;
    double zoom = 0;
    int maxZoom = 100;
    int zoomNotifyId = 0;
    BOOL zoomNotifyPost = FALSE;
    int pageNotifyId = 0;
    BOOL pageNotifyPost = FALSE;
    CRect pageRect;
    CSize printerPageSize;
    CSize printerDpi;
    double ratioX = 1.0;
    double ratioY = 1.0;
    CSize margin{10, 10};
    CSize pageGap{6, 6};
    CRect frameMargins;
    CPreviewDC* previewDC = nullptr;
    CDC attribDC;
    CDC pageDC;
    CBitmap pageBitmap;
    CDC bufferDC;
    CBitmap bufferBitmap;
    BOOL needRedraw = FALSE;
    BOOL fitBitmapToPage = TRUE;
    BOOL hScroll = FALSE;
    BOOL vScroll = FALSE;
    BOOL pixelScroll = FALSE;
    CWheelTurns wheelTurns;
    BOOL inLayout = FALSE;
    BOOL drawFocus = TRUE;
    BOOL backstageMode = FALSE;
    CLxControlRenderer frameRenderer;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetBackstageMode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The client area less the margin and the gap around the pages.
    CRect PageArea() const;
    // Pages of the document, or 0 while its end is not known.
    UINT PageCount() const;
    void ScrollBy(int bar, UINT code, UINT pos);
    void Notify(int id, BOOL post);
};
