// CSCPaneView: what the main window's three panes share: the caption band, focus handed to the pane's
// keyboard window, and printing through OnDraw.
#pragma once
#include "framework/View.h"

class CSCPaneView : public CView {
    DECLARE_DYNAMIC(CSCPaneView)
public:
    // The caption band of a pane: captionHeight pixels of RGB(0,128,192) with white text, the rest in the
    // window colour.
    static void DrawPaneCaption(CDC* pDC, const CRect& client, int captionHeight, LPCTSTR text);

protected:
    CSCPaneView() = default;
    // The window that takes the keyboard when the pane gets the focus, or null while it has none.
    virtual CWnd* GetKeyWindow() = 0;

    afx_msg void OnSetFocus(CWnd* pOldWnd);
    // The pane's drawing covers its client area.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
