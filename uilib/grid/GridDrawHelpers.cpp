// CLxGridCtrl: the services items, rows and columns call back to paint cells (selection fill, text, check boxes).
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/grid/GridText.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// The text that fits in whole lines: cut at the line feed that ends the last fitting line.
BOOL CutToFittingLines(CString& text, int lines, UINT format)
{
    // Finds the line feed that ends line number "lines". With fewer line feeds the text stays
    // whole and the result is FALSE. For 2 lines, "a\r\nb\r\nc" is cut at the feed at index 5, and
    // dropping the carriage return before it leaves "a\r\nb".
    int pos = -1;
    for (int i = 0; i < lines; ++i) {
        pos = text.Find(L'\n', pos + 1);
        if (pos < 0)
            return FALSE;
    }
    int end = pos;
    if (end > 0 && text[end - 1] == L'\r')
        --end;
    text = text.Left(end);
    if ((format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0)
        text += L"...";
    return TRUE;
}

// Moves a box of the given length to the centre of a longer side: start = centre - shorter / 2.
void SquareSide(LONG& start, LONG& end, int shorter)
{
    // For 10 to 30 and a shorter side of 13, the centre is 20 and the box becomes 14 to 27.
    const int centre = static_cast<int>(start + (end - start) / 2);
    start = centre - static_cast<int>(shorter * 0.5);
    end = start + shorter;
}

} // namespace

// Returns TRUE when the text did not fit, in width or in height. Text and rectangle are copies, so
// trimming and shifting do not reach the caller. With noMeasure the text is drawn without any fit
// test.
BOOL CLxGridCtrl::DrawItemText(CDC* pDC, CString text, CRect rect, UINT format, LPCRECT clip, BOOL noMeasure)
{
    const int saved = clip != nullptr ? pDC->SaveDC() : 0;
    if (clip != nullptr)
        pDC->IntersectClipRect(clip);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // Kept at 1 or more because the height is used as a divisor below.
    const int lineHeight = std::max(static_cast<int>(tm.tmHeight), 1);
    CRect draw = rect;
    UINT flags = format;
    BOOL overflow = FALSE;
    if ((format & DT_SINGLELINE) == 0 && !noMeasure) {
        flags |= DT_EDITCONTROL | DT_EXTERNALLEADING | DT_WORDBREAK;
        CRect measured = rect;
        pDC->DrawText(text, measured, flags | DT_CALCRECT);
        int height = measured.Height();
        int bottomCut = 0;
        int shift = 0;
        if (height > rect.Height()) {
            overflow = TRUE;
            // Removes the partial line at the bottom. A height of 50 with lines of 16 leaves 2
            // over, so 48 pixels hold 3 whole lines.
            bottomCut = rect.Height() % lineHeight;
            height = rect.Height() - bottomCut;
        }
        if (height < rect.Height()) {
            const int spare = rect.Height() - height;
            // DrawText aligns vertically only for single lines, so a block of lines is placed by
            // moving the rectangle. In the case of 50 and 48, centring shifts by 1 and cuts 1,
            // while bottom alignment shifts by 2 and cuts nothing.
            if (format & DT_VCENTER) {
                shift = spare / 2;
                bottomCut = std::max(bottomCut - shift, 0);
            } else if (format & DT_BOTTOM) {
                shift = spare;
                bottomCut = 0;
            }
        }
        draw.top += shift;
        draw.bottom -= bottomCut;
        // Room for one line at most: the caller's format and rectangle come back with
        // DT_SINGLELINE, so DrawText does the vertical alignment itself.
        if (draw.Height() / lineHeight <= 1) {
            flags = format | DT_SINGLELINE;
            draw = rect;
        }
    }
    BOOL cut = FALSE;
    BOOL drawn = FALSE;
    if (flags & DT_SINGLELINE) {
        if (m_bTrimText)
            text.TrimLeft();
        text.Replace(L'\n', L' ');
        // A plain line is measured once and drawn without DrawText's own layout pass.
        if (!noMeasure)
            drawn = LxDrawPlainTextLine(pDC, text, draw, flags, tm.tmHeight, cut);
        // Needed only when the plain-line routine declined the text, since that routine reports
        // the cut itself.
        if (!noMeasure && !drawn)
            cut = pDC->GetTextExtent(text).cx > draw.Width();
    } else if (overflow) {
        CutToFittingLines(text, draw.Height() / lineHeight, format);
    }
    // Text that is too wide is drawn from the left, so that its beginning stays visible.
    if (cut)
        flags &= ~(DT_CENTER | DT_RIGHT);
    if (!drawn)
        pDC->DrawText(text, draw, flags);
    if (saved != 0)
        pDC->RestoreDC(saved);
    return cut || overflow;
}

// On return rect holds the square that was drawn, not the cell. Horizontally 0 is left, 1 is right
// and other values centre. Vertically 0x10 is top, 0x40 is bottom and the rest centre, 0 included.
void CLxGridCtrl::DrawCheckBox(CDC* pDC, CRect& rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled,
                               int horzAlign, int vertAlign)
{
    if (vertAlign == 0)
        vertAlign = 0x20;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CSize size = look->GetCheckBoxSize();
    if (m_dScale != 1.0) {
        size.cx = static_cast<int>(size.cx * m_dScale + 0.5);
        size.cy = static_cast<int>(size.cy * m_dScale + 0.5);
    }
    const int margin = g_globalUtils.ScaleByDPI(2);
    // Rounds to the nearest pixel: a box of 13 in a width of 40 gets an offset of 14. The lower
    // limit of 0 keeps a box larger than the cell from starting outside it.
    const int dx = std::max(static_cast<int>((rect.Width() - size.cx) * 0.5 + 0.5), 0);
    const int dy = std::max(static_cast<int>((rect.Height() - size.cy) * 0.5 + 0.5), 0);
    CRect box(CPoint(rect.left + dx, rect.top + dy), size);
    if (horzAlign == 0)
        box.MoveToX(rect.left + margin);
    else if (horzAlign == 1)
        box.MoveToX(rect.right - margin - size.cx);
    if (vertAlign == 0x10)
        box.MoveToY(rect.top + margin);
    else if (vertAlign == 0x40)
        box.MoveToY(rect.bottom - margin - size.cy);
    if (size.cx > size.cy)
        SquareSide(box.left, box.right, size.cy);
    else if (size.cy > size.cx)
        SquareSide(box.top, box.bottom, size.cx);

    // The visual manager is shared, so both scale fields are put back after drawing. Otherwise
    // check boxes drawn later would take this grid's scale.
    look->scaledCheckMark = m_dScale > 1.0 ? 1 : 0;
    look->checkMarkScale = m_dScale;
    if (m_bVisualManagerColors)
        look->DrawCheckBox(pDC, box, state, highlighted, pressed, enabled);
    else if (!look->CLxWinXPThemeManager::DrawThemedCheckBox(pDC, box, highlighted, state, enabled, pressed))
        look->CLxVisualManager::DrawCheckBox(pDC, box, state, highlighted, pressed, enabled);
    look->scaledCheckMark = 0;
    look->checkMarkScale = 1.0;
    rect = box;
}

// Fills the background and returns the text colour to go with it. Each source is tried in turn,
// and a colour set whose Draw returns FALSE passes the work on. Without focus the inactive set
// comes first, then the normal one.
COLORREF CLxGridCtrl::OnFillSelItem(CDC* pDC, CRect rect, CLxGridItem*)
{
    const BOOL noBorder = !m_bGridLines;
    if (!m_bHasFocus && m_ColorData.inactiveSelColors.Draw(pDC, rect, noBorder))
        return m_ColorData.inactiveSelColors.text;
    if (m_ColorData.selColors.Draw(pDC, rect, noBorder))
        return m_ColorData.selColors.text;
    if (m_brSelection.GetSafeHandle() != nullptr) {
        pDC->FillRect(rect, &m_brSelection);
        return m_bHasFocus ? g_globalUiData.highlightTextColor : g_globalUiData.btnTextColor;
    }
    return CLxVisualManager::GetInstance()->FillGridItemSelection(this, pDC, rect, TRUE, FALSE, FALSE);
}

void CLxGridCtrl::RedrawMergedRect(const CRect& rect, CLxGridItem*)
{
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(rect);
}

void CLxGridCtrl::QueueMergedItem(CLxGridItem* item)
{
    // Only the tail is compared, so neighbouring cells of one merged range give a single entry,
    // while a range that returns after another one is queued again.
    if (!m_lstMergedItems.IsEmpty() && m_lstMergedItems.GetTail()->GetMergedRange() == item->GetMergedRange())
        return;
    if (CLxMergedCells* merged = item->GetMergedRange())
        merged->m_bMainSet = TRUE; // pending draw
    m_lstMergedItems.AddTail(item);
}
