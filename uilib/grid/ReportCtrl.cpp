// CLxReportCtrl: the report control's settings, row factories, row heights and preview margins.
#include "framework/Pch.h"
#include "uilib/grid/ReportCtrl.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/grid/GridItem.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Sets up a grid whose rows can carry a preview text, and supplies the heights and margins those
// rows measure and draw with. Rows cache their measured heights, so a change of style, line count
// or scale clears the caches. The measuring DC is created on demand with the grid font selected,
// and is dropped when the scale changes.
IMPLEMENT_DYNCREATE(CLxReportCtrl, CLxGridCtrl)

BEGIN_MESSAGE_MAP(CLxReportCtrl, CLxGridCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CLxGridCtrl::IsReportControl() const
{
    return IsKindOf(RUNTIME_CLASS(CLxReportCtrl));
}

CLxReportCtrl::CLxReportCtrl()
{
    SetPreviewOption(TRUE);
    SetWholeRowSelection(TRUE);
    EnableFocusFrame(TRUE);
    SetGridLinesToCells(FALSE);
    EnableGridLines(FALSE);
}

CLxReportCtrl::~CLxReportCtrl()
{
    DeleteMeasureDC();
}

void CLxReportCtrl::DeleteMeasureDC()
{
    if (m_pMeasureDC == nullptr)
        return;
    // The original font goes back first, so that the grid font is not left selected in a DC being
    // deleted.
    if (m_hMeasureOldFont != nullptr)
        ::SelectObject(m_pMeasureDC->GetSafeHdc(), m_hMeasureOldFont);
    delete m_pMeasureDC;
    m_pMeasureDC = nullptr;
    m_hMeasureOldFont = nullptr;
}

// Returns null while the control has no window, so callers must check the result.
CDC* CLxReportCtrl::GetMeasureDC()
{
    if (m_pMeasureDC == nullptr && GetSafeHwnd() != nullptr) {
        m_pMeasureDC = new CClientDC(this);
        m_hMeasureOldFont = ::SelectObject(m_pMeasureDC->GetSafeHdc(), GetGridFont());
    }
    return m_pMeasureDC;
}

// The DC still has a font selected from before the change, and cached heights were measured with
// it; both go before the base class handles the new scale.
void CLxReportCtrl::OnScaleChanged(double oldScale)
{
    DeleteMeasureDC();
    ResetPreviewHeights();
    CLxGridCtrl::OnScaleChanged(oldScale);
}

CLxGridRow* CLxReportCtrl::CreateGroupRow(LPCTSTR caption)
{
    return new CLxReportRow(CString(caption), 0);
}

CLxGridRow* CLxReportCtrl::CreateRowObject()
{
    return new CLxReportRow;
}

// Three group columns give two level offsets; with none, the lower bound keeps the indent at 0.
int CLxReportCtrl::GetGroupingIndent() const
{
    // One level less than the grid: the outermost grouping needs no indent of its own.
    return std::max(m_Columns.GetGroupColumnCount() - 1, 0) * GetHierarchyLevelOffset();
}

// SetPreviewLines also calls this with the style unchanged, just to redo the heights. They must be
// set before AdjustLayout runs.
void CLxReportCtrl::EnableReportStyle(BOOL enable)
{
    m_bReportStyle = enable;
    ResetPreviewHeights();
    SetRowHeight();
    SetLayoutDirty(TRUE);
    if (GetSafeHwnd() != nullptr)
        AdjustLayout();
}

void CLxReportCtrl::SetPreviewLines(int lines)
{
    m_nPreviewLines = std::max(lines, 0);
    EnableReportStyle(m_bReportStyle);
}

void CLxReportCtrl::SetRowHeight()
{
    // The base class goes first, because the group height below builds on the row height.
    CLxGridCtrl::SetRowHeight();
    CDC* printer = GetPrinterDC();
    if (IsPrinting() && printer != nullptr) {
        const int screenDpi = LxGridScreenDpi();
        const int printerDpi = printer->GetDeviceCaps(LOGPIXELSY);
        // Screen sizes are converted to printer pixels: 16 at 96 dpi becomes 100 at 600 dpi.
        SetPrintGroupRowHeight(GetPrintRowHeight() + ::MulDiv(16, printerDpi, screenDpi));
        // Measured in the printer font, which the preview text prints in.
        CFont* old = SelectDefaultFont(printer);
        TEXTMETRIC tm = {};
        printer->GetTextMetrics(&tm);
        printer->SelectObject(old);
        m_nPrintPreviewHeight =
            m_bReportStyle ? m_nPreviewLines * tm.tmHeight + ::MulDiv(2, printerDpi, screenDpi) : 0;
        return;
    }
    if (GetSafeHwnd() == nullptr)
        return;
    SetGroupRowHeight(GetPlainRowHeight() + g_globalUtils.ScaleByDPI(16));
    CClientDC dc(this);
    CFont* old = SelectDefaultFont(&dc);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    // Three lines of a font 16 high give 3 * 16 + 2 = 50 at scale 1.
    m_nPreviewHeight = m_bReportStyle ? m_nPreviewLines * tm.tmHeight + g_globalUtils.ScaleByDPI(2) : 0;
}

CRect CLxReportCtrl::GetRowPreviewRect(CLxGridRow* row) const
{
    // A negative indent or right margin means half a plain row. With plain rows 20 high and no
    // check box, the margins are 10, 20, 10 and 2; the top one skips the row's items.
    const int half = GetPlainRowHeight() / 2;
    int left = m_nPreviewIndent < 0 ? half : m_nPreviewIndent;
    if (row != nullptr && row->HasCheckBox())
        left = std::max(left, GetButtonWidth() + g_globalUtils.ScaleByDPI(3));
    const int top = row != nullptr && row->IsGroup() ? GetGroupRowHeight() : GetPlainRowHeight();
    const int right = m_nPreviewRightMargin < 0 ? half : m_nPreviewRightMargin;
    return CRect(left, top, right, g_globalUtils.ScaleByDPI(2));
}

void CLxReportCtrl::OnColumnsChanged()
{
    // The preview indent is derived from the columns, so it follows the base class's update.
    CLxGridCtrl::OnColumnsChanged();
    UpdatePreviewIndent();
}

void CLxReportCtrl::UpdatePreviewIndent()
{
    if (m_bAutoPreviewIndent)
        m_nPreviewIndent = m_Columns.GetPreviewStartOffset() + g_globalUtils.ScaleByDPI(3);
}

void CLxReportCtrl::ResetPreviewHeights()
{
    const BOOL ordered = IsSorted() || IsGrouping() || IsVirtualMode();
    const auto& list = ordered ? m_arrDisplay : m_arrRows;
    // The cast gives null for rows of another class, which have no preview height to reset.
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (auto* row = DYNAMIC_DOWNCAST(CLxReportRow, list[i]))
            row->ResetPreviewHeight();
}

void CLxReportCtrl::OnPaint()
{
    // Group rows take the look's report line colour, refreshed at every paint.
    ColorData().groupColors.fill = CLxVisualManager::GetInstance()->GetReportCtrlRowBackColor();
    CLxGridCtrl::OnPaint();
}
