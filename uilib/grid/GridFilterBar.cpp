// The grid's row filters: the filter bar's edits and texts, the row test and the default column filter.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/controls/Button.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LookModeWnd.h"
#include "uilib/grid/GridFilter.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/grid/GridSerializeManager.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <unordered_set>
#include <vector>

// ---- Turning the filters on and off ----

void CLxGridCtrl::ShowFilterBar(BOOL show, LPCTSTR prompt)
{
    show = show ? TRUE : FALSE;
    // A repeated call is ignored, with one exception: if the bar was turned on before the grid had
    // a window, the flag is set but there is no clear button yet, so a second call with TRUE goes
    // on and builds the windows.
    if (show == m_bFilterBar && (!show || GetSafeHwnd() == nullptr || m_pClearFilterButton != nullptr))
        return;
    DestroyFilterBarWindows();
    // The texts go together with the edits that showed them; otherwise rows would stay hidden by a
    // text the user can no longer see or change.
    m_arrFilterBarTexts.RemoveAll();
    m_nFilterBarFocusColumn = -1;
    m_bFilterBar = show;
    if (show && GetSafeHwnd() != nullptr) {
        for (int column = 0; column < m_Columns.GetColumnCount(); ++column)
            m_Columns.GetColumn(column)->m_pFilterEdit = CreateFilterBarEdit(column, prompt);
        CLxButton* button = new CLxButton;
        // Command 101 of the clear button comes back to the grid as WM_COMMAND.
        if (!button->Create(L"", WS_CHILD | BS_PUSHBUTTON, CRect(), this, clearFilterBarCommand)) {
            delete button;
            button = nullptr;
        }
        m_pClearFilterButton = button;
    }
    RelayoutAll(TRUE);
}

// Without a callback the grid uses its own column filter, made on first use. Disabling drops the
// callback but keeps that filter object, so its records apply again when filtering is next enabled
// without a callback.
void CLxGridCtrl::EnableColumnFilter(BOOL enable, LX_GRID_FILTER_CALLBACK callback, LPARAM param)
{
    m_bFilterEnabled = enable ? TRUE : FALSE;
    if (enable && callback == nullptr) {
        if (m_pColumnFilter == nullptr)
            m_pColumnFilter = CreateFilter();
        callback = &CLxGridFilter::FilterCallback;
        // FilterCallback casts this parameter back to CLxGridFilter, so the two must be set as a
        // pair.
        param = reinterpret_cast<LPARAM>(m_pColumnFilter);
    }
    m_pfnFilterCallback = enable ? callback : nullptr;
    m_lFilterCallbackParam = enable ? param : 0;
    RelayoutAll(TRUE);
}

CLxGridFilter* CLxGridCtrl::CreateFilter()
{
    return new CLxGridFilter;
}

void CLxGridCtrl::DestroyFilterBarWindows()
{
    for (int column = 0; column < m_Columns.GetColumnCount(); ++column) {
        CLxGridColumnsItem* item = m_Columns.GetColumn(column);
        if (item->m_pFilterEdit != nullptr) {
            // The window has to go before its C++ object is deleted. The pointer is then nulled,
            // which makes a second call harmless: both ShowFilterBar and CleanUpPeripherals come
            // through here.
            if (item->m_pFilterEdit->GetSafeHwnd() != nullptr)
                item->m_pFilterEdit->DestroyWindow();
            delete item->m_pFilterEdit;
            item->m_pFilterEdit = nullptr;
        }
    }
    if (m_pClearFilterButton != nullptr) {
        if (m_pClearFilterButton->GetSafeHwnd() != nullptr)
            m_pClearFilterButton->DestroyWindow();
        delete m_pClearFilterButton;
        m_pClearFilterButton = nullptr;
    }
}

void CLxGridCtrl::RelayoutAll(BOOL redraw)
{
    // The flag is set even when there is no window, so the pending layout is remembered although
    // AdjustLayout cannot run yet.
    m_bLayoutDirty = TRUE;
    if (GetSafeHwnd() == nullptr)
        return;
    AdjustLayout();
    if (redraw)
        Invalidate();
}

void CLxGridCtrl::CleanUpPeripherals()
{
    DestroyFilterBarWindows();
    // The callback goes first, because its parameter may be the column filter deleted on the next
    // line.
    m_pfnFilterCallback = nullptr;
    delete m_pColumnFilter;
    m_pColumnFilter = nullptr;
    delete m_pSerializeManager;
    m_pSerializeManager = nullptr;
}

// ---- Row test ----

BOOL CLxGridCtrl::IsRowFilteredOut(CLxGridRow* row) const
{
    // The two filters add up: a row is shown only if both the bar and the callback let it through.
    // The callback isn't asked about rows the bar has already hidden.
    if (IsRowHiddenByFilterBar(row))
        return TRUE;
    return m_bFilterEnabled && m_pfnFilterCallback != nullptr &&
           m_pfnFilterCallback(reinterpret_cast<WPARAM>(row), m_lFilterCallbackParam) != 0;
}

BOOL CLxGridCtrl::IsRowHiddenByFilterBar(CLxGridRow* row) const
{
    if (!m_bFilterBar || row == nullptr)
        return FALSE;
    // A group row has no text test of its own: it stays while at least one sub row is not filtered
    // out. It reads the result stored in the sub rows, so they must be tested before their group.
    // A group without sub rows is hidden while the bar is on.
    if (row->IsGroup()) {
        for (int i = 0; i < row->GetSubItemsCount(); ++i) {
            const CLxGridRow* sub = row->GetSubItem(i);
            if (sub != nullptr && !sub->IsFilteredOut())
                return FALSE;
        }
        return TRUE;
    }
    // Each non-empty text must be found in its column. With "ab" for column 0 and "7" for column
    // 2, a row reading "cab" and "15" passes the first test and is hidden by the second. A row
    // without an item in a filtered column is not hidden by that column.
    for (INT_PTR i = 0; i < m_arrFilterBarTexts.GetSize(); ++i) {
        const DIRU_GRID_FILTER_PARAM& param = m_arrFilterBarTexts[i];
        if (param.IsEmpty())
            continue;
        CLxGridItem* item = row->GetItem(param.nColumn);
        if (item != nullptr && MatchFilterText(item, param.nColumn, param.strText))
            return TRUE;
    }
    return FALSE;
}

// Mind the sense of the result: TRUE means the text was not found in the label and the row is to
// be hidden. An empty filter text hides nothing.
BOOL CLxGridCtrl::MatchFilterText(CLxGridItem* item, int, const CString& filterText) const
{
    if (filterText.IsEmpty())
        return FALSE;
    if (!m_bFilterIgnoreCase)
        return item->GetLabel().Find(filterText) < 0;
    // Only the label is lowered here, on a copy; the filter text was already lowered when
    // SetColumnFilterText stored it.
    CString label = item->GetLabel();
    label.MakeLower();
    return label.Find(filterText) < 0;
}

// ---- Filter-bar texts ----

void CLxGridCtrl::SetColumnFilterText(int column, LPCTSTR text)
{
    if (GetSafeHwnd() == nullptr || column < 0 || column >= m_Columns.GetColumnCount())
        return;
    // There is at most one entry per column, since an existing one is updated or removed and a new
    // one is added only when none was found.
    INT_PTR found = -1;
    for (INT_PTR i = 0; i < m_arrFilterBarTexts.GetSize(); ++i) {
        if (m_arrFilterBarTexts[i].nColumn == column)
            found = i;
    }
    CString value = text != nullptr ? text : L"";
    BOOL changed = FALSE;
    if (!value.IsEmpty()) {
        // Lowering before the comparison below means that changing "abc" to "ABC" counts as no
        // change when case is ignored, and no new layout is made.
        if (m_bFilterIgnoreCase)
            value.MakeLower();
        if (found >= 0) {
            changed = m_arrFilterBarTexts[found].strText != value;
            m_arrFilterBarTexts[found].strText = value;
        } else {
            DIRU_GRID_FILTER_PARAM param;
            param.nColumn = column;
            param.strText = value;
            m_arrFilterBarTexts.Add(param);
            changed = TRUE;
        }
    } else if (found >= 0) {
        // An emptied text removes its entry instead of storing an empty one. This must be worked
        // out before RemoveAt, after which the index no longer stands for this entry.
        changed = !m_arrFilterBarTexts[found].IsEmpty();
        m_arrFilterBarTexts.RemoveAt(found);
    }
    if (changed)
        ApplyFilterBar(column);
}

void CLxGridCtrl::ApplyFilterBar(int)
{
    // While ClearFilterBar empties the edits, each of them reports its change through
    // SetColumnFilterText; returning here leaves one layout at the end instead of one per column.
    if (m_bFilterBarClearing)
        return;
    SetCurSel(CLxGridItemID(), 0, FALSE);
    // AdjustLayout follows directly, so the rows are filtered by the new text before this returns.
    m_bLayoutDirty = TRUE;
    AdjustLayout();
}

void CLxGridCtrl::ClearFilterBar()
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_bFilterBarClearing = TRUE;
    for (int column = 0; column < m_Columns.GetColumnCount(); ++column) {
        CWnd* edit = m_Columns.GetColumnFilterEdit(column);
        // The stored text is not removed here but through the edit's change notification, which
        // calls SetColumnFilterText with an empty string.
        if (edit != nullptr && edit->GetSafeHwnd() != nullptr)
            edit->SetWindowText(L"");
    }
    m_nFilterBarFocusColumn = -1;
    // The flag has to be off again before the next call, or ApplyFilterBar would return at once
    // and the hidden rows would not come back.
    m_bFilterBarClearing = FALSE;
    ApplyFilterBar(-1);
    SetFocus();
}

int CLxGridCtrl::GetFilterBarTextCount() const
{
    int count = 0;
    for (INT_PTR i = 0; i < m_arrFilterBarTexts.GetSize(); ++i)
        count += m_arrFilterBarTexts[i].IsEmpty() ? 0 : 1;
    return count;
}

// ---- Focus ----

void CLxGridCtrl::SetFilterBarFocusColumn(int column)
{
    // -1 stands for no column; other values outside the column range are ignored and the former
    // column is kept.
    if (column == -1 || (column >= 0 && column < m_Columns.GetColumnCount()))
        m_nFilterBarFocusColumn = column;
}

void CLxGridCtrl::MoveFilterBarFocus(BOOL backward)
{
    if (m_nFilterBarFocusColumn < 0 || m_nFilterBarFocusColumn >= m_Columns.GetColumnCount())
        return;
    // The step goes by display position, not by column index. With three positions, going forward
    // from position 1 leads to position 2; from position 2 the column stays as it is, for there is
    // no wrap to the other end.
    const int position = m_Columns.GetColumnPosition(m_nFilterBarFocusColumn);
    const int count = m_Columns.GetColumnCount(TRUE);
    if (!backward && position >= 0 && position < count - 1)
        m_nFilterBarFocusColumn = m_Columns.GetColumnAtPosition(position + 1);
    else if (backward && position > 0 && position <= count - 1)
        m_nFilterBarFocusColumn = m_Columns.GetColumnAtPosition(position - 1);
    SetFilterBarFocus(m_nFilterBarFocusColumn);
}

void CLxGridCtrl::SetFilterBarFocus(int column)
{
    CWnd* edit = m_Columns.GetColumnFilterEdit(column);
    if (!m_bFilterBar || GetSafeHwnd() == nullptr || edit == nullptr || edit->GetSafeHwnd() == nullptr)
        return;
    // A column that is too narrow or scrolled away has its edit hidden, and the grid takes the
    // focus meanwhile. As the column is remembered below, RepositionFilterBarEdits gives the focus
    // to the edit when it shows it again.
    if (edit->IsWindowVisible())
        edit->SetFocus();
    else
        SetFocus();
    m_nFilterBarFocusColumn = column;
    EnsureColumnVisible(column);
}

// ---- Edits and the clear button ----

CLxGridFilterEdit* CLxGridCtrl::CreateFilterBarEdit(int column, LPCTSTR prompt)
{
    CLxGridFilterEdit* edit = new CLxGridFilterEdit(this, column);
    // The edits share the id -1, so they can't be told apart by it; each edit handles its own
    // EN_CHANGE by reflection and knows its column from the constructor.
    if (!edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(), this, static_cast<UINT>(-1))) {
        delete edit;
        return nullptr;
    }
    edit->EnableSearchMode(TRUE, prompt);
    edit->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), TRUE);
    const int left = g_globalUtils.ScaleByDPI(3) - m_nEditLeftMargin;
    const int right = g_globalUtils.ScaleByDPI(3) - m_nEditRightMargin;
    edit->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(left, right));
    return edit;
}

// Places the clear button and the edits in the bar. Columns scroll, so each edit is clipped to the
// part of its column that is in view and hidden when too little is left.
void CLxGridCtrl::RepositionFilterBarEdits()
{
    if (!m_bFilterBar)
        return;
    const CRect& area = m_rectFilterBar;
    const int usableLeft = area.left + m_rectRowHeader.Width();
    int usableRight = area.right;
    // The vertical scroll bar covers the right end of the bar, so its width is taken off while
    // there is something to scroll.
    if (m_bVertScrollEnabled && m_nVertScrollTotal > 0)
        usableRight -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (m_pClearFilterButton != nullptr && m_pClearFilterButton->GetSafeHwnd() != nullptr) {
        const CRect button(area.left, area.top, std::min(usableRight, usableLeft), area.bottom);
        // The button lives in the part of the bar above the row header: too narrow there, it is not shown.
        if (area.IsRectEmpty() || button.Width() < m_nRowHeight || GetFilterBarTextCount() == 0) {
            m_pClearFilterButton->ShowWindow(SW_HIDE);
        } else {
            m_pClearFilterButton->SetWindowPos(nullptr, button.left, button.top, button.Width(), button.Height(),
                                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            m_pClearFilterButton->RedrawWindow();
        }
    }
    for (int column = 0; column < m_Columns.GetColumnCount(); ++column) {
        CWnd* edit = m_Columns.GetColumnFilterEdit(column);
        if (edit == nullptr || edit->GetSafeHwnd() == nullptr)
            continue;
        CRect item;
        m_Columns.GetColumnRect(column, item);
        // Scrolling columns pass beneath the frozen ones, so their edits may begin only after the
        // frozen width; frozen columns start right after the row header.
        const int frozen = m_Columns.IsFrozenColumn(column) ? 0 : m_Columns.GetFrozenWidth();
        // Example: usable left edge 20, frozen width 100, row height 20. A scrolling column from
        // 90 to 200 gets an edit from 120 to 199, 79 wide, and is shown. One from 60 to 150 keeps
        // 29, less than twice the row height, and is hidden. A column wholly out of view gives a
        // negative width and is hidden too.
        const CRect rect(std::max(static_cast<int>(item.left), usableLeft + frozen), area.top,
                         std::min(static_cast<int>(item.right) - 1, usableRight), area.bottom - 1);
        if (rect.Width() < 2 * m_nRowHeight || area.IsRectEmpty()) {
            edit->ShowWindow(SW_HIDE);
            continue;
        }
        if (!edit->IsWindowVisible()) {
            edit->ShowWindow(SW_SHOWNOACTIVATE);
            // Hiding the edit took the focus away from it; it gets it back when its column comes
            // into view again.
            if (column == m_nFilterBarFocusColumn)
                edit->SetFocus();
        }
        edit->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        edit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    }
}

void CLxGridCtrl::UpdateFilterBarFonts()
{
    if (!m_bFilterBar || GetSafeHwnd() == nullptr)
        return;
    const LRESULT font = SendMessage(WM_GETFONT);
    for (int column = 0; column < m_Columns.GetColumnCount(); ++column) {
        CWnd* edit = m_Columns.GetColumnFilterEdit(column);
        if (edit != nullptr && edit->GetSafeHwnd() != nullptr)
            edit->SendMessage(WM_SETFONT, font, TRUE);
    }
}

void CLxGridCtrl::UpdateFilterBarColors()
{
    if (!m_bFilterBar || GetSafeHwnd() == nullptr)
        return;
    // With visual manager colors the theme stays as constructed; only otherwise are the header's
    // fill and text colors put in.
    EditColorTheme theme;
    if (!m_bVisualManagerColors) {
        theme.background = m_ColorData.headerColors.fill;
        theme.text = m_ColorData.headerColors.text;
    }
    for (int column = 0; column < m_Columns.GetColumnCount(); ++column) {
        CLxEdit* edit = DYNAMIC_DOWNCAST(CLxEdit, m_Columns.GetColumnFilterEdit(column));
        if (edit == nullptr || edit->GetSafeHwnd() == nullptr)
            continue;
        edit->SetColorTheme(theme, TRUE);
        edit->SendMessage(LXM_ONSETCONTROLVMMODE, m_bVisualManagerColors, 0);
    }
}

// ---- Values of a column ----

int CLxGridCtrl::GetColumnValueList(int column, CStringList& values, BOOL sorted, BOOL visibleOnly)
{
    values.RemoveAll();
    if (m_bVirtualMode)
        return 0;
    std::unordered_set<std::wstring> seen;
    std::vector<CString> found;
    // While grouping, row indexes are display positions that include the automatic group rows: walking only
    // the data row count would list group captions and miss the last rows, so every position is walked and the
    // group rows are skipped.
    const int count = GetRowCount(TRUE);
    for (int index = 0; index < count; ++index) {
        CLxGridRow* row = GetRow(index);
        if (row == nullptr || row->IsAutoGroup() || (visibleOnly && !row->IsVisible()))
            continue;
        CLxGridItem* item = row->GetItem(column);
        if (item == nullptr)
            continue;
        const CString& label = item->GetLabel();
        // The set only answers whether a label is new, and the vector keeps the order of first
        // appearance. Labels "b", "A", "b" and "" give b, A, "" unsorted, or "", A, b sorted, and
        // the result is 3 both times. Labels that differ only in case count as two.
        if (seen.insert(std::wstring(label.GetString(), static_cast<size_t>(label.GetLength()))).second)
            found.push_back(label);
    }
    // Ordinal order by UTF-16 code unit: uppercase before lowercase, an empty text first.
    if (sorted)
        std::sort(found.begin(), found.end(),
                  [](const CString& a, const CString& b) { return std::wcscmp(a.GetString(), b.GetString()) < 0; });
    for (const CString& text : found)
        values.AddTail(text);
    return static_cast<int>(values.GetCount());
}

// ---- Commands ----

BOOL CLxGridCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == clearFilterBarCommand) {
        ClearFilterBar();
        return TRUE;
    }
    if (id == refilterCommand) {
        // This command runs the filters again after a filter choice; OnHeaderContextMenu passes it
        // to the popup when no other command was set.
        RelayoutAll(TRUE);
        return TRUE;
    }
    return CLxWnd::OnCommand(wParam, lParam);
}
