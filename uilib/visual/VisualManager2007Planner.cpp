// CLxVisualManager2007: planner views, coloured by shades of each view's base colour and the style's PLANNER colours.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/PlannerLookAccess.h"

#include <algorithm>

namespace {

// The colour with its saturation and value multiplied, each limited to 1.
COLORREF ShadeColor(COLORREF color, double saturation, double value)
{
    // The hue is kept, so the result is a lighter, darker, paler or stronger form of the same
    // colour. With saturation 0.6 and value 0.9, the factors 1.88 and 0.56 give 1.128, cut to 1,
    // and 0.504. A grey has saturation 0 and so stays grey whatever the first factor is.
    double h = 0, s = 0, v = 0;
    CLxDrawManager::RGBtoHSV(color, &h, &s, &v);
    // The brackets around `std::min` stop the Windows macro `min` from being expanded here.
    return CLxDrawManager::HSVtoRGB(h, (std::min)(s * saturation, 1.0), (std::min)(v * value, 1.0));
}

void FillSolid(CDC* pDC, const CRect& rect, COLORREF color)
{
    CBrush brush(color);
    pDC->FillRect(&rect, &brush);
}

// The two-pixel today border: the rectangle without its last column, then that widened by one at the sides and
// the bottom.
void TodayBorder(CDC* pDC, CRect rect, COLORREF color)
{
    // The second pass does not move the top edge, so the top stays one pixel thick while the sides
    // and bottom get two. A rectangle of (10,10,50,40) is followed by (9,10,51,41), which means
    // callers must allow for the extra column on each side and the extra row below.
    pDC->Draw3dRect(&rect, color, color);
    rect.InflateRect(1, 0, 1, 1);
    pDC->Draw3dRect(&rect, color, color);
}

} // namespace

COLORREF CLxVisualManager2007::GetPlannerBaseColor(CLxPlannerView* view)
{
    if (!CanDraw())
        return CLxVisualManager2003::GetPlannerBaseColor(view);
    const COLORREF own = ReadPlannerViewLook(view).backgroundColor;
    // A view's own background colour wins, and `kPlannerNoColor` marks a view without one. The
    // other planner shades derive from this result, so a change here recolours hours, captions,
    // selection and appointment text together.
    return own == kPlannerNoColor ? static_cast<COLORREF>(plannerWorkColor) : own;
}

COLORREF CLxVisualManager2007::GetPlannerHourShade(CLxPlannerView* view, BOOL first, BOOL second)
{
    const COLORREF base = GetPlannerBaseColor(view);
    if (second)
        return ShadeColor(base, 0.77, 1.03);
    return first ? ShadeColor(base, 0.2, 1.14) : ShadeColor(base, 0.34, 1.12);
}

COLORREF CLxVisualManager2007::GetPlannerHourColor(CLxPlannerView* view, BOOL working, BOOL hourLine)
{
    if (!CanDraw())
        return CLxVisualManager2003::GetPlannerHourColor(view, working, hourLine);
    return GetPlannerHourShade(view, working, hourLine);
}

COLORREF CLxVisualManager2007::GetPlannerWorkHourColor(CLxPlannerView* view)
{
    return CanDraw() ? RGB(255, 255, 255) : CLxVisualManager2003::GetPlannerWorkHourColor(view);
}

COLORREF CLxVisualManager2007::GetPlannerNonWorkHourColor(CLxPlannerView* view)
{
    if (!CanDraw())
        return CLxVisualManager2003::GetPlannerNonWorkHourColor(view);
    // In a day view this passes (TRUE, FALSE) and gets the palest shade, the one
    // GetPlannerHourColor uses for working hours. Other views pass (FALSE, TRUE) and get the
    // strong shade that is used for hour lines.
    const BOOL day = ReadPlannerViewLook(view).dayView;
    return GetPlannerHourShade(view, day, !day);
}

COLORREF CLxVisualManager2007::GetPlannerSelectionColor(CLxPlannerView* view)
{
    if (!CanDraw())
        return CLxVisualManager::GetPlannerSelectionColor(view);
    // Nearly doubling the saturation and almost halving the value turns a pale base into a dark,
    // strong tone of the same hue.
    return ShadeColor(GetPlannerBaseColor(view), 1.88, 0.56);
}

COLORREF CLxVisualManager2007::GetPlannerSeparatorColor(CLxPlannerView* view)
{
    if (!CanDraw())
        return CLxVisualManager::GetPlannerSeparatorColor(view);
    return ShadeColor(GetPlannerBaseColor(view), 1.6, 0.85);
}

COLORREF CLxVisualManager2007::GetAppointmentTextColor(CLxPlannerView* view, BOOL selected, BOOL timed, DWORD flags)
{
    // A selected appointment takes the base manager's text colour unless bit 0x4 is set in
    // `flags`; with that bit it is treated like an unselected one.
    if (!CanDraw() || (selected && (flags & 0x4) == 0))
        return CLxVisualManager::GetAppointmentTextColor(view, selected, timed, flags);
    return ShadeColor(GetPlannerBaseColor(view), 1.88, 0.5);
}

// Depends on the two values last stored by SetPlannerDrawContext, which must therefore be set
// before the area is painted: one chooses who fills, the other whether the today border follows.
void CLxVisualManager2007::FillPlannerArea(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL working)
{
    if (!CanDraw()) {
        CLxVisualManager2003::FillPlannerArea(pDC, view, rect, working);
        return;
    }
    // With the own fill the working-hour shade is used whatever `working` says; that argument
    // counts only in the 2003 fill.
    if (plannerDrawSubPart != 0)
        FillSolid(pDC, rect, GetPlannerHourColor(view, TRUE, FALSE));
    else
        CLxVisualManager2003::FillPlannerArea(pDC, view, rect, working);
    if (plannerDrawPart != 0 && !ReadPlannerViewLook(view).dayView) {
        // TodayBorder widens its second pass by one column, so dropping the last column first
        // makes the outer line end on the original right edge.
        rect.right--;
        TodayBorder(pDC, rect, plannerTodayBorderColor);
    }
}

// Paints two bands, each a gradient that mirrors itself about its middle. It makes no CanDraw test
// of its own; DrawPlannerCaption calls it after that test.
void CLxVisualManager2007::FillPlannerTodayCaption(CDC* pDC, CRect rect, BOOL vertical)
{
    const COLORREF start1 = plannerTodayCaption1StartColor;
    const COLORREF finish1 = plannerTodayCaption1FinishColor;
    const COLORREF start2 = plannerTodayCaption2StartColor;
    const COLORREF finish2 = plannerTodayCaption2FinishColor;
    CRect first = rect;
    CRect second = rect;
    CLxDrawManager dm(*pDC);
    if (vertical) {
        // Both halves share this edge, so no gap opens between them. An odd size gives the spare
        // row to the second half: 21 rows split into 10 and 11.
        first.bottom = second.top = rect.top + rect.Height() / 2;
        dm.FillSplitGradient(first, start1, finish1, finish1, start1, FALSE, 50);
        dm.FillSplitGradient(second, start2, finish2, finish2, start2, FALSE, 50);
    } else {
        first.right = second.left = rect.left + rect.Width() / 2;
        dm.FillSplitGradient(first, finish1, start1, start1, finish1, TRUE, 50);
        dm.FillSplitGradient(second, finish2, start2, start2, finish2, TRUE, 50);
    }
}

COLORREF CLxVisualManager2007::DrawPlannerCaption(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL today, BOOL selected,
                                                  BOOL noBorder, BOOL vertical, BOOL reserved)
{
    if (!CanDraw())
        return CLxVisualManager2003::DrawPlannerCaption(pDC, view, rect, today, selected, noBorder, vertical, reserved);
    const LxPlannerViewLook look = ReadPlannerViewLook(view);
    // In a month view with `plannerPart` set nothing is painted, and the caller just gets the text
    // colour.
    if (look.monthView && plannerPart != 0)
        return plannerNcTextColor;
    COLORREF border = plannerTodayBorderColor;
    if (today) {
        FillPlannerTodayCaption(pDC, rect, vertical);
    } else {
        // These changes carry over to the border drawn at the end: the day view moves in by one
        // pixel all round, and the month view reaches one row further down.
        if (look.dayView)
            rect.DeflateRect(1, 1);
        else if (look.monthView)
            rect.bottom++;
        const COLORREF base = GetPlannerBaseColor(view);
        // Four pale tints of the base, with saturation factors from 0.2 to 0.48. The two
        // orientations pass them to the split gradient in different orders.
        const COLORREF a = ShadeColor(base, 0.4, 1.09);
        const COLORREF b = ShadeColor(base, 0.2, 1.12);
        const COLORREF c = ShadeColor(base, 0.37, 1.1);
        const COLORREF d = ShadeColor(base, 0.48, 1.08);
        CLxDrawManager dm(*pDC);
        if (vertical)
            dm.FillSplitGradient(rect, a, b, c, d, TRUE, 50);
        else
            dm.FillSplitGradient(rect, b, a, d, c, FALSE, 50);
        // An ordinary day-view caption has no border, whereas a today caption has one in every
        // view unless `noBorder` is set.
        border = look.dayView ? kPlannerNoColor : base;
    }
    if (border != kPlannerNoColor && !noBorder) {
        // Outside the day view the border is one column wider than the caption on each side.
        if (!look.dayView)
            rect.InflateRect(1, 0);
        pDC->Draw3dRect(&rect, border, border);
    }
    // Zero is black as a COLORREF, the text colour for a caption painted here.
    return 0;
}

COLORREF CLxVisualManager2007::DrawPlannerCaptionText(CDC* pDC, CLxPlannerView* view, CRect rect, const CString& text,
                                                      COLORREF textColor, int alignment, BOOL highlight, BOOL reserved)
{
    if (!CanDraw())
        return CLxVisualManager::DrawPlannerCaptionText(pDC, view, rect, text, textColor, alignment, highlight,
                                                        reserved);
    // A colour that would hardly show on the caption's fill becomes black or white (issue 98, item 8: white day
    // headers on light grey in the Black styles). Sampled at both ends, in the upper and lower halves (the today
    // caption has two).
    const int upper = rect.top + rect.Height() / 4;
    // Mirrors the upper sample row. With a caption of 80 by 20 at the origin the rows are 5 and 14
    // and the columns 1 and 78. The sampling has to come before the text is drawn, or the letters
    // themselves could be sampled.
    const int lower = rect.bottom - 1 - rect.Height() / 4;
    textColor = ReadableTextColor(pDC, textColor,
                                  {CPoint(rect.left + 1, upper), CPoint(rect.left + 1, lower),
                                   CPoint(rect.right - 2, upper), CPoint(rect.right - 2, lower)});
    rect.DeflateRect(2, 0);
    const COLORREF previous = pDC->SetTextColor(textColor);
    // The font and background mode are whatever the caller has selected in the device context;
    // only the text colour is changed and put back.
    pDC->DrawText(text, &rect, static_cast<UINT>(alignment) | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(previous);
    return previous;
}

COLORREF CLxVisualManager2007::FillPlannerTimeBar(CDC* pDC, CLxPlannerView* view, CRect rect, COLORREF& lineColor,
                                                  BOOL reserved)
{
    if (!CanDraw())
        return CLxVisualManager::FillPlannerTimeBar(pDC, view, rect, lineColor, reserved);
    FillSolid(pDC, rect, plannerNcAreaColor);
    // The caller gets two colours back: the line colour through the reference and the text colour
    // as the result.
    lineColor = plannerNcLineColor;
    return plannerNcTextColor;
}

void CLxVisualManager2007::DrawPlannerTimeBarCurrent(CDC* pDC, CLxPlannerView* view, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawPlannerTimeBarCurrent(pDC, view, rect);
        return;
    }
    CLxDrawManager dm(*pDC);
    PenSelector pen(*pDC, &penPlannerTodayLine);
    // The schedule view and the other views fade in opposite colour orders, so the today colour
    // ends up at the side of the marker line. That line lies on `rect.right` or `rect.bottom`,
    // just outside the filled rectangle.
    if (ReadPlannerViewLook(view).scheduleView) {
        dm.FillGradient(rect, plannerNcAreaColor, plannerTodayColor, FALSE);
        lxlook::Line(pDC, rect.right, rect.top, rect.right, rect.bottom);
    } else {
        dm.FillGradient(rect, plannerTodayColor, plannerNcAreaColor, TRUE);
        lxlook::Line(pDC, rect.left, rect.bottom, rect.right, rect.bottom);
    }
}

void CLxVisualManager2007::FillPlannerHeader(CDC* pDC, CLxPlannerView* view, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager::FillPlannerHeader(pDC, view, rect);
        return;
    }
    FillSolid(pDC, rect, plannerNcAreaColor);
}

void CLxVisualManager2007::DrawPlannerHeaderCell(CDC* pDC, CLxPlannerView* view, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawPlannerHeaderCell(pDC, view, rect);
        return;
    }
    FillSolid(pDC, rect, ReadPlannerViewLook(view).monthView ? plannerNcAreaColor : GetPlannerBaseColor(view));
}

BOOL CLxVisualManager2007::DrawPlannerHeaderCellBorder(CDC* pDC, CLxPlannerView* view, CRect rect)
{
    if (!CanDraw())
        return CLxVisualManager::DrawPlannerHeaderCellBorder(pDC, view, rect);
    if (!ReadPlannerViewLook(view).monthView)
        return FALSE;
    // A strip one pixel wide that reaches two rows beyond the cell at top and bottom. Both
    // Draw3dRect colours are the same, so it comes out as a solid line. TRUE tells the caller that
    // the border was drawn here.
    const CRect line(rect.right - 1, rect.top - 2, rect.right, rect.bottom + 2);
    pDC->Draw3dRect(&line, plannerNcTextColor, plannerNcTextColor);
    return TRUE;
}

void CLxVisualManager2007::FillPlannerAllDayArea(CDC* pDC, CLxPlannerView* view, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager::FillPlannerAllDayArea(pDC, view, rect);
        return;
    }
    // Passing TRUE for the hour line selects the strong shade, so the all-day area stands out from
    // the paler hours.
    FillSolid(pDC, rect, GetPlannerHourColor(view, FALSE, TRUE));
}

void CLxVisualManager2007::FillPlannerDayArea(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL border, BOOL fill)
{
    if (!CanDraw()) {
        CLxVisualManager::FillPlannerDayArea(pDC, view, rect, border, fill);
        return;
    }
    // Keeps the fill off the first column. The border then gets that column back: (10,10,50,40)
    // becomes (11,9,49,40), and the second pass of TodayBorder draws (10,9,50,41).
    rect.left++;
    if (fill)
        FillSolid(pDC, rect, GetPlannerSelectionColor(view));
    if (border) {
        rect.top--;
        rect.right--;
        TodayBorder(pDC, rect, plannerTodayBorderColor);
    }
}

// Stores the state that FillPlannerArea reads. It stays in force until the next call, so a caller
// that sets it for one cell must set it again for the next. The result is the new fill value, not
// the previous one.
int CLxVisualManager2007::SetPlannerDrawContext(int todayBorder, int ownFill)
{
    plannerDrawPart = todayBorder;
    plannerDrawSubPart = ownFill;
    return ownFill;
}

UINT CLxVisualManager2007::GetPlannerDefaultImageId()
{
    return CanDraw() ? 28447 : 0;
}
