// Small drawing tools shared by the planner views.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerDrawTools.h"

#include "uilib/calendar/LocaleScope.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/planner/appointments/Appointment.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/visual/VisualManager.h"

namespace plannerdraw {

BOOL IsMidnight(const COleDateTime& date)
{
    return date.GetHour() == 0 && date.GetMinute() == 0 && date.GetSecond() == 0;
}

void DrawHorizontalLine(CDC* pDC, int left, int right, int y, COLORREF color)
{
    // The right end is exclusive, as in a CRect: left 10 and right 20 paint pixels 10 to 19.
    pDC->FillSolidRect(left, y, right - left, 1, color);
}

void DrawVerticalLine(CDC* pDC, int x, int top, int bottom, COLORREF color)
{
    pDC->FillSolidRect(x, top, 1, bottom - top, color);
}

void FrameDrawRect(CDC* pDC, const CRect& rect, COLORREF color)
{
    // FrameRect draws its border inside rect, so the frame does not reach past the right and
    // bottom edges.
    CBrush brush(color);
    pDC->FrameRect(&rect, &brush);
}

void AddRectToRegion(CRgn& region, const CRect& rect)
{
    // The region must already exist, since CombineRgn stores the union in it; it may be both
    // source and target.
    CRgn part;
    part.CreateRectRgnIndirect(&rect);
    region.CombineRgn(&region, &part, RGN_OR);
}

void MeasureTimeTexts(CDC* pDC, BOOL lowerCase, int& timeWidth, int& gapWidth)
{
    // A late time gives two digits for both hour and minute. The hour stays in 24-hour form even
    // when the designator is added, so the text measured is like 23:59PM.
    const COleDateTime sample(2005, 1, 1, 23, 59, 0);
    CString text = sample.Format(L"%H") + GetLocaleTimeSeparator() + sample.Format(L"%M");
    if (!Is24HourClock())
        text += sample.Format(L"%p");
    // Case changes the width of the designator, so the text is converted before it is measured.
    if (lowerCase)
        text.MakeLower();
    timeWidth = pDC->GetTextExtent(text).cx;
    gapWidth = pDC->GetTextExtent(CString(L" ")).cx;
}

CString FormatLocaleDate(const COleDateTime& date, const CString& picture)
{
    SYSTEMTIME time = {};
    if (date.GetStatus() != COleDateTime::valid || !date.GetAsSystemTime(time))
        return CString();
    WCHAR buffer[260] = {};
    if (::GetDateFormatW(CLxLocaleScope::GetUserLocale(), 0, &time, picture, buffer, 260) == 0)
        return CString();
    return buffer;
}

XPieceColors GetPieceColors(CLxPlannerView* view, CLxAppointment* appointment, BOOL selected, BOOL box, DWORD flags)
{
    XPieceColors colors;
    // These are starting values: the look receives them below and what it leaves alone stands.
    // Both fills start equal, which means a flat piece unless the look sets a second colour.
    colors.fill = appointment->GetBackgroundColor();
    colors.fill2 = colors.fill;
    colors.frame = g_globalUiData.windowFrameColor;
    colors.selectedFrame = g_globalUiData.windowFrameColor;
    colors.text = appointment->GetTextColor();
    CLxVisualManager::GetInstance()->GetPlannerAppointmentColors(view, selected, box, flags, colors.fill, colors.fill2,
                                                                 colors.frame, colors.selectedFrame, colors.text);
    // A look that leaves the text colour unset gets the window text colour, not an invalid one.
    if (colors.text == kNoColor)
        colors.text = g_globalUiData.windowTextColor;
    return colors;
}

COLORREF GetStripColor(CLxPlannerView* view, CLxAppointment* appointment, BOOL rounded)
{
    return rounded ? appointment->GetDurationColor()
                   : CLxVisualManager::GetInstance()->GetAppointmentDurationColor(view, appointment);
}

void CreatePieceRegion(CRgn& region, const CRect& shape, BOOL rounded)
{
    // CreateRoundRectRgn leaves out its right and bottom edge pixels, so one is added to each to
    // cover the whole shape; the plain rectangle needs no such correction.
    if (rounded)
        region.CreateRoundRectRgn(shape.left, shape.top, shape.right + 1, shape.bottom + 1, 5, 5);
    else
        region.CreateRectRgnIndirect(&shape);
}

// Within the caller's own clip, which XSavedClip gives back afterwards: a view that clips its appointment area
// keeps the pieces inside it.
void ClipToRegion(CDC* pDC, const CRgn& region)
{
    ::ExtSelectClipRgn(pDC->GetSafeHdc(), static_cast<HRGN>(region.GetSafeHandle()), RGN_AND);
}

// An unset fill colour (a box on a low-colour display) is no colour to fill with: it never reaches the gradient, and
// a bar, which is always filled, takes the window colour.
void FillPiece(CDC* pDC, const CRect& rect, COLORREF fill, COLORREF fill2, BOOL gradient, BOOL always)
{
    // An unset fill skips this branch even when a gradient is asked for, and then paints the
    // window colour if always is set, or nothing.
    if (gradient && fill != kNoColor) {
        CLxDrawManager draw(*pDC);
        // With no second colour both ends get fill, so the gradient comes out flat.
        draw.FillGradient(rect, fill, fill2 == kNoColor ? fill : fill2, TRUE, 0, 0);
    } else if (fill != kNoColor || always) {
        pDC->FillSolidRect(rect, fill == kNoColor ? g_globalUiData.windowColor : fill);
    }
}

void DrawBarFrameLines(CDC* pDC, const CRect& rect, DWORD border, BOOL selected, COLORREF color)
{
    DrawHorizontalLine(pDC, rect.left, rect.right, rect.top, color);
    // The bottom is exclusive, so the last row inside is bottom - 1. A bar from 20 to 36 has lines
    // at 20 and 35, and selection adds rows 19 and 36.
    DrawHorizontalLine(pDC, rect.left, rect.right, rect.bottom - 1, color);
    if (border & 1)
        DrawVerticalLine(pDC, rect.left, rect.top, rect.bottom, color);
    if (border & 2)
        DrawVerticalLine(pDC, rect.right - 1, rect.top, rect.bottom, color);
    if (selected) {
        // The selection lines lie outside rect, so the clip must leave room for them. At an end
        // without a border line, where the bar goes on, they reach one pixel further: a left of 10
        // becomes 9.
        const int left = rect.left - ((border & 1) ? 0 : 1);
        const int right = rect.right + ((border & 2) ? 0 : 1);
        DrawHorizontalLine(pDC, left, right, rect.top - 1, color);
        DrawHorizontalLine(pDC, left, right, rect.bottom, color);
    }
}

XSavedClip::XSavedClip(CDC* pDC) : dc(pDC)
{
    // GetClipRgn copies into a region that already exists, hence the empty one. It returns 1 only
    // when a clip is set; otherwise hasClip stays false and Restore removes the clip altogether.
    saved.CreateRectRgn(0, 0, 0, 0);
    hasClip = ::GetClipRgn(dc->GetSafeHdc(), static_cast<HRGN>(saved.GetSafeHandle())) == 1;
}

// SelectClipRgn works on a copy of the region, so saved stays usable and this can run many times,
// from Limit and again from the destructor.
void XSavedClip::Restore()
{
    ::SelectClipRgn(dc->GetSafeHdc(), hasClip ? static_cast<HRGN>(saved.GetSafeHandle()) : nullptr);
}

void XSavedClip::Limit(const CRect& rect)
{
    // Going back to the first clip keeps limits from adding up: a second call with a rect beside
    // the first would otherwise leave nothing to draw in.
    Restore();
    ::IntersectClipRect(dc->GetSafeHdc(), rect.left, rect.top, rect.right, rect.bottom);
}

// The handle of the context is kept, so it must stay valid until the scope ends. Nested scopes on
// one context have to end in reverse order for the first object to come back.
XSelectScope::XSelectScope(CDC* pDC, HGDIOBJ object)
    : dc(pDC->GetSafeHdc()), old(object ? ::SelectObject(pDC->GetSafeHdc(), object) : nullptr)
{
}

XSelectScope::~XSelectScope()
{
    // Nothing is put back when no object was selected. The object given to the scope should
    // outlive it, as GDI objects must not be deleted while selected.
    if (old)
        ::SelectObject(dc, old);
}

} // namespace plannerdraw
