// The grid's default column filter and the filter-bar edit window.
#include "framework/Pch.h"
#include "uilib/grid/GridFilter.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

// Holds, per column, the cell texts that let a row through, and passes what is typed in a
// filter-bar edit on to the grid. For each row it tests, the grid calls FilterCallback, which
// leads to IsRowHidden; that asks IsRowFilteredOut about the stored records until one hides the
// row. The map owns its records, so whatever takes one out or replaces it must also delete it. The
// edits don't touch these records: they hand their text and focus to the grid, which keeps the
// filter-bar texts itself.
IMPLEMENT_DYNAMIC(CLxGridFilter, CObject)
IMPLEMENT_DYNAMIC(CLxGridFilterEdit, CLxEdit)

void DIRU_FILTER_COLUMN_INFO::Reset()
{
    nColumn = -1;
    strText.Empty();
    bAll = TRUE;
    lstValues.RemoveAll();
}

// ---- Default column filter ----

CLxGridFilter::~CLxGridFilter()
{
    RemoveAll();
}

DIRU_FILTER_COLUMN_INFO* CLxGridFilter::GetColumnFilterInfo(int column)
{
    DIRU_FILTER_COLUMN_INFO* info = nullptr;
    if (m_mapColumns.Lookup(column, info) && info != nullptr)
        return info;
    // In single-column mode, asking for a column without a record deletes the other columns'
    // records, so pointers to them that were fetched earlier are no longer valid.
    if (m_bSingleColumn)
        RemoveAll();
    info = new DIRU_FILTER_COLUMN_INFO;
    info->nColumn = column;
    m_mapColumns.SetAt(column, info);
    return info;
}

BOOL CLxGridFilter::IsRowFilteredOut(CLxGridRow* row, const DIRU_FILTER_COLUMN_INFO* info)
{
    if (row == nullptr || info == nullptr || row->IsGroup() || info->bAll)
        return FALSE;
    CLxGridItem* item = row->GetItem(info->nColumn);
    if (item == nullptr)
        return FALSE;
    const CString& label = item->GetLabel();
    // Texts compare exactly, case included: with only "Open" listed, a cell "open" hides its row.
    // With bAll off, an empty list hides each non-group row that has an item here.
    for (POSITION pos = info->lstValues.GetHeadPosition(); pos != nullptr;) {
        if (info->lstValues.GetNext(pos) == label)
            return FALSE;
    }
    return TRUE;
}

void CLxGridFilter::SetColumnFilterInfo(int column, DIRU_FILTER_COLUMN_INFO* info)
{
    DIRU_FILTER_COLUMN_INFO* old = nullptr;
    // Passing the record already stored must not delete it, hence the pointer comparison.
    if (m_mapColumns.Lookup(column, old) && old != info)
        delete old;
    if (info == nullptr) {
        info = new DIRU_FILTER_COLUMN_INFO;
        info->nColumn = column;
    }
    // The row test reads the record's own nColumn, not this key, so a record given by the caller
    // must already hold its column.
    m_mapColumns.SetAt(column, info);
}

void CLxGridFilter::RemoveColumnFilterInfo(int column)
{
    DIRU_FILTER_COLUMN_INFO* info = nullptr;
    if (!m_mapColumns.Lookup(column, info))
        return;
    if (info != nullptr) {
        info->Reset();
        delete info;
    }
    m_mapColumns.RemoveKey(column);
}

void CLxGridFilter::RemoveAll()
{
    for (POSITION pos = m_mapColumns.GetStartPosition(); pos != nullptr;) {
        int column = 0;
        DIRU_FILTER_COLUMN_INFO* info = nullptr;
        m_mapColumns.GetNextAssoc(pos, column, info);
        if (info != nullptr) {
            info->Reset();
            delete info;
        }
    }
    m_mapColumns.RemoveAll();
}

BOOL CLxGridFilter::IsRowHidden(CLxGridRow* row)
{
    for (POSITION pos = m_mapColumns.GetStartPosition(); pos != nullptr;) {
        int column = 0;
        DIRU_FILTER_COLUMN_INFO* info = nullptr;
        m_mapColumns.GetNextAssoc(pos, column, info);
        if (IsRowFilteredOut(row, info))
            return TRUE;
    }
    return FALSE;
}

LRESULT CALLBACK CLxGridFilter::FilterCallback(WPARAM row, LPARAM param)
{
    CLxGridFilter* filter = reinterpret_cast<CLxGridFilter*>(param);
    return filter != nullptr && filter->IsRowHidden(reinterpret_cast<CLxGridRow*>(row));
}

// ---- Filter-bar edit ----

BEGIN_MESSAGE_MAP(CLxGridFilterEdit, CLxEdit)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnFilterTextChange)
    ON_MESSAGE(WM_SETFOCUS, OnFilterSetFocus)
    ON_MESSAGE(WM_KEYDOWN, OnFilterKeyDown)
END_MESSAGE_MAP()

BOOL CLxGridFilterEdit::GridExists() const
{
    return m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr;
}

BOOL CLxGridFilterEdit::OnFilterTextChange()
{
    // The base handler runs first, and its result is returned because it decides whether the
    // parent is notified too.
    const BOOL result = OnChange();
    if (GridExists()) {
        CString text;
        GetWindowText(text);
        m_pGrid->SetColumnFilterText(m_nColumn, text);
    }
    return result;
}

LRESULT CLxGridFilterEdit::OnFilterSetFocus(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = OnSetFocusMsg(wParam, lParam);
    if (GridExists())
        m_pGrid->SetFilterBarFocusColumn(m_nColumn);
    return result;
}

LRESULT CLxGridFilterEdit::OnFilterKeyDown(WPARAM wParam, LPARAM lParam)
{
    if (wParam == VK_ESCAPE) {
        if (isEmpty) {
            if (GridExists())
                m_pGrid->ClearFilterBar();
        } else {
            // This raises EN_CHANGE, so OnFilterTextChange removes the column's filter; a second
            // Escape, on the empty edit, clears the whole bar.
            SetWindowText(L"");
        }
    } else if (wParam == VK_TAB && GridExists()) {
        m_pGrid->MoveFilterBarFocus(::GetKeyState(VK_SHIFT) < 0);
    }
    // The grid calls above may have destroyed this window; the base handler runs only while it
    // exists.
    return GetSafeHwnd() != nullptr ? OnKeyDownMsg(wParam, lParam) : 0;
}
