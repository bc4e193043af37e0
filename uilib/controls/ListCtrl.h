// CLxListCtrl: the library's list view: look colours, sorting by clicked column with header marks, sorted-column shading.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/HeaderCtrl.h"
#include "uilib/controls/InternalScrollBarWrapper.h"

class CLxListCtrl : public TLxInternalScrollBarWrapperWnd<CListCtrl> {
    DECLARE_DYNAMIC(CLxListCtrl)
public:
    CLxListCtrl() = default;

    virtual CLxHeaderCtrl& GetHeaderCtrl() { return header; }
    // Marks the column in the library header and sorts the items through OnCompareItems.
    virtual void Sort(int column, BOOL ascending = TRUE, BOOL add = FALSE);
    virtual int OnCompareItems(LPARAM item1, LPARAM item2, int column) { return 0; }
    virtual COLORREF OnGetCellTextColor(int item, int subItem);
    virtual COLORREF OnGetCellBkColor(int item, int subItem);
    virtual HFONT OnGetCellFont(int item, int subItem, DWORD_PTR itemData) { return nullptr; }
    virtual BOOL InitHeader();
    // The library's bars replace the list's own in visual-manager mode when the list views' switch is on,
    // unless the items arrange themselves.
    BOOL IsInternalScrollBarEnabled() override;
    // A dragged thumb scrolls the list by its distance from the list's own position (whole items in report view).
    BOOL OnSetScrollPos(int bar, int pos) override;
    // A double-buffered list also repaints on keys without a WM_PAINT that the bars see.
    BOOL IsRedrawMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The column's sort mark in the header: 1 ascending, -1 descending, 0 none.
    int GetColumnSortState(int column) const;
    COLORREF GetListBkColor();
    COLORREF GetSortedColumnColor();

    BOOL visualManagerMode = FALSE;
    int sortColumn = -1;
    BOOL sortAscending = TRUE;
    BOOL markSortedColumn = FALSE;
    COLORREF sortedColumnColor = (COLORREF)-1;

protected:
    void PreSubclassWindow() override;
    BOOL InitList();
    void InitColors();
    static int CALLBACK CompareProc(LPARAM item1, LPARAM item2, LPARAM list);

    afx_msg LRESULT OnCreateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrintMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
    afx_msg void OnSysColorChange();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnStyleChanged(int which, LPSTYLESTRUCT style);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CLxHeaderCtrl header;
    HFONT cellFont = nullptr;
};
