// The message list and preview panes of the main frame, as empty panes until their contents come.
#pragma once
#include "framework/View.h"

class CSCItemView : public CView {
    DECLARE_DYNCREATE(CSCItemView)
public:
    CSCItemView() = default;
    void OnDraw(CDC* pDC) override;

protected:
    CString m_strCaption = L"Item List";
    int m_nCaptionHeight = 25;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CSCPreviewView : public CView {
    DECLARE_DYNCREATE(CSCPreviewView)
public:
    CSCPreviewView() = default;
    void OnDraw(CDC* pDC) override;
    // Shows the page at the path; an empty path shows the template page.
    void Navigate(const CString& path);
    const CString& LastNavigation() const { return m_strLastPath; }

protected:
    CString m_strLastPath;
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
