// CLxPrintPreviewView: the framework's print preview with the ribbon's print-preview mode or a library toolbar,
// page numbers in the status bar and the look's background; CLxPrintPreviewToolBar: that toolbar.
#pragma once
#include "framework/Preview.h"
#include "uilib/controls/InternalScrollBarWrapper.h"
#include "uilib/toolbars/ToolBar.h"

class CLxStatusBar;
class CLxRibbonBar;
class CLxRibbonButton;

class CLxPrintPreviewToolBar : public CLxToolBar {
    DECLARE_DYNAMIC(CLxPrintPreviewToolBar)
public:
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;

protected:
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CLxPrintPreviewView : public TLxInternalScrollBarWrapperWnd<CPreviewView> {
    DECLARE_DYNCREATE(CLxPrintPreviewView)
public:
    CLxPrintPreviewView();
    ~CLxPrintPreviewView() override;

    void OnDisplayPageNumber(UINT page, UINT count) override;
    // Places the preview bar and the toolbar in it across the owner frame.
    void AdjustToolbar();
    BOOL IsInternalScrollBarEnabled() override;
    BOOL IsRedrawMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    CLxPrintPreviewToolBar toolBar;
    int onePageImage = -1;
    int twoPagesImage = -1;
    int numPageButtonIndex = -1;
    CLxStatusBar* statusBar = nullptr;
    CSize lastToolbarSize{-1, -1};
    CLxRibbonBar* ribbonBar = nullptr;
    CLxRibbonButton* ribbonNumPageButton = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnUpdateNumPage(CCmdUI* cmdUI);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

    BOOL CreateToolBar(CFrameWnd* owner);
    // One page shown when zoomed out: the layout the one/two-pages command switches away from.
    BOOL ShowsOnePage() const { return m_nZoomOutPages == 1; }
};
