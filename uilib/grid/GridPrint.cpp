// CLxGridCtrl printing: printer fonts and colours, pagination over rows and columns, and each page's areas.
#include "framework/Pch.h"
#include "uilib/grid/GridPrint.h"

#include "framework/View.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <algorithm>

// Prints the grid in two stages that share the job in m_pPrintJob. The first measures rows, header
// and list at the printer's resolution, cuts the rows into bands one page high, then cuts each
// band across the columns and stores the results in job.pages. The second takes the current page
// number, looks up its entry, places that page's rows and draws the header, the corner and the
// rows. OnBeginPrinting resets the job and OnPreparePrintPages fills the page list. Both must come
// before OnPrint, which returns at once without a job.
void LxFreeGridPrintJob(LxGridPrintJob*& job)
{
    delete job;
    // The pointer is passed by reference and cleared, so a later null test sees that there is no
    // job and a second call deletes nothing.
    job = nullptr;
}

namespace {

// Swaps the grid's screen list area and scroll offsets for the printed page's while a page is laid out or printed;
// the rows place themselves from these.
class PrintLayoutScope {
public:
    PrintLayoutScope(CRect& list, int& horz, int& vert, const CRect& printList, int printHorz)
        : m_list(list), m_horz(horz), m_vert(vert), m_savedList(list), m_savedHorz(horz), m_savedVert(vert)
    {
        // The initialiser list has already copied the grid's values, so they can be overwritten
        // here. The vertical offset is zero because printed rows are placed from the page's top,
        // not from the scroll position.
        list = printList;
        horz = printHorz;
        vert = 0;
    }
    // Puts the values back on every way out of the enclosing block, early returns included. The
    // referenced members must outlive the scope.
    ~PrintLayoutScope()
    {
        m_list = m_savedList;
        m_horz = m_savedHorz;
        m_vert = m_savedVert;
    }
    // A copy would write the saved values back a second time, perhaps after the grid had changed
    // them again.
    PrintLayoutScope(const PrintLayoutScope&) = delete;
    PrintLayoutScope& operator=(const PrintLayoutScope&) = delete;

private:
    CRect& m_list;
    int& m_horz;
    int& m_vert;
    CRect m_savedList;
    int m_savedHorz;
    int m_savedVert;
};

// Without a device context this gives the screen's resolution, so the MulDiv scalings that divide
// by the screen's resolution leave sizes unchanged.
int PrinterDpi(CDC* pDC, BOOL vertical)
{
    return pDC != nullptr ? pDC->GetDeviceCaps(vertical ? LOGPIXELSY : LOGPIXELSX) : LxGridScreenDpi();
}

void PrintLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

} // namespace

// ---- Start, fonts, colours, margins ----

void CLxGridCtrl::OnBeginPrinting(CPrintInfo* info, int firstRow, int lastRow)
{
    // An existing job is reused, so every value left over from an earlier run has to be reset
    // below. OnPreparePrintPages also comes here, with rows 0 to 0, when no job was started.
    if (m_pPrintJob == nullptr)
        m_pPrintJob = new LxGridPrintJob;
    LxGridPrintJob& job = *m_pPrintJob;
    m_nPrintRowHeight = 0;
    job.nGroupByBoxHeight = job.nPageHeaderHeight = job.nPageFooterHeight = 0;
    m_nPrintGroupRowHeight = m_nPrintRowHeaderWidth = 0;
    job.rectHeader.SetRectEmpty();
    job.rectRowHeader.SetRectEmpty();
    job.rectSelectAll.SetRectEmpty();
    job.rectList.SetRectEmpty();
    job.rowCache.RemoveAll();
    m_nPrintVertOffset = job.nHorzOffset = 0;
    job.pInfo = info;
    job.pages.clear();
    job.range = LxGridPrintRange();
    // The two rows may come in either order: 9 and 3 give the range 3 to 9, both included.
    job.range.nFirstRow = std::min(firstRow, lastRow);
    job.range.nLastRow = std::max(firstRow, lastRow);
    job.range.nLastColumn = m_Columns.GetColumnCount(TRUE) - 1;
    job.nRowIndex = -1;
    m_nPrintNextRowIndex = -1;
    // The pointer leads into the job itself, so it is valid only until LxFreeGridPrintJob deletes
    // the job.
    if (info != nullptr)
        info->m_lpUserData = &job.range;
}

// Makes the normal and the bold printer font from the grid's font, or from the default font when
// the grid has none. It can be called again: a font handle that is already set is kept and only a
// missing one is made.
BOOL CLxGridCtrl::CreatePrinterFonts(CDC* pDC, CPrintInfo*)
{
    // The colours are set whatever happens to the fonts, so that a page never prints with unset colours.
    InitPrintColors();
    if (m_hPrintFont != nullptr && m_hPrintBoldFont != nullptr)
        return TRUE;
    HFONT font = m_hGridFont != nullptr ? m_hGridFont : static_cast<HFONT>(GetDefaultFont()->GetSafeHandle());
    LOGFONTW lf = {};
    if (font == nullptr || ::GetObjectW(font, sizeof(lf), &lf) == 0)
        return FALSE;
    LOGFONTW system = {};
    ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(system), &system);
    // A grid font with the same face as the stock system font gets no printer fonts: the handles
    // stay as they were and the caller gets FALSE.
    if (_wcsicmp(lf.lfFaceName, system.lfFaceName) == 0)
        return FALSE;
    // Scales the font to keep its physical size: a height of -12 on a 96 dpi screen becomes -75 at
    // 600 dpi. The sign survives, and a width of 0 stays 0, which leaves the choice of width to
    // GDI.
    lf.lfHeight = ::MulDiv(lf.lfHeight, PrinterDpi(pDC, TRUE), LxGridScreenDpi());
    lf.lfWidth = ::MulDiv(lf.lfWidth, PrinterDpi(pDC, FALSE), LxGridScreenDpi());
    if (m_hPrintFont == nullptr && m_fontPrintMade.CreateFontIndirect(&lf))
        m_hPrintFont = static_cast<HFONT>(m_fontPrintMade.GetSafeHandle());
    lf.lfWeight = FW_BOLD;
    if (m_hPrintBoldFont == nullptr && m_fontPrintBoldMade.CreateFontIndirect(&lf))
        m_hPrintBoldFont = static_cast<HFONT>(m_fontPrintBoldMade.GetSafeHandle());
    return TRUE;
}

// Clears the handles together with the font objects they may come from, so the next
// CreatePrinterFonts builds new ones. A handle that was not made here is only forgotten, not
// deleted.
void CLxGridCtrl::DeletePrinterFonts(CDC*, CPrintInfo*)
{
    m_hPrintFont = m_hPrintBoldFont = nullptr;
    m_fontPrintMade.DeleteObject();
    m_fontPrintBoldMade.DeleteObject();
}

void CLxGridCtrl::InitPrintColors()
{
    // The drawing code picks these by index: 1 for header lines, 2 for header backgrounds, 3 for
    // group rows, 5 for the indent area, 6 for rows without items, 7 for the list's pen and 8 for
    // text. Changing the order changes what each part looks like.
    static const COLORREF colors[9] = {RGB(0, 0, 0),       RGB(128, 128, 128), RGB(255, 255, 255),
                                       RGB(128, 128, 128), RGB(255, 255, 255), RGB(192, 192, 192),
                                       RGB(255, 255, 255), RGB(192, 192, 192), RGB(0, 0, 0)};
    std::copy(colors, colors + 9, m_clrPrint);
    m_clrPrintHeaderLine = m_clrPrint[1];
    m_clrPrintHeaderBack = m_clrPrint[2];
    m_clrPrintText = m_clrPrint[8];
}

// Half an inch on each side, in printer units: 300 at 600 dpi. The CRect holds four margins, not
// the corners of a rectangle.
CRect CLxGridCtrl::GetPrintMargins(CDC* pDC, CPrintInfo*)
{
    const int x = PrinterDpi(pDC, FALSE) / 2;
    const int y = PrinterDpi(pDC, TRUE) / 2;
    return CRect(x, y, x, y);
}

// ---- Layout of the pages ----

int CLxGridCtrl::PrinterWidth(int column, int treeColumn) const
{
    // Page cutting, header and list all take their widths from here, so the cuts match the drawn
    // columns as long as m_pPrinterDC stays the same. A width of 100 on a 96 dpi screen becomes
    // 625 at 600 dpi.
    int width = ::MulDiv(m_Columns.GetColumnWidth(column), PrinterDpi(m_pPrinterDC, FALSE), LxGridScreenDpi());
    // The tree column also holds the indents. They are scaled by the whole-number factor, as
    // OnPrintRow does when it draws them.
    if (column == treeColumn)
        width += (GetGroupingIndent() + GetTreeColumnIndent()) * static_cast<int>(m_dPrintScaleX);
    return width;
}

void CLxGridCtrl::PrintCalcAreas(CDC* pDC, const CRect& page)
{
    LxGridPrintJob& job = *m_pPrintJob;
    // Every area comes from the overridable area getters, asked for the printer's values. Without a device context
    // the page is measured at the screen's resolution.
    CWindowDC screen(nullptr);
    CDC* dc = pDC != nullptr ? pDC : &screen;
    // The flag is saved rather than simply cleared afterwards, because the caller may already be
    // printing.
    const BOOL printing = m_bPrinting;
    m_bPrinting = TRUE;
    // Only the height is kept; OnPrint builds the box anew from the page's drawing rectangle.
    job.nGroupByBoxHeight = GetGroupByBoxRect(dc, page).Height();
    job.rectHeader = GetHeaderRect(dc, page);
    job.rectRowHeader = GetRowHeaderRect(dc, page);
    job.rectSelectAll = GetSelectAllAreaRect(dc, page);
    job.rectList = GetListRect(dc, page);
    m_bPrinting = printing;
    m_rectPrintList = job.rectList;
}

void CLxGridCtrl::SetPrintRowHeight(CDC* pDC)
{
    // The rows are measured with the font they print in.
    CFont* old = SelectDefaultFont(pDC);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    pDC->SelectObject(old);
    // Text height plus four screen pixels at the printer's scale: a font 75 high at 600 dpi with a
    // 96 dpi screen gives 75 + 25 = 100.
    m_nPrintRowHeight = tm.tmHeight + ::MulDiv(4, PrinterDpi(pDC, TRUE), LxGridScreenDpi());
    m_nPrintGroupRowHeight = m_nPrintButtonWidth = m_nPrintRowHeight;
}

// Measures everything that the page division depends on, then returns the number of pages. Row
// height and row header width come first, because the areas and the number of rows per page are
// worked out from them.
int CLxGridCtrl::OnPreparePrintPages(CDC* pDC, CPrintInfo* info)
{
    if (m_pPrintJob == nullptr)
        OnBeginPrinting(info, 0, 0);
    LxGridPrintJob& job = *m_pPrintJob;
    // The rows and the row header are measured on this DC through the virtual SetRowHeight and SetRowHeaderWidth,
    // so that a derived grid (the report's taller group rows) sizes them for the printer as well.
    CDC* const printer = m_pPrinterDC;
    const BOOL printing = m_bPrinting;
    m_bPrinting = TRUE;
    m_pPrinterDC = pDC;
    SetRowHeight();
    SetRowHeaderWidth();
    m_bPrinting = printing;
    m_pPrinterDC = printer;
    CRect header, footer;
    GetPrintHeaderRect(pDC, info, header);
    GetPrintFooterRect(pDC, info, footer);
    job.nPageHeaderHeight = header.Height();
    job.nPageFooterHeight = footer.Height();
    // The page header and footer are taken off before the grid's areas are placed: a drawing area
    // from 0 to 6000 with a header of 200 and a footer of 100 leaves 200 to 5900. Without print
    // info the page starts as an empty rectangle.
    CRect page = info != nullptr ? info->m_rectDraw : CRect();
    page.top += job.nPageHeaderHeight;
    page.bottom -= job.nPageFooterHeight;
    PrintCalcAreas(pDC, page);
    return CalcPrintPages(pDC, info);
}

void CLxGridCtrl::PrintPositionRows(int first, int last, int top)
{
    // Row numbers in a print range count displayed positions, so a sorted or grouped grid must use
    // the display order here, as in CalcPrintPages.
    const auto& list = IsSorted() || IsGrouping() ? m_arrDisplay : m_arrRows;
    int y = top;
    m_nPrintNextRowIndex = first;
    for (INT_PTR i = first; i >= 0 && i <= last && i < list.GetSize(); ++i)
        list[i]->Reposition(y);
}

int CLxGridCtrl::CalcPrintPages(CDC* pDC, CPrintInfo*)
{
    LxGridPrintJob& job = *m_pPrintJob;
    LxGridPrintRange& range = job.range;
    const int screenX = LxGridScreenDpi();
    // MulDiv rounds to a whole number: 600 dpi over 96 gives 6, not 6.25. These factors serve for
    // line widths and small gaps, while column widths and fonts are scaled from the exact
    // resolutions.
    range.nScaleX = ::MulDiv(1, PrinterDpi(pDC, FALSE), screenX);
    range.nScaleY = ::MulDiv(1, PrinterDpi(pDC, TRUE), screenX);
    m_dPrintScaleX = range.nScaleX;
    m_dPrintScaleY = range.nScaleY;
    job.pages.clear();
    CRect band = job.rectList;
    // Rows are placed from one unit above the list's top, so the band starts there too.
    band.top -= 1;
    CLxGridPage page;
    page.nFirstColumn = range.nFirstColumn;
    page.nLastColumn = range.nLastColumn;
    if (m_bVirtualMode) {
        const int last = std::max(m_nVirtualRows - 1, 0);
        const int first = std::min(last, range.nFirstRow);
        const int end = std::min(last, range.nLastRow);
        // Virtual rows all count as equally high, so pages come from a division: a list 6000 high
        // with rows of 100 takes 60, and rows 0 to 149 make bands of 60, 60 and 30.
        const int perPage = m_nPrintRowHeight > 0 ? job.rectList.Height() / m_nPrintRowHeight : 0;
        // A list lower than one row cannot advance: no pages then.
        for (int row = first; perPage > 0 && row <= end; row += perPage) {
            page.nFirstRow = row;
            page.nPlainRows = page.nRows = std::min(perPage, end - row + 1);
            page.nGroupRows = 0;
            CalcPrintPage(page, band);
        }
        return static_cast<int>(job.pages.size());
    }
    const auto& list = IsSorted() || IsGrouping() ? m_arrDisplay : m_arrRows;
    const int count = static_cast<int>(list.GetSize());
    {
        // All rows are stacked in one long run from the page's top, and the loop below moves the
        // band down along it. Rows ahead of the range are placed too, since the band starts at row
        // 0's position.
        PrintLayoutScope scope(m_rectList, m_nHorzScrollOffset, m_nVertScrollOffset, job.rectList, 0);
        PrintPositionRows(0, count - 1, job.rectList.top - 1);
    }
    page.nFirstRow = range.nFirstRow;
    page.nPlainRows = page.nGroupRows = page.nRows = 0;
    // Throughout the loop i equals page.nFirstRow + page.nRows, so the condition ends the loop
    // once i passes the range's last row.
    for (int i = range.nFirstRow; i < count && page.nFirstRow + page.nRows <= range.nLastRow;) {
        const CLxGridRow* row = list[i];
        const CRect rect = row->GetRect();
        // A row whose bottom touches the band's bottom goes to the next page. With a band from -1
        // to 1000 and rows of 100 from -1, row 9 ends at 999 and stays, while row 10 ends at 1099
        // and starts a new band at its own top, 999.
        if (!rect.IsRectEmpty() && rect.bottom >= band.bottom) {
            if (page.nRows == 0) {
                if (rect.top <= band.top)
                    break; // a row higher than a page ends the pages
                // The rows before the range filled the first band: it starts at the range's first row instead of
                // ending the job with no page.
                band.OffsetRect(0, rect.top - band.top);
                continue;
            }
            CalcPrintPage(page, band);
            band.OffsetRect(0, rect.top - band.top);
            page.nFirstRow = i;
            page.nPlainRows = page.nGroupRows = page.nRows = 0;
            continue;
        }
        // Rows with an empty rectangle raise nRows but neither of the two kinds, so heights worked
        // out from the plain and group counts leave them out.
        if (!rect.IsRectEmpty() && rect.bottom >= band.top)
            ++(row->IsGroup() ? page.nGroupRows : page.nPlainRows);
        ++page.nRows;
        ++i;
    }
    if (page.nRows > 0)
        CalcPrintPage(page, band);
    return static_cast<int>(job.pages.size());
}

// Cuts one band of rows into pages side by side, adds them to the job and returns how many were
// added. Every page keeps the band's row values; nOffset tells how far to the right it starts.
int CLxGridCtrl::CalcPrintPage(const CLxGridPage& band, const CRect& rect)
{
    LxGridPrintJob& job = *m_pPrintJob;
    const int pageWidth = rect.Width();
    const int total = ::MulDiv(m_Columns.GetTotalWidth(), PrinterDpi(m_pPrinterDC, FALSE), LxGridScreenDpi());
    const int treeColumn = m_nTreeColumn >= 0 ? m_nTreeColumn : m_Columns.GetColumnAtPosition(0);
    const size_t before = job.pages.size();
    // A page with no width would never take a column: the band is printed once as it is instead of looping.
    if (pageWidth <= 0) {
        job.pages.push_back(band);
        return 1;
    }
    int position = band.nFirstColumn, first = position, last = position, used = 0, offset = 0;
    // Ends the current page. Uncut, it is as wide as its columns. When a column is cut, the page
    // is full and used turns negative, standing for the part already printed: with a page of 1000,
    // 600 used and a column of 700, used becomes 600 - 1001 = -401, and the rest then counts as
    // 299 on the next page.
    auto closePage = [&](BOOL cut) {
        CLxGridPage page = band;
        const int width = used > 0 && !cut ? std::min(pageWidth, used) : pageWidth;
        page.nOffset = offset;
        page.nWidth = width + 1;
        page.nFirstColumn = first;
        page.nLastColumn = last;
        job.pages.push_back(page);
        used = cut ? used - (width + 1) : 0;
        offset += width;
        first = position;
    };
    do {
        const int column = m_Columns.GetColumnAtPosition(position);
        if (column < 0)
            break;
        const int width = PrinterWidth(column, treeColumn);
        const BOOL breakBefore = IsPrintPageBreakBefore(column);
        // A column that must stay whole moves to the next page only if it fits on one; a wider
        // column is cut all the same.
        const BOOL moveWhole = used + width > pageWidth && width <= pageWidth && !CanSplitColumnAcrossPages(column);
        // Requiring used > 0 keeps a break from producing a page without columns, and lets the
        // same column be placed on the next pass, after closePage has set used to 0.
        if (used > 0 && (breakBefore || moveWhole)) {
            closePage(FALSE);
            continue;
        }
        last = position;
        if (used + width <= pageWidth) {
            used += width;
            ++position;
        } else {
            // The column is cut at the page edge and goes on at the next page.
            closePage(TRUE);
        }
    } while (position <= band.nLastColumn && offset < total);
    // The columns left over form the last page, so a band gives at least one page even if the loop
    // placed no column.
    CLxGridPage page = band;
    page.nOffset = offset;
    page.nWidth = pageWidth;
    page.nFirstColumn = first;
    page.nLastColumn = last;
    job.pages.push_back(page);
    return static_cast<int>(job.pages.size() - before);
}

// ---- One page ----

void CLxGridCtrl::OnPreparePrintPage(CDC* pDC, CPrintInfo* info)
{
    if (m_pPrintJob == nullptr || info == nullptr)
        return;
    LxGridPrintJob& job = *m_pPrintJob;
    LxGridPrintRange& range = job.range;
    // Page numbers count from 1, the list from 0. A page outside the list leaves the job as it
    // was.
    const int n = static_cast<int>(info->m_nCurPage) - 1;
    if (n < 0 || n >= static_cast<int>(job.pages.size()))
        return;
    int groups = CountGroupRowsBetween(0, range.nFirstRow, TRUE);
    int plain = CountRowsBetween(0, range.nFirstRow, TRUE) - groups;
    for (int i = 0; i < n; ++i) {
        // A page with an offset repeats the rows of the page to its left, so only the first page
        // of each band is counted. With three pages per band and 60 plain rows in each, page 4 has
        // 60 of the range's rows before it, not 180.
        if (job.pages[static_cast<size_t>(i)].nOffset != 0)
            continue;
        groups += job.pages[static_cast<size_t>(i)].nGroupRows;
        plain += job.pages[static_cast<size_t>(i)].nPlainRows;
    }
    const CLxGridPage& page = job.pages[static_cast<size_t>(n)];
    range.nPlainRowsBefore = plain;
    range.nGroupRowsBefore = groups;
    range.nCurPage = static_cast<int>(info->m_nCurPage);
    range.nPageFirstRow = page.nFirstRow;
    range.nPagePlainRows = page.nPlainRows;
    range.nPageGroupRows = page.nGroupRows;
    range.nPageRows = page.nRows;
    range.nPageWidth = page.nWidth;
    range.nPageFirstColumn = page.nFirstColumn;
    range.nPageLastColumn = page.nLastColumn;
    m_nPrintFirstColumn = page.nFirstColumn;
    m_nPrintLastColumn = page.nLastColumn;
    job.nHorzOffset = page.nOffset;
    // The factors are worked out again because the page may be drawn on another device context
    // than the one used for the page division.
    range.nScaleX = ::MulDiv(1, PrinterDpi(pDC, FALSE), LxGridScreenDpi());
    range.nScaleY = ::MulDiv(1, PrinterDpi(pDC, TRUE), LxGridScreenDpi());
    m_dPrintScaleX = range.nScaleX;
    m_dPrintScaleY = range.nScaleY;
    m_nPrintVertOffset = groups * m_nPrintGroupRowHeight + plain * m_nPrintRowHeight;
    // Virtual rows are fetched and placed one at a time in OnPrintList, so there is nothing to lay
    // out yet.
    if (m_bVirtualMode)
        return;
    job.nRowIndex = page.nFirstRow;
    PrintLayoutScope scope(m_rectList, m_nHorzScrollOffset, m_nVertScrollOffset, job.rectList, job.nHorzOffset);
    // Merged ranges take the rows of this page as their first visible ones.
    m_rectPrintPage = job.rectList;
    // The rows keep these positions after the scope ends, and OnPrintRow reads them through
    // GetRect. Rows beyond this page land below the list, which is where OnPrintRow stops the
    // loop.
    PrintPositionRows(page.nFirstRow, range.nLastRow, job.rectList.top - 1);
    LayoutMergedRanges();
}

// Lowers the top of the drawing area below the page header, but not past its bottom. The rectangle
// in the print info is changed in place, so the caller sees the smaller area as well.
void CLxGridCtrl::ReservePrintHeader(CDC* pDC, CPrintInfo* info)
{
    CRect rect;
    if (info != nullptr && GetPrintHeaderRect(pDC, info, rect) && rect.bottom > info->m_rectDraw.top)
        info->m_rectDraw.top = std::min(rect.bottom, info->m_rectDraw.bottom);
}

void CLxGridCtrl::ReservePrintFooter(CDC* pDC, CPrintInfo* info)
{
    CRect rect;
    if (info != nullptr && GetPrintFooterRect(pDC, info, rect) && rect.top < info->m_rectDraw.bottom)
        info->m_rectDraw.bottom = std::max(rect.top, info->m_rectDraw.top);
}

void CLxGridCtrl::OnPrint(CDC* pDC, CPrintInfo* info)
{
    if (pDC == nullptr || info == nullptr || m_pPrintJob == nullptr)
        return;
    CFont* oldFont = SelectDefaultFont(pDC);
    const COLORREF oldText = pDC->SetTextColor(m_clrPrintText);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // Must run before any drawing: it sets this page's columns, offset, scale and row positions.
    OnPreparePrintPage(pDC, info);
    ReservePrintHeader(pDC, info);
    ReservePrintFooter(pDC, info);
    const CRect& draw = info->m_rectDraw;
    CRect box(draw.left, draw.top, draw.right,
              std::min(static_cast<int>(draw.top) + m_pPrintJob->nGroupByBoxHeight, static_cast<int>(draw.bottom)));
    OnDrawGroupByBox(pDC, box);
    {
        LxGridPrintJob& job = *m_pPrintJob;
        // The group-by box above is drawn with the screen's list area and offsets; only the
        // header, the corner and the rows need the page's.
        PrintLayoutScope scope(m_rectList, m_nHorzScrollOffset, m_nVertScrollOffset, job.rectList, job.nHorzOffset);
        OnPrintHeader(pDC, info);
        OnPrintSelectAllArea(pDC, info);
        OnPrintList(pDC, info);
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(oldFont);
}

void CLxGridCtrl::PrintFrame(CDC* pDC, const CRect& rect, COLORREF fill, COLORREF line)
{
    pDC->FillSolidRect(rect, fill);
    // The pen is one screen pixel wide at the printer's scale, for instance 6 units at 600 dpi
    // with a 96 dpi screen.
    CPen pen(PS_SOLID, static_cast<int>(m_dPrintScaleX), line);
    CPen* old = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->LineTo(rect.left, rect.top);
    // The old pen goes back before the local one is destroyed, since GDI does not delete a pen
    // that is still selected.
    pDC->SelectObject(old);
}

void CLxGridCtrl::OnPrintHeader(CDC* pDC, CPrintInfo*)
{
    LxGridPrintJob& job = *m_pPrintJob;
    const CRect header = job.rectHeader;
    if (header.IsRectEmpty())
        return;
    const COLORREF back = m_clrPrint[2];
    const COLORREF oldText = pDC->GetTextColor();
    pDC->FillSolidRect(header, back);
    CPen pen(PS_SOLID, static_cast<int>(m_dPrintScaleX), m_clrPrint[1]);
    CPen* oldPen = pDC->SelectObject(&pen);
    const int treeColumn = m_nTreeColumn >= 0 ? m_nTreeColumn : m_Columns.GetColumnAtPosition(0);
    const int pageRight = static_cast<int>(job.rectList.left) + job.range.nPageWidth;
    // Starts left of the page by its offset, so columns of earlier pages fall outside and a cut
    // column continues where it stopped. With the list at 100 and an offset of 1000, x starts at
    // -900; columns of 600 and 700 then span -900 to -300 and -300 to 400, and only the second
    // shows, from 100 on.
    int x = job.rectList.left - job.nHorzOffset;
    for (int pos = 0; pos < m_Columns.GetOrderEnd();) {
        const int column = m_Columns.GetNextVisibleColumn(pos);
        if (column < 0)
            break;
        const int width = PrinterWidth(column, treeColumn);
        if (width <= 0)
            continue;
        const CRect cell(x, header.top, x + width, header.bottom);
        CRect clip;
        clip.IntersectRect(cell, header);
        // A page closed early is narrower than the header. Without this limit the column moved
        // whole to the next page would also show in part here.
        clip.right = std::min(static_cast<int>(clip.right), pageRight);
        if (clip.left < clip.right && clip.top < clip.bottom) {
            pDC->FillSolidRect(clip, back);
            m_Columns.PrintColumn(pDC, column, cell, clip);
            // A column continued from the page before gets no line at its left, since its true
            // edge is not on this page.
            if (cell.left >= header.left)
                PrintLine(pDC, cell.left, header.top, cell.left, header.bottom);
        }
        x += width;
    }
    const int right = std::min(x, pageRight);
    if (x >= header.left && x <= std::min(static_cast<int>(header.right), pageRight))
        PrintLine(pDC, x, header.top, x, header.bottom);
    const int left = std::max(static_cast<int>(header.left), static_cast<int>(job.rectList.left) - job.nHorzOffset);
    if (left < right) {
        PrintLine(pDC, left, header.top, right, header.top);
        PrintLine(pDC, left, header.bottom, right, header.bottom);
    }
    pDC->SelectObject(oldPen);
    pDC->SetTextColor(oldText);
}

void CLxGridCtrl::OnPrintSelectAllArea(CDC* pDC, CPrintInfo*)
{
    const CRect& rect = m_pPrintJob->rectSelectAll;
    if (!rect.IsRectEmpty())
        PrintFrame(pDC, rect, m_clrPrint[2], m_clrPrint[1]);
}

void CLxGridCtrl::OnPrintList(CDC* pDC, CPrintInfo* info)
{
    LxGridPrintJob& job = *m_pPrintJob;
    LxGridPrintRange& range = job.range;
    CPen pen(PS_SOLID, static_cast<int>(m_dPrintScaleX), m_clrPrint[7]);
    CPen* oldPen = pDC->SelectObject(&pen);
    const CRect& list = job.rectList;
    // The rows end where the page's row counts say, at most at the list's bottom: 58 plain and 2
    // group rows, each 100 high, take 6000.
    const int rowsBottom = std::min(static_cast<int>(list.top) + range.nPagePlainRows * m_nPrintRowHeight +
                                        range.nPageGroupRows * m_nPrintGroupRowHeight,
                                    static_cast<int>(list.bottom));
    const int treeColumn = m_nTreeColumn >= 0 ? m_nTreeColumn : m_Columns.GetColumnAtPosition(0);
    int right = list.left - job.nHorzOffset;
    for (int pos = 0; pos < m_Columns.GetOrderEnd();) {
        const int column = m_Columns.GetNextVisibleColumn(pos);
        if (column < 0)
            break;
        right += PrinterWidth(column, treeColumn);
    }
    right = std::min(right, static_cast<int>(list.left) + range.nPageWidth);
    // The clip covers just the columns and rows that this page holds. OnPrintRow uses it through
    // m_rectPrintClip, so it must be set before the first row is drawn.
    CRect clip(list.left - job.nHorzOffset, list.top, right, rowsBottom);
    clip.IntersectRect(clip, list);
    range.rectClip = clip;
    m_rectPrintClip = clip;
    m_rectPrintPage = clip;
    if (m_bVirtualMode) {
        for (int j = 0; j < range.nPageRows; ++j) {
            const int index = range.nPageFirstRow + j;
            CLxGridRow* row = nullptr;
            // Pages side by side show the same rows, so a row fetched for one is found in the
            // cache by the next. If the cache does not take a row, it is deleted here and the
            // page's rows end.
            if (!job.rowCache.Lookup(index, row) || row == nullptr) {
                row = GetVirtualRow(index);
                if (!job.rowCache.Store(index, row)) {
                    delete row;
                    break;
                }
            }
            if (row == nullptr)
                continue; // a refused row leaves its band empty
            job.nRowIndex = index;
            // The position comes from the row's place on the page, not from the row before it, so
            // a missing row does not shift the others.
            int y = list.top + j * m_nPrintRowHeight - 1;
            m_nPrintNextRowIndex = index;
            row->Reposition(y);
            OnPrintRow(pDC, info, row);
            OnPrintRowHeaderItem(pDC, info, row);
        }
    } else {
        for (int j = 0; j < range.nPageRows; ++j) {
            CLxGridRow* row = GetRowAtPosition(range.nPageFirstRow + j);
            if (row == nullptr || !OnPrintRow(pDC, info, row))
                break;
            OnPrintRowHeaderItem(pDC, info, row);
        }
    }
    // Merged cells come after the rows, so that they cover the single cells beneath them.
    DrawMergedItems(pDC);
    pDC->SelectObject(oldPen);
}

// Draws one row from the back to the front: indent, fill, expand button, caption, items. FALSE
// means that the row starts below the list and ends the caller's loop; a hidden row or one above
// the list gives TRUE, so the loop goes on.
BOOL CLxGridCtrl::OnPrintRow(CDC* pDC, CPrintInfo*, CLxGridRow* row)
{
    const CRect& list = m_pPrintJob->rectList;
    const CRect rect = row->GetRect();
    if (rect.IsRectEmpty())
        return TRUE;
    if (rect.top >= list.bottom)
        return FALSE;
    if (rect.bottom < list.top)
        return TRUE;
    const int sx = static_cast<int>(m_dPrintScaleX);
    const int sy = static_cast<int>(m_dPrintScaleY);
    const int indent = GetRowIndent(row) * sx;
    const int firstColumn = m_Columns.GetColumnAtPosition(0);
    const int firstWidth = firstColumn >= 0 ? m_Columns.GetColumnWidth(firstColumn) : 0;
    // The indent area ends at the first column's right edge even when the row is nested deeper
    // than that column is wide.
    CRect indentArea(rect.left, rect.top + sy,
                     std::min(rect.left + indent + GetTreeColumnIndent() * sx,
                              rect.left + (firstWidth + GetGroupingIndent() + GetTreeColumnIndent()) * sx),
                     rect.bottom + sy);
    if (indentArea.IntersectRect(indentArea, list))
        pDC->FillSolidRect(indentArea, m_clrPrint[5]);
    CRect caption(rect.left + indent, rect.top, rect.right, rect.bottom);
    if (!row->HasItems()) {
        CRect fill(rect.left + indent, rect.top + sy, rect.right, rect.bottom);
        if (fill.IntersectRect(fill, m_rectPrintClip))
            pDC->FillSolidRect(fill, m_clrPrint[6]);
        if (row->IsGroup()) {
            CRect band(rect.left + indent, rect.top, rect.right, rect.bottom + sy);
            if (band.IntersectRect(band, m_rectPrintClip))
                pDC->FillSolidRect(band, m_clrPrint[3]);
        }
    }
    if (row->IsGroup() && m_bShowExpandButtons) {
        CRect box(rect.left + indent, rect.top, rect.left + indent + m_nPrintButtonWidth, rect.bottom);
        if (box.IntersectRect(box, m_rectPrintClip))
            row->OnDrawExpandBox(pDC, box);
        // The caption starts to the right of the button, even when the button itself lies outside
        // the clip.
        caption.left += m_nPrintButtonWidth;
    }
    if (!caption.IsRectEmpty()) {
        CFont* old = row->IsGroup() && m_hPrintBoldFont != nullptr
                         ? pDC->SelectObject(CFont::FromHandle(m_hPrintBoldFont))
                         : nullptr;
        row->OnPrintCaption(pDC, caption);
        if (old != nullptr)
            pDC->SelectObject(old);
    }
    if (row->HasItems())
        row->OnPrintItems(pDC, rect);
    return TRUE;
}

void CLxGridCtrl::OnPrintRowHeaderItem(CDC* pDC, CPrintInfo* info, CLxGridRow* row)
{
    const CRect& header = m_pPrintJob->rectRowHeader;
    const CRect rect = row->GetRect();
    // The frame is drawn on the clipped part, but the number gets the whole cell, so its vertical
    // place follows from the row's full height.
    const CRect cell(header.left, rect.top, header.right, rect.bottom);
    CRect clipped;
    if (header.IsRectEmpty() || !clipped.IntersectRect(cell, header))
        return;
    PrintFrame(pDC, clipped, m_clrPrint[2], m_clrPrint[1]);
    if (m_bRowNumbers)
        OnPrintLineNumber(pDC, info, row, cell);
}

void CLxGridCtrl::OnPrintLineNumber(CDC* pDC, CPrintInfo*, CLxGridRow* row, CRect cell)
{
    const CString text = GetRowNumberText(row);
    const int sx = static_cast<int>(m_dPrintScaleX);
    CRect rect = cell;
    rect.DeflateRect(3 * sx, 0);
    CRect clip;
    if (!clip.IntersectRect(rect, m_pPrintJob->rectRowHeader))
        return;
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // A row of one line has its number centred: a cell of 100, a descent of 15 and text 75 high
    // give (100 + 15 - 75) / 2 = 20. In a taller row it stays near the top, next to the first
    // line.
    const int offset =
        row->GetLinesNumber() <= 1 ? (cell.Height() + tm.tmDescent - pDC->GetTextExtent(text).cy) / 2 : 3 * sx;
    // The offset is measured to the top of the text, so the alignment must be top left whatever
    // the device context had before.
    const UINT align = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->ExtTextOut(rect.left, rect.top + offset, ETO_CLIPPED, clip, text, nullptr);
    pDC->SetTextAlign(align);
}
