// Grid cell: drawing, layout rectangles, hit testing and merged ranges.
#include "framework/Pch.h"
#include "uilib/grid/GridItem.h"

#include "framework/ScreenDC.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItemExtras.h"
#include "uilib/grid/GridRow.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

int Scaled(int value)
{
    return g_globalUtils.ScaleByDPI(value);
}

// Measures image 0 only, because all images in an image list share one size. A null list, an empty
// list or a failed query gives (0, 0), so callers need no null check before asking for a size.
CSize ImageSize(CImageList* images)
{
    IMAGEINFO info = {};
    if (images == nullptr || images->GetImageCount() == 0 || !images->GetImageInfo(0, &info))
        return CSize(0, 0);
    return CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
}

void FillSolid(CDC* pDC, const CRect& rect, COLORREF color)
{
    CBrush brush;
    brush.CreateSolidBrush(color);
    pDC->FillRect(rect, &brush);
}

} // namespace

// Label, flags and column format are read through this item, so a cell inside a merged range shows
// the main cell's text. A cell that is not merged, or whose main cell cannot be found, stands for
// itself.
CLxGridItem* CLxGridItem::MainOrSelf() const
{
    CLxGridItem* main = GetMergedRange() != nullptr ? GetMergedMainItem() : nullptr;
    return main != nullptr ? main : const_cast<CLxGridItem*>(this);
}

// Takes a shortcut for a plain string cell with a stale label: the text is copied straight from
// the value, and neither the stored label nor its stale bit is touched.
CString CLxGridItem::DrawnLabel()
{
    // Kinds of their own, declared with a run-time class or not, may format or label the value otherwise: they go
    // through the stored label.
    if (!m_bLabelStale || m_varValue.vt != VT_BSTR || typeid(*this) != typeid(CLxGridItem))
        return GetLabel();
    // A null BSTR is a valid empty string, so it must be caught before wcsnlen reads through the
    // pointer.
    const BSTR value = m_varValue.bstrVal;
    if (value == nullptr)
        return CString();
    // The label ends at the first null, as the formatted text does.
    return CString(value, static_cast<int>(::wcsnlen(value, ::SysStringLen(value))));
}

// The low two bits of format pick the alignment, and bit 2 wins over bit 1, so a value of 3 still
// centres. Left and top have no DT bit of their own and result from adding nothing. FlagWordWrap
// counts only together with FlagMultiLine.
UINT CLxGridItem::TextFormat(DWORD flags, DWORD format) const
{
    UINT dt = DT_NOPREFIX | DT_END_ELLIPSIS;
    if (format & 2)
        dt |= DT_CENTER;
    else if (format & 1)
        dt |= DT_RIGHT;
    if (!(flags & FlagTop))
        dt |= (flags & FlagBottom) ? DT_BOTTOM : DT_VCENTER;
    if (!(flags & FlagMultiLine))
        dt |= DT_SINGLELINE;
    else if (flags & FlagWordWrap)
        dt |= DT_WORDBREAK;
    return dt;
}

// Paints in layers, each over the last: background, colour scale, data bar, images, then text.
// OnDrawImage takes rect by reference and cuts off the strip it used, so the text starts beside
// the icon and must be drawn after it.
void CLxGridItem::OnDrawValue(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return;
    // A colour of -1 means that nobody chose one, and the device context keeps the text colour it
    // came with.
    const COLORREF text = OnFillBackground(pDC, rect);
    const COLORREF oldText = pDC->GetTextColor();
    if (text != (COLORREF)-1)
        pDC->SetTextColor(text);
    if (!m_bInPlaceEdit) {
        OnDrawColorScale(pDC, rect);
        OnDrawDataBar(pDC, rect);
    }
    OnDrawImage(pDC, rect);
    rect.DeflateRect(Scaled(3), Scaled(2));
    CLxGridItem* source = MainOrSelf();
    const CString label = source->DrawnLabel();
    const DWORD format = source->GetColumnFormat();
    const UINT dt = TextFormat(source->m_dwFlags, format);
    const CRect button = GetButtonRect();
    // Right-aligned text would otherwise end underneath the button. The other alignments keep the
    // full width.
    if ((format & 1) && !button.IsRectEmpty())
        rect.right -= button.Width();
    // GetValueTooltip reads this bit, so the tooltip depends on the outcome of the latest draw.
    m_bValueTruncated = grid->DrawItemText(pDC, label, rect, dt) ? 1 : 0;
    pDC->SetTextColor(oldText);
}

// Looks for a background in order: the cell's own colour, then the alternating row colours or the
// theme, and last the visual manager. The text argument goes both in and out: it arrives with the
// colour chosen so far and is replaced only by a row record's text colour, or by the manager's
// answer while it is still -1.
void CLxGridItem::FillNormalBackground(CDC* pDC, const CRect& rect, BOOL highlighted, BOOL focused, COLORREF& text)
{
    CLxGridCtrl* grid = GetOwnerList();
    const LxGridColorData& colors = grid->GetColorTheme();
    CLxGridItemID id;
    GetGridItemID(id);
    // A position is invalid only when row and column are both negative, with the pair (-2, -2) as
    // the exception. So (-1, -1) is invalid, while (-1, 3) and (-2, -2) are valid.
    const BOOL validPosition = !(id.m_nRow < 0 && id.m_nColumn < 0) || (id.m_nRow == -2 && id.m_nColumn == -2);
    BOOL done = FALSE;
    if (GetBackgroundColor() != (COLORREF)-1) {
        FillSolid(pDC, rect, GetBackgroundColor());
        done = TRUE;
    } else if (!validPosition) {
        done = colors.background != (COLORREF)-1;
    } else if (grid->IsAlternateRows()) {
        const DIRU_GRID_COLOR_DATA::ColorData& record = grid->IsOddRow(id) ? colors.evenColors : colors.oddColors;
        done = record.Draw(pDC, rect);
        // The row's text colour applies even when Draw reported that it painted nothing, but it
        // never overrides a text colour set on the cell itself.
        if (GetTextColor() == (COLORREF)-1 && record.text != (COLORREF)-1)
            text = record.text;
    } else {
        // Nothing is painted here when the theme has a background colour; what is already on the
        // device context stays visible.
        done = colors.background != (COLORREF)-1;
    }
    if (done)
        return;
    const BOOL sorted = grid->IsMarkSortedColumn() && validPosition &&
                        grid->GetColumnsInfoConst().GetColumnSortState(id.m_nColumn) != 0;
    const COLORREF answer = CLxVisualManager::GetInstance()->FillGridItemSelection(
        grid, pDC, rect, highlighted, focused && !grid->IsHighlightFocusedCell(), sorted);
    if (text == (COLORREF)-1)
        text = answer;
}

// Returns the text colour that fits the background it painted. There are three ways through: the
// focused cell that is not highlighted, the normal background, and the selection fill. A
// highlighted cell in a single-column grid takes the last two, one after the other.
COLORREF CLxGridItem::OnFillBackground(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    rect.top++;
    const LxGridColorData& colors = grid->GetColorTheme();
    CLxGridItem* current = grid->GetCurSelItem();
    // When the current cell lies in the same merged range, each cell of that range counts as
    // focused, so the block looks like one cell.
    const BOOL sameMerged = current != nullptr && GetMergedRange() != nullptr &&
                            current->GetMergedRange() == GetMergedRange();
    const BOOL focused = (current == this || sameMerged) && grid->IsEditable();
    BOOL selected = CanBeSelected();
    // With single selection of whole rows the row holds the selected state; in the other modes the
    // cell's own selection range decides.
    if (selected)
        selected = grid->IsSingleSelection() && grid->GetWholeRowSelection()
                       ? (m_pGridRow != nullptr && m_pGridRow->IsSelected())
                       : m_pSelRange != nullptr;
    const BOOL singleColumn = grid->GetColumnsInfoConst().GetColumnCount(TRUE) == 1 && !grid->IsSingleColumnLayoutOff();
    // The focused cell is left out of the highlight unless the grid asks for it, and so is a cell
    // being edited in place.
    const BOOL highlighted = selected && m_pGridRow != nullptr && m_pGridRow->GetItemCount() > 0 && !m_bInPlaceEdit &&
                             !(focused && !grid->IsHighlightFocusedCell());
    COLORREF text = GetTextColor() != (COLORREF)-1 ? GetTextColor() : colors.text;

    if (focused && !highlighted && !grid->IsHighlightFocusedCell()) {
        // The fill stops at the button's left edge so that it does not paint over the button.
        const CRect button = GetButtonRect();
        if (!button.IsRectEmpty())
            rect.right = button.left;
        if ((grid->IsFocusFrameEnabled() && !grid->IsWholeRowSelection()) ||
            (grid->IsWholeRowSelection() && (grid->GetSelectionCount() > 1 || grid->IsGrouping()))) {
            // The frame is made by two fills: the whole rectangle goes dark, then the background
            // covers all but a one-pixel rim.
            pDC->FillRect(rect, &g_globalUiData.brDarkShadow);
            rect.DeflateRect(1, 1);
        }
        if (grid->GetBackgroundBrush()->GetSafeHandle() != nullptr) {
            pDC->FillRect(rect, grid->GetBackgroundBrush());
        } else {
            const COLORREF answer =
                CLxVisualManager::GetInstance()->FillGridItemSelection(grid, pDC, rect, selected, TRUE, FALSE);
            if (text == (COLORREF)-1)
                text = answer;
        }
        return text;
    }
    if (!highlighted || singleColumn) {
        // In a single-column grid the cell is first painted as if unselected, because the
        // selection fill below covers only the text.
        FillNormalBackground(pDC, rect, selected && !singleColumn, focused, text);
        if (!highlighted)
            return text;
        // The result can be ignored: on failure CalcTextRect leaves rect as it was, and the
        // selection then fills the whole cell.
        CalcTextRect(pDC, rect, FALSE);
    }
    // FillRect leaves out the right edge, so one more pixel is needed to cover the column where
    // OnDrawBorders puts the vertical line.
    if (grid->IsFocused() && grid->GetWholeRowSelection())
        rect.right++;
    text = grid->OnFillSelItem(pDC, rect, this);
    // The colour scale is painted later, over the selection fill, and light selection text would
    // be hard to read on it.
    if (GetColorScaleValue() >= 0 && CLxDrawManager::IsLightColor(text))
        text = g_globalUiData.btnTextColor;
    return text;
}

// A negative value means the cell has no colour scale, and values above 100 count as 100. The fill
// covers the whole cell, including a selection painted before it.
void CLxGridItem::OnDrawColorScale(CDC* pDC, CRect rect)
{
    int value = GetColorScaleValue();
    CLxGridCtrl* grid = GetOwnerList();
    if (value < 0 || grid == nullptr)
        return;
    value = std::min(value, 100);
    const LxGridColorData& colors = grid->GetColorTheme();
    COLORREF minimum = colors.scaleMinColor, middle = colors.scaleMidColor, maximum = colors.scaleMaxColor;
    // One missing end colour replaces all three, so that theme colours are not mixed with a
    // foreign set. A missing middle alone is filled in below, halfway between the ends.
    if (minimum == (COLORREF)-1 || maximum == (COLORREF)-1) {
        if (grid->IsVisualManagerColorTheme()) {
            CLxVisualManager::GetInstance()->GetGridStateIconColors(this, minimum, middle, maximum);
        } else {
            minimum = RGB(250, 149, 150);
            middle = RGB(255, 235, 132);
            maximum = RGB(99, 190, 123);
        }
    }
    if (middle == (COLORREF)-1)
        middle = CLxDrawManager::InterpolateColor(minimum, maximum, 0.5);
    // The two weights add up to 50. A value of 75 passes 25 for maximum and 25 for middle, 50
    // passes 0 and 50, and 20 passes 30 for minimum and 20 for middle.
    COLORREF color = value >= 50 ? CLxDrawManager::MixColorsHSV(maximum, middle, 1.0, value - 50, 100 - value)
                                 : CLxDrawManager::MixColorsHSV(minimum, middle, 1.0, 50 - value, value);
    if (!grid->IsVisualManagerColorTheme() && g_globalUiData.isHighContrastBlack)
        color = CLxDrawManager::ColorMakeDarker(color, 0.5);
    // The scale hides the selection fill, so a slightly darker shade is what still marks a
    // selected cell.
    if (m_pSelRange != nullptr)
        color = CLxDrawManager::ColorMakeDarker(color, 0.1);
    FillSolid(pDC, rect, color);
}

// Unlike the colour scale, a value above 100 is not clamped: no bar is drawn at all. The first
// source that manages to draw wins: column colours, theme colours, the visual manager, then fixed
// colours.
void CLxGridItem::OnDrawDataBar(CDC* pDC, CRect rect)
{
    const int value = GetDataBarValue();
    CLxGridCtrl* grid = GetOwnerList();
    if (value < 0 || value > 100 || grid == nullptr)
        return;
    rect.top++;
    rect.DeflateRect(1, 1);
    // For a width of 84 a value of 50 gives 42 pixels. The minimum of 1 keeps a bar visible at
    // value 0.
    rect.right = rect.left + std::max(rect.Width() * value / 100, 1);
    const DIRU_GRID_COLOR_DATA::ColorData* column = grid->GetColumnDataBarColors(m_nIdColumn);
    if (column != nullptr && column->Draw(pDC, rect))
        return;
    if (grid->GetColorTheme().dataBarColors.Draw(pDC, rect))
        return;
    if (grid->IsVisualManagerColorTheme()) {
        CLxVisualManager::GetInstance()->FillGridDataBar(grid, pDC, rect);
        return;
    }
    FillSolid(pDC, rect, RGB(205, 221, 249));
    pDC->Draw3dRect(rect, RGB(156, 187, 243), RGB(156, 187, 243));
}

// Draws up to two pictures, the icon-set indicator first and then the cell's own image. Each one
// narrows rect, so the second lands beside the first and the caller gets back the room left for
// text.
void CLxGridItem::OnDrawImage(CDC* pDC, CRect& rect)
{
    const int iconSet = GetIconSetValue();
    const BOOL indicator = iconSet >= 0 && iconSet <= 100;
    if (m_iImage < 0 && !indicator)
        return;
    if (indicator && !m_bInPlaceEdit)
        OnDrawIndicator(pDC, rect);
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr || grid->GetImageList() == nullptr || m_iImage < 0)
        return;
    const CSize size = ImageSize(grid->GetImageList());
    const int margin = Scaled(2);
    // An image that does not fit is left out, and rect stays whole for the text.
    if (rect.Width() < size.cx + margin)
        return;
    const BOOL right = (GetColumnFormat() & 0x1000) != 0;
    const int x = right ? rect.right - size.cx - margin : rect.left + margin;
    // The added 1 puts an odd spare pixel above the image: top 10, bottom 31 and height 16 give
    // 13, with three pixels above and two below.
    const int y = (rect.top + rect.bottom - size.cy + 1) / 2;
    grid->GetImageList()->Draw(pDC, m_iImage, CPoint(x, y), ILD_NORMAL);
    if (right)
        rect.right -= size.cx + margin;
    else
        rect.left += size.cx + margin;
}

// Splits 0 to 100 into count nearly equal bands. With three icons, 33 gives index 0, 34 gives 1
// and 67 gives 2; 100 would give 3 and is held at 2. Reverse mirrors the result, so 0 becomes 2.
// The caller rules out a count of 0.
int CLxGridItem::IconSetIndex(int count, int value, BOOL reverse)
{
    const int index = std::max(std::min(count * value / 100, count - 1), 0);
    return reverse ? count - index - 1 : index;
}

void CLxGridItem::OnDrawIndicator(CDC* pDC, CRect& rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    DWORD options = 0;
    CLxToolBarImages* icons = grid != nullptr ? grid->GetColumnIconSet(m_nIdColumn, options) : nullptr;
    if (icons == nullptr && grid != nullptr) {
        // Options the column lookup may have written do not belong to the grid's shared images, so
        // those run in normal order and on the left.
        options = 0;
        icons = &grid->GetIndicatorImages();
    }
    // A null grid also leaves icons null, so grid can be used without a check from here on.
    if (icons == nullptr || icons->GetCount() == 0)
        return;
    const int index = IconSetIndex(icons->GetCount(), GetIconSetValue(), (options & 1) != 0);
    const BOOL right = (options & 2) != 0;
    const CSize image = icons->GetImageSize();
    const double scale = grid->IsPrinting() ? grid->GetPrintScaleX() : grid->GetScale();
    if (scale != 1.0) {
        // Zoomed or printed: every size grows with the scale and the icon is stretched into its box.
        const auto grown = [scale](int n) { return static_cast<int>(std::ceil(n * scale)); };
        const int margin = grown(Scaled(3));
        // Sizes are rounded up: 15 pixels at a scale of 1.5 become 23.
        const CSize size(grown(image.cx), grown(image.cy));
        const int left = right ? rect.right - margin - size.cx : rect.left + margin;
        const int top = rect.top + grown(1) + (rect.Height() - grown(1) - size.cy) / 2;
        icons->DrawInRect(pDC, CRect(CPoint(left, top), size), index, ImageAlignHorzStretch, ImageAlignVertStretch);
        if (right)
            rect.right -= margin + size.cx;
        else
            rect.left += margin + size.cx;
        return;
    }
    CRect box = rect;
    box.DeflateRect(Scaled(3), 0);
    box.OffsetRect(0, 1);
    // When the margins leave too little room for the icon, the one on the side away from it is
    // given back.
    if (box.Width() < image.cx) {
        if (right)
            box.left = rect.left;
        else
            box.right = rect.right;
    }
    icons->DrawInRect(pDC, box, index, right ? ImageAlignHorzRight : ImageAlignHorzLeft,
                      ImageAlignVertCenter);
    if (right)
        rect.right -= Scaled(3) + image.cx;
    else
        rect.left += Scaled(3) + image.cx;
}

// A list cell gets a combo border and returns early; other cells get a button with three dots. The
// border is drawn last, over the face and the text.
void CLxGridItem::OnDrawButton(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    pDC->FillRect(rect,
                  grid != nullptr && grid->IsUseBarColors() ? &g_globalUiData.brBarFace : &g_globalUiData.brBtnFace);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const BOOL pressed = IsButtonPressed();
    if (m_dwFlags & FlagList) {
        // No tool-bar combo button stands behind a cell; the looks draw the border without one.
        look->DrawComboBorder(pDC, rect, !m_bEnabled, pressed, pressed, nullptr);
        return;
    }
    const COLORREF old = pDC->SetTextColor(g_globalUiData.barTextColor);
    const int mode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(CString(L"..."), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(mode);
    pDC->SetTextColor(old);
    look->DrawButtonBorder(pDC, nullptr, rect, pressed ? ButtonsIsPressed : ButtonsIsRegular);
}

void CLxGridItem::OnDrawBorders(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr || !grid->IsGridLinesEnabled())
        return;
    BOOL borders[4];
    GetBorderInfo(borders);
    CPen* old = nullptr;
    // A pen that was never made (no window yet) draws nothing rather than select a null object.
    if (borders[1] && grid->GetHorzLinePen()->GetSafeHandle() != nullptr) {
        old = pDC->SelectObject(grid->GetHorzLinePen());
        // The line runs to rect.right + 1 because LineTo does not draw its end point, and the
        // corner pixel would stay open.
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right + 1, rect.bottom);
        if (!borders[0]) {
            pDC->MoveTo(rect.left, rect.top);
            pDC->LineTo(rect.right + 1, rect.top);
        }
    }
    if (borders[3] && grid->GetVertLinePen()->GetSafeHandle() != nullptr) {
        CPen* previous = pDC->SelectObject(grid->GetVertLinePen());
        // Only the pen found first is the device context's own. After a horizontal line, previous
        // is the grid's horizontal pen and must not be the one put back at the end.
        if (old == nullptr)
            old = previous;
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
    }
    if (old != nullptr)
        pDC->SelectObject(old);
}

// Counterpart of OnDrawValue for printing: it draws text only, in the print colour and within the
// print clip rectangle.
void CLxGridItem::OnDrawText(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return;
    // Keeps the margin the same physical width as 3 screen pixels. With 600 dpi on the target and
    // 96 on the screen, MulDiv rounds 18.75 to 19.
    const int margin = ::MulDiv(3, pDC->GetDeviceCaps(LOGPIXELSX), ::GetDeviceCaps(CScreenDC(), LOGPIXELSX));
    const COLORREF old = pDC->SetTextColor(grid->GetPrintTextColor());
    rect.DeflateRect(margin, 0);
    CLxGridItem* source = MainOrSelf();
    CRect clip;
    // The text is laid out in the full rectangle and only clipped to the smaller one, so a cell
    // cut by the clip edge keeps its alignment.
    if (clip.IntersectRect(rect, grid->GetPrintClipRect()))
        grid->DrawItemText(pDC, source->DrawnLabel(), rect, TextFormat(source->m_dwFlags, source->GetColumnFormat()),
                           clip);
    pDC->SetTextColor(old);
}

// Draws each edge only if its coordinate lies within the clip, and shortens it to the clip. A
// frame from 0 to 100 with a clip starting at 40 gets its top and bottom from 40 to 100 and no
// left edge, so a cut cell stays open at the cut.
void CLxGridItem::OnDrawCellFrame(CDC* pDC, int left, int top, int right, int bottom)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr || grid->IsReportControl())
        return;
    CRect frame(left, top, right, bottom);
    frame.NormalizeRect();
    const CRect clip = grid->GetPrintClipRect();
    CRect span;
    // IntersectRect reports an empty result for a frame without width or height, yet such a frame
    // is still a line to draw, so it passes this test.
    if (!span.IntersectRect(frame, clip) && !(frame.Width() == 0 || frame.Height() == 0))
        return;
    auto inside = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    const int x1 = std::max(frame.left, clip.left), x2 = std::min(frame.right, clip.right);
    const int y1 = std::max(frame.top, clip.top), y2 = std::min(frame.bottom, clip.bottom);
    if (inside(frame.top, clip.top, clip.bottom)) {
        pDC->MoveTo(x1, frame.top);
        pDC->LineTo(x2, frame.top);
    }
    if (inside(frame.left, clip.left, clip.right)) {
        pDC->MoveTo(frame.left, y1);
        pDC->LineTo(frame.left, y2);
    }
    if (inside(frame.bottom, clip.top, clip.bottom)) {
        pDC->MoveTo(x1, frame.bottom);
        pDC->LineTo(x2, frame.bottom);
    }
    if (inside(frame.right, clip.left, clip.right)) {
        pDC->MoveTo(frame.right, y1);
        pDC->LineTo(frame.right, y2);
    }
}

// Shrinks rect to the text of a left-aligned, single-line cell. With any other layout, or when no
// text area remains, it returns FALSE and does not touch rect. The width is measured with the font
// selected in pDC, so the drawing font must be selected before the call.
BOOL CLxGridItem::CalcTextRect(CDC* pDC, CRect& rect, BOOL rightEdgeOnly)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return FALSE;
    CLxGridItem* source = MainOrSelf();
    const DWORD format = source->GetColumnFormat();
    if ((format & 3) != 0 || (source->m_dwFlags & FlagMultiLine))
        return FALSE;
    CString text = source->DrawnLabel();
    text.Replace(L'\n', L' ');
    if (grid->IsTrimText())
        text.TrimLeft();
    const int width = pDC->GetTextExtent(text).cx;
    CRect textRect = rect;
    const CSize image = ImageSize(grid->GetImageList());
    if (m_iImage >= 0 && image.cx > 0 && textRect.Width() > image.cx + Scaled(2))
        textRect.left += image.cx + Scaled(2);
    textRect.DeflateRect(Scaled(3), Scaled(2));
    // Unscaled, a cell from 0 to 200 with text 50 wide gives a text area from 3 to 53. The full
    // result is then 1 to 55, and with rightEdgeOnly only the right edge moves, to 55.
    textRect.right = std::min(static_cast<int>(textRect.right), static_cast<int>(textRect.left) + width);
    if (textRect.IsRectEmpty())
        return FALSE;
    if (rightEdgeOnly) {
        rect.right = std::min(static_cast<int>(rect.right), static_cast<int>(textRect.right) + Scaled(2));
    } else {
        textRect.InflateRect(Scaled(2), Scaled(2));
        rect = textRect;
    }
    return TRUE;
}

CRect CLxGridItem::GetValueRect() const
{
    CRect rect = m_rect;
    const CLxGridCtrl* grid = GetOwnerList();
    if (m_iImage >= 0 && grid != nullptr && grid->GetImageList() != nullptr) {
        const CSize image = ImageSize(grid->GetImageList());
        if (rect.Width() > image.cx + Scaled(2))
            rect.left += image.cx + Scaled(2);
    }
    return rect;
}

CString CLxGridItem::GetValueTooltip()
{
    return m_bValueTruncated ? FormatItem() : CString();
}

// An empty button rectangle is the sign for no button: OnDrawValue and OnFillBackground test for
// it before making room.
void CLxGridItem::AdjustButtonRect()
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr || !grid->IsEditable()) {
        SetButtonRect(CRect());
        return;
    }
    CRect button = m_rect;
    // In a merged range the button belongs at the right edge of the whole block, not of this cell.
    if (GetMergedRange() != nullptr)
        GetMergedRect(button);
    button.left = button.right - grid->GetButtonWidth() + 3;
    button.top++;
    SetButtonRect(button);
}

// The order is top, bottom, left, right, as GetBorderOffsets shows when it maps the entries to a
// rectangle.
void CLxGridItem::GetBorderInfo(BOOL borders[4]) const
{
    borders[0] = FALSE;
    borders[1] = TRUE;
    borders[2] = FALSE;
    borders[3] = TRUE;
}

// The result is four line widths held in a CRect, not an area. The default borders give 0, 0, 1,
// 1.
void CLxGridItem::GetBorderOffsets(CRect& offsets) const
{
    BOOL borders[4];
    GetBorderInfo(borders);
    offsets.SetRect(borders[2] ? 1 : 0, borders[0] ? 1 : 0, borders[3] ? 1 : 0, borders[1] ? 1 : 0);
}

// ---- Merged ranges ----

void CLxGridItem::SetMergedRange(CLxMergedCells* merged)
{
    CLxMergedCells* old = GetMergedRange();
    // The new range is referenced before the old one is released; otherwise setting the same range
    // again could free it while it is being stored.
    if (merged != nullptr)
        merged->AddRef();
    // Clearing the range of a cell that has no extras has nothing to store, so Ext() is not
    // called.
    if (merged != nullptr || m_pExtras != nullptr)
        Ext().merged = merged;
    if (old != nullptr)
        old->Release();
    m_bLabelStale = 1;
}

// The pointer is lent without a reference of its own; it holds only while this cell or another
// owner keeps the range.
CLxMergedCells* CLxGridItem::GetMergedRange() const
{
    return m_pExtras != nullptr ? m_pExtras->merged : nullptr;
}

// Without a merged range rect is overwritten with an empty rectangle, so a caller that wants to
// keep its own value must test GetMergedRange first, as AdjustButtonRect does.
void CLxGridItem::GetMergedRect(CRect& rect) const
{
    const CLxMergedCells* merged = GetMergedRange();
    rect = merged != nullptr ? merged->m_rect : CRect(0, 0, 0, 0);
}

BOOL CLxGridItem::GetMergedCells(RECT& range) const
{
    const CLxMergedCells* merged = GetMergedRange();
    if (merged == nullptr)
        return FALSE;
    range = merged->m_range;
    return TRUE;
}

// The main cell is the top left one of the range, found through the grid by row and column at each
// call. The result is null when that row cannot be found.
CLxGridItem* CLxGridItem::GetMergedMainItem() const
{
    const CLxMergedCells* merged = GetMergedRange();
    const CLxGridCtrl* grid = GetOwnerList();
    if (merged == nullptr || grid == nullptr)
        return nullptr;
    const CLxGridRow* row = grid->GetRow(merged->m_range.top);
    return row != nullptr ? row->GetItem(merged->m_range.left) : nullptr;
}

void CLxGridItem::RedrawMerged()
{
    CLxMergedCells* merged = GetMergedRange();
    CLxGridCtrl* grid = GetOwnerList();
    if (merged == nullptr || grid == nullptr)
        return;
    if (!m_rect.IsRectEmpty())
        grid->RedrawMergedRect(merged->m_rect, this);
    CLxGridItemID id;
    GetGridItemID(id);
    // The main cell empties the range's rectangle after its redraw, unless m_bMainSecond is set.
    // This must come last, because the redraw above needs the rectangle.
    if (id.m_nRow == merged->m_nMainRow && id.m_nColumn == merged->m_nMainColumn && !merged->m_bMainSecond)
        merged->m_rect.SetRectEmpty();
}

// ---- Selection and hit testing ----

void CLxGridItem::SetSelectedRange(void* range)
{
    // The code here tests this pointer only for null, to tell whether the cell is selected; it
    // never looks inside.
    m_pSelRange = range;
    CLxGridCtrl* grid = GetOwnerList();
    if (range != nullptr && HasButton() && grid != nullptr) {
        CLxGridItemID current, mine;
        grid->GetCurrentCellId(current);
        GetGridItemID(mine);
        // Only the current cell keeps a button. Each other way through the method ends by emptying
        // the button rectangle.
        if (current == mine) {
            AdjustButtonRect();
            return;
        }
    }
    SetButtonRect(CRect());
}

CLxGridItem* CLxGridItem::HitTest(CPoint point, int* hit)
{
    CRect rect = m_rect;
    // PtInRect leaves out the right edge; the extra pixel lets a click on the vertical grid line
    // count for the cell to its left.
    rect.right++;
    if (!rect.PtInRect(point))
        return nullptr;
    const CLxGridCtrl* grid = GetOwnerList();
    // Once scrolled, ordinary cells slide underneath the frozen columns while their rectangles
    // still reach there. A point in the frozen strip therefore belongs to a frozen cell, and the
    // others must refuse it.
    if (grid != nullptr && grid->GetHorzScrollOffset() > 0) {
        const CLxGridColumnsInfo& columns = grid->GetColumnsInfoConst();
        if (columns.HasFrozenColumns() && point.x < grid->GetListArea().left + columns.GetFrozenWidth() &&
            !columns.IsFrozenColumn(m_nIdColumn))
            return nullptr;
    }
    // The hit code is optional and written only on success, so on a null result the caller's value
    // is unchanged.
    if (hit != nullptr)
        *hit = 2;
    return this;
}
