// CLxGridCtrl find: the find dialog, the search over cells and preview texts, and the result to the owner.
#include "framework/Pch.h"
#include "uilib/grid/GridFind.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <vector>

// Searches the grid's cell labels and preview texts and reports the outcome to the owner window. A
// message from the find dialog reaches OnFindReplaceMsg, which stores text and options in the
// shared last-find state and calls Find. Find turns the flags into GridFindParams, and FindNext
// walks from the active cell by rows or by columns, leaving the comparison to the text match
// methods. A hit goes to SelectFoundItem, a miss to OnFindResult, and both send the owner the same
// message.
IMPLEMENT_DYNAMIC(CLxGridFindDlg, CFindReplaceDialog)

CLxGridFindDlg::~CLxGridFindDlg()
{
    // The grid's pointer is cleared with the dialog, so the grid can open a new one and repeats a
    // search without it.
    if (m_pGrid != nullptr)
        m_pGrid->m_pFindDialog = nullptr;
}

LxGridFindState& LxGridLastFind()
{
    // A single state serves all grids, so a text searched in one grid is offered in the next one's
    // dialog.
    static LxGridFindState state;
    return state;
}

namespace {

// The visible columns in display order.
std::vector<int> FindOrderedColumns(const CLxGridColumnsInfo& columns)
{
    std::vector<int> result;
    for (int pos = 0; pos < columns.GetOrderEnd();) {
        // The call moves pos on, which is what ends the loop; a negative column means no visible
        // one is left.
        const int column = columns.GetNextVisibleColumn(pos);
        if (column < 0)
            break;
        result.push_back(column);
    }
    return result;
}

int FindColumnPlace(const std::vector<int>& order, int column)
{
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == column)
            return static_cast<int>(i);
    return -1;
}

BOOL IsFindDelimiter(wchar_t ch)
{
    static const wchar_t delimiters[] = L" \t\n,./?<>;:\"'{[}]~`%^&*()-+=!";
    // The zero test is needed because wcschr also finds the terminating zero. The underscore is
    // not in the list, so "no" is not a whole word in "part_no".
    return ch != 0 && wcschr(delimiters, ch) != nullptr;
}

// An occurrence of what in text with delimiters (or the ends) on both sides.
BOOL HasWholeWord(const CString& text, const CString& what)
{
    // For "cat" in "concat cat", the hit at 3 fails because "n" comes before it; the search goes
    // on from 6, and the hit at 7, after a space and at the end of the text, counts.
    for (int i = text.Find(what); i >= 0; i = text.Find(what, i + what.GetLength())) {
        const BOOL before = i == 0 || IsFindDelimiter(text[i - 1]);
        const int end = i + what.GetLength();
        const BOOL after = end >= text.GetLength() || IsFindDelimiter(text[end]);
        if (before && after)
            return TRUE;
    }
    return FALSE;
}

} // namespace

// ---- The dialog ----

BOOL CLxGridCtrl::OpenFindDialog(BOOL findOnly)
{
    if (m_pFindDialog != nullptr) {
        m_pFindDialog->SetFocus();
        return TRUE;
    }
    auto* dialog = new CLxGridFindDlg(this);
    m_pFindDialog = dialog;
    LxGridFindState& last = LxGridLastFind();
    OnPrepareFindText(last.text);
    if (!dialog->Create(findOnly, last.text, nullptr, last.flags, this)) {
        dialog->DetachGrid();
        delete dialog;
        m_pFindDialog = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CLxGridCtrl::CloseFindDialog()
{
    if (m_pFindDialog != nullptr && m_pFindDialog->GetSafeHwnd() != nullptr)
        m_pFindDialog->PostMessage(WM_CLOSE);
}

LRESULT CLxGridCtrl::OnFindReplaceMsg(WPARAM, LPARAM)
{
    LxGridFindState& last = LxGridLastFind();
    auto* dialog = static_cast<CLxGridFindDlg*>(m_pFindDialog);
    if (dialog != nullptr) {
        // A closing dialog also sends this message; it must not start a search or overwrite the
        // stored text.
        if (dialog->IsTerminating())
            return 0;
        last.text = dialog->GetFindString();
        last.flags = dialog->m_fr.Flags;
        last.mode = DIRU_GRID_FIND_CELLS | (IsReportStyle() ? DIRU_GRID_FIND_PREVIEW : 0);
        if (!Find(last.text, last.flags, last.mode))
            OnFindResult(last.text);
        if (dialog->GetSafeHwnd() != nullptr)
            dialog->SetFocus();
        return 0;
    }
    // Without a dialog this repeats the last search, with the text, flags and mode stored before.
    if (!Find(last.text, last.flags, last.mode))
        OnFindResult(last.text);
    SetFocus();
    return 0;
}

// ---- The search ----

GridFindParams& CLxGridCtrl::MakeFindParams(GridFindParams& params, DWORD flags, DWORD mode)
{
    params.down = (flags & FR_DOWN) != 0;
    params.wholeWord = (flags & FR_WHOLEWORD) != 0;
    params.matchCase = (flags & FR_MATCHCASE) != 0;
    params.byColumns = (mode & DIRU_GRID_FIND_BY_COLUMNS) != 0 ? 1 : 0;
    params.wholeCell = (mode & DIRU_GRID_FIND_WHOLE_CELL) != 0;
    // Only these bits choose what is searched; if neither cells nor preview texts are among them,
    // FindNext finds nothing. fromStart is not set here and keeps the value it had.
    params.scope = mode & 0xF0;
    params.reserved2 = 0;
    return params;
}

BOOL CLxGridCtrl::Find(LPCTSTR text, DWORD flags, DWORD mode)
{
    if (m_bVirtualMode)
        return FALSE;
    GridFindParams params;
    params.text = text;
    MakeFindParams(params, flags, mode);
    // Replace requests are refused, and OnFindReplaceMsg then reports them to the owner like a
    // text that was not found.
    if ((flags & (FR_REPLACE | FR_REPLACEALL)) != 0)
        return FALSE;
    HCURSOR previous = m_bWaitCursor ? ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)) : nullptr;
    CLxGridItemID found;
    const BOOL hit = FindNext(found, -1, -1, params);
    if (previous != nullptr)
        ::SetCursor(previous);
    if (!hit)
        return FALSE;
    SelectFoundItem(text, found.m_nRow, found.m_nColumn);
    return TRUE;
}

// Looks for the next match after the given start and puts its place in found. As found is also
// changed along the way, it means something only when the result is TRUE.
BOOL CLxGridCtrl::FindNext(CLxGridItemID& found, int startRow, int startColumn, const GridFindParams& params)
{
    if (params.text == nullptr || *params.text == 0 || m_bVirtualMode)
        return FALSE;
    const std::vector<int> order = FindOrderedColumns(m_Columns);
    // Row indexes are places in the shown list, group rows included; bounding them by the data rows alone
    // would skip the last rows of a grouped grid and wrap before its end.
    const int rowCount = GetPositionCount();
    const int lastPlace = static_cast<int>(order.size()) - 1;
    const int lastRow = rowCount - 1;
    const int firstColumn = order.empty() ? -1 : order.front();
    const int lastColumn = order.empty() ? -1 : order.back();
    CLxGridItemID anchor = m_idActive;
    if (anchor.IsNoCell())
        anchor = CLxGridItemID(0, 0);
    // Two negative values mean to start from the active cell, except the pair -2, -2. That pair
    // goes through the step below as it is and lands on the first cell when searching down, or the
    // last one when searching up.
    const BOOL startIsNone = startRow < 0 && startColumn < 0 && !(startRow == -2 && startColumn == -2);
    if (startIsNone) {
        startRow = anchor.m_nRow;
        startColumn = anchor.m_nColumn;
    }
    // One step from the start to the cell after it.
    if (!(startRow == -1 && startColumn == -1)) {
        // Example by rows, downward, with display order 2, 0, 3: from row 5, column 2 the step
        // goes to column 0 in the same row. From row 5, column 3 it goes to column 2 of row 6, or
        // of row 0 if row 5 is the last.
        const int p = FindColumnPlace(order, startColumn);
        if (params.byColumns == 0 && params.down) {
            if (p < 0 || p >= lastPlace) {
                startColumn = firstColumn;
                startRow = startRow < 0 || startRow >= lastRow ? 0 : startRow + 1;
            } else {
                startColumn = order[p + 1];
            }
        } else if (params.byColumns == 0) {
            if (p < 1 || p > lastPlace) {
                startColumn = lastColumn;
                startRow = startRow < 1 || startRow > lastRow ? lastRow : startRow - 1;
            } else {
                startColumn = order[p - 1];
            }
        } else if (params.down) {
            // By columns the roles change: the row moves first, and the column only when the row
            // runs over its end.
            if (startRow < 0 || startRow >= lastRow) {
                startRow = 0;
                startColumn = p < 0 || p >= lastPlace ? firstColumn : order[p + 1];
            } else {
                ++startRow;
            }
        } else {
            if (startRow < 1 || startRow > lastRow) {
                startRow = lastRow;
                startColumn = p < 1 || p > lastPlace ? lastColumn : order[p - 1];
            } else {
                --startRow;
            }
        }
    }
    // A negative row can be left over when the caller gave a column and only the column was moved.
    if (startRow < 0)
        startRow = params.down ? 0 : lastRow;
    found = CLxGridItemID(startRow, startColumn);
    // This also ends the search in a grid without rows or visible columns, where the values above
    // come out as -1 or beyond the count.
    if (startColumn < 0 || startColumn >= GetColumnCount() || startRow < 0 || startRow >= rowCount)
        return FALSE;

    if (params.byColumns == 0) {
        const int step = params.down ? 1 : -1;
        // The walk ends at the last or first row and does not go round; only the step above can
        // move from one end to the other.
        for (int position = startRow; position >= 0 && position < rowCount; position += step) {
            CLxGridRow* row = GetRowAtPosition(position);
            if (row == nullptr || !row->IsVisible())
                continue;
            if ((params.scope & DIRU_GRID_FIND_CELLS) != 0) {
                found.m_nRow = row->GetRowId();
                if (FindInRow(row, found.m_nColumn, startColumn, params) != nullptr)
                    return TRUE;
                // Only the first row searched begins in the middle; the following rows begin at
                // their outer column.
                startColumn = params.down ? firstColumn : lastColumn;
            }
            int where = 0;
            if ((params.scope & DIRU_GRID_FIND_PREVIEW) != 0 && IsPreviewTextMatch(row, where, 0, params)) {
                // Column -1 marks a hit in the preview text; SelectFoundItem then scrolls no
                // column into view.
                found = CLxGridItemID(row->GetRowId(), -1);
                return TRUE;
            }
        }
        return FALSE;
    }
    if (params.byColumns != 1 || (params.scope & DIRU_GRID_FIND_CELLS) == 0)
        return FALSE;
    const int step = params.down ? 1 : -1;
    BOOL started = FALSE;
    for (int place = params.down ? 0 : lastPlace; place >= 0 && place <= lastPlace; place += step) {
        const int column = order[place];
        if (!started && column != startColumn)
            continue;
        started = TRUE;
        found.m_nColumn = column;
        if (FindInRows(column, found.m_nRow, startRow, params) != nullptr)
            return TRUE;
        // The start row holds for the first column only; the next ones are searched from their
        // end.
        startRow = params.down ? 0 : lastRow;
    }
    return FALSE;
}

CLxGridItem* CLxGridCtrl::FindInRow(CLxGridRow* row, int& column, int startColumn, const GridFindParams& params)
{
    if (row == nullptr || !row->HasItems())
        return nullptr;
    const std::vector<int> order = FindOrderedColumns(m_Columns);
    const int count = static_cast<int>(order.size());
    BOOL started = FALSE;
    for (int i = 0; i < count; ++i) {
        const int c = order[params.down ? i : count - 1 - i];
        // Columns before the start are passed over. A start column that is not visible is never
        // met, so the row then gives no match.
        if (!started && c != startColumn)
            continue;
        started = TRUE;
        CLxGridItem* item = row->GetItem(c);
        if (item == nullptr)
            continue;
        column = c;
        if (IsItemTextMatch(item, params))
            return item;
    }
    return nullptr;
}

CLxGridItem* CLxGridCtrl::FindInRows(int column, int& row, int startRow, const GridFindParams& params)
{
    if (column < 0 || column >= GetColumnCount())
        return nullptr;
    const int count = GetPositionCount();
    const int step = params.down ? 1 : -1;
    for (int position = startRow; position >= 0 && position < count; position += step) {
        CLxGridRow* candidate = GetRowAtPosition(position);
        if (candidate == nullptr || !candidate->IsVisible())
            continue;
        CLxGridItem* item = candidate->GetItem(column);
        if (item == nullptr)
            continue;
        row = candidate->GetRowId();
        if (IsItemTextMatch(item, params))
            return item;
    }
    return nullptr;
}

BOOL CLxGridCtrl::IsItemTextMatch(CLxGridItem* item, const GridFindParams& params)
{
    // An empty text matches nothing: it would be found at every place, and the whole-word walk would never move on.
    if (item == nullptr || params.text == nullptr || params.text[0] == 0)
        return FALSE;
    CString label = item->GetLabel();
    CString what = params.text;
    // Shortcut for the plain case-sensitive search, which needs no lowered copies.
    if (params.matchCase && !params.wholeWord && !params.wholeCell)
        return params.fromStart ? label.Find(what) == 0 : label.Find(what) >= 0;
    if (!params.matchCase) {
        label.MakeLower();
        what.MakeLower();
    }
    // The whole-cell test comes before the others and overrides them. If both whole word and
    // fromStart are set, only the start of the label is tested, by the last line.
    if (params.wholeCell)
        return label == what;
    if (params.wholeWord && !params.fromStart)
        return HasWholeWord(label, what);
    return params.fromStart ? label.Find(what) == 0 : label.Find(what) >= 0;
}

BOOL CLxGridCtrl::IsPreviewTextMatch(CLxGridRow* row, int& position, int start, const GridFindParams& params)
{
    if (row == nullptr || params.text == nullptr)
        return FALSE;
    CString preview = row->GetPreviewText();
    CString what = params.text;
    if (params.matchCase) {
        position = preview.Find(what, start);
        return position >= 0;
    }
    preview.MakeLower();
    what.MakeLower();
    position = preview.Find(what);
    return position >= 0;
}

// ---- The result ----

LRESULT CLxGridCtrl::SelectFoundItem(LPCTSTR text, int row, int column)
{
    SetCurSel(CLxGridItemID(row, column), DIRU_GRID_SEL_SELECT | DIRU_GRID_SEL_NEW, TRUE);
    if (m_pFocusedRow != nullptr)
        EnsureVisible(m_pFocusedRow, FALSE);
    if (column >= 0)
        EnsureColumnVisible(column);
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (owner == nullptr)
        return 0;
    // The record lives on the stack and text is the caller's pointer; SendMessage returns after
    // the owner has handled it, so the owner must copy what it wants to keep.
    LX_GRID_FIND_RESULT_INFO info;
    info.nRow = row;
    info.nColumn = column;
    info.pszText = text;
    return owner->SendMessage(LXM_GRID_FIND_RESULT, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&info));
}

LRESULT CLxGridCtrl::OnFindResult(LPCTSTR text)
{
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (owner == nullptr)
        return 0;
    // Row and column keep the record's initial values here, as there is no place to report.
    LX_GRID_FIND_RESULT_INFO info;
    info.pszText = text;
    return owner->SendMessage(LXM_GRID_FIND_RESULT, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&info));
}
