// CLxGridCtrl: walking the cells of a range, and the range as an HTML table or as delimited text.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const wchar_t* const kExportLineBreak = L"\r\n";

// What the HTML and text exporters carry through the range walk.
struct LxExportWalk {
    CLxGridCtrl* grid = nullptr;
    DWORD flags = 0;
    CString* out = nullptr;
    CString line;
    int cells = 0;
    BOOL covered = FALSE; // the row has cells under a merged cell another row or column writes
};

// Before each row: an empty line of no cells.
void StartExportLine(CLxGridRow*, const CLxGridRange&, void* data)
{
    LxExportWalk& w = *static_cast<LxExportWalk*>(data);
    w.line.Empty();
    w.cells = 0;
    w.covered = FALSE;
}

BOOL ExportSkipsColumn(const CList<int, int>& skipped, int column)
{
    return skipped.Find(column) != nullptr;
}

} // namespace

// ---- Range walkers ----

void CLxGridCtrl::WalkRangeColumns(const CLxGridRange& range, LxGridColumnCallback callback, void* data)
{
    // A hidden edge column has no display position and is never met, so the walk would run on to the last column,
    // past the range (and a clear would reach cells outside it). The range's visible column nearest to a hidden
    // edge by index stands in for it; a range with no visible column visits none.
    const int lo = std::min(range.m_nLeft, range.m_nRight);
    const int hi = std::max(range.m_nLeft, range.m_nRight);
    int first = std::max(lo, 0), last = std::min(hi, m_Columns.GetColumnCount() - 1);
    while (first <= last && !m_Columns.IsColumnVisible(first))
        ++first;
    while (last >= first && !m_Columns.IsColumnVisible(last))
        --last;
    if (first > last)
        return;
    const int count = m_Columns.GetColumnCount(TRUE);
    BOOL inside = FALSE;
    for (int position = 0; position < count; ++position) {
        const int column = m_Columns.GetColumnAtPosition(position);
        const BOOL edge = column == first || column == last;
        if (!inside && !edge)
            continue;
        callback(column, range, data);
        if (inside && edge)
            break;
        if (!inside && first == last)
            break;
        inside = TRUE;
    }
}

void CLxGridCtrl::WalkRangeCells(const CLxGridRange& source, LxGridRowCallback beforeRow, void* beforeData,
                                 LxGridRowCallback afterRow, void* afterData, LxGridItemCallback itemCallback,
                                 void* itemData)
{
    CLxGridRange range = source;
    range.Normalize();
    std::vector<int> columns;
    if (itemCallback != nullptr)
        WalkRangeColumns(
            range,
            [](int column, const CLxGridRange&, void* list) {
                static_cast<std::vector<int>*>(list)->push_back(column);
            },
            &columns);
    auto visit = [&](CLxGridRow* row) {
        if (beforeRow != nullptr)
            beforeRow(row, range, beforeData);
        for (int column : columns) {
            if (CLxGridItem* item = row->GetItem(column))
                itemCallback(item, range, itemData);
        }
        if (afterRow != nullptr)
            afterRow(row, range, afterData);
    };
    if (m_bVirtualMode) {
        // Only the rows the cache holds are visited, none is asked of the owner; the pages (which never overlap)
        // are taken in row order.
        std::vector<std::pair<int, int>> pages; // first row, page
        int first = 0, count = 0;
        for (int page = 0; m_RowCache.GetPageRange(page, first, count); ++page)
            pages.emplace_back(first, page);
        std::sort(pages.begin(), pages.end());
        for (const auto& page : pages) {
            m_RowCache.GetPageRange(page.second, first, count);
            for (int slot = std::max(range.m_nTop - first, 0); slot < count && first + slot <= range.m_nBottom;
                 ++slot) {
                CLxGridRow* row = m_RowCache.GetPageRow(page.second, slot);
                if (row != nullptr && !row->IsFilteredOut())
                    visit(row);
            }
        }
        return;
    }
    const int count = GetPositionCount();
    for (int index = std::max(range.m_nTop, 0); index <= range.m_nBottom && index < count; ++index) {
        CLxGridRow* row = GetRowAtPosition(index);
        if (row != nullptr && row->IsVisible())
            visit(row);
    }
}

CLxGridRange CLxGridCtrl::GetAllCellsRange() const
{
    return CLxGridRange(m_Columns.GetFirstVisibleColumn(), 0, m_Columns.GetLastVisibleColumn(), GetPositionCount() - 1);
}

// ---- HTML ----

void CLxGridCtrl::ExportRangeToHtml(CString& html, const CLxGridRange& range, DWORD flags)
{
    LxExportWalk walk;
    walk.grid = this;
    walk.flags = flags;
    walk.out = &html;
    html += L"<TABLE BORDER=1>";
    html += kExportLineBreak;
    html += L" <TR>";
    html += kExportLineBreak;
    WalkRangeColumns(
        range,
        [](int column, const CLxGridRange&, void* data) {
            LxExportWalk& w = *static_cast<LxExportWalk*>(data);
            if (ExportSkipsColumn(w.grid->m_lstExportSkipColumns, column))
                return;
            *w.out += L"  <TH>";
            *w.out += w.grid->GetColumnName(column);
            *w.out += L"</TH>";
            *w.out += kExportLineBreak;
        },
        &walk);
    html += L"</TR>";
    html += kExportLineBreak;
    WalkRangeCells(
        range, &StartExportLine, &walk,
        [](CLxGridRow*, const CLxGridRange&, void* data) {
            LxExportWalk& w = *static_cast<LxExportWalk*>(data);
            // A row whose cells all lie under a merged cell written above still takes its place in the table.
            if (w.cells == 0 && !w.covered)
                return;
            *w.out += L" <TR>";
            *w.out += kExportLineBreak;
            *w.out += w.line;
            *w.out += L" </TR>";
            *w.out += kExportLineBreak;
        },
        &walk,
        [](CLxGridItem* item, const CLxGridRange& exported, void* data) {
            LxExportWalk& w = *static_cast<LxExportWalk*>(data);
            w.grid->AppendHtmlCell(w.line, item, exported, w.flags, w.cells, w.covered);
        },
        &walk);
    html += L"</TABLE>";
    html += kExportLineBreak;
}

void CLxGridCtrl::AppendHtmlCell(CString& line, CLxGridItem* item, const CLxGridRange& exported, DWORD flags,
                                 int& cells, BOOL& covered)
{
    CLxGridItemID id;
    item->GetGridItemID(id);
    if (ExportSkipsColumn(m_lstExportSkipColumns, id.m_nColumn))
        return;
    CString attributes;
    CLxGridItem* shown = item; // gives the cell's value and colours
    RECT merged;
    if (item->GetMergedCells(merged)) {
        // The main cell writes the merged cell. When it is not exported (its row or column hidden, left out, or
        // outside the exported range) the merged range's first exported cell writes it, with the main cell's value;
        // else no cell of the range would be written and its rows would come out short. The spans count only the
        // exported columns and rows of the merged range, so every row keeps the header's cell count.
        struct Span {
            CLxGridCtrl* grid;
            LONG left, right;
            std::vector<int> columns;
        } span = {this, merged.left, merged.right, {}};
        WalkRangeColumns(
            exported,
            [](int column, const CLxGridRange&, void* data) {
                Span& s = *static_cast<Span*>(data);
                if (column >= s.left && column <= s.right && !ExportSkipsColumn(s.grid->m_lstExportSkipColumns, column))
                    s.columns.push_back(column);
            },
            &span);
        CLxGridRange rows = exported;
        rows.Normalize();
        int firstRow = -1, rowCount = 0;
        for (int r = std::max<int>(merged.top, rows.m_nTop); r <= std::min<int>(merged.bottom, rows.m_nBottom); ++r) {
            // The rows the range walk visits.
            const CLxGridRow* row = m_bVirtualMode ? PeekCachedVirtualRow(r)
                                                   : (r >= 0 && r < GetPositionCount() ? GetRowAtPosition(r) : nullptr);
            if (row == nullptr || (m_bVirtualMode ? row->IsFilteredOut() : !row->IsVisible()))
                continue;
            if (firstRow < 0)
                firstRow = r;
            ++rowCount;
        }
        const BOOL mainExported =
            std::find(span.columns.begin(), span.columns.end(), static_cast<int>(merged.left)) != span.columns.end();
        const int writer = mainExported ? merged.left : (span.columns.empty() ? -1 : span.columns.front());
        if (id.m_nRow != firstRow || id.m_nColumn != writer) {
            covered = TRUE;
            return;
        }
        if (id.m_nRow != merged.top || id.m_nColumn != merged.left) {
            // No row is asked of the owner while the cache is walked.
            CLxGridItem* main = nullptr;
            if (!m_bVirtualMode)
                main = item->GetMergedMainItem();
            else if (CLxGridRow* row = PeekCachedVirtualRow(merged.top))
                main = row->GetItem(merged.left);
            if (main != nullptr)
                shown = main;
        }
        // Written for every range over two columns or more, even as 1.
        if (merged.right != merged.left)
            attributes.AppendFormat(L" colspan=\"%d\"", static_cast<int>(span.columns.size()));
        if (merged.bottom > merged.top)
            attributes.AppendFormat(L" rowspan=\"%d\"", rowCount);
    }
    CString style;
    const COLORREF text = shown->GetTextColor();
    const COLORREF back = shown->GetBackgroundColor();
    if ((flags & exportTextColorStyle) != 0 && text != (COLORREF)-1)
        style.AppendFormat(L"color:#%02x%02x%02x;", GetRValue(text), GetGValue(text), GetBValue(text));
    if ((flags & exportBackColorStyle) != 0 && back != (COLORREF)-1)
        style.AppendFormat(L"background-color:#%02x%02x%02x;", GetRValue(back), GetGValue(back), GetBValue(back));
    if (!style.IsEmpty())
        attributes.AppendFormat(L" style=\"%s\"", style.GetString());
    line += L"  <TD";
    line += attributes;
    line += L">";
    line += shown->FormatHtml();
    line += L"</TD>";
    line += kExportLineBreak;
    ++cells;
}

void CLxGridCtrl::ExportAllToHtml(CString& html, DWORD flags)
{
    ExportRangeToHtml(html, GetAllCellsRange(), flags);
}

void CLxGridCtrl::ExportRowToHtml(CLxGridRow* row, CString& html, DWORD)
{
    CString cells;
    for (int column = 0; row != nullptr && column < row->GetItemCount(); ++column) {
        CLxGridItem* item = row->GetItem(column);
        if (item == nullptr)
            continue;
        cells += L"  <TD>";
        cells += item->FormatHtml();
        cells += L"</TD>";
        cells += kExportLineBreak;
    }
    if (cells.IsEmpty())
        return;
    html += L" <TR>";
    html += kExportLineBreak;
    html += cells;
    html += L" </TR>";
    html += kExportLineBreak;
}

// ---- Text ----

void CLxGridCtrl::ExportAllToText(CString& text, DWORD flags)
{
    ExportRangeToText(text, GetAllCellsRange(), flags);
}

void CLxGridCtrl::ExportRangeToText(CString& text, const CLxGridRange& range, DWORD flags)
{
    LxExportWalk walk;
    walk.grid = this;
    walk.flags = flags;
    walk.out = &text;
    if ((flags & exportColumnNames) != 0) {
        WalkRangeColumns(
            range,
            [](int column, const CLxGridRange&, void* data) {
                LxExportWalk& w = *static_cast<LxExportWalk*>(data);
                if (ExportSkipsColumn(w.grid->m_lstExportSkipColumns, column))
                    return;
                CString name = w.grid->GetColumnName(column);
                w.grid->QuoteTextForExport(name, w.flags);
                if (!w.line.IsEmpty()) {
                    CString separator;
                    w.grid->GetExportSeparator(separator, w.flags);
                    w.line += separator;
                }
                w.line += name;
            },
            &walk);
        text += walk.line;
    }
    WalkRangeCells(
        range, &StartExportLine, &walk,
        [](CLxGridRow*, const CLxGridRange&, void* data) {
            LxExportWalk& w = *static_cast<LxExportWalk*>(data);
            if (w.cells == 0)
                return;
            if (!w.out->IsEmpty())
                *w.out += kExportLineBreak;
            *w.out += w.line;
        },
        &walk,
        [](CLxGridItem* item, const CLxGridRange&, void* data) {
            LxExportWalk& w = *static_cast<LxExportWalk*>(data);
            CLxGridItemID id;
            item->GetGridItemID(id);
            if (ExportSkipsColumn(w.grid->m_lstExportSkipColumns, id.m_nColumn))
                return;
            CString value = item->FormatItem();
            w.grid->QuoteTextForExport(value, w.flags);
            if (w.cells > 0) {
                CString separator;
                w.grid->GetExportSeparator(separator, w.flags);
                w.line += separator;
            }
            w.line += value;
            ++w.cells;
        },
        &walk);
}

void CLxGridCtrl::QuoteTextForExport(CString& text, DWORD flags) const
{
    if ((flags & exportQuoted) == 0)
        return;
    text.Replace(L"\"", L"\"\"");
    if (text.FindOneOf(L";,\"\n") >= 0)
        text = L"\"" + text + L"\"";
}

void CLxGridCtrl::GetExportSeparator(CString& separator, DWORD flags) const
{
    if ((flags & exportQuoted) != 0)
        separator = m_strExportSeparator;
    else if ((flags & exportTabs) != 0)
        separator = L"\t";
    else
        separator.Empty();
}
