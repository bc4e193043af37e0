// CSCFolderView: the left pane: the "Folder List" caption band, the mailbox tree and the banner below it.
#pragma once
#include "app/Banner.h"
#include "framework/Controls.h"
#include "framework/ImageList.h"
#include "app/PaneView.h"

class CSCFoldersTree : public CTreeCtrl {
    DECLARE_DYNCREATE(CSCFoldersTree)
public:
    CSCFoldersTree() = default;

    // A selection moved by the keyboard is listed once it has stayed put this long.
    static const UINT kSettleDelayMs = 300;
    // Forgets a selection still waiting to settle.
    void CancelSettle();
    BOOL IsSettling() const { return m_bSettling; }

protected:
    BOOL m_bSettling = FALSE;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    // The selection in the focused or the inactive colours.
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    // The selection changes its colours with the focus.
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    // Alt+F4 closes the main window, as from the other panes.
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

class CSCFolderView : public CSCPaneView {
    DECLARE_DYNCREATE(CSCFolderView)
public:
    CSCFolderView();
    ~CSCFolderView() override;

    CSCFoldersTree& GetTree() { return m_wndTree; }
    CDlgBaner& GetBanner() { return m_dlgBanner; }
    BOOL IsCreated() const { return m_bCreated; }
    static const int kCaptionHeight = 25;

    void OnDraw(CDC* pDC) override;
    void DrawCaption(CDC* pDC);

protected:
    int m_nCaptionHeight = kCaptionHeight;
    CDlgBaner m_dlgBanner;
    BOOL m_bCreated = FALSE;
    CImageList m_images;
    CSCFoldersTree m_wndTree;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The pane's keyboard place is its tree.
    CWnd* GetKeyWindow() override { return &m_wndTree; }
    DECLARE_MESSAGE_MAP()
};
