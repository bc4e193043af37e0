// The message list pane (CSCItemView with its report CSCItemList) and the preview pane (CSCPreviewView).
#pragma once
#include "app/DlgItemPriview.h"
#include "framework/ImageList.h"
#include "app/PaneView.h"
#include "uilib/grid/ReportCtrl.h"

// The messages of the chosen mailbox; a click or key release asks the frame to preview the selected one.
class CSCItemList : public CLxReportCtrl {
    DECLARE_DYNCREATE(CSCItemList)
public:
    CSCItemList() = default;

    // The selected row nearest the top of the list, or null.
    CLxGridRow* GetFirstSelectedRow() const;
    // Asks the frame for a preview when the selection moved to another row or became empty.
    void NotifySelection();

    // The row last handed to the frame; only compared, never used (it may be gone).
    CLxGridRow* m_pLastNotifiedRow = nullptr;

protected:
    // Date/Time cells compare by their messages' dates; every other cell as the grid does.
    int CompareItems(const CLxGridItem* first, const CLxGridItem* second) const override;
    // Every column but Date/Time compares as the grid does.
    BOOL ComparesColumnByPlainText(int column) const override;
    // A list with the focus and no current row shows a focus rectangle round its top row (unselected, as in a
    // list view), or round its rows area when it is empty.
    void OnDrawList(CDC* pDC) override;
    // The selection leaves the focus mark: its place is repainted.
    void OnCurSelChanging(const CLxGridItemID& id, DWORD flags) override;
    // The Date/Time cells' dates, so that a sort or grouping by date ranks each row once.
    BOOL GetCellSortValue(const CLxGridRow* row, int column, double& value) const override;

    // Creation, sizing, double clicks and right clicks stay the grid's own.
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    // The focus mark shows with the focus and goes with it.
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    // Where the focus mark goes: the top row while no row is current, the rows area of an empty list; empty
    // when a row is current.
    CRect FocusMarkRect() const;
};

class CSCItemView : public CSCPaneView {
    DECLARE_DYNCREATE(CSCItemView)
public:
    CSCItemView() = default;
    void OnDraw(CDC* pDC) override;

    // Shows "<name> (Item Count = N)" with the list's row count.
    void SetCaption(const CString& name);
    // Back to the caption of a list that shows no mailbox.
    void ResetCaption();
    // Paints the caption band with the text (empty: the stored caption), which becomes the stored caption;
    // without a device context it paints on the window and has the list repaint.
    void DrawCaption(const CString& text, CDC* pDC);

    CSCItemList& GetList() { return m_wndList; }
    const CString& GetCaption() const { return m_strCaption; }

protected:
    static const wchar_t kEmptyCaption[];
    CString m_strCaption = kEmptyCaption;
    int m_nCaptionHeight = 25;
    CSCItemList m_wndList;
    CImageList m_headerImages;
    CImageList m_itemImages;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The list gave up its grouping or sort for want of memory (LXM_GRID_ORDER_OUT_OF_MEMORY): the user is told.
    afx_msg LRESULT OnListOrderOutOfMemory(WPARAM wParam, LPARAM lParam);
    // The pane's keyboard place is its list.
    CWnd* GetKeyWindow() override { return &m_wndList; }
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateListImages();
};

// What the user is told when the message list gave up its grouping or sort for want of memory (the flags of
// LXM_GRID_ORDER_OUT_OF_MEMORY); empty for none.
CString ListOrderMemoryNote(UINT givenUp);

class CSCPreviewView : public CSCPaneView {
    DECLARE_DYNCREATE(CSCPreviewView)
public:
    CSCPreviewView() = default;
    void OnDraw(CDC* pDC) override;

    void ClearPreview();
    void SetHeaderFields(const CString& subject, const CString& from, const CString& to, const CString& date,
                         const CStringList& names);
    // Shows the page at the path; an empty path shows the template page.
    void Navigate(const CString& path);
    // The page last shown (the template page's copy for an empty path).
    const CString& LastNavigation() const { return m_dlgPreview.GetLastNavigation(); }
    CDlgItemPriview& GetPreviewDialog() { return m_dlgPreview; }

protected:
    BOOL m_bCreated = FALSE;
    CDlgItemPriview m_dlgPreview;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    // The preview dialog passes the focus on to its first control that takes it.
    CWnd* GetKeyWindow() override { return m_bCreated ? &m_dlgPreview : nullptr; }
    DECLARE_MESSAGE_MAP()
};
