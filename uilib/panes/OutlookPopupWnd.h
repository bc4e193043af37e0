// CLxOutlookPopupWnd: the popup that shows a minimised navigation pane's page beside the strip, with a shadow.
#pragma once
#include "framework/FrameworkWnd.h"

class CLxShadowWnd;

class CLxOutlookPopupWnd : public CWnd {
public:
    // The popup deletes itself when its window is destroyed.
    explicit CLxOutlookPopupWnd(CWnd* content) : contentWnd(content) {}
    ~CLxOutlookPopupWnd() override;

    BOOL PreTranslateMessage(MSG* msg) override;
    // A bordered popup owned by the main window at the screen rectangle; FALSE when it cannot be made.
    virtual BOOL Create(const CRect& rect);
    // Hands the page back and closes (not while a library popup menu is open).
    void ClosePopup();

    CWnd* contentWnd;
    CWnd* previousParent = nullptr;
    CLxShadowWnd* shadow = nullptr;

protected:
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnCancelMode();
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnActivateApp(BOOL active, DWORD threadId);
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

    static CString windowClass;
};
