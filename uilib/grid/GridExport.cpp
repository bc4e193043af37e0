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
};

// Before each row: an empty line of no cells.
void StartExportLine(CLxGridRow*, const CLxGridRange&, void* data)
{
    LxExportWalk& w = *static_cast<LxExportWalk*>(data);
    w.line.Empty();
    w.cells = 0;
}

BOOL ExportSkipsColumn(const CList<int, int>& skipped, int column)
{
    return skipped.Find(column) != nullptr;
}

} // namespace

// ---- Range walkers ----

void CLxGridCtrl::WalkRangeColumns(const CLxGridRange& range, LxGridColumnCallback callback, void* data)
{
    const int count = m_Columns.GetColumnCount(TRUE);
    BOOL inside = FALSE;
    for (int position = 0; position < count; ++position) {
        const int column = m_Columns.GetColumnAtPosition(position);
        const BOOL edge = column == range.m_nLeft || column == range.m_nRight;
        if (!inside && !edge)
            continue;
        callback(column, range, data);
        if (inside && edge)
            break;
        if (!inside && range.m_nLeft == range.m_nRight)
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
            if (w.cells == 0)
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
            w.grid->AppendHtmlCell(w.line, item, exported, w.flags, w.cells);
        },
        &walk);
    html += L"</TABLE>";
    html += kExportLineBreak;
}

void CLxGridCtrl::AppendHtmlCell(CString& line, CLxGridItem* item, const CLxGridRange& exported, DWORD flags,
                                 int& cells)
{
    CLxGridItemID id;
    item->GetGridItemID(id);
    if (ExportSkipsColumn(m_lstExportSkipColumns, id.m_nColumn))
        return;
    CString attributes;
    RECT merged;
    if (item->GetMergedCells(merged)) {
        if (merged.top != id.m_nRow || merged.left != id.m_nColumn)
            return;
        if (merged.right != merged.left) {
            // Counts the exported columns (those of the exported range's walk, not left out) that belong to the
            // merged range, so each row keeps the header's cell count. Walking from the merged range's left edge
            // to its right one would never meet a hidden right edge and count on to the last column. Written for
            // every range over two columns or more, even as 1.
            struct Span {
                CLxGridCtrl* grid;
                LONG left, right;
                int count;
            } span = {this, merged.left, merged.right, 0};
            WalkRangeColumns(
                exported,
                [](int column, const CLxGridRange&, void* data) {
                    Span& s = *static_cast<Span*>(data);
                    if (column >= s.left && column <= s.right &&
                        !ExportSkipsColumn(s.grid->m_lstExportSkipColumns, column))
                        ++s.count;
                },
                &span);
            attributes.AppendFormat(L" colspan=\"%d\"", span.count);
        }
        if (merged.bottom > merged.top)
            attributes.AppendFormat(L" rowspan=\"%d\"", static_cast<int>(merged.bottom - merged.top + 1));
    }
    CString style;
    const COLORREF text = item->GetTextColor();
    const COLORREF back = item->GetBackgroundColor();
    if ((flags & exportTextColorStyle) != 0 && text != (COLORREF)-1)
        style.AppendFormat(L"color:#%02x%02x%02x;", GetRValue(text), GetGValue(text), GetBValue(text));
    if ((flags & exportBackColorStyle) != 0 && back != (COLORREF)-1)
        style.AppendFormat(L"background-color:#%02x%02x%02x;", GetRValue(back), GetGValue(back), GetBValue(back));
    if (!style.IsEmpty())
        attributes.AppendFormat(L" style=\"%s\"", style.GetString());
    line += L"  <TD";
    line += attributes;
    line += L">";
    line += item->FormatHtml();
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
