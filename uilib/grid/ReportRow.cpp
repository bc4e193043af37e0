// CLxReportRow: a report row with its group caption, its preview text and their drawing.
#include "framework/Pch.h"
#include "uilib/grid/ReportCtrl.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/grid/GridItem.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// A row without items shows its name as a caption, while a row with items shows a preview text
// below them. The preview height is measured for the screen and cached, with -1 for not yet
// measured, until the text or the control's settings reset it. Group rows can be taller than plain
// ones, and their contents move down to suit. The drawing methods take colours and state from the
// owning grid and draw nothing without one.
IMPLEMENT_DYNCREATE(CLxReportRow, CLxGridRow)

namespace {

// The print colour behind report rows (their preview area, caption and expand box).
const int kPrintPreviewBackColor = 4;

// Fills the rectangle, with its top moved down and (for a group row) its bottom moved up by the printer's
// pixel height (and clipped to the clip rectangle when there is one), with the print colour behind report rows.
void FillPrintedRowBack(CDC* pDC, const CLxGridCtrl& grid, CRect rect, BOOL group, const CRect* clip)
{
    const int pixel = static_cast<int>(grid.GetPrintScaleY());
    rect.top += pixel;
    if (group)
        rect.bottom -= pixel;
    // Moving both edges can make them cross in a very low group row; this puts them back in order
    // before the clipping.
    rect.NormalizeRect();
    if (clip != nullptr && !rect.IntersectRect(rect, clip))
        return;
    if (rect.Width() > 0)
        pDC->FillSolidRect(rect, grid.GetPrintColor(kPrintPreviewBackColor));
}

} // namespace

CLxReportRow::CLxReportRow() : CLxGridRow(0, 0, 10)
{
}

CLxReportRow::CLxReportRow(const CString& name, DWORD data) : CLxGridRow(name, data, 10), m_strName(name)
{
}

// Null when the row has no owner or sits in a grid that is not a report, so callers check it.
CLxReportCtrl* CLxReportRow::Report() const
{
    return DYNAMIC_DOWNCAST(CLxReportCtrl, GetOwnerList());
}

// Group rows 36 high among plain rows of 20 give a shift of 8. While printing, the printer's row
// heights are used, so the result is in the units being drawn.
int CLxReportRow::GroupShift() const
{
    const CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr || !m_bGroup)
        return 0;
    if (grid->IsPrinting())
        return std::max((grid->GetPrintGroupRowHeight() - grid->GetPrintRowHeight()) / 2, 0);
    return std::max((grid->GetGroupRowHeight() - grid->GetPlainRowHeight()) / 2, 0);
}

void CLxReportRow::SetPreviewText(const CString& text)
{
    m_strPreview = text;
    // The old height belongs to the old text; -1 makes the next CalcPreviewHeight measure again.
    m_nPreviewHeightCache = -1;
}

BOOL CLxReportRow::SetAccData(CWnd* host, AccessibilityData& data)
{
    const BOOL result = CLxGridRow::SetAccData(host, data);
    // Set after the base call, so that the preview text replaces whatever description the base
    // class stored.
    data.description = m_strPreview;
    return result;
}

// ---- Geometry ----

int CLxReportRow::GetHierarchyLevel() const
{
    const int level = CLxGridRow::GetHierarchyLevel();
    // Rows below a group lose one level, in step with the control's GetGroupingIndent: level 2
    // becomes 1, and 0 stays 0. Group rows keep theirs.
    return m_bGroup ? level : std::max(level - 1, 0);
}

CRect CLxReportRow::GetTextRect() const
{
    CRect rect = CLxGridRow::GetTextRect();
    if (m_bGroup && GetOwnerList() != nullptr)
        rect.OffsetRect(0, (GetOwnerList()->GetGroupRowHeight() - GetOwnerList()->GetPlainRowHeight()) / 2);
    return rect;
}

BOOL CLxReportRow::HasCheckBox() const
{
    const CLxReportCtrl* report = Report();
    // Automatic group rows get a check box only if the report asks for it; other rows follow the
    // base class.
    if (IsAutoGroup() && (report == nullptr || !report->m_bCheckBoxesOnItemGroups))
        return FALSE;
    return CLxGridRow::HasCheckBox();
}

CRect CLxReportRow::GetCheckBoxRect(int indent) const
{
    CRect rect = CLxGridRow::GetCheckBoxRect(indent);
    const CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return rect;
    // A group's box follows its caption down. In other rows the box is held to the height of a
    // plain row, so that it stays beside the items and not in the middle of the preview.
    if (m_bGroup)
        rect.OffsetRect(0, GroupShift());
    else
        rect.bottom = std::min(rect.bottom, rect.top + grid->GetPlainRowHeight());
    return rect;
}

void CLxReportRow::CalcPreviewHeight(CRect& rect)
{
    CLxGridRow::CalcPreviewHeight(rect);
    const CLxGridCtrl* grid = GetOwnerList();
    // An empty rectangle offers no width to wrap in, so the cache stays at -1 for a later call. A
    // result of 0 is cached too, which spares rows without a preview from being measured again.
    if (grid != nullptr && !grid->IsPrinting() && m_nPreviewHeightCache == -1 && !rect.IsRectEmpty())
        m_nPreviewHeightCache = MeasurePreviewHeight(rect);
    if (m_nPreviewHeightCache > 0)
        rect.bottom += m_nPreviewHeightCache;
}

int CLxReportRow::MeasurePreviewHeight(const CRect& rowRect)
{
    CLxReportCtrl* report = Report();
    if (report == nullptr || report->GetSafeHwnd() == nullptr)
        return 0;
    CDC* dc = report->GetMeasureDC();
    if (dc == nullptr || m_bGroup || !report->IsReportStyle() || m_strPreview.IsEmpty())
        return 0;
    const BOOL printing = report->IsPrinting();
    const int limit = printing ? report->m_nPrintPreviewHeight : report->GetPreviewAreaHeight();
    CRect text = rowRect;
    if (!printing) {
        // The width must match the one OnDrawPreview wraps in, or the lines would break
        // differently from how they were counted.
        text.left += report->GetRowIndent(this) + report->GetTreeColumnIndent();
        const CRect margins = report->GetRowPreviewRect(this);
        text.left += margins.left;
        text.right -= margins.right;
    }
    text.top = rowRect.bottom;
    text.bottom = text.top + limit;
    // DT_CALCRECT draws nothing and only changes the rectangle, whose height is then that of the
    // wrapped text.
    dc->DrawText(m_strPreview, text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (text.Height() <= 0)
        return 0;
    // On paper the margin is one printer pixel at the screen's size, as the printed row backs take it.
    const int margin = printing ? static_cast<int>(report->GetPrintScaleY()) : g_globalUtils.ScaleByDPI(2);
    // With a limit of 50 and a margin of 2, text 32 high gives 36, while text 80 high is cut to
    // 50.
    return std::min(text.Height() + 2 * margin, limit);
}

// ---- Drawing ----

void CLxReportRow::OnFillBackground(CDC* pDC, CRect rect, BOOL withUnderline)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return;
    BOOL filled = FALSE;
    // The group brush comes before the background brush, and the look fills only when neither
    // exists. That last case leaves the flag unset, so a group still gets its underline.
    if (!grid->IsGroupRowsSpan()) {
        if (grid->GetGroupBrush()->GetSafeHandle() != nullptr) {
            pDC->FillRect(rect, grid->GetGroupBrush());
            filled = TRUE;
        } else if (grid->GetBackgroundBrush()->GetSafeHandle() != nullptr) {
            pDC->FillRect(rect, grid->GetBackgroundBrush());
            filled = TRUE;
        } else {
            CLxVisualManager::GetInstance()->FillGridRowBackground(grid, pDC, rect);
        }
    }
    if (!filled && withUnderline && m_bGroup) {
        // The rectangle collapses to its bottom edge and then grows by 1 each way: a bottom of 40
        // gives a strip from 39 to 41.
        rect.top = rect.bottom;
        rect.InflateRect(0, 1);
        CLxVisualManager::GetInstance()->FillGridGroupUnderline(grid, pDC, rect);
    }
}

void CLxReportRow::OnDrawCaption(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return;
    // Rows with items use the caption call for their preview, and draw nothing here when the
    // report style is off.
    if (HasItems()) {
        if (grid->IsReportStyle())
            OnDrawPreview(pDC, rect);
        return;
    }
    const BOOL selected = IsSelected();
    CRect fill = rect;
    if (selected) {
        fill.top++;
        if (m_bGroup)
            fill.bottom--;
    }
    COLORREF text = (COLORREF)-1;
    const COLORREF groupText = grid->GetColorTheme().groupColors.text;
    // A theme with its own group text colour skips the look's fill. OnDrawExpandBox tests the same
    // colour, so the caption and the box of a selected row stay alike.
    if ((selected || m_bGroup) && groupText != (COLORREF)-1)
        text = groupText;
    else
        text = CLxVisualManager::GetInstance()->FillReportRowSelection(grid, pDC, fill, selected, m_bGroup);
    if (HasCheckBox())
        rect.left += grid->GetButtonWidth();
    rect.DeflateRect(g_globalUtils.ScaleByDPI(3), 0);
    // Only the top edge moves, so the vertically centred text goes down by half the shift: 4 for a
    // shift of 8.
    rect.top += GroupShift();
    const COLORREF old = pDC->SetTextColor(text);
    const int mode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(m_strName, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(mode);
    pDC->SetTextColor(old);
    // Compared with the width left after the check box and the margins, in the font selected in
    // the DC.
    m_bNameIsTruncated = pDC->GetTextExtent(m_strName).cx > rect.Width();
}

void CLxReportRow::OnDrawPreview(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return;
    const LxGridColorData& colors = grid->GetColorTheme();
    rect.top++;
    COLORREF text = colors.text != (COLORREF)-1 ? colors.text : g_globalUiData.windowTextColor;
    const BOOL selected = IsSelected();
    if (selected) {
        text = grid->OnFillSelItem(pDC, rect, nullptr);
    } else {
        BOOL filled = FALSE;
        if (GetRowId() >= 0 && grid->IsAlternateRows()) {
            // The same stripe as the row's cells: TRUE for an even index, which takes the even-row colours.
            const auto& record = grid->IsOddRow(CLxGridItemID(GetRowId(), -1)) ? colors.evenColors : colors.oddColors;
            filled = record.Draw(pDC, rect);
            if (record.text != (COLORREF)-1)
                text = record.text;
        } else {
            // A theme background counts as already painted, so neither the brush nor the look
            // draws over it.
            filled = colors.background != (COLORREF)-1;
        }
        if (!filled) {
            if (grid->GetBackgroundBrush()->GetSafeHandle() != nullptr)
                pDC->FillRect(rect, grid->GetBackgroundBrush());
            else
                text = CLxVisualManager::GetInstance()->FillGridItemSelection(grid, pDC, rect, FALSE, FALSE, FALSE);
        }
    }
    const CRect margins = grid->GetRowPreviewRect(this);
    // Shrunk only after the fills, which cover the full width and the item area; the top margin
    // then takes the text below the items.
    rect.DeflateRect(margins.left, margins.top, margins.right, margins.bottom);
    // The theme's preview colour overrides the stripe's and the look's, but a selected row keeps
    // the colour that goes with its fill.
    if (!selected && colors.previewText != (COLORREF)-1)
        text = colors.previewText;
    const COLORREF old = pDC->SetTextColor(text);
    const int mode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(m_strPreview, rect, DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(mode);
    pDC->SetTextColor(old);
}

void CLxReportRow::OnDrawExpandBox(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return;
    if (grid->IsPrinting()) {
        FillPrintedRowBack(pDC, *grid, rect, m_bGroup, nullptr);
    } else if (IsSelected() && grid->GetColorTheme().groupColors.text == (COLORREF)-1) {
        CRect fill = rect;
        fill.top++;
        if (m_bGroup)
            fill.bottom--;
        CLxVisualManager::GetInstance()->FillReportRowSelection(grid, pDC, fill, TRUE, m_bGroup);
    }
    // Moved after the fill, so the background covers the unshifted area and only the box goes
    // down.
    rect.OffsetRect(0, GroupShift());
    CLxGridRow::OnDrawExpandBox(pDC, rect);
}

void CLxReportRow::OnPrintCaption(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr || HasItems())
        return;
    FillPrintedRowBack(pDC, *grid, rect, m_bGroup, &grid->GetPrintPageRect());
    const int margin = ::MulDiv(3, pDC->GetDeviceCaps(LOGPIXELSX), LxGridScreenDpi());
    CRect text = rect;
    text.DeflateRect(margin, 0);
    text.OffsetRect(0, GroupShift());
    CRect clip;
    // The part on the page also becomes the box the text is centred in; with no overlap there is
    // nothing to print.
    if (!clip.IntersectRect(text, grid->GetPrintPageRect()))
        return;
    const COLORREF old = pDC->SetTextColor(grid->GetPrintTextColor());
    // The height computed below is the top of the character cell, which relies on TA_TOP.
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // Half the descent is added to plain centring: in a box 100 high, a font 60 high with a
    // descent of 12 starts at 26 instead of 20.
    const int y = clip.top + (clip.Height() + tm.tmDescent - tm.tmHeight) / 2;
    pDC->ExtTextOut(clip.left, y, ETO_CLIPPED, clip, m_strName, nullptr);
    pDC->SetTextColor(old);
}
