// CLxGridFilter: the grid's default column filter; CLxGridFilterEdit: one edit of the filter bar; their records.
#pragma once
#include "framework/FrameworkCore.h"
#include "uilib/controls/Edit.h"
#include "uilib/grid/GridCtrl.h"

class CLxGridCtrl;
class CLxGridRow;

// The default filter's state of one column: every value accepted, or only the listed cell texts.
struct DIRU_FILTER_COLUMN_INFO {
    int nColumn = -1;
    CString strText;
    BOOL bAll = TRUE;
    CStringList lstValues;
    void Reset();
};

class CLxGridFilter : public CObject {
    DECLARE_DYNAMIC(CLxGridFilter)
public:
    CLxGridFilter() = default;
    ~CLxGridFilter() override;
    CLxGridFilter(const CLxGridFilter&) = delete;
    CLxGridFilter& operator=(const CLxGridFilter&) = delete;

    // The column's record, made on demand (single column: the other records go first); owned by the filter.
    virtual DIRU_FILTER_COLUMN_INFO* GetColumnFilterInfo(int column);
    // TRUE when the record hides the row: the row's cell text is not among the accepted values.
    virtual BOOL IsRowFilteredOut(CLxGridRow* row, const DIRU_FILTER_COLUMN_INFO* info);

    // Replaces the column's record by the given one (the filter takes it) or, with null, by a default record.
    void SetColumnFilterInfo(int column, DIRU_FILTER_COLUMN_INFO* info);
    void RemoveColumnFilterInfo(int column);
    void RemoveAll();
    // TRUE when any column's record hides the row.
    BOOL IsRowHidden(CLxGridRow* row);
    // The grid's filter callback for this filter: param is the filter.
    static LRESULT CALLBACK FilterCallback(WPARAM row, LPARAM param);

    BOOL m_bSingleColumn = FALSE;

private:
    int m_nReserved = 0;
    CMap<int, int, DIRU_FILTER_COLUMN_INFO*, DIRU_FILTER_COLUMN_INFO*> m_mapColumns;
};

// The edit of one column in the grid's filter bar.
class CLxGridFilterEdit : public CLxEdit {
    DECLARE_DYNAMIC(CLxGridFilterEdit)
public:
    CLxGridFilterEdit(CLxGridCtrl* grid, int column) : m_pGrid(grid), m_nColumn(column) {}
    int GetColumn() const { return m_nColumn; }

protected:
    afx_msg BOOL OnFilterTextChange();
    afx_msg LRESULT OnFilterSetFocus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFilterKeyDown(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL GridExists() const;

    CLxGridCtrl* m_pGrid;
    int m_nColumn;
};
