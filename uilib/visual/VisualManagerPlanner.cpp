// CLxVisualManager, base look: planner captions, appointment area and colours, time bar, headers, all-day area.
#include "uilib/visual/VisualManager.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/visual/PlannerLookAccess.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"


// A null view yields the default look, so callers can read its fields without checking the
// pointer.
LxPlannerViewLook ReadPlannerViewLook(CLxPlannerView* view)
{
    LxPlannerViewLook look;
    if (view != nullptr)
        LxPlannerLookServices().ReadView(view, look);
    return look;
}

namespace {

using lxlook::G;

// Takes a ready pen, while the overload brought in from lxlook takes a colour; the type of the
// second argument decides which one a call reaches. LineTo leaves out the end point itself.
void DrawLine(CDC* pDC, CPen& pen, int x1, int y1, int x2, int y2)
{
    PenSelector selected(*pDC, &pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

using lxlook::DrawLine;

void FillSolid(CDC* pDC, const CRect& rect, COLORREF color)
{
    CBrush brush;
    brush.CreateSolidBrush(color);
    pDC->FillRect(&rect, &brush);
}

} // namespace

int CLxVisualManager::GetPlannerDayViewOption()
{
    return 0;
}

// Today outranks selected for the fill, but a selected day gets the highlight text colour even on
// today's light fill. An ordinary day in a month view paints nothing at all.
COLORREF CLxVisualManager::DrawPlannerCaption(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL today, BOOL selected,
                                              BOOL noBottomLine, BOOL, BOOL)
{
    if (ReadPlannerViewLook(view).monthView && !today && !selected)
        return G().btnTextColor;
    rect.DeflateRect(1, 1);
    COLORREF text = G().btnTextColor;
    if (today) {
        pDC->FillRect(&rect, &G().brBtnFace);
        FillLightBrushRect(pDC, rect);
    } else if (selected) {
        pDC->FillRect(&rect, &G().brHighlight);
    } else {
        pDC->FillRect(&rect, &G().brBtnFace);
    }
    if (selected)
        text = G().highlightTextColor;
    // The line lies just below the fill: a caption from 0 to 20 is deflated to 1 to 19, fills rows
    // 1 to 18 and gets its line at 19. Today draws the line even when noBottomLine is set.
    if (today || !noBottomLine)
        DrawLine(pDC, today ? G().barShadowColor : G().btnShadowColor, rect.left, rect.bottom, rect.right,
                 rect.bottom);
    return text;
}

// The alignment is passed on as a DrawText flag, so 0 is left, 1 centred and 2 right. The return
// value is the text colour the DC had before, not the one used here.
COLORREF CLxVisualManager::DrawPlannerCaptionText(CDC* pDC, CLxPlannerView*, CRect rect, const CString& text,
                                                  COLORREF textColor, int alignment, BOOL highlight, BOOL)
{
    if (highlight) {
        CRect band = rect;
        band.DeflateRect(1, 1);
        // Measures with the font currently in the DC, so the caller must have selected it. Text 40
        // wide centred in a rectangle from 0 to 100 gives a width of 44 and a band from 28 to 72;
        // wider text is cut to the band's 98.
        const int width = std::min<int>(pDC->GetTextExtent(text).cx + 4, band.Width());
        if (alignment == 1)
            band.left = band.CenterPoint().x - width / 2;
        else if (alignment == 2)
            band.left = band.right - width;
        band.right = band.left + width;
        pDC->FillRect(&band, &G().brHighlight);
        textColor = G().highlightTextColor;
    }
    rect.DeflateRect(2, 0);
    const COLORREF oldText = pDC->SetTextColor(textColor);
    pDC->DrawText(text, &rect, static_cast<UINT>(alignment) | DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(oldText);
    return oldText;
}

void CLxVisualManager::FillPlannerArea(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL working)
{
    // The hatch brush is built on first use and kept in the member. The rows are words because
    // CreateBitmap expects each scan line to fill a multiple of 16 bits. The brush does not need
    // the bitmap afterwards, so the local one may go.
    if (plannerHatchBrush.GetSafeHandle() == nullptr) {
        static const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        CBitmap bitmap;
        bitmap.CreateBitmap(8, 8, 1, 1, rows);
        plannerHatchBrush.CreatePatternBrush(&bitmap);
    }
    const LxPlannerViewLook look = ReadPlannerViewLook(view);
    // This look colours areas by the control's appointment colour; its background colour is the newer looks' base.
    COLORREF color = IsHighContrast() ? kPlannerNoColor : look.appointmentColor;
    // Remembers that no colour came from the control, or that high contrast overruled it. The work
    // colour put in instead serves the hatch alone; the plain fill below then uses the window
    // brush.
    const BOOL defaultTaken = color == kPlannerNoColor;
    if (defaultTaken)
        color = static_cast<COLORREF>(plannerWorkColor);
    // The hatch tints the hour rows on palette displays only; with more colours a hatch of the work colour over white
    // or grey reads as a coarse yellow and olive dither, so the rows are filled plainly.
    const int mode = look.mode;
    const BOOL hatched = mode == 0 || mode == 1 || mode == 4 || mode == 5;
    if (hatched && g_globalUiData.bitsPerPixel <= 8) {
        // A monochrome pattern brush takes its two colours from the text and background colours of
        // the DC, so both are set before the fill and put back after it.
        const COLORREF oldText = pDC->SetTextColor(color);
        const COLORREF oldBack = pDC->SetBkColor(working ? RGB(255, 255, 255) : RGB(128, 128, 128));
        pDC->FillRect(&rect, &plannerHatchBrush);
        pDC->SetTextColor(oldText);
        pDC->SetBkColor(oldBack);
        return;
    }
    // The control's own colour shows in working hours only; other hours get the button face.
    if (defaultTaken || !working)
        pDC->FillRect(&rect, working ? &G().brWindow : &G().brBtnFace);
    else
        FillSolid(pDC, rect, color);
}

// Background and text are in-out: a value other than kPlannerNoColor is kept unless the selection
// replaces it. The other three are always overwritten. An unselected day-view appointment with no
// flags and no colours gets the window colour, window text and the window frame colour.
void CLxVisualManager::GetPlannerAppointmentColors(CLxPlannerView* view, BOOL selected, int option, DWORD flags,
                                                   COLORREF& background, COLORREF& background2, COLORREF& border,
                                                   COLORREF& frame, COLORREF& text)
{
    const LxPlannerViewLook look = ReadPlannerViewLook(view);
    const BOOL shaded = (flags & 0x1) != 0 && IsRichColor();
    // Flag 0x4 suppresses the selection colours, so such an appointment is coloured as if
    // unselected.
    const BOOL selectedDrawn = selected && (flags & 0x4) == 0;
    const BOOL day = look.dayView;
    BOOL defaultTaken = FALSE;
    if (selectedDrawn && !day) {
        background = G().highlightColor;
        text = G().highlightTextColor;
    } else if (selectedDrawn && option == 0) {
        background = G().btnFaceColor;
        text = G().btnTextColor;
    }
    if (background == kPlannerNoColor) {
        if (shaded || (flags & 0x20000) != 0) {
            background = look.appointmentColor;
            if (background == kPlannerNoColor) {
                background = static_cast<COLORREF>(plannerWorkColor);
                defaultTaken = TRUE;
            }
        } else if (day || option == 0) {
            // In other views with a non-zero option the background stays kPlannerNoColor, and
            // background2 copies that.
            background = G().windowColor;
        }
    }
    background2 = background;
    if (text == kPlannerNoColor)
        text = (defaultTaken && !shaded) ? G().barTextColor : G().windowTextColor;
    border = frame = G().windowFrameColor;
    if (shaded && background != kPlannerNoColor) {
        if (!selectedDrawn)
            background2 = defaultTaken ? RGB(255, 255, 255) : CLxDrawManager::MixColors(background, RGB(255, 255, 255), 25);
        border = CLxDrawManager::MixColors(background, RGB(0, 0, 0), 75);
        // Tests the raw selection, not selectedDrawn: a selected appointment whose selection
        // colours are suppressed still keeps the window frame colour as its frame.
        if (!selected)
            frame = border;
    }
}

// A null appointment and one without a colour both fall back to the window colour, so
// kPlannerNoColor is not passed on.
COLORREF CLxVisualManager::GetAppointmentBackgroundColor(CLxPlannerView*, CLxAppointment* appointment)
{
    COLORREF color = kPlannerNoColor;
    if (appointment != nullptr)
        color = LxPlannerLookServices().AppointmentBackground(appointment);
    return color == kPlannerNoColor ? G().windowColor : color;
}

COLORREF CLxVisualManager::GetAppointmentDurationColor(CLxPlannerView*, CLxAppointment* appointment)
{
    COLORREF color = kPlannerNoColor;
    if (appointment != nullptr)
        color = LxPlannerLookServices().AppointmentDuration(appointment);
    return color == kPlannerNoColor ? G().windowColor : color;
}

COLORREF CLxVisualManager::GetAppointmentTextColor(CLxPlannerView*, BOOL, BOOL, DWORD)
{
    return kPlannerNoColor;
}

COLORREF CLxVisualManager::GetPlannerHourColor(CLxPlannerView*, BOOL, BOOL)
{
    return plannerHourColor;
}

COLORREF CLxVisualManager::FillPlannerTimeBar(CDC* pDC, CLxPlannerView*, CRect rect, COLORREF& lineColor, BOOL)
{
    pDC->FillRect(&rect, &G().brBtnFace);
    lineColor = G().btnShadowColor;
    return G().btnTextColor;
}

void CLxVisualManager::DrawPlannerTimeBarCurrent(CDC* pDC, CLxPlannerView* view, CRect rect)
{
    pDC->FillRect(&rect, &G().brActiveCaption);
    // FillRect leaves out the right and bottom edges, so the line sits directly beside the fill in
    // a schedule view and directly under it in the others.
    if (ReadPlannerViewLook(view).scheduleView)
        DrawLine(pDC, G().penBarShadow, rect.right, rect.top, rect.right, rect.bottom);
    else
        DrawLine(pDC, G().penBarShadow, rect.left, rect.bottom, rect.right, rect.bottom);
}

void CLxVisualManager::FillPlannerHeader(CDC* pDC, CLxPlannerView*, CRect rect)
{
    pDC->FillRect(&rect, &G().brBtnFace);
}

UINT CLxVisualManager::GetPlannerDefaultImageId()
{
    return 0;
}

BOOL CLxVisualManager::IsPlannerMonthCompact()
{
    return TRUE;
}

int CLxVisualManager::GetPlannerCaptionExtraHeight()
{
    return 0;
}

DWORD CLxVisualManager::GetPlannerDrawFlags()
{
    return 0;
}

COLORREF CLxVisualManager::GetPlannerWorkColor()
{
    return static_cast<COLORREF>(plannerWorkColor);
}

void CLxVisualManager::DrawPlannerHeaderCell(CDC* pDC, CLxPlannerView* view, CRect rect)
{
    pDC->FillRect(&rect, &G().brBtnFace);
    // The border covers the outermost pixels of the cell, so it must follow the fill.
    DrawPlannerHeaderCellBorder(pDC, view, rect);
}

BOOL CLxVisualManager::DrawPlannerHeaderCellBorder(CDC* pDC, CLxPlannerView*, CRect rect)
{
    pDC->Draw3dRect(&rect, G().btnHighlightColor, G().btnShadowColor);
    return TRUE;
}

void CLxVisualManager::FillPlannerAllDayArea(CDC* pDC, CLxPlannerView*, CRect rect)
{
    FillSolid(pDC, rect, G().btnShadowColor);
}

void CLxVisualManager::FillPlannerDayArea(CDC* pDC, CLxPlannerView*, CRect rect, BOOL, BOOL fill)
{
    if (fill)
        pDC->FillRect(&rect, &G().brWindow);
}

COLORREF CLxVisualManager::GetPlannerSelectionColor(CLxPlannerView*)
{
    return G().highlightColor;
}

COLORREF CLxVisualManager::GetPlannerSeparatorColor(CLxPlannerView*)
{
    return G().windowFrameColor;
}

// Ignores both arguments, clears the two stored parts and therefore returns 0.
int CLxVisualManager::SetPlannerDrawContext(int, int)
{
    plannerDrawPart = 0;
    plannerDrawSubPart = 0;
    return plannerDrawSubPart;
}

void CLxVisualManager::SetPlannerDrawPart(int part)
{
    plannerPart = part;
}

int CLxVisualManager::GetPlannerWeekCaptionKind()
{
    return 1;
}
